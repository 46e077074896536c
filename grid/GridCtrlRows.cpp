/*
 * Builds and reshapes the grid's table of cells: it changes the row, column and heading counts,
 * inserts, deletes and sorts lines, and writes values into cells. A stored grid owns its cells in
 * m_cells, indexed by row and then column; a virtual grid keeps counts and sizes but no cells, so
 * many methods branch on m_virtual. The counts, m_cells, the size arrays, the focus and the
 * selection describe the same lines and have to change together. Inserting or deleting a line
 * therefore drops selection and focus first, then moves cells and sizes, and then resets the
 * scroll bars.
 */
#include "grid/GridCtrl.h"

#include "platform/UiServices.h"

#include <algorithm>
#include <cstring>
#include <new>

// Returns null when no cell class is set or the class does not make a CGridCellBase. Callers store
// that null as an empty position, so code that reads m_cells has to test for it.
std::unique_ptr<CGridCellBase> CGridCtrl::CreateCell(int row, int col)
{
    if (!m_cellClass)
        return nullptr;
    std::unique_ptr<CObject> object = m_cellClass->CreateObject();
    auto* cell = dynamic_cast<CGridCellBase*>(object.get());
    if (!cell)
        return nullptr;
    // Ownership passes to the cell pointer here; after a failed cast, object still destroys what
    // was made.
    object.release();
    std::unique_ptr<CGridCellBase> result(cell);
    result->SetGrid(this);
    result->SetCoords(row, col);
    // The two tests are separate because a corner cell is a heading both ways. With one fixed row
    // and one fixed column, (0, 0) gets both direction bits, (0, 3) just GridCellFixedRow and (2,
    // 3) neither.
    if (col < m_fixedCols)
        result->SetState(result->GetState() | GridCellFixed | GridCellFixedCol);
    if (row < m_fixedRows)
        result->SetState(result->GetState() | GridCellFixed | GridCellFixedRow);
    if (const CGridDefaultCell* def = result->GetDefaultCell())
        result->SetFormat(def->GetFormat());
    return result;
}

// Empties a position but leaves its slot in m_cells; the caller still has to shrink or erase the
// vectors.
void CGridCtrl::DestroyCell(int row, int col)
{
    // Clearing the state also takes the cell out of m_selection, which would otherwise go on
    // naming a position whose cell is gone.
    SetItemState(row, col, 0);
    if (std::size_t(row) < m_cells.size() && std::size_t(col) < m_cells[std::size_t(row)].size())
        m_cells[std::size_t(row)][std::size_t(col)].reset();
}

// The cell stays the grid's. In a virtual grid the result is a shared cell that the next look-up
// may refill, so it must not be kept. Null means a position outside the grid or one without a
// cell.
CGridCellBase* CGridCtrl::GetCell(int row, int col)
{
    if (!IsValid(row, col))
        return nullptr;
    if (m_virtual)
        return FillDisplayRequest(row, col);
    // A row can be shorter than m_cols after SetColumnCount ran out of memory, so the vectors' own
    // sizes are tested too.
    if (std::size_t(row) >= m_cells.size() || std::size_t(col) >= m_cells[std::size_t(row)].size())
        return nullptr;
    return m_cells[std::size_t(row)][std::size_t(col)].get();
}

namespace {

// The framework's own words for a failed allocation.
void ReportGridMemoryError()
{
    AfxMessageBox(QStringLiteral("Out of memory."), MB::OK | MB::ICONERROR);
}

} // namespace

