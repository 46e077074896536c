/*
 * Joins the arithmetic of CChartView to a Qt widget with its own scroll bars. Keys, wheel, bar
 * actions and host calls change m_view first; the view's range and position are then copied into
 * the bars and a repaint is requested. Guard flags keep those copies from coming back as scroll
 * requests. Painting scales the painter from pixels to logical units, realises the palette, fills
 * the background and hands DoDraw a drawing context in folded coordinates, by way of an off-screen
 * bitmap when one can be made.
 */
#include "chartobjects/ChartWnd.h"

#include "chartobjects/ChartDC.h"
#include "chartobjects/PainterDC.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

namespace {

QColor ChartWndColour(ChartColor c)
{
    // Red sits in the low byte: 0x0000FF is pure red and 0xFF0000 pure blue.
    return QColor(int(c & 0xFF), int(c >> 8 & 0xFF), int(c >> 16 & 0xFF));
}

// The keys the window scrolls with: a host's shortcuts must not take them.
bool IsChartWndNavigationKey(int key)
{
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        return true;
    default:
        return false;
    }
}

} // namespace

CChartWnd::CChartWnd(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    // Painting covers every pixel: nothing is erased first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_hScroll = new QScrollBar(Qt::Horizontal, this);
    m_vScroll = new QScrollBar(Qt::Vertical, this);
    for (QScrollBar* bar : {m_hScroll, m_vScroll}) {
        // The bars take no focus, so that arrow and page keys reach keyPressEvent instead of
        // moving a bar directly.
        bar->setFocusPolicy(Qt::NoFocus);
        // Qt emits this before the bar takes over its new value, which lets the window scroll by
        // its own steps first.
        connect(bar, &QScrollBar::actionTriggered, this,
                [this, bar](int action) { ScrollBarAction(bar, action); });
    }
    // A value set from outside (a host moving the bar) is a thumb position.
    connect(m_hScroll, &QScrollBar::valueChanged, this, [this](int x) {
        if (!m_hGuard)
            OnScroll(Qt::Horizontal, ThumbPosition, x);
    });
    connect(m_vScroll, &QScrollBar::valueChanged, this, [this](int y) {
        if (!m_vGuard)
            OnScroll(Qt::Vertical, ThumbPosition, y);
    });
    PlaceScrollBars();
    // The view needs its device before UpdateScrollBars can read a range and steps from it.
    m_view.SetDevice(logicalDpiX(), logicalDpiY(), ClientWidth(), ClientHeight());
    UpdateScrollBars();
}

bool CChartWnd::Create(QWidget* parent, int id, const CChartRect* rect, unsigned style)
{
    // A window is created once and needs a parent; a refused call changes nothing.
    if (!parent || m_created)
        return false;
    m_created = true;
    m_id = id;
    // The style must be stored before the geometry is used, because the border bit decides the
    // frame width and so the client size.
    m_style = style | StyleChild;
    setParent(parent);
    // Without a rectangle the widget keeps its present geometry. Negative sizes become 0.
    if (rect)
        setGeometry(rect->left, rect->top, std::max(0, rect->Width()), std::max(0, rect->Height()));
    // A hidden window gets its size message only when shown: the view takes its size now.
    ClientSizeChanged();
    if (m_style & StyleVisible)
        show();
    else
        hide();
    return true;
}

int CChartWnd::FrameWidth() const
{
    return m_style & StyleBorder ? 1 : 0;
}

int CChartWnd::ClientWidth() const
{
    // Room for the bar is taken off even when it is hidden or disabled, so the client size does
    // not depend on the scroll range. A width of 500 with a border and a bar of 16 leaves 482.
    return std::max(0, width() - 2 * FrameWidth() - m_vScroll->sizeHint().width());
}

int CChartWnd::ClientHeight() const
{
    return std::max(0, height() - 2 * FrameWidth() - m_hScroll->sizeHint().height());
}

CChartPoint CChartWnd::ClientPixel(QPointF widgetPosition) const
{
    return {int(widgetPosition.x()) - FrameWidth(), int(widgetPosition.y()) - FrameWidth()};
}

