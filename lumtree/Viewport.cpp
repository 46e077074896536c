/*
 * Maps chart units to client pixels and back by one formula: subtract the origin, scale by pixels
 * per unit, add the margin, subtract the scroll. ToClient and ToChart hold it in floating point,
 * and the public conversions add the rounding that points or areas need. ChartTransform states the
 * formula again for a painter, so a change to one must reach the other. After SetZoom picks a fit
 * mode, Refit has to run to give the percentage.
 */
#include "lumtree/Viewport.h"

#include <algorithm>
#include <cmath>

void CLtViewport::SetDpi(double dpiX, double dpiY)
{
    m_dpiX = dpiX > 0 ? dpiX : 96;
    m_dpiY = dpiY > 0 ? dpiY : 96;
}

bool CLtViewport::SetZoom(int mode, int percent)
{
    if (mode < LTZM::FIXED || mode > LTZM::FITCHART)
        return false;
    m_mode = mode;
    // A fit mode ignores the percentage passed in and keeps the old zoom until Refit runs.
    if (mode == LTZM::FIXED)
        m_zoom = std::clamp(percent, kMinZoom, kMaxZoom);
    return true;
}

bool CLtViewport::Refit(const QRect& chart, const QSize& window)
{
    if (m_mode == LTZM::FIXED)
        return false;
    int availW = window.width() - 2 * kMarginPx;
    int availH = window.height() - 2 * kMarginPx;
    // Stays 100 when the chart is empty or the margins use up the window.
    int zoom = 100;
    if (chart.width() > 0 && chart.height() > 0 && availW > 0 && availH > 0) {
        // At 96 dpi, a window 820 pixels wide leaves 800, and a chart of 12000 units gives 800 ×
        // 144000 / (12000 × 96) = 100 %.
        double byWidth = availW * 144000.0 / (chart.width() * m_dpiX);
        double byHeight = availH * 144000.0 / (chart.height() * m_dpiY);
        double fit = m_mode == LTZM::FITHEIGHT  ? byHeight
                     : m_mode == LTZM::FITWIDTH ? byWidth
                                                : std::min(byWidth, byHeight);
        // Rounding up could push the chart past the window edge, hence the floor.
        zoom = std::clamp(static_cast<int>(std::floor(fit)), kMinZoom, kMaxZoom);
    }
    bool changed = zoom != m_zoom;
    m_zoom = zoom;
    return changed;
}

void CLtViewport::SetChart(const QRect& chart)
{
    m_chart = chart;
}

QPoint CLtViewport::Origin() const
{
    if (m_chart.isEmpty())
        return QPoint(0, 0);
    // A chart starting at -200 gets origin -200; one starting at 500 keeps 0, so the gap before it
    // stays part of the content.
    return QPoint(std::min(0, m_chart.x()), std::min(0, m_chart.y()));
}

QSize CLtViewport::ContentSize() const
{
    if (m_chart.isEmpty())
        return QSize(2 * kMarginPx, 2 * kMarginPx);
    // Adding the scroll back cancels the one ToClient subtracted.
    QPoint far =
        CornerToClient(QPoint(m_chart.x() + m_chart.width(), m_chart.y() + m_chart.height())) + scroll;
    return QSize(far.x() + kMarginPx, far.y() + kMarginPx);
}

QPointF CLtViewport::ToClient(const QPoint& chart) const
{
    QPoint o = Origin();
    return QPointF((chart.x() - o.x()) * PixelsPerUnitX() + kMarginPx - scroll.x(),
                   (chart.y() - o.y()) * PixelsPerUnitY() + kMarginPx - scroll.y());
}

QPoint CLtViewport::ToChart(const QPointF& client) const
{
    QPoint o = Origin();
    return QPoint(
        static_cast<int>(std::lround((client.x() + scroll.x() - kMarginPx) / PixelsPerUnitX())) + o.x(),
        static_cast<int>(std::lround((client.y() + scroll.y() - kMarginPx) / PixelsPerUnitY())) + o.y());
}

QPoint CLtViewport::ChartToClient(const QPoint& chart) const
{
    // A point on a pixel's edge belongs to the pixel after it, also where
    // the scale (1/15 pixel a unit at 100 %) leaves it a hair short.
    constexpr double kEdge = 1e-9;
    const QPointF at = ToClient(chart);
    // A cast alone would round -0.5 to 0 instead of pixel -1.
    return QPoint(static_cast<int>(std::floor(at.x() + kEdge)), static_cast<int>(std::floor(at.y() + kEdge)));
}

QPoint CLtViewport::ClientToChart(const QPoint& client) const
{
    return ToChart(QPointF(client) + QPointF(0.5, 0.5));
}

QPoint CLtViewport::CornerToClient(const QPoint& chart) const
{
    const QPointF at = ToClient(chart);
    return QPoint(static_cast<int>(std::lround(at.x())), static_cast<int>(std::lround(at.y())));
}

QRect CLtViewport::ChartToClient(const QRect& chart) const
{
    const QPoint a = CornerToClient(chart.topLeft());
    // QRect's own bottomRight lies one unit short of the far edge.
    const QPoint b = CornerToClient(QPoint(chart.x() + chart.width(), chart.y() + chart.height()));
    return QRect(a, QSize(b.x() - a.x(), b.y() - a.y()));
}

QRect CLtViewport::ClientToChart(const QRect& client) const
{
    QPoint a = ToChart(client.topLeft());
    QPoint b = ToChart(QPointF(client.x() + client.width(), client.y() + client.height()));
    return QRect(a, QSize(b.x() - a.x(), b.y() - a.y()));
}

QTransform CLtViewport::ChartTransform() const
{
    QPoint o = Origin();
    QTransform t;
    // QTransform applies the last call first: origin, then scale, then margin and scroll.
    t.translate(kMarginPx - scroll.x(), kMarginPx - scroll.y());
    t.scale(PixelsPerUnitX(), PixelsPerUnitY());
    t.translate(-o.x(), -o.y());
    return t;
}
