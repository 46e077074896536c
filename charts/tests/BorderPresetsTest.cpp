/*
 * Checks border presets by writing them into a border style and reading them back, both as a
 * preset and as the single edge values they produce. The cases cover each outline, the sides it
 * draws, width, shadow and colours, and the merging of two differing presets.
 */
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
    for (int index = static_cast<int>(BorderOutline::None); index < kBorderOutlineCount; ++index) {
        const auto preset = static_cast<BorderOutline>(index);
        // The count starts at None's own value; any other negative index names no preset and is
        // skipped.
        if (index < 0 && preset != BorderOutline::None)
            continue;
        // A fresh style for each preset keeps one failure from carrying over into the next round.
        CBorderStyle style = PlainBorder();
        // A preset first clears what another preset drew.
        SetBorderPreset(style, {.preset = SidesOutline(LtEdgeShape::Triangle, BorderSides::TopAndBottom)});
        SetBorderPreset(style, {.preset = preset});
        EXPECT_EQ(GetBorderPreset(style).preset, preset) << index;
    }
}

// One outline with the shape expected on each side and the depth expected on the edges checked.
struct SidesCase
{
    const char* name;
    BorderOutline preset;
    LtEdgeShape shapes[4]; // top, left, bottom, right
    int depth;
};

// Short names keep each row of the table readable as four sides.
constexpr LtEdgeShape kNone = LtEdgeShape::None, kRaised = LtEdgeShape::Rectangle;
const SidesCase kSidesCases[] = {
    {"LeftAndRightRaised",
     SidesOutline(kRaised, BorderSides::LeftAndRight),
     {kNone, kRaised, kNone, kRaised},
     102},
    {"TopOnlyRaised", SidesOutline(kRaised, BorderSides::Top), {kRaised, kNone, kNone, kNone}, 102},
    {"BottomOnlyShape4",
     SidesOutline(LtEdgeShape::Fillet, BorderSides::Bottom),
     {kNone, kNone, LtEdgeShape::Fillet, kNone},
     102},
    {"TopAndBottomShape5",
     SidesOutline(LtEdgeShape::Triangle, BorderSides::TopAndBottom),
     {LtEdgeShape::Triangle, kNone, LtEdgeShape::Triangle, kNone},
     102},
    {"ThreeDimensional", BorderOutline::Raised, {kNone, kNone, kNone, kNone}, 51},
};

// Carries no state of its own; it only ties the table to the test below.
class BorderPresetSides : public testing::TestWithParam<SidesCase>
{
};

TEST_P(BorderPresetSides, DrawTheirSides)
{
    const SidesCase& c = GetParam();
    CBorderStyle style = PlainBorder();
    SetBorderPreset(style, {.preset = c.preset});
    for (const LtSide side : kLtSides) {
        // Shapes are looked up through SideIndex, so the order within each table row has to match
        // it.
        const std::size_t n = SideIndex(side);
        EXPECT_EQ(style.Edge(side).GetShape(), c.shapes[n]) << n;
        // Depth is compared only on sides that are drawn. Raised is the exception: its four shapes
        // are None, yet each edge must still hold 51.
        if (c.shapes[n] != kNone || c.preset == BorderOutline::Raised) {
            EXPECT_EQ(style.Edge(side).Value(CBorderEdgeStyle::Depth), c.depth) << n;
        }
    }
}

// The name becomes part of the test's name, so it must be unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, BorderPresetSides, testing::ValuesIn(kSidesCases),
                         [](const testing::TestParamInfo<SidesCase>& info) { return info.param.name; });

TEST(BorderPresets, WidthShadowAndColoursRoundTrip)
{
    CBorderStyle style = PlainBorder();
    const SBorderPreset set{BorderOutline::Rounded,
                            BorderWidth::Medium,
                            BorderShadowOf(LtShadowDirection::TopRight, BorderShadowDepth::Medium),
                            0x0000FF,
                            0x00FF00,
                            0xFFFFFF,
                            kBorderNoFill};
    SetBorderPreset(style, set);
    // Medium is stored as 30, on the border as a whole and on its edges; the right edge stands for
    // the four.
    EXPECT_EQ(style.Value(CBorderStyle::Width), 30);
    EXPECT_EQ(style.Edge(LtSide::Right).Value(CBorderEdgeStyle::Width), 30);
    EXPECT_EQ(style.GetShadowDirection(), LtShadowDirection::TopRight);
    EXPECT_EQ(style.Value(CBorderStyle::ShadowDepth), 60);
    // kBorderNoFill is kept in the style as -1, and the comparison below shows that it reads back
    // as kBorderNoFill.
    EXPECT_EQ(style.Value(CBorderStyle::BkColor), -1);
    EXPECT_EQ(GetBorderPreset(style), set);

    // Kept values stay; any shadow choice past the last removes the shadow.
    SetBorderPreset(style, {.shadow = static_cast<BorderShadow>(kBorderShadowCount)});
    // Only the shadow was named in that call, so the width set earlier must still read as Medium.
    EXPECT_EQ(GetBorderPreset(style).shadow, BorderShadow::None);
    EXPECT_EQ(GetBorderPreset(style).width, BorderWidth::Medium);
    // An edge of its own colour reads as no common colour.
    style.Edge(LtSide::Left).SetValue(CBorderEdgeStyle::Color, 0x123456);
    // One edge that differs is enough to give -1.
    EXPECT_EQ(GetBorderPreset(style).color, -1);
}

TEST(BorderPresets, GatheringMarksWhatDiffers)
{
    const BorderShadow shadow = BorderShadowOf(LtShadowDirection::TopRight, BorderShadowDepth::Medium);
    SBorderPreset gathered{BorderOutline::Rounded, BorderWidth::Medium, shadow, 0x0000FF, 0x00FF00, 0xFFFFFF,
                           kBorderNoFill};
    // The second preset differs in three places: Medium against Thick, 0x00FF00 against 0x000000,
    // and no fill against 0x00FFFF. The first argument is changed in place, and those three turn
    // into their kept markers while equal values stay.
    GatherBorderPreset(gathered, {BorderOutline::Rounded, BorderWidth::Thick, shadow, 0x0000FF, 0x000000,
                                  0xFFFFFF, 0x00FFFF});
    // The extra parentheses keep the macro from splitting the braced list at its commas.
    EXPECT_EQ(gathered, (SBorderPreset{BorderOutline::Rounded, BorderWidth::Kept, shadow, 0x0000FF,
                                       kBorderColourKept, 0xFFFFFF, kBorderColourKept}));
}

} // namespace
