/*
 * Connects the network chart's commands to handlers that gather their input from the current box,
 * the selected boxes or the context point, and supplies the enabled, checked and text state for
 * menus and indicators. Changes that can be undone, such as hiding bands, formatting groups,
 * locking, laying out selected boxes or editing grid lines, become actions in the document's
 * history. Folding, tracing and the full layout instead change the style or the layout directly,
 * then run LayoutNow and after it CalculateChart. The handlers share m_layout for the grid and the
 * hidden tasks, m_currentItem for the current box, and m_tracing with m_trace for the trace.
 */
#include "charts/lumtreeview/ChartCommands.h"
#include "charts/network/ProjectNetworkView.h"

#include "charts/export/BoxChartWebChart.h"
#include "charts/export/WebExport.h"
#include "charts/network/GroupsDialog.h"

#include "charts/networklayout/NetworkGroupFolding.h"
#include "charts/networklayout/NetworkLayoutInput.h"
#include "document/BoxCellsAction.h"
#include "document/ChartDocumentAdapter.h"
#include "document/EntryField.h"
#include "document/FormatActions.h"
#include "document/ProjectDocument.h"
#include "document/ViewActions.h"
#include "model/fields/FieldIds.h"
#include "model/fields/TaskKind.h"
#include "model/format/NumberFormat.h"
#include "model/format/PackedDuration.h"
#include "model/project/ProjectData.h"
#include "model/project/TaskFieldValues.h"
#include "model/project/TaskLink.h"
#include "platform/UiServices.h"
#include "styles/GroupStyle.h"
#include "styles/NetworkGroupList.h"
#include "styles/NetworkGroupNode.h"
#include "styles/NetworkViewStyle.h"
#include "styles/TimebandStyle.h"
#include "styles/ViewFormatDialogs.h"

#include <algorithm>
#include <climits>
#include <deque>
#include <functional>
#include <memory>

// The layout commands of the network chart: layout, lock, trace and the
// rows and columns of the layout grid.

using namespace netlayout;

void CProjectNetworkView::RegisterNetworkCommands()
{
    RegisterMarkCommands();
    RegisterBandCommands();
    RegisterOutlineCommands();
    RegisterLayoutCommands();
    RegisterGridCommands();
}

// The marks the view shows and the project's own box.
void CProjectNetworkView::RegisterMarkCommands()
{
    // The three marks the view shows or not: a change of the view, not undoable.
    struct SToggle
    {
        int command;
        int setting;
    };
    static constexpr SToggle kToggles[] = {{ChartCmd::ProgressMarks, CNetworkViewStyle::Progress},
                                           {ChartCmd::OutlineSymbols, CNetworkViewStyle::OutlineSymbols},
                                           {ChartCmd::HyperlinkSymbols, CNetworkViewStyle::HyperlinkSymbols}};
    for (const SToggle& toggle : kToggles) {
        // The lambdas keep their own copy of the table entry, because they run long after this
        // loop has ended.
        OnCommandAfterEntry(toggle.command, [this, toggle] {
            CNetworkViewStyle& style = CurrentStyle();
            // A nonzero value counts as on, so a stored 5 becomes 0 and a stored 0 becomes 1.
            const int value = style.Value(toggle.setting) != 0 ? 0 : 1;
            style.SetValue(toggle.setting, value);
            style.SetChanged(true);
            // The style is changed even without a document; there is then just nothing to mark as
            // modified.
            if (CProjectDocument* document = GetProjectDocument())
                document->SetModifiedFlag();
            // The progress marks are also held by the chart control, so the new value is handed on
            // to it; the other two settings get no such call and just the repaint below.
            if (toggle.setting == CNetworkViewStyle::Progress)
                Chart().SetProgressMarks(value != 0);
            ChartWindow()->viewport()->update();
            UpdateOverChart();
        });
        OnUpdateCommand(toggle.command, [this, toggle](CCmdUI& ui) {
            ui.Enable();
            ui.SetCheck(CurrentStyle().Value(toggle.setting) != 0);
        });
    }
    // Project Summary Task: the project's own box stays out of the chart;
    // under outline grouping its heading shows above the phases from now on.
    OnCommandAfterEntry(ChartCmd::ProjectSummaryTask, [this] {
        CProjectDocument* document = GetProjectDocument();
        if (document == nullptr)
            return;
        document->SetModifiedFlag();
        Chart().SetShowRoot(false);
        CNetworkViewStyle& style = CurrentStyle();
        const CGroupStyle& groups = style.Groups();
        // Without outline groups on show there is no heading to turn on, so the command ends with
        // the root hidden and without a new layout.
        if (groups.Value(CGroupStyle::Show) == 0 ||
            groups.Value(CGroupStyle::GroupBy) != CGroupStyle::ByOutline)
            return;
        style.SetProjectSummary(true);
        // The project's heading is taken from the first group node; the test is needed because
        // front() on an empty list is undefined.
        if (!style.GroupNodes().empty())
            style.GroupNodes().front()->headerShown = true;
        style.SetChanged(true);
        // The layout comes before the chart's sizes and positions are recalculated, the order kept
        // wherever both are called here.
        LayoutNow();
        CalculateChart(LTRC::SIZES | LTRC::POSITIONS);
    });
    OnUpdateCommand(ChartCmd::ProjectSummaryTask, [this](CCmdUI& ui) {
        ui.Enable();
        ui.SetCheck(Chart().GetShowRoot());
    });
}

