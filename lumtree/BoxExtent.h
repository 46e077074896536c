#pragma once

#include "lumtree/LumTreeStyleRecords.h"

#include <QRect>

// What a box draws around its body: the shadow, offset by its depth in its
// direction (an LtShadowDirection), and each edge shape standing out from
// its side by the edge's depth.

// An edge's depth in chart units; a negative depth is a percentage of the
// box across that side (of the height for the top and bottom edges).
int EdgeDepth(const LumTreeEdgeFormat& edge, LtSide side, const QRect& body);

// The shadow's offset.
QPoint ShadowOffset(const LumTreeBoxFormat& format);

// The body grown by the border line, the shadow and the edge shapes.
QRect ExtentOf(const QRect& body, const LumTreeBoxFormat& format, const LumTreeEdgeFormat (&edges)[4]);
