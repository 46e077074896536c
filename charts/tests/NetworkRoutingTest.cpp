/*
 * Checks how dependency lines are routed between boxes and how the layout is fitted to the chart's
 * grid. Most tests place boxes in a CNetworkLayoutGrid, index them and call RouteDependencies,
 * whose result holds the routes, the row and column geometry and the box centres; RoutePoints then
 * turns one route into its corner points. Others fill an SChartGeometry by hand and call one later
 * step alone, such as page breaks, grid fitting or label anchors. Two larger tests run sample
 * networks through placement and routing and check that lines and boxes keep clear of each other.
 */
#include "charts/networklayout/NetworkRouting.h"
#include "charts/networklayout/NetworkChartGrid.h"
#include "charts/networklayout/NetworkLayoutSamples.h"
#include "charts/networklayout/NetworkPlacement.h"

#include <gtest/gtest.h>

#include <QRect>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <tuple>

using namespace netlayout;
using RS = RouteShape;

namespace netlayout {
// A course in test messages by its number.
std::ostream& operator<<(std::ostream& out, RouteShape shape)
{
    // The operator stands in the namespace of RouteShape so that gtest's own templates find it by
    // argument-dependent lookup; in the unnamed namespace below they would not.
    return out << static_cast<int>(shape);
}
} // namespace netlayout

