#pragma once

#include "charts/networklayout/NetworkLayoutGrid.h"
#include "charts/networklayout/RouteShape.h"
#include "model/project/TaskLink.h"

#include <QString>

#include <array>
#include <unordered_map>
#include <vector>

// Routing of the network chart's dependency lines on plain data. Lines
// run through channels beside rows and columns: a finish-to-start line
// from a box in row 0 to one two rows below leaves its predecessor on the
// right, turns down in the channel right of the predecessor's column,
// runs along the channel above the successor's row and enters it from the
// left. Segments that share a channel and overlap take channel numbers
// 0, 1, 2 ... outwards, and the channels widen their rows and columns.
namespace netlayout {

enum EChannelSide { kNoSide = 0, kAbove = 1, kBelow = 2, kLeft = 3, kRight = 4 };

struct SRouteSegment
{
    int side = kNoSide;
    int line = 0;  // the global row or column it runs beside
    int first = 0; // extent: first and last column (row sides) or row (column sides)
    int last = 0;
    int channel = 0;
};

struct SRouteLink
{
    int predecessor = 0; // uid
    int successor = 0;
    int type = LinkType::FinishToStart;
    bool critical = false;
    QString label;          // the line label text
    int labelWidth = 0;     // measured by the caller
    QString connectorLabel; // the hidden task's text on an off-page connector
    int connectorLabelWidth = 0;
};

// One routed dependency: a line between shown boxes or an off-page
// connector at the shown end.
struct SDependencyRoute
{
    int predecessor = 0;
    int successor = 0;
    int type = LinkType::FinishToStart;
    RouteShape shape = RouteShape::Straight;
    bool critical = false;
    QString label;
    int labelWidth = 0;
    QString connectorLabel;
    int connectorLabelWidth = 0;
    int sequence = -1;
    int pr = -1, pc = -1, sr = -1, sc = -1; // global cells of the two boxes
    std::array<SRouteSegment, 3> segments{};
};

struct SPoint
{
    int x = 0;
    int y = 0;
    bool operator==(const SPoint&) const = default;
};

// How dependency lines run: straight between the boxes' centres, or routed
// along the channels between rows and columns (complex routes also bring
// off-page connectors above or below their boxes).
enum class RoutePath : int { Diagonal = 0, Simple = 1, Complex = 2 };
// How wide the channels between boxes are, against the chart's base size;
// any other number is Small.
enum class ChannelStyle : int { Small = 0, Medium = 1, Large = 2 };

struct SRouteSettings
{
    RoutePath path = RoutePath::Simple;
    bool labels = false; // the "label" setting is not "none"
    int baseSize = 90;   // the chart's base size
    ChannelStyle channelStyle = ChannelStyle::Small;
    int arrowAllowance = 0;
    int rowGap = 10;
    int columnGap = 10;
    int labelStep = 20;
    // Page values for the page-break push without groups and bands; 0 none.
    int firstColumnBreak = 0;
    int columnPage = 0;
    int firstRowBreak = 0;
    int rowPage = 0;

    // Page values for columns or for rows (each axis is pushed on its own).
    bool HasPages() const
    {
        return (firstColumnBreak > 0 && columnPage > 0) || (firstRowBreak > 0 && rowPage > 0);
    }
    int ChannelSpacing() const
    {
        // By channel style, Small first.
        static constexpr int kDivisors[] = {28, 14, 9};
        const bool known = channelStyle >= ChannelStyle::Small && channelStyle <= ChannelStyle::Large;
        return baseSize / kDivisors[known ? static_cast<int>(channelStyle) : 0];
    }
};

// The body size of a box and how far its full rectangle reaches beyond it.
struct SBoxSize
{
    int width = 0;
    int height = 0;
    int overhangX = 0;
    int overhangY = 0;
};

// Rows and columns in chart units, with their channel spaces.
struct SChartGeometry
{
    std::vector<int> heights, widths, tops, lefts;
    std::vector<int> channelAbove, channelBelow, channelLeft, channelRight;
    std::vector<int> connectorAbove, connectorBelow, connectorLeft, connectorRight;
    std::vector<int> rowPageGap, columnPageGap;
    int defaultHeight = 0;
    int defaultWidth = 0;
};

struct SRoutingResult
{
    std::vector<SDependencyRoute> routes; // critical lines last
    SChartGeometry geometry;
    std::unordered_map<int, SPoint> centres; // uid -> box centre, shown boxes
};

// Routes every link between boxes of the grid; shown is the visibility
// of each box of the grid (all shown when empty). sizes by uid; boxes
// without a size take the smallest one.
SRoutingResult RouteDependencies(const CNetworkLayoutGrid& grid, const std::vector<char>& shown,
                                 const std::vector<SRouteLink>& links,
                                 const std::unordered_map<int, SBoxSize>& sizes,
                                 const SRouteSettings& settings);

// Channel numbers of the routes' segments: a segment takes the channel
// after those of the shorter (earlier) segments it overlaps in its
// channel; beside a column, lines of one predecessor running the same way
// share a channel. Near-linear in the number of segments.
void NumberChannels(std::vector<SDependencyRoute>& routes);

// The box centres from the geometry: each box in the middle of its cell
// less the channel spaces.
void PlaceBoxCentres(const CNetworkLayoutGrid& grid, const std::vector<char>& shown, SRoutingResult& result);

// With groups or time bands: the chart grid's rows and columns (each
// spanning rowSpans[i] layout rows, 0 for a heading) and the layout's are
// made to agree, the wider winning; tops then count the heading rows.
// Call PlaceBoxCentres afterwards.
void ReconcileWithChartGrid(SChartGeometry& geometry, const std::vector<int>& rowSpans,
                            const std::vector<int>& columnSpans, std::vector<int>& gridRowHeights,
                            std::vector<int>& gridColumnWidths);

// Rows or columns that would cross a page boundary (the first at
// firstBreak, then one page further each time) are pushed past it, each
// at most once: the one before grows by the distance plus the pushed one's
// leading channel space (before), and that much is its page gap.
void PushPastPageBreaks(std::vector<int>& sizes, std::vector<int>& gaps, const std::vector<int>& before,
                        int firstBreak, int page);

// With groups or time bands, after routing: the layout and the chart grid
// are reconciled, pushed past page breaks when the settings have pages and
// reconciled again; the boxes are then centred in their cells.
void FitToChartGrid(SRoutingResult& result, const CNetworkLayoutGrid& grid, const std::vector<char>& shown,
                    const SRouteSettings& settings, const std::vector<int>& rowSpans,
                    const std::vector<int>& columnSpans, std::vector<int>& gridRowHeights,
                    std::vector<int>& gridColumnWidths);

// The points of a route in chart units.
std::vector<SPoint> RoutePoints(const SDependencyRoute& route, const SRoutingResult& result,
                                const std::unordered_map<int, SBoxSize>& sizes,
                                const SRouteSettings& settings);

// Where a line's label stands and how the chart places it there (the
// control's LTTA bits): at the arrow end left of the successor the label
// ends, on a connector's line it starts, between the two box centres of a
// straight line it is centred; it stands on its anchor. No anchor (has
// false) for the shapes that enter the successor from above or below
// without a labelled form.
struct SLabelAnchor
{
    bool has = false;
    SPoint point;
    int code = 0;
};
SLabelAnchor RouteLabelAnchor(const SDependencyRoute& route, const SRoutingResult& result,
                              const std::vector<SPoint>& points, const SRouteSettings& settings);

} // namespace netlayout
