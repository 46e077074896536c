#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class CLtFontTable;
struct CLtLine;

// A line label stands at its anchor by the anchor code, read as text
// alignment bits: horizontally 0 left at the anchor, 2 right, 6 centred;
// vertically 0 top at the anchor, 8 bottom, 24 the base line. The program
// sends 8 (left, above), 10 (right, above) and 14 (centred, above).
QRect TextRectAtAnchor(const QPoint& anchor, int code, const QSize& size);

// Where a line's label stands, measured in its font; empty without a label.
QRect LabelRect(const CLtLine& line, CLtFontTable& fonts);
