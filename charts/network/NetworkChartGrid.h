#pragma once

#include "charts/network/NetworkLayoutGrid.h"

#include <QString>

#include <vector>

// The chart grid behind a network chart with groups or time bands: one
// grid row per group heading and per group content, band heading rows at
// the top and/or bottom, one grid column per time band. Each grid row and
// column counts the layout rows and columns it holds, so that "Design"
// with three rows of boxes is one content grid row spanning layout rows
// base .. base + 2.
namespace netlayout {

enum class EGridRowKind { BandHeading, GroupHeading, GroupContent, AllRows };

struct SChartGridRow
{
    EGridRowKind kind = EGridRowKind::AllRows;
    int group = -1;     // the group's index in the list; -1 none
    int layoutRows = 0; // layout rows it spans (0 for headings)
};

struct SChartGridColumn
{
    int band = -1; // the band's index; -1 none (one column for the whole chart)
    int layoutColumns = 0;
};

struct SChartGrid
{
    std::vector<SChartGridRow> rows;       // never empty
    std::vector<SChartGridColumn> columns; // never empty
    int mode = 0;                          // 0 none, 2 obscure, 4 otherwise; +1 while locked
};

// bandPosition: 0 headings at the top, 1 at the bottom, 2 both.
SChartGrid BuildChartGrid(const CNetworkLayoutGrid& grid, int bandPosition, bool emptyBands, bool obscure,
                          bool locked);

// The group whose grid row holds y (from the chart's top); y becomes -1 on
// a heading row, else its distance from the content row's top. -1 when
// there is none (no groups, or y on the band heading at the top).
int GroupAtY(const SChartGrid& chartGrid, const std::vector<int>& gridRowHeights, int bandPosition, int& y);

// A connector's label under the style's limit: cut to limit characters
// followed by "..."; a limit of 0 or less leaves the ellipsis only. An
// empty text becomes one blank.
QString LimitLabel(const QString& text, bool limitOn, int limit);

} // namespace netlayout
