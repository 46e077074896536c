#pragma once

// The drawing context the chart library draws and measures through: the
// window's painter, an off-screen bitmap or, in tests, a recording context.
// Coordinates are logical units; the mapping turns them into device pixels
// as logical x viewport / window (InitialiseDC makes one logical unit
// 1 / resolution inch).

#include "chartobjects/ChartGeometry.h"
#include "chartobjects/ChartPen.h"

#include <cstdint>
#include <string_view>

class CFontSpec;

// Text-alignment flags of TextOut: text starts at its point, ends at it, or is
// centred on it (the centring flag holds the ending one).
namespace TextAlign {
constexpr int Left = 0, Right = 2, Centre = 6;
}

struct CChartFontMetrics
{
    int ascent = 0;
    int descent = 0;
    int height = 0;
    int averageCharWidth = 0;
};

class CChartDC
{
public:
    virtual ~CChartDC() = default;

    virtual int PixelsPerInchX() const = 0;
    virtual int PixelsPerInchY() const = 0;
    virtual void SetMapping(int windowX, int windowY, int viewportX, int viewportY) = 0;

    // Selects font (none for the context's own) and returns the one selected before.
    virtual const CFontSpec* SelectFont(const CFontSpec* font) = 0;
    virtual CChartFontMetrics FontMetrics() const = 0;
    // Width and height of one line of text in the selected font.
    virtual CChartPoint TextExtent(std::string_view text) const = 0;

    // Pens and brushes: colours are final (already through the colour set);
    // a ChartPen::None pen draws no outline, a hollow brush fills nothing.
    virtual void SetPen(int style, int width, std::uint32_t colour) = 0;
    virtual void SetBrush(std::uint32_t colour) = 0;
    virtual void SetHollowBrush() = 0;
    virtual void MoveTo(CChartPoint p) = 0;
    virtual void LineTo(CChartPoint p) = 0;
    virtual void Polygon(const CChartPoint* points, int count) = 0;
    virtual void Polyline(const CChartPoint* points, int count) = 0;
    virtual void Ellipse(const CChartRect& r) = 0;
    virtual void Rectangle(const CChartRect& r) = 0;
    virtual void RoundRect(const CChartRect& r, int cornerWidth, int cornerHeight) = 0;
    // An arc of the ellipse in r, anticlockwise from the direction of from to that of to.
    virtual void Arc(const CChartRect& r, CChartPoint from, CChartPoint to) = 0;
    // Text at p with the given text-alignment flags and colour, transparent background.
    virtual void TextOut(CChartPoint p, std::string_view text, int alignment, std::uint32_t colour) = 0;
    // While on, drawing inverts what lies beneath instead of painting over it,
    // so drawing the same figure twice restores the screen.
    virtual void SetInvert(bool on) = 0;
    // The visible part in logical units; false when the context has no window (all is drawn).
    virtual bool GetWindow(CChartRect& window) const = 0;
    // Drawing between the two keeps inside r (and inside any clip already set).
    virtual void PushClip(const CChartRect& r) { (void)r; }
    virtual void PopClip() {}
};
