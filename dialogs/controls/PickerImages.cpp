/*
 * Paints a row of small pictures, each a black line ending in an arrow head, into one white strip,
 * with sizes in the outer loop and styles in the inner one.
 */
#include "dialogs/controls/PickerImages.h"

#include "lumtree/ArrowHeads.h"
#include "lumtree/Colors.h"

#include <QPainter>

#include <algorithm>

namespace {
// Chart units to image pixels: the largest head (240) is 12 pixels long.
constexpr double kArrowImageScale = 1.0 / 20.0;
} // namespace

QImage ArrowImageStrip(std::span<const LtArrowHead> styles, std::span<const int> sizes, QSize image)
{
    const int count = static_cast<int>(styles.size() * sizes.size());
    // At least one image wide, because a QImage without width is null and could not be painted on.
    QImage strip(image.width() * std::max(count, 1), image.height(), QImage::Format_RGB32);
    strip.fill(Qt::white);
    QPainter painter(&strip);
    painter.setRenderHint(QPainter::Antialiasing, false);
    const CLtColorMode colours;
    const double mid = image.height() / 2;
    int index = 0;
    for (const int size : sizes)
        for (const LtArrowHead style : styles) {
            // Image 6 at width 23 starts at 138; its line runs from 140 to 158.
            const double left = index * image.width();
            const QPointF from(left + 2, mid);
            const QPointF tip(left + image.width() - 3, mid);
            painter.setPen(QPen(Qt::black, 0));
            painter.drawLine(from, tip);
            painter.save();
            // The origin moves to the line's tip and the scale to chart units, so the head is
            // drawn at (0, 0); the restore undoes both for the next image.
            painter.translate(tip);
            painter.scale(kArrowImageScale, kArrowImageScale);
            LumTreeArrow arrow;
            arrow.style = style;
            arrow.size = size;
            arrow.color = 0;      // black
            arrow.background = 0; // filled heads black too
            DrawArrowHead(painter, colours, arrow, QPointF(0, 0), QPointF(-1, 0));
            painter.restore();
            ++index;
        }
    return strip;
}
