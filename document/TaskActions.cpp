#include "document/TaskActions.h"

#include "document/LinkedEdits.h"
#include "document/ProjectDocument.h"
#include "document/ViewUpdateHint.h"
#include "model/exchange/MpxValueTexts.h"
#include "model/project/ProjectLocale.h"
#include "styles/ViewList.h"

#include <algorithm>

namespace {

// "Move Task" for one task, "Move Tasks" for more.
QString Numbered(const char* singular, size_t count)
{
    QString text = QString::fromLatin1(singular);
    if (count != 1)
        text += QLatin1Char('s');
    return text;
}

// The keys from a first key up to, not including, a next free id.
std::vector<CTaskKey> KeysFrom(CTaskKey first, std::uint32_t nextFreeId)
{
    std::vector<CTaskKey> keys;
    if (first.IsNone())
        return keys;
    for (std::uint32_t id = first.Id(); id < nextFreeId; ++id)
        keys.push_back(first.WithId(id));
    return keys;
}

// After the model changed: a linked chart out of date with its plan fetches
// it again; then the schedule, the hint and the status text.
void Finish(CProjectDocument& document, int hint, CTaskKey first = CTaskKey::None(),
            const std::vector<CTaskKey>& keys = {})
{
    document.RefetchIfOutOfDate();
    document.RecalculateSchedule();
    CViewUpdateHint record(hint, first.IsNone() ? -1 : static_cast<int>(first.Value()));
    record.m_keys = keys;
    document.UpdateAllViews(nullptr, hint, &record);
    document.ShowRefreshStatus();
}

} // namespace

// --- CTaskOrderAction ---------------------------------------------------------

void CTaskOrderAction::SaveOrder(CProjectDocument& document)
{
    document.UpdateAllViews(nullptr, Hint::BeforeChange);
    const CProjectData& project = document.GetProject();
    m_order = project.SaveTaskOrder();
    m_anchor = project.GetAnchorKey();
    m_focus = project.GetFocusKey();
    m_selected = project.SelectedKeys();
    m_marked = project.MarkedKeys();
    m_leaves.clear();
    for (int row = 0; row < project.GetTaskCount(); ++row)
        if (!project.Outline().HasChildren(row))
            m_leaves.emplace_back(project.GetTaskUID(row), *project.GetTask(row));
}

void CTaskOrderAction::KeepNewSummaries(CProjectDocument& document)
{
    const CProjectData& project = document.GetProject();
    std::erase_if(m_leaves, [&](const auto& leaf) {
        const int row = project.FindTaskIndex(leaf.first);
        return row < 0 || !project.Outline().HasChildren(row);
    });
}

void CTaskOrderAction::RestoreOrder(CProjectDocument& document)
{
    document.UpdateAllViews(nullptr, Hint::BeforeChange);
    CProjectData& project = document.GetProject();
    project.RestoreTaskOrder(m_order);
    CStoredViewState& state = project.StoredViewState();
    state.SetAnchorKey(m_anchor);
    state.SetFocusKey(m_focus);
    state.Selected() = m_selected;
    state.Marked() = m_marked;
    for (const auto& [key, values] : m_leaves)
        if (CTaskFieldValues* record = project.FindTaskByUID(key))
            *record = values;
    if (!m_leaves.empty())
        project.RecalculateRollups();
}

// --- Inserting ------------------------------------------------------------------

