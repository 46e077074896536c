/*
 * Shows a chart through a scaled, scrollable view and turns mouse, wheel, key and scroll bar input
 * into changes of that view. CChartView holds the zoom and position; the window changes it, then
 * calls ViewChanged so that the bars and the picture follow. The bars report user movement back
 * through ScrollTo, and guard flags break the circle. Painting maps the update rectangle back to
 * chart coordinates and has DoDraw fill one bitmap.
 */
#include "chart/ChartWnd.h"

#include "chart/PainterDC.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

CChartWnd::CChartWnd(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    // Painting covers every pixel: nothing is erased first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_hScroll = new QScrollBar(Qt::Horizontal, this);
    m_vScroll = new QScrollBar(Qt::Vertical, this);
    // Without focus of their own, the bars leave the arrow and page keys to keyPressEvent when
    // clicked.
    for (QScrollBar* bar : {m_hScroll, m_vScroll})
        bar->setFocusPolicy(Qt::NoFocus);
    // Every way of moving a bar (arrows, page clicks, thumb drag, tracking) ends as a new value.
    connect(m_hScroll, &QScrollBar::valueChanged, this, [this](int x) {
        if (!m_hGuard)
            ScrollTo(x, m_view.GetVisibleRect().top);
    });
    connect(m_vScroll, &QScrollBar::valueChanged, this, [this](int y) {
        if (!m_vGuard)
            ScrollTo(m_view.GetVisibleRect().left, y);
    });
    PlaceScrollBars();
    // The view needs the client size before UpdateScrollBars can read ranges and page sizes from
    // it.
    m_view.SetDevice(logicalDpiX(), logicalDpiY(), ClientWidth(), ClientHeight());
    UpdateScrollBars();
}

int CChartWnd::ClientWidth() const
{
    // Room for the bar is set aside even when there is nothing to scroll, so the client size does
    // not depend on the scroll range. The result stops at 0 in a window narrower than the bar.
    return std::max(0, width() - m_vScroll->sizeHint().width());
}

int CChartWnd::ClientHeight() const
{
    return std::max(0, height() - m_hScroll->sizeHint().height());
}

void CChartWnd::PlaceScrollBars()
{
    m_hScroll->setGeometry(0, ClientHeight(), ClientWidth(), height() - ClientHeight());
    m_vScroll->setGeometry(ClientWidth(), 0, width() - ClientWidth(), ClientHeight());
}

void CChartWnd::UpdateScrollBars()
{
    const CChartPoint min = m_view.GetScrollMin();
    const CChartPoint max = m_view.GetScrollMax();
    const CChartPoint extent = m_view.GetWindowExtent();
    const CChartRect& visible = m_view.GetVisibleRect();
    struct BarState
    {
        QScrollBar* bar;
        // A reference, so that setting it in the loop changes the member the signal handlers test.
        bool& guard;
        int min, max, page, line, value;
    };
    const CChartPoint line = m_view.GetLineStep();
    BarState bars[] = {{m_hScroll, m_hGuard, min.x, max.x, extent.x, line.x, visible.left},
                       {m_vScroll, m_vGuard, min.y, max.y, extent.y, line.y, visible.top}};
    for (BarState& b : bars) {
        b.guard = true;
        // The range goes in before the value because Qt clamps a value to the current range: 300
        // set while the range was still 0 to 100 would stop at 100. Changing the range can itself
        // move the value and emit the signal, so the guard is already up.
        b.bar->setRange(b.min, std::max(b.min, b.max));
        b.bar->setPageStep(std::max(1, b.page));
        b.bar->setSingleStep(std::max(1, b.line));
        b.bar->setValue(b.value);
        // Nothing to scroll: the bar stays but cannot be moved.
        b.bar->setEnabled(b.max > b.min);
        b.guard = false;
    }
}

void CChartWnd::ViewChanged()
{
    UpdateScrollBars();
    update();
}

// Like the other setters here, changes the view and then refreshes unconditionally. Code that
// changes the view through View() gets no such refresh and has to go through one of these to bring
// the bars along.
void CChartWnd::SetZoom(int mode, int zoom)
{
    m_view.SetZoom(mode, zoom);
    ViewChanged();
}

void CChartWnd::SetChartRect(const CChartRect& rect)
{
    m_view.SetChartRect(rect);
    ViewChanged();
}

void CChartWnd::SetViewPosition(CChartPoint p)
{
    m_view.SetViewPosition(p);
    ViewChanged();
}

void CChartWnd::SetViewPositionEx(CChartPoint p)
{
    m_view.SetViewPositionEx(p);
    ViewChanged();
}

void CChartWnd::EnsureVisible(const CChartRect& rect, bool centre)
{
    m_view.EnsureVisible(rect, centre);
    ViewChanged();
}

bool CChartWnd::AutoScroll(int key, bool scroll)
{
    // Keys other than the four arrows go to the view as direction -1.
    const int direction = key == Qt::Key_Left    ? CChartView::ScrollLeft
                          : key == Qt::Key_Right ? CChartView::ScrollRight
                          : key == Qt::Key_Up    ? CChartView::ScrollUp
                          : key == Qt::Key_Down  ? CChartView::ScrollDown
                                                 : -1;
    const bool possible = m_view.AutoScroll(direction, scroll);
    if (possible && scroll)
        ViewChanged();
    return possible;
}

// The base window draws nothing, leaving just the background.
void CChartWnd::DoDraw(CChartDC&, const CChartRect&) {}

