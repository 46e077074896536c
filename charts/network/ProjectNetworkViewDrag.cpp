#include "charts/lumtreeview/ChartCommands.h"
#include "charts/network/ProjectNetworkView.h"

#include "document/ProjectDocument.h"
#include "document/ViewActions.h"
#include "lumtree/LumTreeChart.h"
#include "styles/BorderStyle.h"
#include "styles/GroupStyle.h"
#include "styles/NetworkViewStyle.h"

using namespace netlayout;

#include <QPainter>

#include <algorithm>
#include <memory>

// Boxes dragged inside the network chart: the frames that follow the
// mouse, the box under it marked, and the drop as a move, a copy or (with
// the right button, through the Drop menu) a copy of the box format; and
// the rubber band, which selects boxes or makes a task.

std::vector<int> CProjectNetworkView::BoxDragTasks() const
{
    std::vector<int> tasks;
    const int pressed = TaskOfItem(m_pressedItem);
    if (pressed >= 0)
        tasks.push_back(pressed);
    const CLumTreeCtrl& chart = Chart();
    for (LumTreeHandle item = chart.GetNextItem(LTGN::FIRSTSELECTED, 0); item != 0;
         item = chart.GetNextItem(LTGN::NEXTSELECTED, item))
        if (const int task = TaskOfItem(item); task >= 0 && item != m_pressedItem)
            tasks.push_back(task);
    return tasks;
}

CProjectNetworkView::SBoxDropRules CProjectNetworkView::BoxDropRulesAt(const QPoint& point) const
{
    SBoxDropRules rules;
    const CProjectDocument* document = GetProjectDocument();
    const std::vector<int> dragged = BoxDragTasks();
    if (document == nullptr || dragged.empty())
        return rules;
    // A copy would land in the group its outline gives it, not where it
    // was dropped, when the groups follow the outline; boxes that share a
    // group go only into that group.
    const CGroupStyle& groups = CurrentStyle().Groups();
    const bool outlineGroups =
        groups.Value(CGroupStyle::Show) != 0 && groups.Value(CGroupStyle::GroupBy) == CGroupStyle::ByOutline;
    bool copy = !outlineGroups;
    if (m_draggedGroup != -1) {
        LumTreePoint at{point.x(), point.y()};
        copy = copy && Chart().ClientToChart(at) &&
               m_layout.CellAtChartPoint(at.x, at.y).group == m_draggedGroup;
    }
    // Several boxes of a linked plan move only through the plan.
    if (dragged.size() > 1 && document->IsLinked())
        return rules;
    rules.move = true;
    rules.copy = copy;
    LumTreeHitTest hit;
    hit.x = point.x();
    hit.y = point.y();
    const bool onBox = Chart().HitTest(hit) && (hit.flags & LTHT::ONITEM) != 0;
    rules.format = onBox && dragged.size() == 1 && TaskOfItem(hit.item) != dragged.front();
    return rules;
}

void CProjectNetworkView::TrackBoxDrag(const QPoint& point)
{
    const CLumTreeCtrl& chart = Chart();
    if (m_dragFrames.empty()) {
        // The frames of the dragged boxes where the drag started.
        m_draggedGroup = DraggedGroup(BoxDragTasks());
        for (const int task : BoxDragTasks()) {
            LumTreeRect box;
            if (chart.GetPartRect(ItemOfTask(task), LTPART::BOX, box))
                m_dragFrames.push_back(GrownRect(box, 0));
        }
    }
    m_dragOffset = point - m_pressPoint;
    LumTreeHitTest hit;
    hit.x = point.x();
    hit.y = point.y();
    const bool onBox = chart.HitTest(hit) && (hit.flags & LTHT::ONITEM) != 0 && hit.item != m_pressedItem;
    SetHotItem(onBox ? hit.item : 0, 0);
    UpdateOverChart();
}

void CProjectNetworkView::EndBoxDrag()
{
    m_dragFrames.clear();
    m_dragOffset = QPoint();
    m_draggedGroup = -1;
    SetHotItem(0, 0);
    UpdateOverChart();
}

