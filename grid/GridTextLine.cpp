#include "grid/GridTextLine.h"

#include <QFont>
#include <QGlyphRun>
#include <QRawFont>
#include <QRect>
#include <QString>
#include <QTextOption>
#include <QtMath>

#include <algorithm>
#include <cmath>

bool CGridTextLine::Handles(const QString& text)
{
    if (text.isEmpty() || text.back().isSpace())
        return false;
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'\t':
        case u'\n':
        case u'\r':
        case 0x9c:   // the end of a length variant
        case 0xad:   // a soft hyphen
        case 0x2028: // line separator
        case 0x2029: // paragraph separator
        case 0xfffc: // object replacement
            return false;
        default:
            break;
        }
    }
    return true;
}

CGridTextLine::CGridTextLine(const QString& text, const QFont& font, Qt::LayoutDirection direction,
                             qreal width)
    : m_layout(text, font)
{
    // As the painter lays out the first line of a text it is told to draw:
    // in its direction, at the layout's origin.
    m_layout.setCacheEnabled(true);
    QTextOption option;
    option.setTextDirection(direction);
    option.setAlignment(Qt::AlignLeft);
    m_layout.setTextOption(option);
    m_layout.beginLayout();
    m_line = m_layout.createLine();
    m_line.setLineWidth(width);
    m_line.setPosition(QPointF(0, 0));
    m_layout.endLayout();
}

QPointF CGridTextLine::Origin(const QRect& rect, int flags) const
{
    const qreal height = m_line.ascent() + m_line.descent();
    qreal y = 0;
    if (flags & Qt::AlignBottom)
        y = rect.height() - height;
    else if (flags & Qt::AlignVCenter)
        y = (rect.height() - height) / 2;
    qreal x = 0;
    if (flags & Qt::AlignRight)
        x = rect.width() - m_line.horizontalAdvance();
    else if (flags & Qt::AlignHCenter)
        x = (rect.width() - m_line.horizontalAdvance()) / 2;
    return {rect.x() + x, rect.y() + y};
}

const CGridTextLine::SInk& CGridTextLine::Ink() const
{
    if (m_ink)
        return *m_ink;
    // Larger glyphs are filled as outlines rather than copied as images.
    constexpr qreal kLargestImageGlyph = 64;
    SInk ink;
    bool first = true;
    for (const QGlyphRun& run : m_line.glyphRuns()) {
        const QRawFont font = run.rawFont();
        if (font.pixelSize() >= kLargestImageGlyph)
            ink.drawnAsImages = false;
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < glyphs.size(); ++i) {
            const QRectF box = font.boundingRect(glyphs[i]);
            if (box.isEmpty())
                continue;
            const QPointF at = positions[i];
            const qreal left = at.x() + std::floor(box.left());
            const qreal right = at.x() + std::ceil(box.right());
            const qreal top = at.y() + std::floor(box.top());
            const qreal bottom = at.y() + std::ceil(box.bottom());
            ink.left = first ? left : std::min(ink.left, left);
            ink.right = first ? right : std::max(ink.right, right);
            ink.top = first ? top : std::min(ink.top, top);
            ink.bottom = first ? bottom : std::max(ink.bottom, bottom);
            first = false;
        }
    }
    return m_ink.emplace(ink);
}

bool CGridTextLine::InkInside(QPointF origin, const QRect& rect) const
{
    // The painter puts a glyph's image at the whole pixel left of its pen
    // position and at the nearest one down, from positions it keeps in
    // 64ths of a pixel: an origin between those may round either way, so
    // both neighbours count. A glyph placed between whole pixels may come
    // out one pixel wider. The glyphs' box is in whole pixels from their
    // pen positions, so the outermost glyphs decide.
    const SInk& ink = Ink();
    if (!ink.drawnAsImages)
        return false;
    const auto slack = [](qreal at) {
        constexpr qreal kStep = 1.0 / 64;
        return at / kStep == std::floor(at / kStep) ? 0 : kStep;
    };
    const qreal across = slack(origin.x());
    const qreal down = slack(origin.y());
    const int left = qFloor(origin.x() + ink.left - across);
    const int right = qFloor(origin.x() + ink.right + across) + 1;
    const int top = qRound(origin.y() + ink.top - down);
    const int bottom = qRound(origin.y() + ink.bottom + down);
    return left >= rect.left() && top >= rect.top() && right <= rect.right() + 1 &&
           bottom <= rect.bottom() + 1;
}