void CInsertTaskSimpleAction::Do(CProjectDocument& document)
{
    CProjectData& project = document.GetProject();
    document.UpdateAllViews(nullptr, Hint::BeforeChange);
    const int current = project.FindTaskIndex(m_currentKey);
    if (!project.GetTask(current))
        return; // the task to insert beside is gone
    m_parentValues = *project.GetTask(current);
    m_summary = project.Summary();
    m_selected = project.SelectedKeys();
    m_marked = project.MarkedKeys();
    // Redo asks for the keys the first Do gave, so later actions find the tasks.
    // Each task after the first goes after the one before it.
    for (size_t n = 0; n < m_newKeys.size(); ++n) {
        const int row = n == 0 ? current : project.FindTaskIndex(m_newKeys[n - 1]);
        if (n > 0 && !project.GetTask(row))
            break;
        const InsertRelation relation = n == 0 ? m_relation : InsertRelation::AfterSubtree;
        const CTaskKey predecessor = n == 0 ? m_predecessor : CTaskKey(0);
        m_newKeys[n] =
            project.IsLinked()
                ? LinkedEdits().InsertTask(project, row, relation, predecessor, m_fields, m_texts)
                : project.InsertTask(row, m_newKeys[n], -1, relation, predecessor, m_fields, m_texts);
    }
    PlaceNewTask(document, true);
    Finish(document, Hint::TaskAdded, m_newKeys.front(), m_newKeys);
}

void CInsertTaskSimpleAction::Undo(CProjectDocument& document)
{
    CProjectData& project = document.GetProject();
    document.UpdateAllViews(nullptr, Hint::BeforeChange);
    // Last first: each key is free again when its task goes, so Redo takes
    // it, and a new task after this Undo gets it too, as if the insert had
    // never been.
    int lastRow = -1;
    for (auto key = m_newKeys.rbegin(); key != m_newKeys.rend(); ++key) {
        const int row = project.FindTaskIndex(*key);
        if (row <= 0 || !project.GetTask(row))
            continue;
        lastRow = row;
        project.RemoveLinksOfTasks(row, 1);
        project.DeleteTask(row, false);
        project.RemoveTaskByUID(*key);
        if (project.GetNextTaskId() == key->Id() + 1 && key->ProjectPart() == 0)
            project.SetNextTaskId(key->Id());
    }
    project.StoredViewState().Selected() = m_selected;
    project.StoredViewState().Marked() = m_marked;
    const int current = project.FindTaskIndex(m_currentKey);
    // A task that had the new one as its first child gets its own values back.
    if (current >= 0 && !project.Outline().HasChildren(current))
        *project.GetTask(current) = m_parentValues;
    if (!project.SetCurrentRow(current))
        project.KeepDeletedRowCurrent(lastRow);
    PlaceNewTask(document, false);
    Finish(document, Hint::Rebuild);
    if (project.GetTaskCount() == 1 && current == 0) {
        // A chart without tasks has the values it had before its first one
        // (the schedule of no tasks gives the top task dates and puts the
        // finish at the start).
        *project.GetTask(0) = m_parentValues;
        project.Summary() = m_summary;
        document.UpdateAllViews(nullptr, Hint::Reformat);
    }
}

CEditTaskFieldAction::CEditTaskFieldAction(CTaskKey currentKey, InsertRelation relation, CTaskKey predecessor,
                                           std::vector<int> fields, QStringList texts)
    : CInsertTaskSimpleAction(currentKey, relation, predecessor)
{
    if (fields.size() == 1 && texts.size() == 1) {
        m_typedField = fields.front();
        m_typedText = texts.front();
    } else {
        m_fields = std::move(fields);
        m_texts = std::move(texts);
    }
}

void CEditTaskFieldAction::Do(CProjectDocument& document)
{
    m_refused = false;
    CInsertTaskSimpleAction::Do(document);
    if (m_refused)
        CInsertTaskSimpleAction::Undo(document);
}

void CEditTaskFieldAction::PlaceNewTask(CProjectDocument& document, bool done)
{
    CProjectData& project = document.GetProject();
    const int row = project.FindTaskIndex(GetNewKey());
    if (!done || m_typedField < 0 || !project.GetTask(row))
        return;
    // The typed text as an edit of the new task.
    std::vector<int> fields;
    QStringList texts;
    switch (project.TestFieldEdit(row, m_typedField, m_typedText, fields, texts)) {
    case CProjectData::EFieldEdit::Rejected:
        m_refused = true;
        break;
    case CProjectData::EFieldEdit::Unchanged:
        break;
    case CProjectData::EFieldEdit::Single:
        document.StoreTaskField(row, m_typedField, m_typedText);
        break;
    case CProjectData::EFieldEdit::Several:
        for (size_t n = 0; n < fields.size() && n < static_cast<size_t>(texts.size()); ++n)
            document.StoreTaskField(row, fields[n], texts[static_cast<qsizetype>(n)]);
        break;
    }
}