// Time bands and groups, and the insertion of a task.
void CProjectNetworkView::RegisterBandCommands()
{
    // The band commands: hiding is an undoable change of the view; showing
    // and formatting open the Timescale and Groups dialogs.
    OnCommandAfterEntry(ChartCmd::ShowTimescale, [this] { ToggleBands(true); });
    OnCommandAfterEntry(ChartCmd::ShowGroups, [this] { ToggleBands(false); });
    OnUpdateCommand(ChartCmd::ShowTimescale, [this](CCmdUI& ui) {
        ui.Enable();
        ui.SetCheck(CurrentStyle().Timeband().Value(CTimebandStyle::Show) != 0);
    });
    OnUpdateCommand(ChartCmd::ShowGroups, [this](CCmdUI& ui) {
        ui.Enable();
        ui.SetCheck(CurrentStyle().Groups().Value(CGroupStyle::Show) != 0);
    });
    OnCommandAfterEntry(ChartCmd::FormatTimescale, [this] { OnFormatTimescale(); });
    OnCommandAfterEntry(ChartCmd::FormatGroups, [this] { OnFormatGroups(); });
    // Formatting is offered just while the chart flag is set, whereas the two Show commands above
    // stay enabled regardless of it.
    const auto networkMode = [this](CCmdUI& ui) { ui.Enable(Chart().GetChartFlag()); };
    OnUpdateCommand(ChartCmd::FormatTimescale, networkMode);
    OnUpdateCommand(ChartCmd::FormatGroups, networkMode);
    OnCommandAfterEntry(ChartCmd::InsertAfter, [this] { OnInsertTask(); });
    OnUpdateCommand(ChartCmd::InsertAfter, [this](CCmdUI& ui) {
        const CProjectDocument* document = GetProjectDocument();
        // The same condition that OnInsertTask tests first: a new task is placed relative to an
        // existing one, so an empty project offers no place for it.
        ui.Enable(document != nullptr && document->GetProject().GetTaskCount() > 0);
    });
}

// The outline commands on the chart's groups.
void CProjectNetworkView::RegisterOutlineCommands()
{
    const auto grouped = [this](CCmdUI& ui) {
        ui.Enable(CurrentStyle().Groups().Value(CGroupStyle::Show) != 0);
    };
    OnCommandAfterEntry(ChartCmd::HideSubtasks, [this] {
        FoldGroups([](GroupList& groups, int current) {
            // current is -1 when the current box has no group. A group that is already closed is
            // left alone, so repeating the command doesn't open it again.
            if (current >= 0 && !groups[At(current)].closed)
                CloseGroup(groups, current);
        });
    });
    OnUpdateCommand(ChartCmd::HideSubtasks, grouped);
    OnCommandAfterEntry(ChartCmd::FocusBranch, [this] {
        FoldGroups([](GroupList& groups, int current) {
            // An existing focus is cleared first, whichever group has it, so moving the focus to
            // another group takes two runs: one to clear it and one to set it.
            if (FindFocusedGroup(groups) >= 0)
                ClearFocus(groups);
            else if (current >= 0)
                FocusOnGroup(groups, current);
        });
    });
    OnUpdateCommand(ChartCmd::FocusBranch, [this](CCmdUI& ui) {
        ui.Enable(CurrentStyle().Groups().Value(CGroupStyle::Show) != 0);
        ui.SetCheck(std::any_of(CurrentStyle().GroupNodes().begin(), CurrentStyle().GroupNodes().end(),
                                [](const auto& node) { return node->focus; }));
    });
    OnCommandAfterEntry(ChartCmd::ShowSummaryOnly, [this] {
        FoldGroups([](GroupList& groups, int) {
            // Goes through the whole list and ignores the current group, so this works without a
            // current box too.
            for (SLayoutGroup& group : groups)
                group.contentShown = false;
        });
    });
    OnUpdateCommand(ChartCmd::ShowSummaryOnly, grouped);
    OnCommandAfterEntry(ChartCmd::ShowAllSubtasks, [this] {
        // Every group open and every task shown again, a trace ended; a
        // chart linked to a plan first catches up with the plan's tasks.
        m_tracing = false;
        // The hidden tasks must be cleared before FoldGroups below, because its LayoutNow would
        // otherwise run with the trace's list still in place.
        m_layout.SetHiddenTasks({});
        // The refresh also precedes FoldGroups, which reads the group list from the style at its
        // start; refreshed later, the plan's changes would miss this layout.
        if (CProjectDocument* document = GetProjectDocument(); document != nullptr && document->IsLinked())
            document->RefreshIfOutOfDate();
        FoldGroups([](GroupList& groups, int) { ShowAllGroups(groups); });
    });
    OnUpdateCommand(ChartCmd::ShowAllSubtasks, [](CCmdUI& ui) { ui.Enable(); });
}

