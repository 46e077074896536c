/*
 * Turns the viewport's mouse and wheel events, a selection timer and the Alt+arrow keys into grid
 * actions. viewportEvent passes each mouse event to a handler, and the handlers cooperate through
 * m_mouseMode: hovering marks a divider, a press turns that into sizing, selecting or a pending
 * edit, moves extend the drag, and the release applies the result and resets the mode. m_clickDown
 * and m_selectionStart keep the pressed cell and the selection's anchor between those calls.
 * Notifications go to the owner along the way, so code that follows one must first check that the
 * grid still exists.
 */
#include "grid/GridCtrl.h"

#include "grid/GridCellCombo.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QTimerEvent>
#include <QWheelEvent>

#include <algorithm>

namespace {
// Only Shift and Ctrl survive the conversion; Alt and the other Qt modifiers are dropped here, so
// the press handlers cannot test for them.
unsigned MouseModifiers(Qt::KeyboardModifiers modifiers)
{
    return ((modifiers & Qt::ShiftModifier) ? GridKeyShift : 0u) |
           ((modifiers & Qt::ControlModifier) ? GridKeyCtrl : 0u);
}
} // namespace

// With a cell origin of (100, 40), the client point (112, 45) becomes (12, 5). A cell whose origin
// cannot be found yields (0, 0), which a caller cannot tell from a hit exactly on the origin.
QPoint CGridCtrl::ClientToCellPoint(int row, int col, QPoint point)
{
    QPoint origin;
    if (!GetCellOrigin(row, col, origin))
        return QPoint(0, 0);
    return point - origin;
}

// Starts from the whole cell rectangle and lets the cell object adjust it to its text, so a click
// on the empty part of a cell can miss. A cell without an object or a rectangle counts as a miss.
bool CGridCtrl::TextHit(const CellId& cell, QPoint point)
{
    QRect rect;
    CGridCellBase* object = GetCell(cell.row, cell.col);
    if (!object || !GetCellRect(cell.row, cell.col, rect))
        return false;
    object->GetTextRect(rect);
    return rect.contains(point);
}

// Leaves the divider mode that ButtonDown and OnLButtonDblClk read later. Columns are tested
// first, so where both resize areas overlap the column wins. Over a divider the cursor is set only
// when the mode changes, not on every move.
void CGridCtrl::UpdateBorderCursor(QPoint point)
{
    if (m_allowColResize && MouseOverColumnResizeArea(point)) {
        if (m_mouseMode != GridMouseOverColDivide) {
            viewport()->setCursor(Qt::SplitHCursor);
            m_mouseMode = GridMouseOverColDivide;
        }
    } else if (m_allowRowResize && MouseOverRowResizeArea(point)) {
        if (m_mouseMode != GridMouseOverRowDivide) {
            viewport()->setCursor(Qt::SplitVCursor);
            m_mouseMode = GridMouseOverRowDivide;
        }
    } else {
        if (m_mouseMode != GridMouseNothing) {
            viewport()->setCursor(Qt::ArrowCursor);
            m_mouseMode = GridMouseNothing;
        }
        // Elsewhere the cell under the pointer chooses the cursor.
        const CellId cell = GetCellFromPt(point, true);
        // A virtual grid's cells are not asked for a cursor, so it shows the arrow here.
        CGridCellBase* object = m_virtual ? nullptr : GetCell(cell.row, cell.col);
        if (!object || !object->OnSetCursor())
            viewport()->setCursor(Qt::ArrowCursor);
    }
}

// A move is a drag only when the left button is down and the press has left a mode behind;
// otherwise it is treated as hovering, which may change the mode.
void CGridCtrl::OnMouseMove(QPoint point, bool leftDown)
{
    if (leftDown && m_mouseMode != GridMouseNothing) {
        // The press hit no cell, so there is nothing to select or size from; only the point is
        // remembered.
        if (!IsValid(m_clickDown)) {
            m_lastPoint = point;
            return;
        }
        switch (m_mouseMode) {
        case GridMouseSelectCol:
        case GridMouseSelectRow:
        case GridMouseSelectCells: {
            const CellId cell = GetCellFromPt(point, true);
            if (!IsValid(cell))
                return;
            // Moves that stay within the focus cell would repeat the same selection, so they are
            // skipped.
            if (!(cell == m_focus))
                OnSelecting(cell);
            break;
        }
        case GridMouseSizingRow:
            // The band is kept within the limits StartBorderDrag set; the row or column itself
            // keeps its size until the release.
            m_resizeBand = ConfinedToResize(point).y();
            viewport()->update();
            break;
        case GridMouseSizingCol:
            m_resizeBand = ConfinedToResize(point).x();
            viewport()->update();
            break;
        // A pending edit lands here: dragging does not cancel it, and the release still opens the
        // editor.
        default:
            break;
        }
    } else {
        UpdateBorderCursor(point);
        // A virtual grid reports mouse-over to its cells only when m_mouseOverVirtual asks for it.
        if (m_mouseMode == GridMouseNothing && !(m_virtual && !m_mouseOverVirtual)) {
            const CellId cell = GetCellFromPt(point, true);
            if (CGridCellBase* object = GetCell(cell.row, cell.col))
                object->OnMouseOver();
        }
    }
    m_lastPoint = point;
}

