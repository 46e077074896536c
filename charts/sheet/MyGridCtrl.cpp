/*
 * Keeps two lists, the rows and the columns whose every data cell is selected, and rebuilds them
 * from the selection. A press on the heading of a listed row or column sets a pending mode instead
 * of selecting anew; OnMouseMove then calls the drag handler once the pointer leaves the press
 * point, and OnLButtonUp drops the mode if it never did. Cursor shape, row height and line
 * scrolling are worked out here too, while column width changes and double-clicks on cells go to
 * the parent as messages.
 */
#include "charts/sheet/MyGridCtrl.h"

#include "grid/GridCellCombo.h"

#include <QScrollBar>

#include <algorithm>

const CRuntimeClass CMyGridCtrl::kRuntimeClass{"CMyGridCtrl", 0, &CreateRuntimeObject<CMyGridCtrl>};

namespace {

// Shared by press, move and release, so a new pending mode must be added here to take part in all
// three.
bool IsDragPending(int mode)
{
    return mode == GridMouseRowDragPending || mode == GridMouseColumnDragPending ||
           mode == GridMouseOtherDragPending;
}

} // namespace

CMyGridCtrl::CMyGridCtrl(QWidget* parent) : CGridCtrl(0, 0, 0, 0, parent) {}

bool CMyGridCtrl::IsRowFullySelected(int row) const
{
    return std::find(m_fullRows.begin(), m_fullRows.end(), row) != m_fullRows.end();
}

bool CMyGridCtrl::IsColumnFullySelected(int col) const
{
    return std::find(m_fullCols.begin(), m_fullCols.end(), col) != m_fullCols.end();
}

std::vector<int> CMyGridCtrl::FullRowsNow()
{
    std::vector<int> rows;
    const int firstCol = GetFixedColumnCount();
    const int lastCol = GetColumnCount() - 1;
    // Without a data column the inner loop below would not run, and a row could pass as full with
    // nothing in it selected.
    if (lastCol < firstCol)
        return rows;
    const CCellRange bounds = GetSelectionBounds();
    // A row is full only when the selection spans every column.
    if (!bounds.IsValid() || bounds.minCol > firstCol || bounds.maxCol < lastCol)
        return rows;
    for (int row = std::max(bounds.minRow, GetFixedRowCount()); row <= bounds.maxRow; ++row) {
        bool full = true;
        // The bounds are only a bounding box and may have holes: with columns 1 to 3, row 2
        // selected in 1 and 2 and row 5 in 3 span them all, yet neither row is full.
        for (int col = firstCol; col <= lastCol && full; ++col)
            full = IsCellSelected(row, col);
        if (full)
            rows.push_back(row);
    }
    return rows;
}

std::vector<int> CMyGridCtrl::FullColumnsNow()
{
    std::vector<int> cols;
    const int firstRow = GetFixedRowCount();
    const int lastRow = GetRowCount() - 1;
    if (lastRow < firstRow)
        return cols;
    const CCellRange bounds = GetSelectionBounds();
    // The same test turned round: a column needs the bounds to reach from the first data row to
    // the last.
    if (!bounds.IsValid() || bounds.minRow > firstRow || bounds.maxRow < lastRow)
        return cols;
    for (int col = std::max(bounds.minCol, GetFixedColumnCount()); col <= bounds.maxCol; ++col) {
        bool full = true;
        for (int row = firstRow; row <= lastRow && full; ++row)
            full = IsCellSelected(row, col);
        if (full)
            cols.push_back(col);
    }
    return cols;
}

void CMyGridCtrl::UpdateFullSelection()
{
    std::vector<int> rows = FullRowsNow();
    std::vector<int> cols = FullColumnsNow();
    // The heading cells of rows and columns that joined or left the lists
    // show the change.
    const auto redrawChanged = [this](const std::vector<int>& before, const std::vector<int>& after,
                                      bool row) {
        std::vector<int> changed;
        // Both lists must be in ascending order, as the two methods above build them. From {2, 3}
        // to {3, 4} the result is {2, 4}, so the heading of row 3 is not drawn again.
        std::set_symmetric_difference(before.begin(), before.end(), after.begin(), after.end(),
                                      std::back_inserter(changed));
        for (int index : changed) {
            if (row && GetFixedColumnCount() > 0 && IsCellVisible(index, 0))
                RedrawCell(index, 0);
            else if (!row && GetFixedRowCount() > 0 && IsCellVisible(0, index))
                RedrawCell(0, index);
        }
    };
    // The comparison needs the old lists, so the members are replaced only after both calls.
    redrawChanged(m_fullRows, rows, true);
    redrawChanged(m_fullCols, cols, false);
    m_fullRows = std::move(rows);
    m_fullCols = std::move(cols);
}

