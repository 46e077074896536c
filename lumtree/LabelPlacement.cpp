/*
 * Turns a label's anchor point, alignment code and measured text size into the rectangle it fills:
 * LabelRect measures, TextRectAtAnchor shifts.
 */
#include "lumtree/LabelPlacement.h"

#include "lumtree/DependencyLines.h"
#include "lumtree/FontTable.h"
#include "lumtree/LumTreeMessages.h"

#include <cmath>

QRect TextRectAtAnchor(const QPoint& anchor, int code, const QSize& size)
{
    int x = anchor.x();
    if ((code & LTTA::ACROSS) == LTTA::CENTRE)
        x -= size.width() / 2;
    else if ((code & LTTA::ACROSS) == LTTA::RIGHT)
        x -= size.width();
    int y = anchor.y();
    // Base line (24) includes the bottom bit (8), so it must be tested first; a height of 20 then
    // puts the top 16 above the anchor.
    if ((code & LTTA::BASELINE) == LTTA::BASELINE)
        y -= size.height() * 4 / 5;
    else if ((code & LTTA::BOTTOM) != 0)
        y -= size.height();
    return QRect(x, y, size.width(), size.height());
}

QRect LabelRect(const CLtLine& line, CLtFontTable& fonts)
{
    if (line.label.isEmpty())
        return QRect();
    QSizeF size = fonts.TextSize(line.record.labelFont, line.label);
    // Rounded up so the box is not smaller than the measured text: 40.2 becomes 41.
    QSize whole(static_cast<int>(std::ceil(size.width())), static_cast<int>(std::ceil(size.height())));
    return TextRectAtAnchor(QPoint(line.record.anchor.x, line.record.anchor.y), line.record.anchorCode, whole);
}
