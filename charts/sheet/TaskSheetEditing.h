#pragma once

#include "document/TaskRemoval.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

class CProjectData;
class CProjectDocument;

// What the task sheet's edits ask of the document and the model, in one
// place: a typed value stored (undoable), a value stepped by the spin
// arrows and the words a yes/no or list field offers.

// Stores the text in the field of the task (a display index) as the user's
// edit; false when the value does not parse (nothing changes; the field's
// message has been shown).
bool EditSheetField(CProjectDocument& document, int task, int field, const QString& text);
// The text stepped by delta in the field's unit or word list.
QString StepSheetFieldText(CProjectDocument& document, const QString& text, int delta, int field);
// The two yes/no words of a flag field or the words of a list field; empty
// for other fields.
QStringList FieldOptionWords(const CProjectData& project, int field);
// Fields whose values the spin arrows step.
bool IsSteppedField(int field);

// "You cannot delete or modify a project summary task. ..."
QString ProjectSummaryTaskMessage();

// The task operations of the sheet's commands, each one undoable step of
// the document; false when the document refused or nothing changed.
QByteArray SheetTasksAsData(CProjectDocument& document, const std::vector<int>& tasks);
bool DeleteSheetTasks(CProjectDocument& document, const std::vector<int>& tasks, bool withSubtasks,
                      TaskRemoval kind);
bool PasteSheetTasks(CProjectDocument& document, const QString& data, int beforeTask);
// count new tasks before the task (a display index), or after it with its
// subtasks: one undoable step.
bool InsertSheetTasks(CProjectDocument& document, int task, int count, bool after);
// Task IDs from firstId on shifted by count (blank rows of a linked plan).
bool ShiftSheetTaskIds(CProjectDocument& document, int firstId, int count);
bool IndentSheetTasks(CProjectDocument& document, const std::vector<int>& tasks, bool indent);
// A new task after the last one, with the one field typed into an empty row.
bool AddSheetTask(CProjectDocument& document, int field, const QString& text);
// The Task Information sheet of a task, or (task -1) of a new task with
// the ID it would get.
void ShowSheetTaskInfo(CProjectDocument& document, int task, int newId);
bool MoveOrCopySheetTasks(CProjectDocument& document, const std::vector<int>& tasks, int target, bool copy);

// The answers to the Planning Wizard's question before a summary task is
// deleted, in the order of its dialog's buttons.
enum class SummaryDeletion : int { WithSubtasks = 0, KeepSubtasks = 1, Nothing = 2 };

// The Planning Wizard's question before a summary task is deleted. The
// program installs its dialog; until then a plain question box asks,
// saying that the wizard is not there yet.
class CPlanningWizard
{
public:
    virtual ~CPlanningWizard() = default;
    virtual SummaryDeletion AskDeleteSummary(const QString& taskName) = 0;

protected:
    CPlanningWizard() = default;
    CPlanningWizard(const CPlanningWizard&) = default;
    CPlanningWizard& operator=(const CPlanningWizard&) = default;
};

CPlanningWizard& PlanningWizard();
[[nodiscard]] CPlanningWizard* SetPlanningWizard(CPlanningWizard* wizard);

// The delete commands of the sheet and the charts: one summary task asks
// the Planning Wizard first (with or without its subtasks, or nothing);
// anything else goes with its subtasks. False when nothing was deleted.
bool DeleteTasksAskingForSummary(CProjectDocument& document, const std::vector<int>& tasks);
