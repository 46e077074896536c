/*
 * Checks arrowheads, lines, clipping and borders by comparing exact integer geometry and the text
 * log of a recording device context. Arrow cases get their heads from MakeArrow, and many cases
 * are table rows whose name or style is printed on failure. Drawing appends strings to dc.drawn in
 * call order, so the order of pens, brushes and shapes is part of what is checked. Tests that
 * reuse one context clear that log between steps, as it would otherwise keep growing. Sizes go in
 * as twips and come out as logical units, with y growing downwards.
 */
#include "chartobjects/Line.h"
#include "chartobjects/Arrow.h"
#include "chartobjects/Border.h"
#include "chartobjects/StyleSet.h"

#include "RecordingDC.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The default of 144 twips is a tenth of an inch, which at 144 units per inch makes 14 whole
// units.
CArrow MakeArrow(ArrowStyle style, int size = 144)
{
    CArrow arrow;
    arrow.SetStyle(style);
    arrow.SetSize(size);
    return arrow;
}

TEST(Arrow, LengthsAndOffsets)
{
    using A = ArrowStyle;
    struct Row
    {
        A style;
        int length;
        // Distance kept beyond the head's own length; the styles that have one give 8, twice t.
        int offset;
        bool rotated;
    };
    // Size 144 twips at 144 units per inch: s = 14, t = 4.
    const Row rows[] = {
        {A::None, 0, 0, false},           {A::Circle, 0, 0, false},    {A::OffSquare, 0, 0, false},
        {A::TurnedSquare, 0, 0, true},    {A::OffOutline, 0, 8, true}, {A::Triangle, 14, 0, true},
        {A::OffTriangle, 14, 8, true},    {A::Barbed, 8, 0, true},     {A::OffBarbed, 8, 8, true},
        {A::OffLongDiamond, 14, 8, true}, {A(19), 0, 0, true},         {A(-1), 0, 0, true},
    };
    // The last two styles are cast from bare numbers: they must give no length and no offset, yet
    // still count as rotated.
    for (const Row& r : rows) {
        const CArrow arrow = MakeArrow(r.style);
        EXPECT_EQ(arrow.GetArrowLength(144), r.length) << int(r.style);
        EXPECT_EQ(arrow.GetArrowOffset(144), r.offset) << int(r.style);
        EXPECT_EQ(arrow.IsArrowRotated(), r.rotated) << int(r.style);
    }
    EXPECT_FALSE(MakeArrow(A::Outline).IsArrowNeeded());
    EXPECT_TRUE(MakeArrow(A::LongDiamond).IsArrowNeeded());
}

TEST(Arrow, ALineOfNoLengthKeepsItsEndAndStillDrawsItsHeads)
{
    CStyleSet styles;
    styles.Default();
    CRecordingDC dc;
    const CArrow arrow = MakeArrow(ArrowStyle::OffTriangle);
    // Equal points have no direction to shorten along, so the end must come back unchanged.
    EXPECT_EQ(arrow.ReduceByArrowLength({50, 50}, {50, 50}, 144), (CChartPoint{50, 50}));
    EXPECT_EQ(arrow.CalculateIntersect({}, {50, 50}, {50, 50}, 144), (CChartPoint{50, 50}));
    CArrow::Draw(dc, styles, {50, 50}, {50, 50}, arrow, arrow);
    ASSERT_FALSE(dc.drawn.empty());
    // A direction divided by a zero length is not a number, and converting that to int commonly
    // gives the smallest int. Finding that value in a call would mean the head was turned without
    // a check for length.
    for (const std::string& call : dc.drawn)
        EXPECT_EQ(call.find("-2147483648"), std::string::npos) << call;
}

TEST(Arrow, LineEndsAgainstBoxes)
{
    const CChartRect box{100, 100, 200, 160};
    struct Row
    {
        const char* name;
        ArrowStyle style;
        CChartRect rect;
        CChartPoint far;
        CChartPoint near;
        // The expected end, rounded to the nearest unit.
        CChartPoint end;
    };
    // Without a box the end backs off by the head alone: 100 - 14 = 86. With a box it stops
    // outside the edge by length plus offset: OffBarbed gives 100 - (8 + 8) = 84, Triangle from
    // below 160 + 14 = 174. A head without length ends on the edge itself: from 0,0 to 150,130 the
    // line meets y = 100 at x = 115.4, hence 115, and the last row meets x = 100 at y = 126.7,
    // hence 127.
    const Row rows[] = {
        {"no head ends inside", ArrowStyle::None, box, {0, 130}, {150, 130}, {150, 130}},
        {"free end shortened", ArrowStyle::Triangle, {}, {0, 0}, {100, 0}, {86, 0}},
        {"no length stays", ArrowStyle::Triangle, {}, {5, 5}, {5, 5}, {5, 5}},
        {"from the left", ArrowStyle::OffBarbed, box, {0, 130}, {150, 130}, {84, 130}},
        {"from below", ArrowStyle::Triangle, box, {150, 400}, {150, 130}, {150, 174}},
        {"points swapped", ArrowStyle::Triangle, box, {150, 130}, {150, 400}, {150, 174}},
        {"oblique crosses the top", ArrowStyle::Circle, box, {0, 0}, {150, 130}, {115, 100}},
        {"oblique crosses the side", ArrowStyle::Circle, box, {0, 120}, {150, 130}, {100, 127}},
    };
    for (const Row& r : rows)
        EXPECT_EQ(MakeArrow(r.style).CalculateIntersect(r.rect, r.far, r.near, 144), r.end) << r.name;
}

