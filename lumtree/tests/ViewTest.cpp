/*
 * Drives a chart widget through its messages and checks how chart coordinates, pixels and the
 * scrolled view relate: hit tests, part rectangles, zoom, point conversion, scrolling and the
 * search for items near a rectangle. Each test fills a fresh chart, sends a message with a record,
 * and reads the answer from the return value or from the same record, which the chart writes back
 * into. Expected values come from a second route, such as a part rectangle, the screen's dpi or a
 * walk over the items. The tests that build a tree lay it out or change the zoom before asking
 * where things are.
 */
#include "ChartFixture.h"

#include <QPoint>
#include <QRect>

#include <algorithm>
#include <vector>

namespace {

using View = ChartFixture;

TEST_F(View, HitTestFindsBoxCellAndNothing)
{
    Tree t = MakeTree();
    Recalc();
    LumTreeRect a = Part(t.a, LTPART::BOX);
    LumTreeHitTest hit;
    hit.x = CenterX(a);
    hit.y = CenterY(a);
    ASSERT_EQ(SendRecord(LTM_HITTEST, hit), 1);
    EXPECT_EQ(hit.item, t.a);
    EXPECT_EQ(hit.flags, LTHT::ONITEM | LTHT::PART);
    EXPECT_EQ(hit.part, 0);
    LumTreeRect cell = Part(t.a, 0);
    EXPECT_EQ(cell.left, a.left);
    EXPECT_EQ(cell.right, a.right);

    LumTreeHitTest miss;
    miss.x = a.right + 2;
    // Two pixels past both the right and bottom edges lies outside the box, and a miss has to
    // leave both the flags and the item at 0.
    miss.y = a.bottom + 2;
    SendRecord(LTM_HITTEST, miss);
    EXPECT_EQ(miss.flags, 0u);
    EXPECT_EQ(miss.item, 0u);
}

// A box's first column and row of pixels are painted as the box's, and a
// click on them hits it, at any zoom.
TEST_F(View, TheEdgePixelsOfABoxHitIt)
{
    const Tree t = MakeTree();
    Recalc();
    int misses = 0;
    // Steps of 7 run from 25 to exactly 200, which gives 26 zoom levels, most of them uneven,
    // where rounding between units and pixels could shift an edge. With five boxes and two points
    // each, 260 clicks are tried.
    for (int zoom = 25; zoom <= 200; zoom += 7) {
        Send(LTM_SETZOOM, 0, zoom);
        for (const LumTreeHandle item : {t.root, t.a, t.a1, t.a2, t.b}) {
            const LumTreeRect box = Part(item, LTPART::BOX);
            for (const QPoint at : {QPoint(box.left, CenterY(box)), QPoint(CenterX(box), box.top)}) {
                LumTreeHitTest hit;
                hit.x = at.x();
                hit.y = at.y();
                SendRecord(LTM_HITTEST, hit);
                if (hit.item != item)
                    ++misses;
            }
        }
    }
    EXPECT_EQ(misses, 0);
}

TEST_F(View, PartRectanglesInPixelsAndChartUnits)
{
    Tree t = MakeTree();
    Recalc();
    LumTreeRect body = Part(t.a, LTPART::BODY);
    LumTreeRect extent = Part(t.a, LTPART::EXTENT);
    LumTreeRect box = Part(t.a, LTPART::BOX);
    LumTreeRect outer = Part(t.a, LTPART::OUTER);
    LumTreeRect drag = Part(t.a, LTPART::DRAGFRAME);
    EXPECT_LE(extent.left, body.left);
    EXPECT_GE(extent.bottom, body.bottom);
    EXPECT_LE(outer.left, box.left);
    EXPECT_EQ(drag.left, box.left);
    // At 100 % one pixel is 1440 / dpi units.
    double unitsPerPixel = 1440.0 / chart.logicalDpiX();
    // The box is in pixels and the body in chart units, so the width is converted first: at 96 dpi
    // a pixel is 15 units. Rounding can move each of the two edges, hence a tolerance of two
    // pixels.
    EXPECT_NEAR((box.right - box.left) * unitsPerPixel, body.right - body.left, 2 * unitsPerPixel);
    EXPECT_EQ(Part(t.a, 7).right, 0); // a cell the grid does not have
    EXPECT_EQ(Part(99999, LTPART::BOX).right, 0);
}

TEST_F(View, ZoomModesAndClamping)
{
    MakeTree();
    EXPECT_EQ(Send(LTM_GETZOOM), 100);
    EXPECT_EQ(Send(LTM_SETZOOM, 0, 50), 1);
    EXPECT_EQ(Send(LTM_GETZOOM), 50);
    EXPECT_EQ(Send(LTM_GETZOOMMODE), 0);
    Send(LTM_SETZOOM, 0, 0); // never a division by 0
    EXPECT_EQ(Send(LTM_GETZOOM), CLtViewport::kMinZoom);
    Send(LTM_SETZOOM, 0, 1000000);
    EXPECT_EQ(Send(LTM_GETZOOM), CLtViewport::kMaxZoom);
    // A mode that does not exist is refused with 0.
    EXPECT_EQ(Send(LTM_SETZOOM, 7, 100), 0);

    LumTreeRect chartRect;
    SendRecord(LTM_GETCHARTRECT, chartRect);
    QSize window = chart.viewport()->size();
    for (int mode : {LTZM::FITHEIGHT, LTZM::FITWIDTH, LTZM::FITCHART}) {
        SCOPED_TRACE(mode);
        Send(LTM_SETZOOM, static_cast<LtWParam>(mode), 100);
        EXPECT_EQ(Send(LTM_GETZOOMMODE), mode);
        int zoom = static_cast<int>(Send(LTM_GETZOOM));
        // Zoom is a percentage, so 144000 is 1440 units per inch times 100. At 96 dpi and 50 %,
        // 1440 units come to 48 pixels.
        double pixelsPerUnit = chart.logicalDpiX() * zoom / 144000.0;
        double width = (chartRect.right - chartRect.left) * pixelsPerUnit;
        double height = (chartRect.bottom - chartRect.top) * pixelsPerUnit;
        if (mode != LTZM::FITHEIGHT) {
            EXPECT_LE(width, window.width());
        }
        if (mode != LTZM::FITWIDTH) {
            EXPECT_LE(height, window.height());
        }
        // One percent more would not fit.
        double more = chart.logicalDpiX() * (zoom + 1) / 144000.0;
        // A direction the mode ignores counts as fitting, so only the fitted one can make this
        // false; for FITCHART either direction is enough.
        bool fitsMore = (mode == LTZM::FITHEIGHT || (chartRect.right - chartRect.left) * more <= window.width() - 20) &&
                        (mode == LTZM::FITWIDTH || (chartRect.bottom - chartRect.top) * more <= window.height() - 20);
        EXPECT_FALSE(fitsMore);
    }
}

TEST_F(View, ClientAndChartPointsRoundTrip)
{
    MakeTree();
    for (int zoom : {25, 100, 175}) {
        SCOPED_TRACE(zoom);
        Send(LTM_SETZOOM, 0, zoom);
        for (LumTreePoint p : {LumTreePoint{0, 0}, LumTreePoint{37, 91}, LumTreePoint{400, 250}}) {
            // The conversions overwrite the record they are given, so the starting point is kept
            // apart for the comparison.
            LumTreePoint q = p;
            SendRecord(LTM_CLIENTTOCHART, q);
            SendRecord(LTM_CHARTTOCLIENT, q);
            EXPECT_EQ(q.x, p.x);
            EXPECT_EQ(q.y, p.y);
        }
        LumTreePoint c{1440, 720};
        LumTreePoint back = c;
        SendRecord(LTM_CHARTTOCLIENT, back);
        SendRecord(LTM_CLIENTTOCHART, back);
        // Pixels are coarser than units, so this direction may lose up to one pixel's worth: 60
        // units at 96 dpi and 25 %, 15 at 100 %.
        double unitsPerPixel = 144000.0 / (chart.logicalDpiX() * zoom);
        EXPECT_NEAR(back.x, c.x, unitsPerPixel);
        EXPECT_NEAR(back.y, c.y, unitsPerPixel);
    }
}

TEST_F(View, ScrollingEnsureVisibleAndViewState)
{
    LumTreeHandle root = Insert(0, QStringLiteral("root"));
    LumTreeHandle last = 0;
    // Forty children of one parent make the chart wider than the window; without that there would
    // be nothing to scroll to on the right.
    for (int i = 0; i < 40; ++i)
        last = Insert(root, QStringLiteral("Box %1").arg(i));
    Recalc();
    EXPECT_EQ(Send(LTM_SCROLL, 37, 0), 0); // at the left edge: cannot scroll left
    EXPECT_EQ(Send(LTM_SCROLL, 39, 0), 1); // only asked: nothing moves
    LumTreeViewState start;
    SendRecord(LTM_SAVEVIEWSTATE, start);
    EXPECT_EQ(Send(LTM_SCROLL, 39, 1), 1);
    LumTreeViewState moved;
    SendRecord(LTM_SAVEVIEWSTATE, moved);
    EXPECT_GT(moved.x, start.x);

    EXPECT_EQ(Send(LTM_ENSUREVISIBLE, 0, 0), 0); // item 0 does nothing
    EXPECT_EQ(Send(LTM_ENSUREVISIBLE, 0, last), 1);
    LumTreeRect box = Part(last, LTPART::BOX);
    EXPECT_GE(box.left, 0);
    EXPECT_LE(box.right, chart.viewport()->width());

    SendRecord(LTM_RESTOREVIEWSTATE, start);
    LumTreeViewState back;
    SendRecord(LTM_SAVEVIEWSTATE, back);
    EXPECT_EQ(back.x, start.x);
    EXPECT_EQ(back.y, start.y);
}

// The items near a client rectangle: those whose boxes, grown by the
// margin, meet it, and no others; scrolling moves the answer along.
TEST_F(View, ItemsInClientRect)
{
    LumTreeHandle root = Insert(0, QStringLiteral("root"));
    std::vector<LumTreeHandle> boxes;
    for (int i = 0; i < 40; ++i)
        boxes.push_back(Insert(root, QStringLiteral("Box %1").arg(i)));
    Recalc();
    const QRect window(0, 0, chart.viewport()->width(), chart.viewport()->height());
    const auto meets = [&](LumTreeHandle item, const QRect& area, int margin) {
        const LumTreeRect r = Part(item, LTPART::BOX);
        // QRect built from two points includes both corners, while a part's right and bottom lie
        // one past its last pixel. A box from 10 to 20 must become 10 to 19, or it would meet
        // areas it only touches.
        return QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1))
            .adjusted(-margin, -margin, margin, margin)
            .intersects(area);
    };
    for (const int margin : {0, 12}) {
        for (const bool scrolled : {false, true}) {
            if (scrolled)
                Send(LTM_ENSUREVISIBLE, 0, boxes.back());
            // The middle third of the window, 300 to 600 of 900 pixels, so that boxes visible
            // outside the area must be left out of the answer.
            const QRect area = window.adjusted(window.width() / 3, 0, -window.width() / 3, 0);
            std::vector<LumTreeHandle> found = chart.ItemsInClientRect(area, margin);
            // Both lists are sorted because only the set of items matters here, not the order they
            // are found in.
            std::sort(found.begin(), found.end());
            std::vector<LumTreeHandle> expected;
            for (LumTreeHandle item = Next(LTGN::FIRSTDISPLAY); item != 0;
                 item = Next(LTGN::NEXTDISPLAY, item))
                if (meets(item, area, margin))
                    expected.push_back(item);
            std::sort(expected.begin(), expected.end());
            // Guards the comparison against proving nothing: the area must meet some boxes, but
            // fewer than there are children.
            EXPECT_FALSE(expected.empty());
            EXPECT_LT(expected.size(), boxes.size());
            EXPECT_EQ(found, expected) << margin << scrolled;
        }
    }
}

} // namespace
