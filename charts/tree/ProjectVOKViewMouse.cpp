/*
 * Turns mouse events of the chart's viewport into selection, outline toggles, drags and menus. A
 * press decides in m_press what the gesture is; moves feed the tracker of that gesture, and the
 * release finishes it and resets the state. Escape or the right button ends a tracked drag through
 * CancelTracking. Border drags and the Position Box commands both end in ChangeBoxOffset, and both
 * use IsAcross to tell which screen axis belongs to the siblings and which to the levels.
 */
#include "charts/tree/ProjectVOKView.h"

#include "charts/lumtreeview/ChartCommands.h"
#include "charts/lumtreeview/ChartOverlay.h"
#include "charts/lumtreeview/WbsEditRules.h"
#include "document/EntryField.h"
#include "document/ProjectDocument.h"
#include "lumtree/LumTreeChart.h"
#include "lumtree/LumTreeMessages.h"
#include "platform/gui/MDIChildWnd.h"
#include "platform/gui/MDIFrameWnd.h"
#include "styles/SymbolPlacement.h"
#include "styles/VOKViewStyle.h"

#include <QContextMenuEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>

#include <algorithm>

// The mouse on the work-breakdown chart: clicks and the rubber band, the
// outline symbols, the insert drag, border dragging and Position Box,
// cursors and context menus.

namespace {

// The chart's right and bottom edges lie just outside the box, while a QRect made from two points
// includes both. A box from 10 to 50 becomes the columns 10 to 49, 40 pixels wide.
QRect ClientRect(const LumTreeRect& r)
{
    return QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1));
}

using SMenuEntry = CLumTreeView::SMenuEntry;

// An entry of 0 without text separates groups. This list and kSummaryEntries end with one because
// ContextMenuEntries puts further entries behind them.
constexpr SMenuEntry kClipboardEntries[] = {
    {ChartCmd::Cut, "Cu&t"},
    {ChartCmd::Copy, "&Copy"},
    {ChartCmd::PasteBefore, "&Paste Before"},
    {ChartCmd::PasteAfter, "Paste A&fter"},
    {ChartCmd::PasteSubtask, "Paste Subtas&k"},
    {0, nullptr},
    {ChartCmd::InsertBefore, "Insert Task &Before"},
    {ChartCmd::InsertAfter, "Insert Task &After"},
    {ChartCmd::InsertSubtask, "Insert &Subtask"},
    {ChartCmd::Delete, "&Delete"},
    {0, nullptr},
};
// Added only for a box that has subtasks.
constexpr SMenuEntry kSummaryEntries[] = {
    {ChartCmd::HideSubtasks, "&Hide Subtasks"},
    {ChartCmd::ShowSubtasks, "Show S&ubtasks"},
    {ChartCmd::FocusBranch, "&Focus"},
    {0, nullptr},
    {ChartCmd::SummaryLeft, "Summary Task &Left"},
    {ChartCmd::SummaryCenter, "Summary Task &Center"},
    {ChartCmd::SummaryRight, "Summary Task &Right"},
    {ChartCmd::AlignConnectors, "C&onnectors"},
    {0, nullptr},
};
// Last part of a box's menu, so it ends without a separator.
constexpr SMenuEntry kBoxEntries[] = {
    {ChartCmd::AlignBoxes, "&Align Boxes"},
    {ChartCmd::ResetPosition, "R&eset Position"},
    {ChartCmd::CustomBoxSettings, "C&ustom Box Settings..."},
    {0, nullptr},
    {ChartCmd::TaskInformation, "Task &Information..."},
};
// For a click beside the boxes. The last entry is the id of a submenu, not a command.
constexpr SMenuEntry kChartEntries[] = {
    {ChartCmd::PasteBefore, "&Paste"},
    {0, nullptr},
    {ChartCmd::ShowAllSubtasks, "Show &All Subtasks"},
    {ChartCmd::ProjectSummaryTask, "P&roject Summary Task"},
    {ChartCmd::SelectAll, "Select &All"},
    {0, nullptr},
    {CLumTreeView::kZoomSubmenuId, "&Zoom"},
};
constexpr SMenuEntry kEmptyChartEntries[] = {
    {ChartCmd::InsertSubtask, "Insert &Task"},
};

} // namespace

