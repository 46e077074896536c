/*
 * Supplies cells on request for a virtual grid and holds the item getters, setters and modified
 * marks used in both modes. In virtual mode GetCell leads to FillDisplayRequest, which lets a
 * callback or the parent fill in m_dispInfo and copies the answer into a shared cell. The setters
 * therefore write to stored cells alone, apart from the selection, which SetItemState updates in
 * both modes.
 */
#include "grid/GridCtrl.h"

#include "grid/GridCellCombo.h"

// Empties the grid even if the mode does not change, and does so under the old mode, so that
// stored cells are still handled as such. Switching virtual mode off does not bring back the
// options turned off here.
void CGridCtrl::SetVirtualMode(bool on)
{
    DeleteAllCells();
    m_virtual = on;
    if (on) {
        m_editable = false;
        m_sortOnClick = false;
        m_fixedColSelect = false;
        m_fixedRowSelect = false;
        m_autoSizeStyle = 1;
    }
}

// Describes the cell with defaults first, so that whoever answers needs to fill in just what
// differs. The result is one of two shared cells and holds good until a later request refills it.
CGridCellBase* CGridCtrl::FillDisplayRequest(int row, int col)
{
    const bool fixedRow = row < m_fixedRows;
    const bool fixedCol = col < m_fixedCols;
    const CGridDefaultCell* def = GetDefaultCell(fixedRow, fixedCol);
    GridItem& item = m_dispInfo.item;
    item.row = row;
    item.col = col;
    item.mask = unsigned(-1);
    item.state = 0;
    item.format = def->GetFormat();
    item.image = def->GetImage();
    item.backColour = def->GetBackClr();
    item.textColour = def->GetTextClr();
    item.data = def->GetData();
    item.font = def->GetFont() ? *def->GetFont() : GridFont{};
    item.margin = def->GetMargin();
    item.text.clear();
    // Selection and focus are read from the grid's own records. GetItemState would call GetCell
    // and so come back here without end.
    if (IsCellSelected(row, col))
        item.state |= GridCellSelected;
    if (fixedRow)
        item.state |= GridCellFixed | GridCellFixedRow;
    if (fixedCol)
        item.state |= GridCellFixed | GridCellFixedCol;
    if (m_focus == CellId(row, col))
        item.state |= GridCellFocused;
    if (m_callback)
        m_callback(m_dispInfo, m_callbackValue);
    else
        SendDisplayRequestToParent(m_dispInfo);

    // Chosen after the answer, since the callback or parent may set GridCellUseCombo in the state.
    CGridCell* cell = (item.state & GridCellUseCombo) ? static_cast<CGridCell*>(m_comboCell.get())
                                                      : static_cast<CGridCell*>(m_indentedCell.get());
    cell->SetGrid(this);
    cell->SetState(item.state);
    cell->SetFormat(item.format);
    cell->SetImage(item.image);
    cell->SetData(item.data);
    cell->SetBackClr(item.backColour);
    cell->SetTextClr(item.textColour);
    cell->SetFont(&item.font);
    cell->SetMargin(item.margin);
    cell->SetText(item.text);
    return cell;
}

// In a virtual grid this getter and the ones below run a whole display request for one value.
QString CGridCtrl::GetItemText(int row, int col)
{
    CGridCellBase* cell = GetCell(row, col);
    return cell ? cell->GetText() : QString();
}

std::intptr_t CGridCtrl::GetItemData(int row, int col)
{
    CGridCellBase* cell = GetCell(row, col);
    return cell ? cell->GetData() : 0;
}

unsigned CGridCtrl::GetItemState(int row, int col)
{
    CGridCellBase* cell = GetCell(row, col);
    return cell ? cell->GetState() : 0;
}

GridColour CGridCtrl::GetItemFgColour(int row, int col)
{
    CGridCellBase* cell = GetCell(row, col);
    return cell ? cell->GetTextClr() : 0;
}

// Keeps m_selection in step with the selected bit before the cell is looked at. In a virtual grid
// the selection may thus change although the result is false, which says that no stored cell was
// written.
bool CGridCtrl::SetItemState(int row, int col, unsigned state)
{
    const bool wasSelected = IsCellSelected(row, col);
    if (!wasSelected && (state & GridCellSelected))
        m_selection.Add(row, col);
    else if (wasSelected && !(state & GridCellSelected))
        m_selection.Remove(row, col);
    if (m_virtual || !IsValid(row, col))
        return false;
    CGridCellBase* cell = GetCell(row, col);
    if (!cell)
        return false;
    cell->SetState(state);
    return true;
}

// Unlike SetItemText, this does not mark the cell as modified.
bool CGridCtrl::SetItemFormat(int row, int col, unsigned format)
{
    CGridCellBase* cell = m_virtual ? nullptr : GetCell(row, col);
    if (!cell)
        return false;
    cell->SetFormat(format);
    return true;
}

bool CGridCtrl::SetItemFgColour(int row, int col, GridColour colour)
{
    CGridCellBase* cell = m_virtual ? nullptr : GetCell(row, col);
    if (!cell)
        return false;
    cell->SetTextClr(colour);
    return true;
}

bool CGridCtrl::SetItemBkColour(int row, int col, GridColour colour)
{
    CGridCellBase* cell = m_virtual ? nullptr : GetCell(row, col);
    if (!cell)
        return false;
    cell->SetBackClr(colour);
    return true;
}

bool CGridCtrl::IsCellSelected(int row, int col) const
{
    // The selection is kept for both modes, so the test is the same: a
    // look-up, never a scan.
    return m_selectable && m_selection.Contains(row, col);
}

bool CGridCtrl::IsCellEditable(int row, int col)
{
    if (!m_editable)
        return false;
    CGridCellBase* cell = GetCell(row, col);
    return cell && !cell->IsReadOnly();
}

// A negative row or column speaks for the whole grid. SetModified(false, 2, 3) clears one cell's
// bit and leaves m_modified as it is, while SetModified(false, -1, -1) clears the flag and then
// the bits of all stored cells.
void CGridCtrl::SetModified(bool modified, int row, int col)
{
    // A change in the sorted column, or in the grid as a whole, may break the sorted order, so the
    // mark goes.
    if (col < 0 || col == m_sortColumn)
        MarkSortColumn(-1);
    if (row < 0 || col < 0) {
        m_modified = modified;
    } else if (!m_virtual) {
        if (CGridCellBase* cell = GetCell(row, col)) {
            if (modified) {
                cell->SetState(cell->GetState() | GridCellModified);
                m_modified = true;
            } else {
                cell->SetState(cell->GetState() & ~GridCellModified);
            }
        }
    } else if (modified) {
        m_modified = true;
    }
    if (!m_modified)
        ClearModifiedBits();
}

void CGridCtrl::ClearModifiedBits()
{
    if (m_virtual)
        return;
    for (auto& row : m_cells)
        for (auto& cell : row)
            if (cell && cell->IsModified())
                cell->SetState(cell->GetState() & ~GridCellModified);
}

// A column of -1 means no mark. The old and the new heading are both invalidated, since the mark
// leaves one and appears on the other.
void CGridCtrl::MarkSortColumn(int col)
{
    if (m_sortColumn >= 0)
        InvalidateCellRect(0, m_sortColumn);
    m_sortColumn = col;
    if (col >= 0)
        InvalidateCellRect(0, col);
}