void CChartWnd::paintEvent(QPaintEvent* event)
{
    const QRect update = event->rect();
    QPixmap bitmap(update.size());
    const CChartPoint extent = m_view.GetWindowExtent();
    const CChartRect& visible = m_view.GetVisibleRect();
    {
        // The enclosing block ends this painter before the bitmap is drawn to the window; a pixmap
        // should not be read while a painter is still active on it.
        QPainter painter(&bitmap);
        painter.setRenderHint(QPainter::Antialiasing, false);
        // Transforms apply to a point in reverse order of these calls: shift and scroll first,
        // then scale, then the update offset. With no shift, visible.left 300, a scale of 0.5 and
        // update.left 50, logical x 500 becomes (500 - 300) * 0.5 - 50 = 50 in the bitmap.
        painter.translate(-update.left(), -update.top());
        if (extent.x > 0 && extent.y > 0)
            painter.scale(double(ClientWidth()) / extent.x, double(ClientHeight()) / extent.y);
        // Drawing happens in folded coordinates: chart coordinates plus the drawing shift.
        const CChartPoint shift = m_view.GetDrawingShift();
        painter.translate(-(visible.left + shift.x), -(visible.top + shift.y));
        const CChartPoint topLeft = m_view.ToLogical({update.left(), update.top()});
        // QRect::right() and bottom() name the last pixel inside, so one is added to reach the far
        // edge. The further unit added to the logical rectangle below allows for rounding.
        const CChartPoint bottomRight = m_view.ToLogical({update.right() + 1, update.bottom() + 1});
        const CChartRect logical{topLeft.x + shift.x, topLeft.y + shift.y, bottomRight.x + 1 + shift.x,
                                 bottomRight.y + 1 + shift.y};
        // The colour keeps red in its lowest byte, then green, then blue: 0x0000FF is pure red.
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
    PlaceScrollBars();
    // With no client area left, the view keeps its last device size until the window has room
    // again.
    if (ClientWidth() > 0 && ClientHeight() > 0) {
        m_view.SetDevice(logicalDpiX(), logicalDpiY(), ClientWidth(), ClientHeight());
        ViewChanged();
    }
}

void CChartWnd::Scroll(int dx, int dy)
{
    // The view reports whether it moved; a request that changes nothing, such as scrolling on at
    // the end, causes no repaint.
    if (m_view.ShiftWindowRel(dx, dy))
        ViewChanged();
}

void CChartWnd::ScrollTo(int x, int y)
{
    if (m_view.ShiftWindowAbs(x, y))
        ViewChanged();
}

void CChartWnd::wheelEvent(QWheelEvent* event)
{
    // Qt reports 120 for one notch of an ordinary wheel, so 240 makes two. With Ctrl and a zoom
    // step of 10, that takes a fixed zoom of 100 to 120.
    const int notches = event->angleDelta().y() / 120;
    if (event->modifiers() & Qt::ControlModifier) {
        if (m_view.GetZoomMode() == CChartView::FixedZoom)
            SetZoom(0, m_view.GetZoom() + notches * m_wheelZoomStep);
        // In the fitting modes Ctrl+wheel is swallowed without effect, rather than scrolling.
        return;
    }
    if (event->modifiers() & Qt::ShiftModifier) {
        // An ignored event passes to the parent widget, which may use Shift+wheel itself.
        event->ignore();
        return;
    }
    // The vertical bar scrolls when it can, else the horizontal one; forward goes up or left.
    if (m_vScroll->isEnabled())
        Scroll(0, -notches * m_view.GetLineStep().y);
    else if (m_hScroll->isEnabled())
        Scroll(-notches * m_view.GetLineStep().x, 0);
    else
        event->ignore();
}

void CChartWnd::keyPressEvent(QKeyEvent* event)
{
    // An auto-repeated key counts each repeat.
    const int repeat = std::max(1, event->count());
    const CChartPoint line = m_view.GetLineStep();
    const CChartPoint page = m_view.GetPageStep();
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    switch (event->key()) {
    case Qt::Key_Left:
        Scroll(-line.x * repeat, 0);
        break;
    case Qt::Key_Right:
        Scroll(line.x * repeat, 0);
        break;
    case Qt::Key_Up:
        Scroll(0, -line.y * repeat);
        break;
    case Qt::Key_Down:
        Scroll(0, line.y * repeat);
        break;
    case Qt::Key_PageUp:
        ctrl ? Scroll(-page.x * repeat, 0) : Scroll(0, -page.y * repeat);
        break;
    case Qt::Key_PageDown:
        ctrl ? Scroll(page.x * repeat, 0) : Scroll(0, page.y * repeat);
        break;
    case Qt::Key_Home:
        // Home and End move along the row and keep the vertical position; Ctrl sends them to the
        // corner.
        ScrollTo(m_view.GetScrollMin().x, ctrl ? m_view.GetScrollMin().y : m_view.GetVisibleRect().top);
        break;
    case Qt::Key_End:
        ScrollTo(m_view.RightEnd(), ctrl ? m_view.BottomEnd() : m_view.GetVisibleRect().top);
        break;
    default:
        break;
    }
    // Scrolling keys are passed on too; the base class ignores them, so the parent widget also
    // receives them.
    QWidget::keyPressEvent(event);
}

void CChartWnd::mousePressEvent(QMouseEvent* event)
{
    // The right button toggles between fitting everything and 100 %.
    if (event->button() == Qt::RightButton) {
        // Leaving any other mode returns to 100, not to the fixed zoom used before.
        if (m_view.GetZoomMode() == CChartView::FixedZoom)
            SetZoom(CChartView::FitAll, 100);
        else
            SetZoom(CChartView::FixedZoom, 100);
        return;
    }
    QWidget::mousePressEvent(event);
}