namespace {

// Group and band keep their defaults, so a test gives a box's place by row and column alone.
SLayoutBox RouteBox(int uid, int row, int column)
{
    SLayoutBox box;
    box.uid = uid;
    box.row = row;
    box.column = column;
    return box;
}

// Boxes at the given cells, uids 1, 2, ...
CNetworkLayoutGrid GridOf(std::initializer_list<std::pair<int, int>> cells)
{
    CNetworkLayoutGrid grid;
    int uid = 0;
    for (const auto& [row, column] : cells)
        grid.boxes.push_back(RouteBox(++uid, row, column));
    grid.IndexBoxes();
    return grid;
}

// Gives every box the same body, 100 wide and 40 high. Expected values further down build on the
// halves: a body reaches 50 to each side of its centre and 20 above and below it.
std::unordered_map<int, SBoxSize> SizesOf(const CNetworkLayoutGrid& grid)
{
    std::unordered_map<int, SBoxSize> sizes;
    for (const SLayoutBox& box : grid.boxes)
        sizes[box.uid] = {100, 40, 0, 0};
    return sizes;
}

// Sets just the ends and the type; labels, their widths and the critical mark stay at their
// defaults until a test fills them in.
SRouteLink Link(int predecessor, int successor, int type)
{
    SRouteLink link;
    link.predecessor = predecessor;
    link.successor = successor;
    link.type = type;
    return link;
}

TEST(NetworkRouting, LinkTypeAndFreeCellsGiveTheShape)
{
    struct Case
    {
        const char* name;
        int type;
        std::pair<int, int> successor;
        bool blocker; // a box at row 0, column 1 (or row 1, column 0 for a column blocker)
        bool labels;
        RouteShape shape;
    };
    const Case cases[] = {
        {"finish-to-start along a free row", 1, {0, 2}, false, false, RS::Straight},
        {"finish-to-start blocked row, next row free",
         1,
         {1, 2},
         true,
         false,
         RS::FinishStartDownBesidePredecessor},
        {"finish-to-start to the next column, another row",
         1,
         {1, 1},
         false,
         false,
         RS::FinishStartDownBesideSuccessor},
        {"labels: a lone entry keeps its plain bend", 1, {1, 2}, true, true, RS::FinishStartAround},
        {"start-to-finish in a free column", 2, {2, 0}, false, false, RS::StartFinishAlongPredecessorRow},
        {"start-to-start into a free row", 3, {1, 2}, false, false, RS::StartStartDown},
        {"start-to-start behind a blocker", 3, {0, 2}, true, false, RS::StartStartAround},
        {"finish-to-finish, free row and column", 0, {1, 2}, false, false, RS::FinishFinishDown},
        {"finish-to-finish, blocked", 0, {0, 2}, true, false, RS::FinishFinishAround},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The blocker goes in last, as uid 3 at (0, 1), so the linked boxes are uids 1 and 2 with
        // or without it. It has no link of its own and matters only by taking up a cell.
        CNetworkLayoutGrid grid =
            c.blocker ? GridOf({{0, 0}, c.successor, {0, 1}}) : GridOf({{0, 0}, c.successor});
        SRouteSettings settings;
        settings.labels = c.labels;
        // The empty second argument names no hidden boxes: both ends count as shown, and the link
        // gets a real line instead of an off-page connector.
        const SRoutingResult result =
            RouteDependencies(grid, {}, {Link(1, 2, c.type)}, SizesOf(grid), settings);
        ASSERT_EQ(result.routes.size(), 1u);
        EXPECT_EQ(result.routes[0].shape, c.shape);
    }
}

TEST(NetworkRouting, OverlappingSegmentsTakeChannelsOutwards)
{
    // Three lines from column 0 down the channel right of it: rows 0 to 3,
    // 1 to 3 (same successor side) and one that does not overlap.
    CNetworkLayoutGrid grid =
        GridOf({{0, 0}, {3, 2}, {1, 0}, {3, 3}, {6, 0}, {8, 2}, {1, 1}, {0, 1}, {6, 1}});
    SRouteSettings settings;
    settings.labels = true; // labelled courses around: segments right of column 0
    const std::vector<SRouteLink> links = {Link(1, 2, 1), Link(3, 4, 1), Link(5, 6, 1)};
    const SRoutingResult result = RouteDependencies(grid, {}, links, SizesOf(grid), settings);
    std::map<int, int> channelOf;
    for (const SDependencyRoute& route : result.routes) {
        // The channel numbers below can be compared only if the first segments run on the same
        // side, so a different course ends the test here.
        ASSERT_EQ(route.segments[0].side, kRight);
        channelOf[route.predecessor] = route.segments[0].channel;
    }
    // The line from box 3 spans two rows and is numbered before the one from box 1, which spans
    // three. They overlap in rows 1 to 3, so the longer one moves out to channel 1; rows 6 to 8
    // are free of both.
    EXPECT_EQ(channelOf[3], 0) << "the shorter line runs nearest";
    EXPECT_EQ(channelOf[1], 1);
    EXPECT_EQ(channelOf[5], 0) << "no overlap: the first channel";
    // Channels 0 and 1 are in use beside column 0, so the column must keep room for at least two
    // spacings.
    EXPECT_GE(result.geometry.channelRight[0], 2 * settings.ChannelSpacing());
}

TEST(NetworkRouting, ChannelSpacingAndDiagonalLines)
{
    SRouteSettings settings;
    settings.baseSize = 90;
    settings.channelStyle = ChannelStyle::Large;
    EXPECT_EQ(settings.ChannelSpacing(), 10);
    settings.channelStyle = ChannelStyle::Small;
    EXPECT_EQ(settings.ChannelSpacing(), 3);

    // Box 3 stands in row 0 between the two ends, yet a diagonal line stays one straight piece.
    // With no channels to hold, the columns reserve no space and row 0 is just the box height of
    // 40 plus a gap above and below.
    CNetworkLayoutGrid grid = GridOf({{0, 0}, {2, 3}, {0, 1}});
    settings.path = RoutePath::Diagonal;
    const SRoutingResult result = RouteDependencies(grid, {}, {Link(1, 2, 1)}, SizesOf(grid), settings);
    ASSERT_EQ(result.routes.size(), 1u);
    EXPECT_EQ(result.routes[0].shape, RS::Straight);
    for (const int space : result.geometry.channelRight)
        EXPECT_EQ(space, 0);
    EXPECT_EQ(result.geometry.heights[0], 40 + 2 * settings.rowGap) << "plain sizes";
}

TEST(NetworkRouting, HiddenEndsMakeOffPageConnectors)
{
    CNetworkLayoutGrid grid = GridOf({{0, 0}, {0, 1}, {0, 2}});
    SRouteSettings settings;
    settings.path = RoutePath::Complex;
    // One flag per box in the order of grid.boxes, so only uid 2 is shown. The three links then
    // cover a hidden predecessor, a hidden successor and two hidden ends.
    const std::vector<char> shown = {0, 1, 0};
    const SRoutingResult result = RouteDependencies(
        grid, shown, {Link(1, 2, 0), Link(2, 3, 3), Link(1, 3, 1)}, SizesOf(grid), settings);
    ASSERT_EQ(result.routes.size(), 2u) << "no record when neither end is shown";
    std::map<int, RouteShape> kinds;
    for (const SDependencyRoute& route : result.routes)
        kinds[route.predecessor * 10 + route.successor] = route.shape;
    EXPECT_EQ(kinds[12], RS::ConnectorInAbove) << "finish-to-finish from a hidden predecessor, complex paths";
    EXPECT_EQ(kinds[23], RS::ConnectorOutBelow);
}

TEST(NetworkRouting, ConnectorsAtOneBoxStack)
{
    // Box 1 is shown; its successors 2 and 3 are not.
    CNetworkLayoutGrid grid = GridOf({{0, 0}, {0, 1}, {0, 2}});
    SRouteSettings settings;
    settings.path = RoutePath::Simple;
    settings.arrowAllowance = 5;
    // Both links leave box 1 for hidden boxes, with label widths of 30 and 70, to show which width
    // the shared space is taken from.
    SRouteLink first = Link(1, 2, 1);
    first.connectorLabel = QStringLiteral("Roof");
    first.connectorLabelWidth = 30;
    SRouteLink second = Link(1, 3, 1);
    second.connectorLabel = QStringLiteral("Foundation");
    second.connectorLabelWidth = 70;
    const auto sizes = SizesOf(grid);
    const SRoutingResult result = RouteDependencies(grid, {1, 0, 0}, {first, second}, sizes, settings);
    ASSERT_EQ(result.routes.size(), 2u);
    std::set<int> sequences;
    for (const SDependencyRoute& route : result.routes) {
        EXPECT_EQ(route.shape, RS::ConnectorOut);
        EXPECT_EQ(route.connectorLabelWidth, 70) << "connectors at one box share the widest label";
        sequences.insert(route.sequence);
        const std::vector<SPoint> points = RoutePoints(route, result, sizes, settings);
        // Ends the test on a wrong number of points, since the next line reads the first one.
        ASSERT_EQ(points.size(), 3u);
        EXPECT_EQ(points[0].y, result.centres.at(1).y) << "leaves its box at the middle";
    }
    // Two connectors at one box need different places in the stack, so the sequence numbers must
    // be 0 and 1, whichever link gets which.
    EXPECT_EQ(sequences, (std::set<int>{0, 1}));
    // The widest label counts once, not the sum of both, because the connectors stand one above
    // the other: 70 + 12 + 5 + 30 is 117.
    EXPECT_EQ(result.geometry.connectorRight[0], 70 + 12 + 5 + 30);
}

TEST(NetworkRouting, LabelledEntriesStackBesideAPlainOne)
{
    // Into box 2 at (1, 2): 4 straight from its left, 1 bending down from
    // above (3 blocks row 0), 5 from below.
    CNetworkLayoutGrid grid = GridOf({{0, 0}, {1, 2}, {0, 1}, {1, 1}, {2, 0}});
    SRouteSettings settings;
    settings.labels = true;
    const auto sizes = SizesOf(grid);
    const SRoutingResult result =
        RouteDependencies(grid, {}, {Link(4, 2, 1), Link(1, 2, 1), Link(5, 2, 1)}, sizes, settings);
    // The pointers lead into result.routes, which stays alive and unchanged to the end of the
    // test.
    std::map<int, const SDependencyRoute*> byPredecessor;
    for (const SDependencyRoute& route : result.routes)
        byPredecessor[route.predecessor] = &route;
    EXPECT_EQ(byPredecessor[4]->shape, RS::Straight);
    EXPECT_EQ(byPredecessor[1]->shape, RS::FinishStartAroundLabelled);
    // The sequence counts label steps from the box's centre line: the straight line keeps the
    // centre, 1 is one step above and -1 one step below.
    EXPECT_EQ(byPredecessor[1]->sequence, 1);
    EXPECT_EQ(byPredecessor[5]->shape, RS::FinishStartDownBesideSuccessorLabelled);
    EXPECT_EQ(byPredecessor[5]->sequence, -1);
    // The entry above the centre takes two label steps upwards, of which the upper half of the
    // box, 20 of its 40, is there already. Row 1 needs only the rest as extra space.
    EXPECT_EQ(result.geometry.connectorAbove[1], 2 * settings.labelStep - 20);
    const std::vector<SPoint> points = RoutePoints(*byPredecessor[1], result, sizes, settings);
    ASSERT_EQ(points.size(), 6u);
    // Point 4 begins the last piece of the line, the one that runs into the box, so its height is
    // the height of the entry.
    EXPECT_EQ(points[4].y, result.centres.at(2).y - settings.labelStep) << "enters one step above the centre";
}

TEST(NetworkRouting, CriticalLinesAreSentLast)
{
    CNetworkLayoutGrid grid = GridOf({{0, 0}, {0, 1}, {1, 1}});
    // The critical link is passed first, so finding it last shows that the routes are reordered.
    // Whoever draws them in order then puts critical lines on top.
    SRouteLink critical = Link(1, 2, 1);
    critical.critical = true;
    const SRoutingResult result =
        RouteDependencies(grid, {}, {critical, Link(1, 3, 1)}, SizesOf(grid), SRouteSettings{});
    ASSERT_EQ(result.routes.size(), 2u);
    EXPECT_TRUE(result.routes.back().critical);
}

TEST(NetworkRouting, PageBreakPushesAColumnOnce)
{
    CNetworkLayoutGrid grid = GridOf({{0, 0}, {0, 1}, {0, 2}});
    SRouteSettings settings;
    settings.path = RoutePath::Diagonal;
    // Columns are 120 wide, the box and its gaps, and boundaries lie at 150, 250, 350 and so on.
    // Column 1 would start at 120 and moves by 30 to 150. Column 2 would then start at 270 and
    // cross 350, so it moves by 80.
    settings.firstColumnBreak = 150; // column 1 (120 to 240) crosses it
    settings.columnPage = 100;       // narrower than a column: a pushed column still crosses the next
    const SRoutingResult result = RouteDependencies(grid, {}, {}, SizesOf(grid), settings);
    const SChartGeometry& g = result.geometry;
    // The gap is kept with the column before the pushed one: entry 0 holds the shift of column 1,
    // and entry 1 that of column 2.
    EXPECT_EQ(g.columnPageGap[0], 30);
    EXPECT_EQ(g.lefts[1], 150);
    EXPECT_EQ(g.columnPageGap[1], 80) << "each column that crosses a boundary is pushed once";
    EXPECT_EQ(g.lefts[2], 350);
}

TEST(NetworkRouting, GroupsShownWithoutAnyGroupStillPushPastPageBreaks)
{
    CNetworkLayoutGrid grid = GridOf({{0, 0}, {0, 1}, {0, 2}});
    grid.groupsShown = true; // but no group: no headings to fit to
    SRouteSettings settings;
    settings.path = RoutePath::Diagonal;
    settings.firstColumnBreak = 150;
    settings.columnPage = 100;
    const SRoutingResult result = RouteDependencies(grid, {}, {}, SizesOf(grid), settings);
    // The same columns and boundaries as in the test before, so the same shift of 30 is due;
    // turning groups on without having one must not lose it.
    EXPECT_EQ(result.geometry.columnPageGap[0], 30);
}

TEST(NetworkRouting, RoutedLinesRunBesideBoxesNeverThroughThem)
{
    for (std::uint32_t seed = 1; seed <= 120; ++seed) {
        SCOPED_TRACE(seed);
        // Odd seeds take the generated shape and even ones the fan-in shape, with 20 to 59 tasks.
        // Every third seed also has labels, so both shapes are routed with and without them.
        SLayoutInput input = MakeSampleNetwork(seed % 2 ? ESampleShape::Generated : ESampleShape::FanIn,
                                               20 + static_cast<int>(seed % 40), seed);
        input.settings.groupsShown = false;
        CNetworkLayoutGrid grid;
        PositionBoxes(grid, input);
        // The boxes are indexed before routing, the same order of calls that GridOf keeps for the
        // hand-made grids.
        grid.IndexBoxes();
        std::vector<SRouteLink> links;
        for (const SLayoutLink& link : input.links)
            links.push_back(Link(link.predecessor, link.successor, link.type));
        SRouteSettings settings;
        settings.labels = seed % 3 == 0;
        settings.arrowAllowance = 6;
        const auto sizes = SizesOf(grid);
        const SRoutingResult result = RouteDependencies(grid, {}, links, sizes, settings);
        // Box bodies, centred in their cells.
        std::vector<std::array<int, 4>> bodies;
        for (const auto& [uid, centre] : result.centres)
            bodies.push_back({centre.x - 50, centre.y - 20, centre.x + 50, centre.y + 20});
        // Tests the rectangle spanned by two points against each body, with strict comparisons.
        // For a body from x 0 to 100, a level line from x 100 to 160 only touches the edge and
        // passes, while one from x 90 to 160 at the same height counts as crossing.
        const auto crossesBody = [&](SPoint a, SPoint b) {
            for (const auto& body : bodies) {
                const int x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x);
                const int y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y);
                // Strictly inside: a line may touch a box edge where it enters.
                if (x1 > body[0] && x0 < body[2] && y1 > body[1] && y0 < body[3] &&
                    !(x0 == x1 && (x0 <= body[0] || x0 >= body[2])) &&
                    !(y0 == y1 && (y0 <= body[1] || y0 >= body[3])))
                    return true;
            }
            return false;
        };
        for (const SDependencyRoute& route : result.routes) {
            const std::vector<SPoint> points = RoutePoints(route, result, sizes, settings);
            // A route with fewer than two points has no line to check, and reading its ends below
            // would fail on an empty list.
            if (points.size() < 2)
                continue;
            const SPoint p = result.centres.at(route.predecessor);
            const SPoint s = result.centres.at(route.successor);
            // Ends at its boxes: the first point beside the predecessor's
            // row or column, the last beside the successor's.
            EXPECT_TRUE(points.front().y == p.y || std::abs(points.front().x - p.x) <= 50) << route.shape;
            EXPECT_TRUE(points.back().y == s.y || std::abs(points.back().x - s.x) <= 50) << route.shape;
            // Each piece must be level or upright. The crossing test depends on this too, since it
            // looks at the rectangle around a piece, which is the piece itself only when it does
            // not slant.
            for (std::size_t i = 1; i < points.size(); ++i) {
                EXPECT_TRUE(points[i].x == points[i - 1].x || points[i].y == points[i - 1].y) << route.shape;
                EXPECT_FALSE(crossesBody(points[i - 1], points[i]))
                    << "shape " << route.shape << " " << route.predecessor << "->" << route.successor;
            }
        }
    }
}

