// Moving, copying and indenting subtrees, shifting IDs, ordering summaries'
// children by start, and removing tasks together with their links.
#include "model/project/ProjectData.h"

#include "model/fields/FieldIds.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <memory>

namespace {

} // namespace

void CProjectData::RenumberProjectParts(const QSet<std::uint32_t>& parts)
{
    // Each part keeps the IDs it has; they are dealt out again in display
    // order, so IDs follow the rows after a move and close ranks after a copy.
    QHash<std::uint32_t, std::vector<int>> idsOfPart;
    for (int row = 0; row < GetTaskCount(); ++row) {
        const std::uint32_t part = GetTaskUID(row).ProjectPart();
        if (parts.contains(part))
            idsOfPart[part].push_back(GetTaskID(row));
    }
    QHash<std::uint32_t, size_t> next;
    for (auto it = idsOfPart.begin(); it != idsOfPart.end(); ++it) {
        std::sort(it->begin(), it->end());
        next.insert(it.key(), 0);
    }
    for (int row = 0; row < GetTaskCount(); ++row) {
        const std::uint32_t part = GetTaskUID(row).ProjectPart();
        if (parts.contains(part))
            SetTaskID(row, idsOfPart[part][next[part]++]);
    }
}

CTaskKey CProjectData::MoveOrCopySubtree(int row, int target, InsertRelation relation, bool copy,
                                         std::vector<CTaskKey>& oldKeys, std::vector<CTaskKey>& newKeys)
{
    if (row <= 0 || row >= GetTaskCount() || target < 0 || target >= GetTaskCount())
        return CTaskKey::None();
    const int end = m_outline.SubtreeEnd(row);
    const int count = end - row;
    if (target >= row && target < end)
        return CTaskKey::None(); // a subtree never goes into itself

    // Where the block goes and the level of its first row, read before the
    // block leaves its place.
    int position = target;
    int level = GetOutlineLevel(target);
    switch (relation) {
    case InsertRelation::Before:
    case InsertRelation::AsParent:
        break;
    case InsertRelation::AfterSubtree:
        position = m_outline.SubtreeEnd(target);
        break;
    case InsertRelation::AsFirstChild:
        position = target + 1;
        level = GetOutlineLevel(target) + 1;
        ExpandTask(GetTaskUID(target)); // the block lands in sight
        break;
    case InsertRelation::At:
        if (target > 0 && GetOutlineLevel(target - 1) > level)
            level = GetOutlineLevel(target - 1);
        break;
    }
    position = std::max(position, 1); // never before the top task
    level = std::max(level, 1);
    std::vector<int> levels;
    levels.reserve(static_cast<size_t>(count));
    QSet<std::uint32_t> parts;
    for (int n = row; n < end; ++n) {
        levels.push_back(GetOutlineLevel(n) - GetOutlineLevel(row) + level);
        parts.insert(GetTaskUID(n).ProjectPart());
    }
    const CTaskKey parentKey = GetTaskUID(FindParentIndex(row));
    const CTaskKey currentKey = GetTaskUID(m_currentRow);

    if (copy) {
        // The copies take IDs after every ID of their part, before the IDs
        // are dealt out again in display order.
        QHash<std::uint32_t, int> largest;
        for (int n = 0; n < GetTaskCount(); ++n) {
            int& id = largest[GetTaskUID(n).ProjectPart()];
            id = std::max(id, GetTaskID(n));
        }
        m_outline.InsertRows(position, count, row, true);
        RenewTaskKeys(position, count, oldKeys, newKeys);
        m_taskCalendars.Copy(oldKeys, newKeys);
        for (int n = position; n < position + count; ++n) {
            const std::uint32_t part = GetTaskUID(n).ProjectPart();
            parts.insert(part);
            SetTaskID(n, ++largest[part]);
        }
    } else {
        std::vector<CTaskFieldValues*> rows = m_outline.Rows();
        std::vector<CTaskFieldValues*> block(rows.begin() + row, rows.begin() + end);
        rows.erase(rows.begin() + row, rows.begin() + end);
        if (position > row)
            position -= count;
        rows.insert(rows.begin() + position, block.begin(), block.end());
        m_outline.SetRows(std::move(rows));
        oldKeys.clear();
        newKeys.clear();
        for (int n = position; n < position + count; ++n) {
            oldKeys.push_back(GetTaskUID(n));
            newKeys.push_back(GetTaskUID(n));
        }
    }
    for (int n = 0; n < count; ++n)
        SetOutlineLevel(position + n, levels[static_cast<size_t>(n)]);
    RenumberProjectParts(parts);
    m_pendingLinkChanges = true;
    if (const int parent = FindTaskIndex(parentKey); parent >= 0)
        RecalculateAncestorRollups(parent);
    if (const int parent = FindParentIndex(position); parent >= 0)
        RecalculateAncestorRollups(parent);
    CountNetworkTasks();
    m_currentRow = copy ? FindTaskIndex(currentKey) : position;
    return GetTaskUID(position);
}