void CChartWnd::PlaceScrollBars()
{
    const int f = FrameWidth();
    const int barHeight = m_hScroll->sizeHint().height();
    const int barWidth = m_vScroll->sizeHint().width();
    // The bars lie below and to the right of the client area, which leaves a corner between them
    // that paintEvent has to fill.
    m_hScroll->setGeometry(f, f + ClientHeight(), ClientWidth(), barHeight);
    m_vScroll->setGeometry(f + ClientWidth(), f, barWidth, ClientHeight());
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
        // A reference to the window's own flag, since the lambdas connected in the constructor
        // test the member and not a copy.
        bool& guard;
        int min, max, page, line, value;
    };
    const CChartPoint line = m_view.GetLineStep();
    BarState bars[] = {{m_hScroll, m_hGuard, min.x, max.x, extent.x, line.x, visible.left},
                       {m_vScroll, m_vGuard, min.y, max.y, extent.y, line.y, visible.top}};
    for (BarState& b : bars) {
        // setRange and setValue can emit valueChanged at once; without the guard, a half-updated
        // bar would scroll the view.
        b.guard = true;
        // The range goes in before the value, because the bar clamps its value to the range it
        // has. A chart smaller than the window can have its maximum below its minimum, which
        // becomes a range of one position.
        b.bar->setRange(b.min, std::max(b.min, b.max));
        b.bar->setPageStep(std::max(1, b.page));
        b.bar->setSingleStep(std::max(1, b.line));
        // An unbounded view may stand past the maximum: the bar then shows its end, while the view
        // keeps its real position.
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

void CChartWnd::SetResolution(int resolution)
{
    m_view.SetResolution(resolution);
    ViewChanged();
}

void CChartWnd::SetCoordinateLimit(bool on)
{
    m_view.SetCoordinateLimit(on);
    // Extents and the folded origin both depend on it.
    m_view.SetWindowSize();
    m_view.SetViewSize();
    // Setting the same position again rebuilds the visible rectangle from the new extent and
    // computes the drawing shift anew.
    m_view.SetViewPosition(m_view.GetVisibleRect().TopLeft());
    ViewChanged();
}

void CChartWnd::SetZoom(CChartView::ZoomMode mode, int zoom)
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

void CChartWnd::ShiftWindowRel(int dx, int dy, bool redraw)
{
    // A move that clamping or rounding cancels costs no repaint. Without redraw the bars still
    // follow, but no repaint is requested here.
    if (m_view.ShiftWindowRel(dx, dy)) {
        UpdateScrollBars();
        if (redraw)
            update();
    }
}

void CChartWnd::ShiftWindowAbs(int x, int y, bool redraw)
{
    if (m_view.ShiftWindowAbs(x, y)) {
        UpdateScrollBars();
        if (redraw)
            update();
    }
}

bool CChartWnd::AutoScroll(int key, bool scroll)
{
    // Any other key becomes -1, for which the view answers that no scroll is possible.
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

void CChartWnd::OnScroll(Qt::Orientation bar, int code, int position)
{
    const bool across = bar == Qt::Horizontal;
    const int line = across ? m_view.GetLineStep().x : m_view.GetLineStep().y;
    const int page = across ? m_view.GetPageStep().x : m_view.GetPageStep().y;
    const CChartRect& visible = m_view.GetVisibleRect();
    const int current = across ? visible.left : visible.top;
    // The position on the other axis is passed back as it is, so that one bar moves one direction.
    auto moveTo = [&](int to) {
        across ? ShiftWindowAbs(to, visible.top) : ShiftWindowAbs(visible.left, to);
    };
    switch (code) {
    case LineUp:
        across ? ShiftWindowRel(-line, 0) : ShiftWindowRel(0, -line);
        break;
    case LineDown:
        across ? ShiftWindowRel(line, 0) : ShiftWindowRel(0, line);
        break;
    case PageUp:
        across ? ShiftWindowRel(-page, 0) : ShiftWindowRel(0, -page);
        break;
    case PageDown:
        across ? ShiftWindowRel(page, 0) : ShiftWindowRel(0, page);
        break;
    case ThumbPosition:
    case ThumbTrack:
        // Qt can report the same thumb position more than once; a repeat is dropped here.
        if (position != current)
            moveTo(position);
        break;
    case Top:
        // The ends come from the view and not from the bar, whose maximum may have been raised to
        // its minimum.
        moveTo(across ? m_view.GetScrollMin().x : m_view.GetScrollMin().y);
        break;
    case Bottom:
        moveTo(across ? m_view.GetScrollMax().x : m_view.GetScrollMax().y);
        break;
    default:
        break;
    }
}

void CChartWnd::ScrollBarAction(QScrollBar* bar, int action)
{
    const Qt::Orientation orientation = bar == m_hScroll ? Qt::Horizontal : Qt::Vertical;
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub:
        OnScroll(orientation, LineUp, 0);
        break;
    case QAbstractSlider::SliderSingleStepAdd:
        OnScroll(orientation, LineDown, 0);
        break;
    case QAbstractSlider::SliderPageStepSub:
        OnScroll(orientation, PageUp, 0);
        break;
    case QAbstractSlider::SliderPageStepAdd:
        OnScroll(orientation, PageDown, 0);
        break;
    case QAbstractSlider::SliderToMinimum:
        OnScroll(orientation, Top, 0);
        break;
    case QAbstractSlider::SliderToMaximum:
        OnScroll(orientation, Bottom, 0);
        break;
    case QAbstractSlider::SliderMove:
        // While the action is being signalled, the bar's value is still the old one; the slider
        // position already holds the new one.
        OnScroll(orientation, ThumbTrack, bar->sliderPosition());
        break;
    default:
        return;
    }
    // The bar applies its own step once this returns: give it the window's position instead.
    UpdateScrollBars();
}

void CChartWnd::SetPalette(const std::vector<ChartColor>* colours)
{
    // The colours are copied, so the caller may change or free its vector afterwards. A null
    // pointer removes the palette.
    if (colours)
        m_palette = *colours;
    else
        m_palette.reset();
    // Like any palette it is realised when the window next paints or is asked to.
    update();
}

int CChartWnd::RealizePalette()
{
    // No palette counts as an empty one, so taking a palette away shows up as removed entries.
    const std::vector<ChartColor> wanted = m_palette ? *m_palette : std::vector<ChartColor>{};
    // Entries added, removed or changed all change what is shown.
    int changed =
        int(std::max(wanted.size(), m_realized.size()) - std::min(wanted.size(), m_realized.size()));
    // Going from 3 entries to 5 with one of the first 3 different counts 2 + 1 = 3. A second call
    // with the same palette gives 0, which is how callers know that no repaint is needed.
    for (size_t i = 0; i < std::min(wanted.size(), m_realized.size()); ++i)
        changed += wanted[i] != m_realized[i];
    m_realized = wanted;
    return changed;
}

void CChartWnd::OnPaletteChanged(const QWidget* changer)
{
    // The window's own realisation already repainted it.
    if (changer == this || !m_palette)
        return;
    // A repaint is requested when at least one entry differs from those last realised.
    if (RealizePalette() > 0)
        update();
}

bool CChartWnd::OnQueryNewPalette()
{
    if (!m_palette)
        return false;
    const bool changed = RealizePalette() > 0;
    if (changed)
        update();
    return changed;
}

ChartColor CChartWnd::GetDrawnBkCol() const
{
    // The realised entries decide, not m_palette: a palette just set has no effect on the colour
    // until it is realised.
    if (m_realized.empty())
        return m_background;
    // The squared differences of the three colour bytes are summed: 0x000000 against 0x0A0000
    // gives 100.
    auto distance = [](ChartColor a, ChartColor b) {
        long long sum = 0;
        for (int shift = 0; shift < 24; shift += 8) {
            const long long d = int(a >> shift & 0xFF) - int(b >> shift & 0xFF);
            sum += d * d;
        }
        return sum;
    };
    ChartColor best = m_realized.front();
    // Comparing with less-than lets the earlier entry win a tie. The top byte of an entry is
    // masked off, so it affects neither the distance nor the result.
    for (ChartColor c : m_realized)
        if (distance(c & 0xFFFFFF, m_background) < distance(best & 0xFFFFFF, m_background))
            best = c;
    return best & 0xFFFFFF;
}

void CChartWnd::changeEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::PaletteChange:
    case QEvent::ApplicationPaletteChange:
        // With a null changer the test for the window's own change does not apply, and the palette
        // is compared again.
        OnPaletteChanged(nullptr);
        break;
    case QEvent::ActivationChange:
        // Qt sends this event on losing activation as well; the palette is realised on gaining it.
        if (isActiveWindow())
            OnQueryNewPalette();
        break;
    default:
        break;
    }
    QWidget::changeEvent(event);
}