bool CGridCtrl::SetRowCount(int rows)
{
    if (rows < 0)
        return false;
    if (rows == m_rows)
        return true;
    m_topLeft = CellId();
    if (rows < m_fixedRows)
        m_fixedRows = rows;
    // Done while the old focus cell still exists, so that SetFocusCell can clear its focus bit and
    // redraw it.
    if (m_focus.row >= rows)
        SetFocusCell(-1, -1);
    if (!m_virtual && rows < m_rows) {
        for (int row = rows; row < m_rows; ++row)
            for (int col = 0; col < m_cols; ++col)
                DestroyCell(row, col);
        m_cells.resize(std::size_t(rows));
        m_rows = rows;
    }
    const int height = GetDefaultCell(false, false)->GetHeight();
    try {
        m_rowHeights.resize(std::size_t(rows), height);
        SizesChanged(SB_VERT);
        if (m_virtual) {
            m_rows = rows;
        } else {
            m_cells.resize(std::size_t(rows));
            // m_rows goes up once a row has its cells, so it counts finished rows. If growing from
            // 10 to 100 fails while row 40 is being made, m_rows is 40 and the handler cuts
            // m_cells and the heights back to rows 0 to 39.
            while (m_rows < rows) {
                auto& cells = m_cells[std::size_t(m_rows)];
                cells.resize(std::size_t(m_cols));
                for (int col = 0; col < m_cols; ++col)
                    cells[std::size_t(col)] = CreateCell(m_rows, col);
                ++m_rows;
            }
        }
    } catch (const std::bad_alloc&) {
        // The rows made so far stay; the sizes follow them.
        if (!m_virtual)
            m_cells.resize(std::size_t(m_rows));
        m_rowHeights.resize(std::size_t(m_rows), height);
        SizesChanged(SB_VERT);
        ResetScrollBars();
        ReportGridMemoryError();
        return false;
    }
    SetModified(true, -1, -1);
    ResetScrollBars();
    Refresh();
    return true;
}

bool CGridCtrl::SetColumnCount(int cols)
{
    if (cols < 0)
        return false;
    if (cols == m_cols)
        return true;
    m_topLeft = CellId();
    if (cols < m_fixedCols)
        m_fixedCols = cols;
    if (m_focus.col >= cols)
        SetFocusCell(-1, -1);
    // m_cols is overwritten before the cells are made, so the old count is kept to tell where new
    // columns start: going from 3 to 5 makes columns 3 and 4 in each row, and shrinking makes
    // none.
    const int oldCols = m_cols;
    if (!m_virtual && cols < m_cols)
        for (int row = 0; row < m_rows; ++row)
            for (int col = cols; col < m_cols; ++col)
                DestroyCell(row, col);
    const int width = GetDefaultCell(false, true)->GetWidth();
    try {
        m_colWidths.resize(std::size_t(cols), width);
        SizesChanged(SB_HORZ);
        m_cols = cols;
        if (!m_virtual)
            for (int row = 0; row < m_rows; ++row) {
                auto& cells = m_cells[std::size_t(row)];
                cells.resize(std::size_t(cols));
                for (int col = oldCols; col < cols; ++col)
                    cells[std::size_t(col)] = CreateCell(row, col);
            }
    } catch (const std::bad_alloc&) {
        // The count stands; positions whose cells were not made hold none.
        ResetScrollBars();
        ReportGridMemoryError();
        return false;
    }
    SetModified(true, -1, -1);
    ResetScrollBars();
    Refresh();
    return true;
}

namespace {
// The fixed default cell's colours are taken again by a cell that becomes
// or stops being a heading.
void TakeDefaultColours(CGridCellBase* cell)
{
    cell->SetBackClr(kClrDefault);
    cell->SetTextClr(kClrDefault);
}
} // namespace

// SetHeadingCount and DeleteLine change the grid by writing through the result, so its members
// have to refer to the grid's own count, heading count, focus index and sizes, not to copies.
CGridCtrl::SGridAxis CGridCtrl::Axis(int bar)
{
    if (bar == SB_HORZ)
        return {m_cols, m_fixedCols, m_focus.col, m_colWidths};
    return {m_rows, m_fixedRows, m_focus.row, m_rowHeights};
}

// Covers the lines from first up to but not including end. Going from 1 to 3 heading rows marks
// rows 1 and 2, and going back unmarks the same two.
void CGridCtrl::MarkHeadings(int bar, int first, int end, bool heading)
{
    const bool rows = bar == SB_VERT;
    const unsigned along = rows ? GridCellFixedRow : GridCellFixedCol;
    for (int row = rows ? first : 0; row < (rows ? end : m_rows); ++row)
        for (int col = rows ? 0 : first; col < (rows ? m_cols : end); ++col) {
            CGridCellBase* cell = GetCell(row, col);
            if (!cell)
                continue;
            if (heading) {
                cell->SetState(cell->GetState() | GridCellFixed | along);
                TakeDefaultColours(cell);
            } else if (rows ? col < m_fixedCols : row < m_fixedRows) {
                // Still a heading the other way.
                cell->SetState(cell->GetState() & ~along);
            } else {
                // Reached by a cell that is no longer a heading either way. With one fixed column,
                // taking row 1 out of the headings leaves (1, 0) its GridCellFixed bit and
                // colours, while (1, 4) gives up the bit and takes default colours.
                cell->SetState(cell->GetState() & ~(GridCellFixed | along));
                TakeDefaultColours(cell);
            }
        }
}

