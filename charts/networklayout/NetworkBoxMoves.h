#pragma once

#include "charts/networklayout/NetworkLayoutGrid.h"

#include <QString>

#include <utility>
#include <vector>

// Moving boxes of the network chart by dragging. Dropping on the right
// half of a box whose right neighbour cell is free moves the dragged boxes
// there; when that cell is taken a column is inserted first. Several boxes
// keep their places relative to the dragged one.
namespace netlayout {

struct SRect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// The zone of a point around a box: 0 above-left, 1 above, 2 above-right,
// 3 left (or the box's left half), 4 right (or its right half), 5
// below-left, 6 below, 7 below-right.
int DropZone(int x, int y, const SRect& box);

// A cell to drop on, with the rows or columns to insert there first.
struct SDropTarget
{
    int group = -1;
    int band = -1;
    int row = 0;
    int column = 0;
    bool insertRow = false;
    bool insertColumn = false;
};

// The target for a drop on a cell; boxRect and (x, y) place the point
// against the box in that cell, when there is one.
SDropTarget FindDropTarget(const CNetworkLayoutGrid& grid, SDropTarget cell, int x, int y,
                           const SRect& boxRect, int draggedUid, const std::vector<int>& movedUids);

// One box's old and new cell, for undo.
struct SBoxMove
{
    int uid = 0;
    SCellKey from;
    SCellKey to;
};

struct SMoveResult
{
    bool moved = false;
    QString message;               // why nothing moved; empty when it did
    std::vector<SBoxMove> moves;   // in the order of the moved uids
    std::vector<int> groupChanged; // uids whose group changed: their group fields follow
    std::vector<int> bandChanged;  // uids whose band changed: their band date follows
};

// Moves the boxes to the target, inserting rows and columns as asked and
// where a box would land at a negative row or column. With outline groups
// a move into another group is refused: the outline, not the chart,
// decides a task's group, so the next layout would only undo it. The
// milestones group is the exception: the moved task's milestone flag
// follows the move.
SMoveResult MoveBoxes(CNetworkLayoutGrid& grid, int draggedUid, const std::vector<int>& movedUids,
                      SDropTarget target, bool groupsByOutline);

// Puts boxes back (undo and redo of a move): each listed box takes the
// cell; a cell with a negative row or column leaves the box without one.
void RestoreBoxCells(CNetworkLayoutGrid& grid, const std::vector<std::pair<int, SCellKey>>& cells);

} // namespace netlayout

namespace netlayout {

// The cells of the listed tasks' boxes (-1 each for a task without a box),
// the snapshot that undo of Layout Selected or of a move puts back.
std::vector<std::pair<int, SCellKey>> SnapshotBoxCells(const CNetworkLayoutGrid& grid,
                                                       const std::vector<int>& uids);

} // namespace netlayout