// --- Events --------------------------------------------------------------------------------

bool CProjectVOKView::eventFilter(QObject* watched, QEvent* event)
{
    // Keys are taken from the chart window, everything below from its viewport.
    if (watched == ChartWindow() && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // If there is no drag to cancel, Escape goes on to OnKeyDown like other keys.
        if (key->key() == Qt::Key_Escape && CancelTracking())
            return true;
        // While the left button drags a band or a line, other keys wait.
        if (m_bandTracker.IsTracking() || m_insertTracker.IsTracking() || m_borderTracker.IsTracking())
            return true;
        return OnKeyDown(key);
    }
    if (watched != ChartWindow()->viewport())
        return CLumTreeView::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        // An entry the field refuses keeps the focus: the click goes nowhere.
        if (!EntryField().CommitIfEditing())
            return true;
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint point = mouse->position().toPoint();
        if (mouse->button() == Qt::LeftButton) {
            // Answering true keeps the press from the control, so selection and drags are decided
            // here alone.
            OnLeftPress(point, mouse->modifiers());
            return true;
        }
        if (mouse->button() == Qt::RightButton) {
            OnRightPress(point);
            return true;
        }
        break;
    }
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint point = mouse->position().toPoint();
        // The right button counts too, because OnRightPress leaves a pending press from which a
        // task drag can start. Without a press under way, a move only sets the cursor.
        if ((mouse->buttons() & (Qt::LeftButton | Qt::RightButton)) != 0 && m_press != EPress::None)
            OnLeftMove(point, mouse->buttons());
        else
            ChartWindow()->viewport()->setCursor(CursorAt(point));
        break;
    }
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton)
            OnLeftRelease(mouse->position().toPoint());
        else if (CancelTracking()) {
            // the right button cancels a drag of the left
        } else if (m_press == EPress::Pending) {
            // A right press that never became a drag ends here; left pending, the next move with a
            // button down would be measured from the old point.
            m_press = EPress::None;
            m_pressPoint = QPoint(-1, -1);
        }
        return true;
    }
    case QEvent::MouseButtonDblClick: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton)
            OnLeftDoubleClick(mouse->position().toPoint(), mouse->modifiers());
        return true;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDragMoveEvent*>(event);
        const Qt::DropAction effect =
            DragOver(drag->mimeData(), drag->position().toPoint(), drag->modifiers(), drag->buttons());
        if (effect == Qt::IgnoreAction) {
            // Enter is accepted so that the moves over the boxes still come.
            if (event->type() == QEvent::DragEnter)
                drag->acceptProposedAction();
            else
                drag->ignore();
        } else {
            // The action is set first and then accepted with accept; acceptProposedAction would
            // put the proposed action back in its place.
            drag->setDropAction(effect);
            drag->accept();
        }
        return true;
    }
    case QEvent::DragLeave:
        DragLeave();
        return true;
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const Qt::DropAction effect =
            Drop(drop->mimeData(), drop->position().toPoint(),
                 (drop->modifiers() & Qt::ControlModifier) != 0 ? Qt::CopyAction : Qt::MoveAction);
        // The action goes back to the source of the drag, which learns from it whether the tasks
        // were moved, copied or refused.
        drop->setDropAction(effect);
        if (effect == Qt::IgnoreAction)
            drop->ignore();
        else
            drop->accept();
        return true;
    }
    case QEvent::ContextMenu: {
        auto* menu = static_cast<QContextMenuEvent*>(event);
        // A menu opened by key has no meaningful mouse position, so the reason is passed along
        // with the point.
        ShowContextMenu(menu->pos(), menu->reason() == QContextMenuEvent::Keyboard);
        return true;
    }
    default:
        break;
    }
    return CLumTreeView::eventFilter(watched, event);
}

