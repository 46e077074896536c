// The document's task operations: what views and dialogs call to change
// tasks, undoably through actions or, linked, directly in the plan.
#include "document/ProjectDocument.h"

#include "document/ClipboardSource.h"

#include "document/DocumentApp.h"
#include "document/DocumentLink.h"
#include "document/LinkedEdits.h"
#include "document/ModelNotices.h"
#include "document/TaskActions.h"
#include "document/TaskInfoService.h"
#include "document/ViewUpdateHint.h"
#include "model/fields/FieldIds.h"
#include "model/fields/FieldKind.h"
#include "model/fields/FieldStyles.h"
#include "model/fields/FieldTable.h"
#include "model/fields/TaskTextOptions.h"
#include "model/format/IntegerText.h"
#include "model/format/PackedDuration.h"
#include "model/project/ProjectLocale.h"
#include "model/xml/ReadContext.h"
#include "platform/DataExchange.h"
#include "platform/StringTable.h"
#include "platform/UiServices.h"

#include <QSet>

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>

namespace {

const QString kNoIndent = QStringLiteral(
    "The selected tasks cannot be indented: a task stands at most one level below the task above it.");
const QString kNoOutdent =
    QStringLiteral("The selected tasks cannot be outdented: they stand at the top level of the outline.");
const QString kNoCopyIntoItself = QStringLiteral("A task cannot be copied into its own subtasks.");
const QString kNoMoveIntoItself = QStringLiteral("A task cannot be moved into its own subtasks.");
const QString kSummaryDuration = QStringLiteral("The duration of a summary task comes from its subtasks.");
const QString kNoTasksToPaste = QStringLiteral("The pasted text holds no tasks, only a heading line.");

// The keys of the listed rows in display order, each once, the top task and
// rows outside the tasks left out: a list in any order deletes the same.
std::vector<CTaskKey> KeysInDisplayOrder(const CProjectData& project, std::vector<int> rows)
{
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    std::vector<CTaskKey> keys;
    for (const int row : rows)
        if (row > 0 && row < project.GetTaskCount())
            keys.push_back(project.GetTaskUID(row));
    return keys;
}

// The keys of the listed rows in the order given, each once.
std::vector<CTaskKey> KeysInListOrder(const CProjectData& project, const std::vector<int>& rows)
{
    std::vector<CTaskKey> keys;
    QSet<CTaskKey> seen;
    for (const int row : rows) {
        if (row <= 0 || row >= project.GetTaskCount())
            continue;
        const CTaskKey key = project.GetTaskUID(row);
        if (!seen.contains(key)) {
            seen.insert(key);
            keys.push_back(key);
        }
    }
    return keys;
}

// The listed rows, sorted, without rows inside the subtree of another
// listed row: an export writes each row's subtree, so a row and its parent
// both listed would write the row twice.
std::vector<int> OutermostRows(const CProjectData& project, std::vector<int> rows)
{
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    std::vector<int> outer;
    int end = -1;
    for (const int row : rows) {
        if (row < 0 || row >= project.GetTaskCount() || row < end)
            continue;
        outer.push_back(row);
        end = project.Outline().SubtreeEnd(row);
    }
    return outer;
}

// The subtrees of the rows, and for each task its number in the copy,
// counted from 1, as a key (the views keep box formats under it).
void CollectCopy(const CProjectData& project, const std::vector<int>& rows, std::vector<CTaskKey>& keys,
                 std::vector<CTaskKey>& numbers)
{
    std::vector<int> relativeIds;
    project.CollectSubtrees(rows, keys, relativeIds);
    numbers.clear();
    for (size_t n = 0; n < keys.size(); ++n)
        numbers.push_back(CTaskKey(static_cast<std::uint32_t>(n + 1)));
}

// Whether pasted text holds a task row below its header row.
bool HasTaskRows(const QString& data)
{
    int rows = 0;
    for (const QStringView line : QStringView(data).split(u'\n'))
        if (!line.trimmed().isEmpty() && ++rows == 2)
            return true;
    return false;
}

// The all-fields set as a plain field list.
struct SAllFields
{
    int AddField(int field, int format, const QString& title, bool flag)
    {
        fields.push_back(STextField{field, format, title, flag});
        return static_cast<int>(fields.size()) - 1;
    }
    void RemoveAll() { fields.clear(); }
    CTextFieldList fields;
};

bool IsRolledUp(const CProjectData& project, int field)
{
    return project.GetFieldRollup(field) != RollupMode::None;
}

} // namespace

