#include "charts/network/ProjectNetworkView.h"

#include "document/BoxCellsAction.h"
#include "document/MoveActions.h"
#include "document/ProjectDocument.h"
#include "lumtree/LumTreeChart.h"
#include "model/fields/FieldIds.h"
#include "model/fields/FieldStyles.h"
#include "model/fields/TaskKind.h"
#include "model/format/DateTimeFormat.h"
#include "model/format/DateTimeTemplates.h"
#include "model/format/NumberFormat.h"
#include "model/format/PackedDuration.h"
#include "model/project/ProjectData.h"
#include "model/project/TaskFieldValues.h"
#include "model/project/TaskLink.h"
#include "platform/KeyLocks.h"
#include "platform/OleDateTime.h"
#include "platform/UiServices.h"
#include "platform/VirtualKeys.h"
#include "styles/GridStyle.h"
#include "styles/GroupStyle.h"
#include "styles/NetworkGroupList.h"
#include "styles/NetworkGroupNode.h"
#include "styles/NetworkViewStyle.h"
#include "styles/TimebandRange.h"
#include "styles/TimebandStyle.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>
#include <climits>
#include <cmath>

// Moving the network chart's boxes with the mouse.

using namespace netlayout;

namespace {

constexpr int kBorderZone = 5; // pixels inside a box's edges that move it

// The one run of rows (columns) a move opened in front of the boxes that
// stayed, read from where those boxes stood before and after it. The
// document's step shifts the boxes of one group and band; false when the
// move shifted them in any other way.
bool OpenedLinesOfMove(const CNetworkLayoutGrid& before, const CNetworkLayoutGrid& after,
                       const std::vector<int>& movedUids, bool rows, SGridLines& lines)
{
    lines = SGridLines{};
    const auto lineOf = [rows](const SLayoutBox& box) { return rows ? box.row : box.column; };
    const auto stays = [&movedUids](const SLayoutBox& box) {
        return box.row >= 0 && box.column >= 0 &&
               std::find(movedUids.begin(), movedUids.end(), box.uid) == movedUids.end();
    };
    // The shift of every box that stayed, by its place in the grid before.
    std::vector<std::pair<const SLayoutBox*, int>> shifts;
    int shift = 0;
    SGridLines found{0, 0, INT_MAX, 0};
    for (const SLayoutBox& box : before.boxes) {
        const int index = after.FindBox(box.uid);
        if (!stays(box) || index < 0)
            continue;
        const int delta = lineOf(after.boxes[At(index)]) - lineOf(box);
        shifts.emplace_back(&box, delta);
        if (delta == 0)
            continue;
        if (shift != 0 && (delta != shift || box.group != found.group || box.band != found.band))
            return false;
        shift = delta;
        found.group = box.group;
        found.band = box.band;
        found.at = std::min(found.at, lineOf(box));
    }
    if (shift == 0)
        return true;
    for (const auto& [box, delta] : shifts)
        if (box->group == found.group && box->band == found.band && lineOf(*box) >= found.at &&
            delta != shift)
            return false;
    found.count = shift;
    lines = found;
    return shift > 0;
}

SNetworkCell NetworkCellOf(const SCellKey& key)
{
    return {key.group, key.band, key.row, key.column};
}

} // namespace

SDropTarget CProjectNetworkView::CellAtChartPoint(int x, int y) const
{
    const SCellAtPoint at = m_layout.CellAtChartPoint(x, y);
    SDropTarget cell;
    cell.group = at.group;
    cell.band = at.band;
    cell.row = at.row;
    cell.column = at.column;
    return cell;
}

