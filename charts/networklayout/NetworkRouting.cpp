/*
 * Turns the links between a network chart's boxes into line courses, and works out the row and
 * column sizes that leave room for them. RouteDependencies runs the whole chain: it makes a route
 * for each link with a shown end, picks its shape from the free cells, books its segments in
 * numbered channels, then adds channel, label and arrow room to the cell sizes and sums these into
 * tops and lefts. The stages share the routes and one SChartGeometry, so their order matters.
 * RoutePoints and RouteLabelAnchor read both afterwards, hence FitToChartGrid, which moves cells,
 * has to come before them.
 */
#include "charts/networklayout/NetworkRouting.h"

#include "lumtree/LumTreeMessages.h"

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <map>
#include <set>
#include <tuple>
#include <unordered_set>

namespace netlayout {

namespace {

// Which global cells hold shown boxes, by row and by column.
class CShownCells
{
public:
    // Both indexes are filled together, so a row test and a column test see the same boxes; a cell
    // entered twice counts once.
    void Enter(int row, int column)
    {
        m_byRow[row].insert(column);
        m_byColumn[column].insert(row);
    }
    // No shown box in the row strictly between the columns; c1 < c2.
    bool RowFree(int row, int c1, int c2) const { return c1 < c2 && !Between(m_byRow, row, c1, c2); }
    // No shown box in the column strictly between the rows, which differ.
    bool ColumnFree(int column, int r1, int r2) const
    {
        // The rows may come in either order, unlike the columns of RowFree, where a successor to
        // the left makes the test fail. Equal rows give false.
        return r1 != r2 && !Between(m_byColumn, column, std::min(r1, r2), std::max(r1, r2));
    }

private:
    // Looks for the first box past the low end and tests whether it stands before the high end;
    // both ends are left out. With boxes in 2 and 5, the range 2 to 5 is free, while 2 to 6 is
    // not, because 5 lies inside.
    static bool Between(const std::unordered_map<int, std::set<int>>& lines, int line, int low, int high)
    {
        const auto it = lines.find(line);
        if (it == lines.end())
            return false;
        const auto next = it->second.upper_bound(low);
        return next != it->second.end() && *next < high;
    }

    std::unordered_map<int, std::set<int>> m_byRow;
    std::unordered_map<int, std::set<int>> m_byColumn;
};

using RS = RouteShape;

// Picks the course from the free cells alone, trying the ones with fewer bends before those that
// go around. The result is provisional: labels, sibling lines and crossings can still change it in
// ShapeRoutes.
RouteShape LineShape(const SDependencyRoute& r, const CShownCells& cells)
{
    switch (r.type) {
    case LinkType::FinishToFinish:
        // The line runs in the predecessor's row up to the successor's column and turns there, so
        // that corner cell must be free too; hence the bound sc + 1. With pc 1 and sc 3, columns 2
        // and 3 are checked. A successor further left fails RowFree and goes around.
        return r.sc != r.pc && cells.RowFree(r.pr, r.pc, r.sc + 1) && cells.ColumnFree(r.sc, r.pr, r.sr)
                   ? RS::FinishFinishDown
                   : RS::FinishFinishAround;
    case LinkType::FinishToStart:
        // Neighbours in one row also end here, since no column lies strictly between them; the
        // next-column case below therefore has differing rows.
        if (r.sr == r.pr && cells.RowFree(r.pr, r.pc, r.sc))
            return RS::Straight;
        // Which side of the gap the bend takes depends on the predecessor's other lines, so this
        // shape is a marker that ShapeRoutes replaces once those are known, or LabelShape when
        // labels are on.
        if (r.pc == r.sc - 1)
            return RS::FinishStartNextColumn;
        // The predecessor's row is tried first, which puts the bend beside the successor. If that
        // row is blocked, the successor's row is tried with the bend beside the predecessor.
        if (r.pr != r.sr && r.pc != r.sc && cells.RowFree(r.pr, r.pc, r.sc))
            return RS::FinishStartDownBesideSuccessor;
        if (r.pr != r.sr && cells.RowFree(r.sr, r.pc, r.sc))
            return RS::FinishStartDownBesidePredecessor;
        return RS::FinishStartAround;
    case LinkType::StartToFinish:
        if (r.pr == r.sr || cells.ColumnFree(r.sc, r.pr, r.sr))
            return RS::StartFinishAlongPredecessorRow;
        return cells.ColumnFree(r.pc, r.pr, r.sr) ? RS::StartFinishAlongSuccessorRow : RS::StartFinishAround;
    case LinkType::StartToStart:
        // The line drops in the predecessor's column and turns in the successor's row, so the
        // corner cell has to be free as well. The bound is moved one row past the successor for
        // that: from row 2 to row 5 the test covers rows 3, 4 and 5.
        return r.sr != r.pr && cells.RowFree(r.sr, r.pc, r.sc) &&
                       cells.ColumnFree(r.pc, r.pr, r.sr < r.pr ? r.sr - 1 : r.sr + 1)
                   ? RS::StartStartDown
                   : RS::StartStartAround;
    default:
        return RS::Straight;
    }
}

// With labels shown, a line takes the course that passes beside the
// successor's left side (a labelled one), or one that leaves its label room.
RouteShape LabelShape(RouteShape shape, bool hasText)
{
    if (shape == RS::FinishStartDownBesidePredecessor)
        shape = RS::FinishStartAround;
    else if (shape == RS::StartStartDown)
        shape = RS::StartStartAround;
    // These two courses are given up only for a link that has text; without text the direct course
    // stays.
    if (hasText && shape == RS::StartFinishAlongPredecessorRow)
        shape = RS::StartFinishAround;
    else if (hasText && shape == RS::FinishFinishDown)
        shape = RS::FinishFinishAround;
    // FinishStartNextColumn becomes a labelled entry here, so the sibling test in ShapeRoutes no
    // longer meets it. Shapes without a labelled form pass through unchanged.
    switch (shape) {
    case RS::FinishStartAround:
        return RS::FinishStartAroundLabelled;
    case RS::FinishStartDownBesideSuccessor:
    case RS::FinishStartNextColumn:
        return RS::FinishStartDownBesideSuccessorLabelled;
    case RS::StartStartAround:
        return RS::StartStartAroundLabelled;
    case RS::StartFinishAround:
        return RS::StartFinishAroundLabelled;
    case RS::StartFinishAlongSuccessorRow:
        return RS::StartFinishAlongSuccessorRowLabelled;
    case RS::FinishFinishAround:
        return RS::FinishFinishAroundLabelled;
    default:
        return shape;
    }
}

// The unlabelled course of a labelled entry.
RouteShape UnlabelledEntry(RouteShape shape)
{
    // Whatever is not one of the two named shapes comes back as StartStartAround, so the caller
    // tests IsLabelledEntry first.
    switch (shape) {
    case RS::FinishStartAroundLabelled:
        return RS::FinishStartAround;
    case RS::FinishStartDownBesideSuccessorLabelled:
        return RS::FinishStartDownBesideSuccessor;
    default:
        return RS::StartStartAround;
    }
}

// Translates a shape into the stretches that need a channel: the side of a row or column, its
// index, and the extent from first to last along it. The place of a segment in the array is part
// of the contract, since RoutePoints and StackLineEntries pick channels by index. A labelled shape
// gets the same segments as its plain form, so switching between the two later leaves the channels
// valid.
void SetSegments(SDependencyRoute& r)
{
    const int pr = r.pr, pc = r.pc, sr = r.sr, sc = r.sc;
    auto& s = r.segments;
    s = {};
    // The side of the successor's row that faces the predecessor; a successor in the same row
    // counts as below. RoutePoints makes the same choice in yS, and the two must agree or lines
    // would be drawn outside the room reserved for them.
    const int besideSuccessor = sr > pr ? kAbove : kBelow;
    switch (r.shape) {
    case RS::FinishStartAround:
    case RS::FinishStartAroundLabelled:
        // The vertical run stops one row short, because the line turns off between that row and
        // the successor's. From row 1 to row 4 it occupies rows 1 to 3 beside the predecessor's
        // column, then runs above row 4, then goes down beside the successor's column.
        s[0] = {kRight, pc, pr, sr < pr ? sr + 1 : sr - 1, 0};
        s[1] = {besideSuccessor, sr, pc, sc, 0};
        s[2] = {kLeft, sc, sr, sr, 0};
        break;
    case RS::FinishStartDownBesidePredecessor:
        s[0] = {kRight, pc, pr, sr, 0};
        break;
    case RS::FinishStartDownBesideSuccessor:
    case RS::FinishStartDownBesideSuccessorLabelled:
        s[0] = {kLeft, sc, pr, sr, 0};
        break;
    case RS::StartStartAround:
    case RS::StartStartAroundLabelled:
        // The line leaves on the side that faces the successor, and its vertical run begins in the
        // neighbouring row, since it has already left the predecessor's row.
        if (sr < pr) {
            s[0] = {kAbove, pr, pc, sc, 0};
            s[1] = {kLeft, sc, pr - 1, sr, 0};
        } else {
            s[0] = {kBelow, pr, pc, sc, 0};
            s[1] = {kLeft, sc, pr + 1, sr, 0};
        }
        break;
    case RS::StartFinishAround:
    case RS::StartFinishAroundLabelled:
        if (sr < pr) {
            s[0] = {kAbove, pr, pc, sc, 0};
            s[1] = {kLeft, sc, pr - 1, sr + 1, 0};
            // An extent of one column: the last stretch stays within the successor's column but
            // still needs a channel of its own beside the row.
            s[2] = {kBelow, sr, sc, sc, 0};
        } else {
            s[0] = {kBelow, pr, pc, sc, 0};
            s[1] = {kLeft, sc, pr + 1, sr - 1, 0};
            s[2] = {sr > pr ? kAbove : kBelow, sr, sc, sc, 0};
        }
        break;
    case RS::StartFinishAlongPredecessorRow:
        s[0] = {sr >= pr ? kBelow : kAbove, pr, pc, sc, 0};
        break;
    case RS::StartFinishAlongSuccessorRow:
    case RS::StartFinishAlongSuccessorRowLabelled:
        s[0] = {besideSuccessor, sr, pc, sc, 0};
        break;
    case RS::FinishFinishAround:
    case RS::FinishFinishAroundLabelled:
        s[0] = {kRight, pc, pr, sr, 0};
        // Starts one column on, as the first segment already stands to the right of the
        // predecessor's column.
        s[1] = {besideSuccessor, sr, pc + 1, sc, 0};
        break;
    // The remaining shapes run through free cells or straight to the box and take no channel.
    default:
        break;
    }
}

// Numbers the segments of each channel: shorter lines nearer the box,
// lines of one predecessor or successor together; overlapping segments
// (touching counts) take numbers further out.
// The greatest value stored over a range of points, and the greatest one
// of another group than that one's: enough to answer "the greatest value
// of a group other than g" for any g.
struct STopTwo
{
    // -1 means that nothing has been stored; the group has no meaning until a value is.
    int value = -1;
    long long group = 0;
    int otherValue = -1; // the greatest of a group other than `group`; -1 none
    long long otherGroup = 0;

