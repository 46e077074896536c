// The chart document's commands on the project as a whole and on its link
// to a data source (the properties sheet and the resources are
// AddProjectDialogCommands'). Each commits a half-typed entry first; a refused entry
// stops the command.
#include "app/ProgramDocument.h"

#include "app/CommandIds.h"
#include "app/EntryBar.h"
#include "app/ViewsDialog.h"
#include "document/DocumentApp.h"
#include "document/DocumentLink.h"
#include "platform/CmdTarget.h"

#include <functional>

namespace {

// Runs a document operation once a pending entry is committed.
std::function<void()> AfterEntry(const std::function<void()>& operation)
{
    return [operation] {
        if (CommitEntryIfEditing())
            operation();
    };
}

} // namespace

void CProgramDocument::AddProjectCommands()
{
    OnCommand(Cmd::ViewsDialog, AfterEntry([this] { ShowViewsDialog(*this); }));
    OnCommand(Cmd::FieldNames, AfterEntry([this] { EditFieldNames(); }));
    OnCommand(Cmd::BorderNames, AfterEntry([this] { EditBorderNames(); }));
    OnCommand(Cmd::Rollup, AfterEntry([this] { EditRollups(); }));
    OnCommand(Cmd::WorkingTime, AfterEntry([this] { EditCalendar(); }));
    // Kept for the menus of earlier versions; the fields are customized in
    // the Field Names dialog.
    OnCommand(Cmd::CustomizeFields, [] {});
    for (int id : {Cmd::ViewsDialog, Cmd::FieldNames, Cmd::BorderNames, Cmd::Rollup, Cmd::WorkingTime,
                   Cmd::CustomizeFields})
        OnUpdateCommand(id, [](CCmdUI& ui) { ui.Enable(true); });
}

void CProgramDocument::AddLinkCommands()
{
    OnCommand(Cmd::Unlink, AfterEntry([this] { UnlinkFromDataSource(); }));
    OnUpdateCommand(Cmd::Unlink, [this](CCmdUI& ui) {
        ui.Enable(IsLinked());
        ui.SetText(GetUnlinkMenuText());
    });
    OnCommand(Cmd::FetchProjectInfo, AfterEntry([this] { FetchProjectInfo(); }));
    OnCommand(Cmd::RefreshAndReset, AfterEntry([this] { RefetchFromPlan(); }));
    for (int id : {Cmd::FetchProjectInfo, Cmd::RefreshAndReset})
        OnUpdateCommand(id, [this](CCmdUI& ui) { ui.Enable(GetProject().IsLinkActive()); });
    OnCommand(Cmd::Resync, AfterEntry([this] { ResyncLink(); }));
    OnCommand(Cmd::GotoProject, AfterEntry([this] { GotoProject(); }));
    for (int id : {Cmd::Resync, Cmd::GotoProject})
        OnUpdateCommand(id, [](CCmdUI& ui) { ui.Enable(true); });
    // A linked chart's tasks live in its plan, which the other edition
    // cannot reach.
    for (int id : {Cmd::GotoTessival, Cmd::GotoMorrendt}) {
        OnCommand(id, AfterEntry([this] {
                      if (DocumentApp().IsOtherEditionInstalled() && !IsLinked())
                          HandOverToOtherEdition();
                  }));
        OnUpdateCommand(
            id, [this](CCmdUI& ui) { ui.Enable(DocumentApp().IsOtherEditionInstalled() && !IsLinked()); });
    }
}