// --- Field edits ----------------------------------------------------------------

namespace {

// A field edit done the first time keeps what it may change; unlinked,
// Undo gives that back. A plan takes texts only: for a linked chart the
// first Do turns the old shown texts of dates, durations, numbers and money
// into texts that read back to exactly their stored values, which Undo
// types back into the plan and the chart, and keeps the values the plan
// sets from the edited fields, which Undo gives back after them.
template <typename Apply>
void DoKeeping(CProjectDocument& document, CKeptTaskValues& before, CLinkedConsequences& consequences,
               CTaskKey key, const std::vector<int>& fields, QStringList& oldTexts, const Apply& apply)
{
    const CProjectData& project = document.GetProject();
    if (!before.IsKept() && project.IsLinked()) {
        const int row = project.FindTaskIndex(key);
        const CMpxValueTexts exact(project);
        for (size_t n = 0; n < fields.size() && n < static_cast<size_t>(oldTexts.size()); ++n) {
            QString& oldText = oldTexts[static_cast<qsizetype>(n)];
            oldText = ExactOldText(project, exact, row, fields[n], oldText);
        }
        consequences.KeepBefore(project, key, fields);
    }
    before.KeepBefore(project, {key});
    apply();
    before.DropUnchanged(project);
}

} // namespace

void CSetTaskFieldAction::Do(CProjectDocument& document)
{
    QStringList oldTexts{m_oldText};
    DoKeeping(document, m_before, m_consequences, m_key, {m_field}, oldTexts,
              [&] { document.ApplyFieldChange(m_key, m_field, m_newText); });
    m_oldText = oldTexts.front();
}

void CSetTaskFieldAction::Undo(CProjectDocument& document)
{
    if (!document.IsLinked() && m_before.Restore(document))
        return;
    document.ApplyFieldChange(m_key, m_field, m_oldText);
    m_consequences.Restore(document);
}

void CTaskInfoAction::Do(CProjectDocument& document)
{
    DoKeeping(document, m_before, m_consequences, m_key, m_fields, m_oldTexts,
              [&] { document.ApplyTaskInfoChange(m_key, m_fields, m_newTexts); });
}

void CTaskInfoAction::Undo(CProjectDocument& document)
{
    if (!document.IsLinked() && m_before.Restore(document))
        return;
    // Backwards, so that a field changed twice ends at its first old text.
    const std::vector<int> fields(m_fields.rbegin(), m_fields.rend());
    QStringList texts;
    for (qsizetype i = std::min<qsizetype>(m_oldTexts.size(), qsizetype(m_fields.size())) - 1; i >= 0; --i)
        texts.append(m_oldTexts[i]);
    document.ApplyTaskInfoChange(m_key, fields, texts);
    m_consequences.Restore(document);
}

// --- Cutting and deleting -----------------------------------------------------------

QString CCutTasksAction::GetDescription() const
{
    const char* verb = m_kind == TaskRemoval::Cut    ? "Cut Task"
                       : m_kind == TaskRemoval::Move ? "Move Task"
                                                     : "Delete Task";
    return Numbered(verb, m_keys.size());
}

void CCutTasksAction::Do(CProjectDocument& document)
{
    SaveOrder(document);
    CProjectData& project = document.GetProject();
    std::vector<int> rows;
    for (const CTaskKey key : m_keys)
        if (const int row = project.FindTaskIndex(key); row > 0)
            rows.push_back(row);
    std::vector<CTaskKey> gone;
    std::vector<int> relativeIds;
    if (m_withSubtree)
        project.CollectSubtrees(rows, gone, relativeIds);
    else
        for (const int row : rows)
            gone.push_back(project.GetTaskUID(row));
    document.GetViewList().StoreSnapshotInAll(m_snapshot, gone, gone);
    // Last first, so that removing one never moves a row still to come.
    int lastRow = -1;
    for (auto key = m_keys.rbegin(); key != m_keys.rend(); ++key) {
        const int row = project.FindTaskIndex(*key);
        if (row > 0 && project.GetTask(row)) {
            project.DeleteTask(row, m_withSubtree);
            lastRow = row;
        }
    }
    project.KeepDeletedRowCurrent(lastRow);
    project.RemoveListFromSelection(gone);
    KeepNewSummaries(document);
    Finish(document, Hint::Rebuild);
}

