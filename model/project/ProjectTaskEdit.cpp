/*
 * Adds and deletes tasks in the outline and lists the keys and IDs of subtrees. Insertion and
 * deletion both settle levels first, then change the rows and the IDs of the same project, and
 * finish by recalculating summaries and recounting network tasks. Row numbers shift with such
 * changes, so whatever depends on the old rows is read beforehand. CollectSubtrees joins the lists
 * GetSubtree makes into one running ID sequence.
 */
#include "model/project/ProjectData.h"

#include "model/fields/FieldIds.h"
#include "model/format/PackedDuration.h"
#include "model/schedule/ScheduleNode.h"

#include <QStringList>

#include <algorithm>

// Row c is the reference point that relation turns into a position and a level. The result is the
// key the task really got, which may differ from the one passed in, or None when the row does not
// exist or no task id is left.
CTaskKey CProjectData::InsertTask(int row, CTaskKey key, int id, InsertRelation relation,
                                  CTaskKey predecessor, const std::vector<int>& fields,
                                  const QStringList& texts, int planId)
{
    int c = row;
    if (!GetTask(c))
        return CTaskKey::None();
    // Zero, None and a key that a row already has all lead to a fresh key; any other key is used
    // as given.
    const bool chooseKey = key == CTaskKey(0) || key.IsNone() || FindTaskIndex(key) >= 0;
    m_pendingLinkChanges = true;
    const bool hasPredecessor = predecessor != CTaskKey(0) && !predecessor.IsNone();

    // Where the task goes, how deep, and whose summary values change.
    const int levelOfC = GetOutlineLevel(c);
    int position = c;
    int level = levelOfC;
    // Rows before the position keep their index through the insert.
    int recalculateRow = FindParentIndex(c);
    // Nothing stands beside or above the top task: a task placed before,
    // at or above it becomes its first child, one after it its last.
    const bool besideTop = c == 0 && relation != InsertRelation::AsFirstChild;
    if (besideTop) {
        position = relation == InsertRelation::AfterSubtree ? m_outline.SubtreeEnd(c) : 1;
        level = 1;
        recalculateRow = 0;
        relation = InsertRelation::At; // placed: at the top task's row nothing changes below
    }
    switch (relation) {
    case InsertRelation::Before:
        break;
    case InsertRelation::AfterSubtree:
        position = m_outline.SubtreeEnd(c);
        break;
    // The new task takes over the row and level of c, and the whole subtree goes one level deeper
    // beneath it. Levels 2, 3, 3 become 3, 4, 4 with the new task at 2 above them.
    case InsertRelation::AsParent: {
        const int end = m_outline.SubtreeEnd(c);
        for (int row = c; row < end; ++row)
            SetOutlineLevel(row, GetOutlineLevel(row) + 1);
        recalculateRow = -1; // the new task: known once it is in
        break;
    }
    case InsertRelation::AsFirstChild:
        position = c + 1;
        level = levelOfC + 1;
        RemoveFromSelection(GetTaskUID(c));
        recalculateRow = c;
        break;
    // If the row above is deeper than c, the new task joins that row's level: between rows at
    // levels 3 and 2 it gets level 3.
    case InsertRelation::At:
        if (c > 0 && GetOutlineLevel(c - 1) > levelOfC)
            level = GetOutlineLevel(c - 1);
        break;
    }
    if (chooseKey) {
        key = NewTaskKey(0);
        if (key.IsNone())
            return key; // the task ids ran out
    }

    // A given ID is stored as it is and no other task is renumbered. Without one, rows of the same
    // project from the position on move up by one and the new task takes the first ID this frees.
    // With IDs 1, 2, 3 and a position before ID 2, the others become 3 and 4 and the new task gets
    // 2; at the end it gets 4.
    const bool idGiven = id >= 0;
    if (!idGiven) {
        int formerId = -1;
        int largestId = -1;
        for (int row = 0; row < GetTaskCount(); ++row) {
            if (!GetTaskUID(row).SameProject(key))
                continue;
            if (row < position) {
                largestId = std::max(largestId, GetTaskID(row));
                continue;
            }
            if (formerId < 0)
                formerId = GetTaskID(row);
            SetTaskID(row, GetTaskID(row) + 1);
        }
        // A planId wins over the freed ID, the freed ID over the largest one above plus one, and a
        // project with no rows yet starts at 1.
        id = planId >= 0 ? planId : formerId >= 0 ? formerId : largestId >= 0 ? largestId + 1 : 1;
    }

    InsertTaskAt(position, id, key, level);
    SetCurrentRow(position);
    CTaskFieldValues* task = GetTask(position);
    // The former values are kept and put back later, not simply cleared, so a caller that had
    // either flag set still has it set afterwards.
    const bool wasRollingUp = m_rollingUp;
    const bool wasModelOnly = m_modelOnlyEdit;
    m_rollingUp = true;
    m_modelOnlyEdit = true; // a linked plan had the values above
    if (!idGiven)
        task->SetText(FieldId::Name, QStringLiteral("New Task"));
    // Defaults are set before the given texts are applied, so a text for the same field replaces
    // its default.
    task->SetDuration(FieldId::Duration, m_settings.OneWorkingDay());
    task->SetFlag(FieldId::EffortDriven, true);
    if (!m_settings.ScheduleFromStart())
        task->SetListValue(FieldId::ConstraintType, ConstraintType::AsLateAsPossible);
    task->SetListValue(FieldId::FixedCostAccrual, FixedCostAccrual::Prorated);
    // Fields and texts are paired by index, and the longer list's surplus is ignored.
    for (size_t n = 0; n < fields.size() && n < static_cast<size_t>(texts.size()); ++n)
        SetFieldFromText(position, fields[n], texts[static_cast<qsizetype>(n)], true);
    // Nothing of a new task is done yet: all of its duration remains.
    if (std::find(fields.begin(), fields.end(), FieldId::RemainingDuration) == fields.end())
        task->SetDuration(FieldId::RemainingDuration, task->GetDuration(FieldId::Duration));
    // The new task is already in the outline here, so a predecessor equal to its own key would be
    // found; the last test keeps it from being linked to itself. The lag is zero in the default
    // duration unit.
    if (hasPredecessor && !IsLinked() && FindTaskByUID(predecessor) && predecessor != key)
        AddLink(predecessor, key, LinkType::FinishToStart,
                CPackedDuration(0, m_settings.DefaultDurationUnit()).Packed());
    m_modelOnlyEdit = wasModelOnly;
    m_rollingUp = wasRollingUp;

    if (relation == InsertRelation::AsParent)
        recalculateRow = position;
    if (recalculateRow >= 0)
        RecalculateAncestorRollups(recalculateRow);
    CountNetworkTasks();
    SetCurrentRow(position);
    return key;
}