// Picks the column or row a divider drag will size and the range it may move in. A press just
// after a divider belongs to the cell before it: with a capture of 3 and column 2 spanning x 200
// to 299, a press at 201 sizes column 1 and one at 297 sizes column 2. m_resizeIndex is -1 when
// nothing can be sized, and OnLButtonUp then changes no size.
void CGridCtrl::StartBorderDrag(QPoint point, bool column)
{
    const int count = column ? m_cols : m_rows;
    const auto size = [this, column](int index) {
        return column ? GetColumnWidth(index) : GetRowHeight(index);
    };
    const auto at = [column](QPoint p) { return column ? p.x() : p.y(); };
    m_mouseMode = column ? GridMouseSizingCol : GridMouseSizingRow;
    QRect visible;
    GetVisibleNonFixedCellRange(&visible);
    const int visibleEnd = column ? visible.right() : visible.bottom();
    int index = column ? m_clickDown.col : m_clickDown.row;
    // A last column or row thinner than the capture distance is hard to hit, so a press near the
    // visible end is taken as meant for it. This also makes a last one of size 0 reachable.
    const bool lastIsThin = count > 0 && size(count - 1) < m_resizeCapture;
    if (lastIsThin && std::abs(at(point) - visibleEnd) < m_resizeCapture)
        index = count - 1;
    QPoint origin;
    const auto originOf = [&](int i) {
        return column ? GetCellOrigin(0, i, origin) : GetCellOrigin(i, 0, origin);
    };
    if (!originOf(index)) {
        m_resizeIndex = -1;
        return;
    }
    const bool onLeading = at(point) - at(origin) < m_resizeCapture;
    const bool unhide = column ? m_hiddenColUnhide : m_hiddenRowUnhide;
    // Unless unhiding is enabled, cells of size 0 are stepped over. A press on the leading border
    // of column 5 with column 4 hidden moves index to 4 here, and the step back further down then
    // selects column 3. k makes the loop look at the cell before the border.
    if (!unhide && !(index == count - 1 && !onLeading)) {
        const int k = onLeading ? 1 : 0;
        while (index - k >= 0 && size(index - k) == 0)
            --index;
        if (index - k < 0) {
            m_resizeIndex = -1;
            return;
        }
    }
    m_resizeBand = at(point);
    // On the leading border the drag sizes the cell before it.
    if (onLeading && (index != count - 1 || size(count - 1) >= m_resizeCapture) && index > 0) {
        // The origin must be fetched again for the new index, because the drag limits below are
        // measured from it.
        --index;
        if (!originOf(index)) {
            m_resizeIndex = -1;
            return;
        }
    }
    m_resizeIndex = index;
    const int start = column ? origin.x() : origin.y();
    const QRect client = ClientRect();
    // The lower limit is the cell's own leading edge, so the size cannot become negative. With a
    // start of 150, a client width of 800 and fixed columns of 50, the divider may move from 150
    // to 901.
    m_resizeLow = start;
    m_resizeHigh =
        start + 1 + (column ? client.width() - GetFixedColumnWidth() : client.height() - GetFixedRowHeight());
    viewport()->update();
}

// Clamps only the axis being sized and returns the point unchanged in other modes, so it has to be
// called before m_mouseMode is reset. The inner std::max keeps the upper limit from falling below
// the lower one, which std::clamp does not allow; that would happen when the fixed cells are wider
// or taller than the client area.
QPoint CGridCtrl::ConfinedToResize(QPoint point) const
{
    if (m_mouseMode == GridMouseSizingCol)
        point.setX(std::clamp(point.x(), m_resizeLow, std::max(m_resizeLow, m_resizeHigh)));
    else if (m_mouseMode == GridMouseSizingRow)
        point.setY(std::clamp(point.y(), m_resizeLow, std::max(m_resizeLow, m_resizeHigh)));
    return point;
}

