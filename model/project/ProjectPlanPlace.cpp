// Where inserted, pasted and moved rows go, in the chart and in its linked
// plan.
#include "model/project/ProjectData.h"

int CProjectData::GetInsertPosition(int& index, InsertRelation relation, int& subproject, bool& makeChild,
                                    int movedStart, int movedLength)
{
    subproject = -1;
    makeChild = false;
    if (!GetTask(index))
        return -1;
    const int count = GetTaskCount();
    const auto moved = [&](int row) {
        return movedStart >= 0 && row >= movedStart && row < movedStart + movedLength;
    };
    const CTaskKey key = GetTaskUID(index);
    const int level = GetOutlineLevel(index);
    switch (relation) {
    case InsertRelation::Before:
    case InsertRelation::AsParent:
        subproject = FindSubprojectOfKey(key);
        return index;
    case InsertRelation::AfterSubtree: {
        subproject = FindSubprojectOfKey(key);
        int row = index + 1;
        while (row < count && (moved(row) || GetOutlineLevel(row) > level))
            ++row;
        return row < count && GetTaskUID(row).SameProject(key) ? row : -1;
    }
    case InsertRelation::AsFirstChild: {
        subproject = FindSubprojectOfKey(key);
        int row = index + 1;
        if (moved(row))
            row = movedStart + movedLength;
        if (row < count && GetOutlineLevel(row) > level)
            return row;
        makeChild = true;
        return index;
    }
    case InsertRelation::At:
        break;
    }
    subproject = index > 0 ? FindSubprojectOfKey(GetTaskUID(index - 1)) : -1;
    return index;
}

void CProjectData::ExpandTask(CTaskKey key)
{
    bool removed = true;
    while (removed)
        removed = CollapsedKeys().RemoveFirst(key);
}

int CProjectData::FindParentTaskIndex(int row) const
{
    // The nearest shallower row above is a summary: every row between it
    // and this one is deeper than it. The outline keeps it for each row.
    return FindParentIndex(row);
}
