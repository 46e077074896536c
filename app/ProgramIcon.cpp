/*
 * Paints the icon with QPainter at eight pixel sizes and returns them in one QIcon, so that Qt can
 * pick a drawn size rather than stretch a single picture.
 */
#include "app/ProgramIcon.h"

#include <QPainter>
#include <QPixmap>

namespace {

const QColor kBoxFill(0x2F, 0x6F, 0xB3);  // blue boxes
const QColor kLeafFill(0xFF, 0xFF, 0xFF); // white boxes below
const QColor kLine(0x1B, 0x3A, 0x5C);     // outlines and connectors
const QColor kCritical(0xD0, 0x21, 0x21); // one box on the critical path

QPixmap DrawIcon(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // Laid out on a grid of 16 units.
    painter.scale(size / 16.0, size / 16.0);
    // Pen widths are in grid units too, since the painter is scaled: 1.0 is 1 pixel at size 16 and
    // 16 pixels at size 256.
    QPen pen(kLine, 1.0);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.drawLine(QPointF(8, 5.5), QPointF(8, 8));
    painter.drawLine(QPointF(2.5, 8), QPointF(13.5, 8));
    for (double x : {2.5, 8.0, 13.5})
        painter.drawLine(QPointF(x, 8), QPointF(x, 10.5));
    painter.setBrush(kBoxFill);
    painter.drawRect(QRectF(4.5, 1.0, 7.0, 4.5));
    for (double x : {0.5, 6.0, 11.5}) {
        painter.setBrush(kLeafFill);
        // x takes the literal 6.0 itself, so the exact comparison holds for the middle box.
        painter.setPen(x == 6.0 ? QPen(kCritical, 1.2) : pen);
        painter.drawRect(QRectF(x, 10.5, 4.0, 4.0));
    }
    return pixmap;
}

} // namespace

QIcon ProgramIcon()
{
    QIcon icon;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        icon.addPixmap(DrawIcon(size));
    return icon;
}