// Asking for more headings than there are lines makes the grid grow first: 3 fixed rows in a grid
// of 2 adds a row. If that fails, the heading count stays as it was.
bool CGridCtrl::SetHeadingCount(int bar, int fixed)
{
    SGridAxis axis = Axis(bar);
    if (fixed < 0)
        return false;
    if (fixed == axis.fixed)
        return true;
    if (fixed > axis.count && !(bar == SB_VERT ? SetRowCount(fixed) : SetColumnCount(fixed)))
        return false;
    if (axis.focus < fixed)
        SetFocusCell(-1, -1);
    ResetSelectedRange();
    m_topLeft = CellId();
    // A virtual grid has no stored bits to change: FillDisplayRequest works them out from the
    // counts on each request.
    if (!m_virtual) {
        if (fixed > axis.fixed)
            MarkHeadings(bar, axis.fixed, fixed, true);
        else
            MarkHeadings(bar, fixed, axis.fixed, false);
    }
    axis.fixed = fixed;
    // The scroll range leaves out the headings: it changes with them.
    ResetScrollBars();
    Refresh();
    return true;
}

bool CGridCtrl::SetFixedRowCount(int fixedRows)
{
    return SetHeadingCount(SB_VERT, fixedRows);
}

bool CGridCtrl::SetFixedColumnCount(int fixedCols)
{
    return SetHeadingCount(SB_HORZ, fixedCols);
}

// Inserts before column, or appends when column is negative or equal to the count, and returns the
// index used or -1. Positions among the heading columns are refused. A grid without rows gets one
// first, so that the heading has a cell in row 0.
int CGridCtrl::InsertColumn(const QString& heading, unsigned format, int column)
{
    if ((column >= 0 && column < m_fixedCols) || column > m_cols)
        return -1;
    m_topLeft = CellId();
    ResetSelectedRange();
    if (m_rows == 0 && !SetRowCount(1))
        return -1;
    if (column < 0)
        column = m_cols;
    // Everything that allocates comes first, so that running out of memory
    // leaves the grid as it was.
    std::vector<std::unique_ptr<CGridCellBase>> made;
    try {
        m_colWidths.reserve(m_colWidths.size() + 1);
        if (!m_virtual) {
            made.reserve(std::size_t(m_rows));
            for (int row = 0; row < m_rows; ++row) {
                auto& cells = m_cells[std::size_t(row)];
                // With the room reserved, the later insert just moves pointers and cannot throw
                // halfway through the rows.
                cells.reserve(cells.size() + 1);
                made.push_back(CreateCell(row, column));
            }
        }
    } catch (const std::bad_alloc&) {
        ReportGridMemoryError();
        return -1;
    }
    m_colWidths.insert(m_colWidths.begin() + column, 0);
    SizesChanged(SB_HORZ);
    ++m_cols;
    if (!m_virtual)
        for (int row = 0; row < m_rows; ++row) {
            auto& cells = m_cells[std::size_t(row)];
            cells.insert(cells.begin() + column, std::move(made[std::size_t(row)]));
            // Cells to the right have moved by one and must learn their new column: inserting at 2
            // in a grid of 4 turns columns 2 and 3 into 3 and 4. The new cell got its position in
            // CreateCell.
            for (int col = column + 1; col < m_cols; ++col)
                if (cells[std::size_t(col)])
                    cells[std::size_t(col)]->SetCoords(row, col);
        }
    SetItemText(0, column, heading);
    for (int row = 0; row < m_rows; ++row)
        SetItemFormat(row, column, format);
    m_colWidths[std::size_t(column)] = GetCellTextExtent(0, column, heading).width();
    SizesChanged(SB_HORZ);
    if (m_focus.col > column)
        ++m_focus.col;
    ResetScrollBars();
    SetModified(true, -1, -1);
    return column;
}

