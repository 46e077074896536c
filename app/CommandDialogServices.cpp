/*
 * Connects the views' dialog interfaces to the actual dialogs. Most methods follow one path: copy
 * the caller's values into a dialog, run it with RunCommandDialog, and copy the results back only
 * if it was accepted, so a cancelled dialog leaves the arguments as they were. The project and
 * parent window, where the caller doesn't pass them, are looked up afresh through CommandProject
 * and CommandParent.
 */
#include "app/CommandDialogServices.h"

#include "dialogs/commands/CommandDialogs.h"
#include "dialogs/format/BorderDialogs.h"
#include "dialogs/format/ChartFormatDialogs.h"
#include "dialogs/format/GroupsDialog.h"
#include "dialogs/print/PageSetupDialog.h"
#include "document/ProjectDocument.h"
#include "model/project/ProjectData.h"
#include "platform/gui/MDIFrameWnd.h"
#include "platform/gui/WinApp.h"

#include <QApplication>

namespace {

// The chart the command came from: the active one. Without a window (a
// test, a command at start-up) the dialogs work on a blank project's
// formats.
const CProjectData& CommandProject()
{
    // Each step may come up empty: no application, no main window, or an active document of
    // another type. Any of these falls through to the blank project.
    if (const CWinApp* app = AfxGetApp())
        if (const CMDIFrameWnd* frame = app->GetMainWnd())
            if (const auto* document = dynamic_cast<const CProjectDocument*>(frame->GetActiveDocument()))
                return document->GetProject();
    // Static because callers receive a reference, and the format dialogs a pointer, that must
    // outlive this call.
    static const CProjectData blank;
    return blank;
}

// Null when no window of the program is active; the dialog then simply has no parent.
QWidget* CommandParent()
{
    return QApplication::activeWindow();
}

} // namespace

// Functions are passed instead of values because the active chart and window change during this
// object's life; values taken here would be those of start-up.
CCommandDialogServices::CCommandDialogServices()
    : m_formatDialogs([] { return &CommandProject(); }, [] { return CommandParent(); })
{
}

bool CCommandDialogServices::EditTrace(STraceSettings& settings)
{
    CTraceDlg dialog(CommandParent());
    dialog.m_direction = static_cast<int>(settings.direction);
    dialog.m_criticalOnly = settings.criticalOnly;
    dialog.m_limited = settings.limited;
    dialog.m_count = settings.limit;
    if (RunCommandDialog(dialog) != QDialog::Accepted)
        return false;
    settings.showAll = dialog.m_showAll;
    if (dialog.m_direction >= 0) // none chosen keeps the last direction
        settings.direction = static_cast<TraceDirection>(dialog.m_direction);
    settings.criticalOnly = dialog.m_criticalOnly;
    settings.limited = dialog.m_limited;
    settings.limit = dialog.m_count;
    return true;
}

bool CCommandDialogServices::EditDependency(SDependencyEdit& link)
{
    const CProjectData& project = CommandProject();
    // A number format carried by the link wins over the project's own.
    CTaskDependencyDlg dialog(link.format != nullptr ? *link.format : project.GetNumberFormat(),
                              project.Settings().DefaultDurationUnit(), CommandParent());
    dialog.m_from = link.predecessorText;
    dialog.m_to = link.successorText;
    dialog.m_type = CTaskDependencyDlg::IndexOfLinkType(link.type);
    dialog.m_lag = link.lag;
    if (RunCommandDialog(dialog) != QDialog::Accepted)
        return false;
    // "(None)" leaves the two tasks unlinked, as "Delete" does.
    const int type = CTaskDependencyDlg::LinkTypeOfIndex(dialog.m_type);
    // On removal the link's type and lag keep their old values, so callers must look at remove
    // first.
    link.remove = dialog.m_delete || type < 0;
    if (!link.remove) {
        link.type = type;
        link.lag = dialog.m_lag;
    }
    return true;
}

