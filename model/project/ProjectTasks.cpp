/*
 * Gives access to tasks by row and keeps their keys, order and counts consistent. The outline
 * holds the records and their display order, while links, calendars and the selection refer to
 * tasks by key, so a changed key must be carried over to them. Keys that enter through AddTask,
 * InsertTaskAt or SetTaskUID are noted, which keeps the counter behind NewTaskKey above them.
 * SaveTaskOrder and RestoreTaskOrder work as a pair around a change of order.
 */
#include "model/project/ProjectData.h"

#include "model/fields/FieldIds.h"
#include "model/xml/ReadContext.h"

#include <QSet>

#include <algorithm>

// Gives -1 for a row that does not exist, which no caller can mistake for an ID of zero or more.
int CProjectData::GetTaskID(int i) const
{
    const CTaskFieldValues* task = GetTask(i);
    return task ? task->GetInt(FieldId::Id) : -1;
}

void CProjectData::SetTaskID(int i, int id)
{
    if (CTaskFieldValues* task = GetTask(i))
        task->SetInt(FieldId::Id, id);
}

// Changes the key of the row alone; ReplaceTaskKeys is the way to take calendars and the selection
// along.
void CProjectData::SetTaskUID(int i, CTaskKey key)
{
    if (!GetTask(i))
        return;
    m_outline.SetKey(i, key);
    NoteTaskKey(key);
}

int CProjectData::GetSourcePosition(int i) const
{
    const CTaskFieldValues* task = GetTask(i);
    return task ? task->GetSourcePosition() : -1;
}

void CProjectData::SetSourcePosition(int i, int position)
{
    if (CTaskFieldValues* task = GetTask(i))
        task->SetSourcePosition(position);
}

// A linked project's stored flag decides. Otherwise the outline does, and the top task counts as a
// summary even with no children.
bool CProjectData::IsSummaryTask(int i) const
{
    const CTaskFieldValues* task = GetTask(i);
    if (!task)
        return false;
    if (IsLinked())
        return task->GetFlag(FieldId::Summary);
    return i == 0 || m_outline.HasChildren(i);
}

// Counts direct children only; deeper rows are passed over by going from sibling to sibling.
int CProjectData::CountChildren(int i) const
{
    int children = 0;
    for (int child = GetFirstChildIndex(i); child >= 0; child = NextSiblingIndex(child))
        ++children;
    return children;
}

bool CProjectData::HasDescendantFromOtherProject(int i) const
{
    const CTaskKey key = GetTaskUID(i);
    const int end = m_outline.SubtreeEnd(i);
    for (int row = i + 1; row < end; ++row)
        if (!GetTaskUID(row).SameProject(key))
            return true;
    return false;
}

// Counts every task that is not a summary, plus summaries that have links. The result is also kept
// in m_networkTaskCount, so this has to run again after changes to rows, levels or links.
int CProjectData::CountNetworkTasks()
{
    int count = 0;
    for (int i = 0; i < GetTaskCount(); ++i)
        if (!IsSummaryTask(i) || HasLinks(i))
            ++count;
    m_networkTaskCount = count;
    return count;
}

// The top row must be at level 0, each other row at 1 or deeper and at most one level below the
// row above it. Levels 0, 1, 2, 1 pass; 0, 1, 3 fail at the 3. Checking stops at the first bad
// row, so at most one notice is added.
bool CProjectData::CheckOutlineLevels(CReadContext* report) const
{
    bool wellFormed = GetTaskCount() == 0 || GetOutlineLevel(0) == 0;
    for (int i = 1; wellFormed && i < GetTaskCount(); ++i)
        wellFormed = GetOutlineLevel(i) >= 1 && GetOutlineLevel(i) <= GetOutlineLevel(i - 1) + 1;
    if (!wellFormed && report != nullptr)
        report->AddNotice(QStringLiteral("Bad outline levels detected"));
    return wellFormed;
}

int CProjectData::AddTask(int id, CTaskKey key, int level, int sourcePosition)
{
    auto record = std::make_unique<CTaskFieldValues>(id, key.Value(), level);
    record->SetSourcePosition(sourcePosition);
    NoteTaskKey(key);
    return m_outline.Append(std::move(record));
}

int CProjectData::InsertTaskAt(int i, int id, CTaskKey key, int level)
{
    NoteTaskKey(key);
    return m_outline.Insert(i, std::make_unique<CTaskFieldValues>(id, key.Value(), level));
}

bool CProjectData::InsertTasksAt(int i, int count, int from, bool copy)
{
    return m_outline.InsertRows(i, count, from, copy);
}

// A current row beyond the new end becomes -1; one still in range keeps its number, whichever task
// now stands there.
void CProjectData::RemoveTasksAt(int i, int count)
{
    m_outline.RemoveRows(i, count);
    if (m_currentRow >= GetTaskCount())
        m_currentRow = -1;
}

// Works on the outline alone, unlike RemoveTasksWithLinks, which also clears links, calendars and
// the selection and finds the current row again.
bool CProjectData::RemoveTaskByUID(CTaskKey key)
{
    return m_outline.DestroyRecords({key}) > 0;
}

int CProjectData::RemoveTasksByUID(const std::vector<CTaskKey>& keys)
{
    return m_outline.DestroyRecords(keys);
}

// The id counter is left as it is, so tasks added later do not reuse the numbers of removed ones
// while the counter lasts.
void CProjectData::RemoveAllTasks()
{
    m_outline.Clear();
    m_currentRow = -1;
    m_networkTaskCount = 0;
    m_viewState.Selected().Clear();
    m_viewState.Marked().Clear();
    m_viewState.ClearOutline();
}

