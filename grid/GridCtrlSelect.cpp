/*
 * Moves the focus, builds the selection and carries cell edits from start to finish. Mouse
 * selection passes from OnSelecting through a method for cells, rows or columns to
 * SetSelectedRange, which keeps m_selection and the selected bits of stored cells in step. An edit
 * is opened by BeginCellEdit and comes back through OnEndInPlaceEdit, FinishCellEdit and
 * ApplyCellText, where the cell and the parent may turn the text down. The parent's handlers may
 * destroy the grid, so the finishing steps test a QPointer before they touch a member again.
 */
#include "grid/GridCtrl.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>

#include <algorithm>

// ---------------------------------------------------------------- focus

void CGridCtrl::RedrawHeadings(const CellId& cell, const CellId& other)
{
    if (!m_headingHighlight)
        return;
    if (cell.col != other.col)
        for (int row = 0; row < m_fixedRows; ++row)
            RedrawCell(row, cell.col);
    if (cell.row != other.row)
        for (int col = 0; col < m_fixedCols; ++col)
            RedrawCell(cell.row, col);
}

// Returns the previous focus. A row or column of -1 means no focus and is kept, while one inside
// the headings is moved to the first data line. Setting the same cell again sends no notification,
// and neither does clearing the focus.
CellId CGridCtrl::SetFocusCell(int row, int col)
{
    if (CellId(row, col) == m_focus)
        return m_focus;
    const CellId old = m_focus;
    if (row != -1 && row < m_fixedRows)
        row = m_fixedRows;
    if (col != -1 && col < m_fixedCols)
        col = m_fixedCols;
    // Stored before any redraw, because a virtual grid works out the focused bit by comparing with
    // m_focus.
    m_focus = CellId(row, col);
    if (IsValid(old)) {
        // The remaining bits are passed along because SetItemState would take a missing selected
        // bit as a request to deselect.
        SetItemState(old.row, old.col, GetItemState(old.row, old.col) & ~GridCellFocused);
        RedrawCell(old);
        RedrawHeadings(old, m_focus);
    }
    if (IsValid(m_focus)) {
        SetItemState(row, col, GetItemState(row, col) | GridCellFocused);
        RedrawCell(m_focus);
        RedrawHeadings(m_focus, old);
        SendMessageToParent(row, col, GridNotifyFocusChanged);
    }
    return old;
}

// ---------------------------------------------------------------- selection

void CGridCtrl::SetSelectedRange(int minRow, int minCol, int maxRow, int maxCol, bool, bool selectCells)
{
    if (!m_selectable)
        return;
    if (minRow >= 0 && minRow < m_fixedRows)
        minRow = m_fixedRows;
    if (maxRow >= 0 && maxRow < m_fixedRows)
        maxRow = m_fixedRows;
    if (minCol >= 0 && minCol < m_fixedCols)
        minCol = m_fixedCols;
    if (maxCol >= 0 && maxCol < m_fixedCols)
        maxCol = m_fixedCols;
    const bool bounded = minRow >= 0 && minCol >= 0 && maxRow >= 0 && maxCol >= 0;
    // Grids without data rows end here. With a single row that is a heading, SelectAllCells asks
    // for rows 1 to 0, the limits above lift that to 1 to 1, and 1 is not below m_rows.
    const bool inside = bounded && maxRow < m_rows && maxCol < m_cols && minRow <= maxRow && minCol <= maxCol;
    const CCellRange range(minRow, minCol, maxRow, maxCol);

    // Stored cells carry the selected bit; virtual cells have only the
    // selection itself. Either way the work follows the selection's size
    // in entries, not the sheet's.
    const auto setBit = [this](int row, int col, bool on) {
        if (m_virtual)
            return;
        // Written straight to the cell, since SetItemState would change m_selection while
        // visitSelection is walking it.
        if (CGridCellBase* cell = GetCell(row, col))
            cell->SetState(on ? cell->GetState() | GridCellSelected : cell->GetState() & ~GridCellSelected);
    };
    // Held ranges may reach past the grid's present end, so they are clipped: rows 1 to 9 in a
    // grid of 5 rows visit 1 to 4.
    const auto visitSelection = [this](const CGridSelection& selection, const auto& visit) {
        for (const CCellRange& held : selection.Ranges())
            for (int row = held.minRow; row <= std::min(held.maxRow, m_rows - 1); ++row)
                for (int col = held.minCol; col <= std::min(held.maxCol, m_cols - 1); ++col)
                    if (selection.Contains(row, col))
                        visit(row, col);
        for (const CellId& cell : selection.SingleCells())
            if (IsValid(cell))
                visit(cell.row, cell.col);
    };

    if (selectCells) {
        if (!m_virtual)
            visitSelection(m_selection, [&](int row, int col) { setBit(row, col, false); });
        m_selection.Clear();
        // Starting again from m_prevSelection on each call lets a drag shrink as well as grow,
        // without losing what was selected before it. With whole-row and single-row selection both
        // on, nothing earlier is brought back.
        if (!(m_wholeRow && m_singleRow) && bounded) {
            m_selection = m_prevSelection;
            if (!m_virtual)
                visitSelection(m_selection, [&](int row, int col) { setBit(row, col, true); });
        }
        if (inside) {
            m_selection.AddRange(range);
            if (!m_virtual)
                for (int row = minRow; row <= maxRow; ++row)
                    for (int col = minCol; col <= maxCol; ++col)
                        setBit(row, col, true);
        }
    } else if (inside) {
        for (int row = minRow; row <= maxRow; ++row)
            for (int col = minCol; col <= maxCol; ++col)
                if (IsCellSelected(row, col)) {
                    m_selection.Remove(row, col);
                    setBit(row, col, false);
                }
    }
    OnSelectionChanged();
    Refresh();
}

