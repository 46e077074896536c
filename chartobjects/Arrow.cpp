/*
 * Turns a head style and size into a figure, works out where a line has to stop so that its head
 * meets a box, and draws the heads. Length and points have to agree: where a head shortens the
 * line, its tip lies ahead of the line's end by just the length cut off. CalculateIntersect finds
 * the ends beforehand; Draw takes them as given and shortens nothing.
 */
#include "chartobjects/Arrow.h"

#include "chartobjects/ChartDC.h"
#include "chartobjects/StyleSet.h"

#include <algorithm>
#include <cmath>

const CChartClass CArrow::classRecord = {"CArrow", 0x80000000, &CChartObject::classRecord,
                                         [] { return static_cast<CChartObject*>(new CArrow); }};

const CChartClass* CArrow::GetRuntimeClass() const
{
    return &classRecord;
}

CArrow::Figure CArrow::GetArrowFigure(ArrowStyle style)
{
    switch (style) {
    case ArrowStyle::Circle:
    case ArrowStyle::OffCircle:
        return Circle;
    case ArrowStyle::Square:
    case ArrowStyle::OffSquare:
        return Square;
    case ArrowStyle::OffOutline:
        return OpenV;
    default:
        // Circles, squares and the open V have returned by now, so the rest of the range is
        // polygons, except the plain outline, which has no figure.
        return style >= ArrowStyle::TurnedSquare && style <= ArrowStyle::OffLongDiamond &&
                       style != ArrowStyle::Outline
                   ? Polygon
                   : None;
    }
}

int CArrow::GetArrowLength(int resolution) const
{
    const int s = MulDiv(m_size, resolution, 1440);
    // Dividing before doubling gives the same 2t at which GetArrowPoints puts the tip: s = 14
    // gives 8, where 2 * s / 3 would give 9 and leave the tip one unit short.
    if (m_style == ArrowStyle::Barbed || m_style == ArrowStyle::OffBarbed)
        return 2 * (s / 3);
    return m_style >= ArrowStyle::Triangle && m_style <= ArrowStyle::OffLongDiamond ? s : 0;
}

int CArrow::GetArrowOffset(int resolution) const
{
    const int s = MulDiv(m_size, resolution, 1440);
    using enum ArrowStyle;
    const bool standsOff = m_style == OffOutline || m_style == OffTriangle || m_style == OffWideTriangle ||
                           m_style == OffBarbed || m_style == OffLongDiamond;
    return standsOff ? 2 * (s / 3) : 0;
}

CArrow::Figure CArrow::GetArrowPoints(std::vector<CChartPoint>& points, int resolution) const
{
    const int s = MulDiv(m_size, resolution, 1440);
    const int t = s / 3;
    const Figure figure = GetArrowFigure(m_style);
    switch (m_style) {
    case ArrowStyle::Circle:
    case ArrowStyle::OffCircle:
    case ArrowStyle::Square:
    case ArrowStyle::OffSquare:
        // Circle and square store two opposite corners, the open V two separate lines and the
        // polygons their outline in order; Draw reads the points by that layout.
        points = {{-t, -t}, {t, t}};
        break;
    case ArrowStyle::TurnedSquare:
    case ArrowStyle::OffTurnedSquare:
        points = {{-t, -t}, {t, -t}, {t, t}, {-t, t}};
        break;
    case ArrowStyle::Diamond:
    case ArrowStyle::OffDiamond:
        points = {{-t, 0}, {0, -t}, {t, 0}, {0, t}};
        break;
    case ArrowStyle::OffOutline:
        points = {{0, 0}, {s, -t}, {0, 0}, {s, t}};
        break;
    case ArrowStyle::Triangle:
    case ArrowStyle::OffTriangle:
        points = {{-s, 0}, {0, -t}, {0, t}};
        break;
    case ArrowStyle::WideTriangle:
    case ArrowStyle::OffWideTriangle:
        points = {{-s, 0}, {0, -s / 2}, {0, s / 2}};
        break;
    case ArrowStyle::Barbed:
    case ArrowStyle::OffBarbed:
        // With s = 14 and t = 4 the tip is at -8, the barbs end at 6 and the notch is at 0, where
        // the shortened line stops.
        points = {{-2 * t, 0}, {s - 2 * t, -t}, {0, 0}, {s - 2 * t, t}};
        break;
    case ArrowStyle::LongDiamond:
    case ArrowStyle::OffLongDiamond:
        points = {{-s, 0}, {0, -t}, {s, 0}, {0, t}};
        break;
    default:
        points.clear();
        break;
    }
    return figure;
}

CChartPoint CArrow::ReduceByArrowLength(CChartPoint from, CChartPoint to, int resolution) const
{
    const double dx = from.x - to.x;
    const double dy = from.y - to.y;
    const double length = std::hypot(dx, dy);
    // A line of no length has no direction to shorten it in.
    if (length == 0)
        return to;
    const int by = GetArrowLength(resolution);
    // With from at (30, 40), to at (0, 0) and a length of 10, the distance is 50 and the result
    // (6, 8).
    return {to.x + int(std::lround(dx * by / length)), to.y + int(std::lround(dy * by / length))};
}