TEST(NetworkRouting, ChartGridRowsAndLayoutRowsAgree)
{
    SChartGeometry g;
    g.heights = {50, 50, 50};
    g.widths = {100, 100};
    g.tops.assign(3, 0);
    g.lefts.assign(2, 0);
    // A heading of 20, a group of two rows whose grid row is 130 high, a
    // heading of 20 and a group of one row.
    std::vector<int> gridRows = {20, 130, 20, 10};
    std::vector<int> gridColumns = {150};
    // The two lists of counts tell how many layout rows or columns each grid row or column spans,
    // with 0 for a heading. Sizes are settled both ways: a grid row that is larger widens its last
    // layout row, one that is too small grows.
    ReconcileWithChartGrid(g, {0, 2, 0, 1}, {2}, gridRows, gridColumns);
    // The second grid row is 130 high but its two layout rows need 100, so the last of them gets
    // the missing 30 and becomes 80.
    EXPECT_EQ(g.heights, (std::vector<int>{50, 80, 50})) << "the last spanned row takes the difference";
    EXPECT_EQ(gridRows[3], 50) << "a grid row too small for its rows grows";
    EXPECT_EQ(gridColumns[0], 200);
    // The tops include the headings in between: the first row starts after 20, the second after 20
    // + 50, and the third after 20 + 130 + 20.
    EXPECT_EQ(g.tops, (std::vector<int>{20, 70, 170})) << "headings stand where they are";
    EXPECT_EQ(g.lefts, (std::vector<int>{0, 100}));
}

