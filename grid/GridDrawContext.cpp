/*
 * Draws the grid's cells through a QPainter and supplies what that needs: conversions between the
 * grid's fonts and colours and Qt's, text measuring, and the colours and sizes of the running
 * application. The drawing context takes its fonts from the measurer's cache where there is one,
 * so measuring and drawing share metrics and laid-out lines. Texts and polylines each have a quick
 * path, taken only where coordinates fall on whole pixels of a raster device, and a general one
 * through the painter. A context counts as one paint: it takes a number from the cache when
 * constructed, and a font is checked against the painter once under that number.
 */
#include "grid/GridDrawContext.h"

#include "grid/GridTextLine.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPaintEngine>
#include <QPainter>
#include <QPalette>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>
#include <cmath>
#include <functional>

// A height of 0 or less leaves Qt's default size in place. The escapement is not carried over, as
// a QFont has no rotation; whoever draws upright text must turn the painter.
QFont ToQFont(const GridFont& font)
{
    QFont result(font.face);
    if (font.height > 0)
        result.setPixelSize(font.height);
    // QFont takes weights from 1 to 1000 only, so a stored 0 becomes 1.
    result.setWeight(QFont::Weight(std::clamp(font.weight, 1, 1000)));
    result.setItalic(font.italic);
    result.setUnderline(font.underline);
    return result;
}

// The escapement of the result stays 0, so a rotated GridFont does not survive a round trip
// through QFont.
GridFont FromQFont(const QFont& font)
{
    GridFont result;
    result.face = font.family();
    // The em height a point size gives on the screen, as a pixel-sized font
    // takes it (not the line height, which is larger).
    result.height = font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
    result.weight = int(font.weight());
    result.italic = font.italic();
    result.underline = font.underline();
    return result;
}

QSize CGridFontMeasurer::TextExtent(const GridFont& font, const QString& text)
{
    // The height is the font's line height whatever the text holds: an empty text measures 0 wide
    // but a full line high.
    const QFontMetrics& metrics = Metrics(font);
    return {metrics.horizontalAdvance(text), metrics.height()};
}

QSize CGridFontMeasurer::WrappedExtent(const GridFont& font, const QString& text, int width)
{
    // The rectangle's zero height does not limit the result, since the bounds grow downward with
    // the wrapped lines. The width is kept at 1 or more so that a column of no width still gives a
    // usable rectangle.
    const QRect bound = Metrics(font).boundingRect(QRect(0, 0, std::max(width, 1), 0),
                                                   Qt::TextWordWrap | Qt::AlignLeft, text);
    return bound.size();
}

int CGridFontMeasurer::Overhang(const GridFont&)
{
    return 0; // outline fonts have none
}

namespace {
GridColour FromQColor(const QColor& colour)
{
    return GridRgb(colour.red(), colour.green(), colour.blue());
}
} // namespace

CGridPalette CGridPalette::FromApplication()
{
    const QPalette palette = QApplication::palette();
    CGridPalette result;
    result.windowText = FromQColor(palette.color(QPalette::WindowText));
    result.window = FromQColor(palette.color(QPalette::Base));
    result.btnFace = FromQColor(palette.color(QPalette::Button));
    result.btnShadow = FromQColor(palette.color(QPalette::Mid));
    result.btnHighlight = FromQColor(palette.color(QPalette::Light));
    result.highlight = FromQColor(palette.color(QPalette::Highlight));
    result.highlightText = FromQColor(palette.color(QPalette::HighlightedText));
    result.shadow3d = result.btnShadow;
    result.highlight3d = result.btnHighlight;
    return result;
}

CGridMetrics CGridMetrics::FromApplication()
{
    CGridMetrics result;
    const int extent = QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    result.vScrollWidth = extent;
    result.hScrollHeight = extent;
    return result;
}

// On false, size is left as the caller set it.
bool CGridImageList::ImageSize(int index, QSize& size) const
{
    if (index < 0 || index >= Count())
        return false;
    size = m_images[std::size_t(index)].size();
    return true;
}

// Red sits in the low byte: 0x0000FF gives (255, 0, 0). The top byte is dropped, so kClrDefault
// would come out black; callers resolve it to a real colour first.
QColor ToQColor(GridColour colour)
{
    return QColor(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF));
}