void CGridCtrl::OnLButtonDown(QPoint point, unsigned modifiers)
{
    ButtonDown(point, modifiers, true);
}

// Abandons a press without the edit, resize or notifications that OnLButtonUp would bring.
void CGridCtrl::EndButtonPress()
{
    m_leftDown = false;
    m_selectionTimer.stop();
    m_mouseMode = GridMouseNothing;
}

// Works in a fixed order: close an open editor, find the cell, set the anchor, then choose between
// a pending edit, a divider drag and a selection. The mode left by hovering helps make that
// choice. tellCell says whether the cell's OnClickDown is called.
void CGridCtrl::ButtonDown(QPoint point, unsigned modifiers, bool tellCell)
{
    setFocus();
    if (IsEditingFocusCell()) {
        EndCellEditing();
        // A refused text keeps its editor open: the press does nothing else.
        if (IsEditingFocusCell()) {
            EndButtonPress();
            return;
        }
    }
    m_downPoint = point;
    m_leftDown = true;
    m_clickDown = GetCellFromPt(point, true);
    if (!IsValid(m_clickDown))
        return;
    const bool shift = (modifiers & GridKeyShift) != 0;
    const bool ctrl = (modifiers & GridKeyCtrl) != 0;
    // Shift keeps the earlier anchor, so the selection can extend from it; without a valid anchor
    // the focus cell takes its place.
    if (!shift)
        m_selectionStart = m_clickDown;
    else if (!IsValid(m_selectionStart))
        m_selectionStart = m_focus;
    EndCellEditing();
    const QPoint inCell = ClientToCellPoint(m_clickDown.row, m_clickDown.col, point);
    if (CGridCellBase* cell = tellCell ? GetCell(m_clickDown.row, m_clickDown.col) : nullptr)
        cell->OnClickDown(inCell);
    const bool textHit = TextHit(m_clickDown, point);
    // Pressing the text of the cell that already has the focus only arms the edit; OnLButtonUp
    // opens the editor. A first press on another cell therefore does not start editing.
    if (m_editable && m_clickDown == m_focus && !ctrl && textHit && IsCellEditable(m_clickDown)) {
        m_mouseMode = GridMousePrepareEdit;
        return;
    }
    if (IsCellSelected(m_clickDown)) {
        // Ctrl on a selected cell works on the rectangle between anchor and press, and returns
        // before the selection timer or the GridNotifySelChanging message. The min and max order
        // the corners whichever way the press lies: anchor (5, 4) and press (2, 6) give rows 2 to
        // 5 and columns 4 to 6.
        if (ctrl) {
            SetFocusCell(m_clickDown);
            if (m_wholeRow)
                SetSelectedRange(std::min(m_selectionStart.row, m_clickDown.row), m_fixedCols,
                                 std::max(m_selectionStart.row, m_clickDown.row), m_cols - 1, true, false);
            else
                SetSelectedRange(std::min(m_selectionStart.row, m_clickDown.row),
                                 std::min(m_selectionStart.col, m_clickDown.col),
                                 std::max(m_selectionStart.row, m_clickDown.row),
                                 std::max(m_selectionStart.col, m_clickDown.col), true, false);
            return;
        }
    } else if (m_mouseMode != GridMouseOverColDivide && m_mouseMode != GridMouseOverRowDivide) {
        // The focus is cleared, then set to the nearest cell outside the headings: with one fixed
        // row and column, a press on (0, 3) focuses (1, 3). A grid made up of headings alone is
        // left without a focus cell.
        SetFocusCell(-1, -1);
        if (m_rows > m_fixedRows && m_cols > m_fixedCols)
            SetFocusCell(std::max(m_clickDown.row, m_fixedRows), std::max(m_clickDown.col, m_fixedCols));
    }
    // Tests the press point itself, so a press that no move preceded still finds a divider.
    if (m_mouseMode == GridMouseNothing)
        UpdateBorderCursor(point);
    if (m_mouseMode == GridMouseOverColDivide) {
        StartBorderDrag(point, true);
    } else if (m_mouseMode == GridMouseOverRowDivide) {
        StartBorderDrag(point, false);
    } else {
        // An owner may delete the grid from its notification handler.
        const QPointer<CGridCtrl> alive(this);
        SendMessageToParent(m_clickDown.row, m_clickDown.col, GridNotifySelChanging);
        if (!alive)
            return;
        // Holds the selection from before this press when Ctrl is down, and is empty otherwise; it
        // has to be filled before OnSelecting runs.
        m_prevSelection.Clear();
        if (ctrl)
            m_prevSelection = m_selection;
        // The row test comes first, so the corner where both headings meet counts as a fixed row
        // click.
        if (m_clickDown.row < m_fixedRows) {
            OnFixedRowClick(m_clickDown);
        } else if (m_clickDown.col < m_fixedCols) {
            OnFixedColumnClick(m_clickDown);
        } else {
            m_mouseMode = m_wholeRow ? GridMouseSelectRow : GridMouseSelectCells;
            OnSelecting(m_clickDown);
            // A pointer resting outside the cells sends no moves, so the timer keeps the selection
            // growing until the release.
            m_selectionTimer.start(m_selectionTimerInterval, this);
        }
    }
    m_lastPoint = point;
}

