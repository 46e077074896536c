/*
 * Carries the task sheet's edits to the document: values, task operations and the words offered
 * for a field pass through here as thin calls that choose the insert position and turn away
 * unusable input. New tasks from a typed row and from the task information sheet share one helper.
 * Deleting one summary task first goes through the installed Planning Wizard, whose answer decides
 * whether the document is called at all.
 */
#include "charts/sheet/TaskSheetEditing.h"

#include "document/ProjectDocument.h"
#include "document/TaskInfoService.h"
#include "model/fields/FieldStyles.h"

#include "model/fields/FieldIds.h"
#include "model/fields/FieldKind.h"
#include "model/fields/FieldTable.h"
#include "model/format/EnumWords.h"
#include "model/project/InsertRelation.h"
#include "model/project/ProjectData.h"
#include "model/project/ProjectLocale.h"
#include "platform/InstalledService.h"
#include "platform/StringTable.h"
#include "platform/UiServices.h"
#include <QBuffer>

bool EditSheetField(CProjectDocument& document, int task, int field, const QString& text)
{
    return document.EditTaskField(task, field, text);
}

QString StepSheetFieldText(CProjectDocument& document, const QString& text, int delta, int field)
{
    // StepFieldValue changes its argument in place, so it works on a copy and the caller's text
    // stays as it was.
    QString stepped = text;
    document.StepFieldValue(stepped, delta, field);
    return stepped;
}

QStringList FieldOptionWords(const CProjectData& project, int field)
{
    QStringList words;
    const CProjectLocale& table = GetFieldTable();
    const int kind = table.GetFieldType(field);
    if (kind == FieldKind::Flag) {
        // Yes comes first, then no; callers that go by position depend on this order.
        words << project.GetNumberFormat().FormatYesNo(true, YesNoStyle::Capitalised)
              << project.GetNumberFormat().FormatYesNo(false, YesNoStyle::Capitalised);
    } else if (kind == FieldKind::List) {
        // For a list field the slot is the number of its word list, not a place among the fields.
        // The words come in value order, so a word's position is its value.
        const int list = table.GetFieldSlot(field);
        for (int value = 0; value < table.GetEnumValueCount(list); ++value)
            words << table.GetEnumText(project.GetLanguage(), list, value, EnumStyle::Plain);
    }
    return words;
}

bool IsSteppedField(int field)
{
    return CProjectLocale::IsSteppableType(GetFieldTable().GetFieldType(field));
}

QString ProjectSummaryTaskMessage()
{
    return LoadResourceString(StringId::ProjectSummaryTaskLocked);
}

QByteArray SheetTasksAsData(CProjectDocument& document, const std::vector<int>& tasks)
{
    // The document writes to a device, so a memory buffer collects the bytes. When the copy fails
    // the result is empty, even if part of it had already been written.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (!document.CopyTasksAsText(buffer, tasks))
        return {};
    return buffer.data();
}

bool DeleteSheetTasks(CProjectDocument& document, const std::vector<int>& tasks, bool withSubtasks,
                      TaskRemoval kind)
{
    return document.DeleteTasks(tasks, withSubtasks, kind);
}

bool PasteSheetTasks(CProjectDocument& document, const QString& data, int beforeTask)
{
    // Blank rows of the row map have negative values and name no task to paste before, so the
    // document isn't asked.
    if (beforeTask < 0)
        return false;
    return document.PasteTasksFromData(data, InsertRelation::Before, true, beforeTask);
}

bool InsertSheetTasks(CProjectDocument& document, int task, int count, bool after)
{
    // Below the top task's row is its first subtask's place.
    const InsertRelation relation = !after      ? InsertRelation::Before
                                    : task == 0 ? InsertRelation::AsFirstChild
                                                : InsertRelation::AfterSubtree;
    // With after set, task 0 gets the new tasks as its first children, since a place after its
    // whole subtree would lie outside the project's outline.
    return document.InsertTasks(task, relation, count);
}

bool ShiftSheetTaskIds(CProjectDocument& document, int firstId, int count)
{
    return document.InsertOrDeleteTask(firstId, count);
}

bool IndentSheetTasks(CProjectDocument& document, const std::vector<int>& tasks, bool indent)
{
    return document.IndentTasks(tasks, indent);
}