// m_prevSelection is emptied too, or the next range selected would bring the old cells back. The
// focus is cleared even when the grid is not selectable.
void CGridCtrl::ResetSelectedRange()
{
    m_prevSelection.Clear();
    SetSelectedRange(-1, -1, -1, -1, false, true);
    SetFocusCell(-1, -1);
}

void CGridCtrl::SelectAllCells()
{
    if (!m_selectable)
        return;
    SetSelectedRange(m_fixedRows, m_fixedCols, m_rows - 1, m_cols - 1, false, true);
}

// The smaller and larger column are sorted out here so that a drag may go either way: from column
// 5 back to column 2 selects 2 to 5.
void CGridCtrl::SelectColumns(CellId cell, bool forceRepaint, bool selectCells)
{
    if (!m_selectable || !IsValid(cell) || cell.col < m_fixedCols)
        return;
    if (m_singleCol)
        SetSelectedRange(m_fixedRows, cell.col, m_rows - 1, cell.col, forceRepaint, selectCells);
    else
        SetSelectedRange(m_fixedRows, std::min(m_selectionStart.col, cell.col), m_rows - 1,
                         std::max(m_selectionStart.col, cell.col), forceRepaint, selectCells);
}

void CGridCtrl::SelectRows(CellId cell, bool forceRepaint, bool selectCells)
{
    if (!m_selectable || !IsValid(cell) || cell.row < m_fixedRows)
        return;
    if (m_wholeRow && m_singleRow)
        SetSelectedRange(cell.row, m_fixedCols, cell.row, m_cols - 1, forceRepaint, selectCells);
    else
        SetSelectedRange(std::min(m_selectionStart.row, cell.row), m_fixedCols,
                         std::max(m_selectionStart.row, cell.row), m_cols - 1, forceRepaint, selectCells);
}

void CGridCtrl::SelectCells(CellId cell, bool forceRepaint, bool selectCells)
{
    if (!m_selectable || !IsValid(cell) || cell.row < m_fixedRows || cell.col < m_fixedCols)
        return;
    SetSelectedRange(std::min(m_selectionStart.row, cell.row), std::min(m_selectionStart.col, cell.col),
                     std::max(m_selectionStart.row, cell.row), std::max(m_selectionStart.col, cell.col),
                     forceRepaint, selectCells);
}

void CGridCtrl::OnSelecting(const CellId& cell)
{
    if (!m_selectable)
        return;
    switch (m_mouseMode) {
    case GridMouseSelectAll:
        SelectAllCells();
        break;
    case GridMouseSelectCol:
        SelectColumns(cell, false, true);
        break;
    case GridMouseSelectRow:
        SelectRows(cell, false, true);
        break;
    case GridMouseSelectCells:
        SelectCells(cell, false, true);
        break;
    default:
        break;
    }
}

