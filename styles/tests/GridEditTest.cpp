// Editing a grid: rows and columns inserted and deleted at, inside and
// beside merged cells, the framed range following, merging and the cell
// lines of ranges.
#include "model/fields/FieldIds.h"
#include "styles/GridStyle.h"
#include "styles/StyleAttributes.h"

#include "lumtree/LumTreeStyleRecords.h"

#include "StyleTestSupport.h"

#include <set>
#include <tuple>

namespace {

using S = CCellStyle;

// Edits small grids and compares the merged cells, the framed range and the cell lines with what
// the edit should leave. Cells are addressed by one index that runs along the rows, and rectangles
// hold left, top, right and bottom, all inclusive. Merged cells, framed range and cells must stay
// in step after each edit, which IsConsistent confirms. Lines are shared between neighbours, so
// the line tests look at both cells beside a line.
class GridEdit : public StyleTest
{
};

// A 4 x 4 grid whose rows 1-2 and columns 1-2 are one merged cell, framed
// around that cell.
CGridStyle MergedFourByFour()
{
    // The merge covers indices 5, 6, 9 and 10 with its origin at 5. The frame has the same
    // rectangle, so any difference between the two after an edit comes from their separate rules.
    CGridStyle grid;
    grid.SetSize(4, 4);
    grid.MergeRange(grid.CellIndex(1, 1), grid.CellIndex(2, 2), true);
    grid.SetFramedRange({1, 1, 2, 2});
    return grid;
}

TEST_F(GridEdit, InsertAndDeleteAroundAMergedCell)
{
    // Merge and frame follow different rules at their borders. A row inserted before row 1 pushes
    // the merge down to rows 2-3, while the frame grows to rows 1-3 and takes the new row in. A
    // line inserted inside the merge stretches both. Deleting the merge's origin line dissolves
    // it, while deleting its last line only shrinks it.
    const struct
    {
        const char* name;
        // Answers true when the edit went as the case expects. The two cases past the grid negate
        // both refusals, so there true means that nothing was done.
        std::function<bool(CGridStyle&)> edit;
        int rows, columns;
        // The merged cells left after the edit; empty once a merge is dissolved.
        std::vector<GridRect> merged;
        GridRect framed;
    } cases[] = {
        {"row before the merge",
         [](CGridStyle& g) { return g.InsertRow(1, true); },
         5,
         4,
         {{1, 2, 2, 3}},
         {1, 1, 2, 3}},
        {"row after the merge's first row",
         [](CGridStyle& g) { return g.InsertRow(1, false); },
         5,
         4,
         {{1, 1, 2, 3}},
         {1, 1, 2, 3}},
        {"row before the merge's last row",
         [](CGridStyle& g) { return g.InsertRow(2, true); },
         5,
         4,
         {{1, 1, 2, 3}},
         {1, 1, 2, 3}},
        {"row after the merge's last row",
         [](CGridStyle& g) { return g.InsertRow(2, false); },
         5,
         4,
         {{1, 1, 2, 2}},
         {1, 1, 2, 3}},
        {"row beside, below the frame",
         [](CGridStyle& g) { return g.InsertRow(3, false); },
         5,
         4,
         {{1, 1, 2, 2}},
         {1, 1, 2, 2}},
        {"row beside, above the frame",
         [](CGridStyle& g) { return g.InsertRow(0, true); },
         5,
         4,
         {{1, 2, 2, 3}},
         {1, 2, 2, 3}},
        {"column before the merge",
         [](CGridStyle& g) { return g.InsertColumn(1, true); },
         4,
         5,
         {{2, 1, 3, 2}},
         {1, 1, 3, 2}},
        {"column inside the merge",
         [](CGridStyle& g) { return g.InsertColumn(2, true); },
         4,
         5,
         {{1, 1, 3, 2}},
         {1, 1, 3, 2}},
        {"column after the merge",
         [](CGridStyle& g) { return g.InsertColumn(2, false); },
         4,
         5,
         {{1, 1, 2, 2}},
         {1, 1, 3, 2}},
        {"delete the merge's origin row",
         [](CGridStyle& g) { return g.DeleteRow(1); },
         3,
         4,
         {},
         {1, 1, 2, 1}},
        {"delete the merge's last row",
         [](CGridStyle& g) { return g.DeleteRow(2); },
         3,
         4,
         {{1, 1, 2, 1}},
         {1, 1, 2, 1}},
        {"delete a row above",
         [](CGridStyle& g) { return g.DeleteRow(0); },
         3,
         4,
         {{1, 0, 2, 1}},
         {1, 0, 2, 1}},
        {"delete a row below",
         [](CGridStyle& g) { return g.DeleteRow(3); },
         3,
         4,
         {{1, 1, 2, 2}},
         {1, 1, 2, 2}},
        {"delete the merge's origin column",
         [](CGridStyle& g) { return g.DeleteColumn(1); },
         4,
         3,
         {},
         {1, 1, 1, 2}},
        {"delete the merge's last column",
         [](CGridStyle& g) { return g.DeleteColumn(2); },
         4,
         3,
         {{1, 1, 1, 2}},
         {1, 1, 1, 2}},
        {"delete a column to the left",
         [](CGridStyle& g) { return g.DeleteColumn(0); },
         4,
         3,
         {{0, 1, 1, 2}},
         {0, 1, 1, 2}},
        {"insert past the grid",
         [](CGridStyle& g) { return !g.InsertRow(4, true) && !g.InsertColumn(-1, false); },
         4,
         4,
         {{1, 1, 2, 2}},
         {1, 1, 2, 2}},
        {"delete past the grid",
         [](CGridStyle& g) { return !g.DeleteRow(4) && !g.DeleteColumn(-1); },
         4,
         4,
         {{1, 1, 2, 2}},
         {1, 1, 2, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh grid for each case, as every edit changes the positions that the next would rely
        // on.
        CGridStyle grid = MergedFourByFour();
        EXPECT_TRUE(c.edit(grid));
        EXPECT_EQ(grid.GetRows(), c.rows);
        EXPECT_EQ(grid.GetColumns(), c.columns);
        // The whole list is compared, so a leftover merge of a single cell would show too.
        EXPECT_EQ(grid.Spans().MergedCells(), c.merged);
        EXPECT_EQ(grid.GetFramedRange(), c.framed);
        EXPECT_TRUE(grid.IsConsistent());
    }
}

TEST_F(GridEdit, CellsKeepTheirObjectsAndTheNewRowCopiesItsSource)
{
    CGridStyle grid;
    grid.SetSize(2, 2);
    grid.GetCell(1)->SetValue(S::Field, 29);
    // The pointer is kept to show that cells are moved, not rebuilt: index 3 in row 1 becomes
    // index 5 in row 2, two columns further on.
    const CCellStyle* moved = grid.GetCell(3);
    ASSERT_TRUE(grid.InsertRow(0, true));
    EXPECT_EQ(grid.GetCell(5), moved);
    EXPECT_EQ(grid.GetCell(1)->Value(S::Field), 29); // the copy
    // The source moved to index 3. Were both positions to share one object, a change to the new
    // row would alter the old one.
    EXPECT_NE(grid.GetCell(1), grid.GetCell(3));
    EXPECT_FALSE(grid.IsRowStretch(0));
}

TEST_F(GridEdit, InsertedRowSharesItsLineWithTheSourceInsideTheFrame)
{
    // A row inserted before its source meets it along the copy's bottom and the source's top; one
    // inserted after meets it the other way round. Inside the frame the copy's facing edge takes
    // the source's style and width. If the source had no line there, both sides get style 0.
    const struct
    {
        const char* name;
        bool before;
        bool topEdge; // the source's edge on the side the copy takes from
        GridRect framed;
        // In the last case the frame covers row 1 alone, so the copy's facing edge stays at NONE
        // while the source keeps its dashed line.
        int copyStyle, sourceStyle; // of the line between copy and source, on each
    } cases[] = {
        {"before, dashed top", true, true, {0, 0, 0, 1}, 1, 1},
        {"before, no top line", true, false, {0, 0, 0, 1}, 0, 0},
        {"after, dashed bottom", false, true, {0, 0, 0, 1}, 1, 1},
        {"outside the frame: nothing joined", true, true, {0, 1, 0, 1}, LTLS::NONE, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CGridStyle grid;
        grid.SetSize(2, 1);
        ASSERT_TRUE(grid.SetFramedRange(c.framed));
        // The source's edge that faces the new row.
        const LtSide from = c.before ? LtSide::Top : LtSide::Bottom;
        // The copy's edge that faces the source, on the other side of the same line.
        const LtSide to = c.before ? LtSide::Bottom : LtSide::Top;
        if (c.topEdge)
            grid.GetCell(0)->SetEdge(from, 1, 20, 0xFF);
        ASSERT_TRUE(grid.InsertRow(0, c.before));
        // The copy takes row 0 when inserted before and row 1 when inserted after; the source has
        // the other one.
        const CCellStyle& copy = *grid.GetCell(grid.CellIndex(c.before ? 0 : 1, 0));
        const CCellStyle& source = *grid.GetCell(grid.CellIndex(c.before ? 1 : 0, 0));
        EXPECT_EQ(copy.GetEdgeStyle(to), c.copyStyle);
        EXPECT_EQ(source.GetEdgeStyle(from), c.sourceStyle);
        // Widths are compared only where a line is joined; outside the frame the two edges are
        // independent.
        if (c.copyStyle != LTLS::NONE) {
            EXPECT_EQ(copy.GetEdgeWidth(to), source.GetEdgeWidth(from));
        }
    }
}

TEST_F(GridEdit, DeletingTheOnlyFramedLineLeavesAValidRange)
{
    // The framed range never becomes empty here. If a line follows the deleted one, the range
    // keeps its position and frames the line that moved up. If the last line went, the range steps
    // back: deleting row 2 of three turns rows 2-2 into 1-1.
    const struct
    {
        const char* name;
        GridRect framed;
        std::function<void(CGridStyle&)> edit;
        GridRect expected;
    } cases[] = {
        {"middle row", {0, 1, 2, 1}, [](CGridStyle& g) { g.DeleteRow(1); }, {0, 1, 2, 1}},
        {"last row", {0, 2, 2, 2}, [](CGridStyle& g) { g.DeleteRow(2); }, {0, 1, 2, 1}},
        {"first column", {0, 0, 0, 2}, [](CGridStyle& g) { g.DeleteColumn(0); }, {0, 0, 0, 2}},
        {"last column", {2, 0, 2, 2}, [](CGridStyle& g) { g.DeleteColumn(2); }, {1, 0, 1, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CGridStyle grid;
        grid.SetSize(3, 3);
        ASSERT_TRUE(grid.SetFramedRange(c.framed));
        c.edit(grid);
        EXPECT_EQ(grid.GetFramedRange(), c.expected);
        EXPECT_TRUE(grid.IsConsistent());
    }
}

TEST_F(GridEdit, EmptyGridHasNoCells)
{
    CGridStyle grid;
    // Only a grid without cells answers null here; a filled grid answers its first cell for a
    // position past the end.
    EXPECT_EQ(grid.GetCell(0), nullptr);
    EXPECT_EQ(grid.FindCellByField(233), -1);
    grid.SetSize(1, 2);
    // The only row goes with both of its cells, which leaves the grid as empty as a new one.
    ASSERT_TRUE(grid.DeleteRow(0));
    EXPECT_EQ(grid.GetCellCount(), 0);
    EXPECT_EQ(grid.GetCell(0), nullptr);
    EXPECT_TRUE(grid.IsConsistent());
    // With no row to copy from, the insertion is refused.
    EXPECT_FALSE(grid.InsertRow(0, true));
    // Must run without touching a cell, as there is none.
    grid.ClearOuterEdges();
}

TEST_F(GridEdit, CellWalksAndMerging)
{
    CGridStyle grid;
    grid.SetSize(3, 3);
    // Indices 0, 1, 3 and 4 become one cell with its origin at 0.
    grid.MergeRange(0, 4, true);
    // Walks stop at origins and free cells only: from 0 the covered 1 is skipped, from 2 the
    // covered 3 and 4. Both directions wrap at the ends.
    EXPECT_EQ(grid.NextCell(0), 2);
    EXPECT_EQ(grid.NextCell(2), 5);
    EXPECT_EQ(grid.NextCell(8), 0);
    EXPECT_EQ(grid.PrevCell(0), 8);
    EXPECT_EQ(grid.PrevCell(5), 2);
    EXPECT_EQ(grid.GetSpanOrigin(4), 0);
    EXPECT_EQ(grid.GetSpanOrigin(3), 0);
    EXPECT_EQ(grid.GetSpanOrigin(7), 7);
    EXPECT_EQ(grid.GetCellRange(0), (GridRect{0, 0, 1, 1}));
    // The plain rectangle between the two positions, not widened by the merge that it touches.
    EXPECT_EQ(grid.GetRangeRect(4, 8), (GridRect{1, 1, 2, 2}));
    // A position outside the grid falls back to the first cell.
    EXPECT_EQ(grid.GetCell(99), grid.GetCell(0));

    grid.GetCell(4)->SetValue(S::Field, 29); // covered: shows nothing
    grid.GetCell(7)->SetValue(S::Field, 35);
    EXPECT_EQ(grid.FindCellByField(29), -1);
    EXPECT_EQ(grid.FindCellByField(35), 7);
    // 233 is the field of a new cell, so the first visible cell matches.
    EXPECT_EQ(grid.FindCellByField(233), 0);

    // A range that touches a merged cell takes all of it: merged cells never overlap.
    EXPECT_EQ(grid.MergeRange(4, 8, true), 0);
    EXPECT_EQ(grid.Spans().MergedCells(), (std::vector<GridRect>{{0, 0, 2, 2}}));
    EXPECT_TRUE(grid.IsConsistent());
    // Position 4 alone is widened to the merged cell that holds it, here the whole grid, so the
    // last position is 8.
    EXPECT_EQ(grid.MergeRange(4, 4, false), 8); // a split answers the range's last position
    EXPECT_TRUE(grid.Spans().MergedCells().empty());
    // Nothing is merged any more, so this must change nothing.
    grid.UnmergeAt(0);
    EXPECT_TRUE(grid.IsConsistent());
}

TEST_F(GridEdit, ResetKinds)
{
    // Reset drops the 4 x 4 layout for a single cell. A content value without a case of its own,
    // like 7, gives the same cell as the task id, and only the chart gets the wide right padding.
    const struct
    {
        GridContent content;
        int field, padding;
    } cases[] = {{GridContent::TaskName, FieldId::Name, 20},
                 {GridContent::TaskId, FieldId::Id, 20},
                 {GridContent::PageChart, FieldId::Chart, 360},
                 {static_cast<GridContent>(7), FieldId::Id, 20}};
    for (const auto& c : cases) {
        CGridStyle grid;
        grid.SetSize(4, 4);
        grid.Reset(c.content);
        ASSERT_EQ(grid.GetCellCount(), 1);
        EXPECT_EQ(grid.GetCell(0)->Value(S::Field), c.field);
        EXPECT_EQ(grid.GetCell(0)->Value(S::PadRight), c.padding);
    }
}

TEST_F(GridEdit, CopiesAreDeep)
{
    CGridStyle grid = MergedFourByFour();
    CGridStyle copy(grid);
    EXPECT_TRUE(copy.IsEqual(grid));
    // The original must still show 233 after this, which a shared cell would not.
    copy.GetCell(0)->SetValue(S::Field, 29);
    EXPECT_EQ(grid.GetCell(0)->Value(S::Field), 233);
    EXPECT_FALSE(copy.IsEqual(grid));
    copy.CopyFrom(grid);
    EXPECT_TRUE(copy.IsEqual(grid));
    copy.CopyFrom(CCellStyle()); // another class: nothing
    EXPECT_TRUE(copy.IsEqual(grid));
}

// The edges set on a grid, as (row, column, side) of the cells that hold them.
using EdgeSet = std::set<std::tuple<int, int, LtSide>>;
// Only style 0 counts as set. The tests draw with that style, while a cell without a line has
// NONE, so a dashed edge would not be listed.
EdgeSet SetEdges(const CGridStyle& grid)
{
    EdgeSet edges;
    for (int row = 0; row < grid.GetRows(); ++row)
        for (int column = 0; column < grid.GetColumns(); ++column)
            for (const LtSide side : kLtSides)
                if (grid.GetCell(grid.CellIndex(row, column))->GetEdgeStyle(side) == 0)
                    edges.insert({row, column, side});
    return edges;
}

TEST_F(GridEdit, RangeEdges)
{
    constexpr LtSide T = LtSide::Top, L = LtSide::Left, B = LtSide::Bottom, R = LtSide::Right;
    // A line is written to both cells beside it only when both lie in the frame. The left side of
    // cell 4 also becomes the right side of cell 3 with the whole grid framed, but not when the
    // frame starts at column 1 or ends at column 0.
    const struct
    {
        const char* name;
        GridRect framed;
        bool merged; // the top-left 2 x 2 merged
        // First and last are cell positions at opposite corners of the range; 63 asks for the
        // outline and the inner lines together.
        int first, last, sides;
        // The 2 x 2 case has 20 edges: eight for the outline, four mirrored on the neighbours in
        // row and column 2, and eight for the inner lines, each held by two cells. A merged range
        // has no inner lines, so it has just the origin's four and the neighbours' four.
        EdgeSet expected;
    } cases[] = {
        {"left side mirrored inside the frame",
         {0, 0, 2, 2},
         false,
         4,
         4,
         CGridStyle::SideLeft,
         {{1, 1, L}, {1, 0, R}}},
        {"left side on the frame's boundary", {1, 0, 2, 2}, false, 4, 4, CGridStyle::SideLeft, {{1, 1, L}}},
        {"left side just outside the frame", {0, 0, 0, 2}, false, 4, 4, CGridStyle::SideLeft, {{1, 1, L}}},
        {"right side at the grid's edge", {0, 0, 2, 2}, false, 2, 2, CGridStyle::SideRight, {{0, 2, R}}},
        {"bottom side mirrored", {0, 0, 2, 2}, false, 0, 0, CGridStyle::SideBottom, {{0, 0, B}, {1, 0, T}}},
        {"outline and inner lines of a 2 x 2 range",
         {0, 0, 2, 2},
         false,
         0,
         4,
         63,
         {{0, 0, L}, {1, 0, L}, {0, 1, R}, {1, 1, R}, {0, 2, L}, {1, 2, L}, {0, 0, T},
          {0, 1, T}, {1, 0, B}, {1, 1, B}, {2, 0, T}, {2, 1, T}, {0, 1, L}, {0, 0, R},
          {1, 1, L}, {1, 0, R}, {1, 0, T}, {0, 0, B}, {1, 1, T}, {0, 1, B}}},
        {"a merged cell's outline goes to its origin",
         {0, 0, 2, 2},
         true,
         0,
         0,
         63,
         {{0, 0, T}, {0, 0, L}, {0, 0, B}, {0, 0, R}, {0, 2, L}, {1, 2, L}, {2, 0, T}, {2, 1, T}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CGridStyle grid;
        grid.SetSize(3, 3);
        // The frame must be in place before the edges are drawn, as it decides about the
        // mirroring.
        ASSERT_TRUE(grid.SetFramedRange(c.framed));
        if (c.merged)
            grid.MergeRange(0, 4, true);
        grid.SetRangeEdges(c.first, c.last, c.sides, 0xFF, 0, 20);
        EXPECT_EQ(SetEdges(grid), c.expected);
    }
}

TEST_F(GridEdit, ClearOuterEdgesKeepsTheFramesInnerLines)
{
    CGridStyle grid;
    grid.SetSize(3, 3);
    // Every line of the grid is drawn while the whole grid is framed, so both cells beside each
    // line hold it before the frame is narrowed.
    grid.SetRangeEdges(0, 8, 63, 0, 0, 20);
    ASSERT_TRUE(grid.SetFramedRange({0, 0, 1, 1}));
    // The frame's own outline goes as well: only lines between two framed cells stay, four lines
    // held twice.
    grid.ClearOuterEdges();
    constexpr LtSide T = LtSide::Top, L = LtSide::Left, B = LtSide::Bottom, R = LtSide::Right;
    EXPECT_EQ(
        SetEdges(grid),
        (EdgeSet{{0, 0, R}, {0, 1, L}, {1, 0, R}, {1, 1, L}, {0, 0, B}, {1, 0, T}, {0, 1, B}, {1, 1, T}}));
    // A single edge can still be set on a cell outside the frame.
    grid.SetEdgeAt(2, 2, LtSide::Right, 0, 20, 0);
    EXPECT_EQ(grid.GetCell(8)->GetEdgeStyle(LtSide::Right), 0);
}

} // namespace
