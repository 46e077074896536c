#include "lumtree/LabelPlacement.h"

#include "lumtree/DependencyLines.h"
#include "lumtree/FontTable.h"

#include <cmath>

QRect TextRectAtAnchor(const QPoint& anchor, int code, const QSize& size)
{
    int x = anchor.x();
    if ((code & 6) == 6)
        x -= size.width() / 2;
    else if ((code & 6) == 2)
        x -= size.width();
    int y = anchor.y();
    if ((code & 24) == 24)
        y -= size.height() * 4 / 5;
    else if ((code & 8) != 0)
        y -= size.height();
    return QRect(x, y, size.width(), size.height());
}

QRect LabelRect(const CLtLine& line, CLtFontTable& fonts)
{
    if (line.label.isEmpty())
        return QRect();
    QSizeF size = fonts.TextSize(line.record.labelFont, line.label);
    QSize whole(static_cast<int>(std::ceil(size.width())), static_cast<int>(std::ceil(size.height())));
    return TextRectAtAnchor(QPoint(line.record.anchor.x, line.record.anchor.y), line.record.anchorCode, whole);
}
