/*
 * Draws the chart in its window and carries out zooming, scrolling, hit tests and input in client
 * pixels. Work that depends on the view usually begins with SyncView, which fetches the current
 * layout, refits the zoom and then sets the scroll bars. The scroll bars hold the true position
 * and m_view.scroll is a copy of it, so the copy is read back whenever they may have moved. Mouse
 * clicks and arrow keys both end in SetCurrent, which brings the box into view and tells the owner
 * of a change.
 */
#include "lumtree/LumTreeChart.h"

#include "lumtree/Colors.h"
#include "lumtree/Geometry.h"
#include "lumtree/LumTreeMessages.h"
#include "lumtree/Renderer.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

// The window side of the chart control: drawing, zoom, scrolling, geometry
// in client pixels, the current item and input.

namespace {

LumTreeRect ToRecord(const QRect& r)
{
    // The right and bottom are one past the last pixel, unlike QRect::right(): x 10 and width 5
    // give 10 to 15, where right() would answer 14.
    return {r.x(), r.y(), r.x() + r.width(), r.y() + r.height()};
}

} // namespace

void CLumTreeChart::Changed()
{
    viewport()->update();
}

// The order matters: the layout gives the chart's rectangle, refitting to it may change the zoom,
// and the zoom decides the content size that the scroll bars are set from.
void CLumTreeChart::SyncView()
{
    const CLtChartLayout& layout = m_chart.Layout();
    m_view.SetChart(layout.chartRect);
    m_view.Refit(layout.chartRect, viewport()->size());
    UpdateScrollBars();
}

void CLumTreeChart::UpdateScrollBars()
{
    QSize content = m_view.ContentSize();
    QSize window = viewport()->size();
    horizontalScrollBar()->setPageStep(std::max(1, window.width()));
    verticalScrollBar()->setPageStep(std::max(1, window.height()));
    // Content 1500 pixels wide in a window of 600 scrolls from 0 to 900; content smaller than the
    // window gives the range 0 to 0.
    horizontalScrollBar()->setRange(0, std::max(0, content.width() - window.width()));
    verticalScrollBar()->setRange(0, std::max(0, content.height() - window.height()));
    // Setting a range can pull a bar's value back inside it, so the position is read again
    // afterwards.
    m_view.scroll = QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

void CLumTreeChart::ScrollTo(const QPoint& pixels)
{
    // The ranges come first because setValue clamps to the range in force: after zooming in, the
    // old range would cut the new position short.
    UpdateScrollBars();
    horizontalScrollBar()->setValue(pixels.x());
    verticalScrollBar()->setValue(pixels.y());
    m_view.scroll = QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
    viewport()->update();
}

void CLumTreeChart::scrollContentsBy(int, int)
{
    // Qt calls this when a bar's value changes. The position is taken from the bars rather than
    // added up from the distances, so it cannot drift from them.
    m_view.scroll = QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
    viewport()->update();
}

void CLumTreeChart::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    SyncView();
}

void CLumTreeChart::paintEvent(QPaintEvent* event)
{
    SyncView();
    QPainter painter(viewport());
    LtColor background = m_chart.styles.attrs.background;
    // LT_COLOR_NONE leaves the window's own background showing. The fill is in client pixels, so
    // it must come before the chart transform is set.
    if (background != LT_COLOR_NONE)
        painter.fillRect(event->rect(), background == LT_COLOR_DEFAULT ? QColor(Qt::white) : FromRgb(background));
    painter.setTransform(m_view.ChartTransform());
    CLtRenderRequest request;
    // One extra pixel on each side keeps rounding to chart units from losing a strip at the edge
    // of the repainted area.
    request.source = m_view.ClientToChart(event->rect().adjusted(-1, -1, 1, 1));
    request.screen = true;
    RenderChart(painter, m_chart, request);
}

// Draws on the caller's painter without the window's zoom or scroll: only the destination offset
// is added, and save and restore leave the painter's state as it was found.
bool CLumTreeChart::Draw(const LumTreeDrawInfo& info)
{
    if (info.painter == nullptr || !info.painter->isActive())
        return false;
    CLtRenderRequest request;
    request.source = QRect(info.source.left, info.source.top, info.source.right - info.source.left,
                           info.source.bottom - info.source.top);
    request.mode = info.mode;
    request.background = info.background == LT_COLOR_DEFAULT ? m_chart.styles.attrs.background : info.background;
    info.painter->save();
    info.painter->translate(info.destX, info.destY);
    RenderChart(*info.painter, m_chart, request);
    info.painter->restore();
    return true;
}

