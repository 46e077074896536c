/*
 * Draws one box in layers, later ones over earlier ones. PaintBox takes the outline from
 * BorderPath and uses it for the shadow, the fill, the clip around the cells and the border line,
 * while EdgePath supplies the shapes outside the body. PaintCells can also run alone; it places
 * cells by the measured boundaries moved to the body's corner and takes texts and bar percentages
 * from the item's tab-separated entries. Helpers leave their pen, brush and font set on the
 * painter, so PaintBox wraps them in save and restore.
 */
#include "lumtree/BoxPainter.h"

#include "lumtree/BoxExtent.h"
#include "lumtree/BoxGrid.h"
#include "lumtree/BoxMeasurer.h"
#include "lumtree/Colors.h"
#include "lumtree/FontTable.h"
#include "lumtree/ItemStore.h"
#include "lumtree/LinePainter.h"

#include <QPainter>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace {

QPointF Lerp(const QPointF& a, const QPointF& b, double t)
{
    return a + (b - a) * t;
}

// The side's two ends (in the order of the side's direction) and its outward normal.
void SideOf(LtSide side, const QRectF& r, QPointF& a, QPointF& b, QPointF& out)
{
    // The ends run clockwise around the body, so a slope rising towards b rises to the right on
    // the top edge and to the left on the bottom one. Right is handled after the switch, so any
    // value sets all three outputs.
    switch (side) {
    case LtSide::Top:
        a = r.topLeft(), b = r.topRight(), out = QPointF(0, -1);
        return;
    case LtSide::Left:
        a = r.bottomLeft(), b = r.topLeft(), out = QPointF(-1, 0);
        return;
    case LtSide::Bottom:
        a = r.bottomRight(), b = r.bottomLeft(), out = QPointF(0, 1);
        return;
    case LtSide::Right:
        break;
    }
    a = r.topRight(), b = r.bottomRight(), out = QPointF(1, 0);
}

// A number at the front of a text, taken as a percentage ("40%", "40").
double Percentage(const QString& text)
{
    static const QRegularExpression number(QStringLiteral("^\\s*(-?\\d+(?:[.,]\\d+)?)"));
    QRegularExpressionMatch m = number.match(text);
    if (!m.hasMatch())
        return 0;
    QString digits = m.captured(1);
    digits.replace(QLatin1Char(','), QLatin1Char('.'));
    return std::clamp(digits.toDouble(), 0.0, 100.0);
}

void PaintBar(QPainter& painter, const CLtColorMode& colors, const LumTreeCellRecord& cell, const QRectF& area,
              double percent)
{
    if (percent <= 0 || colors.IsNone(cell.barColor))
        return;
    QRectF bar = area;
    double f = percent / 100.0;
    // The bar keeps the edge it grows from and moves the opposite one: 25 percent from the bottom
    // of an area 200 high puts the top 50 above the bottom. Values not listed grow from the left.
    switch (cell.barEdge) {
    case LtBarEdge::Top:
        bar.setHeight(area.height() * f);
        break;
    case LtBarEdge::Bottom:
        bar.setTop(area.bottom() - area.height() * f);
        break;
    case LtBarEdge::Right:
        bar.setLeft(area.right() - area.width() * f);
        break;
    default:
        bar.setWidth(area.width() * f);
    }
    painter.fillRect(bar, colors(cell.barColor, LtColorRole::Solid));
}

