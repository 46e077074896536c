/*
 * Draws a box's border in passes for shadow, interior and edge, and works out how far the border
 * grows the box. A plain rectangle can carry a separate shape on each of its four sides; a double
 * border instead uses the side depths as the distance to a second outline. Side shapes are
 * described once in a strip along the side, and SidePoint turns them into place. The passes share
 * one drawing context and change its pen and brush, so each sets its own before drawing.
 */
#include "chartobjects/Border.h"

#include "chartobjects/ChartDC.h"
#include "chartobjects/StyleSet.h"

#include <algorithm>
#include <cstddef>
#include <vector>

const CChartClass CBorderEdge::classRecord = {"CBorderEdge", 0x80000000, &CChartObject::classRecord,
                                              [] { return static_cast<CChartObject*>(new CBorderEdge); }};
const CChartClass CBorder::classRecord = {"CBorder", 0x80000000, &CChartObject::classRecord,
                                          [] { return static_cast<CChartObject*>(new CBorder); }};

const CChartClass* CBorderEdge::GetRuntimeClass() const
{
    return &classRecord;
}

const CChartClass* CBorder::GetRuntimeClass() const
{
    return &classRecord;
}

int CBorderEdge::EffectiveDepth(int side, const CChartRect& rect, int resolution) const
{
    // A negative depth is a percentage of the side's own length: -25 on a top 200 wide gives 50.
    // Curved edges reach as far into the box as out of it, so their depth is capped at the box's
    // other dimension and they stop at the opposite side.
    const bool across = side == Top || side == Bottom;
    const int length = across ? rect.Width() : rect.Height();
    const int other = across ? rect.Height() : rect.Width();
    int depth = m_depth >= 0 ? GetDepth(resolution) : MulDiv(length, -m_depth, 100);
    if (m_shape == Shape::CurvedRectangle || m_shape == Shape::Curve)
        depth = std::min(depth, other);
    return depth;
}

CChartRect CBorder::AddBox(const CChartRect& rect, int resolution) const
{
    if (m_shape != Shape::Rectangle && !IsDouble())
        return rect;
    // Each depth is measured on the original rect, not the grown one, so the order of the sides
    // does not matter and percentages do not build on each other. Single curved shapes have no
    // outer room and come back unchanged.
    CChartRect grown = rect;
    grown.top -= m_edges[CBorderEdge::Top].EffectiveDepth(CBorderEdge::Top, rect, resolution);
    grown.left -= m_edges[CBorderEdge::Left].EffectiveDepth(CBorderEdge::Left, rect, resolution);
    grown.bottom += m_edges[CBorderEdge::Bottom].EffectiveDepth(CBorderEdge::Bottom, rect, resolution);
    grown.right += m_edges[CBorderEdge::Right].EffectiveDepth(CBorderEdge::Right, rect, resolution);
    return grown;
}

CChartRect CBorder::ShiftForShadow(const CChartRect& rect, int resolution) const
{
    const int d = GetShadowDepth(resolution);
    // By direction from BottomLeft: the steps across and down.
    static const int moves[4][2] = {{-1, 1}, {1, 1}, {-1, -1}, {1, -1}};
    // The range check has to come before the table is indexed, as the direction minus 1 must lie
    // from 0 to 3. An empty rectangle means no shadow, and DrawShadow tests for it. Direction 2
    // with a depth of 6 moves the box 6 right and 6 down.
    if (d <= 0 || m_shadowDirection < ShadowDirection::BottomLeft ||
        m_shadowDirection > ShadowDirection::TopRight)
        return {};
    const auto move = static_cast<std::size_t>(m_shadowDirection) - 1;
    CChartRect moved = rect;
    moved.Offset(moves[move][0] * d, moves[move][1] * d);
    return moved;
}

void CBorder::DrawShape(CChartDC& dc, const CChartRect& r) const
{
    switch (m_shape) {
    case Shape::Rectangle:
    case Shape::DoubleRectangle: {
        const CChartPoint corners[4] = {
            {r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}};
        dc.Polygon(corners, 4);
        break;
    }
    case Shape::CurvedRectangle:
    case Shape::DoubleCurvedRectangle:
        dc.RoundRect(r, r.Height() / 4, r.Height() / 4);
        break;
    default:
        dc.Ellipse(r);
        break;
    }
}