bool CLumTreeChart::GetChartRect(LumTreeRect& rect)
{
    QRect chart = m_chart.Layout().chartRect;
    rect = chart.isEmpty() ? LumTreeRect{} : ToRecord(chart);
    return true;
}

bool CLumTreeChart::SetOrientation(int orientation)
{
    if (orientation < LTOR::TOPBOTTOM || orientation > LTOR::RIGHTLEFT)
        return false;
    m_chart.styles.orientation = orientation;
    m_chart.LayoutChanged();
    Changed();
    return true;
}

int CLumTreeChart::GetZoom()
{
    // A fitted zoom depends on the layout and the window's size, so it is brought up to date
    // before it is read.
    SyncView();
    return m_view.Zoom();
}

bool CLumTreeChart::SetZoom(int mode, int percent)
{
    // The chart point in the window's top left corner is noted first and put back there
    // afterwards, so zooming does not make the view jump.
    LumTreeViewState keep;
    SaveViewState(keep);
    if (!m_view.SetZoom(mode, percent))
        return false;
    RestoreViewState(keep);
    return true;
}

bool CLumTreeChart::HitTest(LumTreeHitTest& hit)
{
    SyncView();
    ::HitTest(m_chart, m_view, hit);
    return true;
}

bool CLumTreeChart::GetPartRect(int part, LumTreePartRect& rect)
{
    SyncView();
    QRect found;
    // On entry rect.left carries the item's handle; on success all four members are overwritten
    // with the rectangle.
    if (!PartRect(m_chart, m_view, static_cast<LumTreeHandle>(rect.left), part, found))
        return false;
    LumTreeRect r = ToRecord(found);
    rect = {r.left, r.top, r.right, r.bottom};
    return true;
}

std::vector<LumTreeHandle> CLumTreeChart::ItemsInClientRect(const QRect& client, int margin)
{
    SyncView();
    std::vector<int> boxes, connectors, lines;
    m_chart.Visible(m_view.ClientToChart(client.adjusted(-margin, -margin, margin, margin)), boxes,
                    connectors, lines);
    std::vector<LumTreeHandle> items;
    items.reserve(boxes.size());
    // The chart's own grid slot may be among the boxes found; it is no tree item and is left out.
    for (const int slot : boxes)
        if (IsTreeItem(slot))
            items.push_back(m_chart.items.HandleOf(slot));
    return items;
}

bool CLumTreeChart::EnsureVisible(LumTreeHandle item)
{
    if (item == 0)
        return false;
    SyncView();
    QRect box;
    if (!PartRect(m_chart, m_view, item, LTPART::BOX, box))
        return false;
    // Scroll no further than needed to show the box with a margin; a box
    // larger than the window shows its top left corner.
    constexpr int margin = CLtViewport::kMarginPx;
    // Answers how far to scroll along one axis, 0 when the box already fits. With a margin of 10
    // and a window of 600, a box from 700 to 800 gives min(210, 690) = 210; one from 50 to 900
    // gives min(310, 40) = 40, which stops at its near edge.
    auto shift = [](int low, int high, int extent) {
        if (low - margin < 0)
            return low - margin;
        if (high + margin > extent)
            return std::min(high + margin - extent, low - margin);
        return 0;
    };
    QSize window = viewport()->size();
    QPoint scroll = m_view.scroll + QPoint(shift(box.left(), box.left() + box.width(), window.width()),
                                           shift(box.top(), box.top() + box.height(), window.height()));
    if (scroll != m_view.scroll)
        ScrollTo(scroll);
    return true;
}

bool CLumTreeChart::SetCurrent(LumTreeHandle item, bool)
{
    // The current item is always a box the chart shows: never a hidden top
    // item, a box inside a collapsed branch or one outside the focus.
    int slot = SlotOf(item);
    // Item 0 means no current item and is accepted as it is.
    if (item != 0 && (!IsTreeItem(slot) || !m_chart.Layout().IsShown(slot)))
        return false;
    LumTreeHandle before = m_chart.items.current;
    m_chart.items.current = item;
    if (item != 0)
        EnsureVisible(item);
    viewport()->update();
    // The owner hears of it only when the item differs and after the new one is stored; setting
    // the same item again still scrolls to it.
    if (before != item)
        NotifyCurrent(before);
    return true;
}

