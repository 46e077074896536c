#pragma once

// The drawing context over a QPainter: logical units are scaled to the
// painter's pixels by the mapping, pen styles and colours become Qt's
// (colours arrive as 24-bit RGB with red in the low byte).

#include "chartobjects/ChartDC.h"

#include <QFont>
#include <QPainter>

class CPainterDC : public CChartDC
{
public:
    CPainterDC(QPainter& painter, int pixelsPerInchX, int pixelsPerInchY);

    // Logical units shown from origin on: the window's visible part.
    void SetWindow(const CChartRect& window) { m_window = window, m_hasWindow = true; }

    int PixelsPerInchX() const override { return m_ppiX; }
    int PixelsPerInchY() const override { return m_ppiY; }
    void SetMapping(int windowX, int windowY, int viewportX, int viewportY) override;
    const CFontSpec* SelectFont(const CFontSpec* font) override;
    CChartFontMetrics FontMetrics() const override;
    CChartPoint TextExtent(std::string_view text) const override;
    void SetPen(int style, int width, std::uint32_t colour) override;
    void SetBrush(std::uint32_t colour) override;
    void SetHollowBrush() override;
    void SetInvert(bool on) override;
    void MoveTo(CChartPoint p) override { m_current = p; }
    void LineTo(CChartPoint p) override;
    void Polygon(const CChartPoint* points, int count) override;
    void Polyline(const CChartPoint* points, int count) override;
    void Ellipse(const CChartRect& r) override;
    void Rectangle(const CChartRect& r) override;
    void RoundRect(const CChartRect& r, int cornerWidth, int cornerHeight) override;
    void Arc(const CChartRect& r, CChartPoint from, CChartPoint to) override;
    void TextOut(CChartPoint p, std::string_view text, int alignment, std::uint32_t colour) override;
    void PushClip(const CChartRect& r) override;
    void PopClip() override;
    bool GetWindow(CChartRect& window) const override
    {
        window = m_window;
        return m_hasWindow;
    }

private:
    QPainter& m_painter;
    int m_ppiX;
    int m_ppiY;
    const CFontSpec* m_font = nullptr; // not owned
    CChartPoint m_current;
    CChartRect m_window;
    bool m_hasWindow = false;
};