namespace {

// Fills reach this far past the visible window so that nothing cut shows.
constexpr int kBorderFillReach = 50;

// A point of side's strip: along runs clockwise from the side's start, out
// away from the box (the top runs left to right, the right top to bottom).
CChartPoint SidePoint(const CChartRect& r, int side, int along, int out)
{
    // For a box from (0, 0) to (100, 40), along 10 and out 5 gives (10, -5) on the top, (105, 10)
    // on the right, (90, 45) on the bottom and (-5, 30) on the left, so one list of points fits
    // any side.
    switch (side) {
    case CBorderEdge::Top:
        return {r.left + along, r.top - out};
    case CBorderEdge::Right:
        return {r.right + out, r.top + along};
    case CBorderEdge::Bottom:
        return {r.right - along, r.bottom + out};
    default:
        return {r.left - out, r.bottom - along};
    }
}

CChartRect SideRect(const CChartRect& r, int side, int length, int outFrom, int outTo)
{
    const CChartPoint a = SidePoint(r, side, 0, outFrom);
    const CChartPoint b = SidePoint(r, side, length, outTo);
    // The two corners come in a different order from side to side, so they are sorted here. A
    // negative outTo reaches into the box.
    CChartRect rect{a.x, a.y, b.x, b.y};
    rect.Normalize();
    return rect;
}

} // namespace

void CBorderEdge::Draw(CChartDC& dc, const CChartRect& rect, int side, const CStyleSet& styleSet) const
{
    Draw(dc, rect, side, styleSet.GetResolution(), styleSet.GetColorSet().GetColor(m_borderColour, true),
         styleSet.GetColorSet().GetColor(m_fillColour, false));
}

void CBorderEdge::Draw(CChartDC& dc, const CChartRect& rect, int side, int resolution,
                       ChartColor borderColour, ChartColor fillColour) const
{
    if (m_shape <= Shape::None || m_shape > Shape::SplitCracker)
        return;
    const int depth = EffectiveDepth(side, rect, resolution);
    const int length = side == Top || side == Bottom ? rect.Width() : rect.Height();
    const int mid = length / 2;
    auto at = [&](int along, int out) { return SidePoint(rect, side, along, out); };
    const int width = GetWidth(resolution);
    switch (m_shape) {
    case Shape::Rectangle: {
        dc.SetPen(ChartPen::Solid, 1, fillColour);
        dc.SetBrush(fillColour);
        dc.Rectangle(SideRect(rect, side, length, 0, depth));
        const CChartPoint outline[] = {at(0, 0), at(0, depth), at(length, depth), at(length, 0)};
        dc.SetPen(m_penStyle, width, borderColour);
        dc.Polyline(outline, 4);
        return;
    }
    case Shape::CurvedRectangle:
    case Shape::Curve:
        dc.SetPen(m_penStyle, width, borderColour);
        dc.SetBrush(fillColour);
        // The strip runs from depth outside the side to depth inside it. DrawInterior fills the
        // box after the edges, which covers the inner half and leaves the outer one showing.
        if (m_shape == Shape::CurvedRectangle)
            dc.RoundRect(SideRect(rect, side, length, depth, -depth), 2 * depth, 2 * depth);
        else
            dc.Ellipse(SideRect(rect, side, length, depth, -depth));
        return;
    default:
        break;
    }
    std::vector<CChartPoint> points;
    switch (m_shape) {
    case Shape::Fillet:
        points = {at(0, 0), at(depth, depth), at(length - depth, depth), at(length, 0)};
        break;
    case Shape::Triangle:
        points = {at(0, 0), at(mid, depth), at(length, 0)};
        break;
    case Shape::RisingSlope:
        points = {at(0, 0), at(length, depth), at(length, 0)};
        break;
    case Shape::FallingSlope:
        points = {at(0, 0), at(0, depth), at(length, 0)};
        break;
    case Shape::Cracker:
        // The middle dips to half the depth, while the default case dips to the box itself and so
        // leaves two separate peaks.
        points = {at(0, 0), at(0, depth), at(mid, depth / 2), at(length, depth), at(length, 0)};
        break;
    default:
        points = {at(0, 0), at(0, depth), at(mid, 0), at(length, depth), at(length, 0)};
        break;
    }
    // The fill uses a pen of its own colour, so no border line shows along the base where the
    // shape meets the box.
    dc.SetPen(ChartPen::Solid, 1, fillColour);
    dc.SetBrush(fillColour);
    dc.Polygon(points.data(), int(points.size()));
    // The base on the box's side stays undrawn.
    dc.SetPen(m_penStyle, width, borderColour);
    dc.Polyline(points.data(), int(points.size()));
}

