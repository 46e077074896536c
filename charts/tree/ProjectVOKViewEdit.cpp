/*
 * Connects the chart's menu commands and keys to the tree control, the current style and the
 * project document. A handler that changes one of these first commits an open entry in the entry
 * field and gives up when that entry is refused. Outline commands change the tree control directly
 * and finish in MarkLayoutChanged, which records the change and lays the chart out again, while
 * indenting works on the document's tasks. Keys arrive through the event filter installed by
 * RegisterEditCommands, and OnKeyDown answers true for a key it has used up.
 */
#include "charts/tree/ProjectVOKView.h"

#include "charts/lumtreeview/ChartCommands.h"
#include "charts/lumtreeview/CustomBoxSettings.h"
#include "charts/lumtreeview/WbsEditRules.h"
#include "document/ChartDocumentAdapter.h"
#include "document/EntryField.h"
#include "document/FindSettings.h"
#include "document/ProjectDocument.h"
#include "lumtree/LumTreeChart.h"
#include "lumtree/Navigator.h"
#include "model/fields/BoxStyles.h"
#include "model/fields/FieldIds.h"
#include "model/fields/FieldStyles.h"
#include "model/project/ProjectLocale.h"
#include "platform/KeyLocks.h"
#include "platform/UiServices.h"
#include "platform/VirtualKeys.h"
#include "styles/BorderStyle.h"
#include "styles/CellStyle.h"
#include "styles/GridStyle.h"
#include "styles/ItemStyle.h"
#include "styles/VOKViewStyle.h"

#include <QApplication>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>

#include <algorithm>

// The editing commands and keys of the work-breakdown chart: the outline,
// inserting and deleting tasks and the keys; what the network chart
// shares is in LumTreeViewEdit.cpp.

namespace {

// One flag for the whole program, not one per view: switching the mode in one window switches it
// in the others too.
bool g_insertDragMode = false;

} // namespace

bool CProjectVOKView::IsInsertDragMode()
{
    return g_insertDragMode;
}

void CProjectVOKView::SetInsertDragMode(bool on)
{
    g_insertDragMode = on;
}

// Common last step of the outline commands. A view without a document skips only the modified mark
// and still gets its new layout; callers that name no box have changed more than one branch or the
// chart as a whole.
void CProjectVOKView::MarkLayoutChanged(LumTreeHandle item)
{
    if (CProjectDocument* document = GetProjectDocument())
        document->SetModifiedFlag();
    Recalculate(Chart(), item);
    InvalidateItemSettings();
    m_changed = true;
    UpdateOverChart();
}

void CProjectVOKView::FetchSubtasksOfSelection()
{
    CProjectDocument* document = GetProjectDocument();
    if (document == nullptr || !document->IsLinked())
        return;
    const CProjectData& project = document->GetProject();
    // Tasks are handed over by key, not by row. Leaf tasks and boxes without a task, whose index
    // is negative, are passed over.
    std::vector<CTaskKey> summaries;
    for (const LumTreeHandle item : SelectedOrCurrent()) {
        const int task = TaskOfItem(item);
        if (task >= 0 && project.IsSummaryTask(task))
            summaries.push_back(project.GetTaskUID(task));
    }
    // A selection without summary tasks asks the plan for nothing.
    if (!summaries.empty())
        document->FetchSubtasksFromPlan(summaries, false);
}

void CProjectVOKView::RegisterEditCommands()
{
    // Key presses go to the chart window, not to its viewport; without this filter eventFilter
    // would not see them and OnKeyDown would not run.
    ChartWindow()->installEventFilter(this);
    RegisterOutlineCommands();
    RegisterInsertCommands();
    RegisterBoxEditCommands();
    OnCommand(ChartCmd::FormatChart, [this] { OnFormatChart(); });
    OnUpdateCommand(ChartCmd::FormatChart, [](CCmdUI& ui) { ui.Enable(); });
    OnCommand(ChartCmd::SwitchDragMode, [] { SetInsertDragMode(!IsInsertDragMode()); });
    // With the chart flag set, OnLeftPress starts the insert drag inside a box whatever the mode
    // says, so the switch would have no effect and is disabled.
    OnUpdateCommand(ChartCmd::SwitchDragMode, [this](CCmdUI& ui) {
        ui.Enable(!Chart().GetChartFlag());
        ui.SetCheck(IsInsertDragMode());
    });
}

