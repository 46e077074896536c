#pragma once

#include "charts/networklayout/NetworkLayoutGrid.h"
#include "lumtree/LumTreeMessages.h"
#include "styles/BandHeadings.h"

#include <QString>
#include <QStringList>

#include <functional>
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
    std::int32_t mode = LTGM::NONE;        // LTGM bits
    bool Drawn() const { return (mode & LTGM::DRAWN) != 0; }
};

SChartGrid BuildChartGrid(const CNetworkLayoutGrid& grid, BandHeadings bandPosition, bool emptyBands,
                          bool obscure, bool locked);

// The group whose grid row holds y (from the chart's top); y becomes -1 on
// a heading row, else its distance from the content row's top. -1 when
// there is none (no groups, or y on the band heading at the top).
int GroupAtY(const SChartGrid& chartGrid, const std::vector<int>& gridRowHeights, BandHeadings bandPosition,
             int& y);

// The headings of the chart grid as the chart draws them. A group heading
// row is one cell merged across every column, showing the group's label
// indented by its level; band heading cells show the band's label. Every
// group row (heading or content) has separator lines above and below, and
// every band but the last a dividing line on its right; content cells
// carry only those lines, so they are described by their row and column.
struct SGridCell
{
    int row = 0;
    int column = 0;
    int lastColumn = 0; // the last column the cell covers (merged headings)
    int textIndex = -2; // entry of the heading texts; -2 none
    EGridRowKind kind = EGridRowKind::AllRows;
    int level = 0;  // of the group of a group heading: picks its cell style
    int indent = 0; // chart units beyond the cell style's own padding
};

struct SGridRowLines
{
    EGridRowKind kind = EGridRowKind::AllRows;
    int level = 0;          // of the row's group
    bool lineAbove = false; // the group rows' separator lines
    bool lineBelow = false;
};

struct SGridHeadings
{
    std::vector<SGridCell> cells;    // the heading cells, row by row, left to right
    std::vector<SGridRowLines> rows; // by chart-grid row
    std::vector<char> lineRight;     // by chart-grid column: a band line on its right
    QStringList texts;               // in the order the cells are made
};

// The indent of a group heading of a level, in chart units.
constexpr int GroupHeadingIndent(int level)
{
    return 144 * (level > 0 ? level : 0) + 216;
}

using GroupLabelFunction = std::function<QString(const SLayoutGroup&)>;
using BandLabelFunction = std::function<QString(const SLayoutBand&)>;

// The cells and heading texts of a chart grid: group headings take the
// group's label, band headings the band's; the first group row has no line
// above under a band heading row, the last none below over one.
SGridHeadings BuildGridHeadings(const SChartGrid& chartGrid, const CNetworkLayoutGrid& grid,
                                const GroupLabelFunction& groupLabel, const BandLabelFunction& bandLabel);

// Whether y (from the chart grid's top) lies in a band heading row: the
// first grid row with headings at the top, the last with headings at the
// bottom. False without band heading rows.
bool IsInTimeBandHeading(const SChartGrid& chartGrid, const std::vector<int>& gridRowHeights,
                         BandHeadings bandPosition, int y);

// What a point of the chart grid (from its top-left corner) lies on: a
// band heading, a group heading (with the group's index in the list), or
// neither.
enum class EHeaderHit { None, Timeband, Group };
struct SHeaderHit
{
    EHeaderHit kind = EHeaderHit::None;
    int group = -1; // index in the group list for a group heading
};
SHeaderHit HeaderAtPoint(const SChartGrid& chartGrid, const std::vector<int>& gridRowHeights,
                         const std::vector<int>& gridColumnWidths, BandHeadings bandPosition, int x, int y);

// The rectangle of a group's heading row in chart units, and the square of
// its fold symbol at the left of the heading's indent; false when the group
// has no heading row.
struct SGridRect
{
    int left = 0, top = 0, right = 0, bottom = 0;
    bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};
bool GroupHeadingRect(const SChartGrid& chartGrid, const std::vector<int>& gridRowHeights,
                      const std::vector<int>& gridColumnWidths, int groupIndex, SGridRect& rect);
SGridRect FoldSymbolRect(const SGridRect& heading, int level);

// A connector's label under the style's limit: cut to limit characters
// followed by "..."; a limit of 0 or less leaves the ellipsis only. An
// empty text becomes one blank.
QString LimitLabel(const QString& text, bool limitOn, int limit);

} // namespace netlayout
