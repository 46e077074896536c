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
    if (mode < 0 || mode > 3)
        return false;
    m_mode = mode;
    if (mode == 0)
        m_zoom = std::clamp(percent, kMinZoom, kMaxZoom);
    return true;
}

bool CLtViewport::Refit(const QRect& chart, const QSize& window)
{
    if (m_mode == 0)
        return false;
    int availW = window.width() - 2 * kMarginPx;
    int availH = window.height() - 2 * kMarginPx;
    int zoom = 100;
    if (chart.width() > 0 && chart.height() > 0 && availW > 0 && availH > 0) {
        double byWidth = availW * 144000.0 / (chart.width() * m_dpiX);
        double byHeight = availH * 144000.0 / (chart.height() * m_dpiY);
        double fit = m_mode == 1 ? byHeight : m_mode == 2 ? byWidth : std::min(byWidth, byHeight);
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
    return QPoint(std::min(0, m_chart.x()), std::min(0, m_chart.y()));
}

QSize CLtViewport::ContentSize() const
{
    if (m_chart.isEmpty())
        return QSize(2 * kMarginPx, 2 * kMarginPx);
    QPoint far = ChartToClient(QPoint(m_chart.x() + m_chart.width(), m_chart.y() + m_chart.height())) + scroll;
    return QSize(far.x() + kMarginPx, far.y() + kMarginPx);
}

QPoint CLtViewport::ChartToClient(const QPoint& chart) const
{
    QPoint o = Origin();
    int x = static_cast<int>(std::lround((chart.x() - o.x()) * PixelsPerUnitX())) + kMarginPx - scroll.x();
    int y = static_cast<int>(std::lround((chart.y() - o.y()) * PixelsPerUnitY())) + kMarginPx - scroll.y();
    return QPoint(x, y);
}

QPoint CLtViewport::ClientToChart(const QPoint& client) const
{
    QPoint o = Origin();
    int x = static_cast<int>(std::lround((client.x() + scroll.x() - kMarginPx) / PixelsPerUnitX())) + o.x();
    int y = static_cast<int>(std::lround((client.y() + scroll.y() - kMarginPx) / PixelsPerUnitY())) + o.y();
    return QPoint(x, y);
}

QRect CLtViewport::ChartToClient(const QRect& chart) const
{
    QPoint a = ChartToClient(chart.topLeft());
    QPoint b = ChartToClient(QPoint(chart.x() + chart.width(), chart.y() + chart.height()));
    return QRect(a, QSize(b.x() - a.x(), b.y() - a.y()));
}

QRect CLtViewport::ClientToChart(const QRect& client) const
{
    QPoint a = ClientToChart(client.topLeft());
    QPoint b = ClientToChart(QPoint(client.x() + client.width(), client.y() + client.height()));
    return QRect(a, QSize(b.x() - a.x(), b.y() - a.y()));
}

QTransform CLtViewport::ChartTransform() const
{
    QPoint o = Origin();
    QTransform t;
    t.translate(kMarginPx - scroll.x(), kMarginPx - scroll.y());
    t.scale(PixelsPerUnitX(), PixelsPerUnitY());
    t.translate(-o.x(), -o.y());
    return t;
}
