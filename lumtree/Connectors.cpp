#include "lumtree/Connectors.h"

#include "lumtree/Axes.h"
#include "lumtree/ChartLayout.h"
#include "lumtree/ItemStore.h"
#include "lumtree/StyleStore.h"

#include <algorithm>
#include <climits>
#include <span>

namespace {

const int kEdgePercent[] = {0, 25, 50, 75, 100};

int EdgePoint(int code, int start, int size)
{
    return start + size * kEdgePercent[std::clamp(code, LTCP::EDGE1, LTCP::EDGE2)] / 100;
}

struct LogicalBox {
    int s = 0;
    int l = 0;
    int bs = 0;
    int bl = 0;
};

QRect BoundsOf(std::span<const QPoint> points)
{
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    for (const QPoint& p : points) {
        left = std::min(left, p.x());
        top = std::min(top, p.y());
        right = std::max(right, p.x());
        bottom = std::max(bottom, p.y());
    }
    return points.empty() ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

} // namespace

namespace {

// Writes the paths from `n` to each of its children into out[0, children):
// paths written before keep their memory, so a parent connected again does
// not allocate.
void ConnectChildren(const CLtItemStore& items, const CLtAxes& axes, int gapL, const CLtChartLayout& layout,
                     int n, CLtConnectorPath* out)
{
    auto logical = [&](int slot) {
        LogicalBox b;
        axes.ToLogical(layout.body[static_cast<size_t>(slot)], b.s, b.l, b.bs, b.bl);
        return b;
    };
    const std::span<const int> children = layout.tree.ChildrenOf(n);
    const CLtNode& node = items.Node(n);
    const LumTreeConnector& con = *node.connector;
    LogicalBox p = logical(n);
    int bottom = p.l + p.bl;
    int outS = EdgePoint(node.fields->connectorOut, p.s, p.bs);
    int rowTop = INT_MAX;
    for (int c : children)
        if (layout.listKind[static_cast<size_t>(c)] == 0)
            rowTop = std::min(rowTop, logical(c).l);
    if (rowTop == INT_MAX)
        rowTop = bottom + gapL;
    int bar = node.fields->connectorAlign == 1 ? rowTop - gapL / 4 : (bottom + rowTop) / 2;
    // The parent's own line from the box to the bar is drawn once, by the
    // first path that has one.
    bool outDrawn = false;
    for (int c : children) {
        LogicalBox b = logical(c);
        CLtConnectorPath& path = *out++;
        CLtPathPoints& pts = path.points;
        path.outEnd = path.commonEnd = 0;
        int kind = layout.listKind[static_cast<size_t>(c)];
        if (kind != 0) {
            int stemS = p.s + layout.stemOffset[static_cast<size_t>(c)];
            int mid = b.l + b.bl / 2;
            bool fromNear = kind == 1 || (kind == 3 && b.s >= stemS);
            int edge = fromNear ? b.s : b.s + b.bs;
            if (stemS >= p.s && stemS <= p.s + p.bs) {
                // A stem under the box hangs from the box itself.
                pts = {axes.ToPhysical(stemS, bottom), axes.ToPhysical(stemS, mid),
                       axes.ToPhysical(edge, mid)};
                path.commonEnd = 1;
            } else if (con.path == LtConnectorPath::Diagonal) {
                // A list beside the box (beside its siblings across) hangs
                // from the parent's connector as they do: here straight
                // from the out point to the stem's top at the bar.
                pts = {axes.ToPhysical(outS, bottom), axes.ToPhysical(stemS, bar),
                       axes.ToPhysical(stemS, mid), axes.ToPhysical(edge, mid)};
                path.commonEnd = 2;
            } else {
                // ... and here down to the bar and along it to the stem.
                int from =
                    con.path == LtConnectorPath::Independent ? std::clamp(stemS, p.s, p.s + p.bs) : outS;
                pts = {axes.ToPhysical(from, bottom), axes.ToPhysical(from, bar), axes.ToPhysical(stemS, bar),
                       axes.ToPhysical(stemS, mid), axes.ToPhysical(edge, mid)};
                path.outEnd = 1;
                path.commonEnd = 3;
            }
        } else {
            int inS = EdgePoint(items.Node(c).fields->connectorIn, b.s, b.bs);
            if (con.path == LtConnectorPath::Diagonal) {
                pts = {axes.ToPhysical(outS, bottom), axes.ToPhysical(inS, b.l)};
            } else if (con.path == LtConnectorPath::DiagonalStem) {
                pts = {axes.ToPhysical(outS, bottom), axes.ToPhysical(outS, bar), axes.ToPhysical(inS, b.l)};
                path.outEnd = path.commonEnd = 1;
            } else {
                int from = con.path == LtConnectorPath::Independent ? std::clamp(inS, p.s, p.s + p.bs) : outS;
                pts = {axes.ToPhysical(from, bottom), axes.ToPhysical(from, bar), axes.ToPhysical(inS, bar),
                       axes.ToPhysical(inS, b.l)};
                path.outEnd = 1;
                path.commonEnd = 2;
            }
        }
        path.parent = n;
        path.child = c;
        path.firstOfParent = !outDrawn && path.outEnd > 0;
        outDrawn = outDrawn || path.firstOfParent;
        path.bounds = BoundsOf(pts);
    }
}

bool HasConnectors(const CLtItemStore& items, const CLtChartLayout& layout, int n)
{
    const LtConnectorPath path = items.Node(n).connector->path;
    return !layout.tree.ChildrenOf(n).empty() && path > LtConnectorPath::None &&
           path <= LtConnectorPath::Independent;
}

int LevelGap(const CLtStyleStore& styles, const CLtAxes& axes)
{
    return std::max(0, axes.Across() ? styles.attrs.vSpacing : styles.attrs.hSpacing);
}

} // namespace

void BuildConnectors(const CLtItemStore& items, const CLtStyleStore& styles, CLtChartLayout& layout)
{
    layout.connectors.clear();
    layout.firstConnector.assign(static_cast<size_t>(items.SlotCount()), -1);
    // Room for every path first, so that the paths are made in place: grown
    // as they come, they would at times take twice their room. Every shown
    // item but a root hangs from one parent, so that is the most there can
    // be (and the number when every parent draws its connectors).
    const std::vector<int>& order = layout.tree.Order();
    layout.connectors.reserve(order.size() - layout.tree.Roots().size());
    CLtAxes axes{styles.orientation};
    const int gapL = LevelGap(styles, axes);
    for (int n : order) {
        if (!HasConnectors(items, layout, n))
            continue;
        const size_t first = layout.connectors.size();
        layout.firstConnector[static_cast<size_t>(n)] = static_cast<int>(first);
        layout.connectors.resize(first + layout.tree.ChildrenOf(n).size());
        ConnectChildren(items, axes, gapL, layout, n, layout.connectors.data() + first);
    }
}

void ReconnectChildren(const CLtItemStore& items, const CLtStyleStore& styles, CLtChartLayout& layout,
                       int parent)
{
    if (parent < 0 || static_cast<size_t>(parent) >= layout.firstConnector.size())
        return;
    const int first = layout.firstConnector[static_cast<size_t>(parent)];
    if (first < 0)
        return;
    CLtAxes axes{styles.orientation};
    ConnectChildren(items, axes, LevelGap(styles, axes), layout, parent,
                    layout.connectors.data() + static_cast<size_t>(first));
}