// Differs from InsertColumn in one rule: a row equal to the count is refused, so appending takes a
// negative row.
int CGridCtrl::InsertRow(const QString& heading, int row)
{
    if ((row >= 0 && row < m_fixedRows) || row >= m_rows)
        return -1;
    m_topLeft = CellId();
    ResetSelectedRange();
    if (m_cols == 0 && !SetColumnCount(1))
        return -1;
    if (row < 0)
        row = m_rows;
    // Everything that allocates comes first, so that running out of memory
    // leaves the grid as it was.
    std::vector<std::unique_ptr<CGridCellBase>> made;
    try {
        m_rowHeights.reserve(m_rowHeights.size() + 1);
        if (!m_virtual) {
            m_cells.reserve(m_cells.size() + 1);
            made.reserve(std::size_t(m_cols));
            for (int col = 0; col < m_cols; ++col)
                made.push_back(CreateCell(row, col));
        }
    } catch (const std::bad_alloc&) {
        ReportGridMemoryError();
        return -1;
    }
    m_rowHeights.insert(m_rowHeights.begin() + row, 0);
    SizesChanged(SB_VERT);
    ++m_rows;
    if (!m_virtual) {
        m_cells.insert(m_cells.begin() + row, std::move(made));
        for (int r = row + 1; r < m_rows; ++r)
            for (int col = 0; col < m_cols; ++col)
                if (auto& cell = m_cells[std::size_t(r)][std::size_t(col)])
                    cell->SetCoords(r, col);
    }
    SetItemText(row, 0, heading);
    // Without a heading there is no text to measure, so the height comes from the default cell for
    // fixed rows.
    SetSizeAt(SB_VERT, row,
              heading.isEmpty() ? GetDefaultCell(true, false)->GetHeight()
                                : GetCellTextExtent(row, 0, heading).height());
    if (m_focus.row > row)
        ++m_focus.row;
    ResetScrollBars();
    SetModified(true, -1, -1);
    return row;
}

// Works for headings as well as data lines and returns false for an index outside the grid.
bool CGridCtrl::DeleteLine(int bar, int index)
{
    SGridAxis axis = Axis(bar);
    if (index < 0 || index >= axis.count)
        return false;
    // The selection holds positions, which would name other cells once the later lines move up;
    // its bits are cleared while the cells are still in place.
    ResetSelectedRange();
    if (!m_virtual) {
        if (bar == SB_VERT) {
            for (int col = 0; col < m_cols; ++col)
                DestroyCell(index, col);
            m_cells.erase(m_cells.begin() + index);
        } else {
            for (int row = 0; row < m_rows; ++row) {
                DestroyCell(row, index);
                auto& cells = m_cells[std::size_t(row)];
                cells.erase(cells.begin() + index);
            }
        }
    }
    axis.sizes.erase(axis.sizes.begin() + index);
    SizesChanged(bar);
    --axis.count;
    // Deleting a heading leaves one heading fewer: with 2 fixed rows, deleting row 1 makes the old
    // row 2 the first data row.
    if (index < axis.fixed)
        --axis.fixed;
    if (axis.focus == index)
        SetFocusCell(-1, -1);
    else if (axis.focus > index)
        --axis.focus;
    m_topLeft = CellId();
    ResetScrollBars();
    SetModified(true, -1, -1);
    return true;
}

bool CGridCtrl::DeleteColumn(int column)
{
    return DeleteLine(SB_HORZ, column);
}

bool CGridCtrl::DeleteRow(int row)
{
    return DeleteLine(SB_VERT, row);
}

// Takes the grid down to no rows, columns or headings but leaves m_virtual alone. The selection
// goes first, while the cells that carry its bits still exist.
bool CGridCtrl::DeleteAllCells()
{
    ResetSelectedRange();
    m_rowHeights.clear();
    m_colWidths.clear();
    SizesChanged(SB_HORZ);
    SizesChanged(SB_VERT);
    m_cells.clear();
    m_focus = CellId();
    m_rows = m_cols = m_fixedRows = m_fixedCols = 0;
    m_topLeft = CellId();
    ResetScrollBars();
    SetModified(true, -1, -1);
    return true;
}

// Hands back the cell it replaces, which may be null. When the call is refused, the cell passed in
// comes back instead, so a non-null result does not prove that the exchange took place.
std::unique_ptr<CGridCellBase> CGridCtrl::SetCell(int row, int col, std::unique_ptr<CGridCellBase> cell)
{
    if (m_virtual || !IsValid(row, col) || std::size_t(row) >= m_cells.size() || !cell)
        return cell;
    cell->SetCoords(row, col);
    std::swap(m_cells[std::size_t(row)][std::size_t(col)], cell);
    return cell;
}

