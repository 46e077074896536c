/*
 * Keeps the cells of a box grid together with per-row and per-column data and the merge tables,
 * which are all sized by SetSize. Two tables indexed by cell describe merging: a plain cell points
 * to itself in both, a merged-away cell holds -1, and a master holds the corners of its range.
 * Range arguments are inclusive, and changes with an invalid range are ignored.
 */
#include "chart/Grid.h"

#include "chart/FontSpec.h"
#include "chart/StyleSet.h"

#include <algorithm>

const CChartClass CGrid::classRecord = {"CGrid", 0x80000000, &CChartObject::classRecord,
                                        [] { return static_cast<CChartObject*>(new CGrid); }};

const CChartClass* CGrid::GetRuntimeClass() const
{
    return &classRecord;
}

void CGrid::SetSize(int rows, int columns)
{
    m_rows = std::max(0, rows);
    m_cols = std::max(0, columns);
    const int cells = m_rows * m_cols;
    // Inclusive column and row indexes, so a grid without columns gets a right edge of -1, an
    // empty range.
    m_inner = {0, 0, m_cols - 1, m_rows - 1};
    m_cells.resize(std::size_t(cells));
    for (auto& cell : m_cells) {
        // Slots added by the resize are null. Existing cells are reused but reset as well, so
        // nothing survives a change of size, not even one to the same size.
        if (!cell)
            cell = std::make_unique<CCell>();
        cell->Default();
    }
    m_rowFlags.assign(std::size_t(m_rows), 0);
    m_colFlags.assign(std::size_t(m_cols), 0);
    m_rowDescenders.assign(std::size_t(m_rows), 0);
    m_fixedRowHeights.assign(std::size_t(m_rows), 0);
    m_fixedColWidths.assign(std::size_t(m_cols), 0);
    // Comes after the new row and column counts are in place, since it sizes the merge tables from
    // NumCells().
    ClearMergedCells();
}

void CGrid::Default()
{
    SetSize(1, 1);
    m_rowFlags[0] = Stretchy;
    m_colFlags[0] = Stretchy;
    m_showDiagonals = false;
}

CCell* CGrid::GetCell(int i)
{
    if (m_cells.empty())
        return nullptr;
    // An invalid index falls back to the first cell, so a null result means an empty grid, not a
    // bad index.
    return m_cells[std::size_t(ValidCell(i) ? i : 0)].get();
}

const CCell* CGrid::GetCell(int i) const
{
    return const_cast<CGrid*>(this)->GetCell(i);
}

void CGrid::ClearMergedCells()
{
    const int cells = NumCells();
    m_mergeMaster.resize(std::size_t(cells));
    m_mergeEnd.resize(std::size_t(cells));
    for (int i = 0; i < cells; ++i)
        m_mergeMaster[std::size_t(i)] = m_mergeEnd[std::size_t(i)] = i;
}

void CGrid::SetMergedCells(bool away, int top, int left, int bottom, int right)
{
    if (!ValidRange(top, left, bottom, right))
        return;
    for (int row = top; row <= bottom; ++row)
        for (int col = left; col <= right; ++col) {
            const int i = Index(row, col);
            m_mergeMaster[std::size_t(i)] = m_mergeEnd[std::size_t(i)] = away ? -1 : i;
        }
}

void CGrid::MergeCells(int row, int column, int top, int left, int bottom, int right)
{
    if (!ValidRange(top, left, bottom, right) || row < top || row > bottom || column < left || column > right)
        return;
    // The whole range is marked away first and the master written afterwards; the other order
    // would wipe the master. Merging rows 0 to 1 and columns 0 to 2 into cell (1, 1) gives that
    // cell the corners (0, 0) and (1, 2), and the other five hold -1.
    SetMergedCells(true, top, left, bottom, right);
    const int master = Index(row, column);
    m_mergeMaster[std::size_t(master)] = Index(top, left);
    m_mergeEnd[std::size_t(master)] = Index(bottom, right);
}

CChartRect CGrid::GetMergeRect(int i) const
{
    int row = 0;
    int col = 0;
    RowAndCol(i, row, col);
    // A merged-away cell reports just its own position, not the range that covers it.
    if (!ValidCell(i) || m_mergeMaster[std::size_t(i)] < 0)
        return {col, row, col, row};
    CChartRect range;
    RowAndCol(m_mergeMaster[std::size_t(i)], range.top, range.left);
    RowAndCol(m_mergeEnd[std::size_t(i)], range.bottom, range.right);
    return range;
}

int CGrid::GetBackgroundCell(int n) const
{
    // Background cell 0 is stored as field -2 and 1 as -3; the first match in index order wins.
    for (int i = 0; i < NumCells(); ++i)
        if (m_cells[std::size_t(i)]->GetField() == -(n + 2))
            return i;
    return -1;
}

void CGrid::SetRowDescenders(const CStyleSet& styleSet)
{
    std::fill(m_rowDescenders.begin(), m_rowDescenders.end(), 0);
    for (int i = 0; i < NumCells(); ++i) {
        if (IsMergedAway(i))
            continue;
        const CFontSpec* font = styleSet.GetFont(m_cells[std::size_t(i)]->GetFont());
        if (!font)
            continue;
        auto& descender = m_rowDescenders[std::size_t(Row(i))];
        // Each row keeps the largest depth below the baseline among its cells, limited to what 16
        // bits can hold. A master counts towards the row it stands in, even when its range spans
        // several.
        descender = std::uint16_t(std::max<int>(descender, std::clamp(font->GetHeightBelow(), 0, 0xFFFF)));
    }
}
