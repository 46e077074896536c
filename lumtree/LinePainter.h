#pragma once

#include "lumtree/LumTreeStyleRecords.h"

#include <QPainterPath>
#include <QPen>
#include <QPoint>

#include <span>
#include <vector>

struct CLtColorMode;

// A pen for a line style (LTLS) of a width in chart units; width 0 is the
// thinnest line the device draws. LTLS::NONE gives no pen.
QPen LinePen(const CLtColorMode& colors, LtColor color, int style, int width);

// The stretch [begin, end] of a polyline, with its corners drawn in a
// corner style, cut or rounded `size` chart units from the corner (at most
// half of either segment). A corner belongs to the stretch that leaves it,
// so stretches of one polyline join up.
QPainterPath CornerPath(std::span<const QPoint> points, int begin, int end, LtCornerStyle cornerStyle,
                        int size);

// The first direction of a polyline from one end: the nearest point that
// differs from the end point (the end point itself when none does).
QPoint InnerPoint(std::span<const QPoint> points, bool atStart);