    // Keeps the two best values of differing groups. Holding 5 of group A and 3 of group B, adding
    // 7 of B moves A's 5 to second place and puts B's 7 first, so B never fills both places.
    void Add(int v, long long g)
    {
        // Lets an empty pair be merged without a test at the caller.
        if (v < 0)
            return;
        if (value < 0 || g == group) {
            value = std::max(value, v);
            group = g;
        } else if (v > value) {
            // The former best belongs to another group than the new one and is at least as great
            // as the old second, so it takes second place.
            otherValue = value;
            otherGroup = group;
            value = v;
            group = g;
        } else if (v > otherValue) {
            otherValue = v;
            otherGroup = g;
        }
    }
    // The two entries of the other pair are enough: whichever group is left out, the best
    // remaining value is one of them.
    void Add(const STopTwo& other)
    {
        Add(other.value, other.group);
        Add(other.otherValue, other.otherGroup);
    }
};

// Intervals over points 0 .. size-1, each with a value and a group; a query
// gives the top two of the intervals that meet a range. Updates are kept at
// the nodes that cover them (no pushing down): `tag` holds the intervals
// that cover a whole node, `below` every interval that meets it.
class CIntervalMax
{
public:
    explicit CIntervalMax(int size)
        : m_size(std::max(size, 1)), m_tag(At(4 * m_size)), m_below(At(4 * m_size))
    {
    }
    // The range is inclusive at both ends and given in point indexes, low not above high.
    void Insert(int low, int high, int value, long long group)
    {
        Insert(1, 0, m_size - 1, low, high, value, group);
    }
    STopTwo Query(int low, int high) const
    {
        STopTwo result;
        Query(1, 0, m_size - 1, low, high, result);
        return result;
    }

private:
    // Walks down from the root, node 1, whose children are 2n and 2n + 1, and stops at nodes that
    // lie wholly inside the interval. That keeps one insertion to a logarithmic number of nodes.
    void Insert(int node, int from, int to, int low, int high, int value, long long group)
    {
        if (high < from || to < low)
            return;
        // Noted even where the interval covers just part of the node. Query reads this value only
        // for nodes wholly inside its range, and there any interval that touches the node also
        // touches the range.
        m_below[At(node)].Add(value, group);
        if (low <= from && to <= high) {
            m_tag[At(node)].Add(value, group);
            return;
        }
        const int middle = (from + to) / 2;
        Insert(2 * node, from, middle, low, high, value, group);
        Insert(2 * node + 1, middle + 1, to, low, high, value, group);
    }
    void Query(int node, int from, int to, int low, int high, STopTwo& result) const
    {
        if (high < from || to < low)
            return;
        if (low <= from && to <= high) {
            result.Add(m_below[At(node)]);
            return;
        }
        // An interval covering this whole node was not handed to the children, yet it meets the
        // queried range, so it has to be picked up on the way down.
        result.Add(m_tag[At(node)]);
        const int middle = (from + to) / 2;
        Query(2 * node, from, middle, low, high, result);
        Query(2 * node + 1, middle + 1, to, low, high, result);
    }

