#include "msproject/link/LinkedBlocks.h"

#include "model/fields/FieldIds.h"
#include "model/format/NumberFormat.h"
#include "model/project/LinkTable.h"
#include "model/project/ProjectData.h"
#include "model/project/TaskLink.h"
#include "msproject/link/ChartPlan.h"
#include "msproject/link/ChartRefresh.h"
#include "msproject/link/LinkedOutline.h"
#include "msproject/link/MSProjectLink.h"
#include "msproject/link/PendingPlanFields.h"
#include "msproject/link/PlanPlace.h"

#include <QHash>
#include <QStringList>

#include <algorithm>
#include <cstdint>
#include <memory>

namespace {

// From this version on Microsoft Project keeps a cut task's links to other
// tasks when the task is pasted again.
constexpr PlanVersion kKeepsLinksOnPasteVersion = PlanVersion::Project2003;

// The pasted rows would bring the old links along besides the ones written
// for them at their new place: the plan's tasks with the keys lose theirs.
// Whether any were cleared.
bool ClearPlanLinks(CMSProjectLink::CPlan& plan, const std::vector<CTaskKey>& keys)
{
    bool anyCleared = false;
    for (const CTaskKey key : keys) {
        QString predecessors, successors;
        if (!plan.GetProjectTaskLinkTexts(key, predecessors, successors))
            continue;
        bool cleared = false;
        if (!predecessors.isEmpty())
            cleared |= plan.SetTaskFieldByKey(key, FieldId::UniqueIdPredecessors, QString());
        if (!successors.isEmpty())
            cleared |= plan.SetTaskFieldByKey(key, FieldId::UniqueIdSuccessors, QString());
        anyCleared |= cleared;
    }
    return anyCleared;
}

// Before the block starting at row source moves or is copied in the plan:
// writes the field values of the block's tasks that have not reached the
// plan yet, then copies the block to the plan's clipboard (a move clears
// the block's links in the plan first; they are written again once the
// block stands at its place). False, nothing copied, when the plan cannot
// be reached or does not take the rows.
bool CopyBlockInPlan(CProjectData& project, int source, bool copy, const std::vector<CTaskKey>& keys,
                     bool& linksCleared)
{
    linksCleared = false;
    if (!project.IsLinked() || keys.empty() || !SendPendingPlanFieldsOf(project, keys))
        return false;
    // The rows are copied even for a move: the old ones go only once the
    // copy stands at its place, so that a place the plan refuses loses no
    // task.
    std::vector<int> positions;
    return CutOrCopyPlanTasks(project, project.GetLinkPath(), source, true, !copy, keys, positions,
                              &linksCleared) == 1;
}

// Pastes the rows cut or copied in the plan at the place of the relation to
// row (GetInsertPosition, the moved block from movedStart skipped; -1 for
// none) and brings the block's top to the place's level; as first child
// shows the row's children first. The pasted task's key, 0 when nothing was
// pasted; newKeys receives the keys the plan gave the pasted tasks.
CTaskKey PasteBlockInPlan(CProjectData& project, int& row, InsertRelation relation,
                          const std::vector<CTaskKey>& keys, int movedStart, std::vector<CTaskKey>& newKeys)
{
    newKeys.clear();
    SPlanPlace place;
    std::uint32_t keyBase = 0;
    const std::unique_ptr<CMSProjectLink::CPlan> plan =
        OpenPlanAtPlace(project, row, relation, movedStart, static_cast<int>(keys.size()), place, keyBase);
    if (!plan)
        return CTaskKey(0);
    if (relation == InsertRelation::AsFirstChild)
        project.ExpandTask(project.GetTaskUID(row)); // its new first children are in sight
    const CTaskKey pasted = plan->PasteCutTasks(place, keys, newKeys);
    for (CTaskKey& key : newKeys)
        key = CTaskKey(key.Value() + keyBase);
    return pasted == CTaskKey(0) || pasted.IsNone() ? CTaskKey(0) : CTaskKey(pasted.Value() + keyBase);
}

// After tasks moved in the plan (oldKeys became newKeys there): writes the
// predecessor lists of the moved tasks and of the tasks they lead to into
// the plan again, from the chart's links as they were, since a move in the
// plan keeps only the links inside the moved block.
void RestorePlanDependencies(const CProjectData& project, const std::vector<CTaskLink>& links,
                             const std::vector<CTaskKey>& oldKeys, const std::vector<CTaskKey>& newKeys)
{
    if (!project.IsLinked() || links.empty())
        return;
    QHash<CTaskKey, CTaskKey> moved;
    for (size_t n = 0; n < oldKeys.size() && n < newKeys.size(); ++n)
        moved.insert(oldKeys[n], newKeys[n]);
    const auto planKey = [&](CTaskKey key) { return moved.value(key, key); };
    // Every task on the successor side of a link that touches a moved task
    // gets its whole predecessor list again, in the plan's keys.
    std::vector<CTaskKey> successors;
    for (const CTaskLink& link : links)
        if ((moved.contains(link.predecessor) || moved.contains(link.successor)) &&
            std::find(successors.begin(), successors.end(), link.successor) == successors.end())
            successors.push_back(link.successor);
    if (successors.empty())
        return;
    const std::unique_ptr<CMSProjectLink::CPlan> plan = OpenChartPlan(project);
    if (!plan)
        return;
    const CNumberFormat planFormat; // Microsoft Project reads its own forms
    for (const CTaskKey successor : successors) {
        QStringList entries;
        for (const CTaskLink& link : links)
            if (link.successor == successor)
                entries << planFormat.FormatPredecessorById(
                    {}, static_cast<int>(planKey(link.predecessor).Value()), link.type, link.lag);
        plan->SetTaskFieldByKey(planKey(successor), FieldId::UniqueIdPredecessors,
                                entries.join(QLatin1Char(',')));
    }
}

// The block copied to the plan's clipboard goes to its place there; a move
// deletes the old rows once the copy stands. The plan's keys of the placed
// block; empty, with the plan as it was, when the block did not stand
// whole at its place.
std::vector<CTaskKey> PlaceBlockInPlan(CProjectData& project, int row, int target, InsertRelation relation,
                                       bool copy, const std::vector<CTaskKey>& block,
                                       const std::vector<CTaskLink>& links, bool linksCleared)
{
    // A moved block never becomes its target's parent: that place is the
    // one before the target.
    std::vector<CTaskKey> planKeys;
    const CTaskKey pasted = PasteBlockInPlan(
        project, target, relation == InsertRelation::AsParent ? InsertRelation::Before : relation, block,
        copy ? -1 : row, planKeys);
    // Only a key for every task of the block tells which task became which;
    // part of a block is no move, so what was pasted goes again.
    bool placed = pasted != CTaskKey(0) && planKeys.size() == block.size();
    if (placed && !copy && !DeleteTaskFromPlan(project, block.front(), true))
        placed = false;
    if (placed)
        return planKeys;
    if (pasted != CTaskKey(0))
        DeleteTaskFromPlan(project, planKeys.empty() ? pasted : planKeys.front(), true);
    if (linksCleared)
        RestorePlanDependencies(project, links, block, block);
    return {};
}

} // namespace

