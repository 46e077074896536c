/*
 * Converts stored colours to and from the texts used in attributes, HTML and Rich Text. Naming a
 * colour searches the two special values, then the name table, and falls back on the hexadecimal
 * form; reading takes the hexadecimal form first and then searches the same two tables. A plain
 * colour, with a zero top byte, therefore reads back as the value it was written from. The tables
 * are constant and the functions share no other state, so they can be called in any order.
 */
#include "model/format/Colors.h"

#include <iterator>

namespace {

// A table colour given in the web's own order, 0xRRGGBB.
constexpr ColorRef Web(quint32 rgb)
{
    // Red moves from the high byte of the web order to the low byte of the stored one: 0xFF8000
    // splits into 0xFF, 0x80 and 0x00 and becomes 0x000080FF. The top byte of the result is zero.
    return MakeRgb(static_cast<int>(rgb >> 16), static_cast<int>(rgb >> 8 & 0xFF), static_cast<int>(rgb & 0xFF));
}

// The web (CSS) colour names, one spelling of each grey. Two entries differ
// from the web's and are part of the file format: #6495ED is "cornflower"
// and "darkseagreen" is #8FBC8B. Files written with these names must read
// back as the same colours, so they stay as they are.
constexpr NamedColor kColorNames[] = {
    {"aliceblue", Web(0xF0F8FF)},
    {"antiquewhite", Web(0xFAEBD7)},
    {"aqua", Web(0x00FFFF)},
    {"aquamarine", Web(0x7FFFD4)},
    {"azure", Web(0xF0FFFF)},
    {"beige", Web(0xF5F5DC)},
    {"bisque", Web(0xFFE4C4)},
    {"black", Web(0x000000)},
    {"blanchedalmond", Web(0xFFEBCD)},
    {"blue", Web(0x0000FF)},
    {"blueviolet", Web(0x8A2BE2)},
    {"brown", Web(0xA52A2A)},
    {"burlywood", Web(0xDEB887)},
    {"cadetblue", Web(0x5F9EA0)},
    {"chartreuse", Web(0x7FFF00)},
    {"chocolate", Web(0xD2691E)},
    {"coral", Web(0xFF7F50)},
    {"cornflower", Web(0x6495ED)},
    {"cornsilk", Web(0xFFF8DC)},
    {"crimson", Web(0xDC143C)},
    {"cyan", Web(0x00FFFF)},
    {"darkblue", Web(0x00008B)},
    {"darkcyan", Web(0x008B8B)},
    {"darkgoldenrod", Web(0xB8860B)},
    {"darkgray", Web(0xA9A9A9)},
    {"darkgreen", Web(0x006400)},
    {"darkkhaki", Web(0xBDB76B)},
    {"darkmagenta", Web(0x8B008B)},
    {"darkolivegreen", Web(0x556B2F)},
    {"darkorange", Web(0xFF8C00)},
    {"darkorchid", Web(0x9932CC)},
    {"darkred", Web(0x8B0000)},
    {"darksalmon", Web(0xE9967A)},
    {"darkseagreen", Web(0x8FBC8B)},
    {"darkslateblue", Web(0x483D8B)},
    {"darkslategray", Web(0x2F4F4F)},
    {"darkturquoise", Web(0x00CED1)},
    {"darkviolet", Web(0x9400D3)},
    {"deeppink", Web(0xFF1493)},
    {"deepskyblue", Web(0x00BFFF)},
    {"dimgray", Web(0x696969)},
    {"dodgerblue", Web(0x1E90FF)},
    {"firebrick", Web(0xB22222)},
    {"floralwhite", Web(0xFFFAF0)},
    {"forestgreen", Web(0x228B22)},
    {"fuchsia", Web(0xFF00FF)},
    {"gainsboro", Web(0xDCDCDC)},
    {"ghostwhite", Web(0xF8F8FF)},
    {"gold", Web(0xFFD700)},
    {"goldenrod", Web(0xDAA520)},
    {"gray", Web(0x808080)},
    {"green", Web(0x008000)},
    {"greenyellow", Web(0xADFF2F)},
    {"honeydew", Web(0xF0FFF0)},
    {"hotpink", Web(0xFF69B4)},
    {"indianred", Web(0xCD5C5C)},
    {"indigo", Web(0x4B0082)},
    {"ivory", Web(0xFFFFF0)},
    {"khaki", Web(0xF0E68C)},
    {"lavender", Web(0xE6E6FA)},
    {"lavenderblush", Web(0xFFF0F5)},
    {"lawngreen", Web(0x7CFC00)},
    {"lemonchiffon", Web(0xFFFACD)},
    {"lightblue", Web(0xADD8E6)},
    {"lightcoral", Web(0xF08080)},
    {"lightcyan", Web(0xE0FFFF)},
    {"lightgoldenrodyellow", Web(0xFAFAD2)},
    {"lightgreen", Web(0x90EE90)},
    {"lightgrey", Web(0xD3D3D3)},
    {"lightpink", Web(0xFFB6C1)},
    {"lightsalmon", Web(0xFFA07A)},
    {"lightseagreen", Web(0x20B2AA)},
    {"lightskyblue", Web(0x87CEFA)},
    {"lightslategray", Web(0x778899)},
    {"lightsteelblue", Web(0xB0C4DE)},
    {"lightyellow", Web(0xFFFFE0)},
    {"lime", Web(0x00FF00)},
    {"limegreen", Web(0x32CD32)},
    {"linen", Web(0xFAF0E6)},
    {"magenta", Web(0xFF00FF)},
    {"maroon", Web(0x800000)},
    {"mediumaquamarine", Web(0x66CDAA)},
    {"mediumblue", Web(0x0000CD)},
    {"mediumorchid", Web(0xBA55D3)},
    {"mediumpurple", Web(0x9370DB)},
    {"mediumseagreen", Web(0x3CB371)},
    {"mediumslateblue", Web(0x7B68EE)},
    {"mediumspringgreen", Web(0x00FA9A)},
    {"mediumturquoise", Web(0x48D1CC)},
    {"mediumvioletred", Web(0xC71585)},
    {"midnightblue", Web(0x191970)},
    {"mintcream", Web(0xF5FFFA)},
    {"mistyrose", Web(0xFFE4E1)},
    {"moccasin", Web(0xFFE4B5)},
    {"navajowhite", Web(0xFFDEAD)},
    {"navy", Web(0x000080)},
    {"oldlace", Web(0xFDF5E6)},
    {"olive", Web(0x808000)},
    {"olivedrab", Web(0x6B8E23)},
    {"orange", Web(0xFFA500)},
    {"orangered", Web(0xFF4500)},
    {"orchid", Web(0xDA70D6)},
    {"palegoldenrod", Web(0xEEE8AA)},
    {"palegreen", Web(0x98FB98)},
    {"paleturquoise", Web(0xAFEEEE)},
    {"palevioletred", Web(0xDB7093)},
    {"papayawhip", Web(0xFFEFD5)},
    {"peachpuff", Web(0xFFDAB9)},
    {"peru", Web(0xCD853F)},
    {"pink", Web(0xFFC0CB)},
    {"plum", Web(0xDDA0DD)},
    {"powderblue", Web(0xB0E0E6)},
    {"purple", Web(0x800080)},
    {"red", Web(0xFF0000)},
    {"rosybrown", Web(0xBC8F8F)},
    {"royalblue", Web(0x4169E1)},
    {"saddlebrown", Web(0x8B4513)},
    {"salmon", Web(0xFA8072)},
    {"sandybrown", Web(0xF4A460)},
    {"seagreen", Web(0x2E8B57)},
    {"seashell", Web(0xFFF5EE)},
    {"sienna", Web(0xA0522D)},
    {"silver", Web(0xC0C0C0)},
    {"skyblue", Web(0x87CEEB)},
    {"slateblue", Web(0x6A5ACD)},
    {"slategray", Web(0x708090)},
    {"snow", Web(0xFFFAFA)},
    {"springgreen", Web(0x00FF7F)},
    {"steelblue", Web(0x4682B4)},
    {"tan", Web(0xD2B48C)},
    {"teal", Web(0x008080)},
    {"thistle", Web(0xD8BFD8)},
    {"tomato", Web(0xFF6347)},
    {"turquoise", Web(0x40E0D0)},
    {"violet", Web(0xEE82EE)},
    {"wheat", Web(0xF5DEB3)},
    {"white", Web(0xFFFFFF)},
    {"whitesmoke", Web(0xF5F5F5)},
    {"yellow", Web(0xFFFF00)},
    {"yellowgreen", Web(0x9ACD32)},
};
// Stops the build when an entry is lost or added. The order of entries is not checked here but
// matters to FindColorName: "aqua" must stay before "cyan" and "fuchsia" before "magenta" for
// files to keep the same texts.
static_assert(std::size(kColorNames) == 140);

// The two values that are not colours, named before any table name.
constexpr NamedColor kSpecialColors[] = {
    {"none", kColorNone},
    {"default", kColorDefault},
};

constexpr int kHtmlDigits = 6;

bool IsHexDigit(QChar c)
{
    return HexDigitValue(c) >= 0;
}

// The colour of a name of the table (any case).
bool FindNamedColor(std::span<const NamedColor> table, const QString& name, ColorRef& color)
{
    // The whole text must match, so " red" with a blank is not found. The colour is written on a
    // match alone, which lets ParseColorText try a second table and still leave its output
    // unchanged on failure.
    for (const NamedColor& named : table)
        if (name.compare(QLatin1String(named.name), Qt::CaseInsensitive) == 0) {
            color = named.color;
            return true;
        }
    return false;
}

// The first name of the table for the colour, or nullptr.
const char* FindColorName(std::span<const NamedColor> table, ColorRef color)
{
    // All 32 bits are compared, so kColorDefault (0xFF000000) is not taken for "black"
    // (0x00000000), nor kColorNone for "white". The returned pointer is a string literal and stays
    // valid.
    for (const NamedColor& named : table)
        if (named.color == color)
            return named.name;
    return nullptr;
}

} // namespace

