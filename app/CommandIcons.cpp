/*
 * Picks a command's icon: a standard icon of the style if the entry names one, otherwise a 16 by
 * 16 drawing chosen by command number, otherwise an empty icon. The glyphs are painted afresh on
 * each call, on a transparent ground.
 */
#include "app/CommandIcons.h"

#include "app/CommandIds.h"
#include "app/CommandTable.h"

#include <QPainter>
#include <QPixmap>
#include <QStyle>

namespace {

constexpr int kSize = 16;

// A summary box over three subtask boxes; where the summary box sits says
// the alignment ("stretch" spans them all).
QPixmap SummaryGlyph(int id)
{
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QPen(QColor(40, 40, 40), 1));
    painter.setBrush(QColor(250, 250, 250));
    // Left edges fall at 1, 6 and 11; the outline adds a pixel, so the row covers columns 1 to 14.
    for (int i = 0; i < 3; ++i)
        painter.drawRect(1 + i * 5, 10, 3, 4);
    const int width = id == Cmd::SummaryStretch ? 13 : 5;
    // Right gives 9 + 5 = 14 and stretch 1 + 13 = 14, both ending level with the last subtask box.
    const int left = id == Cmd::SummaryLeft ? 1 : id == Cmd::SummaryRight ? 9 : id == Cmd::SummaryCenter ? 5 : 1;
    painter.setBrush(QColor(120, 160, 220));
    painter.drawRect(left, 2, width, 4);
    return pixmap;
}

// Two boxes joined by an elbow line.
QPixmap ConnectorGlyph()
{
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QPen(QColor(40, 40, 40), 1));
    painter.setBrush(QColor(120, 160, 220));
    painter.drawRect(1, 1, 6, 4);
    painter.drawRect(8, 10, 6, 4);
    // Runs from the upper box's bottom edge down to row 12, the middle of the lower box, then
    // across to its left edge at 8.
    painter.drawLine(4, 5, 4, 12);
    painter.drawLine(4, 12, 8, 12);
    return pixmap;
}

} // namespace

QIcon CommandIcon(const CommandEntry& entry, const QStyle& style)
{
    // Zero is a valid standard icon, so only negative values mean none.
    if (entry.icon >= 0)
        return style.standardIcon(QStyle::StandardPixmap(entry.icon));
    switch (entry.id) {
    case Cmd::SummaryLeft:
    case Cmd::SummaryCenter:
    case Cmd::SummaryRight:
    case Cmd::SummaryStretch:
        return QIcon(SummaryGlyph(entry.id));
    case Cmd::AlignConnectors:
        return QIcon(ConnectorGlyph());
    default:
        return {};
    }
}
