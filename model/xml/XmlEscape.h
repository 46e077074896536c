#pragma once

#include <QStringView>

// Text as it stands in our XML files: pure ASCII. "&", "<", ">" and the
// double quote become "&amp;", "&lt;", "&gt;" and "&quot;"; CR, LF and every
// character above U+007F become a decimal character reference of their code
// point ("é" &#233;, "😀" &#128512;). The apostrophe stays as it is, and so
// does TAB in text; in an attribute value TAB is &#9;, since a parser reads
// a literal TAB there as a blank.
// Characters XML 1.0 cannot carry even as references (U+0000-U+0008, U+000B,
// U+000C, U+000E-U+001F, lone surrogates, U+FFFE, U+FFFF) are dropped.

// The most bytes one UTF-16 code unit can become ("&#65533;").
constexpr qsizetype kMaxEscapedBytesPerUnit = 8;

enum class XmlEscapeMode { Text, Attribute };

// Writes the escaped text to out, which must hold text.size() *
// kMaxEscapedBytesPerUnit bytes; returns the number of bytes written.
qsizetype EscapeXml(QStringView text, XmlEscapeMode mode, char* out);
