/*
 * Turns stored colours into drawn ones by replacing the background and foreground markers first
 * and applying the mode afterwards.
 */
#include "chartobjects/ColorSet.h"

#include <algorithm>

const CChartClass CColorSet::classRecord = {"CColorSet", 0x80000000, &CChartObject::classRecord,
                                            [] { return static_cast<CChartObject*>(new CColorSet); }};

const CChartClass* CColorSet::GetRuntimeClass() const
{
    return &classRecord;
}

ChartColor CColorSet::GetColor(ChartColor colour, bool lineUse) const
{
    // Replacing the markers first lets greyscale mode convert the set's own background and
    // foreground too.
    if (colour == background)
        colour = m_background;
    else if (colour == foreground)
        colour = m_foreground;
    switch (m_mode) {
    case BlackAndWhite:
        return lineUse ? 0x000000 : 0xFFFFFF;
    case Greyscale:
        return Grayscale(colour);
    default:
        return colour;
    }
}

ChartColor CColorSet::Grayscale(ChartColor colour)
{
    const int red = int(colour & 0xFF);
    const int green = int(colour >> 8 & 0xFF);
    const int blue = int(colour >> 16 & 0xFF);
    if (red == green && green == blue)
        return colour;
    // The sum is cut to a whole number: pure green gives 0.587 * 255 = 149.685, so 149 in all
    // three channels.
    const int v = std::clamp(int(0.299 * red + 0.587 * green + 0.114 * blue), 0, 255);
    return ChartColor(v | v << 8 | v << 16);
}
