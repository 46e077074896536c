/*
 * Works out how far a box's border reaches, where its shadow falls and which outline is drawn.
 * CBorder asks its CBorderEdge members for their depths when it grows a box, and the shape code in
 * m_shape decides both whether the box grows and what DrawShape sends to the drawing context.
 */
#include "chart/Border.h"

#include "chart/ChartDC.h"

#include <algorithm>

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
    const bool across = side == Top || side == Bottom;
    const int length = across ? rect.Width() : rect.Height();
    const int other = across ? rect.Height() : rect.Width();
    // A negative m_depth is a percentage of the side's own length: -10 on the top of a box 200
    // wide gives 20. For shapes 2 and 3 the cap below then limits that to the box height, so a
    // height of 15 yields 15.
    int depth = m_depth >= 0 ? GetDepth(resolution) : MulDiv(length, -m_depth, 100);
    if (m_shape == 2 || m_shape == 3)
        depth = std::min(depth, other);
    return depth;
}

CChartRect CBorder::AddBox(const CChartRect& rect, int resolution) const
{
    if (m_shape != 0 && m_shape != 3 && m_shape != 4)
        return rect;
    CChartRect grown = rect;
    // Depths are measured on rect, not on grown, so widening one side cannot alter a percentage
    // depth on the next.
    grown.top -= m_edges[CBorderEdge::Top].EffectiveDepth(CBorderEdge::Top, rect, resolution);
    grown.left -= m_edges[CBorderEdge::Left].EffectiveDepth(CBorderEdge::Left, rect, resolution);
    grown.bottom += m_edges[CBorderEdge::Bottom].EffectiveDepth(CBorderEdge::Bottom, rect, resolution);
    grown.right += m_edges[CBorderEdge::Right].EffectiveDepth(CBorderEdge::Right, rect, resolution);
    return grown;
}

CChartRect CBorder::ShiftForShadow(const CChartRect& rect, int resolution) const
{
    const int d = GetShadowDepth(resolution);
    // Signs for x and y, indexed by direction less one: 1 is down left, 2 down right, 3 up left, 4
    // up right.
    static const int moves[4][2] = {{-1, 1}, {1, 1}, {-1, -1}, {1, -1}};
    if (d <= 0 || m_shadowDirection < 1 || m_shadowDirection > 4)
        return {};
    CChartRect moved = rect;
    moved.Offset(moves[m_shadowDirection - 1][0] * d, moves[m_shadowDirection - 1][1] * d);
    return moved;
}

void CBorder::DrawShape(CChartDC& dc, const CChartRect& r) const
{
    switch (m_shape) {
    case 0:
    case 3: {
        const CChartPoint corners[4] = {
            {r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}};
        dc.Polygon(corners, 4);
        break;
    }
    case 1:
    case 4:
        dc.RoundRect(r, r.Height() / 4, r.Height() / 4);
        break;
    default:
        dc.Ellipse(r);
        break;
    }
}