std::vector<CTaskKey> CProjectData::TasksToIndent(const std::vector<CTaskKey>& selected, bool indent) const
{
    // A task moves with its subtree: one with an outdented ancestor has
    // moved already (indenting needs no such care, as a child stands
    // deeper than the row above it and is refused). An ancestor at level 1
    // is not outdented, so its listed subtasks are.
    if (indent)
        return selected;
    std::vector<CTaskKey> keys;
    const QSet<CTaskKey> chosen(selected.begin(), selected.end());
    for (const CTaskKey key : selected) {
        bool movedByAncestor = false;
        for (int row = FindParentIndex(FindTaskIndex(key)); row > 0 && !movedByAncestor;
             row = FindParentIndex(row))
            movedByAncestor = chosen.contains(GetTaskUID(row)) && !RefusesIndent(row, false);
        if (!movedByAncestor)
            keys.push_back(key);
    }
    return keys;
}

bool CProjectData::RefusesIndent(int row, bool indent) const
{
    if (row <= 0 || row >= GetTaskCount())
        return true;
    const int level = GetOutlineLevel(row);
    return indent ? level > GetOutlineLevel(row - 1) : level <= 1;
}

bool CProjectData::IndentChangesAny(const std::vector<CTaskKey>& selected, bool indent) const
{
    // Refusals only follow from the levels before: while every task so far
    // was refused nothing has moved, so the first task not refused now is
    // the first one moved.
    const std::vector<CTaskKey> keys = TasksToIndent(selected, indent);
    return std::any_of(keys.begin(), keys.end(),
                       [&](CTaskKey key) { return !RefusesIndent(FindTaskIndex(key), indent); });
}

bool CProjectData::IndentTasks(const std::vector<CTaskKey>& selected, bool indent)
{
    const std::vector<CTaskKey> keys = TasksToIndent(selected, indent);
    bool changed = false;
    for (const CTaskKey key : keys) {
        const int row = FindTaskIndex(key);
        if (RefusesIndent(row, indent))
            continue;
        const int end = m_outline.SubtreeEnd(row);
        const int parent = FindParentIndex(row);
        for (int n = row; n < end; ++n)
            SetOutlineLevel(n, GetOutlineLevel(n) + (indent ? 1 : -1));
        changed = true;
        if (parent >= 0)
            RecalculateAncestorRollups(parent);
        if (const int newParent = FindParentIndex(row); newParent >= 0)
            RecalculateAncestorRollups(newParent);
    }
    if (changed)
        CountNetworkTasks();
    return changed;
}

void CProjectData::ShiftTaskIDs(int first, int n)
{
    if (first <= 0)
        return;
    for (int row = 0; row < GetTaskCount(); ++row)
        if (const int id = GetTaskID(row); id >= first)
            SetTaskID(row, id + n);
}

void CProjectData::SortSubtasksByStart()
{
    if (GetTaskCount() < 2)
        return;
    const std::vector<CTaskFieldValues*> rows = m_outline.Rows();
    std::vector<CTaskFieldValues*> sorted;
    sorted.reserve(rows.size());
    // Each row's children, ordered by start (a stable sort keeps equal starts
    // as they were), each followed by its own subtree.
    const auto place = [&](auto&& self, int row) -> void {
        sorted.push_back(rows[static_cast<size_t>(row)]);
        std::vector<int> children;
        for (int child = GetFirstChildIndex(row); child >= 0; child = NextSiblingIndex(child))
            children.push_back(child);
        std::stable_sort(children.begin(), children.end(), [&](int a, int b) {
            return rows[static_cast<size_t>(a)]->GetDateRef(FieldId::Start) <
                   rows[static_cast<size_t>(b)]->GetDateRef(FieldId::Start);
        });
        for (const int child : children)
            self(self, child);
    };
    place(place, 0);
    const CTaskKey currentKey = GetTaskUID(m_currentRow);
    m_outline.SetRows(std::move(sorted)); // levels live in the records
    QSet<std::uint32_t> parts;
    for (int row = 0; row < GetTaskCount(); ++row)
        parts.insert(GetTaskUID(row).ProjectPart());
    RenumberProjectParts(parts);
    m_currentRow = FindTaskIndex(currentKey);
}

void CProjectData::RemoveTasksWithLinks(const std::vector<CTaskKey>& keys)
{
    if (keys.empty())
        return;
    const QSet<CTaskKey> gone(keys.begin(), keys.end());
    m_links.RemoveIf([&](const CTaskLink& link) {
        return gone.contains(link.predecessor) || gone.contains(link.successor);
    });
    const CTaskKey currentKey = GetTaskUID(m_currentRow);
    std::vector<CTaskFieldValues*> rows;
    rows.reserve(static_cast<size_t>(GetTaskCount()));
    for (int row = 0; row < GetTaskCount(); ++row)
        if (!gone.contains(GetTaskUID(row)))
            rows.push_back(GetTask(row));
    if (static_cast<int>(rows.size()) != GetTaskCount())
        m_outline.SetRows(std::move(rows));
    m_outline.DestroyRecords(keys);
    m_taskCalendars.Forget(keys);
    m_viewState.RemoveListFromSelection(keys);
    m_currentRow = FindTaskIndex(currentKey);
    CountNetworkTasks();
}