// The channel rule stated plainly: every earlier segment of the channel that
// overlaps pushes a segment one channel out, but beside a column one of the
// same predecessor running the same way lets it share the channel.
void NumberChannelsPlainly(std::vector<SDependencyRoute>& routes)
{
    // Collects the used segments by side and line, as pairs of route index and segment index.
    // Segments with different keys never influence each other's number.
    std::map<std::pair<int, int>, std::vector<std::pair<int, int>>> channels;
    for (std::size_t i = 0; i < routes.size(); ++i)
        for (int k = 0; k < 3; ++k)
            if (routes[i].segments[static_cast<std::size_t>(k)].side != kNoSide)
                channels[{routes[i].segments[static_cast<std::size_t>(k)].side,
                          routes[i].segments[static_cast<std::size_t>(k)].line}]
                    .push_back({static_cast<int>(i), k});
    for (auto& [key, refs] : channels) {
        // Hands out a reference into the routes, so the channel numbers set below end up in the
        // caller's list.
        const auto seg = [&](const std::pair<int, int>& r) -> SRouteSegment& {
            return routes[static_cast<std::size_t>(r.first)].segments[static_cast<std::size_t>(r.second)];
        };
        // Shortest segments come first, so they get the channels nearest the boxes. Ties go by
        // predecessor, successor and last position, and the stable sort keeps route order when
        // even those agree. A different order would change the numbers.
        std::stable_sort(refs.begin(), refs.end(), [&](const auto& a, const auto& b) {
            const auto& ra = routes[static_cast<std::size_t>(a.first)];
            const auto& rb = routes[static_cast<std::size_t>(b.first)];
            return std::make_tuple(std::abs(seg(a).last - seg(a).first), ra.predecessor, ra.successor,
                                   seg(a).last) < std::make_tuple(std::abs(seg(b).last - seg(b).first),
                                                                  rb.predecessor, rb.successor, seg(b).last);
        });
        const bool columnSide = key.first == kLeft || key.first == kRight;
        for (std::size_t i = 0; i < refs.size(); ++i) {
            SRouteSegment& s = seg(refs[i]);
            int number = 0;
            // All earlier segments in sorted order already have their final channel, so one pass
            // over them is enough.
            for (std::size_t j = 0; j < i; ++j) {
                const SRouteSegment& e = seg(refs[j]);
                // Both ends belong to a segment: 0 to 3 and 3 to 5 meet at 3 and count as
                // overlapping. First may be larger than last, hence the minimum and maximum.
                if (std::max(e.first, e.last) < std::min(s.first, s.last) ||
                    std::min(e.first, e.last) > std::max(s.first, s.last))
                    continue;
                // Sharing needs the same predecessor and the same direction, and only beside
                // columns. A segment without length counts as running forwards.
                const bool shared = columnSide &&
                                    routes[static_cast<std::size_t>(refs[j].first)].predecessor ==
                                        routes[static_cast<std::size_t>(refs[i].first)].predecessor &&
                                    (e.last >= e.first) == (s.last >= s.first);
                // The largest demand wins. If one earlier segment in channel 0 may be shared and
                // another in channel 0 may not, they ask for 0 and 1, and the segment goes to 1.
                number = std::max(number, shared ? e.channel : e.channel + 1);
            }
            s.channel = number;
        }
    }
}

