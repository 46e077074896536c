/*
 * Derives one scale from the two extents and builds the shrunk extent, the transform and the
 * device coordinates from it. Nothing is cached, so a changed field counts from the next call.
 */
#include "platform/gui/IsotropicMapping.h"

#include <algorithm>
#include <cmath>

namespace {

// The common magnitude of the scale: the smaller of the two the extents ask for.
double IsotropicMagnitude(const QSize& window, const QSize& viewport)
{
    if (window.width() == 0 || window.height() == 0)
        return 1.0;
    // Signs are dropped here and put back per axis by SignOf. A window of 1000 x -1000 on a
    // viewport of 300 x 200 asks for 0.3 and 0.2; the scales become 0.2 and -0.2.
    const double x = std::abs(static_cast<double>(viewport.width()) / window.width());
    const double y = std::abs(static_cast<double>(viewport.height()) / window.height());
    return std::min(x, y);
}

double SignOf(int window, int viewport)
{
    return (window < 0) != (viewport < 0) ? -1.0 : 1.0;
}

} // namespace

double SIsotropicMapping::ScaleX() const
{
    return IsotropicMagnitude(windowExt, viewportExt) * SignOf(windowExt.width(), viewportExt.width());
}

double SIsotropicMapping::ScaleY() const
{
    return IsotropicMagnitude(windowExt, viewportExt) * SignOf(windowExt.height(), viewportExt.height());
}

QSize SIsotropicMapping::MappedViewportExt() const
{
    if (windowExt.width() == 0 || windowExt.height() == 0)
        return windowExt;
    return {static_cast<int>(std::lround(windowExt.width() * ScaleX())),
            static_cast<int>(std::lround(windowExt.height() * ScaleY()))};
}

QTransform SIsotropicMapping::Transform() const
{
    const double sx = ScaleX();
    const double sy = ScaleY();
    // The offsets make windowOrg land on viewportOrg: with scale 0.2, windowOrg 100 and
    // viewportOrg 10 the offset is -10, and 100 maps to 20 - 10 = 10.
    return {sx, 0, 0, sy, viewportOrg.x() - windowOrg.x() * sx, viewportOrg.y() - windowOrg.y() * sy};
}

QPoint SIsotropicMapping::ToDevice(const QPoint& logical) const
{
    return Transform().map(logical);
}

QRect SIsotropicMapping::ToDevice(const QRect& logical) const
{
    const QPoint a = ToDevice(logical.topLeft());
    // The corner just past the rectangle, as QRect's own bottomRight lies one unit inside.
    const QPoint b = ToDevice(QPoint(logical.x() + logical.width(), logical.y() + logical.height()));
    // A negative scale swaps the corners, hence min and max. QRect counts both corners as inside:
    // a width of 10 at scale 2 gives corners 0 and 20, thus 21 pixels, and the adjustment brings
    // it back to 20.
    return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                 QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y())))
        .adjusted(0, 0, -1, -1);
}