int CutOrCopyPlanTasks(const CProjectData& project, const QString& linkPath, int first, bool copy,
                       bool clearLinks, const std::vector<CTaskKey>& keys, std::vector<int>& positions,
                       bool* linksCleared)
{
    positions.clear();
    if (linksCleared != nullptr)
        *linksCleared = false;
    if (keys.empty() || !project.GetTask(first))
        return 0;
    const CTaskKey firstKey = keys.front();
    const int firstId = project.GetTaskID(project.FindTaskIndex(firstKey));
    for (const CTaskKey key : keys) {
        const int row = project.FindTaskIndex(key);
        positions.push_back(row >= 0 && key.SameProject(firstKey) ? project.GetTaskID(row) - firstId
                                                                  : static_cast<int>(key.Value()));
    }
    const std::unique_ptr<CMSProjectLink::CPlan> plan = OpenChartPlanAt(project, linkPath);
    if (!plan) {
        positions.clear();
        return 0;
    }
    if (clearLinks && plan->Version() >= kKeepsLinksOnPasteVersion && ClearPlanLinks(*plan, keys) &&
        linksCleared != nullptr)
        *linksCleared = true;
    std::vector<int> planPositions;
    if (plan->CutOrCopyTasks(firstKey, copy, keys, planPositions) == 0) {
        positions.clear();
        return 0;
    }
    return 1;
}