// Completes whatever the press began, according to the mode, and then returns to GridMouseNothing.
// Selections and plain clicks go through the default branch.
void CGridCtrl::OnLButtonUp(QPoint point)
{
    m_leftDown = false;
    m_selectionTimer.stop();
    switch (m_mouseMode) {
    case GridMousePrepareEdit:
        BeginCellEdit(m_focus.row, m_focus.col, ClientToCellPoint(m_focus.row, m_focus.col, point),
                      GridClickOnCurrent);
        break;
    case GridMouseSizingCol:
    case GridMouseSizingRow: {
        const bool column = m_mouseMode == GridMouseSizingCol;
        m_resizeBand = -1;
        viewport()->update();
        // A release at the press point is a click on the divider, not a drag, and leaves the size
        // alone.
        if (m_resizeIndex < 0 || point == m_downPoint || point == QPoint(0, 0))
            break;
        // The new size runs from the dragged column's (row's) own leading
        // edge, whichever cell the press was in.
        QPoint origin;
        if (!(column ? GetCellOrigin(0, m_resizeIndex, origin) : GetCellOrigin(m_resizeIndex, 0, origin)))
            break;
        // Where hiding is allowed the size may drop to 0, otherwise it stops at 1. For an origin
        // of 150, a release at 230 gives 80, while one at 120 is first confined to 150 and gives 0
        // or 1.
        const int smallest = (column ? m_allowColHide : m_allowRowHide) ? 0 : 1;
        const QPoint confined = ConfinedToResize(point);
        if (column)
            SetColumnWidth(m_resizeIndex, std::max(smallest, confined.x() - origin.x()));
        else
            SetRowHeight(m_resizeIndex, std::max(smallest, confined.y() - origin.y()));
        ResetScrollBars();
        Refresh();
        break;
    }
    default: {
        const QPointer<CGridCtrl> alive(this);
        SendMessageToParent(m_focus.row, m_focus.col, GridNotifySelChanged);
        if (!alive)
            return;
        // OnClick and the message before it concern the focus cell, while NM_CLICK names the
        // pressed cell. The two can differ after a press on a heading or a drag.
        if (CGridCellBase* cell = GetCell(m_focus.row, m_focus.col))
            cell->OnClick(ClientToCellPoint(m_focus.row, m_focus.col, point));
        SendMessageToParent(m_clickDown.row, m_clickDown.col, NM_CLICK);
        if (!alive)
            return;
        break;
    }
    }
    m_resizeIndex = -1;
    m_mouseMode = GridMouseNothing;
    viewport()->setCursor(Qt::ArrowCursor);
    // The owner hears of the release once this handler is done (it may
    // delete the grid then: the timer goes with the grid).
    if (IsValid(m_clickDown) && m_owner != nullptr)
        QTimer::singleShot(0, this, [this] {
            // Tested again because the owner may have been cleared between queueing the call and
            // running it.
            if (m_owner != nullptr)
                m_owner->OnGridCommand(*this);
        });
}