bool CProjectDocument::FieldMovesSchedule(int field)
{
    switch (field) {
    case FieldId::Work:
    case FieldId::ActualWork:
    case FieldId::RemainingWork:
    case FieldId::Cost:
    case FieldId::ActualCost:
    case FieldId::FixedCost:
    case FieldId::RemainingCost:
    case FieldId::ConstraintType:
    case FieldId::ConstraintDate:
    case FieldId::ActualDuration:
    case FieldId::Duration:
    case FieldId::RemainingDuration:
    case FieldId::PercentComplete:
    case FieldId::PercentWorkComplete:
    case FieldId::ActualStart:
    case FieldId::ActualFinish:
    case FieldId::FixedCostAccrual:
        return true;
    default:
        return GetFieldTable().GetFieldType(field) == FieldKind::Links;
    }
}

// --- Structural operations --------------------------------------------------------

void CProjectDocument::FreePreservedOfAllDocuments()
{
    // Only the last copy keeps box formats for a paste, in whichever chart.
    m_viewList.FreePreservedOfAll();
    for (CProjectDocument* other : DocumentApp().GetOpenDocuments())
        if (other != this)
            other->GetViewList().FreePreservedOfAll();
}

bool CProjectDocument::ReachLinkedPlan()
{
    CReadContext report;
    if (LinkedEdits().ReachPlan(m_project, report))
        return true;
    ShowNotices(report);
    return false;
}

void CProjectDocument::ChangeLinkedOutline(const std::function<void()>& change)
{
    // The chart changes all the same when the plan cannot be reached; the
    // user is told that the plan did not.
    ReachLinkedPlan();
    // The plan changes at once: nothing the chart did before can be undone.
    m_history.Clear();
    UpdateAllViews(nullptr, Hint::BeforeChange);
    change();
    if (DocumentLink().RefreshesAfterEdits(m_project))
        RefetchIfOutOfDate();
    UpdateAllViews(nullptr, Hint::Rebuild);
    ShowRefreshStatus();
}

bool CProjectDocument::DeleteTasks(const std::vector<int>& tasks, bool withSubtree, TaskRemoval kind)
{
    const std::vector<CTaskKey> keys = KeysInDisplayOrder(m_project, tasks);
    if (keys.empty())
        return false;
    if (!IsLinked()) {
        m_history.AddAction(std::make_unique<CCutTasksAction>(keys, withSubtree, kind));
        return true;
    }
    ChangeLinkedOutline([&] {
        // Last first, so that the rows still to come keep their indices.
        int lastRow = -1;
        for (auto key = keys.rbegin(); key != keys.rend(); ++key)
            if (const int row = m_project.FindTaskIndex(*key); m_project.GetTask(row)) {
                LinkedEdits().DeleteTask(m_project, row, withSubtree);
                lastRow = row;
            }
        m_project.KeepDeletedRowCurrent(lastRow);
    });
    return true;
}

bool CProjectDocument::InsertTask(int row, InsertRelation relation, CTaskKey predecessor)
{
    return EditTaskFields(row, relation, predecessor, {}, {});
}

bool CProjectDocument::InsertTasks(int row, InsertRelation relation, int count)
{
    return count > 0 && AddInsertAction(row, relation, CTaskKey(0), {}, {}, count);
}