// --- Clicks --------------------------------------------------------------------------------

bool CProjectVOKView::OnOutlineSymbolPress(const QPoint& point)
{
    const CLumTreeCtrl& chart = Chart();
    const int position = CurrentStyle().Get(CVOKViewStyle::OutlineSymbolPos);
    // The symbol can lie outside its box, so a hit test on the point would miss it. All boxes
    // within the symbol's reach are candidates, and the exact symbol rectangle then decides.
    for (const LumTreeHandle item :
         chart.ItemsInClientRect(QRect(point, QSize(1, 1)), SymbolReach(position) + 1)) {
        const BranchState state = BoxState(item);
        LumTreeRect box;
        if (state == BranchState::None || !chart.GetPartRect(item, LTPART::BOX, box))
            continue;
        const SymbolRect s = PlaceSymbolRect(position, {box.left, box.top, box.right, box.bottom});
        // The rectangle is made one pixel larger to the right and below, which the extra pixel in
        // the search above allows for.
        if (!OutlineRect(s.left, s.top, s.right, s.bottom).adjusted(0, 0, 1, 1).contains(point))
            continue;
        // A partly collapsed branch counts as not expanded, so the press opens it fully.
        if (state == BranchState::Expanded)
            chart.CollapseBranch(item);
        else
            chart.ExpandBranch(item);
        // The outline is part of the chart file: a toggle is a change to save.
        MarkLayoutChanged();
        return true;
    }
    return false;
}

void CProjectVOKView::OnLeftPress(const QPoint& point, Qt::KeyboardModifiers modifiers)
{
    // Gives the chart the keyboard, so that Escape can reach the event filter during a drag.
    ChartWindow()->setFocus(Qt::MouseFocusReason);
    m_press = EPress::None;
    // Symbols and links come before the selection: a press on one of them leaves the selected
    // boxes alone and starts no gesture.
    if (CurrentStyle().Get(CVOKViewStyle::OutlineSymbols) != 0 && OnOutlineSymbolPress(point))
        return;
    if (ShowsHyperlinkSymbols() && HyperlinkAt(point, true))
        return;
    LumTreeHitTest hit;
    const bool plain = (modifiers & Qt::ControlModifier) == 0;
    m_pressKeepsSelection = false;
    SelectAtPoint(point, modifiers, hit);
    // A plain press on a selected box keeps the selection, so that the
    // boxes can be dragged together; released where it was, it clears it.
    m_pressKeepsSelection = plain && hit.item != 0 && Chart().IsItemSelected(hit.item);
    m_pressPoint = point;
    if (hit.item == 0) {
        m_press = EPress::RubberBand;
        // Ctrl is noted at the press, so letting it go during the drag does not change what the
        // band does.
        m_pressToggle = (modifiers & Qt::ControlModifier) != 0;
        m_bandTracker.TrackRubberBand(*this, point.x(), point.y(), false);
        return;
    }
    LumTreeRect box;
    if (!Chart().GetPartRect(hit.item, LTPART::BOX, box))
        return;
    const WbsEdit::BorderZone border = WbsEdit::BorderTest(ClientRect(box), point);
    if (border == WbsEdit::BorderZone::Outside)
        return;
    // The chart flag exchanges the roles of border and inside. Without it, the border drags the
    // box's offset, and the inside drags the task or, in insert drag mode, inserts one. With it,
    // the inside always inserts, and the border drags the task.
    if (!Chart().GetChartFlag()) {
        if (border != WbsEdit::BorderZone::Inside)
            BeginBorderDrag(ClientRect(box), point, border);
        else
            m_press = IsInsertDragMode() ? EPress::InsertDrag : EPress::Pending;
    } else {
        m_press = border == WbsEdit::BorderZone::Inside ? EPress::InsertDrag : EPress::Pending;
    }
    // The insert drag's line shows by its cursor which way the task goes.
    if (m_press == EPress::InsertDrag &&
        !m_insertTracker.Track(*this, point.x(), point.y(), false, true, false))
        m_press = EPress::None;
}

