#pragma once

#include "lumtree/LumTreeBoxCodes.h"

#include <QPainterPath>
#include <QRect>

class CLtBoxGrid;
class CLtFontTable;
class QPainter;
struct CLtBoxShape;
struct CLtColorMode;
struct CLtNode;

// What one box needs to draw itself.
struct CLtBoxPaint {
    const CLtNode* node = nullptr;   // not owned
    const CLtBoxShape* shape = nullptr; // not owned
    const CLtBoxGrid* grid = nullptr;   // not owned
    QRect body;
    bool progressMarks = false;
    bool selected = false; // marked as on screen
};

// Draws a box in chart units: shadow, edge shapes, fill, cells (fills,
// bars, texts, edges), outline, progress marks and the selection mark.
void PaintBox(QPainter& painter, const CLtColorMode& colors, CLtFontTable& fonts, const CLtBoxPaint& box);

// Draws the cells of a shape at `body` (the chart grid uses it alone).
void PaintCells(QPainter& painter, const CLtColorMode& colors, CLtFontTable& fonts, const CLtBoxPaint& box);

// The outline of a border shape around a body (one line of a double shape).
QPainterPath BorderPath(LtBoxShape shape, const QRectF& body);

// An edge shape standing out from one side.
QPainterPath EdgePath(LtEdgeShape shape, LtSide side, const QRectF& body, double depth);