    // Stands before the two vectors because the constructor sizes them from it, and members are
    // initialised in the order of declaration.
    int m_size;
    std::vector<STopTwo> m_tag;
    std::vector<STopTwo> m_below;
};

} // namespace

// Gives each segment the lowest channel beyond the earlier ones it overlaps, separately for each
// side of each row and column. Reads the extents set by SetSegments and writes only the channel
// numbers, where 0 is nearest the box.
void NumberChannels(std::vector<SDependencyRoute>& routes)
{
    struct SRef
    {
        int route;
        int segment;
    };
    std::map<std::pair<int, int>, std::vector<SRef>> channels; // (side, line): rows first, then columns
    for (std::size_t i = 0; i < routes.size(); ++i) {
        // Unused places of the array have no side and take part in no channel.
        for (int k = 0; k < 3; ++k) {
            const SRouteSegment& segment = routes[i].segments[At(k)];
            if (segment.side != kNoSide)
                channels[{segment.side, segment.line}].push_back({static_cast<int>(i), k});
        }
    }
    std::vector<int> ends;
    for (auto& [key, refs] : channels) {
        const auto segmentOf = [&](const SRef& ref) -> SRouteSegment& {
            return routes[At(ref.route)].segments[At(ref.segment)];
        };
        // Short extents come first and so get the low numbers near the box. The uids settle equal
        // lengths, which keeps lines of one predecessor together, and the stable sort leaves full
        // ties in route order, so the same input gives the same picture.
        std::stable_sort(refs.begin(), refs.end(), [&](const SRef& a, const SRef& b) {
            const SRouteSegment& x = segmentOf(a);
            const SRouteSegment& y = segmentOf(b);
            const SDependencyRoute& rx = routes[At(a.route)];
            const SDependencyRoute& ry = routes[At(b.route)];
            return std::make_tuple(std::abs(x.last - x.first), rx.predecessor, rx.successor, x.last) <
                   std::make_tuple(std::abs(y.last - y.first), ry.predecessor, ry.successor, y.last);
        });
        // Each segment takes the channel after those of the earlier segments
        // it overlaps; beside a column, lines of one predecessor running the
        // same way share a channel. Two closed extents overlap exactly when
        // they share one of their ends, so the ends are the points.
        ends.clear();
        for (const SRef& ref : refs) {
            ends.push_back(segmentOf(ref).first);
            ends.push_back(segmentOf(ref).last);
        }
        std::sort(ends.begin(), ends.end());
        ends.erase(std::unique(ends.begin(), ends.end()), ends.end());
        // Maps an extent end to its index among the sorted ends, which keeps the tree as small as
        // the number of distinct ends. Ends 1, 3 and 7 become points 0, 1 and 2; each value looked
        // up is in the list, so the search hits it exactly.
        const auto point = [&](int at) {
            return static_cast<int>(std::lower_bound(ends.begin(), ends.end(), at) - ends.begin());
        };
        CIntervalMax earlier(static_cast<int>(ends.size()));
        const bool columnSide = key.first == kLeft || key.first == kRight;
        for (std::size_t i = 0; i < refs.size(); ++i) {
            SRouteSegment& segment = segmentOf(refs[i]);
            const int low = point(std::min(segment.first, segment.last));
            const int high = point(std::max(segment.first, segment.last));
            const SDependencyRoute& route = routes[At(refs[i].route)];
            // An extent of a single row counts as running down. Direction is part of the group, so
            // lines of one predecessor going up and going down do not share a channel.
            const bool down = segment.last >= segment.first;
            // A group of its own for every segment but the shared ones.
            const long long group = columnSide
                                        ? 2 * static_cast<long long>(route.predecessor) + (down ? 1 : 0)
                                        : -1 - static_cast<long long>(i) * 2;
            // The tree stores each channel plus one, so the greatest value found is the first
            // channel free of the overlapping segments; an empty result leaves the number at 0.
            const STopTwo found = earlier.Query(low, high);
            int number = 0;
            // If the outermost overlapping segment is of the same group, its own channel may be
            // reused, but not below what other groups need. With the group in channel 2 (stored 3)
            // and a stranger in channel 0 (stored 1), the result is the greater of 2 and 1:
            // channel 2 is shared.
            if (found.value >= 0) {
                if (found.group != group)
                    number = found.value;
                else
                    number = std::max(found.value - 1, found.otherValue);
            }
            segment.channel = std::max(number, 0);
            // Entered after its own query, so that a segment does not push itself outwards.
            earlier.Insert(low, high, segment.channel + 1, group);
        }
    }
}

namespace {

// An index off the chart, such as the negative row of an end that is not shown, reads as the
// fallback.
int Get(const std::vector<int>& values, int index, int fallback = 0)
{
    return index >= 0 && At(index) < values.size() ? values[At(index)] : fallback;
}

// Room is only ever enlarged, so several lines can ask for the same side in any order and the
// largest need stays. Negative needs have no effect on values that start at 0, and an index off
// the chart is ignored.
void Raise(std::vector<int>& values, int index, int value)
{
    if (index >= 0 && At(index) < values.size())
        values[At(index)] = std::max(values[At(index)], value);
}

// Off-page connectors at one box: those of a kind group stack one label
// step apart, share the widest labels, and reserve room beside the box.
void StackConnectors(std::vector<SDependencyRoute>& routes, SChartGeometry& g,
                     const std::unordered_map<int, SBoxSize>& sizes, const SRouteSettings& settings)
{
    // The groups stack apart: beside the successor, over it, beside the
    // predecessor, under it.
    enum EConnectorGroup { kBesideSuccessor, kOverSuccessor, kBesidePredecessor, kUnderPredecessor };
    // A diagonal connector falls in with the ordinary one of its direction, so both kinds stack
    // beside the box.
    const auto groupOf = [](RouteShape shape) {
        switch (shape) {
        case RS::ConnectorInDiagonal:
        case RS::ConnectorIn:
            return kBesideSuccessor;
        case RS::ConnectorInAbove:
            return kOverSuccessor;
        case RS::ConnectorOutBelow:
            return kUnderPredecessor;
        default:
            return kBesidePredecessor;
        }
    };
    std::map<std::pair<int, int>, std::vector<int>> atBox; // (group, uid) -> routes
    for (std::size_t i = 0; i < routes.size(); ++i) {
        const RouteShape shape = routes[i].shape;
        if (!IsConnector(shape))
            continue;
        // The connector is drawn at the end that is shown: the successor for an incoming one, the
        // predecessor for an outgoing one.
        const int uid = IsConnectorIn(shape) ? routes[i].successor : routes[i].predecessor;
        atBox[{groupOf(shape), uid}].push_back(static_cast<int>(i));
    }
    const int spacing = settings.ChannelSpacing();
    const int arrow = settings.arrowAllowance;
    const int step = settings.labelStep;
    for (const auto& [key, members] : atBox) {
        // The widest label of the stack is written back to each member, so that the connectors of
        // one box line up. StackLineEntries and ConnectorPoints read these widened values.
        int lineWidth = 0;
        int connectorWidth = 0;
        for (const int i : members) {
            lineWidth = std::max(lineWidth, routes[At(i)].labelWidth);
            connectorWidth = std::max(connectorWidth, routes[At(i)].connectorLabelWidth);
        }
        const auto size = sizes.find(key.second);
        // A stack beside the box starts at its centre, so half of the body height already offers
        // room. A box without a known size counts as 0 and gets the full room.
        const int halfBody = size == sizes.end() ? 0 : size->second.height / 2;
        int sequence = 0;
        for (const int i : members) {
            SDependencyRoute& route = routes[At(i)];
            route.labelWidth = lineWidth;
            route.connectorLabelWidth = connectorWidth;
            // The shared width is reserved only on account of a member that has a label itself.
            const int labelRoom = route.label.isEmpty() ? 0 : lineWidth + 4;
            switch (key.first) {
            case kBesideSuccessor: // numbered with the line entries
                Raise(g.connectorLeft, route.sc, std::max(arrow, connectorWidth + arrow + 19 + labelRoom));
                break;
            case kOverSuccessor:
                route.sequence = sequence++;
                // Each further connector lies one label step higher. With a step of 20, a spacing
                // of 6 and an arrow of 10, the first needs 24 and the second 44.
                Raise(g.connectorAbove, route.sr, (route.sequence + 1) * step - spacing + arrow);
                break;
            case kBesidePredecessor:
                route.sequence = sequence++;
                Raise(g.connectorRight, route.pc, connectorWidth + 12 + arrow + 30 + labelRoom);
                // With a step of 20 and a half body of 30, the first connector needs -10, which
                // changes nothing, and the second needs 10 below the box.
                Raise(g.connectorBelow, route.pr, (route.sequence + 1) * step - halfBody);
                break;
            default:
                route.sequence = sequence++;
                // This stack begins under the body, so the half body is not taken off.
                Raise(g.connectorBelow, route.pr, (route.sequence + 1) * step);
                break;
            }
        }
    }
}

// Labelled lines enter their successor's left side one label step apart: from above numbered 1, 2, ... (the
// connectors from hidden predecessors after them), from the same row or below -1, -2, ...; an unlabelled
// entry beside an unlabelled one shares its number.
void StackLineEntries(const CNetworkLayoutGrid& grid, std::vector<SDependencyRoute>& routes,
                      SChartGeometry& g, const std::unordered_map<int, SBoxSize>& sizes,
                      const SRouteSettings& settings)
{
    struct SEntry
    {
        // Index into the routes; the records themselves stay in place while the entries are
        // sorted.
        int route;
        // The sort key: the channel beside the successor for a line, and a value falling with the
        // predecessor's task position for a connector.
        int key;
    };
    std::vector<SEntry> fromAbove;
    std::vector<SEntry> fromBelow;
    std::vector<SEntry> connectors;
    std::unordered_set<int> plainEntries; // successors with an unlabelled line into their left side
    for (std::size_t i = 0; i < routes.size(); ++i) {
        const SDependencyRoute& route = routes[i];
        // Collected over the whole route list before any shape is changed below, so the outcome
        // does not depend on the order of the routes.
        if (EntersSuccessorLeft(route.shape))
            plainEntries.insert(route.successor);
        if (route.shape == RS::ConnectorInDiagonal || route.shape == RS::ConnectorIn) {
            const int box = grid.FindBox(route.predecessor);
            // A predecessor without a box takes position 0 and thereby sorts after those with a
            // higher position.
            const int position = box < 0 ? 0 : grid.boxes[At(box)].taskPosition;
            connectors.push_back({static_cast<int>(i), 200000 - position});
            continue;
        }
        if (!IsLabelledEntry(route.shape))
            continue;
        // The segment that runs beside the successor's left side.
        const int beside = route.shape == RS::FinishStartAroundLabelled                ? 2
                           : route.shape == RS::FinishStartDownBesideSuccessorLabelled ? 0
                                                                                       : 1;
        (route.sr > route.pr ? fromAbove : fromBelow)
            .push_back({static_cast<int>(i), route.segments[At(beside)].channel});
    }
    // The outermost channel comes first and gets the number nearest the box's centre. Its
    // horizontal end then passes beyond the points where the inner lines turn off, so the lines do
    // not cross.
    const auto descending = [](const SEntry& a, const SEntry& b) { return a.key > b.key; };
    std::stable_sort(fromAbove.begin(), fromAbove.end(), descending);
    std::stable_sort(fromBelow.begin(), fromBelow.end(), descending);
    // Ascending keys put the predecessor with the later task position first.
    std::stable_sort(connectors.begin(), connectors.end(),
                     [](const SEntry& a, const SEntry& b) { return a.key < b.key; });
    fromAbove.insert(fromAbove.end(), connectors.begin(), connectors.end());

    const int step = settings.labelStep;
    // Takes the first entry not yet handled, numbers the remaining entries of the same successor
    // in one go and marks them done. The sign tells the side: positive numbers lie above the box's
    // centre, negative ones below.
    const auto work = [&](std::vector<SEntry>& list, int sign) {
        std::vector<char> done(list.size(), 0);
        for (std::size_t head = 0; head < list.size(); ++head) {
            if (done[head])
                continue;
            SDependencyRoute& first = routes[At(list[head].route)];
            const int successor = first.successor;
            // Without a plain entry at this successor, the line goes back to its unlabelled course
            // and takes no number. Its segments need no update, as SetSegments treats both forms
            // alike.
            if (IsLabelledEntry(first.shape) && !plainEntries.contains(successor)) {
                first.shape = UnlabelledEntry(first.shape);
                done[head] = 1;
                continue;
            }
            int number = 0;
            bool previousLabelled = false;
            for (std::size_t k = head; k < list.size(); ++k) {
                SDependencyRoute& entry = routes[At(list[k].route)];
                if (done[k] || entry.successor != successor)
                    continue;
                // A connector counts as labelled by the width shared in its stack, so
                // StackConnectors has to run first.
                const bool labelled = entry.labelWidth >= 1 || entry.connectorLabelWidth >= 1;
                // A new number is taken unless this entry and the one before both lack a label.
                // Labelled, plain, plain, labelled gives 1, 2, 2, 3.
                if (number == 0 || labelled || previousLabelled)
                    ++number;
                previousLabelled = labelled;
                entry.sequence = sign * number;
                done[k] = 1;
            }
            const auto size = sizes.find(successor);
            const int halfBody = size == sizes.end() ? 0 : size->second.height / 2;
            if (sign > 0)
                Raise(g.connectorAbove, first.sr, (number + 1) * step - halfBody);
            else
                Raise(g.connectorBelow, first.sr, number * step - halfBody);
        }
    };
    work(fromAbove, 1);
    work(fromBelow, -1);
}

// A box stands on the chart when the filter shows it and it has a cell.
bool IsShownBox(const CNetworkLayoutGrid& grid, const std::vector<char>& shown, std::size_t i)
{
    // An empty filter shows all boxes; with a filter, a box beyond its end is hidden.
    return (shown.empty() || (i < shown.size() && shown[i])) && grid.boxes[i].row >= 0 &&
           grid.boxes[i].column >= 0;
}

// Where each box is in the list, which cells hold a shown box, and how many
// rows and columns the chart has.
struct SShownBoxes
{
    // Holds hidden boxes too, so that MakeRoutes can tell a hidden end from one without a box. If
    // a uid occurs twice, the first box wins.
    std::unordered_map<int, int> boxOf;
    CShownCells cells;
    int rows = 0;
    int columns = 0;
};

SShownBoxes IndexShownBoxes(const CNetworkLayoutGrid& grid, const std::vector<char>& shown)
{
    SShownBoxes index;
    // The grid's own row and column counts are the least size; a box standing beyond them enlarges
    // the chart, a box in row 7 making at least 8 rows.
    index.rows = static_cast<int>(grid.rowHeights.size());
    index.columns = static_cast<int>(grid.columnWidths.size());
    for (std::size_t i = 0; i < grid.boxes.size(); ++i) {
        index.boxOf.emplace(grid.boxes[i].uid, static_cast<int>(i));
        if (!IsShownBox(grid, shown, i))
            continue;
        const int row = grid.GlobalRow(grid.boxes[i]);
        const int column = grid.GlobalColumn(grid.boxes[i]);
        index.cells.Enter(row, column);
        index.rows = std::max(index.rows, row + 1);
        index.columns = std::max(index.columns, column + 1);
    }
    return index;
}

// Route records: non-critical lines in front, critical ones sent last. A
// link with one end not shown gets its connector shape here; the others
// are left for the shapes to decide.
std::vector<SDependencyRoute> MakeRoutes(const CNetworkLayoutGrid& grid, const std::vector<char>& shown,
                                         const std::unordered_map<int, int>& boxOf,
                                         const std::vector<SRouteLink>& links, const SRouteSettings& settings)
{
    // Adding at the front reverses the link order of the non-critical lines, while critical ones
    // keep theirs at the end. This order also decides ties in the channel numbers and the sequence
    // of stacked connectors.
    std::deque<SDependencyRoute> routes;
    std::vector<SDependencyRoute> critical;
    for (const SRouteLink& link : links) {
        // An end without a box (a task of a linked plan that the chart does
        // not hold) is not shown: the link ends at an off-page connector.
        const auto from = boxOf.find(link.predecessor);
        const auto to = boxOf.find(link.successor);
        const bool fromShown = from != boxOf.end() && IsShownBox(grid, shown, At(from->second));
        const bool toShown = to != boxOf.end() && IsShownBox(grid, shown, At(to->second));
        if (!fromShown && !toShown)
            continue;
        SDependencyRoute route;
        route.predecessor = link.predecessor;
        route.successor = link.successor;
        route.type = link.type;
        route.critical = link.critical;
        route.label = link.label;
        route.labelWidth = link.labelWidth;
        route.connectorLabel = link.connectorLabel;
        route.connectorLabelWidth = link.connectorLabelWidth;
        // Cell positions are filled only for shown ends; later steps test for a negative row
        // before using the other one.
        if (fromShown) {
            const SLayoutBox& p = grid.boxes[At(from->second)];
            route.pr = grid.GlobalRow(p);
            route.pc = grid.GlobalColumn(p);
        }
        if (toShown) {
            const SLayoutBox& s = grid.boxes[At(to->second)];
            route.sr = grid.GlobalRow(s);
            route.sc = grid.GlobalColumn(s);
        }
        // These flags matter on the complex path alone, where a connector is placed above or below
        // the box when the link touches the successor's finish or the predecessor's start.
        const bool toFinish = link.type == LinkType::FinishToFinish || link.type == LinkType::StartToFinish;
        const bool fromStart = link.type == LinkType::StartToFinish || link.type == LinkType::StartToStart;
        if (!fromShown)
            route.shape = settings.path == RoutePath::Diagonal              ? RS::ConnectorInDiagonal
                          : settings.path == RoutePath::Complex && toFinish ? RS::ConnectorInAbove
                                                                            : RS::ConnectorIn;
        else if (!toShown)
            route.shape = settings.path == RoutePath::Diagonal               ? RS::ConnectorOutDiagonal
                          : settings.path == RoutePath::Complex && fromStart ? RS::ConnectorOutBelow
                                                                             : RS::ConnectorOut;
        else if (settings.path != RoutePath::Diagonal)
            route.shape = RS::Undecided;
        if (link.critical)
            critical.push_back(route);
        else
            routes.push_front(route);
    }
    std::vector<SDependencyRoute> result(routes.begin(), routes.end());
    result.insert(result.end(), critical.begin(), critical.end());
    return result;
}

// The shapes of the lines between shown boxes, their segments and channels.
void ShapeRoutes(std::vector<SDependencyRoute>& routes, const CShownCells& cells,
                 const SRouteSettings& settings)
{
    // Indexes of the lines just shaped, for the sibling test below. Connectors already have their
    // shape and are left out.
    std::unordered_map<int, std::vector<int>> byPredecessor;
    for (std::size_t i = 0; i < routes.size(); ++i) {
        SDependencyRoute& route = routes[i];
        if (route.shape != RS::Undecided)
            continue;
        route.shape = LineShape(route, cells);
        if (settings.labels)
            route.shape = LabelShape(route.shape, !route.label.isEmpty());
        byPredecessor[route.predecessor].push_back(static_cast<int>(i));
    }
    // Lines along their predecessor's row, by the row.
    std::unordered_map<int, std::vector<int>> fromRow;
    // Needs a pass of its own, as the shapes of the siblings must all be known. If a sibling goes
    // around, it leaves beside the predecessor, so this line bends there too and the two can share
    // a channel; otherwise it bends beside the successor.
    for (SDependencyRoute& route : routes) {
        if (route.shape == RS::FinishStartNextColumn) {
            const auto& siblings = byPredecessor[route.predecessor];
            const bool bent = std::any_of(siblings.begin(), siblings.end(), [&](int other) {
                const RouteShape shape = routes[At(other)].shape;
                return shape == RS::FinishStartAround || shape == RS::FinishStartAroundLabelled;
            });
            route.shape = bent ? RS::FinishStartDownBesidePredecessor : RS::FinishStartDownBesideSuccessor;
        }
    }
    // Collected after the next-column lines are settled, since some of them have just become lines
    // along the predecessor's row.
    for (std::size_t i = 0; i < routes.size(); ++i) {
        const RouteShape shape = routes[i].shape;
        if (shape == RS::FinishStartDownBesideSuccessor || shape == RS::FinishFinishDown)
            fromRow[routes[i].pr].push_back(static_cast<int>(i));
    }
    // A line straight into its successor's row that such a line crosses
    // goes around instead.
    for (SDependencyRoute& route : routes) {
        // These two shapes are the ones that end along the successor's row, where a line listed
        // above may already run.
        if (route.shape != RS::FinishStartDownBesidePredecessor && route.shape != RS::StartStartDown)
            continue;
        const auto it = fromRow.find(route.sr);
        if (it == fromRow.end())
            continue;
        for (const int other : it->second) {
            const SDependencyRoute& crossing = routes[At(other)];
            // The column ranges must really overlap; meeting in one column is allowed. Columns 1
            // to 4 against 3 to 6 collide, 1 to 3 against 3 to 6 do not.
            if (route.sc > crossing.pc && route.pc < crossing.sc) {
                route.shape = route.shape == RS::FinishStartDownBesidePredecessor ? RS::FinishStartAround
                                                                                  : RS::StartStartAround;
                break;
            }
        }
    }
    // Segments follow from the shape, so they are set after the last change of shape and before
    // the channels are numbered.
    for (SDependencyRoute& route : routes) {
        if (!IsConnector(route.shape))
            SetSegments(route);
    }
    NumberChannels(routes);
}

// The room beside a box for the arrow head, or the label, of each line
// that ends there.
void ReserveLineEnds(std::vector<SDependencyRoute>& routes, SChartGeometry& g, int arrow)
{
    for (SDependencyRoute& route : routes) {
        // StackConnectors reserves the room for connectors, and a successor that is not shown has
        // no cell to widen.
        if (IsConnector(route.shape) || route.sr < 0)
            continue;
        const RouteShape shape = route.shape;
        if (EndsAtSuccessorFinish(shape)) {
            // A line to the finish arrives from over or under the box, on the side that faces the
            // predecessor, so the room goes to the row and not to the column.
            Raise(route.sr > route.pr ? g.connectorAbove : g.connectorBelow, route.sr, arrow);
        } else {
            // The arrow is the least room. With an arrow of 10, a label 60 wide needs 79, and a
            // labelled course without text needs 25.
            int need = arrow;
            if (route.labelWidth > 0 && !route.label.isEmpty())
                need = std::max(need, route.labelWidth + 19);
            else if (IsLabelledEntry(shape))
                need = std::max(need, arrow + 15);
            Raise(g.connectorLeft, route.sc, need);
        }
    }
}

// Rows and columns as high and wide as their largest box and its overhang
// with the gaps around it; an empty one takes the default size, which the
// smallest box gives.
void SizeCellsToBoxes(const CNetworkLayoutGrid& grid, const std::vector<char>& shown,
                      const std::unordered_map<int, SBoxSize>& sizes, const SRouteSettings& settings,
                      SChartGeometry& g)
{
    const std::size_t rowCount = g.heights.size();
    const std::size_t columnCount = g.widths.size();
    // 0 means that no sized box has been met yet.
    int smallestHeight = 0;
    int smallestWidth = 0;
    std::vector<int> overhangY(rowCount, 0), overhangX(columnCount, 0);
    for (std::size_t i = 0; i < grid.boxes.size(); ++i) {
        if (!IsShownBox(grid, shown, i))
            continue;
        // A shown box without a known size does not count, so its row or column may end up with
        // the default size.
        const auto size = sizes.find(grid.boxes[i].uid);
        if (size == sizes.end())
            continue;
        const int row = grid.GlobalRow(grid.boxes[i]);
        const int column = grid.GlobalColumn(grid.boxes[i]);
        Raise(g.heights, row, size->second.height);
        Raise(g.widths, column, size->second.width);
        Raise(overhangY, row, size->second.overhangY);
        Raise(overhangX, column, size->second.overhangX);
        smallestHeight =
            smallestHeight == 0 ? size->second.height : std::min(smallestHeight, size->second.height);
        smallestWidth = smallestWidth == 0 ? size->second.width : std::min(smallestWidth, size->second.width);
    }
    // With no sized box at all there is nothing to derive the default from, so the base size is
    // used.
    if (smallestHeight == 0 && smallestWidth == 0) {
        g.defaultHeight = settings.baseSize;
        g.defaultWidth = settings.baseSize;
    } else {
        // The smallest box with its gaps: a height of 40 and a row gap of 10 give 60.
        g.defaultHeight = smallestHeight + 2 * settings.rowGap;
        g.defaultWidth = smallestWidth + 2 * settings.columnGap;
    }
    // Overhang and gap apply on both sides so that the box stays centred: a height of 40, an
    // overhang of 5 and a gap of 10 give 70. Rows still at 0 are skipped, because the next step
    // recognises empty rows by that 0.
    for (std::size_t r = 0; r < rowCount; ++r) {
        if (g.heights[r] > 0)
            g.heights[r] += 2 * (overhangY[r] + settings.rowGap);
    }
    for (std::size_t c = 0; c < columnCount; ++c) {
        if (g.widths[c] > 0)
            g.widths[c] += 2 * (overhangX[c] + settings.columnGap);
    }
    for (std::size_t r = 0; r < rowCount; ++r) {
        if (g.heights[r] == 0)
            g.heights[r] = g.defaultHeight;
    }
    for (std::size_t c = 0; c < columnCount; ++c) {
        if (g.widths[c] == 0)
            g.widths[c] = g.defaultWidth;
    }
}

// The channels each line's segments run in, and the connector room, widen
// the rows and columns they run beside.
void AddChannels(const std::vector<SDependencyRoute>& routes, SChartGeometry& g, int spacing)
{
    for (const SDependencyRoute& route : routes) {
        for (const SRouteSegment& segment : route.segments) {
            // Channel 0 already takes one spacing, so channel 2 at a spacing of 6 needs 18. Unused
            // segments have no side and drop out in the switch.
            const int need = (segment.channel + 1) * spacing;
            switch (segment.side) {
            case kAbove:
                Raise(g.channelAbove, segment.line, need);
                break;
            case kBelow:
                Raise(g.channelBelow, segment.line, need);
                break;
            case kLeft:
                Raise(g.channelLeft, segment.line, need);
                break;
            case kRight:
                Raise(g.channelRight, segment.line, need);
                break;
            default:
                break;
            }
        }
    }
    for (std::size_t r = 0; r < g.heights.size(); ++r) {
        // From here on the channel values include the connector room. EdgesOf relies on this when
        // it takes the connector part off again, so this step must run exactly once for a
        // geometry.
        g.channelAbove[r] += g.connectorAbove[r];
        g.channelBelow[r] += g.connectorBelow[r];
        g.heights[r] += g.channelAbove[r] + g.channelBelow[r];
    }
    for (std::size_t c = 0; c < g.widths.size(); ++c) {
        g.channelLeft[c] += g.connectorLeft[c];
        g.channelRight[c] += g.connectorRight[c];
        g.widths[c] += g.channelLeft[c] + g.channelRight[c];
    }
}

} // namespace

// Builds the routes, the geometry and the box centres in one pass. The filter, when not empty,
// runs parallel to the grid's boxes, and sizes are looked up by uid.
SRoutingResult RouteDependencies(const CNetworkLayoutGrid& grid, const std::vector<char>& shown,
                                 const std::vector<SRouteLink>& links,
                                 const std::unordered_map<int, SBoxSize>& sizes,
                                 const SRouteSettings& settings)
{
    SRoutingResult result;
    const SShownBoxes index = IndexShownBoxes(grid, shown);
    result.routes = MakeRoutes(grid, shown, index.boxOf, links, settings);
    if (settings.path != RoutePath::Diagonal) {
        ShapeRoutes(result.routes, index.cells, settings);
    } else {
        // ShapeRoutes is skipped for diagonal lines, so a shape still undecided is settled here;
        // no segments are set and no channels are used.
        for (SDependencyRoute& route : result.routes) {
            if (route.shape == RS::Undecided)
                route.shape = RS::Straight;
        }
    }

    // Geometry: sizes from the boxes, then channel and connector spaces.
    SChartGeometry& g = result.geometry;
    const std::size_t rowCount = At(std::max(index.rows, 0));
    const std::size_t columnCount = At(std::max(index.columns, 0));
    // Raise and Get ignore indexes beyond the vectors, so these need their full size before any
    // room is reserved.
    for (auto* values : {&g.heights, &g.tops, &g.channelAbove, &g.channelBelow, &g.connectorAbove,
                         &g.connectorBelow, &g.rowPageGap})
        values->assign(rowCount, 0);
    for (auto* values : {&g.widths, &g.lefts, &g.channelLeft, &g.channelRight, &g.connectorLeft,
                         &g.connectorRight, &g.columnPageGap})
        values->assign(columnCount, 0);
    // The order counts. StackConnectors widens the labels that StackLineEntries reads; the cell
    // sizes come next, while empty rows are still 0; the channel room is added last, on top of
    // finished sizes.
    ReserveLineEnds(result.routes, g, settings.arrowAllowance);
    StackConnectors(result.routes, g, sizes, settings);
    StackLineEntries(grid, result.routes, g, sizes, settings);
    SizeCellsToBoxes(grid, shown, sizes, settings, g);
    AddChannels(result.routes, g, settings.ChannelSpacing());

    // A grid with headings is not pushed here, since the heading rows are worked into the
    // positions only by ReconcileWithChartGrid; FitToChartGrid pushes after that step.
    if (!HasHeadings(grid) && settings.HasPages()) {
        PushPastPageBreaks(g.widths, g.columnPageGap, g.channelLeft, settings.firstColumnBreak,
                           settings.columnPage);
        PushPastPageBreaks(g.heights, g.rowPageGap, g.channelAbove, settings.firstRowBreak, settings.rowPage);
    }
    // Each start is the sum of the sizes before it, page gaps included; the first stays at 0.
    for (std::size_t c = 1; c < columnCount; ++c)
        g.lefts[c] = g.lefts[c - 1] + g.widths[c - 1];
    for (std::size_t r = 1; r < rowCount; ++r)
        g.tops[r] = g.tops[r - 1] + g.heights[r - 1];

    PlaceBoxCentres(grid, shown, result);
    return result;
}

namespace {

// Edges that the channels are counted from, and the centre of the box.
struct SCellEdges
{
    int l = 0, t = 0, r = 0, b = 0, cx = 0, cy = 0;
};

// A cell consists, from outside to inside, of its channels, the connector room and the box with
// its gaps. The edges returned lie between channels and connector room. With left 100, width 200,
// 30 on the left of which 12 are connector room, and 20 on the right, the box part runs from 130
// to 280, its centre is 205 and the left edge is 118.
SCellEdges EdgesOf(const SChartGeometry& g, int row, int column)
{
    const int left = Get(g.lefts, column);
    const int top = Get(g.tops, row);
    // The page gap hangs at the end of the cell and is taken off, otherwise the box would be
    // centred in the widened cell.
    const int right = left + Get(g.widths, column, g.defaultWidth) - Get(g.columnPageGap, column);
    const int bottom = top + Get(g.heights, row, g.defaultHeight) - Get(g.rowPageGap, row);
    SCellEdges e;
    const int l0 = left + Get(g.channelLeft, column);
    const int r0 = right - Get(g.channelRight, column);
    const int t0 = top + Get(g.channelAbove, row);
    const int b0 = bottom - Get(g.channelBelow, row);
    e.cx = (l0 + r0) / 2;
    e.cy = (t0 + b0) / 2;
    e.l = l0 - Get(g.connectorLeft, column);
    e.r = r0 + Get(g.connectorRight, column);
    e.t = t0 - Get(g.connectorAbove, row);
    e.b = b0 + Get(g.connectorBelow, row);
    return e;
}

// Gives the corners of an off-page connector at its one shown box. The sequence from
// StackConnectors or StackLineEntries shifts each one by a label step, within the room those two
// have reserved.
std::vector<SPoint> ConnectorPoints(const SDependencyRoute& route, const SRoutingResult& result,
                                    const std::unordered_map<int, SBoxSize>& sizes,
                                    const SRouteSettings& settings)
{
    const SChartGeometry& g = result.geometry;
    const int sp = settings.ChannelSpacing();
    const int step = settings.labelStep;
    const int n = std::max(route.sequence, 0);
    // The line label runs along the connector's line; the connector's own
    // label box stands beyond its end.
    const int W = route.labelWidth;
    const int A = settings.arrowAllowance;
    const auto bodyWidth = [&](int uid) {
        const auto it = sizes.find(uid);
        return it == sizes.end() ? 0 : it->second.width;
    };
    if (IsConnectorIn(route.shape)) {
        const SCellEdges S = EdgesOf(g, route.sr, route.sc);
        if (route.shape == RS::ConnectorInAbove) {
            const int width = bodyWidth(route.successor);
            // One eighth of the width in from the box's right edge: centre 200 and width 80 give
            // 230. RoutePoints attaches lines to a successor's finish at the same place.
            const int s8 = S.cx + width / 2 - width / 8;
            const int x0 = s8 - W - 15;
            // Adding the connector room to the top edge gives the inner limit of that room; each
            // number goes one step up from there.
            const int y0 = S.t + Get(g.connectorAbove, route.sr) - n * step - step / 2 + 2 * sp - A;
            return {{x0, y0}, {s8, y0}};
        }
        // Where the arrow's room begins: the inner limit of the connector room less the arrow
        // allowance.
        const int E = S.l + Get(g.connectorLeft, route.sc) - A;
        const int x0 = E - W;
        const int y0 = S.cy - step / 2 - n * step - sp;
        // Runs under the label at its own height, then drops to the height of the successor's
        // centre, where the line enters.
        return {{x0, y0}, {x0 + W + 15, y0}, {x0 + W + 15, S.cy}};
    }
    const SCellEdges P = EdgesOf(g, route.pr, route.pc);
    if (route.shape == RS::ConnectorOutBelow) {
        const int width = bodyWidth(route.predecessor);
        // One eighth of the width in from the left edge, the start side of the predecessor: centre
        // 200 and width 80 give 170.
        const int p8 = P.cx - width / 2 + width / 8;
        const int y0 = P.b - Get(g.connectorBelow, route.pr) + n * step + step / 2 - sp;
        return {{p8, y0}, {p8 + W + A + 15, y0}};
    }
    // Leaves at centre height from the inner limit of the right-hand room, goes down to the
    // connector's own step and runs out under the label.
    const int x0 = P.r - Get(g.connectorRight, route.pc);
    const int y1 = P.cy + n * step + step / 2 + sp;
    return {{x0, P.cy}, {x0, y1}, {x0 + W + A + 15, y1}};
}

} // namespace

// Rebuilt from scratch, so it can be repeated whenever tops, lefts or sizes have changed; centres
// from before such a change would be stale.
void PlaceBoxCentres(const CNetworkLayoutGrid& grid, const std::vector<char>& shown, SRoutingResult& result)
{
    const SChartGeometry& g = result.geometry;
    result.centres.clear();
    for (std::size_t i = 0; i < grid.boxes.size(); ++i) {
        if (!IsShownBox(grid, shown, i))
            continue;
        const SLayoutBox& box = grid.boxes[i];
        const SCellEdges edges = EdgesOf(g, grid.GlobalRow(box), grid.GlobalColumn(box));
        result.centres[box.uid] = {edges.cx, edges.cy};
    }
}

// Moves a cell that would straddle a page break behind it by enlarging the cell before. The push
// is also noted as a gap, so that EdgesOf can leave it out when centring.
void PushPastPageBreaks(std::vector<int>& sizes, std::vector<int>& gaps, const std::vector<int>& before,
                        int firstBreak, int page)
{
    // A break or page length of zero or less means no pages, and would keep the loop below from
    // ending.
    if (firstBreak <= 0 || page <= 0)
        return;
    long long position = 0;
    long long boundary = firstBreak;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        // A cell that starts exactly on a break belongs to the new page, so the next break is the
        // one that counts.
        while (boundary <= position)
            boundary += page;
        // The first cell has none before it to enlarge and stays where it is. For sizes 60 and 60,
        // a break at 100 and 5 of leading channel room, the second cell is pushed by 45 and starts
        // at 105.
        if (i > 0 && position + sizes[i] > boundary) {
            const int push = static_cast<int>(boundary - position) + before[i];
            sizes[i - 1] += push;
            gaps[i - 1] = push;
            position += push;
            // Moves on by one page even if the cell is larger than a page; such a cell is pushed
            // once and then runs over the following breaks.
            boundary += page;
        }
        position += sizes[i];
    }
}