void CProjectVOKView::OnLeftMove(const QPoint& point, Qt::MouseButtons)
{
    switch (m_press) {
    case EPress::Pending:
        // A move within the drag square is still a click, so an unsteady hand does not start a
        // drag.
        if (WbsEdit::LeftDragSquare(m_pressPoint, point)) {
            // Cleared before the drag starts, so that events arriving during it, or a release
            // after it, find no pending press and do not clear the selection.
            m_press = EPress::None;
            m_pressPoint = QPoint(-1, -1);
            StartTaskDrag(point);
        }
        break;
    case EPress::InsertDrag:
        m_insertTracker.MoveTo(point);
        break;
    case EPress::RubberBand:
        m_bandTracker.MoveTo(point);
        break;
    case EPress::BorderDrag:
        m_borderTracker.MoveTo(point);
        break;
    case EPress::None:
        break;
    }
}

void CProjectVOKView::OnLeftRelease(const QPoint& point)
{
    // The gesture is copied and the member cleared first, so calls made from here, such as
    // InsertByDirection, find no drag in progress.
    const EPress press = m_press;
    m_press = EPress::None;
    switch (press) {
    case EPress::InsertDrag:
        if (m_insertTracker.Finish(point)) {
            // Tracker directions (left, up, right, down) as screen directions.
            constexpr ScreenDirection kScreenDirections[] = {ScreenDirection::None, ScreenDirection::Left,
                                                             ScreenDirection::Up, ScreenDirection::Right,
                                                             ScreenDirection::Down};
            // The tracker's number is the index, so the order of the table must match it: a drag
            // to the right gives 3, which is ScreenDirection::Right. A drag without a clear
            // direction gives 0 and inserts nothing.
            const ScreenDirection direction =
                kScreenDirections[GetDragDirection(m_insertTracker.First(), m_insertTracker.Second())];
            if (direction != ScreenDirection::None)
                InsertByDirection(direction);
        }
        break;
    case EPress::BorderDrag:
        m_press = EPress::BorderDrag;
        FinishBorderDrag(point, false);
        break;
    case EPress::RubberBand:
        if (m_bandTracker.Finish(point))
            SelectInBand(m_bandTracker.Rect(), m_pressToggle);
        break;
    case EPress::Pending:
        if (m_pressKeepsSelection) {
            Chart().ClearSelection();
            ChartWindow()->viewport()->update();
        }
        break;
    default:
        break;
    }
    m_pressKeepsSelection = false;
    m_pressPoint = QPoint(-1, -1);
    UpdateOverChart();
}

void CProjectVOKView::SelectInBand(const QRect& band, bool toggle)
{
    // A band below two pixels both ways is a plain click on the background. A flat band of 40 by 1
    // still selects.
    if (band.width() < 2 && band.height() < 2)
        return;
    const CLumTreeCtrl& chart = Chart();
    for (const LumTreeHandle item : chart.ItemsInClientRect(band, 0)) {
        // With Ctrl each box in the band changes its state; without it the boxes are added to the
        // selection.
        chart.SelectItem(item, toggle ? !chart.IsItemSelected(item) : true);
        chart.RedrawItem(item, 10);
    }
}

void CProjectVOKView::OnLeftDoubleClick(const QPoint& point, Qt::KeyboardModifiers modifiers)
{
    LumTreeHitTest hit;
    hit.x = point.x();
    hit.y = point.y();
    // The first click of the pair has already been handled as a press, so a box that is not
    // current now was not the one pressed.
    if (!Chart().HitTest(hit) || (hit.flags & LTHT::ONITEM) == 0 || hit.item != m_currentItem)
        return;
    if ((modifiers & Qt::ControlModifier) == 0) {
        SendFrameCommand(ChartCmd::TaskInformation);
        return;
    }
    // Ctrl and double click toggles the branch, with the same change to save as a press on the
    // outline symbol.
    if (Chart().IsItemExpanded(hit.item))
        Chart().CollapseBranch(hit.item);
    else
        Chart().ExpandBranch(hit.item);
    MarkLayoutChanged();
}

