#pragma once

#include "dialogs/base/PropertySheet.h"
#include "dialogs/taskinfo/TaskInfoCustomPage.h"
#include "dialogs/taskinfo/TaskInfoFlagsPage.h"
#include "dialogs/taskinfo/TaskInfoGeneralPage.h"
#include "dialogs/taskinfo/TaskInfoHyperlinkPage.h"
#include "dialogs/taskinfo/TaskInfoValues.h"
#include "document/KeptTaskValues.h"

#include <QStringList>

#include <vector>

class CProjectData;

// "Task Information": the sheet in which the user edits one task, either
// the project's current task or a new task about to be inserted at an empty
// row of the task sheet. It never changes the project: it copies every
// value it shows when it opens and, after OK, `CollectChanges` records only
// what changed, each field with its new and old text, for the caller to
// apply as one undoable step.
//
// Example: moving a task's Start from Monday to Wednesday and setting its
// constraint to "Start No Earlier Than" records the constraint date
// Wednesday and the type, both at once.
//
// The Custom page shows any fields the user picks, as a list of rows the
// sheet keeps (field numbers and texts); the program keeps the list of
// fields from one sheet to the next while it runs (not after Cancel).
class CTaskInfoSheet : public CPropertySheet
{
public:
    explicit CTaskInfoSheet(const QString& title, QWidget* parent = nullptr);

    // For the task at row.
    void InitWithFieldList(CProjectData& project, int row, const std::vector<int>& customFields,
                           bool summary);
    // The row the task shown stands at now (after the sheet ran).
    void SetTaskRow(int row) { m_row = row; }
    // For a new task that will get the ID newId.
    void InitDefaults(CProjectData& project, const std::vector<int>& customFields, int newId);
    // After OK: appends the changes to the record and writes the custom
    // rows' fields back into customFields.
    void CollectChanges(CProjectData& project, std::vector<int>& customFields, SFieldChangeRecord& record);

    // The page last active when a sheet closed, for as long as the program runs.
    static int& RememberedPage();

    CTaskInfoGeneralPage& GeneralPage() { return m_general; }
    CTaskInfoCustomPage& CustomPage() { return m_custom; }
    CTaskInfoFlagsPage& FlagsPage() { return m_flags; }
    CTaskInfoHyperlinkPage& HyperlinkPage() { return m_hyperlink; }
    const STaskInfoValues& InitialValues() const { return m_initial; }

    // --- The custom list, for the Custom page ---------------------------------
    int GetCustomCount() const { return static_cast<int>(m_customFields.size()); }
    int GetCustomField(int index) const { return m_customFields[static_cast<std::size_t>(index)]; }
    const QString& GetCustomText(int index) const { return m_customTexts[index]; }
    void SetCustomText(int index, const QString& text) { m_customTexts[index] = text; }
    void SetCustomField(int index, int field) { m_customFields[static_cast<std::size_t>(index)] = field; }
    // Inserts an entry for "ID" before index (appends for a negative one); its index.
    int InsertCustomEntry(int index);
    void RemoveCustomEntry(int index);
    // The entry's text from the task (or the new task's default).
    void LoadCustomValue(int index);
    // On a linked project, the plan's present value of one field of the task.
    void RefetchField(int field);
    // Writes a page's value of the field (-1: of every field the pages
    // edit) into the entries that show it.
    void PushPageValue(int field);
    // The first entry of each field the pages edit sets the pages' copy.
    void PullPageValues();
    // The choices a value cell offers: the yes and no words for a flag, the
    // value names of a list field; empty for other kinds.
    QStringList GetValueOptions(int field) const;
    // The normalised text of a typed value; false when it does not parse
    // for the field (the cell then turns red).
    bool NormaliseCustomText(int field, const QString& text, QString& normalised);
    // Whether an entry's value may be edited in the list.
    bool IsCustomValueReadOnly(int field) const;
    // The first dependency-list field edited in the list; -1 while none.
    int EditedDependencyField() const { return m_editedDependencyField; }
    void SetEditedDependencyField(int field) { m_editedDependencyField = field; }
    // Text of one entry after a resource list was typed into another: every
    // Resource Names, Initials and Group row shows the same assignment.
    void SpreadResourceText(int field, const QString& text);
    CProjectData* Project() const { return m_project; }
    bool IsNewTask() const { return m_newTaskId >= 0; }

    // The formatted value of a field the pages edit.
    QString FormatPageValue(int field) const;

private:
    void SetPageValues();
    QString FormatDate(const COleDateTime& date) const;
    QString FormatDuration(int packed) const;
    // Texts that read back as exactly the value, for what is recorded and
    // for a value typed into the custom list: the shown forms hold less
    // (1.04 days of 500 minutes, a two-digit year, cents of a money value).
    QString ExactDate(const COleDateTime& date) const;
    QString ExactDuration(int packed) const;
    QString ExactMoney(const COleCurrency& value) const;
    QString FormatConstraintType(int type) const;
    bool ParseDate(int field, const QString& text, COleDateTime& date) const;
    QString CurrentText(int field) const;
    // Records a field through the model's derived-field calculation.
    void RecordCalculated(SFieldChangeRecord& record, int field, const QString& newText,
                          const QString& oldText, bool emptyOldForOthers = false);
    void CollectActualDates(SFieldChangeRecord& record, STaskInfoValues& edited);
    void CollectConstraint(SFieldChangeRecord& record, STaskInfoValues& edited);
    // While collecting, each recorded change is tried on the task so that
    // the next derived calculation starts from it; all are taken back at
    // the end, and the caller's action makes them for good.
    void TryRecorded(const SFieldChangeRecord& record);
    void TakeBackTried();

    CProjectData* m_project = nullptr; // not owned
    // The task shown; for a new task the current one, whose read-only
    // rules apply until the new task exists.
    int m_row = -1;
    bool m_summary = false;
    int m_newTaskId = -1;
    int m_editedDependencyField = -1;
    bool m_trying = false;
    std::size_t m_tried = 0; // entries of the record tried on the task
    CKeptTaskValues m_beforeTrying;
    STaskInfoValues m_initial;
    std::vector<int> m_customFields;
    QStringList m_customTexts;

    CTaskInfoGeneralPage m_general;
    CTaskInfoCustomPage m_custom;
    CTaskInfoFlagsPage m_flags;
    CTaskInfoHyperlinkPage m_hyperlink;
};