bool CProjectDocument::EditTaskFields(int row, InsertRelation relation, CTaskKey predecessor,
                                      const std::vector<int>& fields, const QStringList& texts)
{
    return AddInsertAction(row, relation, predecessor, fields, texts, 1);
}

bool CProjectDocument::AddInsertAction(int row, InsertRelation relation, CTaskKey predecessor,
                                       const std::vector<int>& fields, const QStringList& texts, int count)
{
    if (!m_project.GetTask(row))
        return false;
    const CTaskKey key = m_project.GetTaskUID(row);
    if (IsLinked() &&
        (relation == InsertRelation::AfterSubtree || relation == InsertRelation::AsFirstChild) &&
        !m_project.IsComplete()) {
        // The place needs the plan's whole outline: the views show the tasks
        // that come with it before the new one arrives.
        UpdateAllViews(nullptr, Hint::BeforeChange);
        if (LinkedEdits().RefreshChart(m_project, true, nullptr))
            UpdateAllViews(nullptr, Hint::Rebuild);
    }
    if (fields.empty()) {
        m_history.AddAction(std::make_unique<CInsertTaskSimpleAction>(key, relation, predecessor, count));
    } else if (!m_history.AddAction(
                   std::make_unique<CEditTaskFieldAction>(key, relation, predecessor, fields, texts))) {
        // A typed text that is no value of its field makes no task.
        UiServices().MessageBox(LoadResourceString(CProjectData::GetInvalidValueMessageId(fields.front())),
                                MB::OK | MB::ICONWARNING);
        return false;
    }
    if (IsLinked()) {
        m_history.Clear(); // the plan has the task: the chart cannot take it back
        ReachLinkedPlan();
    }
    return true;
}

bool CProjectDocument::InsertOrDeleteTask(int firstId, int count)
{
    if (IsLinked())
        return true;
    m_history.AddAction(std::make_unique<CInsertDeleteTaskAction>(firstId, count));
    return false;
}

bool CProjectDocument::CopyOrMoveTasks(InsertRelation mode, const std::vector<int>& tasks, int target,
                                       bool copy)
{
    const std::vector<CTaskKey> keys = KeysInListOrder(m_project, tasks);
    if (keys.empty())
        return true;
    const CTaskKey targetKey = m_project.GetTaskUID(target);
    if (targetKey.IsNone())
        return false;
    for (const CTaskKey key : keys)
        if (const int row = m_project.FindTaskIndex(key);
            target >= row && target < m_project.Outline().SubtreeEnd(row)) {
            UiServices().MessageBox(copy ? kNoCopyIntoItself : kNoMoveIntoItself,
                                    MB::OK | MB::ICONINFORMATION);
            return false;
        }
    if (!IsLinked()) {
        m_history.AddAction(std::make_unique<CCopyTasksAction>(keys, targetKey, mode, copy));
        return true;
    }

    const bool reached = ReachLinkedPlan();
    m_history.Clear();
    UpdateAllViews(nullptr, Hint::BeforeChange);
    std::vector<CTaskKey> oldKeys, newKeys;
    CTaskKey after = targetKey;
    InsertRelation relation = mode;
    bool failed = false;
    for (const CTaskKey key : keys) {
        // Each block follows the one before; a failed one stops the rest,
        // and the blocks moved before it stay moved.
        const int row = m_project.FindTaskIndex(key);
        const int afterRow = m_project.FindTaskIndex(after);
        std::vector<CTaskKey> blockOld, blockNew;
        const CTaskKey moved =
            row <= 0 || afterRow < 0
                ? CTaskKey::None()
                : LinkedEdits().MoveSubtree(m_project, row, afterRow, relation, copy, blockOld, blockNew);
        if (moved.IsNone()) {
            failed = true;
            break;
        }
        oldKeys.insert(oldKeys.end(), blockOld.begin(), blockOld.end());
        newKeys.insert(newKeys.end(), blockNew.begin(), blockNew.end());
        after = moved;
        relation = InsertRelation::AfterSubtree;
    }
    if (!oldKeys.empty()) {
        // Microsoft Project moved the rows through the clipboard: what it
        // left there is no copy the user made.
        CClipboardSource::EmptyClipboard();
        m_project.MapSelectionUIDs(oldKeys, newKeys);
        if (copy)
            m_viewList.CopyItemDiffsInAll(oldKeys, newKeys);
        else
            m_viewList.RenumberItemDiffsInAll(oldKeys, newKeys);
    }
    // Whether it failed or not, the views show the plan's order afterwards.
    RefetchIfOutOfDate();
    if (failed) {
        // An unreachable plan has been reported already.
        if (reached)
            AfxMessageBox(copy ? QStringLiteral("Microsoft Project could not copy the task there.")
                               : QStringLiteral("Microsoft Project could not move the task there; it stays "
                                                "where it was."),
                          MB::OK | MB::ICONWARNING);
        UpdateAllViews(nullptr, Hint::Rebuild);
        ShowRefreshStatus();
        return false;
    }
    const int hint = copy ? Hint::TasksCopied : Hint::TasksMoved;
    // The views take the hint's task by its key: the first moved task.
    CViewUpdateHint record(hint, newKeys.empty() ? -1 : static_cast<int>(newKeys.front().Value()));
    record.m_keys = newKeys;
    UpdateAllViews(nullptr, hint, &record);
    ShowRefreshStatus();
    return true;
}

