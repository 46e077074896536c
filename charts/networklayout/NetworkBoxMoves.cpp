/*
 * Turns a drop point on the network chart into new box cells, and lets such a change be put back.
 * FindDropTarget reads the side of the occupied box through DropZone and yields a cell with
 * insertion flags; MoveBoxes takes that target, opens room in the grid and writes the new cells
 * into grid.boxes. SnapshotBoxCells and RestoreBoxCells save and put back cells by uid, so a
 * snapshot has to be taken before the change it should undo.
 */
#include "charts/networklayout/NetworkBoxMoves.h"

#include <algorithm>
#include <climits>
#include <unordered_set>

namespace netlayout {

int DropZone(int x, int y, const SRect& box)
{
    // The right and bottom edges count as outside: for a box from 100 to 200, x = 199 is still
    // inside and x = 200 is to the right.
    const int across = x < box.left ? 0 : (x >= box.right ? 2 : 1);
    const int down = y < box.top ? 0 : (y >= box.bottom ? 2 : 1);
    if (down == 1) {
        // The inside has no zone of its own but splits at the middle: from 100 to 200, x = 149
        // gives 3 and x = 150 gives 4.
        if (across == 1)
            return x < (box.left + box.right) / 2 ? 3 : 4;
        return across == 0 ? 3 : 4;
    }
    return (down == 0 ? 0 : 5) + across;
}

SDropTarget FindDropTarget(const CNetworkLayoutGrid& grid, SDropTarget cell, int x, int y,
                           const SRect& boxRect, int draggedUid, const std::vector<int>& movedUids)
{
    // Cleared so that the early returns below ask for no insertion, whatever the caller passed in.
    cell.insertRow = cell.insertColumn = false;
    const int occupant = grid.FindBoxAtCell(cell.row, cell.column, cell.group, cell.band);
    if (occupant < 0)
        return cell;
    const int occupantUid = grid.boxes[static_cast<std::size_t>(occupant)].uid;
    // A box that moves along gives up its cell, so a drop on it needs no step aside.
    if (occupantUid == draggedUid ||
        std::find(movedUids.begin(), movedUids.end(), occupantUid) != movedUids.end())
        return cell;

    // The table is indexed by the result of DropZone, so its order has to match the zone numbers.
    struct SZoneStep
    {
        int rowStep;
        int columnStep;
    };
    // Row and column steps of each zone; -1 steps apply only above 0.
    static constexpr SZoneStep kSteps[] = {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1},
                                           {0, 1},   {1, -1}, {1, 0},  {1, 1}};
    const SZoneStep step = kSteps[DropZone(x, y, boxRect)];
    SDropTarget moved = cell;
    // A drop above a box in row 0 keeps row 0, finds that cell taken and so asks for a new row
    // there.
    if (step.rowStep > 0 || (step.rowStep < 0 && cell.row > 0))
        moved.row += step.rowStep;
    if (step.columnStep > 0 || (step.columnStep < 0 && cell.column > 0))
        moved.column += step.columnStep;
    if (grid.FindBoxAtCell(moved.row, moved.column, moved.group, moved.band) < 0)
        return moved;
    // The larger of the two rows puts the new one between the boxes: from row 3 a step up inserts
    // at 3, a step down at 4.
    if (step.rowStep != 0) {
        moved.insertRow = true;
        moved.row = std::max(moved.row, cell.row);
    }
    if (step.columnStep != 0) {
        moved.insertColumn = true;
        moved.column = moved.column > cell.column ? moved.column : cell.column;
    }
    return moved;
}

