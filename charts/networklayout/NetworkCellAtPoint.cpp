#include "charts/networklayout/NetworkCellAtPoint.h"

#include <algorithm>

namespace netlayout {

namespace {

// The index whose span, walked from first over at most count entries of
// sizes (from 0), holds a coordinate; past them every entry has the
// default size. low is the span's start.
int CellSpanAt(const std::vector<int>& sizes, int defaultSize, int coordinate, int first, int count, int& low)
{
    int position = 0;
    int index = std::max(first, 0);
    const int end = index + std::max(count, 0);
    for (; index < end && At(index) < sizes.size(); ++index) {
        const int size = std::max(sizes[At(index)], 0);
        if (coordinate < position + size) {
            low = position;
            return index;
        }
        position += size;
    }
    const int steps = defaultSize > 0 && coordinate >= position ? (coordinate - position) / defaultSize : 0;
    low = position + steps * std::max(defaultSize, 0);
    return index + steps;
}

// The chart-grid column holding x and its left; the last one past the grid.
int CellGridColumnAt(const std::vector<int>& widths, std::size_t count, int x, int& left)
{
    left = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const int width = i < widths.size() ? std::max(widths[i], 0) : 0;
        if (x < left + width || i + 1 == count)
            return static_cast<int>(i);
        left += width;
    }
    return -1;
}

// The top of the chart grid's first row spanning layout rows (the rows of
// the whole chart without groups).
int CellFirstLayoutRowTop(const SChartGrid& chartGrid, const std::vector<int>& heights)
{
    int top = 0;
    for (std::size_t i = 0; i < chartGrid.rows.size(); ++i) {
        if (chartGrid.rows[i].kind == EGridRowKind::AllRows)
            return top;
        top += i < heights.size() ? std::max(heights[i], 0) : 0;
    }
    return 0;
}

} // namespace

SCellAtPoint CellAtPoint(const SCellLookup& lookup, int x, int y)
{
    const CNetworkLayoutGrid& grid = lookup.grid;
    const SChartGeometry& g = lookup.routing.geometry;
    const bool groups = grid.groupsShown && !grid.groups.empty();
    const bool bands = grid.bandsShown && !grid.bands.empty();
    const int allRows = static_cast<int>(g.heights.size());
    const int allColumns = static_cast<int>(g.widths.size());
    SCellAtPoint cell;
    int rowTop = 0;
    int columnLeft = 0;
    int rowLimit = allRows;
    int columnLimit = allColumns;
    if (!groups && !bands) {
        cell.row = CellSpanAt(g.heights, g.defaultHeight, y, 0, allRows, rowTop);
        cell.column = CellSpanAt(g.widths, g.defaultWidth, x, 0, allColumns, columnLeft);
    } else {
        // The row: inside the group whose grid row holds the point.
        if (groups) {
            int inGroup = y;
            const int index = GroupAtY(lookup.chartGrid, lookup.gridRowHeights, lookup.bandPosition, inGroup);
            if (index >= 0 && At(index) < grid.groups.size()) {
                const SLayoutGroup& group = grid.groups[At(index)];
                cell.group = group.id;
                rowLimit = group.rowCount;
                if (group.ShowsBoxes()) {
                    const int global = CellSpanAt(g.heights, g.defaultHeight, inGroup, group.baseRow,
                                                  group.rowCount, rowTop);
                    cell.row = global - group.baseRow;
                    rowTop = y - inGroup + rowTop;
                }
            }
        } else {
            const int top = CellFirstLayoutRowTop(lookup.chartGrid, lookup.gridRowHeights);
            cell.row = CellSpanAt(g.heights, g.defaultHeight, y - top, 0, allRows, rowTop);
            rowTop += top;
        }
        // The column: inside the band whose grid column holds the point.
        if (bands) {
            int gridLeft = 0;
            const int at =
                CellGridColumnAt(lookup.gridColumnWidths, lookup.chartGrid.columns.size(), x, gridLeft);
            const int index = at >= 0 ? lookup.chartGrid.columns[At(at)].band : -1;
            if (index >= 0 && At(index) < grid.bands.size()) {
                const SLayoutBand& band = grid.bands[At(index)];
                cell.band = band.id;
                columnLimit = band.columnCount;
                if (band.columnCount > 0 || lookup.emptyBands) {
                    const int global = CellSpanAt(g.widths, g.defaultWidth, x - gridLeft, band.baseColumn,
                                                  band.columnCount, columnLeft);
                    cell.column = global - band.baseColumn;
                    columnLeft += gridLeft;
                }
            }
        } else {
            cell.column = CellSpanAt(g.widths, g.defaultWidth, x, 0, allColumns, columnLeft);
        }
    }
    cell.x = x - columnLeft;
    cell.y = y - rowTop;
    // A point below or right of the box in its cell asks for the next row or column.
    const int box = cell.row >= 0 && cell.column >= 0
                        ? grid.FindBoxAtCell(cell.row, cell.column, cell.group, cell.band)
                        : -1;
    if (box >= 0) {
        const int uid = grid.boxes[At(box)].uid;
        const auto centre = lookup.routing.centres.find(uid);
        const auto size = lookup.sizes.find(uid);
        if (centre != lookup.routing.centres.end() && size != lookup.sizes.end()) {
            if (y >= centre->second.y + size->second.height / 2)
                ++cell.row;
            if (x >= centre->second.x + size->second.width / 2)
                ++cell.column;
        }
    }
    cell.inside = cell.row >= 0 && cell.column >= 0 && cell.row < rowLimit && cell.column < columnLimit;
    return cell;
}

} // namespace netlayout
