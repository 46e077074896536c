#include "chart/ChartWnd.h"

#include "chart/PainterDC.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QWheelEvent>

CChartWnd::CChartWnd(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    // Painting covers every pixel: nothing is erased first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_view.SetDevice(logicalDpiX(), logicalDpiY(), width(), height());
}

void CChartWnd::SetZoom(int mode, int zoom)
{
    m_view.SetZoom(mode, zoom);
    update();
}

void CChartWnd::SetChartRect(const CChartRect& rect)
{
    m_view.SetChartRect(rect);
    update();
}

void CChartWnd::DoDraw(CChartDC&, const CChartRect&) {}

void CChartWnd::paintEvent(QPaintEvent* event)
{
    const QRect update = event->rect();
    QPixmap bitmap(update.size());
    const CChartPoint extent = m_view.GetWindowExtent();
    const CChartRect& visible = m_view.GetVisibleRect();
    {
        QPainter painter(&bitmap);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.translate(-update.left(), -update.top());
        if (extent.x > 0 && extent.y > 0)
            painter.scale(double(width()) / extent.x, double(height()) / extent.y);
        painter.translate(-visible.left, -visible.top);
        const CChartPoint topLeft = m_view.ToLogical({update.left(), update.top()});
        const CChartPoint bottomRight = m_view.ToLogical({update.right() + 1, update.bottom() + 1});
        const CChartRect logical{topLeft.x, topLeft.y, bottomRight.x + 1, bottomRight.y + 1};
        painter.fillRect(
            QRect(logical.left, logical.top, logical.Width(), logical.Height()),
            QColor(int(m_background & 0xFF), int(m_background >> 8 & 0xFF), int(m_background >> 16 & 0xFF)));
        CPainterDC dc(painter, logicalDpiX(), logicalDpiY());
        dc.SetWindow(logical);
        DoDraw(dc, logical);
    }
    QPainter(this).drawPixmap(update.topLeft(), bitmap);
}

void CChartWnd::resizeEvent(QResizeEvent*)
{
    if (width() > 0 && height() > 0)
        m_view.SetDevice(logicalDpiX(), logicalDpiY(), width(), height());
}

void CChartWnd::Scroll(int dx, int dy)
{
    if (m_view.ShiftWindowRel(dx, dy))
        update();
}

void CChartWnd::wheelEvent(QWheelEvent* event)
{
    const int notches = event->angleDelta().y() / 120;
    if (event->modifiers() & Qt::ControlModifier) {
        if (m_view.GetZoomMode() == CChartView::FixedZoom)
            SetZoom(0, m_view.GetZoom() + notches * m_wheelZoomStep);
        return;
    }
    if (event->modifiers() & Qt::ShiftModifier) {
        event->ignore();
        return;
    }
    Scroll(0, -notches * m_view.GetLineStep().y);
}

void CChartWnd::keyPressEvent(QKeyEvent* event)
{
    const CChartPoint line = m_view.GetLineStep();
    const CChartPoint page = m_view.GetPageStep();
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    switch (event->key()) {
    case Qt::Key_Left:
        Scroll(-line.x, 0);
        break;
    case Qt::Key_Right:
        Scroll(line.x, 0);
        break;
    case Qt::Key_Up:
        Scroll(0, -line.y);
        break;
    case Qt::Key_Down:
        Scroll(0, line.y);
        break;
    case Qt::Key_PageUp:
        ctrl ? Scroll(-page.x, 0) : Scroll(0, -page.y);
        break;
    case Qt::Key_PageDown:
        ctrl ? Scroll(page.x, 0) : Scroll(0, page.y);
        break;
    case Qt::Key_Home:
        if (m_view.ShiftWindowAbs(m_view.GetScrollMin().x,
                                  ctrl ? m_view.GetScrollMin().y : m_view.GetVisibleRect().top))
            update();
        break;
    default:
        QWidget::keyPressEvent(event);
        break;
    }
}

void CChartWnd::mousePressEvent(QMouseEvent* event)
{
    // The right button toggles between fitting everything and 100 %.
    if (event->button() == Qt::RightButton) {
        if (m_view.GetZoomMode() == CChartView::FixedZoom)
            SetZoom(CChartView::FitAll, 100);
        else
            SetZoom(CChartView::FixedZoom, 100);
        return;
    }
    QWidget::mousePressEvent(event);
}
