#include "charts/print/BorderPresets.h"
#include "styles/BorderStyle.h"

#include <gtest/gtest.h>

namespace {

CBorderStyle PlainBorder()
{
    CBorderStyle style;
    style.Reset(true);
    return style;
}

// Every outline preset reads back as itself, with the sides it draws.
TEST(BorderPresets, EveryPresetReadsBackAsItself)
{
    for (int preset = -3; preset <= 29; ++preset) {
        if (preset == -2 || preset == -1)
            continue;
        CBorderStyle style = PlainBorder();
        // A preset first clears what another preset drew.
        SetBorderPreset(style, {.preset = 27});
        SetBorderPreset(style, {.preset = preset});
        EXPECT_EQ(GetBorderPreset(style).preset, preset) << preset;
    }
}

struct SidesCase
{
    const char* name;
    int preset;
    LtEdgeShape shapes[4]; // top, left, bottom, right
    int depth;
};

constexpr LtEdgeShape kNone = LtEdgeShape::None, kRaised = LtEdgeShape::Rectangle;
const SidesCase kSidesCases[] = {
    {"LeftAndRightRaised", 6, {kNone, kRaised, kNone, kRaised}, 102},
    {"TopOnlyRaised", 10, {kRaised, kNone, kNone, kNone}, 102},
    {"BottomOnlyShape4", 17, {kNone, kNone, LtEdgeShape::Fillet, kNone}, 102},
    {"TopAndBottomShape5", 27, {LtEdgeShape::Triangle, kNone, LtEdgeShape::Triangle, kNone}, 102},
    {"ThreeDimensional", 3, {kNone, kNone, kNone, kNone}, 51},
};

class BorderPresetSides : public testing::TestWithParam<SidesCase>
{
};

TEST_P(BorderPresetSides, DrawTheirSides)
{
    const SidesCase& c = GetParam();
    CBorderStyle style = PlainBorder();
    SetBorderPreset(style, {.preset = c.preset});
    for (const LtSide side : kLtSides) {
        const std::size_t n = SideIndex(side);
        EXPECT_EQ(style.Edge(side).GetShape(), c.shapes[n]) << n;
        if (c.shapes[n] != kNone || c.preset == 3) {
            EXPECT_EQ(style.Edge(side).Value(CBorderEdgeStyle::Depth), c.depth) << n;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, BorderPresetSides, testing::ValuesIn(kSidesCases),
                         [](const testing::TestParamInfo<SidesCase>& info) { return info.param.name; });

TEST(BorderPresets, WidthShadowAndColoursRoundTrip)
{
    CBorderStyle style = PlainBorder();
    const SBorderPreset set{2, 1, 4, 0x0000FF, 0x00FF00, 0xFFFFFF, kBorderNoFill};
    SetBorderPreset(style, set);
    EXPECT_EQ(style.Value(CBorderStyle::Width), 30);
    EXPECT_EQ(style.Edge(LtSide::Right).Value(CBorderEdgeStyle::Width), 30);
    EXPECT_EQ(style.GetShadowDirection(), LtShadowDirection::TopRight);
    EXPECT_EQ(style.Value(CBorderStyle::ShadowDepth), 60);
    EXPECT_EQ(style.Value(CBorderStyle::BkColor), -1);
    EXPECT_EQ(GetBorderPreset(style), set);

    // Kept values stay; any shadow choice outside 0 to 11 removes the shadow.
    SetBorderPreset(style, {.shadow = 12});
    EXPECT_EQ(GetBorderPreset(style).shadow, -3);
    EXPECT_EQ(GetBorderPreset(style).width, 1);
    // An edge of its own colour reads as no common colour.
    style.Edge(LtSide::Left).SetValue(CBorderEdgeStyle::Color, 0x123456);
    EXPECT_EQ(GetBorderPreset(style).color, -1);
}

TEST(BorderPresets, GatheringMarksWhatDiffers)
{
    SBorderPreset gathered{2, 1, 4, 0x0000FF, 0x00FF00, 0xFFFFFF, kBorderNoFill};
    GatherBorderPreset(gathered, {2, 2, 4, 0x0000FF, 0x000000, 0xFFFFFF, 0x00FFFF});
    EXPECT_EQ(gathered, (SBorderPreset{2, -1, 4, 0x0000FF, kBorderColourKept, 0xFFFFFF, kBorderColourKept}));
}

} // namespace
