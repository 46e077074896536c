#pragma once

#include <QString>
#include <QStringList>

#include <vector>

class CProjectDocument;

// Opens the Task Information sheet, which shows and edits every field of
// one task. The dialogs library installs the sheet; until it does, the
// stand-in says plainly that the sheet is not there and changes nothing.
class CTaskInfoService
{
public:
    virtual ~CTaskInfoService() = default;
    // Shows the sheet for the task at row; the sheet hands its changes to
    // the document as one "Task Information" action. False when the sheet
    // was not shown or was cancelled.
    virtual bool Show(CProjectDocument& document, int row) = 0;
    // Shows the sheet for a task about to be inserted with the ID newId;
    // on OK fills the field numbers and texts the new task is to get.
    virtual bool ShowForNewTask(CProjectDocument& document, int newId, std::vector<int>& fields,
                                QStringList& texts) = 0;
};

// The service in force; never null.
CTaskInfoService& TaskInfoService();
// Installs a service (not owned), or the stand-in with nullptr.
[[nodiscard]] CTaskInfoService* SetTaskInfoService(CTaskInfoService* service);

// What the stand-in tells the user.
QString TaskInfoSheetUnavailableText();
