#pragma once

// The drawing context the chart library draws and measures through: the
// window's painter, an off-screen bitmap or, in tests, a recording context.
// Coordinates are logical units; the mapping turns them into device pixels
// as logical x viewport / window (InitialiseDC makes one logical unit
// 1 / resolution inch).

#include "chart/ChartGeometry.h"

#include <string_view>

class CFontSpec;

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
};
