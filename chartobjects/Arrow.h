#pragma once

// An arrow head on a line end. Its size is in twips; at 144 units per inch a
// size of 144 gives s = 14 and t = s / 3 = 4. The heads from the triangle on
// shorten the line so their tip lies at its end (a barbed head: by 2t = 8);
// their off forms, and the open V, also stand off the box by 2t. Circles and
// squares are drawn unturned, every other head turns with its line.

#include "chartobjects/ArrowStyle.h"
#include "chartobjects/ChartGeometry.h"
#include "chartobjects/ChartObject.h"
#include "chartobjects/ColorSet.h"

#include <vector>

class CChartDC;
class CStyleSet;

class CArrow : public CChartObject
{
public:
    enum Figure { None, Circle, Square, Polygon, OpenV };

    const CChartClass* GetRuntimeClass() const override;
    static const CChartClass classRecord;

    ArrowStyle GetStyle() const { return m_style; }
    void SetStyle(ArrowStyle s) { m_style = s; }
    int GetSize() const { return m_size; }
    void SetSize(int twips) { m_size = twips; }
    ChartColor GetOutlineColor() const { return m_outline; }
    void SetOutlineColor(ChartColor c) { m_outline = c; }
    ChartColor GetFillColor() const { return m_fill; }
    void SetFillColor(ChartColor c) { m_fill = c; }

    bool IsArrowNeeded() const { return GetArrowFigure(m_style) != None; }
    bool IsArrowRotated() const { return m_style < ArrowStyle::None || m_style > ArrowStyle::OffSquare; }
    int GetArrowLength(int resolution) const;
    int GetArrowOffset(int resolution) const;
    // The head's figure and its points in its own frame (origin at the line's
    // end, x pointing back along the line).
    Figure GetArrowPoints(std::vector<CChartPoint>& points, int resolution) const;
    // to moved towards from by the arrow length; to itself for a line of no length.
    CChartPoint ReduceByArrowLength(CChartPoint from, CChartPoint to, int resolution) const;
    // Where a line from far to near ends against rect (see the class comment).
    CChartPoint CalculateIntersect(const CChartRect& rect, CChartPoint far, CChartPoint near,
                                   int resolution) const;

    // Draws the head at point; (cos, sin) is the unit vector from the line's end towards its start.
    void Draw(CChartDC& dc, const CStyleSet& styleSet, bool isStart, bool rotated, CChartPoint point,
              double cos, double sin) const;
    static void Draw(CChartDC& dc, const CStyleSet& styleSet, CChartPoint start, CChartPoint end,
                     const CArrow& startArrow, const CArrow& endArrow);

private:
    static Figure GetArrowFigure(ArrowStyle style);

    ArrowStyle m_style = ArrowStyle::None;
    int m_size = 144;
    ChartColor m_outline = 0;
    ChartColor m_fill = 0;
};
