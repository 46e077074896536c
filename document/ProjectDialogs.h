#pragma once

#include <QString>

class CCalendar;
class CProjectDocument;

// The dialogs through which the document's commands edit the project as a
// whole: field and border titles, roll-ups and its working-time calendar. Each works on what it is given
// and stores it only on OK; the document marks itself modified, tells its
// views and, where the change is undoable, makes the action. The
// application installs the dialogs it has; until it does, the stand-in says
// plainly that a dialog is not there and changes nothing.
class CProjectDialogs
{
public:
    virtual ~CProjectDialogs() = default;

    // Edit the project's custom field titles, border titles and roll-up
    // settings in place; true when OK stored something.
    virtual bool EditFieldNames(CProjectDocument& document) = 0;
    virtual bool EditBorderNames(CProjectDocument& document) = 0;
    virtual bool EditRollups(CProjectDocument& document) = 0;
    // The calendar dialog on a copy of the project's calendar; the copy
    // holds the edited calendar on OK.
    virtual bool EditCalendar(CProjectDocument& document, CCalendar& calendar) = 0;
};

// The dialogs in force; never null.
CProjectDialogs& ProjectDialogs();
// Installs dialogs (not owned), or the stand-in with nullptr.
[[nodiscard]] CProjectDialogs* SetProjectDialogs(CProjectDialogs* dialogs);

// What the stand-in tells the user of a dialog ("Rollup").
QString ProjectDialogUnavailableText(const QString& dialog);
// Tells the user so; false, as a dialog that stored nothing.
bool SayProjectDialogIsNotThere(const char* dialog);
