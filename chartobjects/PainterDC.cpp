/*
 * Carries out the chart's drawing calls on a QPainter, converting colours, rectangles and text to
 * Qt's types on the way. The pen, brush, clip and scale live in the painter, while the current
 * point and the selected font are kept here: LineTo draws from that point and moves it on, and
 * TextOut reads the font's rotation. Text is measured with the painter's own font, so TextExtent
 * and the alignment in TextOut agree.
 */
#include "chartobjects/PainterDC.h"

#include "chartobjects/ChartFont.h"

#include <QFontMetrics>
#include <QPolygon>
#include <QString>

#include <cmath>
#include <vector>

namespace {

QColor ToQColor(std::uint32_t c)
{
    // 0xFF8040 becomes red 0x40, green 0x80 and blue 0xFF.
    return QColor(int(c & 0xFF), int(c >> 8 & 0xFF), int(c >> 16 & 0xFF));
}

QRect ToQRect(const CChartRect& r)
{
    // QRect's bottom-right corner is inclusive, hence the -1: (0, 0) to (10, 5) stays 10 wide and
    // 5 high.
    return QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1));
}

QPolygon ToQPolygon(const CChartPoint* points, int count)
{
    QPolygon polygon;
    for (int i = 0; i < count; ++i)
        polygon << QPoint(points[i].x, points[i].y);
    return polygon;
}

QString ToQString(std::string_view text)
{
    return QString::fromLocal8Bit(text.data(), qsizetype(text.size()));
}

} // namespace

CPainterDC::CPainterDC(QPainter& painter, int ppiX, int ppiY) : m_painter(painter), m_ppiX(ppiX), m_ppiY(ppiY)
{
}

void CPainterDC::SetMapping(int windowX, int windowY, int viewportX, int viewportY)
{
    // Guards the divisions below. The scale multiplies into the painter's present transform, so
    // repeated calls add up.
    if (windowX <= 0 || windowY <= 0)
        return;
    m_painter.scale(double(viewportX) / windowX, double(viewportY) / windowY);
}

// Returns the previous font so that the caller can put it back. The font is not copied and must
// outlive its selection. With null, or a spec without a Qt font, the painter keeps the font it
// had.
const CFontSpec* CPainterDC::SelectFont(const CFontSpec* font)
{
    const CFontSpec* previous = m_font;
    m_font = font;
    if (font && font->GetFont())
        m_painter.setFont(*font->GetFont());
    return previous;
}

CChartFontMetrics CPainterDC::FontMetrics() const
{
    const QFontMetrics metrics(m_painter.font());
    return {metrics.ascent(), metrics.descent(), metrics.height(), metrics.averageCharWidth()};
}

CChartPoint CPainterDC::TextExtent(std::string_view text) const
{
    const QFontMetrics metrics(m_painter.font());
    return {metrics.horizontalAdvance(ToQString(text)), metrics.height()};
}

void CPainterDC::SetPen(int style, int width, std::uint32_t colour)
{
    // By ChartPen style, Solid first; a number outside them draws solid.
    static const Qt::PenStyle styles[] = {Qt::SolidLine,   Qt::DashLine,       Qt::DotLine,
                                          Qt::DashDotLine, Qt::DashDotDotLine, Qt::NoPen};
    QPen pen(ToQColor(colour));
    pen.setStyle(style >= ChartPen::Solid && style <= ChartPen::None ? styles[style] : Qt::SolidLine);
    // Qt draws width 0 as a one-pixel line at any scale.
    pen.setWidth(std::max(0, width));
    m_painter.setPen(pen);
}

void CPainterDC::SetBrush(std::uint32_t colour)
{
    m_painter.setBrush(ToQColor(colour));
}

void CPainterDC::SetHollowBrush()
{
    m_painter.setBrush(Qt::NoBrush);
}

void CPainterDC::LineTo(CChartPoint p)
{
    m_painter.drawLine(m_current.x, m_current.y, p.x, p.y);
    m_current = p;
}

void CPainterDC::Polygon(const CChartPoint* points, int count)
{
    m_painter.drawPolygon(ToQPolygon(points, count));
}

void CPainterDC::Polyline(const CChartPoint* points, int count)
{
    m_painter.drawPolyline(ToQPolygon(points, count));
}

void CPainterDC::Ellipse(const CChartRect& r)
{
    m_painter.drawEllipse(ToQRect(r));
}

void CPainterDC::Rectangle(const CChartRect& r)
{
    m_painter.drawRect(ToQRect(r));
}

void CPainterDC::RoundRect(const CChartRect& r, int cornerWidth, int cornerHeight)
{
    // Qt takes radii, the caller gives the full corner size: 20 becomes 10.
    m_painter.drawRoundedRect(ToQRect(r), cornerWidth / 2.0, cornerHeight / 2.0);
}

void CPainterDC::Arc(const CChartRect& r, CChartPoint from, CChartPoint to)
{
    const double cx = (r.left + r.right) / 2.0;
    const double cy = (r.top + r.bottom) / 2.0;
    // Angles measured anticlockwise with y pointing up, in sixteenths of a degree.
    const double a1 = std::atan2(cy - from.y, from.x - cx) * 180 / M_PI;
    double a2 = std::atan2(cy - to.y, to.x - cx) * 180 / M_PI;
    // The arc runs anticlockwise from from to to, so a negative span wraps round: from 180 to -90
    // degrees is -270, which becomes 90. Equal directions give the full circle.
    double span = a2 - a1;
    if (span <= 0)
        span += 360;
    m_painter.drawArc(ToQRect(r), int(a1 * 16), int(span * 16));
}

void CPainterDC::TextOut(CChartPoint p, std::string_view text, int alignment, std::uint32_t colour)
{
    const QString s = ToQString(text);
    const QFontMetrics metrics(m_painter.font());
    int x = p.x;
    // The whole mask is compared, and before Right, so that a bit shared by the two values cannot
    // turn centred text into right-aligned text.
    if ((alignment & TextAlign::Centre) == TextAlign::Centre)
        x -= metrics.horizontalAdvance(s) / 2;
    else if (alignment & TextAlign::Right)
        x -= metrics.horizontalAdvance(s);
    m_painter.save();
    m_painter.setPen(ToQColor(colour));
    // A turned font writes along its escapement (tenths of a degree, anticlockwise) from the point.
    m_painter.translate(p.x, p.y);
    // Turning after the move to p makes p the pivot. Qt turns clockwise for positive angles, hence
    // the minus: an escapement of 900 gives rotate(-90).
    if (m_font && m_font->IsRotated())
        m_painter.rotate(-m_font->GetLogFont().escapement / 10.0);
    // p is the top of the text but drawText wants the baseline, so the ascent is added. Text 40
    // wide centred on p starts at -20.
    m_painter.drawText(x - p.x, metrics.ascent(), s);
    m_painter.restore();
}

// Clips nest by narrowing the one in force. Each call needs its PopClip, which also rolls back the
// pen, brush, font and transform set on the painter in between.
void CPainterDC::PushClip(const CChartRect& r)
{
    m_painter.save();
    m_painter.setClipRect(ToQRect(r), m_painter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
}

void CPainterDC::PopClip()
{
    m_painter.restore();
}

void CPainterDC::SetInvert(bool on)
{
    // This mode flips the pixels already there whatever the pen or brush colour, so drawing the
    // same shape twice restores them.
    m_painter.setCompositionMode(on ? QPainter::RasterOp_NotDestination
                                    : QPainter::CompositionMode_SourceOver);
}
