#include "app/ProgramDialogs.h"

#include "dialogs/CalendarDialog.h"
#include "document/DocumentApp.h"
#include "document/ProjectDocument.h"
#include "platform/UiServices.h"
#include "platform/gui/MessageBoxes.h"

namespace {

bool NotThereYet(const char* dialog)
{
    AfxMessageBox(ProjectDialogUnavailableText(QString::fromLatin1(dialog)), MB::OK | MB::ICONINFORMATION);
    return false;
}

} // namespace

bool CAppProjectDialogs::EditResources(CProjectDocument&)
{
    return NotThereYet("Resources");
}

bool CAppProjectDialogs::EditFieldNames(CProjectDocument&)
{
    return NotThereYet("Field Names");
}

bool CAppProjectDialogs::EditBorderNames(CProjectDocument&)
{
    return NotThereYet("Border Names");
}

bool CAppProjectDialogs::EditRollups(CProjectDocument&)
{
    return NotThereYet("Rollup");
}

bool CAppProjectDialogs::EditProjectProperties(CProjectDocument&, const QString&, int, bool,
                                               SProjectProperties&)
{
    return NotThereYet("Properties");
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