// Without withSubtree the subtasks stay and move up one level; with it they go too. The result is
// the new count of network tasks, also when nothing is deleted.
int CProjectData::DeleteTask(int c, bool withSubtree)
{
    if (!GetTask(c) || c == 0)
        return CountNetworkTasks(); // the top task stays
    const CTaskKey key = GetTaskUID(c);
    m_pendingLinkChanges = true;
    const int levelOfC = GetOutlineLevel(c);
    int end = c + 1;
    int noted = -1;
    while (end < GetTaskCount() && GetOutlineLevel(end) > levelOfC) {
        if (withSubtree) {
            if (GetTaskUID(end).SameProject(key))
                noted = end;
        } else {
            SetOutlineLevel(end, GetOutlineLevel(end) - 1);
        }
        ++end;
    }
    // The loop above ran to the end of the subtree to raise its levels, but only row c itself is
    // to be removed.
    if (!withSubtree)
        end = c + 1;
    const CTaskKey parentKey = GetTaskUID(FindParentIndex(c));
    // The gap to close runs from the task's ID to that of the last removed row of its project.
    // Deleting IDs 4 to 6 gives 6 - 4 + 1 = 3, so the following 7 becomes 4. Rows of other
    // projects neither count nor move.
    const int shift = noted >= 0 ? GetTaskID(noted) - GetTaskID(c) + 1 : 1;
    RemoveTasksAt(c, end - c);
    for (int row = c; row < GetTaskCount(); ++row)
        if (GetTaskUID(row).SameProject(key))
            SetTaskID(row, GetTaskID(row) - shift);
    m_viewState.SetAnchorKey(GetTaskUID(c - 1));
    if (const int parent = FindTaskIndex(parentKey); parent >= 0)
        RecalculateAncestorRollups(parent);
    return CountNetworkTasks();
}

// Appends to both lists without clearing them; a row that does not exist adds nothing. IDs 5, 6, 7
// are returned as 0, 1, 2.
void CProjectData::GetSubtree(int i, std::vector<CTaskKey>& keys, std::vector<int>& relativeIds) const
{
    if (!GetTask(i))
        return;
    const int first = GetTaskID(i);
    const int end = m_outline.SubtreeEnd(i);
    for (int row = i; row < end; ++row) {
        keys.push_back(GetTaskUID(row));
        relativeIds.push_back(GetTaskID(row) - first);
    }
}

void CProjectData::CollectSubtrees(const std::vector<int>& rows, std::vector<CTaskKey>& keys,
                                   std::vector<int>& relativeIds) const
{
    for (int row : rows) {
        const size_t from = relativeIds.size();
        // Read before the next subtree is appended, so that its IDs go on after the last one so
        // far: 0, 1, 2 followed by a subtree 0, 1 gives 0, 1, 2, 3, 4.
        const int raise = relativeIds.empty() ? 0 : relativeIds.back() + 1;
        GetSubtree(row, keys, relativeIds);
        for (size_t n = from; n < relativeIds.size(); ++n)
            relativeIds[n] += raise;
    }
}
