#pragma once

// A box's border: its shape, outline, fill, shadow and, on rectangular
// shapes, an ornament on each side (CBorderEdge). Lengths are twips; an edge depth of -50 is half the side's
// length (100 units on a side 200 units long).

#include "chartobjects/ChartGeometry.h"
#include "chartobjects/ChartObject.h"
#include "chartobjects/ColorSet.h"

#include <array>

class CChartDC;
class CStyleSet;

class CBorderEdge : public CChartObject
{
public:
    enum Side { Top = 0, Left = 1, Bottom = 2, Right = 3 };
    // The ornament on a side; None (or a number outside the set) draws nothing.
    enum class Shape : int {
        None = 0,
        Rectangle = 1,
        CurvedRectangle = 2,
        Curve = 3,
        Fillet = 4,
        Triangle = 5,
        RisingSlope = 6,
        FallingSlope = 7,
        Cracker = 8,
        SplitCracker = 9,
    };

    const CChartClass* GetRuntimeClass() const override;
    static const CChartClass classRecord;

    Shape GetShape() const { return m_shape; }
    void SetShape(Shape s) { m_shape = s; }
    int GetDepth() const { return m_depth; }
    void SetDepth(int twips) { m_depth = twips; }
    int GetDepth(int resolution) const { return MulDiv(m_depth, resolution, 1440); }
    int GetWidth(int resolution) const { return MulDiv(m_width, resolution, 1440); }
    void SetWidth(int twips) { m_width = twips; }
    int GetPenStyle() const { return m_penStyle; }
    void SetPenStyle(int s) { m_penStyle = s; }
    ChartColor GetBorderColor() const { return m_borderColour; }
    void SetBorderColor(ChartColor c) { m_borderColour = c; }
    ChartColor GetFillColor() const { return m_fillColour; }
    void SetFillColor(ChartColor c) { m_fillColour = c; }

    int EffectiveDepth(int side, const CChartRect& rect, int resolution) const;
    // The ornament in the strip just outside side of rect, in the edge's own colours.
    void Draw(CChartDC& dc, const CChartRect& rect, int side, const CStyleSet& styleSet) const;
    void Draw(CChartDC& dc, const CChartRect& rect, int side, int resolution, ChartColor borderColour,
              ChartColor fillColour) const;

private:
    Shape m_shape = Shape::None;
    int m_width = 0;
    int m_penStyle = 0;
    int m_depth = 0;
    ChartColor m_borderColour = 0;
    ChartColor m_fillColour = 0xFFFFFF;
};

class CBorder : public CChartObject
{
public:
    // The outline; a number past DoubleCurvedRectangle draws an ellipse.
    enum class Shape : int {
        Rectangle = 0,
        CurvedRectangle = 1,
        Ellipse = 2,
        DoubleRectangle = 3,
        DoubleCurvedRectangle = 4,
    };
    // Where the shadow falls; None, or a number outside the set, casts none.
    enum class ShadowDirection : int { None = 0, BottomLeft = 1, BottomRight = 2, TopLeft = 3, TopRight = 4 };

    const CChartClass* GetRuntimeClass() const override;
    static const CChartClass classRecord;

    Shape GetShape() const { return m_shape; }
    void SetShape(Shape s) { m_shape = s; }
    int GetWidth(int resolution) const { return MulDiv(m_width, resolution, 1440); }
    void SetWidth(int twips) { m_width = twips; }
    int GetPenStyle() const { return m_penStyle; }
    void SetPenStyle(int s) { m_penStyle = s; }
    ShadowDirection GetShadowDirection() const { return m_shadowDirection; }
    void SetShadowDirection(ShadowDirection d) { m_shadowDirection = d; }
    int GetShadowDepth(int resolution) const { return MulDiv(m_shadowDepth, resolution, 1440); }
    void SetShadowDepth(int twips) { m_shadowDepth = twips; }
    ChartColor GetColor() const { return m_colour; }
    void SetColor(ChartColor c) { m_colour = c; }
    ChartColor GetShadowColor() const { return m_shadowColour; }
    void SetShadowColor(ChartColor c) { m_shadowColour = c; }
    ChartColor GetFillColor() const { return m_fillColour; }
    void SetFillColor(ChartColor c) { m_fillColour = c; }
    CBorderEdge& GetEdge(int i) { return m_edges[std::size_t(i >= 0 && i < 4 ? i : 0)]; }
    const CBorderEdge& GetEdge(int i) const { return m_edges[std::size_t(i >= 0 && i < 4 ? i : 0)]; }

    // rect grown by the edge depths on rectangular shapes.
    CChartRect AddBox(const CChartRect& rect, int resolution) const;
    // rect moved to the shadow's place; empty without a shadow.
    CChartRect ShiftForShadow(const CChartRect& rect, int resolution) const;
    void DrawShape(CChartDC& dc, const CChartRect& rect) const;
    // Fill (with the band of double shapes and the edge ornaments), outline and shadow of the border round
    // box.
    void DrawInterior(CChartDC& dc, const CChartRect& box, const CStyleSet& styleSet) const;
    void DrawEdge(CChartDC& dc, const CChartRect& box, const CStyleSet& styleSet) const;
    void DrawShadow(CChartDC& dc, const CChartRect& box, const CStyleSet& styleSet) const;
    // A one-pixel diagonal in the border colour from the top-left and/or top-right corner.
    void DrawDiagonal(CChartDC& dc, const CChartRect& box, const CStyleSet& styleSet, bool topLeft,
                      bool topRight) const;
    // Inverts the shape: a second call restores the screen.
    void ToggleHighlight(CChartDC& dc, const CChartRect& box, const CStyleSet& styleSet) const;
    void CopyFrom(const CBorder& other) { *this = other; }

private:
    // Draws the shape when rect meets the visible window grown by margin; a
    // rectangular shape is cut to that window so huge boxes stay in range.
    void DrawShapeClipped(CChartDC& dc, const CChartRect& rect, int margin) const;
    // The double shapes draw a band, filled with the top edge's fill, between two outlines.
    bool IsDouble() const
    {
        return m_shape == Shape::DoubleRectangle || m_shape == Shape::DoubleCurvedRectangle;
    }

    Shape m_shape = Shape::Rectangle;
    int m_width = 0;
    int m_penStyle = 0;
    ShadowDirection m_shadowDirection = ShadowDirection::None;
    int m_shadowDepth = 0;
    ChartColor m_colour = 0;
    ChartColor m_shadowColour = 0;
    ChartColor m_fillColour = 0xFFFFFF;
    std::array<CBorderEdge, 4> m_edges; // top, left, bottom, right
};