bool CProjectVOKView::OnFormatChart()
{
    CProjectDocument* document = GetProjectDocument();
    if (document == nullptr || !EntryField().CommitIfEditing())
        return false;
    CVOKViewStyle& style = CurrentStyle();
    CChartDocumentAdapter adapter(*document, m_items);
    if (style.OnFormatChart(Chart(), &adapter) == 0)
        return false;
    // Reached only when the style reports a change: a result of 0 leaves style, document and
    // layout untouched.
    style.SetChanged(true);
    document->SetModifiedFlag();
    Recalculate(LTRC::SIZES | LTRC::POSITIONS);
    return true;
}

// --- The outline ------------------------------------------------------------------------

void CProjectVOKView::RegisterOutlineCommands()
{
    // Asks only for a document, not whether the selection has subtasks; the handlers sort out the
    // boxes that do not apply.
    const auto editable = [this](CCmdUI& ui) { ui.Enable(GetProjectDocument() != nullptr); };
    OnCommand(ChartCmd::HideSubtasks, [this] {
        if (!EntryField().CommitIfEditing())
            return;
        // A partly collapsed branch still shows some boxes, so it is collapsed as well; boxes
        // without subtasks and branches already collapsed are left alone.
        for (const LumTreeHandle item : SelectedOrCurrent())
            if (const BranchState state = BoxState(item);
                state == BranchState::Expanded || state == BranchState::PartlyCollapsed)
                Chart().CollapseBranch(item);
        MarkLayoutChanged();
    });
    OnUpdateCommand(ChartCmd::HideSubtasks, editable);
    OnCommand(ChartCmd::ShowSubtasks, [this] {
        if (!EntryField().CommitIfEditing())
            return;
        // Comes before the box states are read. SelectedOrCurrent is called again afterwards, so
        // no box handle from before the fetch is used.
        FetchSubtasksOfSelection();
        // Collapsed, or holding boxes Show only Summary Tasks left out.
        for (const LumTreeHandle item : SelectedOrCurrent())
            if (const BranchState state = BoxState(item);
                state == BranchState::Collapsed || state == BranchState::PartlyCollapsed)
                Chart().ExpandBranch(item);
        MarkLayoutChanged();
    });
    OnUpdateCommand(ChartCmd::ShowSubtasks, editable);
    OnCommand(ChartCmd::ShowAllSubtasks, [this] {
        if (!EntryField().CommitIfEditing())
            return;
        if (CProjectDocument* document = GetProjectDocument())
            document->FetchSubtasksFromPlan({}, true);
        // Handle 0 names no box: this command does not depend on the selection, unlike Show
        // Subtasks, which expands box by box.
        Chart().ExpandBranch(0);
        MarkLayoutChanged();
    });
    OnUpdateCommand(ChartCmd::ShowAllSubtasks, editable);
    OnCommand(ChartCmd::FocusBranch, [this] {
        if (!EntryField().CommitIfEditing())
            return;
        const CLumTreeCtrl& chart = Chart();
        // Works as a toggle. With no focused branch the current box becomes the focus; with one, 0
        // is passed to end the focus, whichever box is current. The check mark below uses the same
        // test.
        chart.FocusBranch(chart.GetNextItem(LTGN::FOCUSROOT, 0) == 0 ? m_currentItem : 0);
        MarkLayoutChanged();
    });
    OnUpdateCommand(ChartCmd::FocusBranch, [this](CCmdUI& ui) {
        ui.Enable(GetProjectDocument() != nullptr);
        ui.SetCheck(Chart().GetNextItem(LTGN::FOCUSROOT, 0) != 0);
    });
    OnCommand(ChartCmd::ShowSummaryOnly, [this] {
        const CProjectDocument* document = GetProjectDocument();
        if (document == nullptr || !EntryField().CommitIfEditing())
            return;
        const CLumTreeCtrl& chart = Chart();
        std::vector<LumTreeHandle> summaries;
        // The walk over the tree is finished before ShowOnly is called, so the tree does not
        // change under the loop.
        for (LumTreeHandle item = chart.GetNextItem(LTGN::ROOT, 0); item != 0; item = chart.GetNextItem(item))
            if (const int task = TaskOfItem(item); task >= 0 && document->GetProject().IsSummaryTask(task))
                summaries.push_back(item);
        chart.ShowOnly(summaries);
        MarkLayoutChanged();
    });
    OnUpdateCommand(ChartCmd::ShowSummaryOnly, editable);
    OnCommand(ChartCmd::ProjectSummaryTask, [this] {
        if (!EntryField().CommitIfEditing())
            return;
        // The chart holds the present state. The inverted value goes to the chart and to the
        // style, which must agree.
        const bool shown = !Chart().GetShowRoot();
        Chart().SetShowRoot(shown);
        CurrentStyle().SetProjectSummary(shown);
        MarkLayoutChanged();
    });
    OnUpdateCommand(ChartCmd::ProjectSummaryTask, [this](CCmdUI& ui) { ui.SetCheck(Chart().GetShowRoot()); });
}