bool CProjectDocument::CutCopyLinkedTasks(int task, bool copy)
{
    // Cut and copy go to the plan's own clipboard: when the plan cannot be
    // reached nothing may leave the chart (a cut would lose its tasks) and
    // the history stays (the user has been told why).
    if (!IsLinked() || !ReachLinkedPlan())
        return false;
    m_history.Clear();
    UpdateAllViews(nullptr, Hint::BeforeChange);
    // The views keep the formats under the numbers of the tasks in the copy,
    // counted before a cut takes the tasks out.
    std::vector<CTaskKey> subtree, numbers, keys;
    CollectCopy(m_project, {task}, subtree, numbers);
    std::vector<int> positions;
    if (LinkedEdits().CutOrCopySubtree(m_project, task, copy, keys, positions) < 0) {
        AfxMessageBox(
            copy ? QStringLiteral("Microsoft Project could not copy the task.")
                 : QStringLiteral("Microsoft Project could not cut the task; it stays in the chart."),
            MB::OK | MB::ICONWARNING);
        ShowRefreshStatus();
        return false;
    }
    m_linkedCutKeys = keys;
    FreePreservedOfAllDocuments();
    if (!keys.empty())
        m_viewList.PreserveItemDiffsInAll(keys,
                                          std::span(numbers).first(std::min(numbers.size(), keys.size())));
    if (RefetchIfOutOfDate())
        UpdateAllViews(nullptr, Hint::Rebuild);
    ShowRefreshStatus();
    return true;
}

int CProjectDocument::PasteTasks(InsertRelation relation, int index)
{
    // What is pasted comes from the plan's clipboard: without the plan
    // there is nothing to paste, and nothing changes.
    if (!IsLinked() || !ReachLinkedPlan())
        return 0;
    m_history.Clear();
    UpdateAllViews(nullptr, Hint::BeforeChange);
    const CTaskKey key = LinkedEdits().PasteCutTasks(m_project, relation, index, m_linkedCutKeys);
    if (!key.IsNone() && key != CTaskKey(0))
        m_viewList.RestorePreservedInAll(key.Id() - 1);
    if (RefetchIfOutOfDate())
        UpdateAllViews(nullptr, Hint::Rebuild);
    ShowRefreshStatus();
    return key.IsNone() ? 0 : static_cast<int>(key.Value());
}