TEST(NetworkRouting, ChannelNumbersFollowThePlainRuleOnRandomSegments)
{
    for (std::uint32_t seed = 1; seed <= 200; ++seed) {
        // A generator per seed makes each round independent, so a failing seed can be run again
        // alone with the same standard library. The distribution's results may differ from one
        // library to another.
        std::mt19937 random(seed);
        const auto between = [&](int low, int high) {
            return std::uniform_int_distribution<int>(low, high)(random);
        };
        std::vector<SDependencyRoute> routes(static_cast<std::size_t>(between(1, 40)));
        for (SDependencyRoute& route : routes) {
            // The ranges are kept small on purpose of the comparison: with 6 predecessors, 3 lines
            // and 13 positions, overlaps, shared channels and ties in the sort come up often.
            route.predecessor = between(1, 6);
            route.successor = between(1, 30);
            // The limit is drawn again before each pass. It is at least 1, so the first segment is
            // always filled, and at most 3, so the index never goes past 2.
            for (int k = 0; k < between(1, 3); ++k) {
                SRouteSegment& segment = route.segments[static_cast<std::size_t>(k)];
                segment.side = between(1, 4);
                segment.line = between(0, 2);
                segment.first = between(0, 12);
                segment.last = between(0, 12);
            }
        }
        // Copied before either numbering runs, so both start from the same routes.
        std::vector<SDependencyRoute> expected = routes;
        NumberChannelsPlainly(expected);
        NumberChannels(routes);
        // Looks at all three segments of a route, the unused ones included, whose channel must
        // stay as it was.
        for (std::size_t i = 0; i < routes.size(); ++i)
            for (std::size_t k = 0; k < 3; ++k)
                ASSERT_EQ(routes[i].segments[k].channel, expected[i].segments[k].channel)
                    << "seed " << seed << ", route " << i << ", segment " << k;
    }
}

} // namespace

