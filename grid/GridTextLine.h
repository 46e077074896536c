#pragma once

#include <QPointF>
#include <QTextLayout>

#include <optional>

class QFont;
class QPainter;
class QRect;
class QString;

// One line of text laid out once and drawn where QPainter::drawText(rect,
// flags, text) draws it. Its width is known before it is drawn, so a text
// that fits its cell is shaped once, where asking whether it needs eliding
// and then drawing it would shape it twice; and its glyphs' pixels are
// known, so a text that stays inside its cell needs no clip.
//
// Only for texts the painter draws as one plain line: none of the
// characters it turns into spaces, line breaks or length variants, and no
// white space at the end (eliding counts it, a line leaves it out); left to
// right, where the painter aligns the line as it is told.
class CGridTextLine
{
public:
    static bool Handles(const QString& text);

    // font: the font as the painter resolves it for its device; direction:
    // the painter's layout direction; width: where the line would wrap.
    CGridTextLine(const QString& text, const QFont& font, Qt::LayoutDirection direction, qreal width);
    CGridTextLine(const CGridTextLine&) = delete;
    CGridTextLine& operator=(const CGridTextLine&) = delete;

    // Whether the whole text went on the line (a wrapped text may not).
    bool IsWhole() const { return m_line.textLength() == m_layout.text().size(); }
    qreal Width() const { return m_line.naturalTextWidth(); }
    // The line's top left in rect for the painter's alignment flags.
    QPointF Origin(const QRect& rect, int flags) const;
    // Whether every pixel a glyph covers, drawn from origin by a painter
    // that maps one to one onto device pixels, lies in rect.
    bool InkInside(QPointF origin, const QRect& rect) const;
    void Draw(QPainter& painter, QPointF origin) const { m_line.draw(&painter, origin); }

private:
    // The pixels the glyphs may cover, from the line's origin: the left and
    // top of the leftmost and highest glyph image, the right and bottom
    // edges of the rightmost and lowest, each from its pen position.
    struct SInk
    {
        qreal left = 0;
        qreal top = 0;
        qreal right = 0;
        qreal bottom = 0;
        bool drawnAsImages = true;
    };
    const SInk& Ink() const;

    QTextLayout m_layout;
    QTextLine m_line;
    // Measured when first asked: a line laid out only to learn its width
    // never is.
    mutable std::optional<SInk> m_ink;
};
