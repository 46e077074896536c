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
    if ((relation == InsertRelation::AfterSubtree || relation == InsertRelation::AsFirstChild) &&
        IsLinked() && GetTask(index)) {
        // Which row follows a subtree is known only from the whole outline.
        const CTaskKey key = GetTaskUID(index);
        const CTaskKey movedKey = movedStart >= 0 ? GetTaskUID(movedStart) : CTaskKey::None();
        if (RefreshFromProject(true, kAllKeys) == 1) {
            index = FindTaskIndex(key);
            if (movedStart >= 0)
                movedStart = FindTaskIndex(movedKey);
        }
    }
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

std::unique_ptr<CMSProjectLink::CPlan> CProjectData::OpenPlanAtPlace(int& index, InsertRelation relation,
                                                                     int movedStart, int movedLength,
                                                                     SPlanPlace& place,
                                                                     std::uint32_t& keyBase)
{
    int subproject = -1;
    bool makeChild = false;
    const int position = GetInsertPosition(index, relation, subproject, makeChild, movedStart, movedLength);
    if (!GetTask(index))
        return nullptr;
    // Rows placed among an inserted project's tasks go to that project's
    // plan, named there by its own unique ids; all others to the chart's
    // own plan, never to whichever plan happens to be active.
    QString planPath = m_linkPath;
    keyBase = 0;
    if (const CSubproject* part = GetSubproject(subproject);
        part != nullptr && !part->Path().isEmpty() && part->KeyBase() != 0) {
        planPath = part->Path();
        keyBase = part->KeyBase();
    }
    const auto inPlan = [keyBase](CTaskKey key) { return key.KeyBase() == keyBase; };
    const CTaskKey target = GetTaskUID(index);
    place.relation = relation;
    place.target = inPlan(target) ? CTaskKey(target.Value() - keyBase) : CTaskKey(0);
    std::unique_ptr<CMSProjectLink::CPlan> plan =
        MSProjectLink().OpenProjectInApplication(planPath, m_serverText, nullptr);
    if (!plan)
        return nullptr;
    place.row = 0; // after the plan's last task
    if (position >= 0 && inPlan(GetTaskUID(position))) {
        const CTaskKey planKey(GetTaskUID(position).Value() - keyBase);
        // Nothing stands before the plan's summary row: a place there is
        // the plan's first row.
        const int row = planKey == CTaskKey(0) ? 0 : plan->PlanRowOfKey(planKey);
        if (row < 0)
            return nullptr;
        place.row = planKey == CTaskKey(0) ? 1 : row + (makeChild ? 1 : 0);
    }
    return plan;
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