TEST(NetworkRouting, PageBreaksPushEachRowOrColumnAtMostOnce)
{
    struct Case
    {
        const char* name;
        std::vector<int> sizes;
        std::vector<int> before;
        int firstBreak;
        int page;
        std::vector<int> pushed;
        std::vector<int> gaps;
    };
    // In the first case two sizes of 40 end at 80 and the third would cross 100. The gap of 25
    // goes to the second, making it 65, so the third starts at 105, the break plus 5. In the
    // second case 250 would start at 60 and is moved by 40 to 100; it ends at 350, and its
    // follower moves by 50 to 400.
    const Case cases[] = {
        {"the third crosses the first break", {40, 40, 40}, {5, 5, 5}, 100, 100, {40, 65, 40}, {0, 25, 0}},
        {"one wider than a page is pushed once, its follower too",
         {60, 250, 60},
         {0, 0, 0},
         100,
         100,
         {100, 300, 60},
         {40, 50, 0}},
        {"the first one is never pushed", {150, 20}, {0, 0}, 100, 100, {150, 20}, {0, 0}},
        {"no pages", {40, 40, 40}, {5, 5, 5}, 0, 0, {40, 40, 40}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The call changes sizes and gaps in place, so it works on a copy and the const case stays
        // as written.
        std::vector<int> sizes = c.sizes;
        std::vector<int> gaps(sizes.size(), 0);
        PushPastPageBreaks(sizes, gaps, c.before, c.firstBreak, c.page);
        // A gap is part of the size of the entry before the pushed one, so sizes and gaps are
        // checked together. This is also why the first entry cannot be pushed: nothing before it
        // could take the gap.
        EXPECT_EQ(sizes, c.pushed);
        EXPECT_EQ(gaps, c.gaps);
    }
}

TEST(NetworkRouting, AnEmptyBandKeepsItsGridColumnBetweenTheLayoutColumns)
{
    SChartGeometry g;
    g.heights = {50};
    g.tops = {0};
    g.widths = {100, 100, 100};
    g.lefts.assign(3, 0);
    std::vector<int> gridRows = {50};
    // The spans 2, 0 and 1 belong to widths 150, 80 and 50. The first grows to 200 for its two
    // layout columns, the last to 100, and the empty one keeps 80, so the third layout column
    // starts at 200 + 80.
    std::vector<int> gridColumns = {150, 80, 50};
    ReconcileWithChartGrid(g, {1}, {2, 0, 1}, gridRows, gridColumns);
    EXPECT_EQ(gridColumns, (std::vector<int>{200, 80, 100}));
    EXPECT_EQ(g.lefts, (std::vector<int>{0, 100, 280})) << "the empty band's column stands where it is";
}

TEST(NetworkRouting, ChartGridFittingPushesPastPageBreaksAndGrowsTheGrid)
{
    CNetworkLayoutGrid grid = GridOf({{0, 0}, {0, 1}, {0, 2}});
    grid.bandsShown = true;
    SRoutingResult result;
    SChartGeometry& g = result.geometry;
    g.heights = {100};
    g.tops = {0};
    g.widths = {400, 400, 400};
    g.lefts.assign(3, 0);
    // Gives each spacing list an entry per row, and below per column, all zero, so the page gap is
    // the one thing that can widen a cell.
    for (auto* values :
         {&g.channelAbove, &g.channelBelow, &g.connectorAbove, &g.connectorBelow, &g.rowPageGap})
        values->assign(1, 0);
    for (auto* values :
         {&g.channelLeft, &g.channelRight, &g.connectorLeft, &g.connectorRight, &g.columnPageGap})
        values->assign(3, 0);
    SRouteSettings settings;
    settings.firstColumnBreak = 1000;
    settings.columnPage = 1000;
    // The row breaks lie far below the chart's 120 of height, so only columns can be pushed here.
    settings.firstRowBreak = 5000;
    settings.rowPage = 5000;
    std::vector<int> gridRows = {20, 100};
    std::vector<int> gridColumns = {1200};
    // The grid has a heading row of 20 above one layout row, and a single grid column over all
    // three layout columns. The third column would run from 800 to 1200 across the break at 1000,
    // so the second takes a gap of 200.
    FitToChartGrid(result, grid, {}, settings, {0, 1}, {3}, gridRows, gridColumns);
    EXPECT_EQ(g.widths, (std::vector<int>{400, 600, 400})) << "the third column starts on the next page";
    EXPECT_EQ(g.columnPageGap[1], 200);
    EXPECT_EQ(gridColumns[0], 1400) << "the grid column grows with its layout columns";
    EXPECT_EQ(g.lefts[2], 1000);
    EXPECT_EQ(g.tops[0], 20) << "below the band heading";
    // The third column starts at 1000, is 400 wide and has no gap of its own, so its middle is
    // 1000 + 200.
    EXPECT_EQ(result.centres.at(3).x, 1200) << "the box is centred in its cell less the page gap";
}

TEST(NetworkRouting, LabelAnchorsFollowTheShapeOfTheLine)
{
    SRoutingResult result;
    SChartGeometry& g = result.geometry;
    g.heights = {100, 100};
    g.tops = {0, 100};
    g.widths = {200, 200};
    g.lefts = {0, 200};
    // The space on the left is 30 once, not 60: the successor's box is centred between 230 and
    // 400, at x 315. The diagonal case needs this, since halfway between 100 and 315 gives 207 in
    // whole numbers.
    g.channelLeft = {0, 30}; // the channel space holds the connector space
    g.connectorLeft = {0, 30};
    g.connectorRight = {0, 0};
    SRouteSettings settings;
    settings.arrowAllowance = 10;
    settings.labelStep = 20;
    struct Case
    {
        const char* name;
        RoutePath path;
        RouteShape shape;
        int sequence;
        std::vector<SPoint> points;
        bool has;
        SPoint anchor;
        int code;
    };
    using P = RoutePath;
    // The successor's cell is (1, 1): its arrow end E = 200 + 30 - 10, its centre y 150.
    const Case cases[] = {
        {"a line into the successor's left side",
         P::Simple,
         RS::FinishStartAround,
         -1,
         {},
         true,
         {220, 150},
         10},
        {"a straight line along a free row", P::Complex, RS::Straight, -1, {}, true, {220, 150}, 10},
        {"diagonal lines: between the centres", P::Diagonal, RS::Straight, -1, {}, true, {207, 100}, 14},
        {"from above without a label variant",
         P::Simple,
         RS::StartFinishAlongPredecessorRow,
         -1,
         {},
         false,
         {},
         0},
        {"a stacked entry", P::Simple, RS::FinishStartAroundLabelled, 2, {}, true, {218, 110}, 10},
        {"from above with its label",
         P::Simple,
         RS::StartFinishAlongSuccessorRowLabelled,
         -1,
         {{40, 90}, {330, 90}},
         true,
         {330, 90},
         10},
        {"a connector at the successor",
         P::Simple,
         RS::ConnectorIn,
         0,
         {{50, 60}, {105, 60}},
         true,
         {52, 60},
         8},
        {"a connector at the predecessor",
         P::Simple,
         RS::ConnectorOutDiagonal,
         0,
         {{10, 20}, {10, 80}, {90, 80}},
         true,
         {63, 80},
         10},
        {"a connector below the predecessor",
         P::Simple,
         RS::ConnectorOutBelow,
         0,
         {{10, 20}, {90, 20}},
         true,
         {63, 20},
         10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SDependencyRoute route;
        route.pr = 0;
        route.pc = 0;
        route.sr = 1;
        route.sc = 1;
        route.shape = c.shape;
        route.sequence = c.sequence;
        // The line label and the connector label have very different widths, so mixing them up
        // would show in an anchor that depends on one of them.
        route.labelWidth = 40;
        route.connectorLabelWidth = 200;
        settings.path = c.path;
        const SLabelAnchor anchor = RouteLabelAnchor(route, result, c.points, settings);
        EXPECT_EQ(anchor.has, c.has);
        // Without an anchor the point and code have no meaning, so they are compared only when one
        // is expected.
        if (c.has) {
            EXPECT_EQ(anchor.point, c.anchor);
            EXPECT_EQ(anchor.code, c.code);
        }
    }
}

TEST(NetworkRouting, AConnectorsLineIsAsLongAsItsLineLabel)
{
    // The line label runs along the connector's line; the wider connector
    // label stands in its own box beyond the line's end.
    SRoutingResult result;
    SChartGeometry& g = result.geometry;
    g.heights = {100};
    g.tops = {0};
    g.widths = {200};
    g.lefts = {0};
    SRouteSettings settings;
    settings.arrowAllowance = 10;
    SDependencyRoute route;
    route.pr = route.pc = 0;
    route.shape = RS::ConnectorOutDiagonal;
    route.sequence = 0;
    route.labelWidth = 40;
    route.connectorLabelWidth = 300;
    const std::vector<SPoint> points = RoutePoints(route, result, {}, settings);
    ASSERT_EQ(points.size(), 3u);
    // The line is 65 long, from the line label's 40, the arrow allowance of 10 and a margin of 15.
    // The connector label's 300 must have no part in it.
    EXPECT_EQ(points[2].x - points[0].x, 40 + 10 + 15);
}

TEST(NetworkRouting, BoxesFittedToTheChartGridStayInsideTheirGroupsAndBands)
{
    // One generator serves all seeds, so the heading sizes of a round depend on the rounds before
    // it. To repeat a failing seed, run the loop from the start.
    std::mt19937 random(7);
    for (std::uint32_t seed = 1; seed <= 60; ++seed) {
        SCOPED_TRACE(seed);
        SLayoutInput input = MakeSampleNetwork(ESampleShape::Banded, 20 + static_cast<int>(seed % 50), seed);
        CNetworkLayoutGrid grid;
        PositionBoxes(grid, input);
        grid.IndexBoxes();
        std::vector<SRouteLink> links;
        for (const SLayoutLink& link : input.links) {
            SRouteLink route;
            route.predecessor = link.predecessor;
            route.successor = link.successor;
            route.type = link.type;
            links.push_back(route);
        }
        // One flag per box in the order of grid.boxes. A box counts as shown when it has a row and
        // its group, if it has one, shows its boxes; the same flags go to routing, to fitting and
        // to the checks.
        std::vector<char> shown(grid.boxes.size(), 0);
        for (std::size_t i = 0; i < grid.boxes.size(); ++i) {
            const SLayoutGroup* group = grid.FindGroup(grid.boxes[i].group);
            shown[i] = grid.boxes[i].row >= 0 && (group == nullptr || group->ShowsBoxes()) ? 1 : 0;
        }
        SRoutingResult result = RouteDependencies(grid, shown, links, SizesOf(grid), {});
        const SChartGrid chart =
            BuildChartGrid(grid, static_cast<BandHeadings>(seed % 3), seed % 2 == 0, false, false);
        // Headings of random heights, band labels of random widths.
        std::vector<int> gridRows;
        std::vector<int> gridColumns;
        std::vector<int> rowSpans;
        std::vector<int> columnSpans;
        for (const SChartGridRow& row : chart.rows) {
            // Rows that hold layout rows start at height 0, so the fitting has to grow them
            // itself. Headings get a random height from 0 to 299.
            gridRows.push_back(row.layoutRows > 0 ? 0 : static_cast<int>(random() % 300));
            rowSpans.push_back(row.layoutRows);
        }
        for (const SChartGridColumn& column : chart.columns) {
            // Widths from 0 to 899 can be too small or too large for the layout columns below
            // them, which exercises both directions of the fitting.
            gridColumns.push_back(static_cast<int>(random() % 900));
            columnSpans.push_back(column.layoutColumns);
        }
        SRouteSettings settings;
        // Page breaks come in every third round and are given to the fitting only; the routing
        // above ran with default settings.
        if (seed % 3 == 0) {
            settings.firstColumnBreak = settings.columnPage = 700;
            settings.firstRowBreak = settings.rowPage = 500;
        }
        // Changes the geometry and centres in result as well as gridRows and gridColumns. The
        // extents below must be worked out after this call, from the grown sizes.
        FitToChartGrid(result, grid, shown, settings, rowSpans, columnSpans, gridRows, gridColumns);

        // The grid row (column) of each layout row (column), with its extent.
        const SChartGeometry& g = result.geometry;
        // A layout row that no grid row spans keeps the extent -1 to -1, and a shown box in it
        // then fails the check against the lower edge.
        std::vector<std::pair<int, int>> rowExtent(g.heights.size(), {-1, -1});
        std::vector<std::pair<int, int>> columnExtent(g.widths.size(), {-1, -1});
        int top = 0;
        std::size_t layoutRow = 0;
        for (std::size_t r = 0; r < chart.rows.size(); ++r) {
            // A grid row covering several layout rows gives each of them its whole extent, because
            // a box has to stay within the grid row, not within an equal share of it.
            for (int k = 0; k < rowSpans[r] && layoutRow < g.heights.size(); ++k)
                rowExtent[layoutRow++] = {top, top + gridRows[r]};
            top += gridRows[r];
        }
        int left = 0;
        std::size_t layoutColumn = 0;
        for (std::size_t c = 0; c < chart.columns.size(); ++c) {
            for (int k = 0; k < columnSpans[c] && layoutColumn < g.widths.size(); ++k)
                columnExtent[layoutColumn++] = {left, left + gridColumns[c]};
            left += gridColumns[c];
        }
        std::vector<QRect> bodies;
        for (std::size_t i = 0; i < grid.boxes.size(); ++i) {
            // Hidden boxes are left out, as they need no place of their own on the chart.
            if (!shown[i])
                continue;
            const int row = grid.GlobalRow(grid.boxes[i]);
            const int column = grid.GlobalColumn(grid.boxes[i]);
            ASSERT_LT(static_cast<std::size_t>(row), g.heights.size());
            ASSERT_LT(static_cast<std::size_t>(column), g.widths.size());
            EXPECT_GE(g.tops[At(row)], rowExtent[At(row)].first) << "box " << grid.boxes[i].uid;
            EXPECT_LE(g.tops[At(row)] + g.heights[At(row)], rowExtent[At(row)].second)
                << "box " << grid.boxes[i].uid;
            EXPECT_GE(g.lefts[At(column)], columnExtent[At(column)].first) << "box " << grid.boxes[i].uid;
            EXPECT_LE(g.lefts[At(column)] + g.widths[At(column)], columnExtent[At(column)].second)
                << "box " << grid.boxes[i].uid;
            const SPoint centre = result.centres.at(grid.boxes[i].uid);
            // A QRect 100 wide from x 0 covers 0 to 99, so bodies that only touch do not
            // intersect.
            bodies.push_back(QRect(centre.x - 50, centre.y - 20, 100, 40));
        }
        // Keeps the round from passing on an almost empty chart, where the pairwise check below
        // would have little to compare.
        EXPECT_GT(bodies.size(), 10u);
        EXPECT_GT(chart.rows.size(), 3u) << "grouped and banded";
        for (std::size_t a = 0; a < bodies.size(); ++a)
            for (std::size_t b = a + 1; b < bodies.size(); ++b)
                EXPECT_FALSE(bodies[a].intersects(bodies[b])) << a << " and " << b;
    }
}