// Layout, the lock of the boxes' positions and the trace.
void CProjectNetworkView::RegisterLayoutCommands()
{
    OnCommandAfterEntry(ChartCmd::LayoutNow, [this] { OnLayoutNow(); });
    OnCommandAfterEntry(ChartCmd::LayoutSelected, [this] { OnLayoutSelected(); });
    // Both layout commands need a locked view as well as the chart flag, while the lock command
    // below needs the flag alone, so that it can set the lock in the first place.
    const auto whenLocked = [this](CCmdUI& ui) {
        ui.Enable(Chart().GetChartFlag() && CurrentStyle().IsLocked());
    };
    OnUpdateCommand(ChartCmd::LayoutNow, whenLocked);
    OnUpdateCommand(ChartCmd::LayoutSelected, whenLocked);
    OnCommandAfterEntry(ChartCmd::LockBoxPositions, [this] { OnLockBoxPositions(); });
    OnUpdateCommand(ChartCmd::LockBoxPositions, [this](CCmdUI& ui) {
        ui.Enable(Chart().GetChartFlag());
        ui.SetCheck(CurrentStyle().IsLocked());
    });
    OnUpdateCommand(ChartCmd::IndicatorLock, [this](CCmdUI& ui) {
        ui.Enable();
        // The indicator is switched off by an empty text, not by disabling it, and print preview
        // shows it empty even for a locked view.
        ui.SetText(!IsInPrintPreview() && CurrentStyle().IsLocked() ? QStringLiteral("LOCK") : QString());
    });
    OnCommandAfterEntry(ChartCmd::Trace, [this] { OnTrace(); });
    // Ending a trace happens at once, while starting one goes through the dialog in OnTrace, which
    // may be cancelled and leave m_tracing false.
    OnCommandAfterEntry(ChartCmd::TraceToggle, [this] {
        if (m_tracing)
            EndTrace();
        else
            OnTrace();
    });
    const auto withCurrent = [this](CCmdUI& ui) { ui.Enable(m_currentItem != 0); };
    OnUpdateCommand(ChartCmd::Trace, withCurrent);
    OnUpdateCommand(ChartCmd::ResetPosition, withCurrent);
    OnUpdateCommand(ChartCmd::TraceToggle, [this](CCmdUI& ui) {
        ui.Enable(m_currentItem != 0);
        ui.SetCheck(m_tracing);
    });
    OnUpdateCommand(ChartCmd::IndicatorTrace, [this](CCmdUI& ui) {
        ui.Enable();
        ui.SetText(!IsInPrintPreview() && m_tracing ? QStringLiteral("TRACE") : QString());
    });
}

// Rows and columns of the layout grid, inserted or deleted at the context point.
void CProjectNetworkView::RegisterGridCommands()
{
    // Two flags describe the four commands, so one handler and one update handler serve them all:
    // row chooses between row and column, insert between inserting and deleting.
    struct SRowColumn
    {
        int command;
        bool row;
        bool insert;
    };
    static constexpr SRowColumn kRowColumn[] = {{ChartCmd::InsertRow, true, true},
                                                {ChartCmd::InsertColumn, false, true},
                                                {ChartCmd::DeleteRow, true, false},
                                                {ChartCmd::DeleteColumn, false, false}};
    for (const SRowColumn& entry : kRowColumn) {
        OnCommandAfterEntry(entry.command, [this, entry] {
            ChangeRowOrColumn(RowColumnPoint(entry.insert, true), entry.row, entry.insert);
        });
        OnUpdateCommand(entry.command, [this, entry](CCmdUI& ui) {
            // The point must lie in a cell of the grid; deleting needs its
            // row or column empty.
            const QPoint at = RowColumnPoint(entry.insert, false);
            // ClientToChart converts the point in place. The tests run from left to right, so a
            // negative x is never converted, and the cell is looked up below just for a point that
            // was converted successfully.
            LumTreePoint point{at.x(), at.y()};
            bool inside = at.x() >= 0 && Chart().GetChartFlag() && Chart().ClientToChart(point);
            SCellAtPoint cell;
            if (inside) {
                cell = m_layout.CellAtChartPoint(point.x, point.y);
                inside = cell.inside;
            }
            // A row is looked up together with its group and a column together with its band, so
            // being empty means empty within that group or band, not across the whole chart.
            const bool empty = inside && (entry.row ? m_layout.Grid().IsRowEmpty(cell.row, cell.group)
                                                    : m_layout.Grid().IsColumnEmpty(cell.column, cell.band));
            ui.Enable(inside && (entry.insert || empty));
        });
    }
}