void CGridCtrl::SelectAllNotify()
{
    SendMessageToParent(m_clickDown.row, m_clickDown.col, GridNotifySelChanging);
    SelectAllCells();
    SendMessageToParent(m_focus.row, m_focus.col, GridNotifySelChanged);
}

// ---------------------------------------------------------------- edits

void CGridCtrl::OnEditCell(int row, int col, const QString& text)
{
    if (!IsCellEditable(row, col))
        return;
    if (SendMessageToParent(row, col, GridNotifyBeginLabelEdit) < 0)
        return;
    ApplyCellText(row, col, text);
}

// Puts the text into the cell before asking, so that the parent's handler can read it there, and
// restores the old text on a negative answer. Unchanged text counts as taken without any
// validation or notification.
long CGridCtrl::ApplyCellText(int row, int col, const QString& text)
{
    const QString old = GetItemText(row, col);
    if (old == text)
        return GridEditTaken;
    SetItemText(row, col, text);
    const QPointer<CGridCtrl> alive(this);
    const long answer = ValidateCellEdit(row, col, text)
                            ? SendMessageToParent(row, col, GridNotifyEndLabelEdit)
                            : GridEditKeepOld;
    // The handler destroyed the grid, so neither the cell nor any member may be touched.
    if (!alive)
        return answer;
    if (answer >= 0) {
        SetModified(true, row, col);
        RedrawCell(row, col);
    } else {
        SetItemText(row, col, old);
    }
    return answer;
}

// A position without a cell has nothing to object with and accepts the text.
bool CGridCtrl::ValidateCellEdit(int row, int col, const QString& text)
{
    CGridCellBase* cell = GetCell(row, col);
    return !cell || cell->ValidateEdit(text);
}

void CGridCtrl::BeginCellEdit(int row, int col, QPoint point, unsigned firstChar)
{
    if (!IsValid(row, col) || !IsCellEditable(row, col))
        return;
    // Scrolling changes where the cell lies, so this comes before its rectangle is read. The
    // parent is asked after that, and so hears nothing of an edit that has no place on screen.
    EnsureVisible(row, col);
    QRect rect;
    if (!IsCellVisible(row, col) || !GetCellRect(row, col, rect))
        return;
    if (SendMessageToParent(row, col, GridNotifyBeginLabelEdit) < 0)
        return;
    if (CGridCellBase* cell = GetCell(row, col))
        cell->Edit(row, col, rect, point, 8, firstChar);
}

// False comes back for GridEditRefused alone. Other negative answers restore the old text in
// ApplyCellText but still end the edit.
bool CGridCtrl::FinishCellEdit(int row, int col, const QString& text)
{
    const QPointer<CGridCtrl> alive(this);
    const long answer = ApplyCellText(row, col, text);
    if (!alive)
        return true;
    if (answer == GridEditRefused)
        return false;
    if (CGridCellBase* cell = GetCell(row, col))
        cell->OnEndEdit();
    return true;
}

void CGridCtrl::EndCellEditing()
{
    if (!IsValid(m_focus))
        return;
    if (CGridCellBase* cell = GetCell(m_focus.row, m_focus.col))
        cell->EndEdit();
}

bool CGridCtrl::IsEditingFocusCell()
{
    CGridCellBase* cell = IsValid(m_focus) ? GetCell(m_focus.row, m_focus.col) : nullptr;
    return cell != nullptr && cell->IsEditing();
}

bool CGridCtrl::OnEndInPlaceEdit(const GridDispInfo& info, unsigned keyModifiers)
{
    const QPointer<CGridCtrl> alive(this);
    if (!FinishCellEdit(info.item.row, info.item.col, info.item.text))
        return false;
    // FinishCellEdit also returns true when the grid is gone, so its result alone does not allow
    // the key handling below.
    if (!alive)
        return true;
    const int key = int(info.item.data);
    // item.data carries the key that ended the edit. The virtual key codes from VK_PRIOR to
    // VK_DOWN run without a gap through Page Up, Page Down, End, Home and the four arrows; Return
    // moves down as the Down key would, without modifiers.
    if (key == VK_TAB || (key >= VK_PRIOR && key <= VK_DOWN))
        OnKeyDown(key, keyModifiers);
    else if (key == VK_RETURN)
        OnKeyDown(VK_DOWN, 0);
    return true;
}
