#pragma once

#include "lumtree/LumTreeRecords.h"

#include <QRect>

class CLtChart;
class CLtViewport;

// Rectangles of an item's parts and hit testing.
//
// Part codes: LTPART::BOX (-1) the body, 0 and up a cell (by its index
// row × columns + column; a position inside a merged cell gives the merged
// cell), LTPART::OUTER (-5) the extent and LTPART::DRAGFRAME (-7) the body,
// all in client pixels; LTPART::BODY (-6) and LTPART::EXTENT (-9) in chart
// units; LTPART::MEASURED (-4) the measured body at its place (at 0, 0 for
// an item not shown), also for an item that is not shown.
bool PartRect(CLtChart& chart, const CLtViewport& view, LumTreeHandle item, int part, QRect& rect);

// The cell rectangle in chart units of (row, column) of an item's box.
bool CellRectInChart(CLtChart& chart, LumTreeHandle item, int row, int column, QRect& rect);

// Hit test at a client point: the topmost box whose body holds it (with
// the cell under the point), else the chart grid's cell under it.
void HitTest(CLtChart& chart, const CLtViewport& view, LumTreeHitTest& hit);
