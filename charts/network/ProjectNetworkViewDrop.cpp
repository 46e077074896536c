#include "charts/network/ProjectNetworkView.h"

#include "charts/lumtreeview/WbsEditRules.h"
#include "document/ClipboardFormats.h"
#include "document/ProjectDocument.h"
#include "document/TaskDragMark.h"
#include "model/project/ProjectData.h"
#include "styles/GroupStyle.h"
#include "styles/NetworkViewStyle.h"

#include <QMimeData>
#include <QPainter>

#include <algorithm>

// What a drag over the network chart marks and what its drop does: boxes
// of this chart follow the drop rules; tasks of another chart go before,
// after or below the box under the mouse (halves or thirds of the box
// across the links' direction), or into the phase whose group heading is
// under it.

using namespace netlayout;

namespace {

constexpr int kDropGroupInset = 6; // the heading's frame stands this far inside it (pixels)

} // namespace

int CProjectNetworkView::DraggedGroup(const std::vector<int>& tasks) const
{
    const CProjectDocument* document = GetProjectDocument();
    const CGroupStyle& groups = CurrentStyle().Groups();
    if (document == nullptr || tasks.size() < 2 || !document->IsLinked() ||
        groups.Value(CGroupStyle::Show) == 0 || groups.Value(CGroupStyle::GroupBy) != CGroupStyle::ByOutline)
        return -1;
    std::vector<int> uids;
    for (const int task : tasks)
        uids.push_back(static_cast<int>(document->GetProject().GetTaskUID(task).Value()));
    return m_layout.Grid().GetCommonGroup(uids);
}

CProjectNetworkView::SForeignDrop CProjectNetworkView::ForeignDropAt(const QPoint& point) const
{
    SForeignDrop drop;
    const CProjectDocument* document = GetProjectDocument();
    if (document == nullptr)
        return drop;
    LumTreeHitTest hit;
    hit.x = point.x();
    hit.y = point.y();
    if (Chart().HitTest(hit) && (hit.flags & LTHT::ONITEM) != 0) {
        drop.box = hit.item;
        const int task = TaskOfItem(hit.item);
        // Nothing stands beside the project summary task: only below it.
        WbsEdit::SDropTarget facts;
        facts.exists = task >= 0;
        facts.isTop = task == 0;
        const WbsEdit::SDropRights rights = WbsEdit::ForeignDragRights(facts);
        drop.position = DropPositionOn(hit.item, point, rights.moveBefore, rights.moveAfter,
                                       rights.moveSubtask, &drop.sides);
        if (drop.position)
            drop.task = task;
        return drop;
    }
    LumTreePoint at{point.x(), point.y()};
    if (!Chart().GetChartFlag() || !Chart().ClientToChart(at))
        return drop;
    drop.group = m_layout.GroupHeadingAtPoint(at.x, at.y);
    const CGroupStyle& groups = CurrentStyle().Groups();
    const std::vector<SLayoutGroup>& laid = m_layout.Grid().groups;
    if (drop.group < 0 || static_cast<std::size_t>(drop.group) >= laid.size() ||
        groups.Value(CGroupStyle::GroupBy) != CGroupStyle::ByOutline)
        return drop;
    // An outline group stands for a summary task: the tasks become its subtasks.
    const int id = laid[static_cast<std::size_t>(drop.group)].id;
    const int summary =
        id >= 0 ? document->GetProject().FindTaskIndex(CTaskKey(static_cast<std::uint32_t>(id))) : -1;
    if (summary >= 0) {
        drop.task = summary;
        drop.position = InsertRelation::AsFirstChild;
    }
    return drop;
}

Qt::DropAction CProjectNetworkView::DragOver(const QMimeData* data, const QPoint& point,
                                             Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons)
{
    m_rightDrop = (buttons & Qt::RightButton) != 0;
    const bool copy = (modifiers & Qt::ControlModifier) != 0;
    if (data == nullptr || !MimeOffers(data, EClipboardFormat::TaskData)) {
        DragLeave();
        return Qt::IgnoreAction;
    }
    if (CTaskDragMark::IsFromView(this) && MimeOffers(data, EClipboardFormat::TaskReference)) {
        // Boxes of this chart back over it: the box (or group heading)
        // under the point is marked and the drop rules give the effect.
        const SForeignDrop target = ForeignDropAt(point);
        SetHotItem(target.box, 0);
        SetDropGroup(target.box == 0 ? target.group : -1);
        const SBoxDropRules rules = BoxDropRulesAt(point);
        if (m_rightDrop)
            return Qt::MoveAction;
        return copy ? (rules.copy ? Qt::CopyAction : Qt::IgnoreAction)
                    : (rules.move ? Qt::MoveAction : Qt::IgnoreAction);
    }
    if (CTaskDragMark::IsFrom(GetProjectDocument())) {
        // Another view of this chart: its tasks are here already.
        DragLeave();
        return Qt::CopyAction;
    }
    const SForeignDrop drop = ForeignDropAt(point);
    SetHotItem(drop.box, m_rightDrop ? 0 : drop.sides);
    SetDropGroup(drop.box == 0 ? drop.group : -1);
    if (drop.task < 0)
        return Qt::IgnoreAction;
    if (m_rightDrop)
        return Qt::MoveAction;
    return copy ? Qt::CopyAction : Qt::MoveAction;
}

void CProjectNetworkView::DragLeave()
{
    SetHotItem(0, 0);
    SetDropGroup(-1);
}

void CProjectNetworkView::SetDropGroup(int group)
{
    if (group == m_dropGroup)
        return;
    m_dropGroup = group;
    UpdateOverChart();
}

void CProjectNetworkView::OnHoverPoint(int x, int y)
{
    CLumTreeView::OnHoverPoint(x, y);
    // Off the boxes a group heading is marked, as for a drop.
    int group = -1;
    LumTreePoint at{x, y};
    if (GetHotItem() == 0 && Chart().GetChartFlag() && Chart().ClientToChart(at))
        group = m_layout.GroupHeadingAtPoint(at.x, at.y);
    SetDropGroup(group);
}

void CProjectNetworkView::DrawDropGroup(QPainter& painter) const
{
    SGridRect heading;
    if (m_dropGroup < 0 || !GroupHeadingRect(m_layout.ChartGrid(), m_layout.GridRowHeights(),
                                             m_layout.GridColumnWidths(), m_dropGroup, heading))
        return;
    LumTreePoint topLeft{heading.left, heading.top};
    LumTreePoint bottomRight{heading.right, heading.bottom};
    Chart().ChartToClient(topLeft);
    Chart().ChartToClient(bottomRight);
    const QRect outer(QPoint(topLeft.x, topLeft.y), QPoint(bottomRight.x - 1, bottomRight.y - 1));
    // A heading row only as high as its text keeps a frame round the text.
    const int down = std::min(kDropGroupInset, std::max(1, outer.height() / 6));
    const QRect frame = outer.adjusted(kDropGroupInset, down, -kDropGroupInset, -down);
    if (frame.width() <= 0 || frame.height() <= 0)
        return;
    painter.save();
    painter.setPen(QPen(QColor(kMarkColor), 0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(frame);
    painter.restore();
}