bool CProjectNetworkView::MoveBoxesTo(LumTreeHandle dragged, const QPoint& clientPoint, bool copy)
{
    CProjectDocument* document = GetProjectDocument();
    const int draggedTask = TaskOfItem(dragged);
    if (document == nullptr || draggedTask < 0)
        return false;
    const CProjectData& project = document->GetProject();
    const CLumTreeCtrl& chart = Chart();
    const int draggedUid = static_cast<int>(project.GetTaskUID(draggedTask).Value());

    // The dragged box and the other selected boxes.
    std::vector<int> movedUids = {draggedUid};
    std::vector<CTaskKey> movedKeys = {project.GetTaskUID(draggedTask)};
    for (LumTreeHandle item = chart.GetNextItem(LTGN::ROOT, 0); item != 0; item = chart.GetNextItem(item))
        if (item != dragged && chart.IsItemSelected(item))
            if (const int task = TaskOfItem(item); task >= 0) {
                movedUids.push_back(static_cast<int>(project.GetTaskUID(task).Value()));
                movedKeys.push_back(project.GetTaskUID(task));
            }

    LumTreePoint point{clientPoint.x(), clientPoint.y()};
    if (!chart.ClientToChart(point))
        return false;
    const CNetworkLayoutGrid& grid = m_layout.Grid();
    const SDropTarget cell = CellAtChartPoint(point.x, point.y);
    if (cell.row < 0 || cell.column < 0)
        return false; // a folded group or a band without columns takes no box
    SRect boxRect;
    const int occupant = grid.FindBoxAtCell(cell.row, cell.column, cell.group, cell.band);
    if (occupant >= 0) {
        LumTreeRect rect;
        const LumTreeHandle item =
            m_items.ItemOf(CTaskKey(static_cast<std::uint32_t>(grid.boxes[At(occupant)].uid)));
        if (item != 0 && chart.GetPartRect(item, LTPART::EXTENT, rect))
            boxRect = {rect.left, rect.top, rect.right, rect.bottom};
    }
    const SDropTarget target = FindDropTarget(grid, cell, point.x, point.y, boxRect, draggedUid, movedUids);

    CNetworkLayoutGrid moved = grid;
    CNetworkViewStyle& style = CurrentStyle();
    const bool byOutline = style.Groups().Value(CGroupStyle::GroupBy) == CGroupStyle::ByOutline;
    const SMoveResult result = netlayout::MoveBoxes(moved, draggedUid, movedUids, target, byOutline);
    if (!result.moved) {
        if (!result.message.isEmpty())
            UiServices().MessageBox(result.message);
        return false;
    }
    std::vector<CBoxCellsAction::SFieldChange> fields = GroupFieldChanges(result.groupChanged, moved);
    for (CBoxCellsAction::SFieldChange& change : BandFieldChanges(result.bandChanged, moved))
        fields.push_back(std::move(change));
    return RecordBoxMove(result, moved, copy, std::move(fields));
}

bool CProjectNetworkView::RecordBoxMove(const SMoveResult& result, const CNetworkLayoutGrid& moved, bool copy,
                                        std::vector<STaskFieldChange> fields)
{
    CProjectDocument* document = GetProjectDocument();
    if (document == nullptr || result.moves.empty())
        return false;
    const CNetworkViewStyle& style = CurrentStyle();
    const CNetworkLayoutGrid& grid = m_layout.Grid();
    std::vector<int> uids;
    std::vector<CTaskKey> keys;
    std::vector<CNetworkBoxMove::SBox> boxes;
    for (const SBoxMove& move : result.moves) {
        uids.push_back(move.uid);
        keys.push_back(CTaskKey(static_cast<std::uint32_t>(move.uid)));
        boxes.push_back({keys.back(), NetworkCellOf(move.from), NetworkCellOf(move.to)});
    }
    SGridLines rows;
    SGridLines columns;
    const bool linesKnown = OpenedLinesOfMove(grid, moved, uids, true, rows) &&
                            OpenedLinesOfMove(grid, moved, uids, false, columns);
    if (copy) {
        // The tasks come again right after the dragged task's branch (a copy
        // never goes into its own branch; after the plan's last branch they
        // go first under its parent), their boxes in the cells of the drop;
        // the originals stay where they are.
        const CProjectData& project = document->GetProject();
        const int first = project.FindTaskIndex(keys.front());
        int after = first + 1;
        while (after < project.GetTaskCount() &&
               project.GetOutlineLevel(after) > project.GetOutlineLevel(first))
            ++after;
        const bool last = after >= project.GetTaskCount();
        const int parent = project.FindParentIndex(first);
        if (!linesKnown || first <= 0 || (last && parent < 0))
            return false;
        const CTaskKey target = last ? project.GetTaskUID(parent) : project.GetTaskUID(after);
        document->GetHistory().AddAction(std::make_unique<CMoveNetworkItemsAction>(
            style.GetName(), keys, target, last ? InsertRelation::AsFirstChild : InsertRelation::Before, true,
            std::move(boxes), rows, columns, style.IsLocked(), std::move(fields)));
        return true;
    }
    const SNetworkCell& target = boxes.front().after;
    const bool oneCellSet =
        std::all_of(boxes.begin(), boxes.end(), [&target](const CNetworkBoxMove::SBox& box) {
            return box.after.group == target.group && box.after.band == target.band;
        });
    if (!linesKnown || !oneCellSet) {
        // Shifts the move step cannot state: the whole grid's cells before
        // and after make the step instead.
        return ChangeCells(CBoxCellsAction::MoveDescription(keys.size()), std::move(keys), moved, true,
                           std::move(fields));
    }
    std::vector<CLayoutTasksAction::SCell> newCells;
    std::vector<SNetworkCell> oldCells;
    for (const CNetworkBoxMove::SBox& box : boxes) {
        newCells.push_back({box.after.row, box.after.column});
        oldCells.push_back(box.before);
    }
    document->GetHistory().AddAction(std::make_unique<CMoveTasksAction>(
        style.GetName(), std::move(keys), target.group, target.band, std::move(newCells), std::move(oldCells),
        rows, columns, style.IsLocked(), std::move(fields)));
    return true;
}