bool CChartWnd::event(QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride &&
        IsChartWndNavigationKey(static_cast<QKeyEvent*>(event)->key())) {
        // Accepting the override makes Qt deliver the key as an ordinary key press, which then
        // reaches keyPressEvent, instead of firing a shortcut.
        event->accept();
        return true;
    }
    return QWidget::event(event);
}

// Draws nothing, which leaves the background that PaintInto has filled.
void CChartWnd::DoDraw(CChartDC&, const CChartRect&, CChartPoint, bool) {}

void CChartWnd::DoDraw(CChartDC& dc, const CChartRect& rect)
{
    CChartRect window;
    // Adds the view's drawing shift and passes on what GetWindow answers as the flag; PaintInto
    // sets the window itself and passes true.
    DoDraw(dc, rect, m_view.GetDrawingShift(), dc.GetWindow(window));
}

void CChartWnd::PrepareDC(QPainter& painter) const
{
    const CChartPoint extent = m_view.GetWindowExtent();
    // An extent of 0 would divide by zero, so the scale is left alone then. 480 pixels over 720
    // units scale by 2/3.
    if (extent.x > 0 && extent.y > 0)
        painter.scale(double(ClientWidth()) / extent.x, double(ClientHeight()) / extent.y);
    // Drawing happens in folded coordinates: chart coordinates plus the drawing shift.
    const CChartRect& visible = m_view.GetVisibleRect();
    const CChartPoint shift = m_view.GetDrawingShift();
    // Coming after the scale, this translation is in logical units. With the visible left at 39280
    // and a shift of -32766 the origin moves by -6514, so the chart's 39280 is drawn at 6514 and
    // falls on pixel 0.
    painter.translate(-(visible.left + shift.x), -(visible.top + shift.y));
}