// The line stops at 86, the base of the head, while the tip stays on the true end at 100. The base
// corners lie t = 4 to either side.
TEST(Arrow, TurnedHeadsFollowTheLine)
{
    CStyleSet styles;
    CRecordingDC dc;
    CLine line;
    line.ArrowTo() = MakeArrow(ArrowStyle::Triangle);
    line.Draw(dc, styles, true, {0, 0}, {100, 0}, {}, {});
    const std::vector<std::string> expected = {
        "Pen 0 1 000000", "MoveTo 0,0",   "LineTo 86,0",
        "Pen 0 1 000000", "Brush 000000", "Polygon 100,0 86,-4 86,4",
    };
    EXPECT_EQ(dc.drawn, expected);
}

TEST(Line, ClipsStraightSegmentsToTheWindow)
{
    const CChartRect window{0, 0, 100, 100};
    struct Row
    {
        const char* name;
        CChartPoint a, b;
        bool kept;
        CChartPoint clippedA, clippedB;
    };
    // Only the horizontal and vertical rows are trimmed. A rejected segment keeps its ends as they
    // were, and the oblique one is kept whole although it passes above the window.
    const Row rows[] = {
        {"inside", {10, 10}, {90, 10}, true, {10, 10}, {90, 10}},
        {"clamped", {-50, 10}, {150, 10}, true, {0, 10}, {100, 10}},
        {"above", {10, -5}, {90, -5}, false, {10, -5}, {90, -5}},
        {"wholly right", {110, 10}, {190, 10}, false, {110, 10}, {190, 10}},
        {"vertical clamped", {50, -20}, {50, 300}, true, {50, 0}, {50, 100}},
        {"oblique untouched", {-50, -50}, {500, 20}, true, {-50, -50}, {500, 20}},
    };
    for (const Row& r : rows) {
        // Clip changes its points in place, so it gets copies and the constant row stays as
        // written.
        CChartPoint a = r.a;
        CChartPoint b = r.b;
        EXPECT_EQ(CLine::Clip(a, b, window), r.kept) << r.name;
        EXPECT_EQ(a, r.clippedA) << r.name;
        EXPECT_EQ(b, r.clippedB) << r.name;
    }
}

TEST(Line, HairlinesAndCorners)
{
    CStyleSet styles;
    CRecordingDC dc;
    CLine line;
    line.Draw(dc, styles, false, {0, 0}, {0, 50}, {}, {});
    EXPECT_EQ(dc.drawn.front(), "Pen 0 1 000000");

    using Corner = CLine::SnakeCorner;
    // The code comes from the direction into the middle point and the direction out of it; y grows
    // downwards, so 0 to 10 is down.
    EXPECT_EQ(CLine::CornerCode({0, 0}, {10, 0}, {10, 10}), Corner::RightThenDown);
    EXPECT_EQ(CLine::CornerCode({10, 0}, {0, 0}, {0, -10}), Corner::LeftThenUp);
    EXPECT_EQ(CLine::CornerCode({0, 0}, {0, 10}, {10, 10}), Corner::DownThenRight);
    EXPECT_EQ(CLine::CornerCode({0, 10}, {0, 0}, {-10, 0}), Corner::UpThenLeft);

    dc.drawn.clear();
    CLine::CornerTo(dc, 50, 50, Corner::RightThenDown, CLine::CornerStyle::Diagonal, 5);
    CLine::CornerTo(dc, 50, 50, Corner::UpThenRight, CLine::CornerStyle::Curve, 5);
    // The diagonal leaves the path 5 before the corner and rejoins it 5 after. For the curve the
    // line runs to 54, one unit past the arc's end at 55. The arc is given from its exit point
    // back to its entry, so a MoveTo must put the pen on 55,50 for the next segment.
    const std::vector<std::string> expected = {
        "LineTo 45,50", "LineTo 50,55", "LineTo 50,54", "Arc 50,50..60,60 55,50 50,55", "MoveTo 55,50",
    };
    EXPECT_EQ(dc.drawn, expected);
}