// --- Inserting and deleting -------------------------------------------------------------

bool CProjectVOKView::CanInsert() const
{
    // The top box is refused as a reference for inserting. A new first child is possible there all
    // the same, because InsertByDirection does not ask this method for that case.
    const LumTreeHandle top = Chart().GetNextItem(LTGN::ROOT, 0);
    return GetProjectDocument() != nullptr && m_currentItem != 0 && m_currentItem != top;
}

// Turns a direction on the screen into a place in the outline in two steps: orientation and list
// layout give the logical move, and the move gives the relation to the current box. The insert
// commands and the insert drag of the mouse both come through here.
bool CProjectVOKView::InsertByDirection(ScreenDirection direction)
{
    const int orientation = CurrentStyle().Get(CVOKViewStyle::Orientation);
    const std::optional<InsertRelation> position =
        WbsEdit::InsertRelationOfMove(LogicalMove(orientation, IsCurrentListed(), direction));
    // Some moves have no matching relation, and others need a reference box below the top. Both
    // cases beep and leave the project as it is.
    if (!position || (*position != InsertRelation::AsFirstChild && !CanInsert())) {
        QApplication::beep();
        return false;
    }
    return InsertAtPosition(*position);
}

void CProjectVOKView::RegisterInsertCommands()
{
    const std::pair<int, ScreenDirection> directions[] = {{ChartCmd::InsertLeft, ScreenDirection::Left},
                                                          {ChartCmd::InsertRight, ScreenDirection::Right},
                                                          {ChartCmd::InsertAbove, ScreenDirection::Up},
                                                          {ChartCmd::InsertBelow, ScreenDirection::Down}};
    for (const auto& [command, direction] : directions) {
        // The direction is copied into the handler, since the loop variable is gone by the time
        // the command runs.
        OnCommand(command, [this, direction = direction] {
            if (EntryField().CommitIfEditing())
                InsertByDirection(direction);
        });
        // Stricter than InsertByDirection: a right-to-left chart and the top box disable all four
        // directions, even one that would give a first child.
        OnUpdateCommand(command, [this](CCmdUI& ui) {
            ui.Enable(CurrentStyle().Get(CVOKViewStyle::Orientation) != LTOR::RIGHTLEFT && CanInsert());
        });
    }
    const std::pair<int, InsertRelation> positions[] = {
        {ChartCmd::InsertBefore, InsertRelation::Before},
        {ChartCmd::InsertAfter, InsertRelation::AfterSubtree},
        {ChartCmd::InsertSummary, InsertRelation::AsParent},
        {ChartCmd::InsertSubtask, InsertRelation::AsFirstChild}};
    for (const auto& [command, relation] : positions)
        OnCommand(command, [this, position = relation] {
            if (EntryField().CommitIfEditing())
                InsertAtPosition(position);
        });
    OnUpdateCommand(ChartCmd::InsertSummary, [this](CCmdUI& ui) { ui.Enable(CanInsert()); });
    OnCommand(ChartCmd::Delete, [this] {
        if (EntryField().CommitIfEditing())
            DeleteSelection();
    });
    // Greater than 0 shuts out two cases at once: row 0, the project summary task, and the
    // negative index of a box without a task.
    OnUpdateCommand(ChartCmd::Delete, [this](CCmdUI& ui) { ui.Enable(TaskOfItem(m_currentItem) > 0); });
    for (const bool indent : {true, false}) {
        const int id = indent ? ChartCmd::Indent : ChartCmd::Outdent;
        OnCommand(id, [this, indent] {
            CProjectDocument* document = GetProjectDocument();
            if (document == nullptr || !EntryField().CommitIfEditing())
                return;
            // The command is enabled by the current box alone, but the selection may hold the
            // project summary task as well, so the list has to be filtered here. If only row 0 was
            // selected, nothing is left and the document is not called.
            std::vector<int> tasks = TasksOfBranches(SelectedOrCurrent());
            std::erase(tasks, 0); // the project summary task has no level to change
            if (!tasks.empty())
                document->IndentTasks(tasks, indent);
        });
        OnUpdateCommand(id, [this](CCmdUI& ui) { ui.Enable(TaskOfItem(m_currentItem) > 0); });
    }
}