// Finds the client point for a row or column command. With take the context point is fetched
// through TakeContextPoint, as the command itself does; the update handler passes false and merely
// reads m_contextPoint, so asking for the state doesn't use the point up. A negative x means there
// is no point. Inserting may then fall back on the current box, but deleting may not and gets the
// negative point back.
QPoint CProjectNetworkView::RowColumnPoint(bool insert, bool take)
{
    const QPoint context = take ? TakeContextPoint() : m_contextPoint;
    if (context.x() >= 0 || !insert)
        return context;
    LumTreeRect box;
    // One unit inside the corner, so that the point falls within the box and not on its edge: a
    // box at left 40, top 20 gives (41, 21).
    if (m_currentItem != 0 && Chart().GetPartRect(m_currentItem, LTPART::BOX, box))
        return QPoint(box.left + 1, box.top + 1);
    return QPoint(-1, -1);
}

// Runs one change on the groups' folding state. The callback gets a working list made from the
// style's nodes and the place of the current box's group, or -1, which it must check before using
// it as an index. The change goes straight into the style and adds no step to the history.
void CProjectNetworkView::FoldGroups(const std::function<void(GroupList& groups, int current)>& fold)
{
    CNetworkViewStyle& style = CurrentStyle();
    CNetworkGroupList& nodes = style.GroupNodes();
    GroupList groups = LayoutGroupsOf(nodes);
    // The group of the current box, by its place in the list.
    int current = -1;
    CProjectDocument* document = GetProjectDocument();
    const int task = TaskOfItem(m_currentItem);
    SCellKey cell;
    // The layout finds cells by the task's unique ID, not its row. The result is a place in the
    // list and not a group ID: with group IDs 7, 3, 9 and a cell in group 3, current becomes 1.
    // Without a document, a task or a cell it stays -1.
    if (document != nullptr && task >= 0 &&
        m_layout.GetTaskCell(static_cast<int>(document->GetProject().GetTaskUID(task).Value()), cell))
        for (std::size_t i = 0; i < groups.size() && current < 0; ++i)
            if (groups[i].id == cell.group)
                current = static_cast<int>(i);
    fold(groups, current);
    // The callback changed just the working list; this carries its flags back to the style's nodes
    // and so has to come before LayoutNow.
    KeepGroupFlags(groups, nodes);
    style.SetChanged(true);
    if (document != nullptr)
        document->SetModifiedFlag();
    LayoutNow();
    CalculateChart(LTRC::SIZES | LTRC::POSITIONS);
}

// Hides a band that is shown, or opens its dialog if it is hidden. The result tells whether a
// change was made, so a cancelled dialog gives false.
bool CProjectNetworkView::ToggleBands(bool timescale)
{
    CProjectDocument* document = GetProjectDocument();
    CNetworkViewStyle& style = CurrentStyle();
    const bool shown = timescale ? style.Timeband().Value(CTimebandStyle::Show) != 0
                                 : style.Groups().Value(CGroupStyle::Show) != 0;
    if (!shown)
        return timescale ? OnFormatTimescale() : OnFormatGroups();
    // The actions name the view instead of pointing to it. The name must therefore lead back to
    // this very style in the document's list; otherwise the action would reach another view or
    // none.
    if (document == nullptr || document->GetViewList().FindViewByName(style.GetName()) != &style)
        return false;
    if (timescale) {
        // The action takes the style before and after, so the change is made on a copy and the
        // view's own style still supplies the old values.
        CTimebandStyle hidden = style.Timeband();
        hidden.SetValue(CTimebandStyle::Show, 0);
        document->GetHistory().AddAction(
            std::make_unique<CFormatTimescaleAction>(style.GetName(), style.Timeband(), hidden));
    } else {
        // Hiding the groups doesn't touch their nodes, so the same list is passed as both the old
        // and the new one.
        CGroupStyle hidden = style.Groups();
        hidden.SetValue(CGroupStyle::Show, 0);
        document->GetHistory().AddAction(
            std::make_unique<CFormatGroupsAction>(style.GetName(), style.Groups(), hidden, style.GroupNodes(),
                                                  style.GroupNodes(), style.IsLocked()));
    }
    return true;
}