std::vector<CBoxCellsAction::SFieldChange>
CProjectNetworkView::GroupFieldChanges(const std::vector<int>& uids, const CNetworkLayoutGrid& moved) const
{
    // Under field grouping a box moved into another group takes the names
    // of the group's path into the grouping fields the user may edit.
    std::vector<CBoxCellsAction::SFieldChange> changes;
    const CProjectDocument* document = GetProjectDocument();
    const CNetworkViewStyle& style = CurrentStyle();
    const CGroupStyle& groups = style.Groups();
    if (document == nullptr || groups.Value(CGroupStyle::Show) == 0)
        return changes;
    constexpr int kYesNoDigits = 5; // "1" and "0"
    const CProjectData& project = document->GetProject();
    // Into the milestones group a task becomes a milestone, out of it no longer one.
    if (groups.Value(CGroupStyle::Milestones) != 0) {
        for (const int uid : uids) {
            const int box = moved.FindBox(uid);
            const int task = project.FindTaskIndex(CTaskKey(static_cast<std::uint32_t>(uid)));
            const CTaskFieldValues* record = task >= 0 ? project.GetTask(task) : nullptr;
            if (box < 0 || record == nullptr ||
                project.IsFieldReadOnly(task, FieldId::Milestone, TaskKind::Ordinary))
                continue;
            const bool inGroup = moved.boxes[At(box)].group == CNetworkGroupNode::kMilestonesId;
            if (inGroup != record->GetFlag(FieldId::Milestone))
                changes.push_back({project.GetTaskUID(task), FieldId::Milestone,
                                   project.GetNumberFormat().FormatYesNo(!inGroup, kYesNoDigits),
                                   project.GetNumberFormat().FormatYesNo(inGroup, kYesNoDigits)});
        }
    }
    if (groups.Value(CGroupStyle::GroupBy) != CGroupStyle::ByFields)
        return changes;
    const CNetworkGroupList& list = style.GroupNodes();
    for (const int uid : uids) {
        const int box = moved.FindBox(uid);
        const int task = project.FindTaskIndex(CTaskKey(static_cast<std::uint32_t>(uid)));
        if (box < 0 || task < 0)
            continue;
        const int group = moved.boxes[At(box)].group;
        // The names from the top level down to the group's.
        const QStringList path = group == CNetworkGroupNode::kMilestonesId
                                     ? QStringList()
                                     : FillGroupPathNames(list, FindGroupNodeById(list, group));
        for (qsizetype level = 0; level < path.size(); ++level) {
            const int field = groups.GetField(static_cast<int>(level));
            if (field == FieldRange::Blank || project.IsFieldReadOnly(task, field))
                continue;
            const QString before = project.FormatTaskFieldAt(task, field, FieldStyle::Plain);
            if (!TrimmedEqualsNoCase(before, path[level].trimmed()))
                changes.push_back({project.GetTaskUID(task), field, before, path[level]});
        }
    }
    return changes;
}