void CMyGridCtrl::OnSelecting(const CellId& cell)
{
    if (!IsSelectable())
        return;
    CGridCtrl::OnSelecting(cell);
}

void CMyGridCtrl::OnFixedRowClick(const CellId& cell)
{
    // The base class is left out here, so its handling cannot alter the selection that is about to
    // be dragged. The fixed corner cell does not count as a column heading.
    if (IsColumnFullySelected(cell.col) && cell.col >= GetFixedColumnCount())
        SetMouseMode(GridMouseColumnDragPending);
    else
        CGridCtrl::OnFixedRowClick(cell);
}

void CMyGridCtrl::OnFixedColumnClick(const CellId& cell)
{
    if (IsRowFullySelected(cell.row) && cell.row >= GetFixedRowCount())
        SetMouseMode(GridMouseRowDragPending);
    else
        CGridCtrl::OnFixedColumnClick(cell);
}

bool CMyGridCtrl::ValidateCellEdit(int, int, const QString& text)
{
    // Takes any text. Only the text is kept, not its cell, and the next edit overwrites it.
    m_keptEditText = text;
    return true;
}

bool CMyGridCtrl::AutoSizeRow(int row, bool resetScroll)
{
    // A row of height 0 is hidden; giving it a measured height would bring it back.
    if (row < 0 || row >= GetRowCount() || GetRowHeight(row) < 1)
        return false;
    const bool virtualMode = GetVirtualMode();
    if (virtualMode)
        SendCacheHintToParent(CCellRange(row, 0, row, GetColumnCount()));
    CGridDC dc(nullptr, Measurer(), Palette());
    int height = 0;
    for (int col = 0; col < GetColumnCount(); ++col) {
        CGridCellBase* cell = GetCell(row, col);
        if (cell == nullptr)
            continue;
        // An indented cell is measured at its column's present width, so column widths must be set
        // before rows are sized.
        if (auto* indented = dynamic_cast<CGridCellIndented*>(cell))
            height = std::max(height, indented->GetTextExtentForWidth(&dc, GetColumnWidth(col)).height());
        else
            height = std::max(height, cell->GetCellExtent(&dc).height());
    }
    if (virtualMode)
        SendCacheHintToParent(CCellRange());
    // A row that keeps its height (an edit's row, mostly) keeps the grid's
    // running sums of row heights, which would be added up again over every
    // row at the next look at a row's place.
    if (height != GetRowHeight(row))
        SetRowHeight(row, height);
    else
        ResetScrollBars();
    if (resetScroll)
        ResetScrollBars();
    return true;
}

bool CMyGridCtrl::ScrollForDrag(DragScroll horizontal, DragScroll vertical, bool doScroll)
{
    // Answers true without scrolling when doScroll is off, so a caller can ask first whether there
    // is room to move.
    const auto step = [&](int bar, int lineCode) {
        if (doScroll) {
            if (bar == SB_HORZ)
                OnHScroll(lineCode);
            else
                OnVScroll(lineCode);
        }
        return true;
    };
    // At most one axis moves in a call. With both requests towards the start, horizontal position
    // 0 and vertical position 5, the grid goes one line up.
    if (horizontal == DragScroll::TowardsStart && GetScrollPos32(SB_HORZ) > 0)
        return step(SB_HORZ, SB_LINELEFT);
    // The limit is the last position the bar reaches (the last page's
    // start), not the content's length: past it no scroll would happen.
    if (horizontal == DragScroll::TowardsEnd && GetScrollPos32(SB_HORZ) < horizontalScrollBar()->maximum())
        return step(SB_HORZ, SB_LINERIGHT);
    if (vertical == DragScroll::TowardsStart && GetScrollPos32(SB_VERT) > 0)
        return step(SB_VERT, SB_LINEUP);
    if (vertical == DragScroll::TowardsEnd && GetScrollPos32(SB_VERT) < verticalScrollBar()->maximum())
        return step(SB_VERT, SB_LINEDOWN);
    return false;
}

