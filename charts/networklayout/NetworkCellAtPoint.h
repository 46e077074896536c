#pragma once

#include "charts/networklayout/NetworkChartGrid.h"
#include "charts/networklayout/NetworkRouting.h"

#include <unordered_map>
#include <vector>

// The layout cell under a point of the network chart, for the row and
// column commands and for drops. With groups or time bands the point
// finds its group through the chart grid's rows and its band through the
// grid's columns, then the row and column inside them; a point below (right
// of) a box in its cell counts the next row (column), where a new one
// would go.
namespace netlayout {

struct SCellAtPoint
{
    int group = -1; // -1 without groups
    int band = -1;  // -1 without time bands
    int row = -1;   // inside the group; -1 on a group whose content is not shown
    int column = -1;
    int x = 0; // the point from the cell's top-left corner
    int y = 0;
    // The cell lies inside the grid: its row below its group's row count,
    // its column below its band's column count (all rows and columns
    // without groups and bands).
    bool inside = false;
};

struct SCellLookup
{
    const CNetworkLayoutGrid& grid;
    const SChartGrid& chartGrid;
    const std::vector<int>& gridRowHeights;
    const std::vector<int>& gridColumnWidths;
    const SRoutingResult& routing;
    const std::unordered_map<int, SBoxSize>& sizes; // box bodies by uid
    BandHeadings bandPosition = BandHeadings::Top;
    bool emptyBands = false;
};

SCellAtPoint CellAtPoint(const SCellLookup& lookup, int x, int y);

} // namespace netlayout
