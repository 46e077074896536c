/*
 * Checks the conversions between colour values and their texts: names, six-digit hex, the special
 * values none and default, and rich text colour entries. Most tests run a table of cases, with
 * SCOPED_TRACE naming the row that failed. Parsing reports success by its return value and writes
 * the colour through a reference, so those tests preset the colour to 42 or 0 to tell a written
 * result from an untouched one. The name table is also checked for its order and for round trips
 * through both kinds of text.
 */
#include "model/format/Colors.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(Colors, TextsOfColours)
{
    // Where two names share a colour, the one that comes first in the table is written: aqua
    // before cyan, fuchsia before magenta. A colour without a name becomes upper-case hex, and the
    // byte above the three colour bytes is left out of it.
    const struct {
        const char* name;
        ColorRef color;
        const char* text;
    } cases[] = {
        {"none", kColorNone, "none"},
        {"default", kColorDefault, "default"},
        {"black", 0x000000, "black"},
        {"redInLowByte", MakeRgb(255, 0, 0), "red"},
        {"firstOfAquaAndCyan", MakeRgb(0, 255, 255), "aqua"},
        {"firstOfFuchsiaAndMagenta", MakeRgb(255, 0, 255), "fuchsia"},
        {"lastEntry", MakeRgb(0x9A, 0xCD, 0x32), "yellowgreen"},
        {"unnamedAsHtml", MakeRgb(0x12, 0xAB, 0x0F), "#12AB0F"},
        {"topByteNotShown", 0x01000000 | MakeRgb(1, 2, 3), "#010203"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ColorToText(c.color), QLatin1String(c.text));
    }
    EXPECT_EQ(ColorToHtml(MakeRgb(255, 0, 0)), QStringLiteral("#FF0000"));
}

