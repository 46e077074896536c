/*
 * Shortens texts to a given width and paints the result in a label. The two eliding functions know
 * nothing of fonts and rely on the measure passed in; CLabelWnd supplies one from its font
 * metrics. The shown text is worked out anew at each paint, so a new size, text or font leaves
 * nothing stale.
 */
#include "platform/gui/LabelWnd.h"

#include <QFontMetrics>
#include <QPainter>

namespace {

const QString kEllipsisDots = QStringLiteral("...");

bool IsPathSeparator(QChar c)
{
    return c == QLatin1Char('/') || c == QLatin1Char('\\');
}

} // namespace

QString ElideTextEnd(const QString& text, int width, const TextWidthFn& measure)
{
    if (measure(text) <= width)
        return text;
    // The longest beginning that fits with the dots (a binary search: widths
    // grow with the length).
    qsizetype low = 0;
    // With 10 units per character, "abcdefgh" in a width of 60 tries 4, 2 and 3 characters and
    // ends with low = 3: "abc...".
    qsizetype high = text.size();
    while (low < high) {
        // Rounded up on purpose: with low = 2 and high = 3, rounding down would give 2 again and
        // the loop would not end.
        const qsizetype mid = (low + high + 1) / 2;
        if (measure(text.left(mid) + kEllipsisDots) <= width)
            low = mid;
        else
            high = mid - 1;
    }
    return text.left(low) + kEllipsisDots;
}

QString ElidePathMiddle(const QString& text, int width, const TextWidthFn& measure)
{
    if (measure(text) <= width)
        return text;
    qsizetype first = -1;
    qsizetype last = -1;
    for (qsizetype i = 0; i < text.size(); ++i)
        if (IsPathSeparator(text[i])) {
            if (first < 0)
                first = i;
            last = i;
        }
    if (first < 0)
        return ElideTextEnd(text, width, measure);
    const QString head = text.left(first + 1); // "C:\" or "/"
    // Longest tail first: from the separator after the head to the last one.
    for (qsizetype i = first + 1; i < text.size(); ++i) {
        if (!IsPathSeparator(text[i]))
            continue;
        // The tail starts with its separator, so the pieces join to "C:\...\Spring\Plan.vok"
        // without adding one. The first tail that fits is the longest.
        const QString shown = head + kEllipsisDots + text.mid(i);
        if (measure(shown) <= width)
            return shown;
    }
    // The file name may be cut as well, which leaves dots at both ends, as in "...\Pl...".
    return ElideTextEnd(kEllipsisDots + text.mid(last), width, measure);
}

CLabelWnd::CLabelWnd(int extraFlags, int ellipsis, QWidget* parent)
    : QLabel(parent), m_extraFlags(extraFlags), m_ellipsis(ellipsis)
{
    setTextFormat(Qt::PlainText);
    // paintEvent fills the background itself.
    setAutoFillBackground(false);
}

QRect CLabelWnd::TextRect() const
{
    // ShownText measures against this same rectangle, so the text is cut for exactly the space it
    // is drawn in.
    return contentsRect().adjusted(1, 1, -1, -1);
}

QFont CLabelWnd::TextFont() const
{
    // Used for both measuring and painting; different fonts there would cut the text at the wrong
    // place.
    return parentWidget() ? parentWidget()->font() : font();
}

QString CLabelWnd::ShownText() const
{
    const QFontMetrics metrics(TextFont());
    const TextWidthFn measure = [&metrics](const QString& t) { return metrics.horizontalAdvance(t); };
    const int width = TextRect().width();
    return m_ellipsis > 0 ? ElidePathMiddle(text(), width, measure) : ElideTextEnd(text(), width, measure);
}

void CLabelWnd::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Drawn before the test for an empty text, so an empty label still shows its face and frame.
    painter.fillRect(rect(), palette().button());
    drawFrame(&painter);
    if (text().isEmpty())
        return;
    painter.setFont(TextFont());
    painter.setPen(palette().windowText().color());
    painter.drawText(TextRect(), m_extraFlags | Qt::TextSingleLine, ShownText());
}