void PaintText(QPainter& painter, const CLtColorMode& colors, CLtFontTable& fonts, const LumTreeCellRecord& cell,
               const QRectF& area, const QString& text)
{
    if (text.isEmpty() || colors.IsNone(cell.color))
        return;
    int flags = (cell.hAlign == LtAlign::Start ? Qt::AlignLeft
                 : cell.hAlign == LtAlign::End ? Qt::AlignRight
                                               : Qt::AlignHCenter) |
                (cell.vAlign == LtAlign::Start ? Qt::AlignTop
                 : cell.vAlign == LtAlign::End ? Qt::AlignBottom
                                               : Qt::AlignVCenter) |
                Qt::TextDontClip;
    if (cell.type == LtCellType::WrappedText)
        flags |= Qt::TextWordWrap;
    painter.setFont(fonts.DrawFont(cell.font));
    painter.setPen(colors(cell.color, LtColorRole::Line));
    int rotation = fonts.Rotation(cell.font);
    if (rotation == 0) {
        painter.drawText(area, flags, text);
        return;
    }
    painter.save();
    painter.translate(area.center());
    painter.rotate(rotation < 0 ? 90 : -90); // -900 reads top to bottom
    // The same area seen from the turned axes around its centre, with width and height swapped: 40
    // x 100 becomes a rectangle at (-50, -20) sized 100 x 40. Alignment follows the text, so a
    // horizontal Start is the bottom of the area when it reads upwards.
    QRectF turned(-area.height() / 2, -area.width() / 2, area.height(), area.width());
    painter.drawText(turned, flags, text);
    painter.restore();
}

void PaintCellEdges(QPainter& painter, const CLtColorMode& colors, const LumTreeCellRecord& cell, const QRectF& r)
{
    const LumTreeCellEdge* edges[4] = {&cell.top, &cell.left, &cell.bottom, &cell.right};
    QLineF lines[4] = {QLineF(r.topLeft(), r.topRight()), QLineF(r.topLeft(), r.bottomLeft()),
                       QLineF(r.bottomLeft(), r.bottomRight()), QLineF(r.topRight(), r.bottomRight())};
    for (int i = 0; i < 4; ++i) {
        QPen pen = LinePen(colors, edges[i]->color, edges[i]->style, edges[i]->width);
        if (pen.style() == Qt::NoPen)
            continue;
        painter.setPen(pen);
        painter.drawLine(lines[i]);
    }
}

void PaintProgress(QPainter& painter, const CLtColorMode& colors, const CLtBoxPaint& box)
{
    const LumTreeItem& f = *box.node->fields;
    bool started = f.textValue1 != 0;
    bool done = f.textValue2 != 0;
    if (!started && !done)
        return;
    QRectF r = box.body;
    QPen pen(colors(box.node->format->color, LtColorRole::Line));
    // Width 0 is a cosmetic pen in Qt, one pixel wide at any zoom.
    pen.setWidth(0);
    painter.setPen(pen);
    if (box.grid->Record().diagonal != 0) {
        // The first diagonal means started and the second completes the cross when done; an item
        // that is done but has no start value still gets both.
        painter.drawLine(r.bottomLeft(), r.topRight());
        if (done)
            painter.drawLine(r.topLeft(), r.bottomRight());
        return;
    }
    // Without diagonals: a corner mark, half filled while started, whole when done.
    double size = std::min(r.width(), r.height()) / 4;
    QPolygonF corner;
    corner << r.topRight() << QPointF(r.right() - size, r.top()) << QPointF(r.right(), r.top() + size);
    // Without a brush only the triangle's outline shows until the item is done. On a 200 x 100
    // body its legs are 25 long.
    painter.setBrush(done ? QBrush(colors(box.node->format->color, LtColorRole::Solid))
                          : QBrush(Qt::NoBrush));
    painter.drawPolygon(corner);
}

} // namespace

QPainterPath BorderPath(LtBoxShape shape, const QRectF& body)
{
    QPainterPath path;
    // A fifth of the shorter side: 20 for a 200 x 100 body. The inner line of a double shape comes
    // through here with its smaller body, so its radius shrinks too.
    double radius = std::min(body.width(), body.height()) / 5;
    switch (shape) {
    case LtBoxShape::CurvedRectangle:
    case LtBoxShape::DoubleCurvedRectangle:
        path.addRoundedRect(body, radius, radius);
        break;
    case LtBoxShape::Ellipse:
        path.addEllipse(body);
        break;
    default:
        path.addRect(body);
    }
    return path;
}