std::vector<CBoxCellsAction::SFieldChange>
CProjectNetworkView::BandFieldChanges(const std::vector<int>& uids, const CNetworkLayoutGrid& moved) const
{
    // A box moved into another time band takes the band's date into the
    // band's date field: its first working hour in a plan scheduled from
    // its start, its last in one scheduled from its finish.
    std::vector<CBoxCellsAction::SFieldChange> changes;
    const CProjectDocument* document = GetProjectDocument();
    const CTimebandStyle& bands = CurrentStyle().Timeband();
    const int field = bands.Value(CTimebandStyle::Field);
    if (document == nullptr || bands.Value(CTimebandStyle::Show) == 0 || field == FieldRange::Blank)
        return changes;
    const CProjectData& project = document->GetProject();
    for (const int uid : uids) {
        const int box = moved.FindBox(uid);
        const int task = project.FindTaskIndex(CTaskKey(static_cast<std::uint32_t>(uid)));
        const SLayoutBand* band = box >= 0 ? moved.FindBand(moved.boxes[At(box)].band) : nullptr;
        if (band == nullptr || task < 0 || project.IsFieldReadOnly(task, field))
            continue;
        const COleDateTime date = CTimebandStyle::GetTaskTimebandDate(DatesOfBand(*band), project);
        changes.push_back({project.GetTaskUID(task), field,
                           project.FormatTaskFieldAt(task, field, FieldStyle::Plain),
                           project.GetDateTimeFormat().FormatDateTime(date, DateTimeCodes::FileDateTime)});
    }
    return changes;
}

bool CProjectNetworkView::ChangeCells(const QString& description, std::vector<CTaskKey> keys,
                                      const CNetworkLayoutGrid& changed, bool locked,
                                      std::vector<CBoxCellsAction::SFieldChange> fields)
{
    CProjectDocument* document = GetProjectDocument();
    if (document == nullptr)
        return false;
    CNetworkViewStyle& style = CurrentStyle();
    CBoxCellsAction::SState before{style.IsLocked(), NetworkGridCells(m_layout.Grid())};
    CBoxCellsAction::SState after{locked, NetworkGridCells(changed)};
    // Nothing would change: no step for Undo.
    if (before.locked == after.locked && before.cells == after.cells && fields.empty())
        return false;
    document->GetHistory().AddAction(std::make_unique<CBoxCellsAction>(style.GetName(), description,
                                                                       std::move(keys), std::move(before),
                                                                       std::move(after), std::move(fields)));
    return true;
}

bool CProjectNetworkView::LinkBoxes(LumTreeHandle from, const QPoint& clientPoint)
{
    CProjectDocument* document = GetProjectDocument();
    const int source = TaskOfItem(from);
    if (document == nullptr || source < 0)
        return false;
    CProjectData& project = document->GetProject();
    const CTaskKey sourceKey = project.GetTaskUID(source);
    LumTreeHitTest hit;
    hit.x = clientPoint.x();
    hit.y = clientPoint.y();
    const bool onBox = Chart().HitTest(hit) && (hit.flags & LTHT::ONITEM) != 0;
    if (!onBox) {
        // On no box: a new task follows the box the drag started on, its
        // box where the drag ended.
        return InsertTaskAt(clientPoint, from);
    }
    const int target = TaskOfItem(hit.item);
    if (target < 0 || target == source)
        return false;
    const CTaskKey targetKey = project.GetTaskUID(target);
    Chart().SetCurrent(hit.item);
    for (int i = 0; i < project.GetLinkCount(); ++i) {
        CTaskLink link;
        if (project.GetLink(i, link) && link.predecessor == sourceKey && link.successor == targetKey) {
            // Linked already: the link's own dialog.
            SDependencyEdit edit;
            edit.predecessorText = project.FormatTaskFieldAt(source, FieldId::Name, 0);
            edit.successorText = project.FormatTaskFieldAt(target, FieldId::Name, 0);
            edit.type = link.type;
            edit.lag = link.lag;
            edit.format = &project.GetNumberFormat();
            const SDependencyEdit before = edit;
            return NetworkDialogs().EditDependency(edit) &&
                   ApplyDependencyEdit(sourceKey, targetKey, before, edit);
        }
    }
    // The target's predecessors gain the source, finish to start.
    QString text = project.FormatTaskFieldAt(target, FieldId::UniqueIdPredecessors, 0);
    if (!text.isEmpty())
        text += project.GetListSeparator().isNull() ? QChar(QLatin1Char(',')) : project.GetListSeparator();
    text += project.FormatTaskRef(sourceKey, 1, CPackedDuration(0, DurationUnit::Days).Packed());
    return document->EditTaskField(target, FieldId::UniqueIdPredecessors, text);
}