void CCutTasksAction::Undo(CProjectDocument& document)
{
    RestoreOrder(document);
    document.GetViewList().ApplySnapshotToAll(m_snapshot, 0);
    Finish(document, Hint::Rebuild, m_keys.empty() ? CTaskKey::None() : m_keys.front(), m_keys);
}

void CCutTasksAction::Discard(CProjectDocument& document)
{
    document.GetViewList().RemoveSnapshotFromAll(m_snapshot);
}

// --- Moving and copying -----------------------------------------------------------

QString CCopyTasksAction::GetDescription() const
{
    return Numbered(m_copy ? "Copy Task" : "Move Task", m_keys.size());
}

void CCopyTasksAction::Do(CProjectDocument& document)
{
    SaveOrder(document);
    CProjectData& project = document.GetProject();
    m_nextIdBefore = project.GetNextTaskId();
    m_newKeys.clear();
    m_changedKeys.clear();
    std::vector<CTaskKey> allOld, allNew;
    CTaskKey target = m_target;
    InsertRelation placement = m_placement;
    for (const CTaskKey key : m_keys) {
        const int row = project.FindTaskIndex(key);
        const int targetRow = project.FindTaskIndex(target);
        if (row <= 0 || targetRow < 0)
            continue;
        std::vector<CTaskKey> oldKeys, newKeys;
        const CTaskKey result =
            project.MoveOrCopySubtree(row, targetRow, placement, m_copy, oldKeys, newKeys);
        if (result.IsNone())
            continue;
        m_newKeys.push_back(result);
        allOld.insert(allOld.end(), oldKeys.begin(), oldKeys.end());
        allNew.insert(allNew.end(), newKeys.begin(), newKeys.end());
        target = result;
        placement = InsertRelation::AfterSubtree; // the next one follows this one's subtree
    }
    for (size_t n = 0; n < allOld.size(); ++n)
        if (allOld[n] != allNew[n])
            m_changedKeys.push_back(allNew[n]);
    CViewList& views = document.GetViewList();
    if (m_copy)
        views.CopyItemDiffsInAll(allOld, allNew);
    else
        views.RenumberItemDiffsInAll(allOld, allNew);
    SecondClassStep(document, true);
    document.RefetchIfOutOfDate();
    if (m_copy)
        project.DuplicateLinks(allNew, allOld);
    KeepNewSummaries(document);
    Finish(document, m_copy ? Hint::TasksCopied : Hint::TasksMoved,
           m_newKeys.empty() ? CTaskKey::None() : m_newKeys.front(), m_newKeys);
}

void CCopyTasksAction::Undo(CProjectDocument& document)
{
    RestoreOrder(document);
    if (m_copy && !m_changedKeys.empty()) {
        CProjectData& project = document.GetProject();
        document.GetViewList().RefreshBufferOfAll(m_changedKeys);
        project.RemoveListFromSelection(m_changedKeys);
        project.RemoveTasksWithLinks(m_changedKeys);
        // The copies' keys are free again, so Redo gives the same ones.
        project.SetNextTaskId(std::min(project.GetNextTaskId(), m_nextIdBefore));
    }
    SecondClassStep(document, false);
    Finish(document, Hint::Rebuild, m_keys.empty() ? CTaskKey::None() : m_keys.front(), m_keys);
}

// --- Pasting ---------------------------------------------------------------------------

CPasteTasksAction::CPasteTasksAction(CProjectDocument& document, QString text, CTaskKey target,
                                     InsertRelation placement, bool fileSettings, TaskPasteKind kind)
    : m_text(std::move(text)), m_target(target), m_placement(placement), m_fileSettings(fileSettings),
      m_kind(kind)
{
    document.GetViewList().KeepPreservedAsSnapshotInAll(m_snapshot);
}

