#pragma once

#include <QString>

class CProjectDocument;

// The Task Information sheet, which shows and edits every field of one task.
// The application installs the sheet; until it does, the stand-in says
// plainly that the sheet is not there and changes nothing.
class CTaskInfoSheet
{
public:
    virtual ~CTaskInfoSheet() = default;
    // Shows the sheet for the document's current task; the sheet hands its
    // changes to the document as one "Task Information" action. False when
    // the sheet was not shown or was cancelled.
    virtual bool Show(CProjectDocument& document) = 0;
};

// The sheet in force; never null.
CTaskInfoSheet& TaskInfoSheet();
// Installs a sheet (not owned), or the stand-in with nullptr.
void SetTaskInfoSheet(CTaskInfoSheet* sheet);

// What the stand-in tells the user.
QString TaskInfoSheetUnavailableText();