namespace {

// A new task from an empty row: after the last task's branch; in a project
// of its own task alone, as that task's first subtask.
bool AddSheetTaskFields(CProjectDocument& document, const std::vector<int>& fields, const QStringList& texts)
{
    // Display indices start at 0, so a project of four tasks gives 3. A result of 0 means that
    // only the project summary task exists, which is why the relation changes below.
    const int last = document.GetProject().GetTaskCount() - 1;
    return document.EditTaskFields(last,
                                   last == 0 ? InsertRelation::AsFirstChild : InsertRelation::AfterSubtree,
                                   CTaskKey(0), fields, texts);
}

} // namespace

bool AddSheetTask(CProjectDocument& document, int field, const QString& text)
{
    // Fields and texts are parallel lists, matched by position; here each holds one entry.
    return AddSheetTaskFields(document, {field}, {text});
}

void ShowSheetTaskInfo(CProjectDocument& document, int task, int newId)
{
    if (task >= 0) {
        document.ShowTaskInfo(task);
        return;
    }
    // The dialog fills both lists, and they're used only when it returns true. After a cancel no
    // task is added.
    std::vector<int> fields;
    QStringList texts;
    // OK makes the task, with its defaults where the sheet changed nothing.
    if (TaskInfoService().ShowForNewTask(document, newId, fields, texts))
        AddSheetTaskFields(document, fields, texts);
}

bool MoveOrCopySheetTasks(CProjectDocument& document, const std::vector<int>& tasks, int target, bool copy)
{
    return document.CopyOrMoveTasks(InsertRelation::Before, tasks, target, copy);
}

namespace {

class CPlanningWizardQuestion : public CPlanningWizard
{
public:
    SummaryDeletion AskDeleteSummary(const QString& taskName) override
    {
        // The name stands in two places, and a single arg() call fills both, because it replaces
        // every occurrence of the lowest numbered marker.
        const QString text =
            QStringLiteral(
                "The Planning Wizard is not available in this version of Tessival yet; it asks here.\n\n"
                "You are deleting a summary task.\n\n"
                "Yes: Delete '%1' and its subtasks.\n"
                "No: Delete '%1' but keep its subtasks.\n"
                "Cancel: don't delete any tasks.")
                .arg(taskName);
        switch (AfxMessageBox(text, MB::YESNOCANCEL | MB::ICONQUESTION)) {
        case ID::YES:
            return SummaryDeletion::WithSubtasks;
        case ID::NO:
            return SummaryDeletion::KeepSubtasks;
        // Cancel and any answer other than Yes or No end here, so an unclear reply deletes
        // nothing.
        default:
            return SummaryDeletion::Nothing;
        }
    }
};

CInstalledService<CPlanningWizard, CPlanningWizardQuestion> g_planningWizard;

} // namespace

CPlanningWizard& PlanningWizard()
{
    return g_planningWizard.Get();
}

CPlanningWizard* SetPlanningWizard(CPlanningWizard* wizard)
{
    // The result is marked nodiscard in the header, so a caller has to take the pointer handed
    // back.
    return g_planningWizard.Install(wizard);
}

bool DeleteTasksAskingForSummary(CProjectDocument& document, const std::vector<int>& tasks)
{
    const CProjectData& project = document.GetProject();
    // The size test comes first, so front() is read only when there is exactly one task. An empty
    // list returns false without reaching the document; several tasks go with their subtasks and
    // no question, even if summaries are among them.
    if (tasks.size() != 1 || !project.IsSummaryTask(tasks.front()))
        return !tasks.empty() && document.DeleteTasks(tasks, true, TaskRemoval::Delete);
    const QString name = project.FormatTaskFieldAt(tasks.front(), FieldId::Name, FieldStyle::Plain);
    const SummaryDeletion choice = PlanningWizard().AskDeleteSummary(name);
    const bool withSubtasks = choice == SummaryDeletion::WithSubtasks;
    // Nothing makes both tests false, so the document isn't called and the caller sees false, just
    // as when the document refuses.
    return (withSubtasks || choice == SummaryDeletion::KeepSubtasks) &&
           document.DeleteTasks(tasks, withSubtasks, TaskRemoval::Delete);
}
