#pragma once

#include "lumtree/LumTreeRecords.h"

#include <QPointF>

class QPainter;
struct CLtColorMode;

// Arrow heads by `LtArrowHead`: none, then pairs of a shape and its "off"
// form: circle, square, rotated square, square with a diamond, outline (an
// open V), thin, fat (barbed), delta and diamond. A shape is filled with the
// arrow's background colour and outlined in its colour; its off form is
// hollow (filled with white). Every head ends at the line's end point and
// is `size` chart units long.
//
// Draws the head at `tip`, pointing away from `from`.
void DrawArrowHead(QPainter& painter, const CLtColorMode& colors, const LumTreeArrow& arrow, const QPointF& tip,
                   const QPointF& from);