// The dialog edits copies of the group style and its nodes. They reach the view through one
// history action, and just if something the user can change differs; cancelling, or confirming
// without a change, returns false and leaves no step to undo.
bool CProjectNetworkView::OnFormatGroups()
{
    CProjectDocument* document = GetProjectDocument();
    CNetworkViewStyle& style = CurrentStyle();
    if (document == nullptr || document->GetViewList().FindViewByName(style.GetName()) != &style)
        return false;
    CGroupStyle groups = style.Groups();
    CNetworkGroupList nodes;
    CopyGroupNodeList(style.GroupNodes(), nodes);
    if (!GroupsDialog().EditGroups(document->GetProject(), groups, nodes, style.GetProjectSummary()))
        return false;
    const CGroupStyle& before = style.Groups();
    // The layout's working values in the nodes are no change of the user's.
    const auto sameGroup = [](const auto& a, const auto& b) {
        return a->id == b->id && a->level == b->level && a->name == b->name &&
               a->headerShown == b->headerShown && a->contentShown == b->contentShown &&
               a->closed == b->closed && a->hidden == b->hidden && a->focus == b->focus;
    };
    // The sizes are compared first because std::equal reads as many nodes from the second list as
    // the first one has, and would run past the end of a shorter list.
    if (groups == before && nodes.size() == style.GroupNodes().size() &&
        std::equal(nodes.begin(), nodes.end(), style.GroupNodes().begin(), sameGroup))
        return false;
    // Locked boxes keep their cells unless the grouping itself changed;
    // then undo puts them back where they stand now.
    bool regrouped = groups.Value(CGroupStyle::Show) != before.Value(CGroupStyle::Show) ||
                     groups.Value(CGroupStyle::GroupBy) != before.Value(CGroupStyle::GroupBy);
    // The fields matter just when the groups are formed by fields: a different field left behind
    // under outline grouping doesn't count as regrouping. One differing level is enough.
    if (groups.Value(CGroupStyle::GroupBy) == CGroupStyle::ByFields)
        for (int level = 0; level < CGroupStyle::kLevelCount; ++level)
            regrouped = regrouped || groups.GetField(level) != before.GetField(level);
    std::vector<SSavedPosition> positions;
    // Cells are saved just for a locked view whose grouping changed; in the other cases the action
    // receives an empty list.
    if (style.IsLocked() && regrouped)
        positions = NetworkGridCells(m_layout.Grid());
    document->GetHistory().AddAction(std::make_unique<CFormatGroupsAction>(
        style.GetName(), before, groups, style.GroupNodes(), nodes, style.IsLocked(), std::move(positions)));
    return true;
}

bool CProjectNetworkView::OnFormatTimescale()
{
    CNetworkViewStyle& style = CurrentStyle();
    CTimebandStyle edited = style.Timeband();
    // Cancelling and confirming unchanged values both end here, so no undo step is made that would
    // do nothing.
    if (!NetworkDialogs().EditTimescale(edited) || edited == style.Timeband())
        return false;
    CProjectDocument* document = GetProjectDocument();
    if (document != nullptr && document->GetViewList().FindViewByName(style.GetName()) == &style) {
        document->GetHistory().AddAction(
            std::make_unique<CFormatTimescaleAction>(style.GetName(), style.Timeband(), edited));
        return true;
    }
    // A view of no document's list has no history: the bands change at once.
    style.Timeband() = edited;
    style.SetChanged(true);
    LayoutNow();
    CalculateChart(LTRC::SIZES | LTRC::POSITIONS);
    return true;
}

// Appends to two parallel lists: fields[i] is set from texts[i]. Both stay as they were when
// groups are hidden or when the grouping gives the new task no values, as under outline grouping
// outside the milestones group.
void CProjectNetworkView::NewTaskFieldsForGroup(int group, std::vector<int>& fields, QStringList& texts) const
{
    // In the milestones group a new task has no duration; under field
    // grouping it takes the names of the group's path into the grouping
    // fields the user may edit.
    const CProjectDocument* document = GetProjectDocument();
    const CNetworkViewStyle& style = CurrentStyle();
    const CGroupStyle& groups = style.Groups();
    if (document == nullptr || groups.Value(CGroupStyle::Show) == 0)
        return;
    const CProjectData& project = document->GetProject();
    // The task is not made yet, so no row holds it: it is never an outside task.
    constexpr int kNewTaskRow = -1;
    if (group == CNetworkGroupNode::kMilestonesId) {
        // Tested before the kind of grouping, so a new milestone gets its zero duration under
        // field grouping too, and no path names. The value is written in the project's own number
        // format because the lists carry texts.
        fields.push_back(FieldId::Duration);
        texts.append(project.GetNumberFormat().FormatPackedDurationEx(
            CPackedDuration(0, DurationUnit::Days).Packed(), DurationStyle::Letters));
        return;
    }
    if (groups.Value(CGroupStyle::GroupBy) != CGroupStyle::ByFields)
        return;
    const QStringList path =
        FillGroupPathNames(style.GroupNodes(), FindGroupNodeById(style.GroupNodes(), group));
    // A level of the path pairs with the grouping field of the same level. With fields A and B and
    // the path North, Paint, the task gets A = North and B = Paint; if A is read-only, just B =
    // Paint is passed on.
    for (qsizetype level = 0; level < path.size(); ++level) {
        const int field = groups.GetField(static_cast<int>(level));
        if (field != FieldRange::Blank && !project.IsFieldReadOnly(kNewTaskRow, field, TaskKind::Ordinary)) {
            fields.push_back(field);
            texts.append(path[level]);
        }
    }
}