int CutOrCopyLinkedSubtree(CProjectData& project, int row, bool copy, std::vector<CTaskKey>& keys,
                           std::vector<int>& positions)
{
    std::vector<int> relativeIds;
    project.GetSubtree(row, keys, relativeIds);
    if (CutOrCopyPlanTasks(project, project.GetLinkPath(), row, copy, false, keys, positions) == 0) {
        // The plan did not take the rows: the chart keeps them, and nothing
        // is left for a paste to take.
        keys.clear();
        positions.clear();
        return -1;
    }
    if (copy)
        return 1;
    project.SetOutOfDate(true);
    if (!project.GetTask(row))
        return project.CountNetworkTasks();
    const int count = project.DeleteTask(row, true);
    project.KeepDeletedRowCurrent(row);
    return count;
}

CTaskKey PasteCutLinkedTasks(CProjectData& project, InsertRelation relation, int row,
                             const std::vector<CTaskKey>& keys, std::vector<CTaskKey>* newKeys)
{
    project.SetOutOfDate(true);
    std::vector<CTaskKey> pastedKeys;
    const CTaskKey key = PasteBlockInPlan(project, row, relation, keys, -1, pastedKeys);
    if (newKeys)
        *newKeys = std::move(pastedKeys);
    // The chart takes the pasted rows from the plan.
    if (key != CTaskKey(0))
        RefreshLinkedRange(project, true, key.Value());
    return key;
}

CTaskKey MoveLinkedSubtree(CProjectData& project, int row, int target, InsertRelation relation, bool copy,
                           std::vector<CTaskKey>& oldKeys, std::vector<CTaskKey>& newKeys)
{
    oldKeys.clear();
    newKeys.clear();
    const int count = project.GetTaskCount();
    if (!project.IsLinked() || row <= 0 || row >= count || target < 0 || target >= count)
        return CTaskKey::None();
    // The place is worked out on the plan's whole outline.
    const CTaskKey sourceKey = project.GetTaskUID(row);
    const CTaskKey targetKey = project.GetTaskUID(target);
    if (RefreshLinkedChart(project, true, CProjectData::kAllKeys) == 1) {
        row = project.FindTaskIndex(sourceKey);
        target = project.FindTaskIndex(targetKey);
        if (row <= 0 || target < 0)
            return CTaskKey::None();
    }
    std::vector<CTaskKey> block;
    std::vector<int> relativeIds;
    project.GetSubtree(row, block, relativeIds);
    if (target >= row && target < row + static_cast<int>(block.size()))
        return CTaskKey::None(); // a block never goes into itself
    project.SetOutOfDate(true);
    // The links as they were: the plan keeps only those inside the block,
    // the others are written back below.
    const std::vector<CTaskLink> links = project.Links().Links();
    bool linksCleared = false;
    if (!CopyBlockInPlan(project, row, copy, block, linksCleared))
        return CTaskKey::None();
    const std::vector<CTaskKey> planKeys =
        PlaceBlockInPlan(project, row, target, relation, copy, block, links, linksCleared);
    if (planKeys.empty())
        return CTaskKey::None();

    std::vector<CTaskKey> chartOld, chartNew;
    const CTaskKey first = project.MoveOrCopySubtree(row, target, relation, copy, chartOld, chartNew);
    if (first.IsNone())
        return first;
    if (copy)
        project.DuplicateLinks(chartNew, chartOld); // the plan's copies keep the links among them
    project.ReplaceTaskKeys(chartNew, planKeys);
    if (!copy)
        RestorePlanDependencies(project, links, block, planKeys);
    oldKeys = block;
    newKeys = planKeys;
    return planKeys.front();
}
