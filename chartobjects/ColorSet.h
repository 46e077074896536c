#pragma once

// How stored colours become drawn ones. Colours are 24-bit RGB with red in
// the low byte; -1 (0xFFFFFFFF) stands for the background and 0xFF000000 for
// the foreground. In black-and-white mode every line is black and every fill
// white; in greyscale mode pure red 0x0000FF draws as 0x4C4C4C.

#include "chartobjects/ChartObject.h"

#include <cstdint>

using ChartColor = std::uint32_t;

class CColorSet : public CChartObject
{
public:
    static constexpr ChartColor background = 0xFFFFFFFF;
    static constexpr ChartColor foreground = 0xFF000000;
    enum Mode { Colour = 0, BlackAndWhite = 1, Greyscale = 2 };

    const CChartClass* GetRuntimeClass() const override;
    static const CChartClass classRecord;

    Mode GetMode() const { return m_mode; }
    void SetMode(Mode mode) { m_mode = mode; }
    ChartColor GetBackground() const { return m_background; }
    void SetBackground(ChartColor c) { m_background = c; }
    ChartColor GetForeground() const { return m_foreground; }
    void SetForeground(ChartColor c) { m_foreground = c; }

    ChartColor GetColor(ChartColor colour, bool lineUse) const;
    static ChartColor Grayscale(ChartColor colour);

private:
    Mode m_mode = Colour;
    ChartColor m_background = 0xFFFFFF;
    ChartColor m_foreground = 0;
};
