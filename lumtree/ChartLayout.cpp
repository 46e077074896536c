/*
 * Sizes the per-slot arrays of a layout and enlarges single box shapes while remembering the
 * measured one, which Natural gives back.
 */
#include "lumtree/ChartLayout.h"

void CLtChartLayout::Resize(int slots)
{
    size_t n = static_cast<size_t>(slots);
    shapes.resize(n);
    measured.resize(n, 0);
    body.assign(n, QRect());
    extent.assign(n, QRect());
    shown.assign(n, 0);
    listKind.assign(n, 0);
    stemOffset.assign(n, 0);
}

void CLtChartLayout::Stretch(int slot, const CLtBoxGrid& grid, int width, int height)
{
    const size_t i = static_cast<size_t>(slot);
    if (width <= shapes[i].width && height <= shapes[i].height)
        return;
    // try_emplace keeps the first entry, so a box stretched twice still remembers its measured
    // shape, not the first enlargement.
    natural.try_emplace(slot, shapes.Shared(i));
    CLtBoxShape shape = shapes[i];
    StretchBox(shape, grid, width, height);
    shapes.Set(i, shape);
}

const CLtBoxShape& CLtChartLayout::Natural(int slot) const
{
    const auto found = natural.find(slot);
    return found != natural.end() ? *found->second : shapes[static_cast<size_t>(slot)];
}
