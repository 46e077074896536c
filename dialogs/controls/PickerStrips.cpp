/*
 * Draws the border and shadow picker images into one wide RGB image each, laid out as equal cells
 * from left to right. StripOf owns the white image and the loop; the two public functions hand it
 * a lambda that paints one cell, so an image's place in the strip is the numeric value of its
 * enumerator. Geometry is worked out from the cell passed in and never from the strip, which keeps
 * neighbouring images apart.
 */
#include "dialogs/controls/PickerStrips.h"

#include "charts/print/BorderPresets.h"
#include "lumtree/BoxExtent.h"

#include <QPainter>
#include <QPen>

#include <functional>

namespace {

// Cell i starts at x = 23 * i, so index 2 covers x 46 to 68. Nothing clips the painter to the
// cell: a drawing that runs over its edge would show in the next image.
QImage StripOf(int count, const std::function<void(QPainter&, int index, const QRect& cell)>& draw)
{
    QImage strip(kPickerStripWidth * count, kPickerStripHeight, QImage::Format_RGB32);
    strip.fill(Qt::white);
    QPainter painter(&strip);
    for (int i = 0; i < count; ++i) {
        const QRect cell(i * kPickerStripWidth, 0, kPickerStripWidth, kPickerStripHeight);
        // Saved and restored around each cell, since the pens and the antialiasing hint a drawing
        // sets would otherwise carry over into the cells after it.
        painter.save();
        draw(painter, i, cell);
        painter.restore();
    }
    return strip;
}

QRect BoxIn(const QRect& cell)
{
    // From a 23 by 17 cell this leaves a 14 by 10 rectangle. A one-pixel outline from drawRect
    // covers 15 by 11 pixels, which leaves 4 free pixels on the left and right and 3 above and
    // below.
    return cell.adjusted(4, 3, -5, -4);
}

} // namespace

QImage BorderShapeStrip()
{
    return StripOf(kBorderOutlineCount, [](QPainter& painter, int index, const QRect& cell) {
        const auto outline = static_cast<BorderOutline>(index);
        const QRect box = BoxIn(cell);
        QPen pen(Qt::black, 1);
        if (!IsSidesOutline(outline)) {
            if (outline == BorderOutline::Dashed || outline == BorderOutline::RaisedDashed)
                pen.setStyle(Qt::DashLine);
            painter.setPen(pen);
            if (outline == BorderOutline::Rounded) {
                painter.setRenderHint(QPainter::Antialiasing);
                painter.drawRoundedRect(QRectF(box), 3, 3);
            } else {
                painter.drawRect(box);
            }
            if (outline == BorderOutline::Raised || outline == BorderOutline::RaisedDashed) {
                // raised: a lit edge and a dark one
                painter.setPen(QPen(Qt::darkGray, 1));
                // The bottom and right of a QRect lie one pixel inside the outline that drawRect
                // paints. The offset puts the dark lines on that outline: in cell 0 they run along
                // y = 13 and x = 18, over the black ones.
                painter.drawLine(box.bottomLeft() + QPoint(1, 1), box.bottomRight() + QPoint(1, 1));
                painter.drawLine(box.topRight() + QPoint(1, 1), box.bottomRight() + QPoint(1, 1));
            } else if (outline == BorderOutline::Double) {
                painter.drawRect(box.adjusted(2, 2, -2, -2));
            }
            return;
        }
        // The side presets: a light outline and the sides drawn thick, in
        // one of four line kinds by edge shape.
        painter.setPen(QPen(Qt::lightGray, 1));
        painter.drawRect(box);
        const LtEdgeShape shape = SideShapeOf(outline);
        const bool grey = shape == LtEdgeShape::Fillet || shape == LtEdgeShape::Triangle;
        const bool thick = shape == LtEdgeShape::CurvedRectangle || shape == LtEdgeShape::Triangle;
        // Triangle gives a dark grey line of 3 pixels, Fillet dark grey of 2, CurvedRectangle
        // black of 3 and the other shapes black of 2.
        painter.setPen(QPen(grey ? Qt::darkGray : Qt::black, thick ? 3 : 2));
        const BorderSides sides = SidesOf(outline);
        if (DrawsSide(sides, LtSide::Top))
            painter.drawLine(box.topLeft(), box.topRight());
        if (DrawsSide(sides, LtSide::Left))
            painter.drawLine(box.topLeft(), box.bottomLeft());
        if (DrawsSide(sides, LtSide::Bottom))
            painter.drawLine(box.bottomLeft(), box.bottomRight());
        if (DrawsSide(sides, LtSide::Right))
            painter.drawLine(box.topRight(), box.bottomRight());
    });
}

QImage BorderShadowStrip()
{
    return StripOf(kBorderShadowCount, [](QPainter& painter, int index, const QRect& cell) {
        const auto choice = static_cast<BorderShadow>(index);
        LumTreeBoxFormat shadow;
        shadow.shadowDir = ShadowDirectionOf(choice);
        shadow.shadowDepth = static_cast<int>(ShadowDepthOf(choice)) + 1;
        const QPoint offset = ShadowOffset(shadow);
        const QRect box = cell.adjusted(6, 5, -7, -6);
        // The shadow goes first, so that the white box then covers all of it but the part the
        // offset pushes out.
        painter.fillRect(box.translated(offset), Qt::darkGray);
        painter.fillRect(box, Qt::white);
        // The outline inside the box's own pixels, as the fill, so that the
        // shallowest shadow shows to the lower right as well as to the upper left.
        painter.setPen(QPen(Qt::black, 1));
        painter.drawRect(box.adjusted(0, 0, -1, -1));
    });
}
