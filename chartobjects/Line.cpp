/*
 * Draws straight lines and snakes, with their arrow heads, on a drawing context. Both first cut
 * the ends through the arrows' CalculateIntersect, then select the pen, lay down the strokes and
 * leave the heads for last. A snake goes corner by corner: CornerCode names the turn at each way
 * point, and CornerTo draws up to it and round it, leaving the current point where the next
 * segment starts.
 */
#include "chartobjects/Line.h"

#include "chartobjects/ChartDC.h"
#include "chartobjects/ChartPen.h"
#include "chartobjects/StyleSet.h"

#include <algorithm>
#include <vector>

const CChartClass CLine::classRecord = {"CLine", 0x80000000, &CChartObject::classRecord,
                                        [] { return static_cast<CChartObject*>(new CLine); }};

const CChartClass* CLine::GetRuntimeClass() const
{
    return &classRecord;
}

void CLine::SelectPen(CChartDC& dc, const CStyleSet& styleSet) const
{
    // A solid line of width 0 gets 1 unit, while the other styles pass the 0 on. Other widths are
    // converted from twips: 30 twips at a resolution of 96 give 30 * 96 / 1440 = 2.
    const int width = m_style == ChartPen::Solid && m_width == 0 ? 1 : GetWidth(styleSet.GetResolution());
    dc.SetPen(m_style, width, styleSet.GetColorSet().GetColor(m_colour, true));
}

// Each end is clamped on its own, which keeps the direction: (-50, 10) to (300, 10) in a rect from
// (0, 0) to (200, 100) becomes (0, 10) to (200, 10). The edges count as inside. A slanted segment
// comes back uncut with true. The rect must not be inverted, as std::clamp needs ordered bounds.
bool CLine::Clip(CChartPoint& p1, CChartPoint& p2, const CChartRect& rect)
{
    if (p1.y == p2.y) {
        if (p1.y < rect.top || p1.y > rect.bottom || std::max(p1.x, p2.x) < rect.left ||
            std::min(p1.x, p2.x) > rect.right)
            return false;
        p1.x = std::clamp(p1.x, rect.left, rect.right);
        p2.x = std::clamp(p2.x, rect.left, rect.right);
        return true;
    }
    if (p1.x == p2.x) {
        if (p1.x < rect.left || p1.x > rect.right || std::max(p1.y, p2.y) < rect.top ||
            std::min(p1.y, p2.y) > rect.bottom)
            return false;
        p1.y = std::clamp(p1.y, rect.top, rect.bottom);
        p2.y = std::clamp(p2.y, rect.top, rect.bottom);
    }
    return true;
}

void CLine::Draw(CChartDC& dc, const CStyleSet& styleSet, bool withArrows, CChartPoint start, CChartPoint end,
                 const CChartRect& startRect, const CChartRect& endRect) const
{
    const int res = styleSet.GetResolution();
    CChartPoint from = m_from.CalculateIntersect(startRect, end, start, res);
    CChartPoint to = m_to.CalculateIntersect(endRect, start, end, res);
    CChartRect window;
    if (from.x == to.x || from.y == to.y) {
        // Clip cuts copies, so the heads below still sit at the true ends when the stroke stops at
        // the window's edge.
        CChartPoint a = from;
        CChartPoint b = to;
        if (!dc.GetWindow(window) || Clip(a, b, window)) {
            SelectPen(dc, styleSet);
            dc.MoveTo(a);
            dc.LineTo(b);
        }
    } else {
        SelectPen(dc, styleSet);
        dc.MoveTo(from);
        dc.LineTo(to);
    }
    if (withArrows)
        CArrow::Draw(dc, styleSet, from, to, m_from, m_to);
}

void CLine::DrawArrows(CChartDC& dc, const CStyleSet& styleSet, CChartPoint start, CChartPoint end,
                       const CChartRect& startRect, const CChartRect& endRect) const
{
    const int res = styleSet.GetResolution();
    CArrow::Draw(dc, styleSet, m_from.CalculateIntersect(startRect, end, start, res),
                 m_to.CalculateIntersect(endRect, start, end, res), m_from, m_to);
}

// Only an exactly level p0..p1 counts as horizontal; anything else is taken as vertical. (0, 0),
// (10, 0), (10, 5) gives RightThenDown. A path running straight on gets a code too: down after a
// level segment, right after a vertical one.
CLine::SnakeCorner CLine::CornerCode(CChartPoint p0, CChartPoint p1, CChartPoint p2)
{
    using enum SnakeCorner;
    if (p0.y == p1.y) {
        const bool up = p2.y < p1.y;
        return p1.x < p0.x ? (up ? LeftThenUp : LeftThenDown) : (up ? RightThenUp : RightThenDown);
    }
    const bool right = p2.x >= p1.x;
    return p1.y < p0.y ? (right ? UpThenRight : UpThenLeft) : (right ? DownThenRight : DownThenLeft);
}

