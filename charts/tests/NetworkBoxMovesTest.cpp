/*
 * Checks how dragged boxes find their new cells in the network layout: from the mouse point to a
 * zone around a box, from the zone to a target cell with or without an inserted row or column, and
 * from there to the move itself. The layout grid is plain data with lookup indexes beside it, so
 * whoever changes groups or cells by hand must index again before the next call. The last test
 * carries whole sets of cells through saving, rereading and undo.
 */
#include "charts/networklayout/NetworkBoxMoves.h"
#include "charts/networklayout/NetworkLayoutSamples.h"
#include "charts/networklayout/NetworkPlacement.h"

#include <gtest/gtest.h>

using namespace netlayout;

namespace {

// A group of -1 means none. Band keeps its default, which the cell keys below show as -1 too;
// their order is group, band, row, column.
SLayoutBox MoveBox(int uid, int row, int column, int group = -1)
{
    SLayoutBox box;
    box.uid = uid;
    box.row = row;
    box.column = column;
    box.group = group;
    return box;
}

// Fills both indexes, groups and bands first, so the grid is ready for lookups by cell.
CNetworkLayoutGrid MoveGrid(std::vector<SLayoutBox> boxes)
{
    CNetworkLayoutGrid grid;
    grid.boxes = std::move(boxes);
    grid.IndexGroupsAndBands();
    grid.IndexBoxes();
    return grid;
}

// Leaves group and insertion flags at their defaults; a test sets those it needs.
netlayout::SDropTarget DropCell(int row, int column)
{
    netlayout::SDropTarget target;
    target.row = row;
    target.column = column;
    return target;
}

} // namespace

TEST(NetworkBoxMoves, DropZonesAroundABox)
{
    const SRect box{100, 100, 200, 150};
    struct Case
    {
        const char* name;
        int x;
        int y;
        int zone;
    };
    // Zones count 0 to 2 above the box, 3 and 4 at its left and right, 5 to 7 below. Inside the
    // box its middle, x = 150, separates 3 from 4. The right and bottom edges already count as
    // outside: y = 150 is below, and (200, 150) is below-right.
    const Case cases[] = {
        {"above-left", 90, 90, 0},    {"above", 150, 90, 1},      {"above-right", 210, 90, 2},
        {"left", 90, 120, 3},         {"left half", 120, 120, 3}, {"right half", 160, 120, 4},
        {"right", 250, 120, 4},       {"below-left", 90, 160, 5}, {"below", 150, 150, 6},
        {"below-right", 200, 150, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DropZone(c.x, c.y, box), c.zone);
    }
}