bool CProjectNetworkView::OnLineDoubleClick(const QPoint& clientPoint, bool control, bool shift)
{
    CProjectDocument* document = GetProjectDocument();
    LumTreePoint point{clientPoint.x(), clientPoint.y()};
    SDependencyHit hit;
    if (document == nullptr || !Chart().ClientToChart(point) ||
        !m_layout.HitTestDependency(point.x, point.y, hit))
        return false;
    const CProjectData& project = document->GetProject();
    const CTaskKey predecessor(static_cast<std::uint32_t>(hit.predecessor));
    const CTaskKey successor(static_cast<std::uint32_t>(hit.successor));
    if (control) {
        // To the other end: the successor's box, or with Shift the
        // predecessor's, whichever has a cell.
        SCellKey cell;
        const bool successorShown = m_layout.GetTaskCell(hit.successor, cell);
        const bool predecessorShown = m_layout.GetTaskCell(hit.predecessor, cell);
        const bool toPredecessor = shift ? predecessorShown : !successorShown;
        if (const LumTreeHandle item = m_items.ItemOf(toPredecessor ? predecessor : successor))
            Chart().SetCurrent(item);
        return true;
    }
    SDependencyEdit link;
    const auto taskText = [&](CTaskKey key) {
        const int task = project.FindTaskIndex(key);
        const CTaskFieldValues* record = task >= 0 ? project.GetTask(task) : nullptr;
        // A task of a linked plan that the chart does not hold is named as
        // the plan named it.
        const QString name =
            record != nullptr ? record->GetText(FieldId::Name) : project.GetExternalTaskName(key);
        // The dialog names each end by its task and ID, as the user finds it in the chart.
        const QString id = QStringLiteral("(ID %1)").arg(
            record != nullptr ? record->GetInt(FieldId::Id) : std::max(0, project.GetExternalTaskID(key)));
        return name.isEmpty() ? id : name + QLatin1Char(' ') + id;
    };
    link.predecessorText = taskText(predecessor);
    link.successorText = taskText(successor);
    link.format = &project.GetNumberFormat();
    for (int i = 0; i < project.GetLinkCount(); ++i) {
        CTaskLink found;
        if (project.GetLink(i, found) && found.predecessor == predecessor && found.successor == successor) {
            link.type = found.type;
            link.lag = found.lag;
            break;
        }
    }
    const SDependencyEdit before = link;
    if (!NetworkDialogs().EditDependency(link))
        return true;
    ApplyDependencyEdit(predecessor, successor, before, link);
    return true;
}

bool CProjectNetworkView::OnKey(int key, Qt::KeyboardModifiers modifiers)
{
    CProjectDocument* document = GetProjectDocument();
    const int task = TaskOfItem(m_currentItem);
    if (document == nullptr || task < 0)
        return false;
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        return MoveCurrentByArrow(key, (modifiers & Qt::ShiftModifier) != 0);
    case Qt::Key_Return:
    case Qt::Key_Enter:
        document->ShowTaskInfo(task);
        return true;
    case Qt::Key_Delete:
        // Shift+Delete cuts, Delete deletes.
        if ((modifiers & Qt::ShiftModifier) != 0)
            OnCopy(true);
        else
            OnDelete();
        return true;
    default:
        return false;
    }
}