void CLumTreeChart::NotifyCurrent(LumTreeHandle before)
{
    LumTreeNotify notify;
    notify.from = this;
    notify.id = m_controlId;
    notify.code = LTN::CURRENTCHANGED;
    notify.mask = LTN::CHANGED_CURRENT;
    notify.newItem = m_chart.items.current;
    notify.oldItem = before;
    Q_EMIT Notify(notify);
}

bool CLumTreeChart::RedrawItem(int, LumTreeHandle item)
{
    SyncView();
    QRect outer;
    // Item 0 or an item without a rectangle repaints the whole window.
    if (item != 0 && PartRect(m_chart, m_view, item, LTPART::OUTER, outer))
        viewport()->update(outer.adjusted(-8, -8, 8, 8));
    else
        viewport()->update();
    return true;
}

bool CLumTreeChart::Scroll(int key, bool doScroll)
{
    // Virtual-key codes: 37 left, 38 up, 39 right, 40 down.
    if (key < 37 || key > 40)
        return false;
    SyncView();
    QScrollBar* bar = key == 37 || key == 39 ? horizontalScrollBar() : verticalScrollBar();
    int step = key == 37 || key == 38 ? -bar->singleStep() : bar->singleStep();
    // Clamping makes the last step a short one: from 15, a step of 20 upwards goes to 0. If that
    // leaves the value unchanged, the bar is at its end and the answer is false.
    int target = std::clamp(bar->value() + step, bar->minimum(), bar->maximum());
    if (target == bar->value())
        return false;
    // Without doScroll the call only tells whether there is room to scroll that way.
    if (doScroll)
        bar->setValue(target);
    return true;
}

bool CLumTreeChart::GetFrameRect(LumTreeHandle item, LumTreeRect& rect)
{
    QRect body;
    if (!PartRect(m_chart, m_view, item, LTPART::BODY, body))
        return false;
    rect = ToRecord(body);
    return true;
}

bool CLumTreeChart::AdjustFrameRect(LumTreeHandle item, LumTreeRect& rect)
{
    int slot = SlotOf(item);
    if (!IsTreeItem(slot))
        return false;
    CLtNode& node = m_chart.items.Node(slot);
    // The given size becomes a lower limit, so the box may come out larger; the real size is then
    // written back from the rectangle's unmoved top left corner.
    node.minWidth = std::max(0, rect.right - rect.left);
    node.minHeight = std::max(0, rect.bottom - rect.top);
    m_chart.ItemSizeChanged(slot);
    QRect body;
    if (!PartRect(m_chart, m_view, item, LTPART::BODY, body))
        return false;
    rect.right = rect.left + body.width();
    rect.bottom = rect.top + body.height();
    Changed();
    return true;
}

bool CLumTreeChart::GrowFrame(LumTreeHandle item, const LumTreeFrameGrowth& growth)
{
    int slot = SlotOf(item);
    if (!IsTreeItem(slot))
        return false;
    CLtNode& node = m_chart.items.Node(slot);
    // A frame 200 wide with -50 added asks for at least 150; with -250 added the limit stops at 0.
    node.minWidth = std::max(0, growth.frame.right - growth.frame.left + growth.addedWidth);
    node.minHeight = std::max(0, growth.frame.bottom - growth.frame.top + growth.addedHeight);
    m_chart.ItemSizeChanged(slot);
    Changed();
    return true;
}

bool CLumTreeChart::GetItemBox(LumTreeHandle item, LumTreeItemBox& box)
{
    QRect cell;
    // The row and column are read from the record, and the answer is in chart units, so the view
    // need not be synced.
    if (!CellRectInChart(m_chart, item, box.row, box.column, cell))
        return false;
    box.rect = ToRecord(cell);
    return true;
}

bool CLumTreeChart::ClientToChart(LumTreePoint& point)
{
    SyncView();
    QPoint p = m_view.ClientToChart(QPoint(point.x, point.y));
    point = {p.x(), p.y()};
    return true;
}

bool CLumTreeChart::ChartToClient(LumTreePoint& point)
{
    SyncView();
    QPoint p = m_view.ChartToClient(QPoint(point.x, point.y));
    point = {p.x(), p.y()};
    return true;
}

bool CLumTreeChart::SaveViewState(LumTreeViewState& state)
{
    SyncView();
    // The state is a chart point rather than a scroll position, so it still holds after the zoom
    // changes.
    QPoint p = m_view.ClientToChart(QPoint(0, 0));
    state = {p.x(), p.y()};
    return true;
}