bool CProjectDocument::PasteTasksFromData(const QString& data, InsertRelation placement, bool fileSettings,
                                          int target, TaskPasteKind kind)
{
    const CTaskKey targetKey = m_project.GetTaskUID(target);
    if (targetKey.IsNone())
        return false;
    if (!HasTaskRows(data)) {
        UiServices().MessageBox(kNoTasksToPaste, MB::OK | MB::ICONINFORMATION);
        return false;
    }
    if (!IsLinked()) {
        auto action =
            std::make_unique<CPasteTasksAction>(*this, data, targetKey, placement, fileSettings, kind);
        const CPasteTasksAction& paste = *action;
        m_history.AddAction(std::move(action));
        return !paste.GetFirstNewKey().IsNone();
    }
    const bool reached = ReachLinkedPlan();
    m_history.Clear();
    UpdateAllViews(nullptr, Hint::BeforeChange);
    const int first = LinkedEdits().PasteTasks(m_project, data, placement, target, fileSettings);
    if (first > 0)
        m_viewList.RestorePreservedInAll(static_cast<std::uint32_t>(first) - 1);
    else if (reached)
        AfxMessageBox(
            QStringLiteral("Microsoft Project took none of the pasted tasks; the chart is unchanged."),
            MB::OK | MB::ICONWARNING);
    RefetchIfOutOfDate();
    CViewUpdateHint record(Hint::TasksPasted);
    UpdateAllViews(nullptr, Hint::TasksPasted, &record);
    ShowRefreshStatus();
    return first > 0;
}

bool CProjectDocument::CopyTasksAsText(QIODevice& file, const std::vector<int>& tasks)
{
    const std::vector<int> rows = OutermostRows(m_project, tasks);
    SAllFields all;
    GetFieldTable().FillAllFieldsSet(all);
    const CTextFieldList& fields = all.fields;
    std::vector<CTaskKey> keys, numbers;
    CollectCopy(m_project, rows, keys, numbers);
    // Links to tasks outside the copy are left out of its dependency texts.
    const QSet<CTaskKey> copied(keys.begin(), keys.end());
    STaskTextOptions options;
    options.header = true;
    options.keyFilter = &copied;
    const bool written = m_project.ExportTasks(file, fields, rows, options, true);
    UpdateAllViews(nullptr, Hint::BeforeChange);
    FreePreservedOfAllDocuments();
    if (!keys.empty())
        m_viewList.PreserveItemDiffsInAll(keys, numbers);
    return written;
}

bool CProjectDocument::IndentTasks(const std::vector<int>& tasks, bool indent)
{
    const std::vector<CTaskKey> keys = KeysInDisplayOrder(m_project, tasks);
    if (keys.empty())
        return false;
    if (!m_project.IndentChangesAny(keys, indent)) {
        // Nothing would move: the user is told why, and nothing is recorded.
        UiServices().MessageBox(indent ? kNoIndent : kNoOutdent, MB::OK | MB::ICONINFORMATION);
        return false;
    }
    if (!IsLinked()) {
        m_history.AddAction(std::make_unique<CIndentTasksAction>(keys, indent));
        return true;
    }
    ChangeLinkedOutline([&] { LinkedEdits().IndentTasks(m_project, keys, indent); });
    return true;
}

// --- Field edits ------------------------------------------------------------------------