std::span<const NamedColor> ColorNameTable()
{
    return kColorNames;
}

QString ColorToText(ColorRef color)
{
    const char* name = FindColorName(kSpecialColors, color);
    if (!name)
        name = FindColorName(kColorNames, color);
    // A colour without a name, such as 0x00030201, becomes "#010203". kColorMixed would come out
    // as "#FEFEFE" and read back as a plain colour, which is why it must not be written.
    return name ? QString(QLatin1String(name)) : ColorToHtml(color);
}

QString ColorToHtml(ColorRef color)
{
    // Each part is padded to two digits, so 10 gives "0a" and not "a"; toUpper then makes it "0A".
    return QStringLiteral("#%1%2%3")
        .arg(RedOf(color), 2, 16, QLatin1Char('0'))
        .arg(GreenOf(color), 2, 16, QLatin1Char('0'))
        .arg(BlueOf(color), 2, 16, QLatin1Char('0'))
        .toUpper();
}

bool ParseColorText(const QString& text, ColorRef& color)
{
    if (text.startsWith(QLatin1Char('#'))) {
        // The length is checked before the loop, so at most 24 bits are shifted in and rgb cannot
        // overflow. No table name begins with '#', so a failure here needs no further search.
        if (text.size() != kHtmlDigits + 1)
            return false;
        ColorRef rgb = 0;
        for (qsizetype i = 1; i < text.size(); ++i) {
            if (!IsHexDigit(text[i]))
                return false;
            // For "#FF8000" rgb grows through 0xF, 0xFF, 0xFF8, 0xFF80 and 0xFF800 to 0xFF8000,
            // still in web order until Web turns it round.
            rgb = rgb << 4 | static_cast<ColorRef>(HexDigitValue(text[i]));
        }
        color = Web(rgb);
        return true;
    }
    return FindNamedColor(kSpecialColors, text, color) || FindNamedColor(kColorNames, text, color);
}

QString ColorToRtf(ColorRef color)
{
    // Tested first, because the low three bytes of kColorDefault are zero and would otherwise be
    // written as black.
    if (color == kColorDefault)
        return {};
    if (color == kColorNone)
        color = MakeRgb(255, 255, 255);
    return QStringLiteral("\\red%1\\green%2\\blue%3")
        .arg(RedOf(color))
        .arg(GreenOf(color))
        .arg(BlueOf(color));
}

int HexDigitValue(QChar c)
{
    // Lowering the case first lets one range serve 'B' and 'b': both give 98 - 97 + 10 = 11.
    // Digits of other scripts fall outside both ranges and give -1.
    const char16_t u = QChar::toLower(c.unicode());
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    return -1;
}