void CChartWnd::PaintInto(QPainter& painter, const QRect& update)
{
    painter.setRenderHint(QPainter::Antialiasing, false);
    PrepareDC(painter);
    const CChartPoint shift = m_view.GetDrawingShift();
    const CChartPoint topLeft = m_view.ToLogical({update.left(), update.top()});
    // QRect's right and bottom name the last pixel inside, so 1 is added to reach the edge beyond
    // it.
    const CChartPoint bottomRight = m_view.ToLogical({update.right() + 1, update.bottom() + 1});
    // One more unit on the far sides covers what rounding to whole units may have cut off.
    const CChartRect logical{topLeft.x + shift.x, topLeft.y + shift.y, bottomRight.x + 1 + shift.x,
                             bottomRight.y + 1 + shift.y};
    const QRect logicalRect(logical.left, logical.top, logical.Width(), logical.Height());
    painter.setClipRect(logicalRect);
    // Painting realises the palette, or forgets one that was taken away.
    RealizePalette();
    // This must follow RealizePalette, because the background is chosen from the realised entries.
    painter.fillRect(logicalRect, ChartWndColour(GetDrawnBkCol()));
    CPainterDC dc(painter, logicalDpiX(), logicalDpiY());
    dc.SetWindow(logical);
    DoDraw(dc, logical, shift, true);
}

void CChartWnd::paintEvent(QPaintEvent* event)
{
    const int f = FrameWidth();
    {
        // Nothing is erased first: the corner between the scroll bars is filled here.
        QPainter frame(this);
        // This painter has a block of its own because Qt allows one active painter on a device,
        // and another is opened on the window further down.
        frame.fillRect(QRect(f + ClientWidth(), f + ClientHeight(), m_vScroll->sizeHint().width(),
                             m_hScroll->sizeHint().height()),
                       palette().color(QPalette::Window));
        // The border: a line round the client area and its scroll bars.
        if (f > 0) {
            frame.setPen(palette().color(QPalette::WindowText));
            // An outline one pixel wide reaches one pixel past the rectangle's width and height,
            // so both are reduced to keep it inside the widget.
            frame.drawRect(rect().adjusted(0, 0, -1, -1));
        }
    }
    // What is to be painted, in client pixels.
    const QRect update =
        event->rect().translated(-f, -f).intersected(QRect(0, 0, ClientWidth(), ClientHeight()));
    // Nothing is left when just the border or the bars were exposed.
    if (update.isEmpty())
        return;
    // Sized to the update rectangle, so a small exposure needs a small bitmap.
    QPixmap bitmap(update.size());
    if (bitmap.isNull()) {
        // No room for the off-screen bitmap: draw straight into the window.
        QPainter painter(this);
        // Past the border, this painter counts in client pixels, as PaintInto expects on both
        // paths.
        painter.translate(f, f);
        PaintInto(painter, update);
        return;
    }
    {
        // The block ends this painter before the bitmap is drawn to the window.
        QPainter painter(&bitmap);
        // The bitmap stands for the update rectangle; patterns keep the window's phase.
        painter.translate(-update.left(), -update.top());
        painter.setBrushOrigin(0, 0);
        PaintInto(painter, update);
    }
    QPainter(this).drawPixmap(update.topLeft() + QPoint(f, f), bitmap);
}