STaskOrder CProjectData::SaveTaskOrder() const
{
    STaskOrder order;
    // The current task is remembered by key, since its row number may mean another task by the
    // time the order is restored.
    order.currentKey = GetTaskUID(m_currentRow);
    const int count = GetTaskCount();
    order.sourcePositions.reserve(static_cast<size_t>(count));
    order.keys.reserve(static_cast<size_t>(count));
    order.ids.reserve(static_cast<size_t>(count));
    order.levels.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        order.sourcePositions.push_back(GetSourcePosition(i));
        order.keys.push_back(GetTaskUID(i));
        order.ids.push_back(GetTaskID(i));
        order.levels.push_back(GetOutlineLevel(i));
    }
    return order;
}

// The display order is rebuilt from the snapshot alone, so a task added since then gets no row.
// Lists of unequal length are read only as far as the shortest of the three goes.
void CProjectData::RestoreTaskOrder(const STaskOrder& order)
{
    const size_t count = std::min({order.keys.size(), order.ids.size(), order.levels.size()});
    std::vector<CTaskFieldValues*> rows;
    rows.reserve(count);
    QSet<CTaskKey> placed;
    for (size_t n = 0; n < count; ++n) {
        // A record deleted since the snapshot, or a key met twice, leaves no
        // row: the display order never holds a null or the same record twice.
        CTaskFieldValues* record = FindTaskByUID(order.keys[n]);
        if (!record || placed.contains(order.keys[n]))
            continue;
        placed.insert(order.keys[n]);
        // ID and level are written to the record itself, because row numbers still follow the old
        // order until SetRows below.
        record->SetInt(FieldId::Id, order.ids[n]);
        record->SetInt(FieldId::OutlineLevel, order.levels[n]);
        rows.push_back(record);
    }
    m_outline.SetRows(std::move(rows));
    m_viewState.SetAnchorKey(order.currentKey);
    // Must follow SetRows, as the row is looked up in the restored order.
    m_currentRow = FindTaskIndex(order.currentKey);
    RecalculateRollups();
}

// Keeps the counter above each id noted, whatever project it belongs to: with the counter at 12, a
// key with id 57 moves it to 58, and one with id 5 changes nothing.
void CProjectData::NoteTaskKey(CTaskKey key)
{
    if (!key.IsNone() && key.Id() >= m_nextTaskId)
        m_nextTaskId = key.Id() + 1;
}

// All projects share one counter, so a new id normally differs from those in every project, not
// just in the one keyBase names. None is returned when the search below finds nothing free.
CTaskKey CProjectData::NewTaskKey(std::uint32_t keyBase)
{
    if (m_nextTaskId <= CTaskKey::kIdMask)
        return CTaskKey::FromParts(keyBase, m_nextTaskId++);
    // A task holds the largest id (a file may give it one): the counter is
    // at its end, so an id that no task holds, no link names and no task
    // calendar keeps for a deleted task is taken, searching on from the
    // last one taken.
    for (std::uint32_t n = 0; n < CTaskKey::kIdMask; ++n) {
        // Keeps the id between 1 and kIdMask: after kIdMask the remainder is 0 and the search goes
        // on at 1. The loop thus tries each id once.
        m_freeIdSearch = m_freeIdSearch % CTaskKey::kIdMask + 1;
        const CTaskKey key = CTaskKey::FromParts(keyBase, m_freeIdSearch);
        if (!FindTaskByUID(key) && m_links.IndicesToSuccessor(key).empty() &&
            m_links.IndicesFromPredecessor(key).empty() && m_taskCalendars.NumberOf(key) == 0)
            return key;
    }
    return CTaskKey::None();
}

void CProjectData::ReplaceTaskKeys(const std::vector<CTaskKey>& oldKeys, const std::vector<CTaskKey>& newKeys)
{
    // Rows first, keys after: a key may move to a row that had another.
    const size_t count = std::min(oldKeys.size(), newKeys.size());
    // If A becomes B and B becomes A, a lookup made after the first change could find the wrong
    // row for B. An old key without a row gives a negative index and is skipped.
    std::vector<int> rows(count);
    for (size_t n = 0; n < count; ++n)
        rows[n] = FindTaskIndex(oldKeys[n]);
    for (size_t n = 0; n < count; ++n)
        if (rows[n] >= 0)
            SetTaskUID(rows[n], newKeys[n]);
    RemapLinkUIDs(newKeys, oldKeys);
    m_taskCalendars.Remap(oldKeys, newKeys);
    MapSelectionUIDs(oldKeys, newKeys);
}

// Each new key keeps the key base of the old one, so a copied task stays in its project. The two
// lists are cleared and then filled pairwise; if the ids run out, the remaining rows keep their
// keys and are not listed.
void CProjectData::RenewTaskKeys(int first, int count, std::vector<CTaskKey>& oldKeys,
                                 std::vector<CTaskKey>& newKeys)
{
    oldKeys.clear();
    newKeys.clear();
    for (int i = std::max(first, 0); i < first + count && i < GetTaskCount(); ++i) {
        const CTaskKey oldKey = GetTaskUID(i);
        const CTaskKey newKey = NewTaskKey(oldKey.KeyBase());
        if (newKey.IsNone())
            break;
        // NewTaskKey has already accounted for this id, so the key goes straight to the outline
        // without being noted again.
        m_outline.SetKey(i, newKey);
        oldKeys.push_back(oldKey);
        newKeys.push_back(newKey);
    }
}