bool CCommandDialogServices::EditGroups(const CProjectData& project, CGroupStyle& groups,
                                        CNetworkGroupList& nodes, bool projectSummary)
{
    CGroupsDlg dialog(project, groups, nodes, CommandParent());
    dialog.m_projectSummary = projectSummary;
    if (RunCommandDialog(dialog) != QDialog::Accepted)
        return false;
    dialog.StoreSettings(groups);
    // The edited list moves to the caller without a copy; the old one ends up in the dialog and is
    // destroyed with it.
    std::swap(nodes, dialog.Nodes());
    return true;
}

bool CCommandDialogServices::EditTimescale(CTimebandStyle& timeband)
{
    // The leading :: is needed: without it the name would find this member, not the free function.
    return ::EditTimescale(timeband, CommandProject(), CommandParent());
}

bool CCommandDialogServices::Run(int& choice, int& percent)
{
    CZoomDlg dialog(CommandParent());
    dialog.m_choice = choice;
    dialog.m_percent = percent;
    if (RunCommandDialog(dialog) != QDialog::Accepted)
        return false;
    choice = dialog.m_choice;
    percent = dialog.m_percent;
    return true;
}

SummaryDeletion CCommandDialogServices::AskDeleteSummary(const QString& taskName)
{
    CPlanningWizardDlg dialog(taskName, CommandParent());
    if (RunCommandDialog(dialog) != QDialog::Accepted || dialog.m_choice < 0)
        return SummaryDeletion::Nothing; // nothing chosen deletes nothing
    // The cast relies on the dialog numbering its choices as SummaryDeletion does.
    return static_cast<SummaryDeletion>(dialog.m_choice);
}

bool CCommandDialogServices::EditColumn(SSheetColumn& column, bool& automaticWidth)
{
    CColumnDefinitionDlg dialog(CommandProject(), CommandParent());
    dialog.m_fieldId = column.field;
    dialog.m_title = column.title;
    dialog.m_formatIndex = column.format;
    dialog.m_titleAlign = column.titleAlign;
    dialog.m_dataAlign = column.dataAlign;
    dialog.m_width = column.width;
    if (RunCommandDialog(dialog) != QDialog::Accepted)
        return false;
    column.field = dialog.m_fieldId;
    column.title = dialog.m_title;
    column.format = dialog.m_formatIndex;
    column.titleAlign = dialog.m_titleAlign;
    column.dataAlign = dialog.m_dataAlign;
    // With best fit chosen, column.width keeps its old value and the caller must work out the
    // width from automaticWidth.
    automaticWidth = dialog.m_bestFit;
    if (!dialog.m_bestFit)
        column.width = dialog.m_width;
    return true;
}

bool CCommandDialogServices::EditTextStyles(int& policy, TextStyles& styles, const QStringList& titles)
{
    return m_formatDialogs.EditTextStyles(policy, styles, titles);
}

// The view passed in is ignored; the active window becomes the parent, as for the other commands.
bool CCommandDialogServices::Ask(QWidget*, QString& text)
{
    CGoToDlg dialog(CommandParent());
    if (RunCommandDialog(dialog) != QDialog::Accepted)
        return false;
    text = dialog.m_text;
    return true;
}

bool CCommandDialogServices::Run(SPageSetupChoice& choice)
{
    return RunChartPageSetup(choice);
}

// Unlike the view commands, the block editors use the caller's parent, so the dialog belongs to
// the window that asked for it.
bool CCommandDialogServices::EditCells(CGridStyle& grid, QWidget* parent)
{
    return EditLayoutBlockCells(grid, &CommandProject(), parent);
}

bool CCommandDialogServices::EditBorder(CBorderStyle& border, const CBorderStyle& defaults, QWidget* parent)
{
    CBorderDialog dialog(border, defaults, parent);
    if (RunCommandDialog(dialog) != QDialog::Accepted)
        return false;
    border = dialog.Border();
    return true;
}
