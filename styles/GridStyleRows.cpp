#include "styles/GridStyle.h"

#include "styles/StyleAttributes.h"

#include "lumtree/LumTreeStyleRecords.h"

// Inserting and deleting rows and columns: one implementation along either
// axis. A "line" is a row (or column), "across" the positions along it.

namespace {

// The low and high ends of a rectangle along an axis: top and bottom rows,
// or left and right columns.
int& Low(GridRect& rect, bool rows)
{
    return rows ? rect.top : rect.left;
}
int& High(GridRect& rect, bool rows)
{
    return rows ? rect.bottom : rect.right;
}

} // namespace

bool CGridStyle::InsertRow(int row, bool before)
{
    return InsertLine(RowAxis, row, before);
}

bool CGridStyle::InsertColumn(int column, bool before)
{
    return InsertLine(ColumnAxis, column, before);
}

bool CGridStyle::DeleteRow(int row)
{
    return DeleteLine(RowAxis, row);
}

bool CGridStyle::DeleteColumn(int column)
{
    return DeleteLine(ColumnAxis, column);
}

bool CGridStyle::InsertLine(Axis axis, int line, bool before)
{
    const bool rows = axis == RowAxis;
    const int lines = rows ? GetRows() : GetColumns();
    const int across = rows ? GetColumns() : GetRows();
    if (line < 0 || line >= lines || (lines + 1) * across > kMaxCells)
        return false;
    const int added = before ? line : line + 1;
    const int oldColumns = GetColumns();
    const int newRows = GetRows() + (rows ? 1 : 0);
    const int newColumns = GetColumns() + (rows ? 0 : 1);
    auto oldIndex = [&](int l, int a) {
        return static_cast<size_t>(rows ? l * oldColumns + a : a * oldColumns + l);
    };

    // Cells keep their objects; the new line copies line `line`.
    std::vector<std::unique_ptr<CCellStyle>> copies;
    for (int a = 0; a < across; ++a)
        copies.push_back(std::make_unique<CCellStyle>(*m_cells[oldIndex(line, a)]));
    std::vector<std::unique_ptr<CCellStyle>> cells(static_cast<size_t>(newRows) *
                                                   static_cast<size_t>(newColumns));
    for (int r = 0; r < newRows; ++r)
        for (int c = 0; c < newColumns; ++c) {
            const int l = rows ? r : c;
            const int a = rows ? c : r;
            auto& cell = cells[static_cast<size_t>(r * newColumns + c)];
            if (l == added)
                cell = std::move(copies[static_cast<size_t>(a)]);
            else
                cell = std::move(m_cells[oldIndex(l < added ? l : l - 1, a)]);
        }

    // Inside the framed range the copy and its source share one line.
    GridRect frame = m_framed;
    const LtSide lowSide = rows ? LtSide::Top : LtSide::Left;
    const LtSide highSide = rows ? LtSide::Bottom : LtSide::Right;
    const int source = line < added ? line : line + 1;
    auto cellAt = [&](int l, int a) -> CCellStyle& {
        return *cells[static_cast<size_t>(rows ? l * newColumns + a : a * newColumns + l)];
    };
    if (line >= Low(frame, rows) && line <= High(frame, rows)) {
        for (int a = Low(frame, !rows); a <= High(frame, !rows); ++a) {
            CCellStyle& copy = cellAt(added, a);
            CCellStyle& original = cellAt(source, a);
            const LtSide from = before ? lowSide : highSide;
            const LtSide to = before ? highSide : lowSide;
            const bool none = copy.GetEdgeStyle(from) == LTLS::NONE;
            copy.SetEdge(to, none ? 0 : copy.GetEdgeStyle(from), none ? 0 : copy.GetEdgeWidth(from),
                         none ? 0 : copy.GetEdgeColor(from));
            original.SetEdge(from, copy.GetEdgeStyle(to), copy.GetEdgeWidth(to), copy.GetEdgeColor(to));
        }
    }
    if (Low(frame, rows) > line)
        ++Low(frame, rows);
    if (High(frame, rows) >= line)
        ++High(frame, rows);

    // Merged cells across the new line grow by it.
    std::vector<GridRect> merged = m_spans.MergedCells();
    std::vector<std::uint16_t>& flags = Flags(axis);
    flags.insert(flags.begin() + added, 0);
    m_cells = std::move(cells);
    m_spans.Reset(newRows, newColumns);
    m_framed = frame;
    for (GridRect& range : merged) {
        if (Low(range, rows) >= added)
            ++Low(range, rows);
        if (High(range, rows) >= added)
            ++High(range, rows);
        m_spans.SetSpan(range.top, range.left, range);
    }
    return true;
}

bool CGridStyle::DeleteLine(Axis axis, int line)
{
    const bool rows = axis == RowAxis;
    const int lines = rows ? GetRows() : GetColumns();
    if (line < 0 || line >= lines)
        return false;
    const int newRows = GetRows() - (rows ? 1 : 0);
    const int newColumns = GetColumns() - (rows ? 0 : 1);

    std::vector<std::unique_ptr<CCellStyle>> cells;
    cells.reserve(static_cast<size_t>(newRows) * static_cast<size_t>(newColumns));
    for (int r = 0; r < GetRows(); ++r)
        for (int c = 0; c < GetColumns(); ++c)
            if ((rows ? r : c) != line)
                cells.push_back(std::move(m_cells[static_cast<size_t>(CellIndex(r, c))]));

    // The framed range shrinks with the line; when it held only that line
    // it moves to the line that took its place, so it never turns inside out.
    GridRect frame = m_framed;
    if (Low(frame, rows) > line)
        --Low(frame, rows);
    if (High(frame, rows) >= line)
        --High(frame, rows);
    if (lines - 1 == 0) {
        Low(frame, rows) = 0;
        High(frame, rows) = -1;
    } else {
        High(frame, rows) = std::max(High(frame, rows), Low(frame, rows));
        if (Low(frame, rows) > lines - 2)
            Low(frame, rows) = High(frame, rows) = lines - 2;
    }

    // Merged cells starting in the line are split; the others shrink.
    std::vector<GridRect> merged = m_spans.MergedCells();
    std::vector<std::uint16_t>& flags = Flags(axis);
    flags.erase(flags.begin() + line);
    m_cells = std::move(cells);
    m_spans.Reset(newRows, newColumns);
    m_framed = frame;
    for (GridRect& range : merged) {
        if (Low(range, rows) == line)
            continue;
        if (Low(range, rows) > line)
            --Low(range, rows);
        if (High(range, rows) >= line)
            --High(range, rows);
        m_spans.SetSpan(range.top, range.left, range);
    }
    return true;
}