TEST(Border, DepthsShadowsAndGrownBoxes)
{
    CBorderEdge edge;
    // A negative depth is a percentage of the side's length: 50% of the 200 wide top is 100. The
    // curved rectangle yields 60, the height of the box.
    edge.SetDepth(-50);
    EXPECT_EQ(edge.EffectiveDepth(CBorderEdge::Top, {0, 0, 200, 60}, 144), 100);
    edge.SetShape(CBorderEdge::Shape::CurvedRectangle);
    EXPECT_EQ(edge.EffectiveDepth(CBorderEdge::Top, {0, 0, 200, 60}, 144), 60);

    CBorder border;
    border.SetShadowDirection(CBorder::ShadowDirection::BottomRight);
    // A direction without a depth gives an empty rectangle, which stands for no shadow.
    EXPECT_TRUE(border.ShiftForShadow({0, 0, 10, 10}, 144).IsEmpty());
    border.SetShadowDepth(144);
    EXPECT_EQ(border.ShiftForShadow({0, 0, 10, 10}, 144), (CChartRect{14, 14, 24, 24}));
    border.SetShadowDirection(static_cast<CBorder::ShadowDirection>(7)); // outside the set
    EXPECT_TRUE(border.ShiftForShadow({0, 0, 10, 10}, 144).IsEmpty());

    border.GetEdge(CBorderEdge::Top).SetDepth(144);
    border.GetEdge(CBorderEdge::Right).SetDepth(-10);
    // The top grows by 144 twips = 14 units, the right by 10% of its length of 50, so 5. An
    // ellipse ignores its edges' depths and the box stays as it was.
    EXPECT_EQ(border.AddBox({0, 0, 100, 50}, 144), (CChartRect{0, -14, 105, 50}));
    border.SetShape(CBorder::Shape::Ellipse);
    EXPECT_EQ(border.AddBox({0, 0, 100, 50}, 144), (CChartRect{0, 0, 100, 50}));
}

} // namespace

namespace {

TEST(BorderEdgeOrnaments, FiguresTurnOutwardOnEverySide)
{
    CStyleSet styles;
    CRecordingDC dc;
    CBorderEdge edge;
    edge.SetDepth(144); // 14 units
    const CChartRect box{100, 100, 200, 160};
    struct Row
    {
        const char* name;
        CBorderEdge::Shape shape;
        int side;
        std::string polygon;
    };
    // Sides are followed clockwise round the box, so the left one runs upwards and the bottom one
    // leftwards. That is why the slope's apex, which sits at the end of the run, changes place
    // from side to side.
    const Row rows[] = {
        {"trapezoid on top", CBorderEdge::Shape::Fillet, CBorderEdge::Top,
         "Polygon 100,100 114,86 186,86 200,100"},
        {"triangle on the left", CBorderEdge::Shape::Triangle, CBorderEdge::Left,
         "Polygon 100,160 86,130 100,100"},
        {"right triangle on the right: apex at the bottom end", CBorderEdge::Shape::RisingSlope,
         CBorderEdge::Right, "Polygon 200,100 214,160 200,160"},
        {"right triangle on the bottom: apex at the left end", CBorderEdge::Shape::RisingSlope,
         CBorderEdge::Bottom, "Polygon 200,160 100,174 100,160"},
    };
    for (const Row& r : rows) {
        dc.drawn.clear();
        edge.SetShape(r.shape);
        edge.Draw(dc, box, r.side, styles);
        // Asserted, because the fixed indexes 2 and 4 below would otherwise read past the end.
        ASSERT_EQ(dc.drawn.size(), 5u) << r.name;
        EXPECT_EQ(dc.drawn[2], r.polygon) << r.name;
        // The same points outlined as an open line.
        std::string outline = r.polygon;
        // Swaps the seven letters of "Polygon". An open line is not closed along the box's own
        // side.
        outline.replace(0, 7, "Polyline");
        EXPECT_EQ(dc.drawn[4], outline) << r.name;
    }
    dc.drawn.clear();
    edge.SetShape(CBorderEdge::Shape::None);
    edge.Draw(dc, box, CBorderEdge::Top, styles);
    EXPECT_TRUE(dc.drawn.empty());
}

TEST(BorderDrawing, NoOutlineForPenStyleFiveAndNoShadowWithoutDepth)
{
    CStyleSet styles;
    CRecordingDC dc;
    CBorder border;
    border.SetPenStyle(ChartPen::None);
    border.DrawEdge(dc, {0, 0, 10, 10}, styles);
    border.SetShadowDirection(CBorder::ShadowDirection::BottomRight);
    border.DrawShadow(dc, {0, 0, 10, 10}, styles);
    EXPECT_TRUE(dc.drawn.empty());
    border.SetPenStyle(ChartPen::Solid);
    border.DrawEdge(dc, {0, 0, 10, 10}, styles);
    // The hollow brush leaves the interior unpainted, so drawing the edge cannot cover the
    // contents.
    EXPECT_EQ(dc.drawn,
              (std::vector<std::string>{"Pen 0 0 000000", "Brush hollow", "Polygon 0,0 10,0 10,10 0,10"}));
}

} // namespace
