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
    CLtBoxShape& shape = shapes[static_cast<size_t>(slot)];
    if (width <= shape.width && height <= shape.height)
        return;
    natural.try_emplace(slot, shape);
    StretchBox(shape, grid, width, height);
}

const CLtBoxShape& CLtChartLayout::Natural(int slot) const
{
    const auto found = natural.find(slot);
    return found != natural.end() ? found->second : shapes[static_cast<size_t>(slot)];
}
