#pragma once

#include "app/ProjectDocumentSeam.h"
#include "document/ProjectDocument.h"

#include <QString>
#include <QStringList>

// The chart document as the program's windows use it. Besides what the
// windows ask of it (CProjectDocumentSeam) it carries the document-wide
// commands the menus and bars show: Save, Save As and Close (a half-typed
// entry is committed first, or the command does nothing), Undo and Redo
// with the history's texts ("Undo Insert Task\tCtrl+Z"), and the status
// panes of the task count ("12 Tasks (3 Hidden)") and of the link
// ("LINKED" while the chart is linked to a plan), the choice of its named
// view in the view bar (Next View and Previous View step through it) and
// the Views dialog, the project-wide dialogs (properties, calendar,
// resources, titles, roll-ups), the link to a data source (unlink, fetch,
// refresh, resync) and the hand-over to the other edition.
class CProgramDocument : public CProjectDocument, public CProjectDocumentSeam
{
public:
    CProgramDocument();

    bool ResetLinkRefresh() override;
    void ApplyRegionalSettings() override;
    QStringList GetChartViewNames() const override;
    // Shows the chart's first task sheet in the window, after giving a
    // chart without one the default task sheet; undoable as a view switch.
    void SwitchToTaskSheet();
    bool IsTaskSheetCurrent() const;
    QString GetCurrentViewName() const override;
    QString GetUndoDescription() const override;
    QString GetRedoDescription() const override;

    // Shows another named view, undoably; nothing for the current view or
    // a name the list does not hold. addedView: the view was added for the
    // switch, and Undo takes it out again.
    void SwitchToView(const QString& name, bool addedView = false);

private:
    void AddFileCommands();
    void AddHistoryCommands();
    void AddTaskCommands();
    // Project Properties, Chart Settings, Project Info and Resources.
    void AddProjectDialogCommands();
    void AddStatusPanes();
    void AddViewCommands();
    // ProgramDocumentCommands.cpp: the chart's project as a whole and its
    // link to a data source.
    void AddProjectCommands();
    void AddLinkCommands();
    // LinkedPlanCheck.cpp: on activation, a plan changed behind the chart
    // is offered for a refresh, and one gone from where the link says
    // leads to the Resynchronize dialog.
    void CheckLinkedPlanFile();
    void ResynchronizeLostPlan();
};