bool CGridCtrl::SetCellType(int row, int col, const CRuntimeClass* cellClass)
{
    if (m_virtual || !IsValid(row, col) || !cellClass)
        return false;
    std::unique_ptr<CObject> object = cellClass->CreateObject();
    auto* created = dynamic_cast<CGridCellBase*>(object.get());
    if (!created)
        return false;
    object.release();
    std::unique_ptr<CGridCellBase> cell(created);
    // An empty position has nothing to copy from, so there the new cell is given its grid
    // directly.
    if (CGridCellBase* old = GetCell(row, col))
        cell->CopyFrom(*old);
    else
        cell->SetGrid(this);
    SetCell(row, col, std::move(cell)); // the old cell goes here
    return true;
}

// Finds a cell whose state has a bit asked for in flags, or returns a default CellId. The low flag
// bits choose the state, where 0x20 tests state bit 0x80 and the others test their own value; the
// bits from 0x100 up choose the direction.
CellId CGridCtrl::GetNextItem(CellId start, int flags)
{
    const auto matches = [this, flags](int row, int col) {
        const unsigned state = GetItemState(row, col);
        return ((flags & 0x04) && (state & 0x04)) || ((flags & 0x01) && (state & 0x01)) ||
               ((flags & 0x02) && (state & 0x02)) || ((flags & 0x08) && (state & 0x08)) ||
               ((flags & 0x10) && (state & 0x10)) || ((flags & 0x20) && (state & 0x80));
    };
    const int firstRow = start.row < 1 ? m_fixedRows : start.row;
    const int firstCol = start.col + 1 < 1 ? m_fixedCols : start.col + 1;
    // The combined masks are tested before the single bits they contain, widest first. From (2,
    // 3), 0xE00 reads row 2 from column 4 and then the data columns of the rows below, while 0xA00
    // stays in the block from row 2 down and column 4 rightwards.
    if ((flags & 0xE00) == 0xE00) {
        for (int col = firstCol; col < m_cols; ++col)
            if (matches(firstRow, col))
                return CellId(firstRow, col);
        for (int row = firstRow + 1; row < m_rows; ++row)
            for (int col = m_fixedCols; col < m_cols; ++col)
                if (matches(row, col))
                    return CellId(row, col);
    } else if ((flags & 0xA00) == 0xA00) {
        for (int row = firstRow; row < m_rows; ++row)
            for (int col = firstCol; col < m_cols; ++col)
                if (matches(row, col))
                    return CellId(row, col);
    } else if (flags & 0x100) {
        for (int row = start.row - 1; row >= m_fixedRows; --row)
            if (matches(row, start.col))
                return CellId(row, start.col);
    } else if (flags & 0x200) {
        for (int row = start.row + 1; row < m_rows; ++row)
            if (matches(row, start.col))
                return CellId(row, start.col);
    } else if (flags & 0x400) {
        for (int col = start.col - 1; col >= m_fixedCols; --col)
            if (matches(start.row, col))
                return CellId(start.row, col);
    } else if (flags & 0x800) {
        for (int col = start.col + 1; col < m_cols; ++col)
            if (matches(start.row, col))
                return CellId(start.row, col);
    }
    return CellId();
}

bool CGridCtrl::SortItems(int column, bool ascending, std::intptr_t data)
{
    return SortItems(m_compare ? m_compare : &CGridCtrl::SortTextCompare, column, ascending, data);
}

// The selection is dropped because it names positions and would not travel with the rows.
// SetModified is not called here: with negative coordinates it would take the sort mark off again.
bool CGridCtrl::SortItems(GridCompareFunc compare, int column, bool ascending, std::intptr_t data)
{
    MarkSortColumn(column);
    m_sortAscending = ascending;
    ResetSelectedRange();
    SetFocusCell(-1, -1);
    return SortItems(compare, column, ascending, data, m_fixedRows, -1);
}

// Exchanges the row vectors, so the cells stay put in memory and pointers to them remain good,
// which SortItems needs for its pivot. Coordinates and heights have to follow the rows.
void CGridCtrl::SwapRows(int row1, int row2)
{
    std::swap(m_cells[std::size_t(row1)], m_cells[std::size_t(row2)]);
    for (int col = 0; col < m_cols; ++col) {
        if (auto& cell = m_cells[std::size_t(row1)][std::size_t(col)])
            cell->SetCoords(row1, col);
        if (auto& cell = m_cells[std::size_t(row2)][std::size_t(col)])
            cell->SetCoords(row2, col);
    }
    std::swap(m_rowHeights[std::size_t(row1)], m_rowHeights[std::size_t(row2)]);
    InvalidatePrefix(SB_VERT);
}

