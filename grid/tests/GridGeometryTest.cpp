/*
 * The tests check the grid's pixel arithmetic: when scroll bars appear, which cell lies under a
 * point, where a cell starts, and how far scrolling goes. Each builds its own grid of 19-pixel
 * rows and 98-pixel columns, so the expected numbers are multiples of these. Heading rows and
 * columns stay in place, and scroll positions count the pixels by which the other cells have
 * moved.
 */
#include "GridTestSupport.h"

#include <gtest/gtest.h>

namespace {
struct BarCase
{
    const char* name;
    int rows;
    int cols;
    int fixedRows;
    int fixedCols;
    bool horizontal;
    bool vertical;
};
} // namespace

// Client 400 x 200; rows 19, columns 98.
TEST(GridGeometry, ScrollBarDecisions)
{
    // A bar appears when the cells need more than the client has: 30 rows take 570 of 200 pixels,
    // 6 columns 588 of 400. In the last case 11 heading rows take 209 pixels, leaving no room for
    // anything that could scroll, so neither bar is shown.
    const BarCase cases[] = {
        {"fits", 5, 3, 1, 1, false, false},
        {"tall", 30, 3, 1, 1, false, true},
        {"wide", 3, 6, 1, 1, true, false},
        {"both", 30, 6, 1, 1, true, true},
        // 10 rows fit (190), but 4 columns need 392 + 16 of a vertical bar.
        {"vertical narrows the width", 11, 4, 1, 1, true, true},
        {"headings fill the window", 30, 6, 11, 1, false, false},
    };
    for (const BarCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto grid = MakeTestGrid(c.rows, c.cols, c.fixedRows, c.fixedCols);
        EXPECT_EQ(grid->IsScrollBarShown(SB_HORZ), c.horizontal);
        EXPECT_EQ(grid->IsScrollBarShown(SB_VERT), c.vertical);
    }
}

TEST(GridGeometry, ExactFitGetsNoBars)
{
    // Two columns and two rows need 196 by 38 pixels, exactly the size given. Equality counts as
    // fitting.
    auto grid = MakeTestGrid(2, 2, 0, 0, QSize(196, 38));
    EXPECT_FALSE(grid->IsScrollBarShown(SB_HORZ));
    EXPECT_FALSE(grid->IsScrollBarShown(SB_VERT));
}

TEST(GridGeometry, HitTestsAndRectangles)
{
    auto grid = MakeTestGrid(20, 5, 1, 1);
    EXPECT_EQ(grid->GetCellFromPt(QPoint(5, 5), true), CellId(0, 0));
    // With false, heading cells are not hit, and the answer is (-1, -1).
    EXPECT_EQ(grid->GetCellFromPt(QPoint(5, 5), false), CellId(-1, -1));
    EXPECT_EQ(grid->GetCellFromPt(QPoint(100, 20), true), CellId(1, 1));
    // Borders belong to the following cell: 97 and 18 are the last pixels of cell (0, 0), 98 and
    // 19 the first of (1, 1).
    EXPECT_EQ(grid->GetCellFromPt(QPoint(97, 18), true), CellId(0, 0));
    EXPECT_EQ(grid->GetCellFromPt(QPoint(98, 19), true), CellId(1, 1));
    // Right of the last column.
    grid->SetColumnCount(2);
    // Two columns end at 196, so x = 300 has no column.
    EXPECT_EQ(grid->GetCellFromPt(QPoint(300, 20), true).col, -1);
    QRect rect;
    ASSERT_TRUE(grid->GetCellRect(2, 1, rect));
    EXPECT_EQ(rect, QRect(98, 38, 98, 19));
    // QRect's right() is inclusive, one less than left plus width: 195.
    EXPECT_EQ(rect.right(), 98 + 98 - 1);
}