bool CProjectNetworkView::MoveCurrentByArrow(int key, bool outline)
{
    const CLumTreeCtrl& chart = Chart();
    const int index = key == Qt::Key_Left ? 0 : key == Qt::Key_Right ? 1 : key == Qt::Key_Up ? 2 : 3;
    // With Scroll Lock on the arrows scroll the chart and leave the current box.
    if (ReadKeyLocks().scroll) {
        constexpr int kScrollKeys[] = {VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN};
        chart.Scroll(kScrollKeys[index], true);
        return true;
    }
    // The box that stands nearest that way; with Shift the outline's
    // previous and next task, the parent and the first subtask.
    constexpr int kNearest[] = {LTGN::NEARESTLEFT, LTGN::NEARESTRIGHT, LTGN::NEARESTUP, LTGN::NEARESTDOWN};
    constexpr int kOutline[] = {LTGN::PREVONLEVEL, LTGN::NEXTONLEVEL, LTGN::PARENT, LTGN::CHILDINTO};
    const LumTreeHandle next = chart.GetNextItem(outline ? kOutline[index] : kNearest[index], m_currentItem);
    // The top box is not gone to while the chart hides it.
    if (next == 0 || (next == chart.GetNextItem(LTGN::ROOT, 0) && !chart.GetShowRoot()))
        return true;
    chart.SetCurrent(next);
    return true;
}

int CProjectNetworkView::CellOfNewCurrent(LumTreeHandle item) const
{
    // Typing goes on into the field typed into last: after a Start is
    // edited, the next box's typing goes to its Start too.
    const CNetworkViewStyle& style = CurrentStyle();
    if (item != 0) {
        const CGridStyle& grid = style.Grid(Chart().GetItemAttr512(item));
        for (const int field : {style.EntryField(), FieldId::Name}) {
            const int cell = field >= 0 ? grid.FindCellByField(field) : -1;
            if (cell >= 0)
                return cell;
        }
    }
    return FirstTypedCell(item);
}

void CProjectNetworkView::OnCurrentCellChosen()
{
    if (const int field = CurrentFieldId(); field >= 0)
        CurrentStyle().SetEntryField(field);
}

bool CProjectNetworkView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ChartWindow() && event->type() == QEvent::KeyPress &&
        FilterKeyPress(static_cast<QKeyEvent*>(event)))
        return true;
    if (watched == ChartWindow()->viewport()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            if (FilterPress(static_cast<QMouseEvent*>(event)))
                return true;
            break;
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::DragLeave:
        case QEvent::Drop:
            return OnDragEvent(event);
        case QEvent::ContextMenu:
            return FilterContextMenu(static_cast<QContextMenuEvent*>(event));
        case QEvent::MouseMove:
            if (FilterMove(static_cast<QMouseEvent*>(event)))
                return true;
            break;
        case QEvent::MouseButtonDblClick:
            if (FilterDoubleClick(static_cast<QMouseEvent*>(event)))
                return true;
            break;
        case QEvent::MouseButtonRelease:
            if (FilterRelease(static_cast<QMouseEvent*>(event)))
                return true;
            break;
        default:
            break;
        }
    }
    return CLumTreeView::eventFilter(watched, event);
}

bool CProjectNetworkView::FilterKeyPress(QKeyEvent* key)
{
    // While the left button draws a band or a link, Escape cancels it and
    // other keys wait.
    if (m_bandTracker.IsTracking() || m_linkTracker.IsTracking()) {
        if (key->key() == Qt::Key_Escape)
            CancelTracking();
        return true;
    }
    return OnKey(key->key(), key->modifiers()) || OnFieldKey(key->key(), key->modifiers(), key->text());
}

