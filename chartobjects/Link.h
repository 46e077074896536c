#pragma once

// A cross link drawn over the tree between two items or free points: a
// straight line, or a snake through way points, with a free label and an
// optional boxed label. A free end of a straight link reads its point from
// a way point that packs x in the low and y in the high 16 bits (both
// signed): 0x0014000A is (10, 20). A snake's way points hold x and y in
// consecutive entries.

#include "chartobjects/ChartGeometry.h"
#include "chartobjects/ChartObject.h"
#include "chartobjects/ColorSet.h"
#include "chartobjects/Line.h"

#include <cstdint>
#include <string>
#include <vector>

class CChartDC;
class CStyleSet;
class CTreeItem;

class CLink : public CChartObject
{
public:
    enum Path { Straight = 0, Snake = 1 };

    const CChartClass* GetRuntimeClass() const override;
    static const CChartClass classRecord;

    CTreeItem* From() const { return m_from; }
    CTreeItem* To() const { return m_to; }
    void SetFrom(CTreeItem* item) { m_from = item; }
    void SetTo(CTreeItem* item) { m_to = item; }
    int GetPath() const { return m_path; }
    void SetPath(int p) { m_path = p; }
    CLine::CornerStyle GetCornerStyle() const { return m_cornerStyle; }
    void SetCornerStyle(CLine::CornerStyle s) { m_cornerStyle = s; }
    int GetCornerSize() const { return m_cornerSize; }
    int GetCornerSize(int resolution) const { return MulDiv(m_cornerSize, resolution, 1440); }
    void SetCornerSize(int twips) { m_cornerSize = twips; }
    CLine& Line() { return m_line; }
    const CLine& Line() const { return m_line; }
    std::vector<std::int32_t>& WayPoints() { return m_wayPoints; }
    const std::vector<std::int32_t>& WayPoints() const { return m_wayPoints; }
    static std::int32_t PackPoint(CChartPoint p)
    {
        return std::int32_t(std::uint32_t(std::uint16_t(p.x)) | std::uint32_t(std::uint16_t(p.y)) << 16);
    }
    static CChartPoint UnpackPoint(std::int32_t v)
    {
        return {std::int16_t(std::uint32_t(v) & 0xFFFF), std::int16_t(std::uint32_t(v) >> 16)};
    }

    const std::string& GetLabel() const { return m_label; }
    void SetLabel(const char* text) { m_label = text ? text : ""; }
    void FreeLabel() { m_label.clear(); }
    CChartPoint GetLabelPos() const { return m_labelPos; }
    void SetLabelPos(CChartPoint p) { m_labelPos = p; }
    int GetLabelAlignment() const { return m_labelAlignment; }
    void SetLabelAlignment(int a) { m_labelAlignment = a; }
    ChartColor GetLabelColor() const { return m_labelColour; }
    void SetLabelColor(ChartColor c) { m_labelColour = c; }
    const std::string& GetArrowLabel() const { return m_arrowLabel; }
    void SetArrowLabel(const char* text) { m_arrowLabel = text ? text : ""; }
    void FreeArrowLabel() { m_arrowLabel.clear(); }
    void SetArrowLabelColors(ChartColor text, ChartColor fill, ChartColor edge)
    {
        m_arrowTextColour = text;
        m_arrowFillColour = fill;
        m_arrowEdgeColour = edge;
    }
    CChartRect& ArrowLabelRect() { return m_arrowLabelRect; }

    void Draw(CChartDC& dc, CChartPoint offset, const CStyleSet& styleSet) const;

private:
    void DrawDiagonal(CChartDC& dc, CChartPoint offset, const CStyleSet& styleSet) const;
    void DrawSnake(CChartDC& dc, CChartPoint offset, const CStyleSet& styleSet) const;

    CTreeItem* m_from = nullptr; // not owned
    CTreeItem* m_to = nullptr;   // not owned
    int m_path = Straight;
    CLine::CornerStyle m_cornerStyle = CLine::CornerStyle::RightAngle;
    int m_cornerSize = 60;
    CLine m_line;
    std::vector<std::int32_t> m_wayPoints;
    std::string m_label;
    CChartPoint m_labelPos;
    int m_labelAlignment = 0;
    ChartColor m_labelColour = 0;
    std::string m_arrowLabel;
    ChartColor m_arrowTextColour = 0;
    ChartColor m_arrowFillColour = 0xFFFFFF;
    ChartColor m_arrowEdgeColour = 0;
    CChartRect m_arrowLabelRect;
};