bool CProjectNetworkView::OnInsertTask()
{
    CProjectDocument* document = GetProjectDocument();
    if (document == nullptr || document->GetProject().GetTaskCount() == 0)
        return false;
    CProjectData& project = document->GetProject();
    // Without a current box (a chart of the top task alone) the new task
    // follows the last one; beside the top task, or the only one, it goes
    // below it.
    const int current = TaskOfItem(m_currentItem);
    // In a project of five tasks without a current box this gives task 4, and the new one follows
    // its subtree. With task 0 current, the new task becomes its first child instead.
    const int task = current >= 0 ? current : project.GetTaskCount() - 1;
    const InsertRelation relation = task == 0 || project.GetTaskCount() == 1 ? InsertRelation::AsFirstChild
                                                                             : InsertRelation::AfterSubtree;
    // With groups shown the new task joins the current box's group.
    std::vector<int> fields;
    QStringList texts;
    SCellKey cell;
    // A task that has no cell in the layout leaves both lists empty, and the new task is then
    // inserted without group values.
    if (m_layout.GetTaskCell(static_cast<int>(project.GetTaskUID(task).Value()), cell))
        NewTaskFieldsForGroup(cell.group, fields, texts);
    // With values to set, the insertion and the fields go to the document in one call; the key 0
    // stands in for a task that doesn't exist yet.
    return fields.empty() ? document->InsertTask(task, relation)
                          : document->EditTaskFields(task, relation, CTaskKey(0), fields, texts);
}

// Returns task indices in ascending order, without duplicates and without a task that lies below
// another returned one. With nothing selected the current box counts as the selection; the list is
// empty if that has no task either.
std::vector<int> CProjectNetworkView::SelectedTasks() const
{
    std::vector<int> tasks;
    const CProjectDocument* document = GetProjectDocument();
    if (document == nullptr)
        return tasks;
    const CProjectData& project = document->GetProject();
    const CLumTreeCtrl& chart = Chart();
    // Walks through the chart's items from the root on. Items without a task give a negative index
    // and are left out.
    for (LumTreeHandle item = chart.GetNextItem(LTGN::ROOT, 0); item != 0; item = chart.GetNextItem(item))
        if (chart.IsItemSelected(item))
            if (const int task = TaskOfItem(item); task >= 0)
                tasks.push_back(task);
    if (tasks.empty() && TaskOfItem(m_currentItem) >= 0)
        tasks.push_back(TaskOfItem(m_currentItem));
    // In display order, a task below an already listed summary left out,
    // whatever order the boxes were selected in: no task is handled twice.
    std::sort(tasks.begin(), tasks.end());
    // unique removes just neighbouring duplicates, so it relies on the sort above, as does the
    // binary search below.
    tasks.erase(std::unique(tasks.begin(), tasks.end()), tasks.end());
    std::vector<int> kept;
    for (const int task : tasks) {
        bool below = false;
        // Climbs through all the ancestors, since the selected summary may be several levels up,
        // and stops at the first one found or at the top. If 2, 3 and 7 are selected and 3 lies
        // below 2, then 2 and 7 are kept.
        for (int parent = project.FindParentIndex(task); parent >= 0 && !below;
             parent = project.FindParentIndex(parent))
            below = std::binary_search(tasks.begin(), tasks.end(), parent);
        if (!below)
            kept.push_back(task);
    }
    return kept;
}

// Lays out the whole chart anew and gives up the lock, which must go first so that the layout runs
// on an unlocked view. This changes the style directly, without a history action.
void CProjectNetworkView::OnLayoutNow()
{
    CNetworkViewStyle& style = CurrentStyle();
    style.SetLocked(false);
    LayoutNow();
    CalculateChart(LTRC::SIZES | LTRC::POSITIONS);
}

// Works out new cells for the selected boxes and records them as one action. False means there was
// no document, no selected task or no box that would move.
bool CProjectNetworkView::OnLayoutSelected()
{
    CProjectDocument* document = GetProjectDocument();
    if (document == nullptr)
        return false;
    const CProjectData& project = document->GetProject();
    std::vector<int> uids;
    std::vector<CTaskKey> keys;
    // The two lists grow together, so entry i of both is the same task: the grid is asked by plain
    // number, the action by key.
    for (const int task : SelectedTasks()) {
        uids.push_back(static_cast<int>(project.GetTaskUID(task).Value()));
        keys.push_back(project.GetTaskUID(task));
    }
    if (uids.empty())
        return false;
    // The layout is tried on a copy, so m_layout still has the old cells when the two sets are
    // compared.
    CNetworkLayoutGrid changed = m_layout.Grid();
    netlayout::LayoutTasks(changed, LayoutInputFromProject(project, CurrentStyle()), uids);
    // The old and the new cell of each box, for the document's action.
    std::vector<CLayoutTasksAction::SCell> before;
    std::vector<CLayoutTasksAction::SCell> after;
    for (const auto& cell : m_layout.Grid().GetBoxCells(uids))
        before.push_back({cell.row, cell.column});
    for (const auto& cell : changed.GetBoxCells(uids))
        after.push_back({cell.row, cell.column});
    // Equal sizes must be established first, because std::equal takes the length from the first
    // list alone.
    if (before.size() == after.size() &&
        std::equal(before.begin(), before.end(), after.begin(),
                   [](const auto& a, const auto& b) { return a.row == b.row && a.column == b.column; }))
        return false; // nothing would move: no step for Undo
    // The new cells are passed ahead of the old ones. Both lists have the same element type, so
    // swapping them would compile and reverse the change.
    document->GetHistory().AddAction(std::make_unique<CLayoutTasksAction>(
        CurrentStyle().GetName(), false, std::move(keys), std::move(after), std::move(before)));
    return true;
}

