#pragma once

// A child window that shows a chart drawn in logical units at a zoom, with
// wheel and key scrolling, Ctrl+wheel zooming, and flicker-free painting of
// the update rectangle through one off-screen bitmap. What it shows comes
// from DoDraw, which a derived window overrides.

#include "chart/ChartView.h"
#include "chart/ColorSet.h"

#include <QWidget>

class CChartDC;
class QScrollBar;

class CChartWnd : public QWidget
{
public:
    explicit CChartWnd(QWidget* parent = nullptr);

    CChartView& View() { return m_view; }
    const CChartView& View() const { return m_view; }
    ChartColor GetBkCol() const { return m_background; }
    void SetBkCol(ChartColor c) { m_background = c; }
    void SetZoom(int mode, int zoom);
    void SetChartRect(const CChartRect& rect);
    void SetViewPosition(CChartPoint p);
    void SetViewPositionEx(CChartPoint p);
    void EnsureVisible(const CChartRect& rect, bool centre);
    // Whether the arrow key's direction can scroll; with scroll, moves one line that way.
    bool AutoScroll(int key, bool scroll);
    QScrollBar* HorizontalScrollBar() const { return m_hScroll; }
    QScrollBar* VerticalScrollBar() const { return m_vScroll; }

    // Draws what lies in rect (logical units) into dc.
    virtual void DoDraw(CChartDC& dc, const CChartRect& rect);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void Scroll(int dx, int dy);
    void ScrollTo(int x, int y);
    // The view changed: scroll bars follow it and the window repaints.
    void ViewChanged();
    void UpdateScrollBars();
    void PlaceScrollBars();
    int ClientWidth() const;
    int ClientHeight() const;

    CChartView m_view;
    ChartColor m_background = 0xFFFFFF;
    int m_wheelZoomStep = 10;
    QScrollBar* m_hScroll = nullptr; // child widgets, owned by Qt
    QScrollBar* m_vScroll = nullptr;
    // Set while a scroll bar is being updated, so its own signal does not scroll back.
    bool m_hGuard = false;
    bool m_vGuard = false;
};