// Works in three stages: collect the boxes with their offsets from the dragged one, make room,
// then write the cells. A refusal comes in the first stage, before rows or columns are inserted. A
// dragged uid without a box returns moved as false with an empty message.
SMoveResult MoveBoxes(CNetworkLayoutGrid& grid, int draggedUid, const std::vector<int>& movedUids,
                      SDropTarget target, bool groupsByOutline)
{
    SMoveResult result;
    grid.IndexBoxes();
    const int dragged = grid.FindBox(draggedUid);
    if (dragged < 0)
        return result;
    struct SMoving
    {
        int index;
        int row; // relative to the dragged box, in global rows and columns
        int column;
        SCellKey from; // before any insertion
    };
    const SLayoutBox& anchor = grid.boxes[static_cast<std::size_t>(dragged)];
    const int anchorRow = grid.GlobalRow(anchor);
    const int anchorColumn = grid.GlobalColumn(anchor);
    std::vector<SMoving> moving;
    std::unordered_set<int> movingIndex;
    for (const int uid : movedUids) {
        const int index = grid.FindBox(uid);
        // Uids without a box and repeated uids are skipped, so no box is moved twice.
        if (index < 0 || !movingIndex.insert(index).second)
            continue;
        const SLayoutBox& box = grid.boxes[static_cast<std::size_t>(index)];
        // Into or out of the milestones group the task's milestone flag
        // follows, so the group follows the move.
        if (grid.groupsShown && groupsByOutline && box.group != target.group &&
            box.group != kMilestonesGroup && target.group != kMilestonesGroup) {
            result.message =
                QStringLiteral("A task's group follows the outline. To move a task to another group, "
                               "indent or outdent it in a task view.");
            return result;
        }
        // Global offsets keep the distance between boxes of different groups or bands: with the
        // dragged box at global row 4 and this one at 6, it lands 2 rows below it.
        moving.push_back(
            {index, grid.GlobalRow(box) - anchorRow, grid.GlobalColumn(box) - anchorColumn, CellOf(box)});
    }
    // The dragged box joins here when the list leaves it out, so moving is never empty and the low
    // and high offsets below enclose 0.
    if (movingIndex.insert(dragged).second)
        moving.push_back({dragged, 0, 0, CellOf(anchor)});

    int lowRow = INT_MAX, highRow = INT_MIN, lowColumn = INT_MAX, highColumn = INT_MIN;
    for (const SMoving& box : moving) {
        lowRow = std::min(lowRow, box.row);
        highRow = std::max(highRow, box.row);
        lowColumn = std::min(lowColumn, box.column);
        highColumn = std::max(highColumn, box.column);
    }
    // Boxes that would land before row or column 0 make room there first.
    if (target.row + lowRow < 0) {
        // For a target row of 1 and a lowest offset of -3, two rows go in at 0 and the target
        // becomes 3, so the topmost box lands in row 0.
        const int count = -(target.row + lowRow);
        grid.InsertRows(target.group, -1, 0, count);
        target.row += count;
        target.insertRow = false;
    }
    if (target.column + lowColumn < 0) {
        const int count = -(target.column + lowColumn);
        grid.InsertColumns(-1, target.band, 0, count);
        target.column += count;
        target.insertColumn = false;
    }
    // A fresh span of rows or columns gives the moved boxes empty cells, so occupancy matters only
    // without one. Cells held by moving boxes count as free, and a single blocked box is enough to
    // ask for rows.
    if (!target.insertRow && !target.insertColumn) {
        for (const SMoving& box : moving) {
            const int taken = grid.FindBoxAtCell(target.row + box.row, target.column + box.column,
                                                 target.group, target.band);
            if (taken >= 0 && !movingIndex.contains(taken)) {
                target.insertRow = true;
                break;
            }
        }
    }
    // Fresh rows (columns) for the whole span of the moved boxes.
    if (target.insertRow)
        grid.InsertRows(target.group, -1, target.row + lowRow, highRow - lowRow + 1);
    // With a target column of 5 and offsets from -1 to 2, four columns go in at 4, exactly the
    // columns 4 to 7 the boxes land in.
    if (target.insertColumn)
        grid.InsertColumns(-1, target.band, target.column + lowColumn, highColumn - lowColumn + 1);

    // The indexes were taken before the insertions, so InsertRows and InsertColumns must keep the
    // order of grid.boxes.
    for (const SMoving& box : moving) {
        SLayoutBox& moved = grid.boxes[static_cast<std::size_t>(box.index)];
        SBoxMove move;
        move.uid = moved.uid;
        move.from = box.from;
        // Both comparisons need the old group and band, so they come before the assignments.
        if (moved.group != target.group)
            result.groupChanged.push_back(moved.uid);
        if (moved.band != target.band)
            result.bandChanged.push_back(moved.uid);
        moved.group = target.group;
        moved.band = target.band;
        moved.row = target.row + box.row;
        moved.column = target.column + box.column;
        move.to = CellOf(moved);
        result.moves.push_back(move);
    }
    result.moved = true;
    return result;
}

// The result keeps the order and length of uids, repeats included.
std::vector<std::pair<int, SCellKey>> SnapshotBoxCells(const CNetworkLayoutGrid& grid,
                                                       const std::vector<int>& uids)
{
    std::vector<std::pair<int, SCellKey>> cells;
    cells.reserve(uids.size());
    for (const int uid : uids) {
        const int index = grid.FindBox(uid);
        cells.emplace_back(uid, index < 0 ? SCellKey{} : CellOf(grid.boxes[static_cast<std::size_t>(index)]));
    }
    return cells;
}

// Writes the cells as given, without an occupancy check or an insertion; a uid that has no box now
// is skipped.
void RestoreBoxCells(CNetworkLayoutGrid& grid, const std::vector<std::pair<int, SCellKey>>& cells)
{
    for (const auto& [uid, cell] : cells) {
        const int index = grid.FindBox(uid);
        if (index < 0)
            continue;
        SLayoutBox& box = grid.boxes[static_cast<std::size_t>(index)];
        box.group = cell.group;
        box.band = cell.band;
        // One negative coordinate clears both: row 3 with column -1 becomes -1 and -1, while group
        // and band are still taken over.
        const bool placed = cell.row >= 0 && cell.column >= 0;
        box.row = placed ? cell.row : -1;
        box.column = placed ? cell.column : -1;
    }
}

} // namespace netlayout