// Switches the lock either way through the history. Locking needs just the view's name, while
// unlocking also stores the present cells.
bool CProjectNetworkView::OnLockBoxPositions()
{
    CProjectDocument* document = GetProjectDocument();
    if (document == nullptr)
        return false;
    const CNetworkViewStyle& style = CurrentStyle();
    if (!style.IsLocked()) {
        document->GetHistory().AddAction(std::make_unique<CLockBoxPositionsAction>(style.GetName()));
        return true;
    }
    // Undo locks again at the cells the boxes have now.
    document->GetHistory().AddAction(
        std::make_unique<CUnlockBoxPositionsAction>(style.GetName(), NetworkGridCells(m_layout.Grid())));
    return true;
}

// Inserts or deletes one row or column at a client point. The conditions of the update handler are
// tested again, because the command must hold by itself whatever state was last shown; a failed
// test returns false and leaves the history untouched.
bool CProjectNetworkView::ChangeRowOrColumn(const QPoint& clientPoint, bool row, bool insert)
{
    LumTreePoint point{clientPoint.x(), clientPoint.y()};
    if (clientPoint.x() < 0 || !Chart().ClientToChart(point))
        return false;
    // The cell under the point, which must lie inside its group's rows and its band's columns.
    const SCellAtPoint cell = m_layout.CellAtChartPoint(point.x, point.y);
    const CNetworkLayoutGrid& grid = m_layout.Grid();
    if (!cell.inside)
        return false;
    // Just an empty row or column may be deleted, so no box loses the cell it stands in.
    if (!insert &&
        (row ? !grid.IsRowEmpty(cell.row, cell.group) : !grid.IsColumnEmpty(cell.column, cell.band)))
        return false;
    CProjectDocument* document = GetProjectDocument();
    if (document == nullptr)
        return false;
    const CNetworkViewStyle& style = CurrentStyle();
    // One of the two is filled in and the other keeps its default, but the action receives both.
    // Column 4 of band 2, for example, goes into columns with kAny as its group, and rows stays as
    // constructed.
    SGridLines rows;
    SGridLines columns;
    // A row runs through every time band of its group, a column through
    // every group of its band: all their boxes move.
    if (row)
        rows = {cell.group, SGridLines::kAny, cell.row, 1};
    else
        columns = {SGridLines::kAny, cell.band, cell.column, 1};
    if (insert)
        document->GetHistory().AddAction(
            std::make_unique<CInsertRowColumnAction>(style.GetName(), style.IsLocked(), rows, columns));
    else
        document->GetHistory().AddAction(
            std::make_unique<CDeleteRowColumnAction>(style.GetName(), style.IsLocked(), rows, columns));
    return true;
}

