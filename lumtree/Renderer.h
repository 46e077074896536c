#pragma once

#include "lumtree/LumTreeRecords.h"

#include <QRect>

class CLtChart;
class QPainter;

// What to draw: a chart-unit rectangle, the colour mode (LTDM), whether
// it is the window (which alone shows selection marks and, in Page Layout
// display, page breaks) and the background to fill first (LT_COLOR_NONE:
// none).
struct CLtRenderRequest {
    QRect source;
    int mode = 0;
    bool screen = false;
    LtColor background = LT_COLOR_NONE;
};

// Draws the part of a chart that meets the source rectangle into a painter
// whose transform maps chart units to its device: screen, image, printer
// or picture alike. Only the boxes, connectors and lines whose extents
// meet the rectangle are visited.
void RenderChart(QPainter& painter, CLtChart& chart, const CLtRenderRequest& request);
