#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// A rectangle of grid positions: left and right columns, top and bottom
// rows, all inclusive. The framed range of a grid and the range of a
// merged cell are such rectangles.
struct GridRect
{
    int left = 0;
    int top = 0;
    int right = -1;
    int bottom = -1;

    bool Contains(int row, int column) const
    {
        return row >= top && row <= bottom && column >= left && column <= right;
    }
    bool operator==(const GridRect& other) const = default;
};

// Which positions of a grid form one cell: the span maps. Each position
// holds two 16-bit words. The top-left position (origin) of a cell holds its
// own index and the index of the cell's bottom-right position; a single
// cell holds its own index twice; a position covered by a merged cell
// other than its origin holds 65535 in both. In a 3 x 3 grid with the 2 x 2
// range at the top left merged, position 0 holds 0 and 4, positions 1, 3
// and 4 hold 65535, and the others their own index twice.
//
// The words bound a grid to 65535 positions (0 to 65534); the grid style
// keeps its size within that.
class CGridSpans
{
public:
    static constexpr std::uint16_t kCovered = 0xFFFF;
    static constexpr int kMaxPositions = 0xFFFF;

    // Every position a single cell.
    void Reset(int rows, int columns);
    int Rows() const { return m_rows; }
    int Columns() const { return m_columns; }
    int Count() const { return m_rows * m_columns; }
    bool Contains(int index) const { return index >= 0 && index < Count(); }
    int Index(int row, int column) const { return row * m_columns + column; }
    void RowCol(int index, int& row, int& column) const;
    std::uint16_t SpanStart(int index) const { return m_start[static_cast<std::size_t>(index)]; }
    std::uint16_t SpanEnd(int index) const { return m_end[static_cast<std::size_t>(index)]; }

    bool IsOrigin(int index) const { return Contains(index) && SpanStart(index) != kCovered; }
    // An origin of a cell of more than one position.
    bool IsMergedOrigin(int index) const { return IsOrigin(index) && SpanStart(index) != SpanEnd(index); }

    // For an origin its cell's range; for a single or covered position the position itself.
    GridRect GetCellRange(int index) const;
    // The union of the two positions' cell ranges.
    GridRect GetRangeRect(int index1, int index2) const;
    // Makes every position of the cell whose origin is index single.
    void UnmergeAt(int index);
    // Marks every position of the range covered, then makes the origin
    // the cell of the whole range.
    void SetSpan(int originRow, int originColumn, const GridRect& range);
    // Unmerges the cells within the range of the two positions, widened
    // first so that it holds every merged cell it touches (merged cells
    // never overlap); with merge, makes that range one cell and answers its
    // origin, else answers its last position.
    int MergeRange(int index1, int index2, bool merge);
    // The index itself when it is an origin, else the origin of the merged
    // cell covering it; the index itself when none does.
    int GetSpanOrigin(int index) const;
    // The next origin after index, wrapping to position 0; the index itself when none.
    int NextCell(int index) const;
    // The origin before index, wrapping to the last position; the index itself when none.
    int PrevCell(int index) const;
    // The ranges of the cells of more than one position, in position order.
    std::vector<GridRect> MergedCells() const;
    // Every origin's range lies in the grid and covers only positions that
    // no other cell claims, and every covered position is claimed.
    bool IsConsistent() const;

    bool operator==(const CGridSpans& other) const = default;

private:
    void MakeSingle(int index);
    // The first origin from index in a direction (1 or -1), wrapping around.
    int StepToOrigin(int index, int direction) const;

    int m_rows = 0;
    int m_columns = 0;
    std::vector<std::uint16_t> m_start;
    std::vector<std::uint16_t> m_end;
};