void CBorder::DrawInterior(CChartDC& dc, const CChartRect& box, const CStyleSet& styleSet) const
{
    const int res = styleSet.GetResolution();
    const CColorSet& colours = styleSet.GetColorSet();
    dc.SetPen(ChartPen::None, 0, 0);
    if (IsDouble()) {
        // The band between the two outlines takes the top edge's fill colour; it is painted across
        // the whole outer box and the inner fill then covers the middle.
        dc.SetBrush(colours.GetColor(m_edges[CBorderEdge::Top].GetFillColor(), false));
        DrawShapeClipped(dc, AddBox(box, res), kBorderFillReach);
    }
    if (m_shape == Shape::Rectangle)
        for (int side = 0; side < 4; ++side)
            m_edges[std::size_t(side)].Draw(dc, box, side, styleSet);
    // Drawing the edges has changed the pen and brush, so both are set again. The box fill comes
    // last because curved edges reach into it.
    dc.SetPen(ChartPen::None, 0, 0);
    dc.SetBrush(colours.GetColor(m_fillColour, false));
    DrawShapeClipped(dc, box, kBorderFillReach);
}

void CBorder::DrawEdge(CChartDC& dc, const CChartRect& box, const CStyleSet& styleSet) const
{
    if (m_penStyle == ChartPen::None)
        return;
    const int res = styleSet.GetResolution();
    dc.SetPen(m_penStyle, GetWidth(res), styleSet.GetColorSet().GetColor(m_colour, true));
    dc.SetHollowBrush();
    // Outlines reach a little further, so a cut edge never shows inside the window.
    DrawShapeClipped(dc, box, res);
    if (IsDouble())
        DrawShapeClipped(dc, AddBox(box, res), res);
}

void CBorder::DrawShadow(CChartDC& dc, const CChartRect& box, const CStyleSet& styleSet) const
{
    const int res = styleSet.GetResolution();
    const CChartRect moved = ShiftForShadow(box, res);
    if (moved.IsEmpty())
        return;
    const ChartColor shadow = styleSet.GetColorSet().GetColor(m_shadowColour, true);
    dc.SetPen(ChartPen::Solid, GetWidth(res), shadow);
    dc.SetBrush(shadow);
    // The shadow repeats the side shapes at the moved place, with one colour for line and fill.
    // Moving keeps width and height, so percentage depths come out as on the box.
    if (m_shape == Shape::Rectangle)
        for (int side = 0; side < 4; ++side)
            m_edges[std::size_t(side)].Draw(dc, moved, side, res, shadow, shadow);
    dc.SetPen(ChartPen::Solid, GetWidth(res), shadow);
    dc.SetBrush(shadow);
    DrawShapeClipped(dc, IsDouble() ? AddBox(moved, res) : moved, kBorderFillReach);
}

void CBorder::DrawShapeClipped(CChartDC& dc, const CChartRect& rect, int margin) const
{
    CChartRect window;
    if (!dc.GetWindow(window)) {
        DrawShape(dc, rect);
        return;
    }
    window.Inflate(margin, margin);
    if (rect.right < window.left || rect.left > window.right || rect.bottom < window.top ||
        rect.top > window.bottom)
        return;
    // Only straight-sided shapes are cut to the window; cutting an ellipse or a rounded box would
    // change its curve.
    if (m_shape != Shape::Rectangle && m_shape != Shape::DoubleRectangle) {
        DrawShape(dc, rect);
        return;
    }
    // With a window from 0 to 1000 and a margin of 50, a box from -5000 to 5000 is cut to -50 and
    // 1050, which leaves the cut sides out of view.
    const CChartRect cut{std::max(rect.left, window.left), std::max(rect.top, window.top),
                         std::min(rect.right, window.right), std::min(rect.bottom, window.bottom)};
    DrawShape(dc, cut);
}

void CBorder::DrawDiagonal(CChartDC& dc, const CChartRect& box, const CStyleSet& styleSet, bool topLeft,
                           bool topRight) const
{
    if (!topLeft && !topRight)
        return;
    // Rounded shapes leave the corners of the box empty, so the line ends are drawn in: a height
    // of 160 gives 160 / 16 - 1 = 9 units on both axes.
    const int inset = m_shape == Shape::CurvedRectangle || m_shape == Shape::DoubleCurvedRectangle
                          ? box.Height() / 16 - 1
                          : 0;
    dc.SetPen(ChartPen::Solid, 1, styleSet.GetColorSet().GetColor(m_colour, true));
    if (topLeft) {
        dc.MoveTo({box.left + inset, box.top + inset});
        dc.LineTo({box.right - inset, box.bottom - inset});
    }
    if (topRight) {
        dc.MoveTo({box.right - inset, box.top + inset});
        dc.LineTo({box.left + inset, box.bottom - inset});
    }
}

void CBorder::ToggleHighlight(CChartDC& dc, const CChartRect& box, const CStyleSet&) const
{
    // Inverting the same shape twice restores what was there, so box and shape have to match
    // between switching on and off. Invert is turned off at the end, or later drawing on this
    // context would invert too.
    dc.SetPen(ChartPen::None, 0, 0);
    dc.SetBrush(0);
    dc.SetInvert(true);
    DrawShape(dc, box);
    dc.SetInvert(false);
}