bool CProjectDocument::EditTaskField(int top, int field, const QString& text)
{
    if (!m_project.SetCurrentRow(top))
        return false;
    QString value = text;
    // A code equal to the one the task has by its place keeps no code of its
    // own: for a task without one, nothing changes.
    if (field == FieldId::Vok && value == m_project.FormatOutlineNumber(top)) {
        value.clear();
        if (m_project.FormatTaskFieldAt(top, FieldId::Vok, FieldStyle::PlainOrEmpty).isEmpty())
            return true;
    }
    // The text as the field shows it is no edit: read back it would round
    // what the task holds (500 minutes show as "1.04d", which is 499).
    if (value == m_project.FormatTaskFieldAt(top, field, FieldStyle::Plain))
        return true;
    if (field == FieldId::Duration && m_project.IsSummaryTask(top)) {
        // The subtasks give it; typed, it would be rolled up again at once.
        UiServices().MessageBox(kSummaryDuration, MB::OK | MB::ICONINFORMATION);
        return true;
    }
    std::vector<int> fields;
    QStringList texts;
    const CTaskKey key = m_project.GetTaskUID(top);
    switch (m_project.TestFieldEdit(top, field, value, fields, texts)) {
    case CProjectData::EFieldEdit::Rejected:
        UiServices().MessageBox(LoadResourceString(CProjectData::GetInvalidValueMessageId(field)),
                                MB::OK | MB::ICONWARNING);
        return false;
    case CProjectData::EFieldEdit::Unchanged:
        return true;
    case CProjectData::EFieldEdit::Several: {
        QStringList oldTexts;
        for (const int changed : fields)
            oldTexts << m_project.FormatTaskFieldByUID(key, changed, FieldStyle::Plain);
        m_history.AddAction(std::make_unique<CTaskInfoAction>(key, fields, texts, oldTexts));
        return true;
    }
    case CProjectData::EFieldEdit::Single:
        break;
    }
    const int total = m_project.GetTaskCount();
    m_history.AddAction(std::make_unique<CSetTaskFieldAction>(
        key, field, value, m_project.FormatTaskFieldByUID(key, field, FieldStyle::Plain)));
    if (m_project.GetTaskCount() != total)
        m_history.Clear(); // the edit changed the tasks themselves
    return true;
}

bool CProjectDocument::ApplyFieldChange(CTaskKey key, int field, const QString& text)
{
    return ApplyTaskInfoChange(key, {field}, QStringList{text});
}

FieldEditResult CProjectDocument::StoreTaskField(int row, int field, const QString& text)
{
    return m_project.IsLinked() ? LinkedEdits().SetField(m_project, row, field, text, nullptr)
                                : m_project.SetFieldFromText(row, field, text, true);
}

