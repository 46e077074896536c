// Border edges and borders: differences, whole elements, children by id.
#include "styles/BorderStyle.h"

#include "lumtree/LumTreeStyleRecords.h"
#include "model/format/Colors.h"

#include "StyleTestSupport.h"

#include <optional>

namespace {

using E = CBorderEdgeStyle;
using B = CBorderStyle;

constexpr int kRed = static_cast<int>(MakeRgb(255, 0, 0));

// An edge with a value set for every attribute, used as the base of the differences. The array is
// indexed up to AttrCount, so a new attribute needs a value here as well.
CBorderEdgeStyle BusyEdge()
{
    CBorderEdgeStyle edge;
    const int values[] = {3, 10, 2, 100, 0x123456, static_cast<int>(kColorDefault)};
    for (int i = 0; i < E::AttrCount; ++i)
        edge.SetValue(i, values[i]);
    return edge;
}

// The border counterpart of BusyEdge; its array must also keep pace with AttrCount.
CBorderStyle BusyBorder()
{
    CBorderStyle border;
    const int values[] = {2, 20, 1, 4, 60, 0x00FF00, 0x0000FF, -1};
    for (int i = 0; i < B::AttrCount; ++i)
        border.SetValue(i, values[i]);
    for (const LtSide side : kLtSides) {
        border.Edge(side) = BusyEdge();
        // Gives each side a shape of its own, so that a round trip which swaps two sides does not
        // compare equal.
        border.Edge(side).SetValue(E::Shape, static_cast<int>(SideIndex(side)) + 5);
    }
    return border;
}

class BorderStyle : public StyleTest
{
};

// Each case changes a copy of the busy edge and expects only the changed attributes, or no text
// when nothing changed. Stored values turn into file texts on the way: width 30 is 30 / 20 =
// 1.5pt, and depth -25 is 25%.
TEST_F(BorderStyle, EdgeDifferences)
{
    const std::vector<DiffCase<E>> cases = {
        {"equal to base", [](E&) {}, ""},
        {"shape", [](E& e) { e.SetShape(LtEdgeShape::RisingSlope); },
         R"(<border_edge id="top" shape="rising_slope"/>)"},
        {"width", [](E& e) { e.SetValue(E::Width, 30); }, R"(<border_edge id="top" width="1.5pt"/>)"},
        {"depth percent", [](E& e) { e.SetValue(E::Depth, -25); }, R"(<border_edge id="top" depth="25%"/>)"},
        {"colour", [](E& e) { e.SetValue(E::Color, kRed); }, R"(<border_edge id="top" color="red"/>)"},
        {"two in order",
         [](E& e) {
             // Set in the opposite order to the expected text: the order of the attributes is
             // fixed by the style, not by the calls.
             e.SetValue(E::BkColor, -1);
             e.SetValue(E::Style, LTLS::DASHDOTDOT);
         },
         R"(<border_edge id="top" style="dashdotdot" bkcolor="none"/>)"},
    };
    CheckDifferences(cases, BusyEdge(), u"top");
    CheckWholeRoundTrip(BusyEdge());
}

// A changed edge appears as a child holding only its own changed attributes, and sides equal to
// the base get no child. When only an edge changed, the border element still has to be written
// around it, with no attributes except its id.
TEST_F(BorderStyle, BorderDifferences)
{
    const std::vector<DiffCase<B>> cases = {
        {"equal to base", [](B&) {}, ""},
        {"shadow",
         [](B& b) {
             b.SetValue(B::ShadowDepth, 60);
             b.SetShadowDirection(LtShadowDirection::BottomRight);
         },
         R"(<border id="box" shdir="bottom_right" shdepth="3pt"/>)"},
        {"left edge colour only", [](B& b) { b.Edge(LtSide::Left).SetValue(E::Color, kRed); },
         R"(<border id="box"><border_edge id="left" color="red"/></border>)"},
        {"no line", [](B& b) { b.SetValue(B::Style, LTLS::NONE); }, R"(<border id="box" style="null"/>)"},
        {"fill and bottom edge",
         [](B& b) {
             b.SetValue(B::BkColor, static_cast<int>(MakeRgb(0xFF, 0xCC, 0x00)));
             b.Edge(LtSide::Bottom).SetShape(LtEdgeShape::Triangle);
         },
         R"(<border id="box" bkcolor="#FFCC00"><border_edge id="bottom" shape="triangle"/></border>)"},
    };
    CheckDifferences(cases, BusyBorder(), u"box");
    CheckWholeRoundTrip(BusyBorder());
}

// With no base, even default values are written, and all four edges follow in the order top, left,
// bottom, right. This pins both the defaults and the order of the attributes.
TEST_F(BorderStyle, WithoutBaseWritesEverything)
{
    const QString edge =
        R"( shape="none" width="0pt" style="solid" depth="0pt" color="black" bkcolor="white"/>)";
    QString expected =
        R"(<border shape="rect" width="0pt" style="solid" shdir="none" shdepth="0pt" shcolor="black" color="black" bkcolor="white">)";
    for (const char* side : {"top", "left", "bottom", "right"})
        expected += QStringLiteral(R"(<border_edge id="%1")").arg(QLatin1StringView(side)) + edge;
    expected += QStringLiteral("</border>");
    EXPECT_EQ(WriteStyle<B>(CBorderStyle(), nullptr), expected);
}

TEST_F(BorderStyle, EdgeChildrenByIdOnly)
{
    const struct
    {
        const char* name;
        QString text;
        // With nullopt the comparison below is false for every side, so all four edges must keep
        // the default colour 0. Such children are passed over without failing the read.
        std::optional<LtSide> changedSide;
    } cases[] = {
        {"left", R"(<border><border_edge id="left" color="red"/></border>)", LtSide::Left},
        {"no id", R"(<border><border_edge color="red"/></border>)", std::nullopt},
        {"unknown id", R"(<border><border_edge id="middle" color="red"/></border>)", std::nullopt},
        {"id in other case", R"(<border><border_edge id="Left" color="red"/></border>)", std::nullopt},
        {"not a direct child", R"(<border><x><border_edge id="top" color="red"/></x></border>)",
         std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CBorderStyle border;
        ASSERT_TRUE(ReadText(border, c.text));
        for (const LtSide side : kLtSides)
            EXPECT_EQ(border.Edge(side).Value(E::Color), side == c.changedSide ? kRed : 0);
    }
}

// The inner border closes before the outer one. If its end were taken for the end of the outer
// border, the edge after it would be skipped and the top colour would stay 0.
TEST_F(BorderStyle, ForeignElementOfTheSameNameDoesNotEndTheBorder)
{
    CBorderStyle border;
    ASSERT_TRUE(ReadText(border, R"(<border><x><border/></x><border_edge id="top" color="red"/></border>)"));
    EXPECT_EQ(border.Edge(LtSide::Top).Value(E::Color), kRed);
}

TEST_F(BorderStyle, ResetAndEdgeDepth)
{
    CBorderStyle border = BusyBorder();
    border.Reset(false);
    CBorderStyle expected;
    // After Reset(false) the border equals a new one except for its style, which is 5.
    expected.SetValue(B::Style, 5);
    EXPECT_TRUE(border.IsEqual(expected));

    CBorderStyle deeper;
    EXPECT_FALSE(deeper.IsEdgeDepthDifferent(CBorderStyle()));
    // Only the depth of the edges counts: -25 against the default 0 is a difference, and once it
    // is back at 0 a red edge is not.
    deeper.Edge(LtSide::Right).SetValue(E::Depth, -25);
    EXPECT_TRUE(deeper.IsEdgeDepthDifferent(CBorderStyle()));
    deeper.Edge(LtSide::Right).SetValue(E::Depth, 0);
    deeper.Edge(LtSide::Right).SetValue(E::Color, kRed);
    EXPECT_FALSE(deeper.IsEdgeDepthDifferent(CBorderStyle()));
}

} // namespace