void CLine::CornerTo(CChartDC& dc, int x, int y, SnakeCorner corner, CornerStyle cornerStyle, int r)
{
    if (cornerStyle == CornerStyle::RightAngle || corner < SnakeCorner::RightThenDown ||
        corner > SnakeCorner::UpThenRight) {
        dc.LineTo({x, y});
        return;
    }
    // In units of r from the corner: A is where the incoming segment ends, B where the outgoing
    // one starts, box the top-left of the arc's circle. RightThenDown at (100, 50) with r = 10
    // gives A (90, 50), B (100, 60) and a box from (80, 50) to (100, 70).
    struct Corner
    {
        int ax, ay, bx, by, boxX, boxY;
        bool fromB; // the arc runs from B to A
    };
    // By SnakeCorner.
    static const Corner corners[8] = {
        {-1, 0, 0, 1, -2, 0, true},  {-1, 0, 0, -1, -2, -2, false}, {1, 0, 0, 1, 0, 0, false},
        {1, 0, 0, -1, 0, -2, true},  {0, -1, -1, 0, -2, -2, true},  {0, -1, 1, 0, 0, -2, false},
        {0, 1, -1, 0, -2, 0, false}, {0, 1, 1, 0, 0, 0, true},
    };
    const Corner& c = corners[std::size_t(corner)];
    const CChartPoint a{x + c.ax * r, y + c.ay * r};
    const CChartPoint b{x + c.bx * r, y + c.by * r};
    if (cornerStyle == CornerStyle::Diagonal) {
        dc.LineTo(a);
        dc.LineTo(b);
        return;
    }
    dc.LineTo({a.x, a.y + (corner == SnakeCorner::DownThenLeft  ? 1
                           : corner == SnakeCorner::UpThenRight ? -1
                                                                : 0)});
    const CChartRect box{x + c.boxX * r, y + c.boxY * r, x + c.boxX * r + 2 * r, y + c.boxY * r + 2 * r};
    if (c.fromB)
        dc.Arc(box, b, a);
    else
        dc.Arc(box, a, b);
    // The outgoing segment starts at B, whichever way round the arc was drawn.
    dc.MoveTo(b);
}

void CLine::DrawSnake(CChartDC& dc, const CStyleSet& styleSet, const CChartRect& startRect,
                      const CChartRect& endRect, const CChartPoint* points, int count,
                      CornerStyle cornerStyle, int cornerSize, const CArrow& startArrow,
                      const CArrow& endArrow) const
{
    if (!points || count < 2)
        return;
    const int res = styleSet.GetResolution();
    std::vector<CChartPoint> p(points, points + count);
    p.front() = startArrow.CalculateIntersect(startRect, p[1], p[0], res);
    p.back() = endArrow.CalculateIntersect(endRect, p[std::size_t(count) - 2], p.back(), res);
    CChartRect window;
    const bool clipping = dc.GetWindow(window);
    // The margin of two corner sizes keeps segments that lie just outside the window.
    window.Inflate(2 * cornerSize, 2 * cornerSize);
    SelectPen(dc, styleSet);
    bool drawnBefore = false;
    for (int i = 0; i + 2 < count; ++i) {
        CChartPoint a = p[std::size_t(i)];
        CChartPoint b = p[std::size_t(i) + 1];
        // The cut copies only decide whether the segment shows; the drawing below uses the whole
        // points, so the corners stay in place.
        if (clipping && !Clip(a, b, window)) {
            drawnBefore = false;
            continue;
        }
        // After a skipped segment the current point is stale, so drawing resumes at this segment's
        // start.
        if (!drawnBefore)
            dc.MoveTo(p[std::size_t(i)]);
        const CChartPoint corner = p[std::size_t(i) + 1];
        CornerTo(dc, corner.x, corner.y,
                 CornerCode(p[std::size_t(i)], p[std::size_t(i) + 1], p[std::size_t(i) + 2]), cornerStyle,
                 cornerSize);
        drawnBefore = true;
    }
    // Also reached with just two points, when the loop never runs.
    if (!drawnBefore)
        dc.MoveTo(p[std::size_t(count) - 2]);
    dc.LineTo(p.back());
    CArrow none;
    CArrow::Draw(dc, styleSet, p[0], p[1], startArrow, none);
    CArrow::Draw(dc, styleSet, p[std::size_t(count) - 2], p.back(), none, endArrow);
}