bool CProjectDocument::ApplyTaskInfoChange(CTaskKey key, const std::vector<int>& fields,
                                           const QStringList& texts)
{
    const int row = m_project.FindTaskIndex(key);
    if (!m_project.SetCurrentRow(row))
        return false;
    const int total = m_project.GetTaskCount();
    bool changed = false, vok = false, rolledUp = false, schedule = false;
    for (size_t n = 0; n < fields.size() && n < static_cast<size_t>(texts.size()); ++n) {
        const int field = fields[n];
        const QString& text = texts[static_cast<qsizetype>(n)];
        bool fieldChanged = false;
        if (field == FieldId::TaskResourceInfo && IsLinked()) {
            // A plan takes assignments as resource names.
            const QString before = m_project.GetTaskAssignments(row);
            m_project.SetTaskAssignments(row, text);
            const QString names = m_project.GetTaskResourceText(row, FieldId::ResourceNames);
            m_project.SetTaskAssignments(row, before);
            fieldChanged = StoreTaskField(row, FieldId::ResourceNames, names) == FieldEditResult::Stored;
        } else if (field == FieldId::TaskResourceInfo) {
            fieldChanged = m_project.GetTaskAssignments(row) != text;
            if (fieldChanged)
                m_project.SetTaskAssignments(row, text);
        } else {
            fieldChanged = StoreTaskField(row, field, text) == FieldEditResult::Stored;
        }
        if (!fieldChanged)
            continue;
        changed = true;
        vok = vok || field == FieldId::Vok;
        rolledUp = rolledUp || IsRolledUp(m_project, field);
        schedule = schedule || FieldMovesSchedule(field);
    }
    if (!changed)
        return false;
    if (!FetchAfterLinkedEdit(total)) {
        int hint = vok ? Hint::Reformat : rolledUp ? Hint::RollupChanged : Hint::FieldChanged;
        const std::vector<int>* scheduledRows = nullptr;
        const std::vector<CTaskKey>* scheduledKeys = nullptr;
        const std::vector<int>* restyledRows = nullptr;
        if (schedule) {
            if (RecalculateSchedule({row}) && !vok) {
                scheduledRows = m_project.ScheduleChangedRows();
                scheduledKeys = m_project.ScheduleChangedKeys();
                restyledRows = m_project.ScheduleRestyledRows();
            }
            hint = Hint::Reformat;
        }
        const int first = fields.empty() || fields.front() == FieldId::TaskResourceInfo ? -1 : fields.front();
        CViewUpdateHint record(hint, first, first);
        if (hint == Hint::FieldChanged)
            record.m_keys.push_back(key);
        // A schedule that redid a few tasks only: the edited task, those
        // whose look changed, then every one it redid.
        if (scheduledRows != nullptr && scheduledKeys != nullptr && restyledRows != nullptr) {
            record.m_flag = true;
            record.m_rows.reserve(1 + restyledRows->size() + scheduledRows->size());
            record.m_rows.push_back(m_project.FindTaskIndex(key));
            record.m_rows.insert(record.m_rows.end(), restyledRows->begin(), restyledRows->end());
            record.SetRestyledCount(static_cast<int>(record.m_rows.size()));
            record.m_rows.insert(record.m_rows.end(), scheduledRows->begin(), scheduledRows->end());
            // The keys of the redone rows come with them; the few restyled
            // ones are looked up.
            record.m_keys.reserve(record.m_rows.size());
            record.m_keys.push_back(key);
            for (const int restyled : *restyledRows)
                record.m_keys.push_back(m_project.GetTaskUID(restyled));
            record.m_keys.insert(record.m_keys.end(), scheduledKeys->begin(), scheduledKeys->end());
        }
        UpdateAllViews(nullptr, hint, &record);
    }
    ShowRefreshStatus();
    return true;
}

bool CProjectDocument::FetchAfterLinkedEdit(int taskCountBefore)
{
    if (!DocumentLink().RefreshesAfterEdits(m_project) || !DocumentLink().IsOutOfDate(m_project))
        return false;
    if (m_project.GetTaskCount() == taskCountBefore)
        DocumentLink().FetchProjectInfo(m_project);
    else
        DocumentLink().RefetchFromProject(m_project);
    UpdateAllViews(nullptr, Hint::Rebuild);
    return true;
}

// --- Text services -------------------------------------------------------------------------

QString CProjectDocument::GetTaskHyperlink(int index) const
{
    const CTaskFieldValues* task = m_project.GetTask(index);
    return task ? m_project.FormatTaskField(task, FieldId::HyperlinkHref, FieldStyle::Plain) : QString();
}

QString CProjectDocument::GetTasksAsText(const CTextFieldList& fields, int pageNumber, int pageCount,
                                         int firstPageNumber) const
{
    return m_project.FormatTitleBlockText(fields, pageNumber, pageCount, firstPageNumber, GetPathName());
}

bool CProjectDocument::ExportTaskOutline(QIODevice& file, const std::vector<int>& tasks)
{
    const CTextFieldList fields{{FieldId::OutlineLevel, FieldStyle::Plain, {}, false},
                                {FieldId::Name, FieldStyle::Plain, {}, false}};
    STaskTextOptions options;
    return m_project.ExportTasks(file, fields, OutermostRows(m_project, tasks), options, false);
}

