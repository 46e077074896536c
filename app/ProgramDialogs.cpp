#include "app/ProgramDialogs.h"

#include "dialogs/CalendarDialog.h"
#include "document/DocumentApp.h"
#include "document/ProjectDocument.h"
#include "platform/gui/MessageBoxes.h"

bool CAppProjectDialogs::EditFieldNames(CProjectDocument&)
{
    return SayProjectDialogIsNotThere("Field Names");
}

bool CAppProjectDialogs::EditBorderNames(CProjectDocument&)
{
    return SayProjectDialogIsNotThere("Border Names");
}

bool CAppProjectDialogs::EditRollups(CProjectDocument&)
{
    return SayProjectDialogIsNotThere("Rollup");
}

bool CAppProjectDialogs::EditCalendar(CProjectDocument& document, CCalendar& calendar)
{
    CCalendarDlg dialog(calendar, document.GetProject().GetDateTimeFormat(), DocumentApp().GetAppDirectory(),
                        SafeOwnerWindow());
    if (dialog.exec() != QDialog::Accepted)
        return false;
    calendar = dialog.Calendar();
    return true;
}