// Brings the layout's rows and columns and those of the chart's own grid to equal sizes, then
// works out the starts anew. Both the geometry and the grid sizes passed in are changed.
void ReconcileWithChartGrid(SChartGeometry& g, const std::vector<int>& rowSpans,
                            const std::vector<int>& columnSpans, std::vector<int>& gridRowHeights,
                            std::vector<int>& gridColumnWidths)
{
    // Each grid row (column) spans the next rowSpans[i] layout rows (columns):
    // the wider of the two sizes wins on both sides.
    const auto reconcile = [](std::vector<int>& sizes, const std::vector<int>& spans,
                              std::vector<int>& gridSizes) {
        // Sizes already present are kept as minimums; added ones start at 0.
        gridSizes.resize(spans.size(), 0);
        std::size_t next = 0;
        for (std::size_t i = 0; i < spans.size(); ++i) {
            // A negative span counts as 0, and a span reaching past the last layout row is cut
            // short. Grid rows that span nothing, such as headings, keep their size.
            const std::size_t first = next;
            next = std::min(sizes.size(), next + static_cast<std::size_t>(std::max(spans[i], 0)));
            if (next == first)
                continue;
            long long sum = 0;
            for (std::size_t k = first; k < next; ++k)
                sum += sizes[k];
            // Two layout rows of 30 and 40 under a grid row of 60 raise it to 70; under a grid row
            // of 90 the last of them grows to 60.
            if (sum > gridSizes[i])
                gridSizes[i] = static_cast<int>(sum);
            else
                sizes[next - 1] += gridSizes[i] - static_cast<int>(sum);
        }
    };
    reconcile(g.heights, rowSpans, gridRowHeights);
    reconcile(g.widths, columnSpans, gridColumnWidths);
    // Tops run over the layout rows with the heading rows' heights where
    // they stand; lefts likewise with the widths of empty bands shown.
    const auto place = [](const std::vector<int>& sizes, const std::vector<int>& spans,
                          const std::vector<int>& gridSizes, std::vector<int>& starts) {
        starts.resize(sizes.size(), 0);
        std::size_t layout = 0;
        int at = 0;
        for (std::size_t i = 0; i < spans.size(); ++i) {
            // Takes up space without being a layout row. Spans 0 and 2 with a heading of 20 and
            // rows of 30 and 40 give the starts 20 and 50.
            if (spans[i] <= 0) {
                at += i < gridSizes.size() ? gridSizes[i] : 0;
                continue;
            }
            for (int k = 0; k < spans[i] && layout < sizes.size(); ++k, ++layout) {
                starts[layout] = at;
                at += sizes[layout];
            }
        }
        // Layout rows that no span covers follow on directly, so each of them still gets a start.
        for (; layout < sizes.size(); ++layout) {
            starts[layout] = at;
            at += sizes[layout];
        }
    };
    place(g.heights, rowSpans, gridRowHeights, g.tops);
    place(g.widths, columnSpans, gridColumnWidths, g.lefts);
}