TEST(NetworkBoxMoves, DropTargets)
{
    // Box 1 at row 0 column 0, box 2 right of it at column 1; box 9 is dragged.
    const CNetworkLayoutGrid grid =
        MoveGrid({MoveBox(1, 0, 0), MoveBox(2, 1, 0), MoveBox(3, 0, 1), MoveBox(9, 5, 5)});
    const SRect rect{0, 0, 100, 40};
    struct Case
    {
        const char* name;
        netlayout::SDropTarget cell;
        int x;
        int y;
        int row;
        int column;
        bool insertRow;
        bool insertColumn;
    };
    // The cell right of box 1 holds box 3, so dropping there needs a new column; the one right of
    // box 2 is free and is simply taken. With a rectangle 100 wide, x = 70 lies in the right half.
    // The dragged box's own cell counts as free, so dropping it on itself inserts nothing.
    const Case cases[] = {
        {"free cell: no insertion", DropCell(3, 3), 0, 0, 3, 3, false, false},
        {"right half of box 2, free neighbour", DropCell(1, 0), 70, 20, 1, 1, false, false},
        {"right half of box 1, neighbour taken: insert a column", DropCell(0, 0), 70, 20, 0, 1, false, true},
        {"above box 1 in row 0: insert a row at 0", DropCell(0, 0), 50, -5, 0, 0, true, false},
        {"on the dragged box itself", DropCell(5, 5), 50, 20, 5, 5, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const netlayout::SDropTarget target = FindDropTarget(grid, c.cell, c.x, c.y, rect, 9, {9});
        EXPECT_EQ(target.row, c.row);
        EXPECT_EQ(target.column, c.column);
        EXPECT_EQ(target.insertRow, c.insertRow);
        EXPECT_EQ(target.insertColumn, c.insertColumn);
    }
}

TEST(NetworkBoxMoves, MovesKeepRelativePlacesAndMakeRoom)
{
    // 8 and 9 are dragged together, 9 one column right of 8.
    CNetworkLayoutGrid grid = MoveGrid({MoveBox(1, 0, 0), MoveBox(8, 4, 4), MoveBox(9, 4, 5)});
    netlayout::SDropTarget above = DropCell(0, 0);
    above.insertRow = true;
    // Box 8 leads and goes to (0, 0); box 9 keeps its distance of one column and lands on (0, 1).
    SMoveResult result = MoveBoxes(grid, 8, {8, 9}, above, false);
    ASSERT_TRUE(result.moved);
    EXPECT_EQ(grid.boxes[0].row, 1) << "the row inserted at 0 pushes box 1 down";
    EXPECT_EQ(CellOf(grid.boxes[1]), (SCellKey{-1, -1, 0, 0}));
    EXPECT_EQ(CellOf(grid.boxes[2]), (SCellKey{-1, -1, 0, 1}));
    ASSERT_EQ(result.moves.size(), 2u);
    // The recorded origin is the cell before the move, not shifted by the row that was inserted
    // for it.
    EXPECT_EQ(result.moves[0].from, (SCellKey{-1, -1, 4, 4}));

    // Dragging 9 to column 0 would put 8 at column -1: a column is inserted at 0.
    result = MoveBoxes(grid, 9, {8, 9}, DropCell(3, 0), false);
    ASSERT_TRUE(result.moved);
    EXPECT_EQ(CellOf(grid.boxes[1]), (SCellKey{-1, -1, 3, 0}));
    EXPECT_EQ(CellOf(grid.boxes[2]), (SCellKey{-1, -1, 3, 1}));
    EXPECT_EQ(grid.boxes[0].column, 1) << "box 1 moved right with the inserted column";

    // Onto a taken cell without zones: a row is inserted there.
    result = MoveBoxes(grid, 8, {8}, DropCell(1, 1), false);
    EXPECT_EQ(CellOf(grid.boxes[1]), (SCellKey{-1, -1, 1, 1}));
    EXPECT_EQ(grid.boxes[0].row, 2);
}

TEST(NetworkBoxMoves, OutlineGroupsRefuseAMoveAcross)
{
    CNetworkLayoutGrid grid = MoveGrid({MoveBox(1, 0, 0, 10), MoveBox(2, 0, 0, 20)});
    grid.groupsShown = true;
    grid.groups = {SLayoutGroup{10, 0}, SLayoutGroup{20, 0}};
    // The groups were assigned after MoveGrid had built its index, so it must be built again.
    grid.IndexGroupsAndBands();
    // Row 1 of group 20 is free, so the change of group is the only thing that can stop the move.
    netlayout::SDropTarget target = DropCell(1, 0);
    target.group = 20;
    // The last argument says that the groups come from the outline. Then a box can't change its
    // group by being moved, and a refusal leaves the grid as it was and gives a message for the
    // user.
    SMoveResult result = MoveBoxes(grid, 1, {1}, target, true);
    EXPECT_FALSE(result.moved);
    EXPECT_FALSE(result.message.isEmpty());
    EXPECT_EQ(grid.boxes[0].group, 10);

    result = MoveBoxes(grid, 1, {1}, target, false);
    EXPECT_TRUE(result.moved) << "under field grouping the task's fields follow the group";
    EXPECT_EQ(result.groupChanged, (std::vector<int>{1}));
}

TEST(NetworkBoxMoves, SavedPositionsRoundTripAndUndoRestoresCells)
{
    SLayoutInput input = MakeSampleNetwork(ESampleShape::Generated, 60, 11);
    CNetworkLayoutGrid grid;
    PositionBoxes(grid, input);
    grid.IndexBoxes();
    std::vector<SSavedCell> saved;
    std::vector<int> uids;
    for (const SLayoutBox& box : grid.boxes) {
        saved.push_back({box.uid, box.row, box.column});
        uids.push_back(box.uid);
    }
    // The snapshot follows the order of the uids, which is the order of the boxes, so entry 3
    // below belongs to box 3.
    const auto before = SnapshotBoxCells(grid, uids);

    // Read back from saved positions into a fresh chart, locked.
    SLayoutInput reread = input;
    reread.saved = saved;
    // Locked makes the layout take over the saved cells instead of computing new ones.
    reread.settings.locked = true;
    CNetworkLayoutGrid again;
    PositionBoxes(again, reread);
    again.IndexBoxes();
    EXPECT_EQ(SnapshotBoxCells(again, uids), before);

    // Layout Selected, then undo: every box is back, one without a cell too.
    std::vector<std::pair<int, SCellKey>> undo = before;
    const int uncelled = grid.boxes[3].uid;
    // Takes the cell away from one box in both the grid and the expected state: undo has to
    // restore "no cell" as well, after the layout has given the box one.
    grid.boxes[3].row = grid.boxes[3].column = -1;
    undo[3].second.row = undo[3].second.column = -1;
    LayoutTasks(grid, input, {uncelled, grid.boxes[10].uid});
    // The layout moved boxes, so the index must match their new cells before they are put back.
    grid.IndexBoxes();
    RestoreBoxCells(grid, undo);
    EXPECT_EQ(SnapshotBoxCells(grid, uids), undo);
}
