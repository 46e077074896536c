#include "charts/network/ProjectNetworkView.h"

#include "document/ProjectDocument.h"
#include "document/TaskActions.h"
#include "document/ViewActions.h"
#include "model/fields/FieldIds.h"
#include "model/format/PackedDuration.h"
#include "model/project/ProjectData.h"
#include "model/project/ProjectSummary.h"
#include "model/project/TaskFieldValues.h"
#include "model/project/TaskLink.h"
#include "model/schedule/ScheduleNode.h"
#include "platform/OleDateTime.h"
#include "styles/GroupStyle.h"
#include "styles/NetworkGroupNode.h"
#include "styles/NetworkViewStyle.h"
#include "styles/TimebandRange.h"
#include "styles/TimebandStyle.h"

#include <algorithm>
#include <memory>

// Tasks made at a point of the network chart: by a rubber band over empty
// space, or by a link drag that ends on no box.

using namespace netlayout;

namespace {

// The direct subtasks of a task, in display order.
std::vector<int> DirectSubtasksOf(const CProjectData& project, int task)
{
    std::vector<int> subtasks;
    const int level = project.GetOutlineLevel(task);
    for (int i = task + 1; i < project.GetTaskCount() && project.GetOutlineLevel(i) > level; ++i)
        if (project.GetOutlineLevel(i) == level + 1)
            subtasks.push_back(i);
    return subtasks;
}

// The tasks a task's links lead to, in display order.
std::vector<int> SuccessorsOf(const CProjectData& project, int task)
{
    std::vector<int> successors;
    const CTaskKey key = project.GetTaskUID(task);
    for (int i = 0; i < project.GetLinkCount(); ++i) {
        CTaskLink link;
        if (project.GetLink(i, link) && link.predecessor == key)
            if (const int successor = project.FindTaskIndex(link.successor); successor >= 0)
                successors.push_back(successor);
    }
    std::sort(successors.begin(), successors.end());
    return successors;
}

} // namespace

std::pair<int, InsertRelation> CProjectNetworkView::NewTaskPlace(int group, int itemTask) const
{
    const CProjectData& project = GetProjectDocument()->GetProject();
    const CGroupStyle& groups = CurrentStyle().Groups();
    const bool byOutline =
        groups.Value(CGroupStyle::Show) != 0 && groups.Value(CGroupStyle::GroupBy) == CGroupStyle::ByOutline;
    // Under outline grouping the group under the point is a summary task's
    // (the milestones group: the parent of the task the drag started from),
    // and the new task goes among its subtasks.
    int anchor = -1;
    if (byOutline && group != CNetworkGroupNode::kMilestonesId && group >= 0)
        anchor = project.FindTaskIndex(CTaskKey(static_cast<std::uint32_t>(group)));
    else if (byOutline && group == CNetworkGroupNode::kMilestonesId && itemTask >= 0)
        anchor = project.FindParentIndex(itemTask);
    if (itemTask >= 0) {
        const std::vector<int> successors = SuccessorsOf(project, itemTask);
        if (anchor < 0) {
            // After the task or after the last of its successors, whichever comes later.
            const int last = successors.empty() ? itemTask : std::max(itemTask, successors.back());
            return {last, InsertRelation::AfterSubtree};
        }
        const std::vector<int> subtasks = DirectSubtasksOf(project, anchor);
        if (subtasks.empty())
            return {anchor, InsertRelation::AsFirstChild};
        const auto isSubtask = [&subtasks](int task) {
            return std::binary_search(subtasks.begin(), subtasks.end(), task);
        };
        int latest = isSubtask(itemTask) ? itemTask : -1;
        for (const int successor : successors)
            if (isSubtask(successor))
                latest = std::max(latest, successor);
        if (latest >= 0)
            return {latest, InsertRelation::AfterSubtree};
        return anchor > itemTask ? std::pair(subtasks.front(), InsertRelation::Before)
                                 : std::pair(subtasks.back(), InsertRelation::AfterSubtree);
    }
    // Without a task to follow: after the last subtask of the group's
    // summary task (of the top task), or as its first subtask.
    const int parent = anchor >= 0 ? anchor : 0;
    const std::vector<int> subtasks = DirectSubtasksOf(project, parent);
    return subtasks.empty() ? std::pair(parent, InsertRelation::AsFirstChild)
                            : std::pair(subtasks.back(), InsertRelation::AfterSubtree);
}

CTimebandRange CProjectNetworkView::DatesOfBand(const SLayoutBand& band)
{
    return {band.id, COleDateTime::FromLinearDays(band.start), COleDateTime::FromLinearDays(band.end)};
}

