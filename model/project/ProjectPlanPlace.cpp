// Where inserted, pasted and moved rows go, in the chart and in its linked
// plan, and the values that have not reached the plan yet.
#include "model/project/ProjectData.h"

#include "model/fields/FieldIds.h"
#include "model/fields/FieldStyles.h"
#include "model/project/MSProjectLink.h"

#include <QList>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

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

void CProjectData::SendPendingPlanFields(CMSProjectLink::CPlan& plan, const std::vector<CTaskKey>* keys)
{
    std::vector<CTaskKey> sent;
    if (keys != nullptr) {
        sent = *keys;
    } else {
        // In display order, as the user sees the tasks.
        const QList<CTaskKey> pending = m_pendingPlanFields.keys();
        sent.assign(pending.begin(), pending.end());
        std::sort(sent.begin(), sent.end(),
                  [this](CTaskKey a, CTaskKey b) { return FindTaskIndex(a) < FindTaskIndex(b); });
    }
    for (const CTaskKey key : sent) {
        const auto it = m_pendingPlanFields.constFind(key);
        const int row = FindTaskIndex(key);
        if (it == m_pendingPlanFields.constEnd() || row < 0)
            continue;
        // The chart's value as it stands now; a value the plan refuses is
        // its answer, and the next fetch shows the plan's own.
        for (const int field : *it)
            SendFieldToPlan(plan, row, field, FormatTaskFieldAt(row, field, FieldStyle::Plain));
        m_pendingPlanFields.remove(key);
    }
}
