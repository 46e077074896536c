#pragma once

// A line between two boxes (or free points) with a head at each end, drawn
// in its pen style (ChartPen), colour and width in twips (0 a hairline). A
// snake runs through way points turning its corners square, bevelled or
// round (CornerStyle), at a given size.

#include "chartobjects/Arrow.h"
#include "chartobjects/ChartGeometry.h"
#include "chartobjects/ChartObject.h"
#include "chartobjects/ColorSet.h"

class CChartDC;
class CStyleSet;

class CLine : public CChartObject
{
public:
    const CChartClass* GetRuntimeClass() const override;
    static const CChartClass classRecord;

    ChartColor GetColor() const { return m_colour; }
    void SetColor(ChartColor c) { m_colour = c; }
    int GetStyle() const { return m_style; }
    void SetStyle(int s) { m_style = s; }
    int GetWidth() const { return m_width; }
    void SetWidth(int twips) { m_width = twips; }
    int GetWidth(int resolution) const { return MulDiv(m_width, resolution, 1440); }
    CArrow& ArrowFrom() { return m_from; }
    const CArrow& ArrowFrom() const { return m_from; }
    CArrow& ArrowTo() { return m_to; }
    const CArrow& ArrowTo() const { return m_to; }

    void Draw(CChartDC& dc, const CStyleSet& styleSet, bool withArrows, CChartPoint start, CChartPoint end,
              const CChartRect& startRect, const CChartRect& endRect) const;
    void DrawArrows(CChartDC& dc, const CStyleSet& styleSet, CChartPoint start, CChartPoint end,
                    const CChartRect& startRect, const CChartRect& endRect) const;
    // How a line turns its corners: square, cut across, or (any other number) rounded.
    enum class CornerStyle : int { RightAngle = 0, Diagonal = 1, Curve = 2 };

    void DrawSnake(CChartDC& dc, const CStyleSet& styleSet, const CChartRect& startRect,
                   const CChartRect& endRect, const CChartPoint* points, int count, CornerStyle cornerStyle,
                   int cornerSize, const CArrow& startArrow, const CArrow& endArrow) const;
    // Which way a snake runs into a corner and turns there (y grows down).
    enum class SnakeCorner {
        RightThenDown,
        RightThenUp,
        LeftThenDown,
        LeftThenUp,
        DownThenLeft,
        DownThenRight,
        UpThenLeft,
        UpThenRight,
    };
    static void CornerTo(CChartDC& dc, int x, int y, SnakeCorner corner, CornerStyle cornerStyle,
                         int cornerSize);
    // The corner of the segment p0..p1 followed by p2.
    static SnakeCorner CornerCode(CChartPoint p0, CChartPoint p1, CChartPoint p2);
    // Cuts a horizontal or vertical segment to rect; false when it lies wholly outside.
    static bool Clip(CChartPoint& p1, CChartPoint& p2, const CChartRect& rect);

private:
    void SelectPen(CChartDC& dc, const CStyleSet& styleSet) const;

    ChartColor m_colour = 0;
    int m_style = 0;
    int m_width = 0;
    CArrow m_from;
    CArrow m_to;
};
