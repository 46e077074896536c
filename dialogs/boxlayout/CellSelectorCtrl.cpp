/*
 * Turns mouse input on the chart's viewport into a range of cells and paints a frame around it. An
 * event filter takes the presses, moves, releases and context menu requests before the chart sees
 * them; an accepted press or move updates the anchor and active cell, asks the overlay to repaint
 * and then calls the selection listener. The overlay asks SelectionFrame for the rectangle at each
 * paint, so no frame is stored. Create has to succeed first, since it installs the filter and the
 * overlay.
 */
#include "dialogs/boxlayout/CellSelectorCtrl.h"

#include "charts/lumtreeview/ChartOverlay.h"
#include "lumtree/LumTreeChart.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

namespace {

// The hatched frame of a rectangle tracker: diagonal hatching on a band
// a few pixels wide around the selected cells.
void DrawHatchedFrame(QPainter& painter, const QRect& frame)
{
    constexpr int kBand = 3;
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QBrush(Qt::black, Qt::BDiagPattern));
    const QRect outer = frame.adjusted(-kBand, -kBand, kBand, kBand);
    // The top and bottom strips span the outer width, corners included, while the side strips are
    // only as high as the frame, so no pixel is hatched twice. QRect's bottom() and right() are
    // the last pixels inside, hence the + 1.
    painter.drawRect(QRect(outer.topLeft(), QSize(outer.width(), kBand)));
    painter.drawRect(QRect(QPoint(outer.left(), frame.bottom() + 1), QSize(outer.width(), kBand)));
    painter.drawRect(QRect(QPoint(outer.left(), frame.top()), QSize(kBand, frame.height())));
    painter.drawRect(QRect(QPoint(frame.right() + 1, frame.top()), QSize(kBand, frame.height())));
    painter.restore();
}

} // namespace

CCellSelectorCtrl::~CCellSelectorCtrl()
{
    // The base destroys the chart window after this destructor: the last
    // events of its viewport must not reach a selector already half gone,
    // nor its frame be painted through it.
    if (CLumTreeChart* window = Window()) {
        window->viewport()->removeEventFilter(this);
        delete m_overlay;
    }
}

bool CCellSelectorCtrl::Create(QWidget* parent)
{
    if (!CLumTreeCtrl::Create(parent))
        return false;
    QWidget* client = Window()->viewport();
    client->installEventFilter(this);
    m_overlay = new CChartOverlay(client, [this](QPainter& painter, const QRect&) {
        const QRect frame = SelectionFrame();
        if (!frame.isEmpty())
            DrawHatchedFrame(painter, frame);
    });
    return true;
}

void CCellSelectorCtrl::SetSelectionRange(int anchor, int active)
{
    m_anchor = anchor;
    m_active = active;
    Repaint();
}

void CCellSelectorCtrl::SetMultiSelect(bool multiSelect)
{
    // Only a real range needs collapsing: anchor 0 and active 4 become 0 and 0. The listener is
    // not called.
    if (m_multiSelect && !multiSelect && m_active != m_anchor) {
        m_active = m_anchor;
        Repaint();
    }
    m_multiSelect = multiSelect;
}

int CCellSelectorCtrl::CellAt(QPoint client) const
{
    LumTreeHitTest hit;
    hit.x = client.x();
    hit.y = client.y();
    // A hit counts only on a part of the shown item; its part number is the cell index.
    if (m_item == 0 || !HitTest(hit) || (hit.flags & LTHT::PART) == 0 || hit.item != m_item)
        return -1;
    return hit.part;
}

QRect CCellSelectorCtrl::SelectionFrame() const
{
    if (m_item == 0 || m_active < 0)
        return {};
    LumTreeRect cell;
    if (!GetPartRect(m_item, m_active, cell))
        return {};
    // The cell's right and bottom are exclusive but QRect's corners are inclusive: a cell from 10
    // to 50 becomes 10 to 49, and 8 to 51 once grown by 2.
    QRect frame(QPoint(cell.left, cell.top), QPoint(cell.right - 1, cell.bottom - 1));
    LumTreeRect anchor;
    // Uniting the two end cells covers the block between them, whichever end comes first. If the
    // anchor has no rectangle, the frame shows the active cell alone.
    if (m_anchor != m_active && GetPartRect(m_item, m_anchor, anchor))
        frame |= QRect(QPoint(anchor.left, anchor.top), QPoint(anchor.right - 1, anchor.bottom - 1));
    return frame.adjusted(-2, -2, 2, 2);
}

void CCellSelectorCtrl::Repaint() const
{
    if (m_overlay != nullptr)
        m_overlay->update();
}

void CCellSelectorCtrl::NotifySelChange() const
{
    if (m_selectionListener)
        m_selectionListener();
}

bool CCellSelectorCtrl::OnPress(QPoint client, bool shift)
{
    LumTreeHitTest hit;
    hit.x = client.x();
    hit.y = client.y();
    // The flags are stored before the press is judged, so a press beside the cells updates them
    // too.
    m_hitFlags = HitTest(hit) ? hit.flags : 0;
    if ((m_hitFlags & LTHT::PART) == 0 || m_item == 0 || hit.item != m_item)
        return false;
    m_active = hit.part;
    // With range selection on, Shift keeps the anchor: anchor 0 and a Shift-click on 4 give the
    // range 0 to 4. Otherwise the range restarts at the pressed cell.
    if (!(m_multiSelect && shift))
        m_anchor = hit.part;
    Repaint();
    NotifySelChange();
    // The press's implicit grab sends the drag's moves here until the release.
    m_dragging = m_multiSelect;
    return true;
}

void CCellSelectorCtrl::OnMove(QPoint client)
{
    if (!m_multiSelect || !m_dragging)
        return;
    const int cell = CellAt(client);
    // Moves within the active cell are dropped, so the listener is called when the drag enters
    // another cell and not for each pixel.
    if (cell < 0 || cell == m_active)
        return;
    m_active = cell;
    Repaint();
    NotifySelChange();
}

bool CCellSelectorCtrl::eventFilter(QObject* watched, QEvent* event)
{
    if (Window() == nullptr || watched != Window()->viewport())
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        // Qt sends a double click in place of the second press, so both are handled alike. Other
        // buttons are consumed without changing the selection.
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton)
            OnPress(mouse->position().toPoint(), (mouse->modifiers() & Qt::ShiftModifier) != 0);
        return true; // the preview's box is never selected as a chart box
    }
    case QEvent::MouseMove:
        OnMove(static_cast<QMouseEvent*>(event)->position().toPoint());
        return true;
    case QEvent::MouseButtonRelease:
        m_dragging = false;
        return true;
    case QEvent::ContextMenu: {
        const auto* menu = static_cast<QContextMenuEvent*>(event);
        const int cell = CellAt(menu->pos());
        // The selection stays as it is; the listener gets the cell and decides what to do with it.
        if (cell >= 0 && m_contextListener)
            m_contextListener(cell, menu->globalPos());
        return true;
    }
    default:
        return QObject::eventFilter(watched, event);
    }
}