// Quicksort over rows low to high, both included; a high of -1 means the last row. A range of
// fewer than two rows returns false. Rows that compare equal may change their order.
bool CGridCtrl::SortItems(GridCompareFunc compare, int column, bool ascending, std::intptr_t data, int low,
                          int high)
{
    // A virtual grid has no cells to move: its owner orders the rows.
    if (m_virtual || !compare || column < 0 || column >= m_cols)
        return false;
    if (high == -1)
        high = m_rows - 1;
    if (low < 0 || high >= m_rows || high <= low)
        return false;
    const auto cell = [this, column](int row) {
        return m_cells[std::size_t(row)][std::size_t(column)].get();
    };
    // Held as a cell pointer, not a row number, since the pivot's row may be swapped away while
    // the loop runs.
    const CGridCellBase* pivot = cell((low + high) / 2);
    int i = low;
    int j = high;
    // With 3, 1, 2, 4 in rows 1 to 4, ascending, the pivot is row 2, value 1. i stops at row 1 and
    // j at row 2, the swap gives 1, 3, 2, 4, and the loop ends with i at 2 and j at 1, so rows 2
    // to 4 are sorted next.
    while (i <= j) {
        if (ascending) {
            while (i < high && compare(cell(i), pivot, data) < 0)
                ++i;
            while (j > low && compare(cell(j), pivot, data) > 0)
                --j;
        } else {
            while (i < high && compare(cell(i), pivot, data) > 0)
                ++i;
            while (j > low && compare(cell(j), pivot, data) < 0)
                --j;
        }
        if (i <= j) {
            if (compare(cell(i), cell(j), data) != 0)
                SwapRows(i, j);
            // Both ends move on even when nothing was swapped, or two equal rows would keep the
            // loop from ending.
            ++i;
            --j;
        }
    }
    if (low < j)
        SortItems(compare, column, ascending, data, low, j);
    if (i < high)
        SortItems(compare, column, ascending, data, i, high);
    return true;
}

// Orders by UTF-8 bytes, not by the user's language, so "Z" comes before "a". A missing cell
// compares equal to anything.
int CGridCtrl::SortTextCompare(const CGridCellBase* cell1, const CGridCellBase* cell2, std::intptr_t)
{
    if (!cell1 || !cell2)
        return 0;
    const QByteArray text1 = cell1->GetText().toUtf8();
    const QByteArray text2 = cell2->GetText().toUtf8();
    // The extra byte takes in the shorter text's terminating zero, so a prefix sorts first: for
    // "ab" and "abc" three bytes are compared, and the zero is less than "c".
    const int result = std::memcmp(text1.constData(), text2.constData(),
                                   std::size_t(std::min(text1.size(), text2.size())) + 1);
    return result < 0 ? -1 : result > 0 ? 1 : 0;
}

// Writes just the fields named in item.mask. A virtual grid refuses, since its shared cell is
// refilled on the next request and would lose the values.
bool CGridCtrl::SetItem(const GridItem& item)
{
    if (m_virtual)
        return false;
    CGridCellBase* cell = GetCell(item.row, item.col);
    if (!cell)
        return false;
    SetModified(true, item.row, item.col);
    if (item.mask & GridItemText)
        cell->SetText(item.text);
    if (item.mask & GridItemData)
        cell->SetData(item.data);
    if (item.mask & GridItemImage)
        cell->SetImage(item.image);
    // Goes through SetItemState rather than to the cell, so that m_selection follows the selected
    // bit.
    if (item.mask & GridItemState)
        SetItemState(item.row, item.col, item.state);
    if (item.mask & GridItemFormat)
        cell->SetFormat(item.format);
    if (item.mask & GridItemBkClr)
        cell->SetBackClr(item.backColour);
    if (item.mask & GridItemFgClr)
        cell->SetTextClr(item.textColour);
    if (item.mask & GridItemFont)
        cell->SetFont(&item.font);
    if (item.mask & GridItemMargin)
        cell->SetMargin(item.margin);
    return true;
}

bool CGridCtrl::SetItemText(int row, int col, const QString& text)
{
    if (m_virtual)
        return false;
    CGridCellBase* cell = GetCell(row, col);
    if (!cell)
        return false;
    cell->SetText(text);
    SetModified(true, row, col);
    return true;
}

bool CGridCtrl::SetItemData(int row, int col, std::intptr_t data)
{
    if (m_virtual)
        return false;
    CGridCellBase* cell = GetCell(row, col);
    if (!cell)
        return false;
    cell->SetData(data);
    SetModified(true, row, col);
    return true;
}