void CProjectNetworkView::NewTaskBandCondition(int band, std::vector<int>& fields, QStringList& texts) const
{
    const CProjectData& project = GetProjectDocument()->GetProject();
    const CTimebandStyle& timescale = CurrentStyle().Timeband();
    const SLayoutBand* range = m_layout.Grid().FindBand(band);
    if (timescale.Value(CTimebandStyle::Show) == 0 || range == nullptr)
        return;
    const CTimebandRange dates = DatesOfBand(*range);
    const bool fromStart = project.Settings().ScheduleFromStart();
    const COleDateTime date = CTimebandStyle::GetTaskTimebandDate(dates, project);
    // The band's field picks the condition: a start or finish no earlier
    // than the band's start in a plan scheduled from its start, no later
    // than the band's end in one scheduled from its finish.
    int code = 0;
    switch (timescale.Value(CTimebandStyle::Field)) {
    case FieldId::Start:
        code = fromStart ? ConstraintType::StartNoEarlierThan : ConstraintType::StartNoLaterThan;
        break;
    case FieldId::Finish:
        code = fromStart ? ConstraintType::FinishNoEarlierThan : ConstraintType::FinishNoLaterThan;
        break;
    case FieldId::ConstraintDate:
        code = fromStart ? ConstraintType::StartNoEarlierThan : ConstraintType::FinishNoLaterThan;
        break;
    default:
        return;
    }
    // A condition the plan's own start (finish) already meets is left out.
    const CCalendar& calendar = project.GetCalendar();
    if (code == ConstraintType::StartNoEarlierThan || code == ConstraintType::FinishNoEarlierThan) {
        COleDateTime start = project.Summary().GetDate(FieldId::ProjectStart);
        calendar.SnapForwardToWorkingStart(start, kWorkingSnapDuration.Packed());
        if (!(start < dates.start))
            return;
    } else {
        COleDateTime finish = project.Summary().GetDate(FieldId::ProjectFinish);
        calendar.SnapBackToWorkingFinish(finish, kWorkingSnapDuration.Packed());
        if (!(dates.end < finish))
            return;
    }
    CTaskFieldValues condition;
    condition.SetListValue(FieldId::ConstraintType, code);
    constexpr int kDateText = 2;
    fields.push_back(FieldId::ConstraintType);
    texts.append(project.FormatTaskField(&condition, FieldId::ConstraintType, 0));
    fields.push_back(FieldId::ConstraintDate);
    texts.append(project.GetDateTimeFormat().FormatDateTime(date, kDateText));
}

bool CProjectNetworkView::InsertTaskAt(const QPoint& clientPoint, LumTreeHandle predecessor)
{
    CProjectDocument* document = GetProjectDocument();
    LumTreePoint point{clientPoint.x(), clientPoint.y()};
    if (document == nullptr || !Chart().ClientToChart(point))
        return false;
    CProjectData& project = document->GetProject();
    if (project.GetTaskCount() == 0)
        return false;
    CNetworkViewStyle& style = CurrentStyle();
    const int itemTask = predecessor != 0 ? TaskOfItem(predecessor) : -1;
    if (predecessor != 0 && itemTask < 0)
        return false;
    const CTaskKey linkFrom = itemTask >= 0 ? project.GetTaskUID(itemTask) : CTaskKey(0);
    const bool grouped = style.Groups().Value(CGroupStyle::Show) != 0;
    const bool banded = style.Timeband().Value(CTimebandStyle::Show) != 0;
    const SDropTarget cell = CellAtChartPoint(point.x, point.y);
    const auto [beside, relation] = NewTaskPlace(grouped ? cell.group : -1, itemTask);
    if (!grouped && !banded && !style.IsLocked()) {
        // A chart the layout arranges by itself places the task as it places every box.
        document->GetHistory().AddAction(
            std::make_unique<CInsertTaskSimpleAction>(project.GetTaskUID(beside), relation, linkFrom));
        return true;
    }
    if (cell.row < 0 || cell.column < 0)
        return false; // a folded group or a band without columns takes no box
    // The cell as for a drop: beside a box the next cell that way, a row
    // or column opened when that one is taken too.
    const CNetworkLayoutGrid& grid = m_layout.Grid();
    SRect boxRect;
    if (const int occupant = grid.FindBoxAtCell(cell.row, cell.column, cell.group, cell.band);
        occupant >= 0) {
        LumTreeRect rect;
        const LumTreeHandle item =
            m_items.ItemOf(CTaskKey(static_cast<std::uint32_t>(grid.boxes[At(occupant)].uid)));
        if (item != 0 && Chart().GetPartRect(item, LTPART::EXTENT, rect))
            boxRect = {rect.left, rect.top, rect.right, rect.bottom};
    }
    const SDropTarget target = FindDropTarget(grid, cell, point.x, point.y, boxRect, 0, {});
    SGridLines rows;
    SGridLines columns;
    if (target.insertRow)
        rows = {target.group, SGridLines::kAny, target.row, 1};
    if (target.insertColumn)
        columns = {SGridLines::kAny, target.band, target.column, 1};
    std::vector<int> fields;
    QStringList texts;
    NewTaskFieldsForGroup(target.group, fields, texts);
    if (itemTask < 0)
        NewTaskBandCondition(target.band, fields, texts);
    document->GetHistory().AddAction(std::make_unique<CInsertTaskAction>(
        style.GetName(), project.GetTaskUID(beside), relation, linkFrom, std::move(fields), std::move(texts),
        SNetworkCell{target.group, target.band, target.row, target.column}, rows, columns, style.IsLocked()));
    return true;
}