bool CProjectNetworkView::DropBoxesAt(const QPoint& point, bool copy, bool rightButton)
{
    const LumTreeHandle pressed = m_pressedItem;
    const SBoxDropRules rules = BoxDropRulesAt(point);
    EndBoxDrag();
    if (pressed == 0)
        return false;
    if (rightButton) {
        const std::vector<std::pair<int, bool>> entries = {
            {ChartCmd::DropFirst, rules.move},
            {ChartCmd::DropFirst + 3, rules.copy},
            {ChartCmd::DropCopyFormat, rules.format},
            {ChartCmd::DropCancel, true},
        };
        static const char* const kTexts[] = {"Move Here", "Copy Here", "Copy Here as Box Format Only",
                                             "Cancel"};
        const int command = ChooseFromDropMenu(entries, kTexts, point);
        if (command == ChartCmd::DropCopyFormat && rules.format)
            return CopyBoxFormat(pressed, point);
        if (command != ChartCmd::DropFirst && command != ChartCmd::DropFirst + 3)
            return false;
        copy = command == ChartCmd::DropFirst + 3;
    }
    if (copy ? !rules.copy : !rules.move)
        return false;
    return MoveBoxesTo(pressed, point, copy);
}

bool CProjectNetworkView::CopyBoxFormat(LumTreeHandle from, const QPoint& point)
{
    LumTreeHitTest hit;
    hit.x = point.x();
    hit.y = point.y();
    CBorderStyle format;
    if (!Chart().HitTest(hit) || (hit.flags & LTHT::ONITEM) == 0 || !format.ReadFromItem(from, Chart()))
        return false;
    const LumTreeHandle target = hit.item;
    const bool changed =
        RecordChartEdit(QStringLiteral("Copy Box Format"), [&] { format.ApplyToItem(target, Chart()); });
    CalculateChart(LTRC::SIZES | LTRC::POSITIONS);
    return changed;
}

void CProjectNetworkView::DrawBoxDrag(QPainter& painter) const
{
    if (m_dragFrames.empty())
        return;
    painter.save();
    painter.setPen(QPen(QColor(kMarkColor), 2, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    for (const QRect& frame : m_dragFrames)
        painter.drawRect(frame.translated(m_dragOffset));
    painter.restore();
}

// --- The rubber band ---------------------------------------------------------------------------

bool CProjectNetworkView::CancelTracking()
{
    if (!m_bandTracker.IsTracking() && !m_linkTracker.IsTracking())
        return false;
    if (m_linkTracker.IsTracking())
        m_pressedItem = 0; // the release links nothing
    m_bandTracker.Cancel();
    m_linkTracker.Cancel();
    return true;
}

bool CProjectNetworkView::FinishRubberBand(const QPoint& point, bool toggle)
{
    if (!m_bandTracker.Finish(point))
        return false;
    const QRect band = m_bandTracker.Rect();
    const CLumTreeCtrl& chart = Chart();
    // Every box wholly inside is selected (with Ctrl its selection toggles).
    bool any = false;
    for (LumTreeHandle item = chart.GetNextItem(LTGN::ROOT, 0); item != 0; item = chart.GetNextItem(item)) {
        LumTreeRect box;
        if (!chart.GetPartRect(item, LTPART::BOX, box) || !band.contains(GrownRect(box, 0)))
            continue;
        chart.SelectItem(item, !(toggle && chart.IsItemSelected(item)));
        chart.RedrawItem(item, 10);
        any = true;
    }
    if (any)
        return true;
    // A band drawn over empty space makes a new task there, once it is
    // larger than a slip of the mouse.
    constexpr int kTaskBandSize = 6 * 6; // six tracker handles
    if (band.width() <= kTaskBandSize && band.height() <= kTaskBandSize)
        return false;
    return InsertTaskAt(band.center(), 0);
}

void CProjectNetworkView::DrawRubberBand(QPainter& painter) const
{
    m_bandTracker.Draw(painter);
    m_linkTracker.Draw(painter);
}
