/*
 * Connects a chart document to the program's commands, status panes and view list. The constructor
 * registers handlers that run later, when a command or an update reaches the document. Commands
 * that save, close, renumber, open a dialog or switch views first call CommitEntryIfEditing and
 * stop when it returns false, while Undo and Redo go straight to the history. Renumbering and view
 * switches are handed to the history as actions. The view combo, next, previous and task sheet
 * commands all end in SwitchToView.
 */
#include "app/ProgramDocument.h"

#include "app/CommandIds.h"
#include "app/EntryBar.h"
#include "app/MainFrame.h"
#include "app/ViewBar.h"
#include "dialogs/print/PageLayoutsDialog.h"
#include "dialogs/project/ProjectPropertiesSheet.h"
#include "dialogs/project/ResourcesDialog.h"
#include "document/DocumentApp.h"
#include "document/DocumentLink.h"
#include "document/SwitchViewAction.h"
#include "document/TaskActions.h"
#include "document/ViewUpdateHint.h"
#include "styles/TaskSheetViewStyle.h"
#include "styles/ViewList.h"
#include "styles/ViewStyle.h"

#include <memory>

// The handlers capture this document, so they must not be run after it is gone.
CProgramDocument::CProgramDocument()
{
    AddFileCommands();
    AddHistoryCommands();
    AddTaskCommands();
    AddProjectDialogCommands();
    AddStatusPanes();
    AddViewCommands();
    AddProjectCommands();
    AddLinkCommands();
}

void CProgramDocument::AddFileCommands()
{
    // A value typed into the entry field belongs to the chart that is saved
    // or closed: it is committed first, and a refused value stops the command.
    OnCommand(Cmd::FileSave, [this] {
        if (CommitEntryIfEditing())
            DoFileSave();
    });
    OnCommand(Cmd::FileSaveAs, [this] {
        if (CommitEntryIfEditing())
            DoSave({});
    });
    OnCommand(Cmd::FilePageLayouts, [this] {
        if (CommitEntryIfEditing())
            ShowPageLayoutsDialog(*this);
    });
    OnCommand(Cmd::FileClose, [this] {
        // The order matters: the typed value is committed before SaveModified looks at the chart,
        // and the document closes only when both agree.
        if (CommitEntryIfEditing() && SaveModified())
            OnCloseDocument();
    });
}

void CProgramDocument::AddHistoryCommands()
{
    // While the entry field is typed into, the history hands Undo to the field.
    OnCommand(Cmd::EditUndo, [this] { GetHistory().Undo(); });
    OnCommand(Cmd::EditRedo, [this] { GetHistory().Redo(); });
    OnUpdateCommand(Cmd::EditUndo, [this](CCmdUI& ui) {
        // The tab separates the description from the shortcut shown beside it, so the text changes
        // with the last action while the shortcut stays.
        ui.SetText(GetUndoDescription() + QStringLiteral("\tCtrl+Z"));
        ui.Enable(GetHistory().CanUndo());
    });
    OnUpdateCommand(Cmd::EditRedo, [this](CCmdUI& ui) {
        ui.SetText(GetRedoDescription() + QStringLiteral("\tCtrl+Y"));
        ui.Enable(GetHistory().CanRedo());
    });
}

void CProgramDocument::AddTaskCommands()
{
    OnCommand(Cmd::RenumberTasks, [this] {
        // A linked plan numbers its own tasks.
        if (CommitEntryIfEditing() && !IsLinked())
            GetHistory().AddAction(std::make_unique<CRenumberTasksAction>());
    });
    OnUpdateCommand(Cmd::RenumberTasks, [this](CCmdUI& ui) { ui.Enable(!GetProject().IsLinkActive()); });
    OnCommand(Cmd::TaskInformation, [this] {
        if (CommitEntryIfEditing())
            ShowTaskInfo(GetTopTaskIndex());
    });
}

void CProgramDocument::AddProjectDialogCommands()
{
    OnCommand(Cmd::FileProperties, [this] {
        if (CommitEntryIfEditing())
            ShowProjectProperties(*this, GetTitle() + QStringLiteral(" Properties"), false, 0);
    });
    OnCommand(Cmd::ChartSettings, [this] {
        // The same call as for File Properties but for the last argument, 1 instead of 0. Project
        // Information below differs in title and in the flag before it.
        if (CommitEntryIfEditing())
            ShowProjectProperties(*this, GetTitle() + QStringLiteral(" Properties"), false, 1);
    });
    OnCommand(Cmd::ProjectInfo, [this] {
        if (CommitEntryIfEditing())
            ShowProjectProperties(*this, QStringLiteral("Project Properties"), true, 0);
    });
    OnCommand(Cmd::Resources, [this] {
        // When the entry is refused or the dialog returns false, the function ends here and
        // nothing is fetched from the plan.
        if (!CommitEntryIfEditing() || !ShowResourcesDialog(*this))
            return;
        // A linked chart takes the plan's project information again.
        if (IsLinked())
            DocumentLink().FetchProjectInfo(GetProject());
    });
}