QPainterPath EdgePath(LtEdgeShape shape, LtSide side, const QRectF& body, double depth)
{
    QPainterPath path;
    if (shape <= LtEdgeShape::None || depth <= 0)
        return path;
    QPointF a, b, n;
    SideOf(side, body, a, b, n);
    QPointF d = n * depth;
    QPolygonF poly;
    switch (shape) {
    case LtEdgeShape::Rectangle:
        poly << a << b << b + d << a + d;
        break;
    case LtEdgeShape::CurvedRectangle: {
        // Depending on the side, a to b + d can run leftwards or upwards, so the rectangle is
        // normalized before rounding.
        QRectF band = QRectF(a, b + d).normalized();
        path.addRoundedRect(band, depth / 2, depth / 2);
        return path;
    }
    case LtEdgeShape::Curve:
        path.moveTo(a);
        // Halfway along, this cubic reaches three quarters of its control points' distance, so 4/3
        // of the depth puts the peak exactly at the depth.
        path.cubicTo(a + d * 4.0 / 3.0, b + d * 4.0 / 3.0, b);
        path.closeSubpath();
        return path;
    case LtEdgeShape::Fillet: {
        QPointF along = (b - a) / std::max(1.0, QLineF(a, b).length());
        // Each outer corner is cut back by the depth, but at most by half the side, so the two
        // never cross: side 100 and depth 30 leave an outer edge of 40, depth 60 leaves a point.
        double cut = std::min(depth, QLineF(a, b).length() / 2);
        poly << a << b << b + d - along * cut << a + d + along * cut;
        break;
    }
    case LtEdgeShape::Triangle:
        poly << a << b << Lerp(a, b, 0.5) + d;
        break;
    case LtEdgeShape::RisingSlope:
        poly << a << b << b + d;
        break;
    case LtEdgeShape::FallingSlope:
        poly << a << b << a + d;
        break;
    default: {
        // Crackers: teeth along the side; the split form keeps a tooth or
        // more at each end only, in the first and last quarter.
        double length = QLineF(a, b).length();
        auto teeth = [&](double from, double to) {
            // A tooth is about twice as wide as it is deep. A side of 200 with depth 20 gets five
            // teeth; in the split form each quarter of 50 rounds to one.
            int n = std::max(1, static_cast<int>(std::lround(length * (to - from) / (2 * depth))));
            for (int i = 0; i < n; ++i) {
                double t0 = from + (to - from) * i / n;
                double t1 = from + (to - from) * (i + 1) / n;
                poly << Lerp(a, b, (t0 + t1) / 2) + d << Lerp(a, b, t1);
            }
        };
        poly << a;
        if (shape == LtEdgeShape::SplitCracker) {
            teeth(0, 0.25);
            poly << Lerp(a, b, 0.75);
            teeth(0.75, 1);
        } else {
            teeth(0, 1);
        }
    }
    }
    path.addPolygon(poly);
    path.closeSubpath();
    return path;
}