bool CLumTreeChart::RestoreViewState(const LumTreeViewState& state)
{
    SyncView();
    QPoint at = m_view.ChartToClient(QPoint(state.x, state.y));
    // The saved point's distance from the window's corner is added to the scroll position, which
    // moves the point to that corner; near the chart's ends the bars stop it earlier.
    ScrollTo(m_view.scroll + at);
    return true;
}

int CLumTreeChart::GetShownCount()
{
    return m_chart.Layout().shownCount;
}

void CLumTreeChart::wheelEvent(QWheelEvent* event)
{
    // Only Ctrl with the wheel zooms, and only at a fixed zoom; a fitted zoom is left alone and
    // the wheel scrolls.
    if ((event->modifiers() & Qt::ControlModifier) == 0 || m_view.Mode() != LTZM::FIXED) {
        QAbstractScrollArea::wheelEvent(event);
        return;
    }
    int zoom = m_view.Zoom();
    // From 100 this gives 126 inwards and 80 outwards. The + 1 lets small zooms grow: 3 * 5 / 4 is
    // 3 again in whole numbers.
    int next = event->angleDelta().y() > 0 ? zoom * 5 / 4 + 1 : zoom * 4 / 5;
    SetZoom(LTZM::FIXED, next);
    event->accept();
}

void CLumTreeChart::keyPressEvent(QKeyEvent* event)
{
    ScreenDirection direction = ScreenDirection::None;
    switch (event->key()) {
    case Qt::Key_Left:
        direction = ScreenDirection::Left;
        break;
    case Qt::Key_Right:
        direction = ScreenDirection::Right;
        break;
    case Qt::Key_Up:
        direction = ScreenDirection::Up;
        break;
    case Qt::Key_Down:
        direction = ScreenDirection::Down;
        break;
    default:
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    LumTreeHandle current = m_chart.items.current;
    LumTreeHandle next = 0;
    // With no current item, any arrow key picks the first one shown.
    if (current == 0) {
        next = GetNextItem(LTGN::FIRSTDISPLAY, 0);
    } else if ((event->modifiers() & Qt::ControlModifier) != 0) {
        // Ctrl looks for the nearest box on the screen instead of following the tree. The
        // directions must count from 1 in the order of the NEAREST codes.
        next = GetNextItem(LTGN::NEARESTLEFT + static_cast<int>(direction) - 1, current);
    } else {
        int slot = SlotOf(current);
        bool listed = slot >= 0 && m_chart.items.Node(slot).fields->arrangement != LTAR::ACROSS;
        // By move: previous sibling, next sibling, parent, child.
        static const int kCodes[] = {LTGN::PREVONLEVEL, LTGN::NEXTONLEVEL, LTGN::PARENT, LTGN::CHILDINTO};
        // The same arrow can mean a sibling, the parent or a child, depending on the chart's
        // orientation and the item's arrangement.
        const TreeMove move = LogicalMove(m_chart.styles.orientation, listed, direction);
        // The move is used as an index less 1, so its values must run from 1 to 4 in the order of
        // kCodes.
        next = GetNextItem(kCodes[static_cast<int>(move) - 1], current);
    }
    if (next != 0 && next != current)
        SetCurrent(next, event->isAutoRepeat());
    // Accepted even when there is no item that way, so the scroll area does not scroll on the same
    // key.
    event->accept();
}

void CLumTreeChart::mousePressEvent(QMouseEvent* event)
{
    setFocus(Qt::MouseFocusReason);
    LumTreeHitTest hit;
    hit.x = static_cast<int>(event->position().x());
    hit.y = static_cast<int>(event->position().y());
    HitTest(hit);
    // The right-click notice goes out wherever the click fell, on a box or beside one, and before
    // the selection changes.
    if (event->button() == Qt::RightButton) {
        LumTreeNotify notify;
        notify.from = this;
        notify.id = m_controlId;
        notify.code = LTN::RCLICK;
        notify.point = {hit.x, hit.y};
        Q_EMIT Notify(notify);
    }
    // A click beside the boxes leaves the selection and the current item as they were.
    if ((hit.flags & LTHT::ONITEM) == 0)
        return;
    int slot = SlotOf(hit.item);
    // Ctrl toggles the one box. A plain click clears the selection only when it falls on an
    // unselected box, so clicking inside a multiple selection keeps it.
    bool ctrl = (event->modifiers() & Qt::ControlModifier) != 0;
    if (ctrl)
        m_chart.items.Select(slot, !m_chart.items.Node(slot).selected);
    else if (!m_chart.items.Node(slot).selected)
        m_chart.items.ClearSelection();
    SetCurrent(hit.item, false);
}
