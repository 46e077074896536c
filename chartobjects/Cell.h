#pragma once

// One cell of a box grid: which text field it shows (or none, or which
// background cell it is), how it aligns and wraps, its font index, colours,
// padding and edges. Lengths are twips.

#include "chartobjects/ChartObject.h"
#include "chartobjects/ChartPen.h"
#include "chartobjects/ColorSet.h"

#include <array>
#include <string_view>

class CChartDC;
struct CChartRect;
class CFontSpec;
class CStyleSet;

class CCell : public CChartObject
{
public:
    // One line, lines wrapped at the character length, or one line running
    // on across the cells merged after it.
    enum class Type : int { Plain = 0, WordWrap = 1, MultiCell = 2 };
    // Where the text sits along one axis: Start is the left across and the
    // top down, End the right and the bottom; any other number centres it.
    enum class Align : int { Start = 0, Centre = 1, End = 2 };
    // The edge a percentage bar grows from; any other number grows it from the left.
    enum class BarEdge : int { Top = 0, Left = 1, Bottom = 2, Right = 3 };

    const CChartClass* GetRuntimeClass() const override;
    static const CChartClass classRecord;

    void Default() { *this = CCell(); }

    // Width and height of the cell's text in font (selected in dc), padding included.
    int CalculateWidth(const CChartDC& dc, const CStyleSet& styleSet, const CFontSpec& font,
                       std::string_view text) const;
    int CalculateHeight(const CChartDC& dc, const CStyleSet& styleSet, const CFontSpec& font,
                        std::string_view text, int width) const;

    // Edge sides (the order edge widths are kept in) and the parts Draw is asked for.
    enum Side { Left = 0, Top = 1, Right = 2, Bottom = 3 };
    enum Part { EdgeLeft = 1, EdgeRight = 2, EdgeTop = 4, EdgeBottom = 8, Text = 16, AllParts = 31 };

    // Fills the background, draws the bar and the text (with Text in parts)
    // and the requested edges; nothing when rect lies outside the visible window.
    void Draw(CChartDC& dc, const CStyleSet& styleSet, const CChartRect& rect, std::string_view text,
              int parts) const;
    // The field's lines inside rect less the padding, clipped to the cell.
    void DrawTextA(CChartDC& dc, const CFontSpec& font, const CChartRect& rect, std::string_view text,
                   int resolution, ChartColor colour) const;
    void DrawEdges(CChartDC& dc, const CColorSet& colours, const CChartRect& rect, int parts,
                   int resolution) const;
    // Fills percent / 100 of rect from the bar zero edge.
    void DrawBar(CChartDC& dc, const CChartRect& rect, int percent, ChartColor colour) const;
    CChartRect DeflateByPadding(const CChartRect& rect, int resolution) const;
    CChartRect InflateByPadding(const CChartRect& rect, int resolution) const;

    int GetEdgeWidth(int side) const { return m_edgeWidth[SideIndex(side)]; }
    void SetEdgeWidth(int side, int twips) { m_edgeWidth[SideIndex(side)] = twips; }
    int GetEdgeStyle(int side) const { return m_edgeStyle[SideIndex(side)]; }
    void SetEdgeStyle(int side, int style) { m_edgeStyle[SideIndex(side)] = style; }
    ChartColor GetEdgeColor(int side) const { return m_edgeColour[SideIndex(side)]; }
    void SetEdgeColor(int side, ChartColor c) { m_edgeColour[SideIndex(side)] = c; }
    ChartColor GetBarColor() const { return m_barColour; }
    void SetBarColor(ChartColor c) { m_barColour = c; }
    BarEdge GetBarZeroEdge() const { return m_barZeroEdge; }
    void SetBarZeroEdge(BarEdge edge) { m_barZeroEdge = edge; }

    // Field numbers below the box's text fields: no field, and background
    // cell n, numbered down from -2.
    static constexpr int NoField = -1;
    static constexpr int BackgroundField(int n) { return -2 - n; }
    // A bar field that draws no bar but runs the cell's text across the
    // whole visible width, so that it stays readable while scrolling.
    static constexpr int SpanningText = -2;

    int GetField() const { return m_field; }
    void SetField(int f) { m_field = f; }
    bool IsBackground() const { return m_field < NoField; }
    Type GetType() const { return m_type; }
    void SetType(Type t) { m_type = t; }
    bool IsWordWrap() const { return m_type == Type::WordWrap; }
    bool IsMultiCell() const { return m_type == Type::MultiCell; }
    Align GetHAlign() const { return m_hAlign; }
    void SetHAlign(Align a) { m_hAlign = a; }
    Align GetVAlign() const { return m_vAlign; }
    void SetVAlign(Align a) { m_vAlign = a; }
    int GetFont() const { return m_font; }
    void SetFont(int f) { m_font = f; }
    ChartColor GetBkColor() const { return m_bkColor; }
    void SetBkColor(ChartColor c) { m_bkColor = c; }
    ChartColor GetFgColor() const { return m_fgColor; }
    void SetFgColor(ChartColor c) { m_fgColor = c; }
    // Takes top, left, bottom, right, in that order.
    void SetPadding(int top, int left, int bottom, int right)
    {
        m_padLeft = left;
        m_padTop = top;
        m_padRight = right;
        m_padBottom = bottom;
    }
    int GetPadLeft() const { return m_padLeft; }
    int GetPadTop() const { return m_padTop; }
    int GetPadRight() const { return m_padRight; }
    int GetPadBottom() const { return m_padBottom; }
    int GetBarField() const { return m_barField; }
    void SetBarField(int f) { m_barField = f; }
    int GetCharLength() const { return m_charLength; }
    void SetCharLength(int n) { m_charLength = n; }

private:
    int m_field = NoField;
    Type m_type = Type::Plain;
    Align m_hAlign = Align::Centre;
    Align m_vAlign = Align::Centre;
    int m_font = 0;
    ChartColor m_bkColor = CColorSet::background;
    ChartColor m_fgColor = 0;
    int m_padLeft = 0;
    int m_padTop = 0;
    int m_padRight = 0;
    int m_padBottom = 0;
    static std::size_t SideIndex(int side) { return std::size_t(side >= 0 && side < 4 ? side : 0); }

    std::array<int, 4> m_edgeWidth{};
    std::array<int, 4> m_edgeStyle{ChartPen::None, ChartPen::None, ChartPen::None, ChartPen::None};
    std::array<ChartColor, 4> m_edgeColour{};
    ChartColor m_barColour = 0;
    BarEdge m_barZeroEdge = BarEdge::Left;
    int m_barField = NoField;
    int m_charLength = 0;
};