void CProjectVOKView::OnRightPress(const QPoint& point)
{
    ChartWindow()->setFocus(Qt::MouseFocusReason);
    // During a drag with the left button the right press only cancels it and leaves the selection
    // as it is.
    if (CancelTracking())
        return;
    LumTreeHitTest hit;
    // Modifiers are left out on purpose: Ctrl with the right button selects like a plain click and
    // toggles nothing.
    SelectAtPoint(point, Qt::NoModifier, hit);
    if (hit.item == 0)
        Chart().ClearSelection();
    // Inside the current box a right drag may start: its Drop menu decides.
    LumTreeRect box;
    if (hit.item != 0 && Chart().GetPartRect(hit.item, LTPART::BOX, box) &&
        WbsEdit::BorderTest(ClientRect(box), point) != WbsEdit::BorderZone::Outside) {
        m_press = EPress::Pending;
        m_pressPoint = point;
        m_pressKeepsSelection = false;
    }
    UpdateOverChart();
}

// --- Box positions -------------------------------------------------------------------------

bool CProjectVOKView::IsAcross() const
{
    // True when siblings stand side by side and levels follow each other vertically. In a
    // top-to-bottom chart that holds for ordinary boxes, but siblings in a list stand below each
    // other, so the answer is reversed for them.
    const int orientation = CurrentStyle().Get(CVOKViewStyle::Orientation);
    const bool across = orientation == LTOR::TOPBOTTOM || orientation == LTOR::BOTTOMTOP;
    return IsCurrentListed() ? !across : across;
}

// Answers true only if a tracked drag was dropped. A merely pending press gives false, which lets
// the caller go on with its own handling of the key or button.
bool CProjectVOKView::CancelTracking()
{
    switch (m_press) {
    case EPress::BorderDrag:
        // Returns at once, since FinishBorderDrag resets the press and updates the view itself.
        FinishBorderDrag(m_pressPoint, true);
        return true;
    case EPress::InsertDrag:
        m_insertTracker.Cancel();
        break;
    case EPress::RubberBand:
        m_bandTracker.Cancel();
        break;
    default:
        return false;
    }
    m_press = EPress::None;
    m_pressPoint = QPoint(-1, -1);
    UpdateOverChart();
    return true;
}

