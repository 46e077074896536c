#pragma once

#include <QWidget>

#include <functional>

class QPainter;

// A transparent layer over the client area of a chart window, on which
// the chart view paints after the control has painted its boxes: the
// hyperlink and outline symbols and the marks of the hot and current
// boxes. It follows the client area's size and lets the mouse through, so
// the control still gets every click.
class CChartOverlay : public QWidget
{
public:
    // paint: draws into the client area's pixels within the update rectangle.
    using PaintFunction = std::function<void(QPainter& painter, const QRect& update)>;

    CChartOverlay(QWidget* client, PaintFunction paint);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    PaintFunction m_paint;
};

// The QRect whose outline a one-pixel pen draws on the edge pixels of a
// rectangle given as the control gives it (right and bottom exclusive):
// the outline of (10, 10, 20, 20) covers pixels 10 to 19 each way.
inline QRect OutlineRect(int left, int top, int right, int bottom)
{
    return QRect(left, top, right - left - 1, bottom - top - 1);
}