void CChartWnd::resizeEvent(QResizeEvent*)
{
    ClientSizeChanged();
}

void CChartWnd::ClientSizeChanged()
{
    PlaceScrollBars();
    // A client without width or height leaves the view on its last device, so position and zoom
    // survive a window shrunk to nothing.
    if (ClientWidth() > 0 && ClientHeight() > 0) {
        m_view.SetDevice(logicalDpiX(), logicalDpiY(), ClientWidth(), ClientHeight());
        ViewChanged();
    }
}

void CChartWnd::wheelEvent(QWheelEvent* event)
{
    // Qt reports 120 for one notch of an ordinary wheel, and the division drops the rest: 300
    // gives 2.
    const int notches = event->angleDelta().y() / 120;
    if (event->modifiers() & Qt::ControlModifier) {
        // The view clamps the new zoom to 10 to 400. In a fit mode the zoom follows the window, so
        // the wheel is used up without effect.
        if (m_view.GetZoomMode() == CChartView::FixedZoom)
            SetZoom(CChartView::FixedZoom, m_view.GetZoom() + notches * m_wheelZoomStep);
        return;
    }
    if (event->modifiers() & Qt::ShiftModifier) {
        // An ignored wheel event goes on to the parent widget.
        event->ignore();
        return;
    }
    // The vertical bar scrolls when it can, else the horizontal one; forward goes up or left.
    const bool down = (!m_vScroll->isHidden() && m_vScroll->isEnabled()) || (m_style & StyleVScroll);
    const bool across = !m_hScroll->isHidden() && m_hScroll->isEnabled();
    // With StyleVScroll set, the wheel stays with the vertical direction even when its bar is
    // disabled. Forward notches are positive, hence the minus sign.
    if (down)
        ShiftWindowRel(0, -notches * m_view.GetLineStep().y);
    else if (across)
        ShiftWindowRel(-notches * m_view.GetLineStep().x, 0);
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
        // Repeats are multiplied into one move, which is clamped and repainted once.
        ShiftWindowRel(-line.x * repeat, 0);
        break;
    case Qt::Key_Right:
        ShiftWindowRel(line.x * repeat, 0);
        break;
    case Qt::Key_Up:
        ShiftWindowRel(0, -line.y * repeat);
        break;
    case Qt::Key_Down:
        ShiftWindowRel(0, line.y * repeat);
        break;
    // Ctrl turns the page keys sideways.
    case Qt::Key_PageUp:
        ctrl ? ShiftWindowRel(-page.x * repeat, 0) : ShiftWindowRel(0, -page.y * repeat);
        break;
    case Qt::Key_PageDown:
        ctrl ? ShiftWindowRel(page.x * repeat, 0) : ShiftWindowRel(0, page.y * repeat);
        break;
    // Home goes to the left edge and keeps the height; with Ctrl it also goes to the top.
    case Qt::Key_Home:
        ShiftWindowAbs(m_view.GetScrollMin().x, ctrl ? m_view.GetScrollMin().y : m_view.GetVisibleRect().top);
        break;
    case Qt::Key_End:
        // The end of the padded chart is used and not the scroll maximum, which may lie further
        // out after SetViewPositionEx has grown the area.
        ShiftWindowAbs(m_view.RightEnd(), ctrl ? m_view.BottomEnd() : m_view.GetVisibleRect().top);
        break;
    default:
        break;
    }
    // The window's own keys end here, as a child window's do; the rest go on to its parent.
    if (IsChartWndNavigationKey(event->key()))
        event->accept();
    else
        QWidget::keyPressEvent(event);
}

void CChartWnd::mousePressEvent(QMouseEvent* event)
{
    // The right button toggles between fitting everything and 100 %.
    if (event->button() == Qt::RightButton) {
        // Fitting by height or width also counts as fitted, so a click there returns to 100 % too.
        if (m_view.GetZoomMode() == CChartView::FixedZoom)
            SetZoom(CChartView::FitAll, 100);
        else
            SetZoom(CChartView::FixedZoom, 100);
        // The right press ends here and is not handed to QWidget.
        return;
    }
    QWidget::mousePressEvent(event);
}