// Names and hex digits are read in either case. Cyan is accepted here although the same colour is
// written as aqua.
TEST(Colors, ColoursOfTexts)
{
    const struct {
        const char* text;
        ColorRef color;
    } cases[] = {
        {"none", kColorNone},
        {"default", kColorDefault},
        {"NONE", kColorNone},
        {"#ff8000", MakeRgb(0xFF, 0x80, 0x00)},
        {"#Ff80aB", MakeRgb(0xFF, 0x80, 0xAB)},
        {"cyan", MakeRgb(0, 255, 255)},
        {"AliceBlue", MakeRgb(0xF0, 0xF8, 0xFF)},
        {"lightgrey", MakeRgb(0xD3, 0xD3, 0xD3)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ColorRef color = 42;
        EXPECT_TRUE(ParseColorText(QLatin1String(c.text), color));
        EXPECT_EQ(color, c.color);
    }
}

TEST(Colors, BadTextsLeaveTheColourAlone)
{
    // Texts such as "#+12345" and "# 12345" have the right length of seven characters, so they
    // fail only if each character after the hash is checked as a hex digit. A number parser that
    // allows signs or blanks would let them through.
    const char* const texts[] = {"", "#", "#12345", "#1234567", "#12345G", "#+12345", "# 12345",
                                 "123456", "blu", "blue ", " red", "nonex", "#-12345"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        ColorRef color = 42;
        EXPECT_FALSE(ParseColorText(QLatin1String(text), color));
        EXPECT_EQ(color, 42u);
    }
    ColorRef color = 42;
    // U+0663 is a digit in Unicode terms and brings the text to seven characters, so a general
    // digit test would wrongly accept it.
    EXPECT_FALSE(ParseColorText(QStringLiteral("#12345\u0663"), color)); // a non-ASCII digit
    EXPECT_EQ(color, 42u);
}

TEST(Colors, EveryNameAndSpecialValueRoundTrips)
{
    const auto table = ColorNameTable();
    ASSERT_EQ(table.size(), 140u);
    EXPECT_STREQ(table.front().name, "aliceblue");
    EXPECT_STREQ(table.back().name, "yellowgreen");
    for (std::size_t i = 0; i < table.size(); ++i) {
        SCOPED_TRACE(table[i].name);
        // Strictly ascending byte order also rules out a name that appears twice.
        if (i > 0) {
            EXPECT_LT(std::strcmp(table[i - 1].name, table[i].name), 0);
        }
        // The round trip compares colours, not names, since a second name for a colour comes back
        // as the first one.
        ColorRef color = 0;
        ASSERT_TRUE(ParseColorText(ColorToText(table[i].color), color));
        EXPECT_EQ(color, table[i].color);
        ASSERT_TRUE(ParseColorText(ColorToHtml(table[i].color), color));
        EXPECT_EQ(color, table[i].color);
    }
    for (const ColorRef special : {kColorNone, kColorDefault}) {
        ColorRef color = 0;
        ASSERT_TRUE(ParseColorText(ColorToText(special), color));
        EXPECT_EQ(color, special);
    }
}

// Rows that must fail expect 42, the preset value. The name darkseagreen stands for 8FBC8B in this
// table, so 8FBC8F, which differs only in the last digit, has no name and is written as hex.
TEST(Colors, NamesTheFileFormatKeepsApartFromTheWeb)
{
    const struct
    {
        const char* name;
        const char* text;
        bool parses;
        ColorRef color;
    } cases[] = {
        {"cornflowerIsTheTableName", "cornflower", true, MakeRgb(0x64, 0x95, 0xED)},
        {"cornflowerblueIsNotAName", "cornflowerblue", false, 42},
        {"darkseagreenByName", "darkseagreen", true, MakeRgb(0x8F, 0xBC, 0x8B)},
        {"darkseagreenByHex", "#8fbc8b", true, MakeRgb(0x8F, 0xBC, 0x8B)},
        {"magentaStillReads", "Magenta", true, MakeRgb(255, 0, 255)},
        {"shortHexFails", "#FFF", false, 42},
        {"badHexFails", "#GG0000", false, 42},
        {"longHexFails", "#1234567", false, 42},
        {"hashAloneFails", "#", false, 42},
        {"noneInCapitals", "NONE", true, kColorNone},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ColorRef color = 42;
        EXPECT_EQ(ParseColorText(QLatin1String(c.text), color), c.parses);
        EXPECT_EQ(color, c.color);
    }
    EXPECT_EQ(ColorToText(MakeRgb(0x64, 0x95, 0xED)), QStringLiteral("cornflower"));
    EXPECT_EQ(ColorToText(MakeRgb(0x8F, 0xBC, 0x8B)), QStringLiteral("darkseagreen"));
    EXPECT_EQ(ColorToText(MakeRgb(0x8F, 0xBC, 0x8F)), QStringLiteral("#8FBC8F"));
}

// None has no colour bytes of its own to show and is written as white, while default gives an
// empty entry. In HTML, by contrast, default comes out as black.
TEST(Colors, RichTextColourEntries)
{
    const struct
    {
        const char* name;
        ColorRef color;
        const char* rtf;
    } cases[] = {
        {"red", MakeRgb(255, 0, 0), "\\red255\\green0\\blue0"},
        {"mixedBytes", MakeRgb(1, 128, 254), "\\red1\\green128\\blue254"},
        {"noneIsWhite", kColorNone, "\\red255\\green255\\blue255"},
        {"defaultIsLeftOut", kColorDefault, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ColorToRtf(c.color), QLatin1String(c.rtf));
    }
    EXPECT_EQ(ColorToHtml(kColorDefault), QStringLiteral("#000000"));
}

TEST(Colors, HexDigitValues)
{
    EXPECT_EQ(HexDigitValue(QLatin1Char('0')), 0);
    EXPECT_EQ(HexDigitValue(QLatin1Char('9')), 9);
    EXPECT_EQ(HexDigitValue(QLatin1Char('a')), 10);
    EXPECT_EQ(HexDigitValue(QLatin1Char('F')), 15);
    // Most of these characters sit directly beside a valid range: '/' and ':' around the digits,
    // '@' and 'G' around A to F, '`' and 'g' around a to f. They catch a range check that is off
    // by one.
    for (const char16_t c : {u'g', u'G', u'/', u':', u'@', u'`', u' ', u'\u0663'})
        EXPECT_EQ(HexDigitValue(QChar(c)), -1) << int(c);
}

} // namespace
