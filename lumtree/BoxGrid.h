#pragma once

#include "lumtree/LumTreeStyleRecords.h"

#include <vector>

// The layout of a box's content: rows and columns of cells, each showing
// one entry of the item's tab-separated text. A merged cell is stored at its
// origin with the range it covers; positions it covers are not shown. Rows
// and columns that stretch take the extra space of a box made larger than
// its content (by a height or width group, or a fixed cell size).
//
// Example: a 2 x 2 grid whose cell (0, 0) spans both columns shows the
// item text "Design\t5d\tAnn" as "Design" across the top row, "5d" at the
// bottom left and "Ann" at the bottom right when the cells' text indexes
// are 0, 1 and 2.
class CLtBoxGrid
{
public:
    CLtBoxGrid() { SetSize(LumTreeGridRecord{}); }

    // Resets every cell, flag and merge to the size and framed range given.
    void SetSize(const LumTreeGridRecord& record);
    const LumTreeGridRecord& Record() const { return m_record; }
    int Rows() const { return m_record.rows; }
    int Columns() const { return m_record.columns; }

    // False when the position is outside the grid.
    bool SetCell(const LumTreeCellRecord& cell);
    bool SetRowStretch(int row, bool stretch);
    bool SetColumnStretch(int column, bool stretch);
    // Merges the range at the origin; false for a range outside the grid
    // or one that does not hold its origin.
    bool Merge(const LumTreeMergeRecord& merge);

    const LumTreeCellRecord& Cell(int row, int column) const { return m_cells[Index(row, column)]; }
    bool IsRowStretch(int row) const { return m_rowStretch[static_cast<size_t>(row)]; }
    bool IsColumnStretch(int column) const { return m_columnStretch[static_cast<size_t>(column)]; }
    // True when the position is the origin of a cell (single or merged).
    bool IsOrigin(int row, int column) const { return m_covered[Index(row, column)] == 0; }
    // The range of the cell at an origin: last row and column.
    int LastRow(int row, int column) const { return m_spanLastRow[Index(row, column)]; }
    int LastColumn(int row, int column) const { return m_spanLastColumn[Index(row, column)]; }
    // The cell index of a position (row × columns + column).
    int CellIndex(int row, int column) const { return static_cast<int>(Index(row, column)); }

private:
    size_t Index(int row, int column) const
    {
        return static_cast<size_t>(row) * static_cast<size_t>(m_record.columns) + static_cast<size_t>(column);
    }
    bool Contains(int row, int column) const
    {
        return row >= 0 && column >= 0 && row < m_record.rows && column < m_record.columns;
    }

    LumTreeGridRecord m_record;
    std::vector<LumTreeCellRecord> m_cells;
    std::vector<bool> m_rowStretch;
    std::vector<bool> m_columnStretch;
    std::vector<unsigned char> m_covered; // 1: covered by another cell's merge
    std::vector<int> m_spanLastRow;
    std::vector<int> m_spanLastColumn;
};
