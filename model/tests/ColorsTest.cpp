#include "model/format/Colors.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(Colors, TextsOfColours)
{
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
        EXPECT_TRUE(ColorFromText(QLatin1String(c.text), color));
        EXPECT_EQ(color, c.color);
    }
}

TEST(Colors, BadTextsLeaveTheColourAlone)
{
    const char* const texts[] = {"", "#", "#12345", "#1234567", "#12345G", "#+12345", "# 12345",
                                 "123456", "blu", "blue ", " red", "nonex", "#-12345"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        ColorRef color = 42;
        EXPECT_FALSE(ColorFromText(QLatin1String(text), color));
        EXPECT_EQ(color, 42u);
    }
    ColorRef color = 42;
    EXPECT_FALSE(ColorFromText(QStringLiteral("#12345\u0663"), color)); // a non-ASCII digit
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
        if (i > 0) {
            EXPECT_LT(std::strcmp(table[i - 1].name, table[i].name), 0);
        }
        ColorRef color = 0;
        ASSERT_TRUE(ColorFromText(ColorToText(table[i].color), color));
        EXPECT_EQ(color, table[i].color);
        ASSERT_TRUE(ColorFromText(ColorToHtml(table[i].color), color));
        EXPECT_EQ(color, table[i].color);
    }
    for (const ColorRef special : {kColorNone, kColorDefault}) {
        ColorRef color = 0;
        ASSERT_TRUE(ColorFromText(ColorToText(special), color));
        EXPECT_EQ(color, special);
    }
}

} // namespace
