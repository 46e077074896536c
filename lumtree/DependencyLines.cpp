/*
 * Keeps a network chart's dependency lines and works out the path each one draws between its
 * boxes. Add stores a self-contained copy of a record; ComputePaths derives path, label place and
 * bounds from that copy and the current layout. The results are stored in the lines, so
 * ComputePaths has to run again once boxes have moved.
 */
#include "lumtree/DependencyLines.h"

#include "lumtree/ChartLayout.h"
#include "lumtree/ItemStore.h"
#include "lumtree/LabelPlacement.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kMaxPoints = 100000;

// Where the line from the centre of `box` to `p` leaves the box.
QPoint ClipFromCentre(const QRect& box, const QPoint& p)
{
    double cx = box.x() + box.width() / 2.0;
    double cy = box.y() + box.height() / 2.0;
    double dx = p.x() - cx;
    double dy = p.y() - cy;
    if (dx == 0 && dy == 0)
        return QPoint(static_cast<int>(cx), static_cast<int>(cy));
    // Shares of the way from the centre to `p` at which the line reaches a side (tx) and the top
    // or bottom (ty); 1e300 rules out a direction it does not move in. For a 100 by 40 box at the
    // origin and p (250, 20), tx is 0.25 and the result (100, 20).
    double tx = dx != 0 ? (box.width() / 2.0) / std::abs(dx) : 1e300;
    double ty = dy != 0 ? (box.height() / 2.0) / std::abs(dy) : 1e300;
    // The 1.0 leaves a point inside the box where it is.
    double t = std::min({tx, ty, 1.0});
    return QPoint(static_cast<int>(std::lround(cx + dx * t)), static_cast<int>(std::lround(cy + dy * t)));
}

} // namespace

QPoint AttachToBox(const QPoint& outside, const QRect& box)
{
    int left = box.x();
    // Not QRect::right(), which is one less than x plus width.
    int right = box.x() + box.width();
    int top = box.y();
    int bottom = box.y() + box.height();
    bool facesSide = outside.y() >= top && outside.y() <= bottom;
    bool facesEdge = outside.x() >= left && outside.x() <= right;
    if (facesSide && !facesEdge)
        return QPoint(outside.x() < left ? left : right, outside.y());
    if (facesEdge && !facesSide)
        return QPoint(outside.x(), outside.y() < top ? top : bottom);
    // The point is off a corner or inside the box, so no straight run across exists.
    return ClipFromCentre(box, outside);
}

bool CLtLineStore::Add(const LumTreeLine& line)
{
    int count = line.hasPoints != 0 ? line.pointCount : 0;
    if (count < 0 || count > kMaxPoints || (count > 0 && line.points == nullptr))
        return false;
    CLtLine stored;
    stored.record = line;
    if (line.label != nullptr)
        stored.label = *line.label;
    if (line.connectorText != nullptr)
        stored.connectorText = *line.connectorText;
    for (int i = 0; i < count; ++i)
        stored.routed.emplace_back(line.points[i].x, line.points[i].y);
    stored.record.label = nullptr;
    stored.record.connectorText = nullptr;
    stored.record.points = nullptr;
    stored.record.pointCount = count;
    m_lines.push_back(std::move(stored));
    return true;
}

void CLtLineStore::ComputePaths(const CLtItemStore& items, const CLtChartLayout& layout, CLtFontTable& fonts)
{
    for (CLtLine& line : m_lines) {
        int from = items.SlotOf(line.record.predecessor);
        int to = items.SlotOf(line.record.successor);
        bool hasFrom = layout.IsShown(from);
        bool hasTo = layout.IsShown(to);
        line.path.clear();
        if (line.routed.empty()) {
            if (hasFrom && hasTo) {
                const QRect& a = layout.body[static_cast<size_t>(from)];
                const QRect& b = layout.body[static_cast<size_t>(to)];
                line.path = {ClipFromCentre(a, b.center()), ClipFromCentre(b, a.center())};
            }
        } else {
            if (hasFrom)
                line.path.push_back(AttachToBox(line.routed.front(), layout.body[static_cast<size_t>(from)]));
            line.path.insert(line.path.end(), line.routed.begin(), line.routed.end());
            if (hasTo)
                line.path.push_back(AttachToBox(line.routed.back(), layout.body[static_cast<size_t>(to)]));
        }
        QRect bounds;
        // Each point counts as one unit square, because a zero-sized QRect is null and the union
        // would skip it.
        for (const QPoint& p : line.path)
            bounds |= QRect(p, QSize(1, 1));
        // Room for arrow heads and line thickness, which reach beyond the path's points.
        int margin = std::max({line.record.startArrow.size, line.record.endArrow.size, line.record.lineWidth, 0});
        bounds = bounds.adjusted(-margin, -margin, margin, margin);
        if (!line.connectorText.isEmpty()) {
            const LumTreeRect& r = line.record.connectorRect;
            bounds |= QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
        }
        line.labelRect = LabelRect(line, fonts);
        line.bounds = bounds | line.labelRect;
    }
}
