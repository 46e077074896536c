#pragma once

// A child window that shows a chart drawn in logical units at a zoom, with
// wheel and key scrolling, Ctrl+wheel zooming, and flicker-free painting of
// the update rectangle through one off-screen bitmap. What it shows comes
// from DoDraw, which a derived window overrides.

#include "chart/ChartView.h"
#include "chart/ColorSet.h"

#include <QWidget>

class CChartDC;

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

    CChartView m_view;
    ChartColor m_background = 0xFFFFFF;
    int m_wheelZoomStep = 10;
};