void CProgramDocument::AddStatusPanes()
{
    OnUpdateCommand(Cmd::IndicatorTasks, [this](CCmdUI& ui) {
        QString text;
        if (GetTaskCountText(text)) // else the pane keeps what it shows
            ui.SetText(text);
    });
    OnUpdateCommand(Cmd::IndicatorLinked, [this](CCmdUI& ui) { ui.Enable(IsLinked()); });
}

void CProgramDocument::AddViewCommands()
{
    // The names come from the view bar, which lists the views in its own order.
    const auto switchToComboText = [this](QString (CViewBar::*text)() const) {
        // Before the main frame exists there is no view bar to ask, and the command does nothing.
        if (CMainFrame* frame = GetMainFrame())
            SwitchToView((frame->ViewBar()->*text)());
    };
    // Each handler keeps its own copy of switchToComboText, which is a local of this function and
    // gone by the time a command runs.
    OnCommand(Ctl::ViewCombo, [switchToComboText] { switchToComboText(&CViewBar::GetComboText); });
    OnCommand(Cmd::NextView, [switchToComboText] { switchToComboText(&CViewBar::GetNextComboText); });
    OnCommand(Cmd::PreviousView, [switchToComboText] { switchToComboText(&CViewBar::GetPrevComboText); });
    OnCommand(Cmd::TaskSheetView, [this] { SwitchToTaskSheet(); });
    OnUpdateCommand(Cmd::TaskSheetView, [this](CCmdUI& ui) {
        ui.Enable(true);
        ui.SetCheck(IsTaskSheetCurrent());
    });
}

void CProgramDocument::SwitchToView(const QString& name, bool addedView)
{
    if (!CommitEntryIfEditing())
        return;
    const CViewList& views = GetViewList();
    // An unknown name or the view already shown ends here, so the history gets no step that
    // changes nothing.
    if (views.FindView(name) < 0 || name == views.GetCurrentViewName())
        return;
    // The action holds both names, the old one first: going from "A" to "B" adds an action with
    // "A", "B" and addedView, which tells whether the target view was added for this switch.
    GetHistory().AddAction(std::make_unique<CSwitchViewAction>(views.GetCurrentViewName(), name, addedView));
}

// The result says whether the chart is linked at all. The plan file is checked only while the link
// is active as well, so a linked chart with an inactive link returns true without a check.
bool CProgramDocument::ResetLinkRefresh()
{
    // The out-of-date and refresh-pending flags belong to the link to
    // Microsoft Project, which keeps them while a chart is linked.
    if (!IsLinked())
        return false;
    if (GetProject().IsLinkActive())
        CheckLinkedPlanFile();
    return true;
}

void CProgramDocument::ApplyRegionalSettings()
{
    // The settings are read again before the views are told to reformat, or they would format with
    // the old ones.
    GetProject().RefreshLocaleSettings();
    UpdateAllViews(nullptr, Hint::Reformat);
}

void CProgramDocument::SwitchToTaskSheet()
{
    if (!CommitEntryIfEditing())
        return;
    // Asked before a sheet is added, because afterwards the list has one and the answer would be
    // lost. SwitchToView needs it for its action.
    CViewList& views = GetViewList();
    // A chart without a task sheet gets the default one, with the switch.
    const bool adding = !views.HasTaskSheetView();
    if (adding) {
        views.AddDefaultTaskSheetView();
        // The list has just changed, so the view controls are refreshed before the switch.
        DocumentApp().RefreshViewControls();
    }
    // With the task sheet already shown there is nothing to switch, and no action is added.
    if (IsTaskSheetCurrent())
        return;
    for (int i = 0; i < views.GetCount(); ++i)
        if (dynamic_cast<const CTaskSheetViewStyle*>(views.GetAt(i)) != nullptr) {
            // The first task sheet in list order is taken, and later ones are not considered.
            // SwitchToView commits the entry field again and looks the name up in the list, so the
            // sheet must already be there.
            SwitchToView(views.GetAt(i)->GetName(), adding);
            return;
        }
}

bool CProgramDocument::IsTaskSheetCurrent() const
{
    // The cast gives null for a view of another kind and also for a null pointer, so both count as
    // not current.
    return dynamic_cast<const CTaskSheetViewStyle*>(GetViewList().GetCurrentView()) != nullptr;
}

// Lists tree charts, networks and task sheets in the order of the view list; views of other kinds
// are left out.
QStringList CProgramDocument::GetChartViewNames() const
{
    QStringList names;
    const CViewList& views = GetViewList();
    for (int i = 0; i < views.GetCount(); ++i)
        if (CViewList::IsTreeChartViewStyle(views.GetAt(i)) ||
            CViewList::IsNetworkViewStyle(views.GetAt(i)) ||
            dynamic_cast<const CTaskSheetViewStyle*>(views.GetAt(i)) != nullptr)
            names.append(views.GetAt(i)->GetName());
    return names;
}

QString CProgramDocument::GetCurrentViewName() const
{
    return GetViewList().GetCurrentViewName();
}

QString CProgramDocument::GetUndoDescription() const
{
    // GetUndoText writes into the string passed to it. The result is the bare description, to
    // which AddHistoryCommands adds the shortcut.
    QString text;
    GetHistory().GetUndoText(text);
    return text;
}

QString CProgramDocument::GetRedoDescription() const
{
    QString text;
    GetHistory().GetRedoText(text);
    return text;
}