TEST(GridGeometry, ScrolledOutCellsHaveNoOrigin)
{
    auto grid = MakeTestGrid(50, 3, 1, 1);
    grid->OnVScroll(SB_LINEDOWN);
    grid->OnVScroll(SB_LINEDOWN);
    // Two line steps of 19 pixels hide rows 1 and 2, so row 3 starts right below the heading, at y
    // = 19.
    EXPECT_EQ(grid->GetScrollPos32(SB_VERT), 38);
    EXPECT_EQ(grid->GetTopLeftNonFixedCell(), CellId(3, 1));
    QPoint origin;
    EXPECT_FALSE(grid->GetCellOrigin(2, 1, origin));
    ASSERT_TRUE(grid->GetCellOrigin(3, 1, origin));
    EXPECT_EQ(origin, QPoint(98, 19));
    // Fixed cells never scroll.
    ASSERT_TRUE(grid->GetCellOrigin(0, 0, origin));
    EXPECT_EQ(origin, QPoint(0, 0));
    grid->OnVScroll(SB_LINEUP);
    EXPECT_EQ(grid->GetTopLeftNonFixedCell(), CellId(2, 1));
}

TEST(GridGeometry, LineStepsSkipHiddenRows)
{
    auto grid = MakeTestGrid(50, 3, 1, 1);
    grid->SetRowHeight(1, 0);
    grid->SetRowHeight(2, 0);
    grid->OnVScroll(SB_LINEDOWN);
    // One step passes the hidden rows, which have no height, together with row 3, so the position
    // is 19 and not 0. Stepping back undoes it in one go.
    EXPECT_EQ(grid->GetScrollPos32(SB_VERT), 19);
    EXPECT_EQ(grid->GetTopLeftNonFixedCell(), CellId(4, 1));
    grid->OnVScroll(SB_LINEUP);
    EXPECT_EQ(grid->GetScrollPos32(SB_VERT), 0);
}

TEST(GridGeometry, PagesTopAndBottom)
{
    auto grid = MakeTestGrid(100, 3, 1, 1);
    // A page is what the view shows below its heading row, the client height less 19.
    const int page = grid->ClientRect().height() - 19;
    grid->OnVScroll(SB_PAGEDOWN);
    EXPECT_EQ(grid->GetScrollPos32(SB_VERT), page);
    grid->OnVScroll(SB_BOTTOM);
    const CCellRange visible = grid->GetVisibleNonFixedCellRange();
    EXPECT_EQ(visible.maxRow, 99);
    grid->OnVScroll(SB_TOP);
    EXPECT_EQ(grid->GetTopLeftNonFixedCell(), CellId(1, 1));
}

TEST(GridGeometry, ResizeAreas)
{
    auto grid = MakeTestGrid(5, 5, 1, 1);
    // Within 3 pixels below the top border of row 0: not a border.
    EXPECT_FALSE(grid->MouseOverRowResizeArea(QPoint(10, 1)));
    // Within 3 pixels above its bottom border: a border.
    EXPECT_TRUE(grid->MouseOverRowResizeArea(QPoint(10, 17)));
    EXPECT_TRUE(grid->MouseOverRowResizeArea(QPoint(10, 20)));
    EXPECT_FALSE(grid->MouseOverRowResizeArea(QPoint(120, 17)));
    EXPECT_TRUE(grid->MouseOverColumnResizeArea(QPoint(96, 5)));
    EXPECT_FALSE(grid->MouseOverColumnResizeArea(QPoint(50, 5)));
}

TEST(GridGeometry, EnsureVisibleScrollsToTheCellAndNoFurther)
{
    auto grid = MakeTestGrid(1000, 3, 1, 1);
    const int clientHeight = grid->ClientRect().height();
    grid->EnsureVisible(500, 1);
    EXPECT_TRUE(grid->IsCellVisible(500, 1));
    QRect rect;
    ASSERT_TRUE(grid->GetCellRect(500, 1, rect));
    EXPECT_LE(rect.bottom(), clientHeight - 1);
    // One more row would not fit below, so row 500 is the last one fully shown and the grid
    // scrolled no further than needed. Going up to row 3 instead makes it the top row.
    EXPECT_GT(rect.bottom() + 19, clientHeight - 1);
    const int position = grid->GetScrollPos32(SB_VERT);
    grid->EnsureVisible(500, 1);
    EXPECT_EQ(grid->GetScrollPos32(SB_VERT), position);
    grid->EnsureVisible(3, 1);
    EXPECT_EQ(grid->GetTopLeftNonFixedCell().row, 3);
}
