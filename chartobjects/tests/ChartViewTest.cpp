/*
 * Checks the arithmetic of a view that scrolls and zooms: which chart units it shows, how far it
 * may scroll, and how pixels map to chart points. No window is opened; a test gives the view a
 * device size and a chart rectangle, changes zoom, position or resolution, and reads the visible
 * rectangle back. The view keeps a margin of 36 units round the chart, which explains the
 * recurring -36 and 3036.
 */
#include "chartobjects/ChartView.h"

#include <gtest/gtest.h>

namespace {

// 144 units per inch on a 144 pixel-per-inch screen: 480 x 320 pixels show 480 x 320 units at 100 %.
struct ViewFixture : ::testing::Test
{
    CChartView view;

    ViewFixture()
    {
        view.SetDevice(144, 144, 480, 320);
        view.SetChartRect({0, 0, 3000, 2000});
    }
};

TEST_F(ViewFixture, ZoomIsLimitedAndKeepsTheCentre)
{
    EXPECT_EQ(view.GetWindowExtent(), (CChartPoint{480, 320}));
    struct Row
    {
        int zoom;
        int result;
    };
    for (const Row r : {Row{5, 10}, Row{500, 400}, Row{200, 200}}) {
        view.SetZoom(CChartView::FixedZoom, r.zoom);
        EXPECT_EQ(view.GetZoom(), r.result) << r.zoom;
    }
    view.SetZoom(CChartView::FixedZoom, 100);
    view.ShiftWindowAbs(1000, 1000);
    // The centre at 1000 + 240 = 1240 stays put, so with half the extent the left side moves to
    // 1240 - 120 = 1120.
    view.SetZoom(CChartView::FixedZoom, 200);
    EXPECT_EQ(view.GetWindowExtent(), (CChartPoint{240, 160}));
    EXPECT_EQ(view.GetVisibleRect().left, 1120);
    EXPECT_EQ(view.GetLineStep(), (CChartPoint{72, 48}));
}

TEST_F(ViewFixture, FitModesNeverZoomAboveAHundredNorReachNothing)
{
    // In a fit mode the zoom passed in, 57, has no effect.
    view.SetZoom(CChartView::FitAll, 57);
    EXPECT_EQ(view.GetZoom(), 15); // 480 of 3072 units across (16 %), 320 of 2072 down (15 %)
    view.SetChartRect({0, 0, 100, 100});
    EXPECT_EQ(view.GetZoom(), 100);
    // So wide a chart would round to 0 %, from which no extent could be worked out; hence the
    // floor of 1.
    view.SetChartRect({0, 0, 2000000000, 100});
    EXPECT_GE(view.GetZoom(), 1);
    view.SetZoom(CChartView::FitWidth, 0);
    EXPECT_GE(view.GetZoom(), 1);
}

TEST(ChartViewFactors, ResolutionFactorsAndRounding)
{
    // The factor is the smallest number of units that makes whole pixels: 720 to 480 is 3 to 2, so
    // 3.
    EXPECT_EQ(CChartView::CalcResFactor(700, 350), 2);
    EXPECT_EQ(CChartView::CalcResFactor(720, 480), 3);
    EXPECT_EQ(CChartView::CalcResFactor(0, 480), 1);
    EXPECT_EQ(CChartView::CalcResFactor(720, 0), 1);
    EXPECT_EQ(CChartView::Normalise(7, 2), 8);
    EXPECT_EQ(CChartView::Normalise(-7, 2), -8);
    EXPECT_EQ(CChartView::Normalise(7, 1), 7);
    EXPECT_EQ(CChartView::Normalise(7, 16), 7);

    CChartView view;
    view.SetResolution(144);
    view.SetDevice(72, 72, 350, 350); // 700 units over 350 pixels
    view.SetChartRect({0, 0, 5000, 5000});
    EXPECT_EQ(view.GetResFactors(), (CChartPoint{2, 2}));
    // Both numbers are odd and have to move to a multiple of 2, so that the origin falls on a
    // whole pixel.
    view.ShiftWindowAbs(101, 57);
    EXPECT_EQ(view.GetVisibleRect().left % 2, 0);
    EXPECT_EQ(view.GetVisibleRect().top % 2, 0);
}

TEST_F(ViewFixture, ScrollingStaysInRangeAndBringsRectanglesIntoView)
{
    EXPECT_TRUE(view.ShiftWindowRel(-100, -100));
    // False means that the position did not change, here because it is already at the minimum.
    EXPECT_FALSE(view.ShiftWindowRel(-100, -100));
    EXPECT_EQ(view.GetVisibleRect().TopLeft(), (CChartPoint{-36, -36}));
    EXPECT_TRUE(view.ShiftWindowRel(100000, 0));
    EXPECT_EQ(view.GetVisibleRect().right, 3036);
    view.ShiftWindowAbs(0, 0);
    // With false the view scrolls just far enough to show the rectangle; with true, as below, it
    // centres it, at (2000 + 2100) / 2 = 2050.
    view.EnsureVisible({900, 100, 1000, 150}, false);
    EXPECT_EQ(view.GetVisibleRect().right, 1012); // the right edge plus resolution / 12
    view.EnsureVisible({2000, 1500, 2100, 1550}, true);
    EXPECT_EQ(view.GetVisibleRect().left + view.GetWindowExtent().x / 2, 2050);
    EXPECT_EQ(view.ToPhysical(view.ToLogical({30, 60})), (CChartPoint{30, 60}));
}

TEST_F(ViewFixture, AutoScrollAndPositionsBeyondTheRange)
{
    view.ShiftWindowAbs(-36, -36);
    struct Row
    {
        const char* name;
        int direction;
        bool possible;
    };
    const Row atStart[] = {{"left at the minimum", CChartView::ScrollLeft, false},
                           {"up at the minimum", CChartView::ScrollUp, false},
                           {"right", CChartView::ScrollRight, true},
                           {"down", CChartView::ScrollDown, true}};
    // With false AutoScroll tells whether it could move but stays where it is.
    for (const Row& r : atStart)
        EXPECT_EQ(view.AutoScroll(r.direction, false), r.possible) << r.name;
    EXPECT_EQ(view.GetVisibleRect().TopLeft(), (CChartPoint{-36, -36}));
    EXPECT_TRUE(view.AutoScroll(CChartView::ScrollRight, true));
    EXPECT_EQ(view.GetVisibleRect().left, -36 + 144); // one line: 30 % of 480
    view.ShiftWindowAbs(view.GetScrollMax().x, 0);
    EXPECT_FALSE(view.AutoScroll(CChartView::ScrollRight, true));
    view.SetUnbounded(true);
    view.SetChartRect(view.GetChartRect());
    EXPECT_TRUE(view.AutoScroll(CChartView::ScrollRight, false));
    view.SetUnbounded(false);

    // The right end shows the padded chart's right edge; a point outside the range widens it.
    EXPECT_EQ(view.RightEnd(), 3036 - 480);
    view.SetViewPositionEx({5000, 100});
    EXPECT_EQ(view.GetVisibleRect().left, 5000);
    EXPECT_EQ(view.GetScrollMax().x, 5000);
}

TEST(ChartViewFolding, FarPositionsFoldTheOriginUnderTheCoordinateLimit)
{
    CChartView view;
    view.SetDevice(144, 144, 480, 320);
    view.SetChartRect({0, 0, 60000, 2000});
    struct Row
    {
        bool limit;
        int x;
        int shift;
    };
    // A fold is 16383 units. 40000 holds two of them, so the shift is -32766 and 7234 is left to
    // draw at; 100 needs none.
    for (const Row r :
         {Row{true, 100, 0}, Row{true, 20000, -16383}, Row{true, 40000, -32766}, Row{false, 40000, 0}}) {
        view.SetCoordinateLimit(r.limit);
        view.ShiftWindowAbs(r.x, 0);
        EXPECT_EQ(view.GetDrawingShift().x, r.shift) << r.x;
        EXPECT_EQ(view.GetDrawingShift().y, 0);
        // Pixels still map to chart coordinates.
        EXPECT_EQ(view.ToLogical({0, 0}).x, r.x);
    }
}

TEST(ChartViewCentre, ASmallChartIsCentred)
{
    CChartView view;
    view.SetDevice(144, 144, 480, 320);
    view.SetChartCenter(true);
    view.SetChartRect({0, 0, 200, 100});
    // View 272 x 172 in a 480 x 320 window.
    EXPECT_EQ(view.GetVisibleRect().left, -140);
    // Half of the spare room goes to either side: (480 - 272) / 2 = 104 left of -36 is -140, and
    // (320 - 172) / 2 = 74 above -36 is -110.
    EXPECT_EQ(view.GetVisibleRect().top, -110);
}

// A resolution set after the window has its size changes the extents at once, not at the next resize.
TEST(ChartViewResolution, AFinerResolutionShowsMoreUnitsAtOnce)
{
    CChartView view;
    view.SetDevice(144, 144, 480, 320);
    view.SetChartRect({0, 0, 3000, 2000});
    view.SetResolution(288);
    EXPECT_EQ(view.GetWindowExtent(), (CChartPoint{960, 640}));
    EXPECT_EQ(view.GetScrollMax().x, 3036 - 960);
    EXPECT_EQ(view.GetLineStep().x, 288);
    // The margin stays at 36 units and does not grow with the resolution.
    EXPECT_EQ(view.GetViewRect(), (CChartRect{-36, -36, 3036, 2036}));
}

} // namespace
