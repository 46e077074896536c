#include "lumtree/BoxExtent.h"

#include <algorithm>

int EdgeDepth(const LumTreeEdgeFormat& edge, int side, const QRect& body)
{
    if (edge.shape <= LtEdgeShape::None)
        return 0;
    bool horizontalSide = side == 0 || side == 2;
    int across = horizontalSide ? body.height() : body.width();
    int depth = edge.depth < 0 ? across * std::min(-edge.depth, 100) / 100 : edge.depth;
    return std::max(0, depth);
}

QPoint ShadowOffset(const LumTreeBoxFormat& format)
{
    int d = std::max(0, format.shadowDepth);
    switch (format.shadowDir) {
    case LtShadowDirection::BottomLeft:
        return QPoint(-d, d);
    case LtShadowDirection::BottomRight:
        return QPoint(d, d);
    case LtShadowDirection::TopLeft:
        return QPoint(-d, -d);
    case LtShadowDirection::TopRight:
        return QPoint(d, -d);
    default:
        return QPoint(0, 0);
    }
}

namespace {

// Room for the thinnest outline around a body: a device pixel at 100 % on
// a 96-dpi screen, so an outline on the body's edge is never clipped.
constexpr int kHairline = 15;

} // namespace

QRect ExtentOf(const QRect& body, const LumTreeBoxFormat& format, const LumTreeEdgeFormat (&edges)[4])
{
    int line = std::max(kHairline, format.style == 5 ? 0 : (std::max(0, format.width) + 1) / 2);
    QRect extent = body.adjusted(-line, -line, line, line);
    QPoint shadow = ShadowOffset(format);
    if (!shadow.isNull())
        extent |= body.translated(shadow);
    int top = EdgeDepth(edges[0], 0, body);
    int left = EdgeDepth(edges[1], 1, body);
    int bottom = EdgeDepth(edges[2], 2, body);
    int right = EdgeDepth(edges[3], 3, body);
    auto pad = [](const LumTreeEdgeFormat& e) { return e.style == 5 ? 0 : (std::max(0, e.width) + 1) / 2; };
    return extent.adjusted(-(left + pad(edges[1])), -(top + pad(edges[0])), right + pad(edges[3]),
                           bottom + pad(edges[2]));
}