Qt::CursorShape CMyGridCtrl::CursorAt(QPoint point)
{
    // The mode is asked before the cell: on a divider the resize cursor wins over whatever heading
    // lies below it.
    const int mode = GetMouseMode();
    if (mode == GridMouseOverRowDivide || mode == GridMouseSizingRow)
        return Qt::SplitVCursor;
    if (mode == GridMouseOverColDivide || mode == GridMouseSizingCol)
        return Qt::SplitHCursor;
    const CellId cell = GetCellFromPt(point, true);
    if (!IsValid(cell))
        return Qt::ArrowCursor;
    // Over a fully selected heading the cursor offers the drag.
    if (cell.row == 0 && cell.col >= GetFixedColumnCount())
        return IsColumnFullySelected(cell.col) ? Qt::SizeAllCursor : Qt::ArrowCursor;
    if (cell.row > 0 && cell.col < GetFixedColumnCount())
        return IsRowFullySelected(cell.row) ? Qt::SizeAllCursor : Qt::ArrowCursor;
    // For the remaining cells the parent decides: a negative answer gives the cross, any other the
    // arrow.
    return SendMessageToParent(point.y(), point.x(), GridNotifyCursorQuery) < 0 ? Qt::CrossCursor
                                                                                : Qt::ArrowCursor;
}

void CMyGridCtrl::OnLButtonDown(QPoint point, unsigned modifiers)
{
    m_rightDrag = false;
    ButtonDown(point, modifiers, false);
}

void CMyGridCtrl::OnRButtonDown(QPoint point, unsigned modifiers)
{
    ButtonDown(point, modifiers, false);
    // Read after ButtonDown, because it is the press itself that may set a pending mode.
    m_rightDrag = IsDragPending(GetMouseMode());
}

bool CMyGridCtrl::IsRightDragPending() const
{
    // Both parts count: while the drag handler runs, m_rightDrag is still set but the mode is
    // already cleared.
    return m_rightDrag && IsDragPending(GetMouseMode());
}

void CMyGridCtrl::OnRButtonUp(QPoint point)
{
    EndButtonPress();
    CGridCtrl::OnRButtonUp(point);
}

void CMyGridCtrl::OnMouseMove(QPoint point, bool leftDown)
{
    const int mode = GetMouseMode();
    if (IsDragPending(mode)) {
        const QPoint down = GetButtonDownPoint();
        // A press at (100, 50) stays pending for x from 98 to 101 and y from 48 to 51; x = 102
        // starts the drag.
        const bool inside = point.x() >= down.x() - 2 && point.x() <= down.x() + 1 &&
                            point.y() >= down.y() - 2 && point.y() <= down.y() + 1;
        if (!inside) {
            // Cleared before the handler is called, so a mouse move that arrives during it does
            // not start a second drag. m_rightDrag is cleared afterwards, so the handler can still
            // ask IsRightDrag.
            SetMouseMode(GridMouseNothing);
            if (m_dragStart)
                m_dragStart(mode, down);
            m_rightDrag = false;
        }
        return;
    }
    CGridCtrl::OnMouseMove(point, leftDown);
    if (!leftDown)
        viewport()->setCursor(CursorAt(point));
}

void CMyGridCtrl::OnLButtonUp(QPoint point)
{
    // Mode and resize index are read before the base class handles the release, which may reset
    // them. A release on the press point has moved nothing and is not reported.
    const bool resized = GetMouseMode() == GridMouseSizingCol && point != GetButtonDownPoint() &&
                         point != QPoint(0, 0) && GetResizeIndex() >= 0;
    const int column = GetResizeIndex();
    if (IsDragPending(GetMouseMode()))
        SetMouseMode(GridMouseNothing);
    CGridCtrl::OnLButtonUp(point);
    if (resized)
        SendMessageToParent(GridWidthDragged, column, GridNotifyColumnWidthChanged);
}

void CMyGridCtrl::OnLButtonDblClk(QPoint point)
{
    const CellId cell = GetCellFromPt(point, true);
    if (!IsValid(cell))
        return;
    const int mode = GetMouseMode();
    // A double-click away from the dividers is only reported; the base class does not see it.
    if (mode == GridMouseNothing) {
        SendMessageToParent(cell.row, cell.col, NM_DBLCLK);
        return;
    }
    // On a column border the grid sizes the column to its content.
    int sized = -1;
    if (mode == GridMouseOverColDivide) {
        QPoint origin;
        sized = cell.col;
        // Less than 3 pixels from its left edge, the border belongs to the column before: with the
        // origin at 120, x = 122 means the previous column and x = 123 this one.
        if (GetCellOrigin(0, cell.col, origin) && point.x() - origin.x() < 3)
            --sized;
        // Columns of width 0 are hidden, so the border seen is that of the nearest visible column
        // to the left; -1 means there is none.
        while (sized >= 0 && GetColumnWidth(sized) == 0)
            --sized;
    }
    CGridCtrl::OnLButtonDblClk(point);
    if (mode == GridMouseOverColDivide && sized >= 0)
        SendMessageToParent(GridWidthAutoSized, sized, GridNotifyColumnWidthChanged);
}
