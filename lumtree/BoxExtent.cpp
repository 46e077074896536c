#include "lumtree/BoxExtent.h"

#include <algorithm>

int EdgeDepth(const LumTreeEdgeFormat& edge, LtSide side, const QRect& body)
{
    if (edge.shape <= LtEdgeShape::None)
        return 0;
    const bool horizontalSide = side == LtSide::Top || side == LtSide::Bottom;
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
    int line = std::max(kHairline, format.style == LTLS::NONE ? 0 : (std::max(0, format.width) + 1) / 2);
    QRect extent = body.adjusted(-line, -line, line, line);
    QPoint shadow = ShadowOffset(format);
    if (!shadow.isNull())
        extent |= body.translated(shadow);
    // How far each side's edge shape and its line stand out.
    const auto out = [&](LtSide side) {
        const LumTreeEdgeFormat& e = edges[SideIndex(side)];
        return EdgeDepth(e, side, body) + (e.style == LTLS::NONE ? 0 : (std::max(0, e.width) + 1) / 2);
    };
    return extent.adjusted(-out(LtSide::Left), -out(LtSide::Top), out(LtSide::Right), out(LtSide::Bottom));
}