// --- Alignment and placement ----------------------------------------------------------

bool CProjectVOKView::OnKeyDown(QKeyEvent* event)
{
    // The result goes back to Qt through eventFilter: true stops the key here, false lets it go on
    // to the chart control.
    const bool ctrl = (event->modifiers() & Qt::ControlModifier) != 0;
    const bool shift = (event->modifiers() & Qt::ShiftModifier) != 0;
    // With Scroll Lock on the arrow keys scroll the chart and leave the
    // current box where it is (the control takes virtual-key codes).
    const int arrow = event->key() == Qt::Key_Left    ? VK_LEFT
                      : event->key() == Qt::Key_Up    ? VK_UP
                      : event->key() == Qt::Key_Right ? VK_RIGHT
                      : event->key() == Qt::Key_Down  ? VK_DOWN
                                                      : 0;
    // Tested before the switch, so that with Scroll Lock on the Up key scrolls too and does not
    // meet the top box test below.
    if (arrow != 0 && ReadKeyLocks().scroll) {
        Chart().Scroll(arrow, true);
        return true;
    }
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        SendFrameCommand(ChartCmd::TaskInformation);
        return true;
    case Qt::Key_F2:
        return OnFieldKey(event->key(), event->modifiers(), event->text());
    case Qt::Key_Delete:
        // Shift+Delete is the older shortcut for Cut. Both go to the frame as commands, so the
        // handlers registered for them do the work.
        SendFrameCommand(shift ? ChartCmd::Cut : ChartCmd::Delete);
        return true;
    case Qt::Key_Insert:
        // If both modifiers are down, Ctrl wins and the key copies. Insert alone is not used here
        // and goes on to the control.
        if (ctrl || shift) { // Ctrl+Insert copies, Shift+Insert pastes
            SendFrameCommand(ctrl ? ChartCmd::Copy : ChartCmd::PasteBefore);
            return true;
        }
        return false;
    case Qt::Key_Tab:
    // Qt reports Shift+Tab as a key of its own, Key_Backtab, so both have to be named.
    case Qt::Key_Backtab:
        return OnFieldKey(event->key(), event->modifiers(), event->text());
    case Qt::Key_Up: {
        // The parent of a first-level box is the top box: refused while hidden.
        const CLumTreeCtrl& chart = Chart();
        // Up leads to the parent only in some layouts; in the others it moves between siblings or
        // to a child, and the test below must not stop it.
        const TreeMove move = LogicalMove(CurrentStyle().Get(CVOKViewStyle::Orientation), IsCurrentListed(),
                                          ScreenDirection::Up);
        const LumTreeHandle parent = chart.GetNextItem(LTGN::PARENT, m_currentItem);
        // Answering true swallows the key, so the control cannot make the hidden top box current.
        // Example: the current box is on the first level and the top box is hidden; its parent
        // equals the root, and the current box stays where it is. With Ctrl held the key goes
        // through.
        if (!ctrl && move == TreeMove::Parent && parent != 0 && parent == chart.GetNextItem(LTGN::ROOT, 0) &&
            !chart.GetShowRoot())
            return true;
        return false;
    }
    default:
        break;
    }
    return OnFieldKey(event->key(), event->modifiers(), event->text());
}
