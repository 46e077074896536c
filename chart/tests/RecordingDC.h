#pragma once

// A drawing context for tests: a fixed text measurer (every character is
// averageCharWidth wide, a line is the font's pixel size high) that records
// what is asked of it.

#include "chart/ChartDC.h"
#include "chart/FontSpec.h"

#include <string>
#include <vector>

class CRecordingDC : public CChartDC
{
public:
    int ppiX = 96;
    int ppiY = 96;
    int windowX = 0;
    int windowY = 0;
    int viewportX = 0;
    int viewportY = 0;
    const CFontSpec* selected = nullptr;
    std::vector<std::string> calls;

    int PixelsPerInchX() const override { return ppiX; }
    int PixelsPerInchY() const override { return ppiY; }
    void SetMapping(int wx, int wy, int vx, int vy) override
    {
        windowX = wx;
        windowY = wy;
        viewportX = vx;
        viewportY = vy;
        calls.push_back("SetMapping");
    }
    const CFontSpec* SelectFont(const CFontSpec* font) override
    {
        const CFontSpec* previous = selected;
        selected = font;
        calls.push_back(font ? "SelectFont" : "SelectNone");
        return previous;
    }
    // Height from the created font: ascent 4/5, descent the rest; characters half as wide.
    CChartFontMetrics FontMetrics() const override
    {
        const int height = selected && selected->GetFont() ? selected->GetFont()->pixelSize() : 10;
        return {height - height / 5, height / 5, height, height / 2};
    }
    CChartPoint TextExtent(std::string_view text) const override
    {
        const CChartFontMetrics m = FontMetrics();
        return {int(text.size()) * m.averageCharWidth, m.height};
    }
};
