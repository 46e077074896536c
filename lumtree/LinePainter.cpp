/*
 * Builds the Qt pens and painter paths that the chart's lines are drawn with. CornerPath walks one
 * stretch of a polyline and asks CornerCuts where each cut or rounded corner leaves one segment
 * and joins the next. The functions keep no state of their own.
 */
#include "lumtree/LinePainter.h"

#include "lumtree/Colors.h"

#include <QLineF>

#include <algorithm>

QPen LinePen(const CLtColorMode& colors, LtColor color, int style, int width)
{
    if (style == LTLS::NONE || colors.IsNone(color))
        return QPen(Qt::NoPen);
    QPen pen(colors(color, LtColorRole::Line));
    // Width 0 is Qt's cosmetic pen, which stays one pixel wide under any zoom; a negative width is
    // raised to it.
    pen.setWidth(std::max(0, width));
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    switch (style) {
    case LTLS::DASH:
        pen.setStyle(Qt::DashLine);
        break;
    case LTLS::DOT:
        pen.setStyle(Qt::DotLine);
        break;
    case LTLS::DASHDOT:
        pen.setStyle(Qt::DashDotLine);
        break;
    case LTLS::DASHDOTDOT:
        pen.setStyle(Qt::DashDotDotLine);
        break;
    default:
        pen.setStyle(Qt::SolidLine);
    }
    return pen;
}

namespace {

// Where the corner at point i begins (on the segment before) and ends (on the segment after).
void CornerCuts(std::span<const QPoint> points, int i, int size, QPointF& in, QPointF& out)
{
    QLineF before(points[static_cast<size_t>(i)], points[static_cast<size_t>(i) - 1]);
    QLineF after(points[static_cast<size_t>(i)], points[static_cast<size_t>(i) + 1]);
    // Taking at most half of each segment keeps the cuts at its two ends from crossing: size 10
    // between segments 12 and 30 long gives min(10, 6, 15) = 6.
    double r = std::min({static_cast<double>(size), before.length() / 2, after.length() / 2});
    in = before.length() > 0 ? before.pointAt(r / before.length()) : QPointF(points[static_cast<size_t>(i)]);
    out = after.length() > 0 ? after.pointAt(r / after.length()) : QPointF(points[static_cast<size_t>(i)]);
}

} // namespace

QPainterPath CornerPath(std::span<const QPoint> points, int begin, int end, LtCornerStyle cornerStyle,
                        int size)
{
    QPainterPath path;
    int last = static_cast<int>(points.size()) - 1;
    if (begin < 0 || end > last || begin >= end)
        return path;
    bool rounded = cornerStyle == LtCornerStyle::Diagonal || cornerStyle == LtCornerStyle::Curve;
    // The ends of the whole polyline have a neighbour on one side only, and CornerCuts reads
    // points i - 1 and i + 1.
    auto interior = [&](int i) { return rounded && size > 0 && i > 0 && i < last; };
    QPointF in, out;
    if (interior(begin)) {
        CornerCuts(points, begin, size, in, out);
        path.moveTo(in);
        if (cornerStyle == LtCornerStyle::Curve)
            path.quadTo(points[static_cast<size_t>(begin)], out);
        else
            path.lineTo(out);
    } else {
        path.moveTo(points[static_cast<size_t>(begin)]);
    }
    for (int i = begin + 1; i <= end; ++i) {
        if (i < end && interior(i)) {
            CornerCuts(points, i, size, in, out);
            path.lineTo(in);
            if (cornerStyle == LtCornerStyle::Curve)
                path.quadTo(points[static_cast<size_t>(i)], out);
            else
                path.lineTo(out);
        } else if (i == end && interior(i)) {
            // The stretch stops where the corner begins and leaves the rest to the next one: with
            // [0, 2] and [2, 4], the second starts at this same point and draws corner 2.
            CornerCuts(points, i, size, in, out);
            path.lineTo(in);
        } else {
            path.lineTo(points[static_cast<size_t>(i)]);
        }
    }
    return path;
}

QPoint InnerPoint(std::span<const QPoint> points, bool atStart)
{
    if (points.empty())
        return QPoint();
    QPoint end = atStart ? points.front() : points.back();
    if (atStart) {
        // Repeated points at the end are passed over, as they give no direction.
        for (const QPoint& p : points)
            if (p != end)
                return p;
    } else {
        for (auto it = points.rbegin(); it != points.rend(); ++it)
            if (*it != end)
                return *it;
    }
    return end;
}
