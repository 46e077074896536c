#include "dialogs/controls/PickerStrips.h"

#include <QPainter>
#include <QPen>

#include <array>
#include <functional>

namespace {

QImage StripOf(int count, const std::function<void(QPainter&, int index, const QRect& cell)>& draw)
{
    QImage strip(kPickerStripWidth * count, kPickerStripHeight, QImage::Format_RGB32);
    strip.fill(Qt::white);
    QPainter painter(&strip);
    for (int i = 0; i < count; ++i) {
        const QRect cell(i * kPickerStripWidth, 0, kPickerStripWidth, kPickerStripHeight);
        painter.save();
        draw(painter, i, cell);
        painter.restore();
    }
    return strip;
}

QRect BoxIn(const QRect& cell)
{
    return cell.adjusted(4, 3, -5, -4);
}

} // namespace

QImage BorderShapeStrip()
{
    return StripOf(30, [](QPainter& painter, int preset, const QRect& cell) {
        const QRect box = BoxIn(cell);
        QPen pen(Qt::black, 1);
        if (preset < 6) {
            if (preset == 1 || preset == 4)
                pen.setStyle(Qt::DashLine);
            painter.setPen(pen);
            if (preset == 2) {
                painter.setRenderHint(QPainter::Antialiasing);
                painter.drawRoundedRect(QRectF(box), 3, 3);
            } else {
                painter.drawRect(box);
            }
            if (preset == 3 || preset == 4) { // raised: a lit edge and a dark one
                painter.setPen(QPen(Qt::darkGray, 1));
                painter.drawLine(box.bottomLeft() + QPoint(1, 1), box.bottomRight() + QPoint(1, 1));
                painter.drawLine(box.topRight() + QPoint(1, 1), box.bottomRight() + QPoint(1, 1));
            } else if (preset == 5) {
                painter.drawRect(box.adjusted(2, 2, -2, -2));
            }
            return;
        }
        // The side presets: a light outline and the sides drawn thick, in
        // one of four line kinds by group.
        painter.setPen(QPen(Qt::lightGray, 1));
        painter.drawRect(box);
        const int group = (preset - 6) / 6;
        constexpr std::array<unsigned, 6> kSides{0b1010, 0b0010, 0b1000, 0b0101, 0b0001, 0b0100};
        const unsigned sides = kSides[static_cast<std::size_t>((preset - 6) % 6)];
        QPen side(group % 2 == 0 ? Qt::black : Qt::darkGray, group < 2 ? 2 : 3);
        painter.setPen(side);
        if (sides & 0b0001)
            painter.drawLine(box.topLeft(), box.topRight());
        if (sides & 0b0010)
            painter.drawLine(box.topLeft(), box.bottomLeft());
        if (sides & 0b0100)
            painter.drawLine(box.bottomLeft(), box.bottomRight());
        if (sides & 0b1000)
            painter.drawLine(box.topRight(), box.bottomRight());
    });
}

QImage BorderShadowStrip()
{
    return StripOf(12, [](QPainter& painter, int choice, const QRect& cell) {
        // Directions in the order of the presets: lower right, lower left,
        // upper right, upper left.
        constexpr std::array<QPoint, 4> kDirections{QPoint(1, 1), QPoint(-1, 1), QPoint(1, -1),
                                                    QPoint(-1, -1)};
        const QPoint offset = kDirections[static_cast<std::size_t>(choice / 3)] * (choice % 3 + 1);
        const QRect box = cell.adjusted(6, 5, -7, -6);
        painter.fillRect(box.translated(offset), Qt::darkGray);
        painter.fillRect(box, Qt::white);
        painter.setPen(QPen(Qt::black, 1));
        painter.drawRect(box);
    });
}
