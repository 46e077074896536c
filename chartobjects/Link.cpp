/*
 * Draws a cross link in layers: first the line, then the free label, then the boxed label, so that
 * the labels cover the line. The line's ends come from the linked items or, where an item is
 * missing, from the way points, and everything is shifted by the caller's offset before CLine cuts
 * the ends and draws the strokes and heads. The two paths read the way points differently: a
 * straight line unpacks one entry per point, a snake takes two.
 */
#include "chartobjects/Link.h"

#include "chartobjects/ChartDC.h"
#include "chartobjects/ConnectionPoint.h"
#include "chartobjects/StyleSet.h"
#include "chartobjects/TreeItem.h"

#include <algorithm>

const CChartClass CLink::classRecord = {"CLink", 0x80000000, &CChartObject::classRecord,
                                        [] { return static_cast<CChartObject*>(new CLink); }};

namespace {

CChartPoint Offset(CChartPoint p, CChartPoint by)
{
    return {p.x + by.x, p.y + by.y};
}

CChartRect Offset(CChartRect r, CChartPoint by)
{
    r.Offset(by.x, by.y);
    return r;
}

} // namespace

const CChartClass* CLink::GetRuntimeClass() const
{
    return &classRecord;
}

void CLink::Draw(CChartDC& dc, CChartPoint offset, const CStyleSet& styleSet) const
{
    // A snake needs one whole way point (two entries); with less it is drawn straight.
    if (m_path == Snake && m_wayPoints.size() >= 2)
        DrawSnake(dc, offset, styleSet);
    else
        DrawDiagonal(dc, offset, styleSet);
    const CColorSet& colours = styleSet.GetColorSet();
    if (!m_label.empty())
        dc.TextOut(Offset(m_labelPos, offset), m_label, m_labelAlignment,
                   colours.GetColor(m_labelColour, true));
    if (!m_arrowLabel.empty() && !m_arrowLabelRect.IsEmpty()) {
        const CChartRect r = Offset(m_arrowLabelRect, offset);
        // With the shorter side as corner size the box gets fully rounded ends. No font is
        // selected here, so the caller's current one sets the text height.
        const int corner = std::min(r.Width(), r.Height());
        dc.SetPen(ChartPen::Solid, 1, colours.GetColor(m_arrowEdgeColour, true));
        dc.SetBrush(colours.GetColor(m_arrowFillColour, false));
        dc.RoundRect(r, corner, corner);
        const int textHeight = dc.TextExtent(m_arrowLabel).y;
        // Centred both ways: in a box with top 100 and height 20, text 14 high starts at 100 + (20
        // - 14) / 2 = 103.
        dc.TextOut({(r.left + r.right) / 2, r.top + (r.Height() - textHeight) / 2}, m_arrowLabel,
                   TextAlign::Centre, colours.GetColor(m_arrowTextColour, true));
    }
}

void CLink::DrawDiagonal(CChartDC& dc, CChartPoint offset, const CStyleSet& styleSet) const
{
    const TreeOrientation orientation = styleSet.GetOrientation();
    CChartPoint start;
    CChartPoint end;
    CChartRect startRect;
    CChartRect endRect;
    // An item end aims at the item's centre and hands over the connector rectangle for the line to
    // be cut at. A free end leaves its rectangle as constructed.
    if (m_from) {
        start = Offset(m_from->ConPoint(ConnectionPoint::Centre, orientation), offset);
        startRect = Offset(m_from->GetConnectorRect(), offset);
    } else if (!m_wayPoints.empty()) {
        start = Offset(UnpackPoint(m_wayPoints[0]), offset);
    } else {
        return;
    }
    if (m_to) {
        end = Offset(m_to->ConPoint(ConnectionPoint::Centre, orientation), offset);
        endRect = Offset(m_to->GetConnectorRect(), offset);
    } else {
        // A free end follows a free or item start in the way points; a missing entry draws nothing.
        const std::size_t entry = 1;
        // The free end is entry 1 even when the start is an item and entry 0 goes unread, so such
        // a link still needs two entries.
        if (m_wayPoints.size() <= entry)
            return;
        end = Offset(UnpackPoint(m_wayPoints[entry]), offset);
    }
    m_line.Draw(dc, styleSet, true, start, end, startRect, endRect);
}

void CLink::DrawSnake(CChartDC& dc, CChartPoint offset, const CStyleSet& styleSet) const
{
    const TreeOrientation orientation = styleSet.GetOrientation();
    std::vector<CChartPoint> points;
    // The entries 10, 20, 30, 20 give (10, 20) and (30, 20); an odd last entry is ignored. Draw
    // has checked for two entries, so points is not empty and front() and back() below are valid.
    for (std::size_t i = 0; i + 1 < m_wayPoints.size(); i += 2)
        points.push_back(Offset(CChartPoint{m_wayPoints[i], m_wayPoints[i + 1]}, offset));
    // An item end leaves the item from its centre, square to the nearest way point.
    auto itemPoint = [&](const CTreeItem& item, CChartPoint wayPoint) {
        const CChartPoint centre = Offset(item.ConPoint(ConnectionPoint::Centre, orientation), offset);
        const CChartRect rect = Offset(item.GetConnectorRect(), offset);
        // For an item from (0, 0) to (100, 40) with its centre at (50, 20), the way point (150,
        // 30) lies beside it and gives (50, 30), a level segment. The way point (70, 90) lies
        // within its width and gives (70, 20), a vertical one.
        if (wayPoint.x < rect.left || wayPoint.x >= rect.right)
            return CChartPoint{centre.x, wayPoint.y};
        return CChartPoint{wayPoint.x, centre.y};
    };
    CChartRect startRect;
    CChartRect endRect;
    if (m_from) {
        points.insert(points.begin(), itemPoint(*m_from, points.front()));
        startRect = Offset(m_from->GetConnectorRect(), offset);
    }
    if (m_to) {
        points.push_back(itemPoint(*m_to, points.back()));
        endRect = Offset(m_to->GetConnectorRect(), offset);
    }
    // A lone way point without items makes a single point, for which CLine draws nothing.
    m_line.DrawSnake(dc, styleSet, startRect, endRect, points.data(), int(points.size()), m_cornerStyle,
                     GetCornerSize(styleSet.GetResolution()), m_line.ArrowFrom(), m_line.ArrowTo());
}
