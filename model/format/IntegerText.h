#pragma once

#include <QStringView>

class CTextWindow;

// Whole numbers typed into edit controls and texts.

// Reads a decimal integer at text[pos] as atoi does (white space, an optional
// sign, digits) and moves pos past it. False, with pos and out unchanged, when
// there are no digits or the number does not fit an int.
bool ScanDecimalInt(QStringView text, qsizetype& pos, int& out);

// A decimal integer followed by nothing but blanks and tabs.
bool ParseLeadingInt(QStringView text, int& out);
// The integer in an edit control (at most 64 characters are read).
bool GetWindowInt(const CTextWindow& window, int& out);
// Adds delta to the integer in the edit control (0 when it holds none),
// clamps the sum to [min, max] and writes it back in decimal.
void StepNumberInWindow(CTextWindow& window, int delta, int min, int max);

// True for "0" to "9" only (not the other scripts' digits QChar::isDigit takes).
inline bool IsAsciiDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

// True for a blank or a tab.
inline bool IsBlankOrTab(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

// The index of the first character at or after pos that is not a blank or tab.
inline qsizetype SkipBlanks(QStringView text, qsizetype pos)
{
    while (pos < text.size() && IsBlankOrTab(text[pos]))
        ++pos;
    return pos;
}