QString CPasteTasksAction::GetDescription() const
{
    return m_kind == TaskPasteKind::Copy   ? QStringLiteral("Copy Tasks")
           : m_kind == TaskPasteKind::Move ? QStringLiteral("Move Tasks")
                                           : QStringLiteral("Paste Tasks");
}

void CPasteTasksAction::Do(CProjectDocument& document)
{
    SaveOrder(document);
    CProjectData& project = document.GetProject();
    const int target = project.FindTaskIndex(m_target);
    if (target < 0)
        return;
    m_resourcesBefore = project.Resources();
    document.UpdateAllViews(nullptr, Hint::BeforeChange);
    const int first = project.PasteTasks(m_text, m_placement, target, m_fileSettings);
    m_firstNewKey = first > 0 ? CTaskKey(static_cast<std::uint32_t>(first)) : CTaskKey::None();
    m_nextFreeId = project.GetNextTaskId();
    if (!m_firstNewKey.IsNone())
        document.GetViewList().ApplySnapshotToAll(m_snapshot, m_firstNewKey.Id() - 1);
    KeepNewSummaries(document);
    Finish(document, Hint::TasksPasted, m_firstNewKey);
}

void CPasteTasksAction::Undo(CProjectDocument& document)
{
    RestoreOrder(document);
    const std::vector<CTaskKey> keys = KeysFrom(m_firstNewKey, m_nextFreeId);
    if (!keys.empty()) {
        CProjectData& project = document.GetProject();
        document.GetViewList().RefreshBufferOfAll(keys);
        project.RemoveListFromSelection(keys);
        project.RemoveTasksWithLinks(keys);
        // The pasted keys are free again, so Redo gives the same ones.
        if (project.GetNextTaskId() == m_nextFreeId)
            project.SetNextTaskId(m_firstNewKey.Id());
        project.Resources() = m_resourcesBefore;
    }
    Finish(document, Hint::Rebuild);
}

void CPasteTasksAction::Discard(CProjectDocument& document)
{
    document.GetViewList().RemoveSnapshotFromAll(m_snapshot);
}

// --- Renumbering, ID shifts, indenting --------------------------------------------------

void CRenumberTasksAction::Do(CProjectDocument& document)
{
    SaveOrder(document);
    document.GetProject().SortSubtasksByStart();
    KeepNewSummaries(document);
    document.UpdateAllViews(nullptr, Hint::Rebuild);
    document.ShowRefreshStatus();
}

void CRenumberTasksAction::Undo(CProjectDocument& document)
{
    RestoreOrder(document);
    document.UpdateAllViews(nullptr, Hint::Rebuild);
    document.ShowRefreshStatus();
}

void CInsertDeleteTaskAction::Shift(CProjectDocument& document, int count)
{
    // Undo shifts the IDs that Do moved: they start count further on.
    const int first = count == m_count ? m_firstId : m_firstId + m_count;
    document.GetProject().ShiftTaskIDs(first, count);
    // The hint names no task (views read a first value as a task key, and an
    // ID is not one): the views keep the current task in sight.
    CViewUpdateHint record(Hint::Reformat);
    document.UpdateAllViews(nullptr, Hint::Reformat, &record);
}

QString CIndentTasksAction::GetDescription() const
{
    return Numbered(m_indent ? "Indent Task" : "Outdent Task", m_keys.size());
}

void CIndentTasksAction::Do(CProjectDocument& document)
{
    SaveOrder(document);
    document.GetProject().IndentTasks(m_keys, m_indent);
    KeepNewSummaries(document);
    Finish(document, Hint::Rebuild, m_keys.empty() ? CTaskKey::None() : m_keys.front(), m_keys);
}

void CIndentTasksAction::Undo(CProjectDocument& document)
{
    RestoreOrder(document);
    Finish(document, Hint::Rebuild, m_keys.empty() ? CTaskKey::None() : m_keys.front(), m_keys);
}
