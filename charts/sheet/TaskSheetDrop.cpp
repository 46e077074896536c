/*
 * Decides which effects a drop may have without changing the project. Rights start out all false,
 * and each function turns on only what the target and the dragged set allow.
 */
#include "charts/sheet/TaskSheetDrop.h"

#include "model/project/ProjectData.h"

#include <algorithm>

SSheetDropRights ForeignTaskDropRights(int target)
{
    SSheetDropRights rights;
    // Blank rows carry negative map values and the project summary task is 0, so one comparison
    // refuses both.
    rights.move = rights.copy = target > 0;
    return rights;
}

SSheetDropRights TaskDropRights(const CProjectData& project, const std::vector<int>& dragged, int target,
                                bool linked)
{
    SSheetDropRights rights;
    if (dragged.empty() || (linked && dragged.size() > 1) || target <= 0 || target >= project.GetTaskCount())
        return rights;
    const auto isDragged = [&dragged](int task) {
        return std::find(dragged.begin(), dragged.end(), task) != dragged.end();
    };
    bool descends = false;
    // Climbs from the target's parent to the root: dragging 3 onto 5, where 5 lies under 4 and 4
    // under 3, finds 3 and refuses the move.
    for (int parent = project.FindParentIndex(target); parent >= 0 && !descends;
         parent = project.FindParentIndex(parent))
        descends = isDragged(parent);
    const bool summaryDragged = isDragged(0);
    const bool branchDragged = std::any_of(dragged.begin(), dragged.end(), [&project](int task) {
        return project.GetFirstChildIndex(task) >= 0;
    });
    rights.move = !isDragged(target) && !descends;
    rights.copy = !summaryDragged && !branchDragged;
    rights.formatOnly = !isDragged(target) && dragged.size() == 1;
    return rights;
}

SSheetDropRights ColumnDropRights(const std::vector<int>& dragged, int target, int fixedColumns,
                                  int columnCount)
{
    SSheetDropRights rights;
    if (dragged.empty() || target < fixedColumns || target > columnCount)
        return rights;
    rights.copy = true;
    // A target equal to columnCount passes the range check above as the place after the last
    // column.
    rights.move = std::find(dragged.begin(), dragged.end(), target) == dragged.end();
    return rights;
}
