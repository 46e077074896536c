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