void CProjectVOKView::BeginBorderDrag(const QRect& box, const QPoint& point, WbsEdit::BorderZone border)
{
    // The top and bottom borders move the box vertically only, the side borders horizontally only.
    const bool vertical = border == WbsEdit::BorderZone::Top || border == WbsEdit::BorderZone::Bottom;
    const bool listed = IsCurrentListed();
    const int orientation = CurrentStyle().Get(CVOKViewStyle::Orientation);
    const bool across = IsAcross();
    LumTreeItem record;
    record.mask = LTIF::SIBLINGOFFSET | LTIF::LEVELOFFSET | LTIF::ALIGNMODE;
    record.item = m_currentItem;
    if (!Chart().GetItem(record))
        return;
    // Only an independent box uses its level offset; in the other modes the drag starts from 0.
    const int levelOffset = record.alignMode == LTAM::INDEPENDENT ? record.levelOffset : 0;
    // The offset each axis changes, in whole pixels rounded up so that the
    // drag can always reach 0.
    const auto reach = [this](int units, bool alongY) {
        // Units are turned into pixels and back to see whether rounding lost something. If 10
        // units give 3 pixels and these give back only 9 units, the reach is 4 pixels.
        const int ppi = WbsEdit::ScreenPixelsPerInch(alongY);
        const int pixels = WbsEdit::UnitsToPixels(units, ppi, Chart().GetZoom());
        return WbsEdit::PixelsToUnits(pixels, ppi, Chart().GetZoom()) < units ? pixels + 1 : pixels;
    };
    // Each screen axis takes the offset that acts along it: when siblings stand side by side, the
    // sibling offset is horizontal and the level offset vertical.
    const int horizontal = reach(across ? record.siblingOffset : levelOffset, false);
    const int verticalReach = reach(across ? levelOffset : record.siblingOffset, true);
    // Large enough to leave a side of the bounds open in practice: an offset may grow freely but
    // not fall below 0.
    constexpr int kFar = 1 << 24;
    QRect bounds(QPoint(-kFar, -kFar), QPoint(kFar, kFar));
    const QRect frame = box.adjusted(-kMarkGap, -kMarkGap, kMarkGap, kMarkGap);
    // The limit lies on the side towards offset 0. With the frame's left edge at 100 and a reach
    // of 12, the box can go left to 88. In a right-to-left chart the offset grows leftwards, so
    // the limit is on the right instead; the bottom-to-top chart is treated likewise below.
    if (!listed && orientation == LTOR::RIGHTLEFT)
        bounds.setRight(frame.right() + horizontal);
    else
        bounds.setLeft(frame.left() - horizontal);
    if (!listed && orientation == LTOR::BOTTOMTOP)
        bounds.setBottom(frame.bottom() + verticalReach);
    else
        bounds.setTop(frame.top() - verticalReach);
    m_borderTracker.m_rect = frame;
    m_borderTracker.m_style = CChartTracker::Hatched;
    m_borderTracker.m_bounds = bounds;
    m_borderTracker.m_horizontalMove = !vertical;
    m_borderTracker.m_verticalMove = vertical;
    // If the tracker does not start, m_press stays None and the moves that follow are ignored.
    if (!m_borderTracker.Track(*this, point.x(), point.y(), false))
        return;
    m_press = EPress::BorderDrag;
    m_pressBorder = border;
}

void CProjectVOKView::FinishBorderDrag(const QPoint& point, bool cancelled)
{
    // Read before anything is reset; the border pressed decides which axis is evaluated below.
    const WbsEdit::BorderZone border = m_pressBorder;
    m_press = EPress::None;
    m_pressPoint = QPoint(-1, -1);
    if (cancelled)
        m_borderTracker.Cancel();
    else
        m_borderTracker.Finish(point);
    UpdateOverChart();
    if (cancelled || m_currentItem == 0)
        return;
    const bool vertical = border == WbsEdit::BorderZone::Top || border == WbsEdit::BorderZone::Bottom;
    const bool listed = IsCurrentListed();
    const int orientation = CurrentStyle().Get(CVOKViewStyle::Orientation);
    // The tracker keeps its start rectangle, so the distance is the difference of the corners and
    // needs no record of the press point.
    const QPoint moved = m_borderTracker.Rect().topLeft() - m_borderTracker.StartRect().topLeft();
    int pixels = vertical ? moved.y() : moved.x();
    // In the two mirrored orientations a growing offset moves the box up or left. A drag 15 pixels
    // to the left in a right-to-left chart gives -15 and is turned into 15.
    if (!listed &&
        ((vertical && orientation == LTOR::BOTTOMTOP) || (!vertical && orientation == LTOR::RIGHTLEFT)))
        pixels = -pixels;
    if (pixels == 0)
        return;
    const bool across = IsAcross();
    // Levels run vertically when siblings stand side by side, and horizontally when they do not.
    // So a vertical drag with across true and a horizontal one with across false both change the
    // level offset; the two mixed cases change the sibling offset.
    const BoxOffsetAxis axis = vertical == across ? BoxOffsetAxis::Level : BoxOffsetAxis::Sibling;
    ChangeBoxOffset(
        axis, WbsEdit::PixelsToUnits(pixels, WbsEdit::ScreenPixelsPerInch(vertical), Chart().GetZoom()));
}

