/*
 * Holds a box's cell layout in flat, row-by-row arrays that share one index: cell records, covered
 * flags and the last row and column of each cell's span. SetSize rebuilds them all, so it must
 * come before the setters and Merge, which change positions in place and refuse those outside the
 * grid. Measuring and painting visit only the origins, so a covered position keeps a record but is
 * skipped.
 */
#include "lumtree/BoxGrid.h"

#include <algorithm>

namespace {

// A grid larger than this is refused: no box shows thousands of cells, and
// the bound keeps a bad record from allocating without limit.
constexpr int kMaxGridSide = 256;

} // namespace

void CLtBoxGrid::SetSize(const LumTreeGridRecord& record)
{
    m_record = record;
    // Clamped before anything is allocated, so the grid has at least one cell: a 0 x 300 record
    // becomes 1 x 256.
    m_record.rows = std::clamp(record.rows, 1, kMaxGridSide);
    m_record.columns = std::clamp(record.columns, 1, kMaxGridSide);
    size_t count = static_cast<size_t>(m_record.rows) * static_cast<size_t>(m_record.columns);
    m_cells.assign(count, LumTreeCellRecord{});
    for (int r = 0; r < m_record.rows; ++r)
        for (int c = 0; c < m_record.columns; ++c) {
            m_cells[Index(r, c)].row = r;
            m_cells[Index(r, c)].column = c;
        }
    m_rowStretch.assign(static_cast<size_t>(m_record.rows), false);
    m_columnStretch.assign(static_cast<size_t>(m_record.columns), false);
    m_covered.assign(count, 0);
    m_spanLastRow.resize(count);
    m_spanLastColumn.resize(count);
    for (int r = 0; r < m_record.rows; ++r)
        for (int c = 0; c < m_record.columns; ++c) {
            m_spanLastRow[Index(r, c)] = r;
            m_spanLastColumn[Index(r, c)] = c;
        }
}

bool CLtBoxGrid::SetCell(const LumTreeCellRecord& cell)
{
    if (!Contains(cell.row, cell.column))
        return false;
    m_cells[Index(cell.row, cell.column)] = cell;
    return true;
}

bool CLtBoxGrid::SetRowStretch(int row, bool stretch)
{
    if (row < 0 || row >= m_record.rows)
        return false;
    m_rowStretch[static_cast<size_t>(row)] = stretch;
    return true;
}

bool CLtBoxGrid::SetColumnStretch(int column, bool stretch)
{
    if (column < 0 || column >= m_record.columns)
        return false;
    m_columnStretch[static_cast<size_t>(column)] = stretch;
    return true;
}

bool CLtBoxGrid::Merge(const LumTreeMergeRecord& merge)
{
    if (!Contains(merge.firstRow, merge.firstColumn) || !Contains(merge.lastRow, merge.lastColumn) ||
        merge.lastRow < merge.firstRow || merge.lastColumn < merge.firstColumn)
        return false;
    if (merge.row != merge.firstRow || merge.column != merge.firstColumn)
        return false;
    // Every position is marked covered first and the origin reopened afterwards. For row 0 and
    // columns 0 to 1 only (0, 0) stays an origin, with last column 1.
    for (int r = merge.firstRow; r <= merge.lastRow; ++r)
        for (int c = merge.firstColumn; c <= merge.lastColumn; ++c) {
            m_covered[Index(r, c)] = 1;
            m_spanLastRow[Index(r, c)] = r;
            m_spanLastColumn[Index(r, c)] = c;
        }
    size_t origin = Index(merge.row, merge.column);
    m_covered[origin] = 0;
    m_spanLastRow[origin] = merge.lastRow;
    m_spanLastColumn[origin] = merge.lastColumn;
    return true;
}