CChartPoint CArrow::CalculateIntersect(const CChartRect& rect, CChartPoint far, CChartPoint near,
                                       int resolution) const
{
    if (rect.IsEmpty())
        return ReduceByArrowLength(far, near, resolution);
    CChartPoint outer = far;
    CChartPoint inner = near;
    // The steps below take inner as the end in the box and outer as the one beyond it, so the two
    // swap roles when near is not inside.
    if (!rect.Contains(near))
        std::swap(outer, inner);
    if (!IsArrowNeeded())
        return inner;
    CChartRect box = rect;
    box.Normalize();
    CChartRect r = box;
    const int offset = GetArrowOffset(resolution);
    r.Inflate(offset, offset);
    const int length = GetArrowLength(resolution);
    // With box.left at 100, a length of 14 and no offset, a level line from the left ends at 86.
    // The min and max keep the end out of the box even if a negative size makes length and offset
    // negative.
    if (outer.y == inner.y) {
        const int x =
            outer.x < inner.x ? std::min(r.left - length, box.left) : std::max(r.right + length, box.right);
        return {x, inner.y};
    }
    // Handled apart because the slope step below divides by outer.x - inner.x.
    if (outer.x == inner.x) {
        const int y =
            outer.y < inner.y ? std::min(r.top - length, box.top) : std::max(r.bottom + length, box.bottom);
        return {inner.x, y};
    }
    CChartPoint cross;
    const int xs = outer.x < inner.x ? r.left : r.right;
    // Tries the upright side facing outer first. For r from (0, 0) to (100, 40), inner (50, 20)
    // and outer (250, 120), y is 20 + 100 * 50 / 200 = 45, past the bottom, so the line crosses at
    // (90, 40) instead.
    const int y = inner.y + MulDiv(outer.y - inner.y, xs - inner.x, outer.x - inner.x);
    if (y >= r.top && y <= r.bottom) {
        cross = {xs, y};
    } else {
        const int ys = outer.y < inner.y ? r.top : r.bottom;
        cross = {inner.x + MulDiv(outer.x - inner.x, ys - inner.y, outer.y - inner.y), ys};
    }
    return ReduceByArrowLength(outer, cross, resolution);
}

void CArrow::Draw(CChartDC& dc, const CStyleSet& styleSet, bool isStart, bool rotated, CChartPoint point,
                  double cos, double sin) const
{
    std::vector<CChartPoint> points;
    const Figure figure = GetArrowPoints(points, styleSet.GetResolution());
    if (figure == None)
        return;
    for (CChartPoint& p : points) {
        if (rotated) {
            // (cos, sin) points from end to start, which is back along the line only for the end
            // head, so the start head mirrors x. With the start to the right, a tip at -14 stays
            // at -14 for the end and becomes 14 for the start, outward both times.
            const double x = isStart ? -p.x : p.x;
            const double y = p.y;
            p = {int(std::lround(x * cos + y * sin)), int(std::lround(x * sin - y * cos))};
        }
        p = {p.x + point.x, p.y + point.y};
    }
    const CColorSet& colours = styleSet.GetColorSet();
    dc.SetPen(ChartPen::Solid, 1, colours.GetColor(m_outline, true));
    // A fill equal to the outline is looked up with the same flag, so the two come out as one
    // colour.
    dc.SetBrush(colours.GetColor(m_fill, m_fill == m_outline));
    switch (figure) {
    case Circle:
        dc.Ellipse({points[0].x, points[0].y, points[1].x, points[1].y});
        break;
    case Square:
        dc.Rectangle({points[0].x, points[0].y, points[1].x, points[1].y});
        break;
    case OpenV:
        dc.MoveTo(points[0]);
        dc.LineTo(points[1]);
        dc.MoveTo(points[2]);
        dc.LineTo(points[3]);
        break;
    default:
        dc.Polygon(points.data(), int(points.size()));
        break;
    }
}

void CArrow::Draw(CChartDC& dc, const CStyleSet& styleSet, CChartPoint start, CChartPoint end,
                  const CArrow& startArrow, const CArrow& endArrow)
{
    CChartRect window;
    const bool hasWindow = dc.GetWindow(window);
    auto visible = [&](CChartPoint p) { return !hasWindow || window.Contains(p); };
    const double dx = start.x - end.x;
    const double dy = start.y - end.y;
    const double length = std::hypot(dx, dy);
    // A line of no length points nowhere: its heads are drawn unturned.
    const double cos = length == 0 ? 1.0 : dx / length;
    const double sin = length == 0 ? 0.0 : dy / length;
    if (startArrow.IsArrowNeeded() && visible(start))
        startArrow.Draw(dc, styleSet, true, startArrow.IsArrowRotated(), start, cos, sin);
    if (endArrow.IsArrowNeeded() && visible(end))
        endArrow.Draw(dc, styleSet, false, endArrow.IsArrowRotated(), end, cos, sin);
}