bool CProjectNetworkView::FilterPress(QMouseEvent* mouse)
{
    if (mouse->button() == Qt::RightButton && CancelTracking())
        return true;
    m_pressedItem = 0;
    m_rightDragged = false;
    m_menuPending = false;
    EndBoxDrag();
    if (mouse->button() != Qt::LeftButton && mouse->button() != Qt::RightButton)
        return false;
    const QPoint at = mouse->position().toPoint();
    const bool extend = mouse->button() == Qt::LeftButton && (mouse->modifiers() & Qt::ControlModifier) != 0;
    LumTreeHitTest hit;
    hit.x = at.x();
    hit.y = at.y();
    if (!Chart().HitTest(hit) || (hit.flags & LTHT::ONITEM) == 0) {
        if (mouse->button() == Qt::LeftButton && OnHeadingClick(at))
            return true;
        // Off the boxes either button deselects them, unless extending.
        if ((mouse->modifiers() & Qt::ControlModifier) == 0)
            Chart().ClearSelection();
        if (mouse->button() == Qt::LeftButton)
            BeginRubberBand(at);
        return false;
    }
    // The press selects here, not the control: the current box stays
    // selected under Ctrl, and the cell pressed becomes the entry field's.
    // Either button on a box outside the selection selects it alone, so
    // that the menu's commands act on it; on a selected box the selection
    // stays, and a drag of it takes the selection along.
    ChartWindow()->setFocus(Qt::MouseFocusReason);
    SelectAtPoint(at, extend ? Qt::ControlModifier : Qt::NoModifier, hit);
    m_pressedItem = hit.item;
    m_pressPoint = at;
    m_pressRight = mouse->button() == Qt::RightButton;
    // Inside the box a drag draws a link; near its edges it moves the box.
    // The right button drags the box from anywhere in it, and the Drop menu
    // says what to do.
    LumTreeRect box;
    m_pressLinks = !m_pressRight && Chart().GetPartRect(hit.item, LTPART::BOX, box) &&
                   QRect(QPoint(box.left, box.top), QPoint(box.right - 1, box.bottom - 1))
                       .adjusted(kBorderZone, kBorderZone, -kBorderZone, -kBorderZone)
                       .contains(m_pressPoint);
    // The link's line follows the mouse, the box under its end marked, the
    // chart scrolling near the window's edge.
    if (m_pressLinks)
        m_linkTracker.Track(*this, m_pressPoint.x(), m_pressPoint.y(), true, false, true);
    return true;
}

bool CProjectNetworkView::FilterContextMenu(QContextMenuEvent* menu)
{
    if (ShowHeadingMenu(menu->pos()))
        return true;
    // Where the menu comes with the press, it waits for the release:
    // a drag from a box shows the Drop menu instead, and the end of
    // a right-button drag shows no menu of its own.
    const bool keyboard = menu->reason() == QContextMenuEvent::Keyboard;
    if (!keyboard && m_pressedItem != 0 && m_pressRight)
        m_menuPending = true;
    else if (!std::exchange(m_rightDragged, false))
        OnContextMenu(menu->pos(), keyboard);
    return true;
}

bool CProjectNetworkView::FilterMove(QMouseEvent* mouse)
{
    // A box dragged out of the window leaves as tasks for another chart.
    const QPoint at = mouse->position().toPoint();
    if (m_pressedItem != 0 && !m_pressLinks && !m_pressRight && (mouse->buttons() & Qt::LeftButton) != 0 &&
        !ChartWindow()->viewport()->rect().contains(at)) {
        EndBoxDrag();
        m_pressedItem = 0;
        DragBoxesOut();
        return true;
    }
    if ((mouse->buttons() & (Qt::LeftButton | Qt::RightButton)) == 0)
        ChartWindow()->viewport()->setCursor(CursorAt(at));
    if (m_bandTracker.IsTracking() && (mouse->buttons() & Qt::LeftButton) != 0) {
        TrackRubberBand(at);
        return true;
    }
    if (m_linkTracker.IsTracking() && (mouse->buttons() & Qt::LeftButton) != 0) {
        m_linkTracker.MoveTo(at);
        return true;
    }
    // Past the start distance the dragged boxes' frames follow the mouse.
    if (m_pressedItem != 0 && !m_pressLinks &&
        (mouse->buttons() & (m_pressRight ? Qt::RightButton : Qt::LeftButton)) != 0 &&
        (at - m_pressPoint).manhattanLength() >= QApplication::startDragDistance())
        TrackBoxDrag(at);
    return false;
}