// On a divider this fits the column or row to its contents; elsewhere it may open the editor, then
// tells the cell and the owner.
void CGridCtrl::OnLButtonDblClk(QPoint point)
{
    const CellId cell = GetCellFromPt(point, true);
    if (!IsValid(cell))
        return;
    if (m_mouseMode == GridMouseOverColDivide || m_mouseMode == GridMouseOverRowDivide) {
        const bool column = m_mouseMode == GridMouseOverColDivide;
        int index = column ? cell.col : cell.row;
        QPoint origin;
        if (!(column ? GetCellOrigin(0, index, origin) : GetCellOrigin(index, 0, origin)))
            return;
        // As in a drag, a point just after the leading edge means the cell before it, and hidden
        // cells are then skipped backwards. On the leading border of column 5 with column 4
        // hidden, column 3 is fitted.
        if ((column ? point.x() - origin.x() : point.y() - origin.y()) < m_resizeCapture)
            --index;
        while (index >= 0 && (column ? GetColumnWidth(index) : GetRowHeight(index)) == 0)
            --index;
        if (index < 0)
            return;
        if (column)
            AutoSizeColumn(index, m_autoSizeStyle, true);
        else
            AutoSizeRow(index, true);
        Refresh();
        return;
    }
    if (m_mouseMode != GridMouseNothing)
        return;
    const QPoint inCell = ClientToCellPoint(cell.row, cell.col, point);
    // Heading cells never open an editor here, but they still receive OnDblClick and the owner
    // still gets NM_DBLCLK.
    if (cell.row >= m_fixedRows && cell.col >= m_fixedCols && TextHit(cell, point) &&
        (m_wholeRow || IsValid(m_clickDown)))
        BeginCellEdit(cell.row, cell.col, inCell, VK_LBUTTON);
    if (CGridCellBase* object = GetCell(cell.row, cell.col))
        object->OnDblClick(inCell);
    SendMessageToParent(cell.row, cell.col, NM_DBLCLK);
}

// Closes the editor before moving the focus. A click outside the cells is still reported, with -1
// for both row and column.
void CGridCtrl::OnRButtonUp(QPoint point)
{
    // A right press starts nothing: no resize, no selection.
    const CellId cell = GetCellFromPt(point, true);
    EndCellEditing();
    if (!IsValid(cell)) {
        SendMessageToParent(-1, -1, NM_RCLICK);
        return;
    }
    SetFocusCell(-1, -1);
    // The focus stays out of the headings, while the cell call and the message keep the real
    // position: with one fixed row, a right click on (0, 2) focuses (1, 2) but reports (0, 2).
    SetFocusCell(std::max(cell.row, m_fixedRows), std::max(cell.col, m_fixedCols));
    if (CGridCellBase* object = GetCell(cell.row, cell.col))
        object->OnRClick(ClientToCellPoint(cell.row, cell.col, point));
    SendMessageToParent(cell.row, cell.col, NM_RCLICK);
}

// Positive deltas scroll up, and one notch of a common wheel is 120. With m_wheelLines at 3, a
// delta of -240 gives six line-down steps. Multiplying before dividing lets a fine wheel's delta
// of 40 still scroll one line.
void CGridCtrl::OnMouseWheel(int delta)
{
    if (m_wheelLines == GridWheelPageScroll) {
        const int pages = delta / 120;
        for (int i = 0; i < std::abs(pages); ++i)
            OnVScroll(pages > 0 ? SB_PAGEUP : SB_PAGEDOWN);
        return;
    }
    const int lines = delta * m_wheelLines / 120;
    for (int i = 0; i < std::abs(lines); ++i)
        OnVScroll(lines > 0 ? SB_LINEUP : SB_LINEDOWN);
}

void CGridCtrl::OnFixedRowClick(const CellId& cell)
{
    if (!IsValid(cell))
        return;
    if (m_sortOnClick) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // Clicking the current sort column reverses its order; any other column starts ascending.
        SortItems(cell.col, cell.col == m_sortColumn ? !m_sortAscending : true);
        Refresh();
        QApplication::restoreOverrideCursor();
    }
    if (m_fixedRowSelect) {
        // The corner above the fixed columns selects everything, other headings their column. This
        // does not depend on whether the click also sorted.
        m_mouseMode = cell.col < m_fixedCols ? GridMouseSelectAll : GridMouseSelectCol;
        OnSelecting(cell);
    }
}

// Row headings take part in selection only while m_fixedColSelect is on, and a click on them never
// sorts.
void CGridCtrl::OnFixedColumnClick(const CellId& cell)
{
    if (!IsValid(cell) || !m_fixedColSelect)
        return;
    m_mouseMode = cell.row < m_fixedRows ? GridMouseSelectAll : GridMouseSelectRow;
    OnSelecting(cell);
}

