#pragma once

#include <vector>

class CProjectData;

// What a drop on the task sheet may do: move, copy, or copy only the look.
struct SSheetDropRights
{
    bool move = false;
    bool copy = false;
    bool formatOnly = false;
    bool operator==(const SSheetDropRights&) const = default;
};

// Tasks dragged from another sheet or program onto the task of a row (a
// map value): allowed on any task but the project summary task.
SSheetDropRights ForeignTaskDropRights(int target);
// This sheet's own tasks (display indices) onto the task of a row: never
// onto a dragged task or one below it, never the project summary task or a
// branch copied, and with a linked plan one task at a time.
SSheetDropRights TaskDropRights(const CProjectData& project, const std::vector<int>& dragged, int target,
                                bool linked);
// This sheet's columns onto a column (the column count: after the last).
SSheetDropRights ColumnDropRights(const std::vector<int>& dragged, int target, int fixedColumns,
                                  int columnCount);