// The initialisers lean on the order of the members in the class: m_ownFonts must come before
// m_fonts, which refers to it, and m_fonts before m_paint. Paint numbers start at 1 while a new
// font's checkedIn is 0, so a font is checked the first time it is drawn in.
CGridDC::CGridDC(QPainter* painter, IGridTextMeasurer& measurer, const CGridPalette& palette)
    : m_painter(painter), m_measurer(measurer),
      m_ownFonts(measurer.Fonts() ? nullptr : std::make_unique<CGridFontCache>()),
      m_fonts(m_ownFonts ? *m_ownFonts : *measurer.Fonts()), m_paint(m_fonts.BeginPaint()), m_palette(palette)
{
}

CGridDC::~CGridDC() = default;

void CGridDC::FillRect(const QRect& rect, GridColour colour)
{
    if (m_painter && rect.isValid())
        m_painter->fillRect(rect, ToQColor(colour));
}

void CGridDC::FrameRect(const QRect& rect, GridColour colour)
{
    if (!m_painter || !rect.isValid())
        return;
    const QColor qcolour = ToQColor(colour);
    // QRect's right() and bottom() are the last pixels inside, so all four strips lie within rect.
    m_painter->fillRect(QRect(rect.left(), rect.top(), rect.width(), 1), qcolour);
    m_painter->fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), qcolour);
    m_painter->fillRect(QRect(rect.left(), rect.top(), 1, rect.height()), qcolour);
    m_painter->fillRect(QRect(rect.right(), rect.top(), 1, rect.height()), qcolour);
}

// Needs a painter; callers test for one first. A shift by 12 pixels passes, a shift by 12.5 or any
// scaling or rotation does not.
bool CGridDC::DrawsWholePixels() const
{
    const QPaintEngine* engine = m_painter->paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster)
        return false;
    const QTransform& matrix = m_painter->deviceTransform();
    return matrix.type() <= QTransform::TxTranslate && matrix.dx() == std::floor(matrix.dx()) &&
           matrix.dy() == std::floor(matrix.dy());
}

void CGridDC::Polyline(const std::vector<QPoint>& points, GridColour colour)
{
    if (!m_painter || points.size() < 2)
        return;
    // A one-pixel line along or across the pixels covers those from end to
    // end, both included: the same pixels as the rectangle between them,
    // which fills for a fraction of a line's cost. A line of no length
    // covers none.
    const auto straight = [](QPoint a, QPoint b) { return a.x() == b.x() || a.y() == b.y(); };
    // Looks for the first slanting segment; finding none means that every segment is horizontal or
    // vertical.
    if (std::adjacent_find(points.begin(), points.end(), std::not_fn(straight)) == points.end() &&
        DrawsWholePixels()) {
        const QColor qcolour = ToQColor(colour);
        for (std::size_t i = 1; i < points.size(); ++i) {
            const QPoint a = points[i - 1];
            const QPoint b = points[i];
            // The ends are sorted because a segment may run backwards, which would make an invalid
            // rectangle. From (8, 5) to (2, 5) it fills the 7 pixels from x = 2 to x = 8.
            if (a != b)
                m_painter->fillRect(QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                                          QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y()))),
                                    qcolour);
        }
        return;
    }
    m_painter->save();
    // Width 0 makes a cosmetic pen, one device pixel wide under any scaling.
    m_painter->setPen(QPen(ToQColor(colour), 0));
    m_painter->setRenderHint(QPainter::Antialiasing, false);
    m_painter->drawPolyline(points.data(), int(points.size()));
    m_painter->restore();
}

void CGridDC::SunkenEdge(const QRect& rect)
{
    Polyline({rect.topRight(), rect.topLeft(), rect.bottomLeft()}, m_palette.shadow3d);
    // Drawn second, the light line takes the two corners both lines share, top right and bottom
    // left.
    Polyline({rect.topRight(), rect.bottomRight(), rect.bottomLeft()}, m_palette.highlight3d);
}

const QPen& CGridDC::TextPen(GridColour colour)
{
    const QColor qcolour = ToQColor(colour);
    // The same pen for texts of one colour: the painter sees it unchanged.
    if (m_textPen.color() != qcolour || m_textPen.style() != Qt::SolidLine)
        m_textPen = QPen(qcolour);
    return m_textPen;
}

