/*
 * Turns UTF-16 text into ASCII bytes in one forward pass. A table built at compile time sorts the
 * ASCII units; surrogate and noncharacter tests sort the rest. Each append helper writes at the
 * out pointer and returns the new end, so the result is the final pointer minus the start. No
 * terminating null is added.
 */
#include "model/xml/XmlEscape.h"

#include <QChar>

#include <array>
#include <cstring>

namespace {

enum class Kind : unsigned char { Plain, Entity, Reference, Drop };

constexpr std::array<Kind, 128> MakeAsciiKinds()
{
    std::array<Kind, 128> kinds{};
    // Must run first: the TAB, LF and CR entries below overwrite their Drop.
    for (int c = 0; c < 0x20; ++c)
        kinds[c] = Kind::Drop;
    kinds['\t'] = Kind::Plain;
    kinds['\n'] = Kind::Reference;
    kinds['\r'] = Kind::Reference;
    kinds['"'] = kinds['&'] = kinds['<'] = kinds['>'] = Kind::Entity;
    return kinds;
}

constexpr std::array<Kind, 128> kAsciiKinds = MakeAsciiKinds();

char* AppendLiteral(char* out, const char* text)
{
    const size_t length = std::strlen(text);
    std::memcpy(out, text, length);
    return out + length;
}

char* AppendEntity(char* out, char16_t c)
{
    switch (c) {
    case '"':
        return AppendLiteral(out, "&quot;");
    case '&':
        return AppendLiteral(out, "&amp;");
    case '<':
        return AppendLiteral(out, "&lt;");
    // Only '>' is left here, since the table marks just four characters as Entity.
    default:
        return AppendLiteral(out, "&gt;");
    }
}

char* AppendReference(char* out, char32_t codePoint)
{
    // Enough for the highest code point, 1114111, with its seven digits.
    char digits[8];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + codePoint % 10);
        codePoint /= 10;
    } while (codePoint != 0);
    *out++ = '&';
    *out++ = '#';
    // The digits were stored lowest first: 233 lies as 3, 3, 2.
    while (count > 0)
        *out++ = digits[--count];
    *out++ = ';';
    return out;
}

} // namespace

qsizetype EscapeXml(QStringView text, XmlEscapeMode mode, char* out)
{
    const Kind tabKind = mode == XmlEscapeMode::Attribute ? Kind::Reference : Kind::Plain;
    char* const start = out;
    const char16_t* p = text.utf16();
    const char16_t* const end = p + text.size();
    while (p < end) {
        const char16_t c = *p++;
        if (c < 0x80) {
            switch (c == u'\t' ? tabKind : kAsciiKinds[c]) {
            case Kind::Plain:
                *out++ = static_cast<char>(c);
                break;
            case Kind::Entity:
                out = AppendEntity(out, c);
                break;
            case Kind::Reference:
                out = AppendReference(out, c);
                break;
            case Kind::Drop:
                break;
            }
        } else if (QChar::isHighSurrogate(c)) {
            // A high surrogate without its partner writes nothing, and the unit after it is still
            // read on its own.
            if (p < end && QChar::isLowSurrogate(*p)) {
                out = AppendReference(out, QChar::surrogateToUcs4(c, *p));
                ++p;
            }
        } else if (!QChar::isLowSurrogate(c) && c != 0xFFFE && c != 0xFFFF) {
            out = AppendReference(out, c);
        }
    }
    return out - start;
}