void CProjectVOKView::PositionBox(ScreenDirection direction)
{
    if (m_currentItem == 0)
        return;
    // One screen pixel in chart units at the current zoom, so that a command moves the box by a
    // visible step.
    const int step = WbsEdit::PixelsToUnits(1, WbsEdit::ScreenPixelsPerInch(false), Chart().GetZoom());
    const int orientation = CurrentStyle().Get(CVOKViewStyle::Orientation);
    const bool across = IsAcross();
    // Sibling offsets grow to the right and down in all orientations; only level offsets are
    // mirrored. Up in a bottom-to-top chart moves away from the parent and adds a step. Lists need
    // no test of their own: IsAcross is reversed for them, so a mirrored orientation never meets
    // its level axis here.
    switch (direction) {
    case ScreenDirection::Up:
        if (!across)
            ChangeBoxOffset(BoxOffsetAxis::Sibling, -step);
        else
            ChangeBoxOffset(BoxOffsetAxis::Level, orientation == LTOR::BOTTOMTOP ? step : -step);
        break;
    case ScreenDirection::Down:
        if (!across)
            ChangeBoxOffset(BoxOffsetAxis::Sibling, step);
        else
            ChangeBoxOffset(BoxOffsetAxis::Level, orientation == LTOR::BOTTOMTOP ? -step : step);
        break;
    case ScreenDirection::Left:
        if (across)
            ChangeBoxOffset(BoxOffsetAxis::Sibling, -step);
        else
            ChangeBoxOffset(BoxOffsetAxis::Level, orientation == LTOR::RIGHTLEFT ? step : -step);
        break;
    case ScreenDirection::Right:
        if (across)
            ChangeBoxOffset(BoxOffsetAxis::Sibling, step);
        else
            ChangeBoxOffset(BoxOffsetAxis::Level, orientation == LTOR::RIGHTLEFT ? -step : step);
        break;
    default:
        break;
    }
}

void CProjectVOKView::RegisterPositionCommands()
{
    const std::pair<int, ScreenDirection> commands[] = {{ChartCmd::PositionUp, ScreenDirection::Up},
                                                        {ChartCmd::PositionDown, ScreenDirection::Down},
                                                        {ChartCmd::PositionLeft, ScreenDirection::Left},
                                                        {ChartCmd::PositionRight, ScreenDirection::Right}};
    for (const auto& command : commands) {
        const ScreenDirection direction = command.second;
        // An open entry is committed before the box moves; if it is refused, the box stays.
        OnCommand(command.first, [this, direction] {
            if (EntryField().CommitIfEditing())
                PositionBox(direction);
        });
    }
}

// --- Context menus ---------------------------------------------------------------------------

std::vector<std::pair<int, QString>> CProjectVOKView::ContextMenuEntries(const QPoint& point,
                                                                         bool fromKeyboard) const
{
    std::vector<std::pair<int, QString>> menu;
    const CLumTreeCtrl& chart = Chart();
    const LumTreeHandle item = ContextMenuItem(point, fromKeyboard);
    if (item == 0) {
        // An empty chart without a shown top box offers only to insert a task.
        const LumTreeHandle top = chart.GetNextItem(LTGN::ROOT, 0);
        // A visible top box counts as content even without children, so such a chart gets the full
        // chart menu.
        const bool empty =
            top == 0 || (chart.GetNextItem(LTGN::FIRSTCHILD, top) == 0 && !chart.GetShowRoot());
        if (empty)
            AddMenuEntries(menu, kEmptyChartEntries);
        else
            AddMenuEntries(menu, kChartEntries);
        return menu;
    }
    // The order of these calls is the order in the menu; the separators at the ends of the first
    // two lists keep the groups apart with or without the summary entries.
    AddMenuEntries(menu, kClipboardEntries);
    if (BoxState(item) != BranchState::None)
        AddMenuEntries(menu, kSummaryEntries);
    AddMenuEntries(menu, kBoxEntries);
    return menu;
}
