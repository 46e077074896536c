/*
 * Turns a point in the chart into a cursor shape or a context menu. CursorAt asks the hyperlink
 * symbols first and the box border second, while ShowContextMenu gathers the entries for a point,
 * asks each command for its state and pops the menu up. A chosen entry goes through
 * SendFrameCommand, which tries the frame window before the view's own handling. Menus opened from
 * the keyboard start from m_currentItem instead of the pointer.
 */
#include "charts/lumtreeview/LumTreeView.h"

#include "charts/lumtreeview/ChartCommands.h"
#include "charts/lumtreeview/WbsEditRules.h"
#include "document/EntryField.h"
#include "lumtree/LumTreeChart.h"
#include "platform/gui/MDIChildWnd.h"
#include "platform/gui/MDIFrameWnd.h"

#include <QCursor>
#include <QMenu>

// The cursor over a box and the context menus of the box charts: the kinds say what they hold, the
// base shows them with each command's state and runs the one chosen as
// the main menu would.

namespace {

// A row with id 0 becomes a separator, so its null text is never shown.
constexpr CLumTreeView::SMenuEntry kZoomMenuEntries[] = {
    {ChartCmd::ZoomIn, "Zoom &In"},
    {ChartCmd::ZoomOut, "Zoom &Out"},
    {0, nullptr},
    {ChartCmd::Zoom200, "200%"},
    {ChartCmd::Zoom100, "100%"},
    {ChartCmd::Zoom75, "75%"},
    {ChartCmd::Zoom50, "50%"},
    {ChartCmd::Zoom25, "25%"},
    {0, nullptr},
    {ChartCmd::FitHeight, "Fit &Height"},
    {ChartCmd::FitWidth, "Fit &Width"},
    {ChartCmd::FitChart, "Fit &Chart"},
};

} // namespace

void CLumTreeView::SendFrameCommand(int id)
{
    CMDIChildWnd* child = GetParentFrame();
    CMDIFrameWnd* frame = child != nullptr ? child->GetMDIFrame() : nullptr;
    // The view handles the command itself when it has no frame or the frame does not take the
    // command.
    if (frame == nullptr || !frame->ExecuteCommand(id))
        OnCmdMsg(id);
}

QStringList CLumTreeView::ContextMenuTexts(const QPoint& point, bool fromKeyboard) const
{
    QStringList texts;
    for (const auto& entry : ContextMenuEntries(point, fromKeyboard))
        texts.append(entry.second);
    return texts;
}

WbsEdit::BoxResize CLumTreeView::ResizeModeAt(const QPoint& point) const
{
    LumTreeHitTest hit;
    hit.x = point.x();
    hit.y = point.y();
    LumTreeRect box;
    // The order matters: HitTest fills in the item whose box GetPartRect then looks up.
    if (!Chart().HitTest(hit) || (hit.flags & LTHT::ONITEM) == 0 ||
        !Chart().GetPartRect(hit.item, LTPART::BOX, box))
        return WbsEdit::BoxResize::Off;
    // The box's right and bottom lie one past its last pixel, while a QRect built from two points
    // includes both: a box from 10 to 50 becomes 10 to 49, still 40 wide.
    return WbsEdit::ResizeMode(
        WbsEdit::BorderTest(QRect(QPoint(box.left, box.top), QPoint(box.right - 1, box.bottom - 1)), point),
        Chart().GetChartFlag());
}

QCursor CLumTreeView::CursorAt(const QPoint& point)
{
    // Besides answering, this call puts the link into the status text or clears it; with the
    // symbols hidden the status text is left alone.
    if (ShowsHyperlinkSymbols() && HyperlinkAt(point, false))
        return QCursor(Qt::PointingHandCursor);
    switch (ResizeModeAt(point)) {
    case WbsEdit::BoxResize::Inside:
        return QCursor(Qt::OpenHandCursor);
    case WbsEdit::BoxResize::Across:
        return QCursor(Qt::SizeHorCursor);
    case WbsEdit::BoxResize::UpDown:
        return QCursor(Qt::SizeVerCursor);
    case WbsEdit::BoxResize::AnyWay:
        return QCursor(Qt::SizeAllCursor);
    case WbsEdit::BoxResize::Off:
        break;
    }
    return QCursor(Qt::ArrowCursor);
}

LumTreeHandle CLumTreeView::ContextMenuItem(const QPoint& point, bool fromKeyboard) const
{
    if (fromKeyboard)
        return m_currentItem;
    LumTreeHitTest hit;
    hit.x = point.x();
    hit.y = point.y();
    // 0 stands for no item, as when the point lies on empty space.
    return m_ctrl.HitTest(hit) && (hit.flags & LTHT::ONITEM) != 0 ? hit.item : 0;
}

QPoint CLumTreeView::KeyboardMenuPoint() const
{
    LumTreeRect box;
    return m_currentItem != 0 && m_ctrl.GetPartRect(m_currentItem, LTPART::BOX, box)
               ? GrownRect(box, 0).center()
               : QPoint(2, 2);
}

void CLumTreeView::ShowContextMenu(const QPoint& point, bool fromKeyboard)
{
    // An edit in progress must be committed before the menu opens; if that fails, no menu appears.
    if (!EntryField().CommitIfEditing())
        return;
    // The entries and the popup position both use this point, so a keyboard menu belongs to the
    // box it opens over.
    const QPoint at = fromKeyboard ? KeyboardMenuPoint() : point;
    const std::vector<std::pair<int, QString>> entries = ContextMenuEntries(at, fromKeyboard);
    if (entries.empty())
        return;
    QMenu menu(this);
    const auto addEntry = [this](QMenu& to, int id, const QString& text) {
        if (id == 0) {
            to.addSeparator();
            return;
        }
        QAction* action = to.addAction(text);
        CCmdUI ui(id);
        OnUpdateCmdUI(ui);
        action->setEnabled(ui.IsEnabled());
        // Any state other than unchecked gets a full tick, a partial one included.
        if (ui.Check() != CheckState::Unchecked) {
            action->setCheckable(true);
            action->setChecked(true);
        }
        // The id is captured by value because the action fires after this call of the lambda has
        // returned.
        QObject::connect(action, &QAction::triggered, this, [this, id] { SendFrameCommand(id); });
    };
    for (const auto& [id, text] : entries) {
        if (id == kZoomSubmenuId) {
            QMenu* zoom = menu.addMenu(text);
            for (const SMenuEntry& entry : kZoomMenuEntries)
                addEntry(*zoom, entry.id, entry.text != nullptr ? QString::fromUtf8(entry.text) : QString());
            continue;
        }
        addEntry(menu, id, text);
    }
    // exec returns only once the menu has closed, so the menu and its actions can live on the
    // stack.
    menu.exec(ChartWindow()->viewport()->mapToGlobal(at));
}
