#pragma once

// One cell of a box grid: which text field it shows (-1 none; below -1 a
// background cell, -2 being background cell 0), how it aligns and wraps,
// its font index, colours, padding and edges. Lengths are twips.

#include "chart/ChartObject.h"
#include "chart/ColorSet.h"

#include <string_view>

class CChartDC;
class CFontSpec;
class CStyleSet;

class CCell : public CChartObject
{
public:
    enum Type { Plain = 0, WordWrap = 1, MultiCell = 2 };

    const CChartClass* GetRuntimeClass() const override;
    static const CChartClass classRecord;

    void Default() { *this = CCell(); }

    // Width and height of the cell's text in font (selected in dc), padding included.
    int CalculateWidth(const CChartDC& dc, const CStyleSet& styleSet, const CFontSpec& font,
                       std::string_view text) const;
    int CalculateHeight(const CChartDC& dc, const CStyleSet& styleSet, const CFontSpec& font,
                        std::string_view text, int width) const;

    int GetField() const { return m_field; }
    void SetField(int f) { m_field = f; }
    bool IsBackground() const { return m_field < -1; }
    int GetType() const { return m_type; }
    void SetType(int t) { m_type = t; }
    bool IsWordWrap() const { return m_type == WordWrap; }
    bool IsMultiCell() const { return m_type == MultiCell; }
    int GetHAlign() const { return m_hAlign; }
    void SetHAlign(int a) { m_hAlign = a; }
    int GetVAlign() const { return m_vAlign; }
    void SetVAlign(int a) { m_vAlign = a; }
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
    int m_field = -1;
    int m_type = Plain;
    int m_hAlign = 1;
    int m_vAlign = 1;
    int m_font = 0;
    ChartColor m_bkColor = CColorSet::background;
    ChartColor m_fgColor = 0;
    int m_padLeft = 0;
    int m_padTop = 0;
    int m_padRight = 0;
    int m_padBottom = 0;
    int m_barField = -1;
    int m_charLength = 0;
};
