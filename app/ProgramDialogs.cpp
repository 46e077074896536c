/*
 * Shows the project dialogs over the program's window and writes their results back on OK. The two
 * title dialogs share RunTitlesDialog; the others carry their own result over. A false return
 * means the dialog was not accepted, though the Rollup dialog may still have replaced the stored
 * defaults.
 */
#include "app/ProgramDialogs.h"

#include "dialogs/commands/CommandDialogs.h"
#include "dialogs/project/CalendarDialog.h"
#include "dialogs/project/RollupDialog.h"
#include "dialogs/project/TitleDialogs.h"
#include "document/DocumentApp.h"
#include "document/ProjectDocument.h"
#include "platform/gui/MessageBoxes.h"

namespace {

bool RunTitlesDialog(CTitlesDlg& dialog)
{
    if (RunCommandDialog(dialog) != QDialog::Accepted)
        return false;
    dialog.SaveTitles();
    return true;
}

} // namespace

bool CAppProjectDialogs::EditFieldNames(CProjectDocument& document)
{
    CFieldNamesDlg dialog(document.GetProject(), SafeOwnerWindow());
    return RunTitlesDialog(dialog);
}

bool CAppProjectDialogs::EditBorderNames(CProjectDocument& document)
{
    CBorderNamesDlg dialog(document.GetProject(), SafeOwnerWindow());
    return RunTitlesDialog(dialog);
}

bool CAppProjectDialogs::EditRollups(CProjectDocument& document)
{
    CRollupDlg dialog(document.GetProject(), SafeOwnerWindow());
    const bool accepted = RunCommandDialog(dialog) == QDialog::Accepted;
    // The defaults were set when asked, whatever became of the dialog.
    if (dialog.DefaultsWereSet() && m_rollupStore != nullptr) {
        // Fields the dialog does not list end up as 0. The table is indexed by field id, not by
        // position in the dialog, and fields and options are paired by position up to the shorter
        // list.
        m_rollupStore->fill(0);
        const std::vector<CRollupDlg::SField>& fields = dialog.Fields();
        for (std::size_t i = 0; i < fields.size() && i < dialog.DefaultOptions().size(); ++i)
            (*m_rollupStore)[static_cast<std::size_t>(fields[i].id)] =
                static_cast<std::uint8_t>(RollupCode(dialog.DefaultOptions()[i]));
    }
    if (!accepted)
        return false;
    dialog.SaveRollups(document.GetProject());
    return true;
}

bool CAppProjectDialogs::EditCalendar(CProjectDocument& document, CCalendar& calendar)
{
    CCalendarDlg dialog(calendar, document.GetProject().GetDateTimeFormat(), DocumentApp().GetAppDirectory(),
                        SafeOwnerWindow());
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // The caller's calendar is overwritten on OK and not touched otherwise; the document supplies
    // just the date format.
    calendar = dialog.Calendar();
    return true;
}
