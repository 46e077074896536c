#pragma once

#include "lumtree/LumTreeMessages.h"

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QTransform>

// Zoom and scrolling: which part of the chart the window shows, and the
// conversions between client pixels and chart units.
//
// A chart unit is a twip, so at zoom z a chart length u is
// u × dpi × z / 144000 pixels (144000 = 1440 units per inch × 100 %). The
// chart's origin is the smaller of 0 and the chart rectangle's top left,
// a margin of pixels surrounds the chart, and the scroll position counts
// pixels from there. Zoom percentages are kept within kMinZoom and
// kMaxZoom, so no conversion ever divides by 0; a fit mode takes the
// largest percentage at which the chart's height, width or both fit the
// window and reports it as the zoom.
class CLtViewport
{
public:
    static constexpr int kMinZoom = 1;
    static constexpr int kMaxZoom = 1000;
    static constexpr int kMarginPx = 10;

    void SetDpi(double dpiX, double dpiY);
    // Sets the mode (an LTZM code: a fixed percentage or a fit) and, for
    // LTZM::FIXED, the percentage; false for an unknown mode.
    bool SetZoom(int mode, int percent);
    int Zoom() const { return m_zoom; }
    int Mode() const { return m_mode; }
    // Recomputes a fit zoom for a chart and a window size; true when it changed.
    bool Refit(const QRect& chart, const QSize& window);

    void SetChart(const QRect& chart);
    // The content size in pixels (chart plus margins).
    QSize ContentSize() const;

    QPoint scroll; // pixels

    // A point and a pixel: a chart point lies in one pixel, and a pixel (as
    // a mouse reports it) stands for the chart point at its centre, so that
    // a click on any pixel painted as part of a box lands inside the box.
    QPoint ChartToClient(const QPoint& chart) const;
    QPoint ClientToChart(const QPoint& client) const;
    // Areas: the corners, each to the nearest.
    QRect ChartToClient(const QRect& chart) const;
    QRect ClientToChart(const QRect& client) const;
    // Maps chart units to client pixels, for painting.
    QTransform ChartTransform() const;

    double PixelsPerUnitX() const { return m_dpiX * m_zoom / 144000.0; }
    double PixelsPerUnitY() const { return m_dpiY * m_zoom / 144000.0; }

private:
    QPoint Origin() const;
    // The exact client position of a chart point, and the chart point
    // nearest a client position.
    QPointF ToClient(const QPoint& chart) const;
    QPoint ToChart(const QPointF& client) const;
    // The pixel corner nearest a chart point.
    QPoint CornerToClient(const QPoint& chart) const;

    double m_dpiX = 96;
    double m_dpiY = 96;
    int m_zoom = 100;
    int m_mode = LTZM::FIXED;
    QRect m_chart;
};