// Fits a finished routing to the sizes of the chart's grid. Call it before RoutePoints and
// RouteLabelAnchor, which read the geometry it changes.
void FitToChartGrid(SRoutingResult& result, const CNetworkLayoutGrid& grid, const std::vector<char>& shown,
                    const SRouteSettings& settings, const std::vector<int>& rowSpans,
                    const std::vector<int>& columnSpans, std::vector<int>& gridRowHeights,
                    std::vector<int>& gridColumnWidths)
{
    SChartGeometry& g = result.geometry;
    ReconcileWithChartGrid(g, rowSpans, columnSpans, gridRowHeights, gridColumnWidths);
    // The push has to see the reconciled sizes, and it enlarges some of them itself; the second
    // reconciling carries that growth into the grid and moves the starts.
    if (settings.HasPages()) {
        PushPastPageBreaks(g.widths, g.columnPageGap, g.channelLeft, settings.firstColumnBreak,
                           settings.columnPage);
        PushPastPageBreaks(g.heights, g.rowPageGap, g.channelAbove, settings.firstRowBreak, settings.rowPage);
        ReconcileWithChartGrid(g, rowSpans, columnSpans, gridRowHeights, gridColumnWidths);
    }
    PlaceBoxCentres(grid, shown, result);
}

// Returns the corners between the two boxes, without the points on the boxes themselves. An empty
// result means that there is no bend to draw around: a straight or diagonal line, or an end
// without a cell.
std::vector<SPoint> RoutePoints(const SDependencyRoute& route, const SRoutingResult& result,
                                const std::unordered_map<int, SBoxSize>& sizes,
                                const SRouteSettings& settings)
{
    if (IsConnector(route.shape))
        return ConnectorPoints(route, result, sizes, settings);
    if (settings.path == RoutePath::Diagonal || route.shape == RS::Straight || route.pr < 0 || route.sr < 0)
        return {};
    const SChartGeometry& g = result.geometry;
    const SCellEdges P = EdgesOf(g, route.pr, route.pc);
    const SCellEdges S = EdgesOf(g, route.sr, route.sc);
    const auto bodyOf = [&](int uid) {
        const auto it = sizes.find(uid);
        return it == sizes.end() ? SBoxSize{} : it->second;
    };
    const SBoxSize pb = bodyOf(route.predecessor);
    const SBoxSize sb = bodyOf(route.successor);
    const int sp = settings.ChannelSpacing();
    // What each channel number means depends on the shape; the indexes are those of SetSegments.
    const int c1 = route.segments[0].channel;
    const int c2 = route.segments[1].channel;
    const int c3 = route.segments[2].channel;
    const int step = settings.labelStep;
    const int n = route.sequence;
    // Lines leave a predecessor's start one eighth in from its left edge and reach a successor's
    // finish one eighth in from its right edge.
    const int p8 = P.cx - pb.width / 2 + pb.width / 8;
    const int s8 = S.cx + sb.width / 2 - sb.width / 8;
    const int E = S.l + Get(g.connectorLeft, route.sc) - settings.arrowAllowance;
    // Channels count outwards from the edge. A successor in the same row counts as below, as in
    // the first segment that SetSegments gives these shapes.
    const int yP = route.sr >= route.pr ? P.b + c1 * sp : P.t - c1 * sp;
    // Here the same row also means the lower side, but seen from the successor's row, matching
    // besideSuccessor in SetSegments.
    const auto yS = [&](int c) { return route.sr > route.pr ? S.t - c * sp : S.b + c * sp; };
    switch (route.shape) {
    case RS::FinishStartAround:
        return {
            {P.r + c1 * sp, P.cy}, {P.r + c1 * sp, yS(c2)}, {S.l - c3 * sp, yS(c2)}, {S.l - c3 * sp, S.cy}};
    case RS::FinishStartDownBesidePredecessor:
        return {{P.r + c1 * sp, P.cy}, {P.r + c1 * sp, S.cy}};
    case RS::FinishStartDownBesideSuccessor:
        return {{S.l - c1 * sp, P.cy}, {S.l - c1 * sp, S.cy}};
    case RS::StartStartAround:
        return {{p8, yP}, {S.l - c2 * sp, yP}, {S.l - c2 * sp, S.cy}};
    case RS::StartStartDown:
        // One corner in the successor's row under the predecessor's start; LineShape found the
        // cells on the way free, so no channel is involved.
        return {{p8, S.cy}};
    case RS::StartFinishAround:
    case RS::StartFinishAroundLabelled:
        return {{p8, yP}, {S.l - c2 * sp, yP}, {S.l - c2 * sp, yS(c3)}, {s8, yS(c3)}};
    case RS::StartFinishAlongPredecessorRow:
        return {{p8, yP}, {s8, yP}};
    case RS::StartFinishAlongSuccessorRow:
    case RS::StartFinishAlongSuccessorRowLabelled:
        return {{p8, yS(c1)}, {s8, yS(c1)}};
    case RS::FinishFinishAround:
    case RS::FinishFinishAroundLabelled:
        return {{P.r + c1 * sp, P.cy}, {P.r + c1 * sp, yS(c2)}, {s8, yS(c2)}};
    case RS::FinishFinishDown:
        return {{s8, P.cy}};
    case RS::FinishStartAroundLabelled:
        // The line comes in at the height of its own step, runs under its label to E and only
        // there turns to the centre. A negative sequence puts that step below the centre.
        return {{P.r + c1 * sp, P.cy},   {P.r + c1 * sp, yS(c2)},
                {S.l - c3 * sp, yS(c2)}, {S.l - c3 * sp, S.cy - n * step},
                {E, S.cy - n * step},    {E, S.cy}};
    case RS::FinishStartDownBesideSuccessorLabelled:
        return {{S.l - c1 * sp, P.cy}, {S.l - c1 * sp, S.cy - n * step}, {E, S.cy - n * step}, {E, S.cy}};
    case RS::StartStartAroundLabelled:
        return {
            {p8, yP}, {S.l - c2 * sp, yP}, {S.l - c2 * sp, S.cy - n * step}, {E, S.cy - n * step}, {E, S.cy}};
    default:
        return {};
    }
}