void PaintCells(QPainter& painter, const CLtColorMode& colors, CLtFontTable& fonts, const CLtBoxPaint& box)
{
    const CLtBoxGrid& grid = *box.grid;
    const CLtBoxShape& shape = *box.shape;
    // A shape with fewer boundaries than the grid needs limits the loops, and one with none skips
    // them, as the count is then -1.
    int rows = std::min(grid.Rows(), static_cast<int>(shape.rowY.size()) - 1);
    int columns = std::min(grid.Columns(), static_cast<int>(shape.columnX.size()) - 1);
    std::vector<QString> entries = TextEntries(box.node->text);
    int pad = fonts.TextPadding();
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            if (!grid.IsOrigin(r, c))
                continue;
            const LumTreeCellRecord& cell = grid.Cell(r, c);
            int lastRow = std::min(grid.LastRow(r, c), rows - 1);
            int lastCol = std::min(grid.LastColumn(r, c), columns - 1);
            QRectF rect = shape.CellRect(r, lastRow, c, lastCol).translated(box.body.topLeft());
            if (!colors.IsNone(cell.fill))
                painter.fillRect(rect, colors(cell.fill, LtColorRole::Fill));
            QRectF inner = rect.adjusted(cell.padLeft + pad, cell.padTop + pad, -(cell.padRight + pad),
                                         -(cell.padBottom + pad));
            if (cell.barIndex >= 0 && cell.barIndex < static_cast<int>(entries.size()))
                PaintBar(painter, colors, cell, inner, Percentage(entries[static_cast<size_t>(cell.barIndex)]));
            if (cell.textIndex >= 0 && cell.textIndex < static_cast<int>(entries.size())) {
                QString text = entries[static_cast<size_t>(cell.textIndex)];
                if (cell.type == LtCellType::Text && cell.charLength > 0)
                    text.truncate(cell.charLength);
                QRectF area = inner;
                // The same run as in MeasureBox, so the text gets the columns it was measured
                // over; a merged cell keeps its own range.
                if (cell.type == LtCellType::SpanningText && lastCol == c) {
                    int end = std::min(MultiCellEnd(grid, r, c), columns - 1);
                    area.setRight(shape.CellRect(r, r, end, end).translated(box.body.topLeft()).right() -
                                  cell.padRight - pad);
                }
                PaintText(painter, colors, fonts, cell, area, text);
            }
            PaintCellEdges(painter, colors, cell, rect);
        }
}

void PaintBox(QPainter& painter, const CLtColorMode& colors, CLtFontTable& fonts, const CLtBoxPaint& box)
{
    const CLtNode& node = *box.node;
    const LumTreeBoxFormat& format = *node.format;
    QRectF body = box.body;
    painter.save();
    QPainterPath outline = BorderPath(format.shape, body);

    QPoint shadow = ShadowOffset(format);
    if (!shadow.isNull() && !colors.IsNone(format.shadowColor))
        painter.fillPath(outline.translated(shadow), colors(format.shadowColor, LtColorRole::Solid));

    // Edge shapes go before the fill, so a filled body covers the inner half of the line they
    // share with it.
    for (const LtSide side : kLtSides) {
        const LumTreeEdgeFormat& edge = node.edges->side[SideIndex(side)];
        QPainterPath path = EdgePath(edge.shape, side, body, EdgeDepth(edge, side, box.body));
        if (path.isEmpty())
            continue;
        painter.setPen(LinePen(colors, edge.color, edge.style, edge.width));
        painter.setBrush(colors.IsNone(edge.fill) ? QBrush(Qt::NoBrush) : QBrush(colors(edge.fill, LtColorRole::Fill)));
        painter.drawPath(path);
    }

    if (!colors.IsNone(format.fill))
        painter.fillPath(outline, colors(format.fill, LtColorRole::Fill));
    // Texts are drawn without clipping to their cells, so this clip keeps them inside the outline.
    // Intersecting respects a clip the caller has set.
    painter.setClipPath(outline, Qt::IntersectClip);
    PaintCells(painter, colors, fonts, box);
    // Dropping the clip lets the border, centred on the outline, draw its outer half too.
    painter.restore();
    painter.save();

    QPen pen = LinePen(colors, format.color, format.style, format.width);
    if (pen.style() != Qt::NoPen) {
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(outline);
        if (IsDoubleShape(format.shape)) {
            // Width 20 gives an inset of 70 and a gap of 35, so the inner line lies midway between
            // the outline and the cells.
            double gap = BorderInset(format) / 2.0;
            painter.drawPath(BorderPath(format.shape, body.adjusted(gap, gap, -gap, -gap)));
        }
    }
    if (box.progressMarks)
        PaintProgress(painter, colors, box);
    if (box.selected) {
        QPen mark(QColor(0, 120, 215));
        mark.setWidth(2);
        // Cosmetic, so the mark stays two pixels wide at any zoom, while its 30 units of clearance
        // scale with the chart.
        mark.setCosmetic(true);
        painter.setPen(mark);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(body.adjusted(-30, -30, 30, 30));
    }
    painter.restore();
}
