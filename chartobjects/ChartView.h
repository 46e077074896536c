#pragma once

// The scroll and zoom arithmetic of a chart window, apart from any widget:
// the chart is drawn in logical units (resolution per inch) at a zoom in
// percent. At 144 units per inch on a 96-pixel-per-inch screen a client 480
// pixels wide shows 720 units at 100 % and 360 at 200 %. Scroll positions
// are rounded to the resolution factor, the number of logical units that
// map onto a whole number of pixels (700 units over 350 pixels: 2).
// Zoom and resolution factors never reach 0, however large the chart.

#include "chartobjects/ChartGeometry.h"

#include <algorithm>

class CChartView
{
public:
    enum ZoomMode { FixedZoom = 0, FitHeight = 1, FitWidth = 2, FitAll = 3 };

    // The screen and the client area in pixels.
    void SetDevice(int pixelsPerInchX, int pixelsPerInchY, int clientWidth, int clientHeight);
    // The window's extents follow at once: the same client shows more units at a finer resolution.
    void SetResolution(int resolution);
    int GetResolution() const { return m_resolution; }
    void SetCoordinateLimit(bool on) { m_coordinateLimit = on; }

    int GetZoom() const { return m_zoom; }
    ZoomMode GetZoomMode() const { return m_zoomMode; }
    void SetZoom(ZoomMode mode, int zoom);
    const CChartRect& GetChartRect() const { return m_chartRect; }
    // The chart rectangle with its padding: the scrollable area.
    const CChartRect& GetViewRect() const { return m_viewRect; }
    void SetChartRect(const CChartRect& rect);
    CChartPoint GetChartPadding() const { return m_padding; }
    void SetChartPadding(CChartPoint padding) { m_padding = padding; }
    void SetChartCenter(bool on) { m_centre = on; }
    void SetUnbounded(bool on) { m_unbounded = on; }
    bool IsUnbounded() const { return m_unbounded; }
    bool GetCoordinateLimit() const { return m_coordinateLimit; }

    const CChartRect& GetVisibleRect() const { return m_visible; }
    CChartPoint GetWindowExtent() const { return m_extent; }
    CChartPoint GetScrollMin() const { return m_scrollMin; }
    CChartPoint GetScrollMax() const { return m_scrollMax; }
    CChartPoint GetLineStep() const { return m_lineStep; }
    CChartPoint GetPageStep() const { return m_pageStep; }
    CChartPoint GetResFactors() const { return m_resFactor; }

    void SetWindowSize();
    void SetViewSize() { SetViewRect(m_viewRect); }
    void SetViewRect(const CChartRect& rect);
    void SetViewPosition(CChartPoint p);
    // Like SetViewPosition, but a point outside the scroll range first grows
    // the scrollable area to take it (fixed zoom only).
    void SetViewPositionEx(CChartPoint p);
    enum Direction { ScrollLeft = 0, ScrollRight = 1, ScrollUp = 2, ScrollDown = 3 };
    // Whether a scroll that way is possible; with scroll it also moves one line step.
    bool AutoScroll(int direction, bool scroll);
    // The left position that shows the right end of the padded chart, never before the minimum.
    int RightEnd() const { return std::max(m_scrollMin.x, m_chartRect.right + m_padding.x - m_extent.x); }
    int BottomEnd() const { return std::max(m_scrollMin.y, m_chartRect.bottom + m_padding.y - m_extent.y); }
    // Answers whether the position changed.
    bool ShiftWindowRel(int dx, int dy);
    bool ShiftWindowAbs(int x, int y);
    void EnsureVisible(const CChartRect& rect, bool centre);

    // a over b reduced by their greatest common divisor; 1 when either is not positive.
    static int CalcResFactor(int a, int b);
    static int Normalise(int value, int factor);
    CChartPoint Normalise(CChartPoint p) const
    {
        return {Normalise(p.x, m_resFactor.x), Normalise(p.y, m_resFactor.y)};
    }

    // Under the coordinate limit, a view beyond 16383 units draws with its
    // origin folded back by whole multiples of 16383: drawing adds this shift
    // to every chart coordinate (0, 0 otherwise).
    CChartPoint GetDrawingShift() const { return m_shift; }

    // Client pixels to logical units and back at the current zoom and position.
    CChartPoint ToLogical(CChartPoint pixel) const;
    CChartPoint ToPhysical(CChartPoint logical) const;

private:
    int Limit(int v) const { return m_coordinateLimit && v > 32767 ? 32767 : v; }
    void SetResFactors();

    CChartRect m_chartRect;
    CChartRect m_viewRect;
    int m_zoom = 100;
    ZoomMode m_zoomMode = FixedZoom;
    int m_resolution = 144;
    bool m_coordinateLimit = false;
    CChartPoint m_extent;
    CChartPoint m_extent100;
    CChartPoint m_client;
    CChartPoint m_ppi{96, 96};
    CChartRect m_visible;
    CChartPoint m_lineStep;
    CChartPoint m_pageStep;
    CChartPoint m_scrollMin;
    CChartPoint m_scrollMax;
    CChartPoint m_resFactor{1, 1};
    CChartPoint m_padding{36, 36};
    bool m_centre = false;
    bool m_unbounded = false;
    CChartPoint m_shift;
};
