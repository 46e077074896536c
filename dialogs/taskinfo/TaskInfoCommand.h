#pragma once

#include "document/TaskInfoService.h"

#include <functional>
#include <vector>

class CProjectData;
class CTaskInfoSheet;

// The Task Information sheet behind the document's command and the task
// sheet's empty rows: opens the sheet on the task, and after OK turns what
// changed into one "Task Information" action (none when nothing changed),
// or into the field texts of a new task. It keeps the custom list's fields
// from one sheet to the next for as long as the program runs.
class CTaskInfoSheetService : public CTaskInfoService
{
public:
    CTaskInfoSheetService();
    ~CTaskInfoSheetService() override;

    bool Show(CProjectDocument& document, int row) override;
    bool ShowForNewTask(CProjectDocument& document, int newId, std::vector<int>& fields,
                        QStringList& texts) override;

    // The custom list's fields, kept by the service or in a store of the
    // caller's (the program's settings keep them between runs).
    std::vector<int>& CustomFields() { return *m_customFields; }
    void SetCustomFieldStore(std::vector<int>* store) { m_customFields = store ? store : &m_ownFields; }

    // The folder the Hyperlink page's Browse makes files relative to (the
    // program's document folder; not owned, may be null).
    void SetDocumentFolder(const QString* folder) { m_documentFolder = folder; }

    // Runs a prepared sheet and gives its result (QDialog::Accepted or
    // Rejected); the program runs it modally, tests fill it in instead
    // (for every service; nullptr restores the modal run).
    using Runner = std::function<int(CTaskInfoSheet& sheet)>;
    [[nodiscard]] static Runner* SetRunner(Runner* runner);

private:
    int Run(CTaskInfoSheet& sheet);

    const QString* m_documentFolder = nullptr; // not owned
    std::vector<int> m_ownFields;
    std::vector<int>* m_customFields = &m_ownFields; // not owned when it is the caller's
};

// "Task Information (ID: 4)", "Summary Task Information (ID: 1)" with
// " - External" for a task of another project, for the task at index.
QString TaskInfoSheetTitle(const CProjectData& project, int index);