void CGridDC::DrawText(const QString& text, const QRect& rect, unsigned format, const GridFont& font,
                       GridColour colour)
{
    if (!m_painter || text.isEmpty() || rect.width() <= 0 || rect.height() <= 0)
        return;
    int flags = 0;
    // Right wins over centre, and in the next line centre over bottom, when several bits are set.
    flags |= (format & DT_RIGHT) ? Qt::AlignRight : (format & DT_CENTER) ? Qt::AlignHCenter : Qt::AlignLeft;
    flags |= (format & DT_VCENTER) ? Qt::AlignVCenter : (format & DT_BOTTOM) ? Qt::AlignBottom : Qt::AlignTop;
    const bool singleLine = (format & DT_SINGLELINE) != 0;
    if (!singleLine && (format & DT_WORDBREAK))
        flags |= Qt::TextWordWrap;
    CGridFontCache::SFont& cached = m_fonts.Font(font);
    QString shown = text;
    if (singleLine)
        shown.replace(QLatin1Char('\n'), QLatin1Char(' '));
    bool elide = singleLine && (format & DT_END_ELLIPSIS);
    if (DrawsLines(cached)) {
        // Wrapped, a text that fits its width stays one line.
        const Qt::LayoutDirection direction = m_painter->layoutDirection();
        CGridFontCache::SLine& line = m_fonts.Line(
            cached, shown, (flags & Qt::TextWordWrap) ? rect.width() : CGridFontCache::kUnwrapped, direction);
        const bool whole = line.line && line.line->IsWhole();
        if (whole && !(elide && line.line->Width() > rect.width())) {
            DrawLine(*line.line, rect, flags, colour);
            return;
        }
        if (whole && elide) {
            // Only the last width's cut is remembered: repaints at 100 pixels reuse it, and a
            // column narrowed to 80 has the text cut anew.
            if (line.elidedWidth != rect.width()) {
                line.elided = cached.metrics.elidedText(shown, Qt::ElideRight, rect.width());
                line.elidedWidth = rect.width();
            }
            shown = line.elided;
            // The text is cut already; should the painter have to draw it after all, it must not
            // be cut again.
            elide = false;
            // The next line may make the cache start again: line is not used
            // past it.
            if (const CGridTextLine* elided =
                    m_fonts.Line(cached, shown, CGridFontCache::kUnwrapped, direction).line.get()) {
                DrawLine(*elided, rect, flags, colour);
                return;
            }
        }
    }
    if (elide)
        shown = cached.metrics.elidedText(shown, Qt::ElideRight, rect.width());
    m_painter->save();
    m_painter->setFont(cached.font);
    m_painter->setPen(TextPen(colour));
    // Intersecting keeps any clip the caller has set, such as the region being repainted.
    m_painter->setClipRect(rect, Qt::IntersectClip);
    m_painter->drawText(rect, flags, shown);
    m_painter->restore();
}

// Check comes last and must have run before Line is called, as it fills in the deviceFont that
// Line lays out with. A false answer therefore sends DrawText to the painter without touching the
// cached lines.
bool CGridDC::DrawsLines(CGridFontCache::SFont& font)
{
    // Right to left the painter mirrors the alignment and places the line
    // by its leading spaces; an underline it draws after the whole line.
    return m_painter->layoutDirection() != Qt::RightToLeft && !font.font.underline() && DrawsWholePixels() &&
           m_fonts.Check(font, *m_painter, m_paint);
}

void CGridDC::DrawLine(const CGridTextLine& line, const QRect& rect, int flags, GridColour colour)
{
    const QPointF origin = line.Origin(rect, flags);
    const QPen& pen = TextPen(colour);
    // With all ink inside rect no clip is needed, so putting back the pen alone replaces a full
    // save and restore.
    if (line.InkInside(origin, rect)) {
        const QPen old = m_painter->pen();
        m_painter->setPen(pen);
        line.Draw(*m_painter, origin);
        m_painter->setPen(old);
        return;
    }
    m_painter->save();
    m_painter->setPen(pen);
    m_painter->setClipRect(rect, Qt::IntersectClip);
    line.Draw(*m_painter, origin);
    m_painter->restore();
}

void CGridDC::DrawImage(const CGridImageList& images, int index, QPoint at)
{
    // An index outside the list, such as GridItem's default of -1, draws nothing.
    if (m_painter && index >= 0 && index < images.Count())
        m_painter->drawPixmap(at, images.Image(index));
}

void CGridDC::DropButton(const QRect& rect)
{
    if (!m_painter)
        return;
    FillRect(rect, m_palette.btnFace);
    FrameRect(rect, m_palette.btnShadow);
    const int cx = rect.center().x();
    const int cy = rect.center().y();
    // The arrow is an open V about the centre: in a 16 by 16 button at the origin the centre is
    // (7, 7), and the points are (4, 6), (7, 9) and (10, 6). Its slanting segments take Polyline's
    // pen path.
    Polyline({{cx - 3, cy - 1}, {cx, cy + 2}, {cx + 3, cy - 1}}, m_palette.windowText);
}
