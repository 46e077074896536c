/*
 * Sets the lines around and between grid cells, each kept as an edge of a cell style. A merged
 * range has one style that counts, that of its origin, so both ways of setting a single side go
 * through the span table first. Range calls break down into single sides, and a line shared by two
 * cells is normally stored in both so that they agree. The border of the framed range is the
 * exception: there each side keeps its own edge.
 */
#include "styles/GridStyle.h"

#include "styles/StyleAttributes.h"

#include "lumtree/LumTreeStyleRecords.h"

// Cell edges of a grid: one side of one cell, and the lines of a range.

void CGridStyle::SetEdgeAt(int row, int column, LtSide side, int style, int width, int color)
{
    if (row < 0 || column < 0 || row >= GetRows() || column >= GetColumns())
        return;
    // Unlike SetCellSide, this sets the origin's edge even when the given cell lies in the middle
    // of the merged range.
    GetCell(GetSpanOrigin(CellIndex(row, column)))->SetEdge(side, style, width, color);
}

// The row and column must lie within the grid; SetRangeEdges sees to that with its outward tests.
void CGridStyle::SetCellSide(int row, int column, LtSide side, int style, int width, int color)
{
    // A merged cell draws the edges of its origin around its whole range,
    // so a line is the origin's only where it runs along that range.
    const int origin = GetSpanOrigin(CellIndex(row, column));
    const GridRect range = GetCellRange(origin);
    // With columns 1 to 3 merged, Left counts at column 1 and Right at column 3; Left at column 2
    // is inside the merged cell and sets nothing.
    const bool onLine = side == LtSide::Top      ? range.top == row
                        : side == LtSide::Bottom ? range.bottom == row
                        : side == LtSide::Left   ? range.left == column
                                                 : range.right == column;
    if (onLine)
        GetCell(origin)->SetEdge(side, style, width, color);
}

// Color comes before style and width here, while SetCellSide takes it last.
void CGridStyle::SetRangeEdges(int index1, int index2, int sides, int color, int style, int width)
{
    if (!m_spans.Contains(index1) || !m_spans.Contains(index2))
        return;
    const GridRect rect = GetRangeRect(index1, index2);
    const GridRect& frame = m_framed;
    auto set = [&](int row, int column, LtSide side) { SetCellSide(row, column, side, style, width, color); };

    if (sides & SideLeft) {
        // The neighbour's facing edge is set too, unless there is no neighbour or the line is the
        // frame's border. With a frame on columns 1 to 3, a range starting at column 1 or at
        // column 4 leaves the column to its left alone.
        const bool outward = rect.left != 0 && rect.left != frame.left && rect.left != frame.right + 1;
        for (int row = rect.top; row <= rect.bottom; ++row) {
            set(row, rect.left, LtSide::Left);
            if (outward)
                set(row, rect.left - 1, LtSide::Right);
        }
    }
    if (sides & SideRight) {
        const bool outward =
            rect.right != GetColumns() - 1 && rect.right != frame.right && rect.right != frame.left - 1;
        for (int row = rect.top; row <= rect.bottom; ++row) {
            set(row, rect.right, LtSide::Right);
            if (outward)
                set(row, rect.right + 1, LtSide::Left);
        }
    }
    if (sides & SideTop) {
        const bool outward = rect.top != 0 && rect.top != frame.top && rect.top != frame.bottom + 1;
        for (int column = rect.left; column <= rect.right; ++column) {
            set(rect.top, column, LtSide::Top);
            if (outward)
                set(rect.top - 1, column, LtSide::Bottom);
        }
    }
    if (sides & SideBottom) {
        const bool outward =
            rect.bottom != GetRows() - 1 && rect.bottom != frame.bottom && rect.bottom != frame.top - 1;
        for (int column = rect.left; column <= rect.right; ++column) {
            set(rect.bottom, column, LtSide::Bottom);
            if (outward)
                set(rect.bottom + 1, column, LtSide::Top);
        }
    }
    // Starting at left + 1 means a range one column wide has no inner lines.
    if (sides & InnerVertical) {
        for (int column = rect.left + 1; column <= rect.right; ++column)
            for (int row = rect.top; row <= rect.bottom; ++row) {
                set(row, column, LtSide::Left);
                set(row, column - 1, LtSide::Right);
            }
    }
    if (sides & InnerHorizontal) {
        for (int row = rect.top + 1; row <= rect.bottom; ++row)
            for (int column = rect.left; column <= rect.right; ++column) {
                set(row, column, LtSide::Top);
                set(row - 1, column, LtSide::Bottom);
            }
    }
}

void CGridStyle::ClearOuterEdges()
{
    if (GetCellCount() == 0)
        return;
    for (int row = 0; row < GetRows(); ++row)
        for (int column = 0; column < GetColumns(); ++column)
            if (!m_framed.Contains(row, column))
                for (const LtSide side : kLtSides)
                    CellAt(row, column).SetEdge(side, LTLS::NONE, 0, 0);
    // The frame's own cells lose only their outward sides; the lines inside the frame stay.
    SetRangeEdges(CellIndex(m_framed.top, m_framed.left), CellIndex(m_framed.bottom, m_framed.right),
                  SideTop | SideBottom | SideLeft | SideRight, 0, LTLS::NONE, 0);
}
