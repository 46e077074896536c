#pragma once

#include "lumtree/LumTreeRecords.h"

#include <QPoint>
#include <QRect>

#include <vector>

struct CLtChartLayout;

// A chart laid against page breaks. Along each axis the first page offers
// `first` units from the chart's origin to its break, every further page
// `page` units, and the last page ends `last` units after its own break:
// a chart n pages wide has first + (n - 2) * page + last units (one page:
// first + last - page). The chart stands in those pages by its placement
// (a PagePlacement code); with the adjustment
// flag, a box that would cross a break moves past it together with
// everything after it along that axis.
struct CLtPageAxis {
    int first = 0;
    int page = 0;
    int last = 0;

    // The room of n pages (at least one page's worth of units).
    int Capacity(int pages) const;
    // How many pages a length needs.
    int PagesFor(int length) const;
    // The breaks inside the room of n pages.
    std::vector<int> Breaks(int pages) const;
};

// The shown boxes in the order of their extents' starts across and down
// (the display order breaking ties), as the pages last took them.
struct CLtPageOrder
{
    std::vector<int> across;
    std::vector<int> down;
    bool valid = false;
};

// Lays the tree chart of `layout` (normalised at 0, 0) into the page grid:
// moves it by the placement, moves boxes off breaks when asked, fills the
// page breaks and makes the chart rectangle the pages' room. Connectors
// must be built afterwards. `moves`, when given, receives by slot how far
// each box moved. `order`, when given, is used while valid, else made and
// kept there for the next pass.
void LayOutPages(const LumTreePageLayout& page, CLtChartLayout& layout, bool placeContent,
                 std::vector<QPoint>* moves = nullptr, CLtPageOrder* order = nullptr);
