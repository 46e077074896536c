#pragma once

#include <QByteArray>

#include <optional>

// The envelope that "HTML Format" clipboard text carries in front of its
// HTML: key lines giving byte offsets into the whole text, e.g.
//
//   Version:0.9\r\nStartHTML:00000097\r\nEndHTML:00000310\r\n
//   StartFragment:00000141\r\nEndFragment:00000290\r\n<html>...
//
// StartHTML is the offset of the first "<html>", EndHTML the length of the
// whole text, StartFragment and EndFragment the offsets of the first bytes of
// the "<!--StartFragment" and "<!--EndFragment" comments. A writer starts with
// kHtmlEnvelopeHead (all offsets zero) and fills them in at the end.
inline constexpr char kHtmlEnvelopeHead[] = "Version:0.9\r\nStartHTML:00000000\r\nEndHTML:"
                                            "00000000\r\nStartFragment:00000000\r\nEndFragment:00000000\r\n";

struct SHtmlEnvelope
{
    int startHtml = 0;
    int endHtml = 0;
    int startFragment = 0;
    int endFragment = 0;
};

// Writes the four offsets of a text that starts with kHtmlEnvelopeHead, each
// as eight decimal digits over its zeros. False (text unchanged) when the
// text lacks the head, "<html>" or either fragment comment.
bool FillHtmlEnvelope(QByteArray& text);
// The offsets of a text with an envelope; none when it has no envelope or an
// offset lies outside the text or out of order.
std::optional<SHtmlEnvelope> ReadHtmlEnvelope(const QByteArray& text);
// The HTML without its envelope (StartHTML to EndHTML); a text without a
// valid envelope is returned as it is.
QByteArray HtmlWithoutEnvelope(const QByteArray& text);
// Puts an envelope in front of an HTML document that holds both fragment
// comments (the offsets filled in); empty when the document lacks them.
QByteArray WrapHtmlInEnvelope(const QByteArray& html);