// Collects the tasks that can be reached from the given ones along the links, as ascending
// indices. The starting tasks belong to the result even if just critical tasks are wanted. Both
// link directions are prepared first, then one walk is made for each direction asked for.
std::vector<int> CProjectNetworkView::TracedTasks(const CProjectData& project, const std::vector<int>& from,
                                                  const STraceSettings& settings)
{
    const int count = project.GetTaskCount();
    // Links by task, built once.
    std::vector<std::vector<int>> successors(static_cast<std::size_t>(count));
    std::vector<std::vector<int>> predecessors(static_cast<std::size_t>(count));
    // A link that can't be read, or whose predecessor or successor isn't found in the project, is
    // skipped. The lists therefore hold valid task indices, which the walk uses without checking
    // them again.
    for (int i = 0; i < project.GetLinkCount(); ++i) {
        CTaskLink link;
        if (!project.GetLink(i, link))
            continue;
        const int before = project.FindTaskIndex(link.predecessor);
        const int after = project.FindTaskIndex(link.successor);
        if (before < 0 || after < 0)
            continue;
        successors[static_cast<std::size_t>(before)].push_back(after);
        predecessors[static_cast<std::size_t>(after)].push_back(before);
    }
    // A task without a record counts as not critical and so stays out of a trace limited to
    // critical tasks.
    const auto critical = [&](int task) {
        const CTaskFieldValues* record = project.GetTask(task);
        return record != nullptr && record->GetFlag(FieldId::Critical);
    };
    // A negative limit is raised to 0, which leaves just the starting tasks. INT_MAX stands for no
    // limit, since a depth can't exceed the number of tasks.
    const int limit = settings.limited ? std::max(settings.limit, 0) : INT_MAX;
    std::vector<char> traced(static_cast<std::size_t>(count), 0);
    // Breadth first, so that each task is entered once at its shortest
    // distance: diamonds cost no more than their links, and loops end.
    const auto walk = [&](const std::vector<std::vector<int>>& next) {
        // The depths belong to one walk, while traced collects the results of both. A task found
        // among the successors can thus still be entered in the walk through the predecessors.
        std::vector<int> depth(static_cast<std::size_t>(count), -1);
        std::deque<int> queue;
        for (const int task : from) {
            // Starting tasks outside the project's range are ignored, and one that is listed twice
            // is queued once.
            if (task >= 0 && task < count && depth[static_cast<std::size_t>(task)] < 0) {
                depth[static_cast<std::size_t>(task)] = 0;
                queue.push_back(task);
            }
        }
        while (!queue.empty()) {
            const int task = queue.front();
            queue.pop_front();
            traced[static_cast<std::size_t>(task)] = 1;
            const int reached = depth[static_cast<std::size_t>(task)];
            // A task at the limit is traced but not followed further. With limit 1 and the chain
            // 0, 1, 2 from task 0, task 1 is reached at depth 1 and task 2 stays out.
            if (reached >= limit)
                continue;
            for (const int other : next[static_cast<std::size_t>(task)]) {
                // A task that isn't critical is neither traced nor passed through, so a critical
                // task behind it is found just if another path leads there.
                if (depth[static_cast<std::size_t>(other)] >= 0 ||
                    (settings.criticalOnly && !critical(other)))
                    continue;
                // The depth is set on entering the queue, not on leaving it. If 0 leads to 1 and
                // 2, and both lead to 3, then 1 queues 3 and 2 finds it already entered.
                depth[static_cast<std::size_t>(other)] = reached + 1;
                queue.push_back(other);
            }
        }
    };
    // A direction that is neither Backwards nor Forwards runs both walks. They stay separate: with
    // links from 0 to 2 and from 1 to 2, tracing from 0 finds 2 but not 1, which merely shares
    // that successor.
    if (settings.direction != TraceDirection::Backwards)
        walk(successors);
    if (settings.direction != TraceDirection::Forwards)
        walk(predecessors);
    std::vector<int> result;
    for (int task = 0; task < count; ++task)
        if (traced[static_cast<std::size_t>(task)] != 0)
            result.push_back(task);
    return result;
}

// Shows just the tasks traced from the selection by hiding the others. The hidden list is replaced
// as a whole, so a new trace takes the place of an earlier one instead of narrowing it.
bool CProjectNetworkView::Trace(const STraceSettings& settings)
{
    CProjectDocument* document = GetProjectDocument();
    const std::vector<int> from = SelectedTasks();
    if (document == nullptr || from.empty())
        return false;
    const CProjectData& project = document->GetProject();
    // Stored after the checks, so a call that fails leaves a running trace and its settings as
    // they were. OnTrace offers these settings next time.
    m_trace = settings;
    m_tracing = true;
    std::vector<char> shown(static_cast<std::size_t>(project.GetTaskCount()), 0);
    for (const int task : TracedTasks(project, from, settings))
        shown[static_cast<std::size_t>(task)] = 1;
    std::vector<int> hidden;
    // The marks go by task index but the layout hides by unique ID, hence the conversion. With
    // four tasks of which 1 and 2 are traced, the IDs of tasks 0 and 3 are hidden.
    for (int task = 0; task < project.GetTaskCount(); ++task)
        if (shown[static_cast<std::size_t>(task)] == 0)
            hidden.push_back(static_cast<int>(project.GetTaskUID(task).Value()));
    m_layout.SetHiddenTasks(std::move(hidden));
    LayoutNow();
    CalculateChart(LTRC::SIZES | LTRC::POSITIONS, m_currentItem);
    // Scrolling waits until the positions have been recalculated, since the box may have moved in
    // the new layout.
    if (m_currentItem != 0)
        Chart().EnsureVisible(m_currentItem);
    return true;
}

bool CProjectNetworkView::OnTrace()
{
    if (m_currentItem == 0)
        return false;
    // The dialog starts from the settings of the last trace, with showAll cleared so that an
    // earlier choice to show everything isn't carried over. Editing a copy keeps m_trace unchanged
    // on cancel.
    STraceSettings settings = m_trace;
    settings.showAll = false;
    if (!NetworkDialogs().EditTrace(settings))
        return false;
    // Showing everything ends the trace instead of starting one, and m_trace keeps its earlier
    // settings.
    if (settings.showAll) {
        EndTrace();
        return true;
    }
    return Trace(settings);
}

// Brings the hidden tasks back with a new layout around the current box. m_trace is left alone, so
// the next trace can start from the same settings.
void CProjectNetworkView::EndTrace()
{
    m_tracing = false;
    m_layout.SetHiddenTasks({});
    LayoutNow();
    CalculateChart(LTRC::SIZES | LTRC::POSITIONS, m_currentItem);
}

// Builds the web export's chart from this view and its current style, and hands ownership to the
// caller.
std::unique_ptr<IWebChart> CProjectNetworkView::WebChart()
{
    return MakeBoxChartWebChart(*this, CurrentStyle(), CNetworkViewStyle::HtmlLink);
}
