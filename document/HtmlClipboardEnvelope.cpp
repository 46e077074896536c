/*
 * Fills, checks and strips the offset head in front of clipboard HTML. Writing starts from the
 * all-zero head, finds the four positions in the joined text and overwrites the zeros in place.
 * Reading takes the numbers from the head alone and accepts them only in ascending order within
 * the text. The key list and the computed targets are matched by index, so they must keep the same
 * order.
 */
#include "document/HtmlClipboardEnvelope.h"

#include <array>
#include <cstring>

namespace {
constexpr int kHtmlEnvelopeDigits = 8;

// The four keys in the order of the head, with where each value lives in it.
constexpr std::array<const char*, 4> kHtmlEnvelopeKeys{
    "StartHTML:", "EndHTML:", "StartFragment:", "EndFragment:"};

// Finds the first occurrence of the key. A value starts right after its colon: StartHTML: sits at
// byte 13 of the standard head and is 10 long, so its digits begin at 23.
int HtmlEnvelopeValueOffset(const QByteArray& text, const char* key)
{
    const int at = int(text.indexOf(key));
    return at < 0 ? -1 : at + int(std::strlen(key));
}

std::array<int, 4> HtmlEnvelopeTargets(const QByteArray& text)
{
    return {int(text.indexOf("<html>")), int(text.size()), int(text.indexOf("<!--StartFragment")),
            int(text.indexOf("<!--EndFragment"))};
}
} // namespace

bool FillHtmlEnvelope(QByteArray& text)
{
    if (!text.startsWith(kHtmlEnvelopeHead))
        return false;
    const std::array<int, 4> targets = HtmlEnvelopeTargets(text);
    for (int target : targets)
        if (target < 0)
            return false;
    for (std::size_t i = 0; i < kHtmlEnvelopeKeys.size(); ++i) {
        const int at = HtmlEnvelopeValueOffset(text, kHtmlEnvelopeKeys[i]);
        const QByteArray digits = QByteArray::number(targets[i]).rightJustified(kHtmlEnvelopeDigits, '0');
        // Eight digits replace eight zeros, so the text keeps its length and the targets computed
        // earlier stay right. With "<html>" directly after the 97-byte head, StartHTML becomes
        // 00000097.
        text.replace(at, kHtmlEnvelopeDigits, digits);
    }
    return true;
}

std::optional<SHtmlEnvelope> ReadHtmlEnvelope(const QByteArray& text)
{
    if (!text.startsWith("Version:"))
        return std::nullopt;
    const int headEnd = int(text.indexOf('<'));
    if (headEnd < 0)
        return std::nullopt;
    // Keys are looked up before the first '<' only, so the same words in the HTML cannot be taken
    // for offsets.
    const QByteArray head = text.left(headEnd);
    std::array<int, 4> values{};
    for (std::size_t i = 0; i < kHtmlEnvelopeKeys.size(); ++i) {
        const int at = HtmlEnvelopeValueOffset(head, kHtmlEnvelopeKeys[i]);
        if (at < 0)
            return std::nullopt;
        int end = at;
        while (end < head.size() && head[end] >= '0' && head[end] <= '9')
            ++end;
        bool ok = false;
        // An empty run of digits or a number too large for int fails here; "-1" gives an empty run
        // because the minus sign stops the scan.
        values[i] = head.mid(at, end - at).toInt(&ok);
        if (!ok)
            return std::nullopt;
    }
    const SHtmlEnvelope envelope{values[0], values[1], values[2], values[3]};
    // This chain of comparisons puts every offset between the end of the head and the text's size,
    // which lets HtmlWithoutEnvelope cut without further checks.
    const bool ordered = envelope.startHtml >= headEnd && envelope.startHtml <= envelope.startFragment &&
                         envelope.startFragment <= envelope.endFragment &&
                         envelope.endFragment <= envelope.endHtml && envelope.endHtml <= text.size();
    if (!ordered)
        return std::nullopt;
    return envelope;
}

QByteArray HtmlWithoutEnvelope(const QByteArray& text)
{
    const std::optional<SHtmlEnvelope> envelope = ReadHtmlEnvelope(text);
    if (!envelope)
        return text;
    return text.mid(envelope->startHtml, envelope->endHtml - envelope->startHtml);
}

QByteArray WrapHtmlInEnvelope(const QByteArray& html)
{
    QByteArray text = QByteArray(kHtmlEnvelopeHead) + html;
    if (!FillHtmlEnvelope(text))
        return {};
    return text;
}
