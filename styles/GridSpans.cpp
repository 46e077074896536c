/*
 * Records which grid positions belong to which cell in two parallel arrays, addressed row by row.
 * MergeRange does the main work: it widens the wanted rectangle over the merged cells it touches,
 * splits those, and writes the new cell through SetSpan. The other methods read the arrays through
 * IsOrigin and IsMergedOrigin, which tell origins from covered positions. IsConsistent checks the
 * rules that the searches and steps rely on.
 */
#include "styles/GridSpans.h"

#include <algorithm>

void CGridSpans::Reset(int rows, int columns)
{
    m_rows = rows;
    m_columns = columns;
    // Resizing keeps old words, whose indices were counted with the former column number, so the
    // loop below rewrites every position.
    m_start.resize(static_cast<size_t>(Count()));
    m_end.resize(static_cast<size_t>(Count()));
    for (int i = 0; i < Count(); ++i)
        MakeSingle(i);
}

void CGridSpans::MakeSingle(int index)
{
    m_start[static_cast<size_t>(index)] = static_cast<std::uint16_t>(index);
    m_end[static_cast<size_t>(index)] = static_cast<std::uint16_t>(index);
}

void CGridSpans::RowCol(int index, int& row, int& column) const
{
    // A grid without columns answers 0, 0 instead of dividing by zero.
    row = m_columns > 0 ? index / m_columns : 0;
    column = m_columns > 0 ? index % m_columns : 0;
}

GridRect CGridSpans::GetCellRange(int index) const
{
    GridRect range;
    RowCol(index, range.top, range.left);
    range.bottom = range.top;
    range.right = range.left;
    // With 3 columns, an origin 0 whose end word is 4 gets bottom 1 and right 1.
    if (IsMergedOrigin(index))
        RowCol(SpanEnd(index), range.bottom, range.right);
    return range;
}

GridRect CGridSpans::GetRangeRect(int index1, int index2) const
{
    const GridRect a = GetCellRange(index1);
    const GridRect b = GetCellRange(index2);
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

void CGridSpans::UnmergeAt(int index)
{
    if (!IsMergedOrigin(index))
        return;
    // The range is taken before the loop because the first MakeSingle overwrites the origin's end
    // word, from which the range is computed.
    const GridRect range = GetCellRange(index);
    for (int row = range.top; row <= range.bottom; ++row)
        for (int column = range.left; column <= range.right; ++column)
            MakeSingle(Index(row, column));
}

void CGridSpans::SetSpan(int originRow, int originColumn, const GridRect& range)
{
    // The range must lie inside the grid. The origin is one of its positions and gets marked
    // covered too, so its own words have to be written after this loop.
    for (int row = range.top; row <= range.bottom; ++row)
        for (int column = range.left; column <= range.right; ++column) {
            m_start[static_cast<size_t>(Index(row, column))] = kCovered;
            m_end[static_cast<size_t>(Index(row, column))] = kCovered;
        }
    const auto origin = static_cast<size_t>(Index(originRow, originColumn));
    m_start[origin] = static_cast<std::uint16_t>(Index(range.top, range.left));
    m_end[origin] = static_cast<std::uint16_t>(Index(range.bottom, range.right));
}

int CGridSpans::MergeRange(int index1, int index2, bool merge)
{
    if (!Contains(index1) || !Contains(index2))
        return -1;
    GridRect rect = GetRangeRect(index1, index2);
    const std::vector<GridRect> merged = MergedCells();
    // Widening for one merged cell can make the rectangle touch another that was already passed
    // over, so passes repeat until nothing grows. In a 3 x 3 grid with 0-1 and 2-5 merged, asking
    // for 4 to 5 first grows to columns 1-2 of rows 0-1, then in the next pass to all of both
    // rows.
    for (bool grown = true; grown;) {
        grown = false;
        for (const GridRect& cell : merged) {
            const bool touches = cell.left <= rect.right && cell.right >= rect.left &&
                                 cell.top <= rect.bottom && cell.bottom >= rect.top;
            const GridRect widened{std::min(rect.left, cell.left), std::min(rect.top, cell.top),
                                   std::max(rect.right, cell.right), std::max(rect.bottom, cell.bottom)};
            if (touches && !(widened == rect)) {
                rect = widened;
                grown = true;
            }
        }
    }
    // After the widening a merged cell lies wholly inside or wholly outside the rectangle, so
    // testing its top-left position is enough.
    for (const GridRect& cell : merged)
        if (rect.Contains(cell.top, cell.left))
            UnmergeAt(Index(cell.top, cell.left));
    if (!merge)
        return Index(rect.bottom, rect.right);
    // For a rectangle of one position this writes its own index twice, which leaves a single cell.
    SetSpan(rect.top, rect.left, rect);
    return Index(rect.top, rect.left);
}

int CGridSpans::GetSpanOrigin(int index) const
{
    if (!Contains(index) || IsOrigin(index))
        return index;
    int row = 0, column = 0;
    RowCol(index, row, column);
    // An origin is the top-left of its cell and so has a lower index than the positions it covers;
    // searching backwards is enough.
    for (int i = index - 1; i >= 0; --i)
        if (IsMergedOrigin(i) && GetCellRange(i).Contains(row, column))
            return i;
    return index;
}

int CGridSpans::NextCell(int index) const
{
    return StepToOrigin(index, 1);
}

int CGridSpans::PrevCell(int index) const
{
    return StepToOrigin(index, -1);
}

int CGridSpans::StepToOrigin(int index, int direction) const
{
    if (!Contains(index))
        return index;
    for (int step = 1; step < Count(); ++step) {
        // Adding the count before the second remainder keeps a backward step from going negative:
        // from 0 in a grid of 9, -1 becomes 8.
        const int i = ((index + step * direction) % Count() + Count()) % Count();
        if (IsOrigin(i))
            return i;
    }
    return index;
}

std::vector<GridRect> CGridSpans::MergedCells() const
{
    std::vector<GridRect> cells;
    for (int i = 0; i < Count(); ++i)
        if (IsMergedOrigin(i))
            cells.push_back(GetCellRange(i));
    return cells;
}

bool CGridSpans::IsConsistent() const
{
    // Counts how many cells claim each position; a consistent grid ends with exactly one claim
    // everywhere.
    std::vector<int> claims(static_cast<size_t>(Count()), 0);
    for (int i = 0; i < Count(); ++i) {
        if (!IsOrigin(i))
            continue;
        if (SpanStart(i) != i || SpanEnd(i) >= Count())
            return false;
        const GridRect range = GetCellRange(i);
        // An end word can be inside the grid and still lie left of its origin: with 3 columns,
        // origin 2 and end 3 give left 2 and right 0.
        if (range.right < range.left || range.bottom < range.top)
            return false;
        for (int row = range.top; row <= range.bottom; ++row)
            for (int column = range.left; column <= range.right; ++column) {
                const int position = Index(row, column);
                if ((position != i && IsOrigin(position)) || ++claims[static_cast<size_t>(position)] > 1)
                    return false;
            }
    }
    // A count of 0 is left at a covered position that no merged cell reaches.
    return std::all_of(claims.begin(), claims.end(), [](int n) { return n == 1; });
}