bool CProjectDocument::ExportTaskOutlineWithIds(QIODevice& file, const std::vector<int>& tasks)
{
    const CTextFieldList fields{{FieldId::Id, FieldStyle::Plain, {}, false},
                                {FieldId::OutlineLevel, FieldStyle::Plain, {}, false},
                                {FieldId::Name, FieldStyle::Plain, {}, false}};
    STaskTextOptions options;
    options.separator = QLatin1Char(',');
    options.header = true;
    return m_project.ExportTasks(file, fields, OutermostRows(m_project, tasks), options, false);
}

bool CProjectDocument::ShowTaskInfo(int index)
{
    if (!m_project.GetTask(index))
        return false;
    // The sheet's edits make their task current; the task the user was on
    // stays so (a chart without one takes the task shown).
    const CTaskKey previousKey = m_project.GetTaskUID(GetTopTaskIndex());
    if (GetTopTaskIndex() < 0)
        m_project.SetCurrentRow(index);
    const bool shown = TaskInfoService().Show(*this, index);
    if (const int row = m_project.FindTaskIndex(previousKey); row >= 0)
        m_project.SetCurrentRow(row);
    return shown;
}

QString CProjectDocument::GetCellText(int row, const CTextFieldList& fields, bool withLabels,
                                      bool labelsAfter, const QString& setTitle) const
{
    QString text;
    for (size_t n = 0; n < fields.size(); ++n) {
        const STextField& entry = fields[n];
        if (n > 0)
            text += QLatin1Char('\t');
        if (entry.field == FieldRange::Blank) {
            text += entry.title;
            if (text.isEmpty() && entry.title.isEmpty())
                text += QLatin1Char(' ');
            continue;
        }
        const QString value = m_project.FormatTaskFieldAt(row, entry.field, entry.format);
        if (entry.field == FieldId::LegendBorders || entry.field == FieldId::LegendFields) {
            if (!entry.titleAfter) {
                text += setTitle;
                if (!setTitle.isEmpty())
                    text += QLatin1Char('\n');
            }
            text += value;
            if (entry.titleAfter)
                text += QLatin1Char('\n') + setTitle;
            continue;
        }
        if (!withLabels) {
            text += value;
            continue;
        }
        if (entry.titleAfter || labelsAfter)
            text += value + entry.title;
        else
            text += entry.title + value;
    }
    return text;
}

bool CProjectDocument::StepFieldValue(QString& text, int delta, int field) const
{
    CTextField edit(text);
    if (!StepFieldValue(edit, delta, field))
        return false;
    text = edit.GetWindowText();
    return true;
}

bool CProjectDocument::StepFieldValue(CTextWindow& edit, int delta, int field) const
{
    const CNumberFormat& numbers = m_project.GetNumberFormat();
    const CScheduleSettings& settings = m_project.Settings();
    switch (GetFieldTable().GetFieldType(field)) {
    case FieldKind::Flag:
        numbers.ToggleYesNoWindowText(edit);
        return true;
    case FieldKind::Duration:
        numbers.StepDurationEdit(edit, delta, CPackedDuration(0, settings.DefaultDurationUnit()).Packed(),
                                 true, false, true);
        return true;
    case FieldKind::Work:
        numbers.StepDurationEdit(edit, delta, CPackedDuration(0, settings.DefaultWorkUnit()).Packed(), false,
                                 false, false);
        return true;
    case FieldKind::Cost:
        m_project.GetCurrencyFormat().StepMoneyEdit(edit, delta);
        return true;
    case FieldKind::Integer:
        StepNumberInWindow(edit, delta, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
        return true;
    case FieldKind::Number:
        numbers.StepDoubleEdit(edit, delta, std::numeric_limits<double>::lowest(),
                               std::numeric_limits<double>::max());
        return true;
    case FieldKind::Percent:
        numbers.StepPercentEdit(edit, delta, 0, 100);
        return true;
    case FieldKind::List:
        GetFieldTable().StepFieldValueWindowText(edit, delta, m_project.GetLanguage(),
                                                 FieldEntryOf(field).slot, 1);
        return true;
    default:
        return false;
    }
}