// Ranges made in one mode do not fit the other, so the selection is dropped before m_wholeRow
// changes. Column selection through the headings is switched off for both values of rowSelection.
void CGridCtrl::SetModeAndReset(bool rowSelection)
{
    ResetSelectedRange();
    MarkSortColumn(-1);
    m_wholeRow = rowSelection;
    m_fixedRowSelect = false;
    Refresh();
}

// Acts only while the pointer is beyond the scrollable cells: an arrow key moves the focus, then
// the selection extends to the cell at that edge. With a client bottom of 299 and the pointer at y
// 340, it sends VK_DOWN and selects at y 299. The axes are handled separately, so a pointer past a
// corner moves both ways.
void CGridCtrl::OnSelectionTimer(QPoint cursor)
{
    const QRect client = ClientRect();
    const int fixedHeight = GetFixedRowHeight();
    const int fixedWidth = GetFixedColumnWidth();
    const int x = std::clamp(cursor.x(), client.left(), client.right());
    const int y = std::clamp(cursor.y(), client.top(), client.bottom());
    if (cursor.y() > client.bottom()) {
        OnKeyDown(VK_DOWN, 0);
        OnSelecting(GetCellFromPt(QPoint(x, client.bottom()), true));
    } else if (cursor.y() < fixedHeight) {
        OnKeyDown(VK_UP, 0);
        // One unit past the headings, so that the point falls on a scrollable cell and not on a
        // heading.
        OnSelecting(GetCellFromPt(QPoint(x, fixedHeight + 1), true));
    }
    if (cursor.x() > client.right()) {
        OnKeyDown(VK_RIGHT, 0);
        OnSelecting(GetCellFromPt(QPoint(client.right(), y), true));
    } else if (cursor.x() < fixedWidth) {
        OnKeyDown(VK_LEFT, 0);
        OnSelecting(GetCellFromPt(QPoint(fixedWidth + 1, y), true));
    }
}

// A timer event carries no position, so the cursor is read and mapped to the viewport. Other
// timers must reach the base class, which may own them.
void CGridCtrl::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == m_selectionTimer.timerId())
        OnSelectionTimer(viewport()->mapFromGlobal(QCursor::pos()));
    else
        QAbstractScrollArea::timerEvent(event);
}

bool CGridCtrl::event(QEvent* event)
{
    // The desktop's colours changed: default colours that follow them follow.
    if (event->type() == QEvent::ApplicationPaletteChange)
        SetPalette(CGridPalette::FromApplication());
    // Alt+Up and Alt+Down open a combo cell's list.
    if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if ((key->modifiers() & Qt::AltModifier) &&
            (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) && IsValid(m_focus)) {
            CGridCellBase* cell = GetCell(m_focus.row, m_focus.col);
            if (cell && !cell->IsEditing() && dynamic_cast<CGridCellCombo*>(cell)) {
                // Accepting the ShortcutOverride keeps a matching shortcut from taking the key; Qt
                // then delivers it as a KeyPress, and only that opens the list.
                if (event->type() == QEvent::KeyPress)
                    BeginCellEdit(m_focus.row, m_focus.col, QPoint(-1, -1),
                                  key->key() == Qt::Key_Up ? VK_UP : VK_DOWN);
                event->accept();
                return true;
            }
        }
    }
    return QAbstractScrollArea::event(event);
}

// Returning true consumes the event, so the scroll area does not handle clicks, moves or the wheel
// a second time. Event types not consumed here go on to the base class.
bool CGridCtrl::viewportEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton)
            OnLButtonDown(mouse->position().toPoint(), MouseModifiers(mouse->modifiers()));
        else if (mouse->button() == Qt::RightButton)
            OnRButtonDown(mouse->position().toPoint(), MouseModifiers(mouse->modifiers()));
        return true;
    }
    case QEvent::MouseButtonDblClick: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton)
            OnLButtonDblClk(mouse->position().toPoint());
        return true;
    }
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        OnMouseMove(mouse->position().toPoint(), (mouse->buttons() & Qt::LeftButton) != 0);
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton)
            OnLButtonUp(mouse->position().toPoint());
        else if (mouse->button() == Qt::RightButton)
            OnRButtonUp(mouse->position().toPoint());
        return true;
    }
    case QEvent::Wheel:
        OnMouseWheel(static_cast<QWheelEvent*>(event)->angleDelta().y());
        return true;
    case QEvent::UngrabMouse:
        // Another window took the mouse: the drag's timer stops.
        m_selectionTimer.stop();
        break;
    default:
        break;
    }
    return QAbstractScrollArea::viewportEvent(event);
}