// Tells where a line's label goes and which of its corners is fixed there; the anchor stays unset
// for a line that offers no place. The points must be those RoutePoints gave for the same route
// and geometry.
SLabelAnchor RouteLabelAnchor(const SDependencyRoute& route, const SRoutingResult& result,
                              const std::vector<SPoint>& points, const SRouteSettings& settings)
{
    SLabelAnchor anchor;
    const auto at = [&](SPoint point, int code) {
        anchor.has = true;
        anchor.point = point;
        anchor.code = code;
        return anchor;
    };
    const RouteShape shape = route.shape;
    const int W = route.labelWidth;
    // The label stands on its anchor: it starts there, ends there or is
    // centred on it.
    constexpr int kStarts = LTTA::BOTTOM | LTTA::LEFT, kEnds = LTTA::BOTTOM | LTTA::RIGHT;
    constexpr int kCentred = LTTA::BOTTOM | LTTA::CENTRE;
    // The label begins just inside the connector's first point, whose run ConnectorPoints made
    // long enough for the shared width.
    if (IsConnectorIn(shape))
        return points.empty() ? anchor : at({points[0].x + 2, points[0].y}, kStarts);
    // The second run carries the label, so the height comes from the second point. The label ends
    // short of the run's end by the arrow allowance and 2 more.
    if (shape == RS::ConnectorOutDiagonal || shape == RS::ConnectorOut)
        return points.size() < 2 ? anchor : at({points[0].x + W + 13, points[1].y}, kEnds);
    if (shape == RS::ConnectorOutBelow)
        return points.empty() ? anchor : at({points[0].x + W + 13, points[0].y}, kEnds);
    if (route.pr < 0 || route.sr < 0)
        return anchor;
    const SChartGeometry& g = result.geometry;
    const SCellEdges S = EdgesOf(g, route.sr, route.sc);
    // A diagonal line has no horizontal run, so the label is centred halfway between the two box
    // centres.
    if (settings.path == RoutePath::Diagonal) {
        const SCellEdges P = EdgesOf(g, route.pr, route.pc);
        return at({(P.cx + S.cx) / 2, (P.cy + S.cy) / 2}, kCentred);
    }
    const int E = S.l + Get(g.connectorLeft, route.sc) - settings.arrowAllowance;
    // The same height as the line's last horizontal run in RoutePoints, so the label sits on its
    // own step.
    if (IsLabelledEntry(shape))
        return at({E - 2, S.cy - route.sequence * settings.labelStep}, kEnds);
    // Compares by the order of the enumeration: the labelled shapes between these two must stay
    // together there. The label ends at the last corner.
    if (shape >= RS::StartFinishAroundLabelled && shape <= RS::FinishFinishAroundLabelled)
        return points.empty() ? anchor : at(points.back(), kEnds);
    // A plain entry runs in at centre height, so its label ends where the arrow's room begins.
    if (EntersSuccessorLeft(shape))
        return at({E, S.cy}, kEnds);
    return anchor;
}

} // namespace netlayout