bool CProjectNetworkView::FilterDoubleClick(QMouseEvent* mouse)
{
    LumTreeHitTest hit;
    hit.x = mouse->position().toPoint().x();
    hit.y = mouse->position().toPoint().y();
    if (mouse->button() != Qt::LeftButton)
        return false;
    // On a box its task's information; else the line there.
    if (Chart().HitTest(hit) && (hit.flags & LTHT::ONITEM) != 0) {
        if (CProjectDocument* document = GetProjectDocument(); document && TaskOfItem(hit.item) >= 0) {
            document->ShowTaskInfo(TaskOfItem(hit.item));
            return true;
        }
        return false;
    }
    return OnLineDoubleClick(mouse->position().toPoint(), (mouse->modifiers() & Qt::ControlModifier) != 0,
                             (mouse->modifiers() & Qt::ShiftModifier) != 0);
}

bool CProjectNetworkView::FilterRelease(QMouseEvent* mouse)
{
    const LumTreeHandle pressed = m_pressedItem;
    const QPoint at = mouse->position().toPoint();
    const bool dragged = (at - m_pressPoint).manhattanLength() >= QApplication::startDragDistance();
    const bool right = mouse->button() == Qt::RightButton;
    if (m_bandTracker.IsTracking() && mouse->button() == Qt::LeftButton) {
        FinishRubberBand(at, (mouse->modifiers() & Qt::ControlModifier) != 0);
        return true;
    }
    // The link ends where its line ends: inside the window.
    const QPoint linkEnd = m_linkTracker.Finish(at) ? m_linkTracker.Second() : at;
    m_rightDragged = right && pressed != 0 && dragged && m_pressRight;
    if (m_rightDragged)
        m_menuPending = false;
    if (pressed != 0 && dragged && right == m_pressRight && (right || mouse->button() == Qt::LeftButton)) {
        if (m_pressLinks)
            LinkBoxes(pressed, linkEnd);
        else
            DropBoxesAt(at, (mouse->modifiers() & Qt::ControlModifier) != 0, right);
        m_pressedItem = 0;
        return true;
    }
    m_pressedItem = 0;
    EndBoxDrag();
    if (right && std::exchange(m_menuPending, false))
        OnContextMenu(at, false);
    return false;
}

bool CProjectNetworkView::ApplyDependencyEdit(CTaskKey predecessor, CTaskKey successor,
                                              const SDependencyEdit& before, const SDependencyEdit& after)
{
    // A changed lag alone counts as a change as much as a changed type.
    CProjectDocument* document = GetProjectDocument();
    if (document == nullptr || (!after.remove && after.type == before.type && after.lag == before.lag))
        return false;
    CProjectData& project = document->GetProject();
    const int task = project.FindTaskIndex(successor);
    if (task < 0)
        return false;
    // The successor's predecessors (by unique id) written anew, the link
    // rewritten or left out.
    QStringList entries;
    for (int i = 0; i < project.GetLinkCount(); ++i) {
        CTaskLink link;
        if (!project.GetLink(i, link) || link.successor != successor)
            continue;
        if (link.predecessor == predecessor) {
            if (after.remove)
                continue;
            link.type = static_cast<std::int16_t>(after.type);
            link.lag = after.lag;
        }
        entries.append(project.FormatTaskRef(link.predecessor, link.type, link.lag));
    }
    const QChar separator = project.GetListSeparator();
    // The edit makes the successor current; the task the user was on stays
    // current afterwards (by key: it is found again wherever it stands then).
    const CTaskKey wasCurrent =
        project.GetCurrentRow() >= 0 ? project.GetTaskUID(project.GetCurrentRow()) : CTaskKey();
    const bool written =
        document->EditTaskField(task, FieldId::UniqueIdPredecessors,
                                entries.join(separator.isNull() ? QChar(QLatin1Char(',')) : separator));
    const int current = !wasCurrent.IsNone() ? project.FindTaskIndex(wasCurrent) : -1;
    if (current >= 0)
        document->SetCurrentTask(current);
    return written;
}

std::vector<SSavedPosition> NetworkGridCells(const CNetworkLayoutGrid& grid)
{
    std::vector<SSavedPosition> cells;
    cells.reserve(grid.boxes.size());
    for (const SLayoutBox& box : grid.boxes)
        if (box.row >= 0 && box.column >= 0)
            cells.push_back({box.uid, box.row, box.column});
    return cells;
}
