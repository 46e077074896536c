#include "msproject/link/ChartRefresh.h"

#include "model/fields/FieldIds.h"
#include "model/project/KeyList.h"
#include "model/project/LinkTable.h"
#include "model/project/ProjectData.h"
#include "model/project/TaskFieldValues.h"
#include "model/xml/ReadContext.h"
#include "msproject/link/ChartPlan.h"
#include "msproject/link/LinkEnds.h"
#include "msproject/link/MSProjectLink.h"
#include "msproject/link/PendingPlanFields.h"

#include <QSet>

#include <memory>

namespace {

void ReportRefreshStatus(CReadContext* report, const QString& text)
{
    if (report != nullptr)
        report->ReportStatus(text);
}

// The linked plan for a fetch, under "Fetching task data" (cleared again
// when the plan is out of reach); null then.
std::unique_ptr<CMSProjectLink::CPlan> OpenPlanForFetch(const CProjectData& project, CReadContext* report)
{
    ReportRefreshStatus(report, QStringLiteral("Fetching task data"));
    std::unique_ptr<CMSProjectLink::CPlan> plan = OpenChartPlan(project, report);
    if (!plan)
        ReportRefreshStatus(report, QString());
    return plan;
}

// What a whole-list refresh takes away, to put back when the plan's tasks
// could not be read: a failed refresh loses nothing.
struct SRefreshSnapshot
{
    struct STask
    {
        CTaskFieldValues values;
        QString predecessors, successors;
        CTaskKey key;
        int id = 0;
        int level = 0;
    };
    std::vector<STask> tasks;
    CLinkTable links;
    CKeyList marked, collapsed, hidden;
};

// Every task but the top one goes, with the links and marks; the plan gives
// them again. What went comes back in the snapshot.
void RemoveTasksForFetch(CProjectData& project, SRefreshSnapshot& saved)
{
    saved.links = project.Links();
    saved.marked = project.MarkedKeys();
    saved.collapsed = project.CollapsedKeys();
    saved.hidden = project.HiddenKeys();
    std::vector<CTaskKey> keys;
    for (int i = 1; i < project.GetTaskCount(); ++i) {
        const CTaskFieldValues& task = *project.GetTask(i);
        saved.tasks.push_back({task, task.GetPredecessorText(), task.GetSuccessorText(),
                               project.GetTaskUID(i), project.GetTaskID(i), project.GetOutlineLevel(i)});
        keys.push_back(project.GetTaskUID(i));
    }
    project.RemoveTasksAt(1, project.GetTaskCount() - 1);
    project.RemoveTasksByUID(keys);
    project.MarkedKeys().Clear();
    project.RemoveAllLinks();
}

// The fetch failed: whatever it brought goes and the chart is as it was,
// still incomplete, so that the next refresh tries again.
void PutTasksBack(CProjectData& project, const SRefreshSnapshot& saved)
{
    std::vector<CTaskKey> fetched;
    for (int i = 1; i < project.GetTaskCount(); ++i)
        fetched.push_back(project.GetTaskUID(i));
    project.RemoveTasksAt(1, project.GetTaskCount() - 1);
    project.RemoveTasksByUID(fetched);
    for (const SRefreshSnapshot::STask& task : saved.tasks) {
        const int row = project.AddTask(task.id, task.key, task.level);
        CTaskFieldValues& record = *project.GetTask(row);
        record = task.values;
        record.SetPredecessorText(task.predecessors);
        record.SetSuccessorText(task.successors);
    }
    project.RestoreLinks(saved.links);
    project.MarkedKeys() = saved.marked;
    project.CollapsedKeys() = saved.collapsed;
    project.HiddenKeys() = saved.hidden;
}

// The outline state the views keep stays for the tasks that are still
// there.
void KeepOutlineState(CProjectData& project, CKeyList& target, const CKeyList& before)
{
    target.Clear();
    for (const CTaskKey key : before.Keys())
        if (project.FindTaskIndex(key) >= 0)
            target.AppendUnique(key);
}

} // namespace

int RefreshLinkedRange(CProjectData& project, bool keepMarks, std::uint32_t keyLimit, CReadContext* report)
{
    project.PlanLink().wholePlan = false;
    project.PlanLink().dependencyFields = false;
    return RefreshLinkedChart(project, keepMarks, keyLimit, report);
}

int RefreshLinkedChart(CProjectData& project, bool keepMarks, std::uint32_t keyLimit, CReadContext* report)
{
    if (!project.IsLinked())
        return 0;
    if (project.IsComplete()) {
        if (!keepMarks)
            project.MarkedKeys().Clear();
        return 0;
    }
    ReportRefreshStatus(report, QStringLiteral("Connecting to Microsoft Project"));
    // A chart of the active plan, never saved, names the plan by its name.
    const QString path =
        project.GetLinkPath() == project.PlanLink().planName ? QString() : project.GetLinkPath();
    const std::unique_ptr<CMSProjectLink::CPlan> plan = OpenChartPlanAt(project, path, report);
    if (!plan) {
        ReportRefreshStatus(report, QString());
        return 0;
    }
    // Values typed while the plan was out of reach go first: the fetch
    // would put the plan's old ones in their place.
    SendPendingPlanFieldsTo(project, *plan, nullptr);
    QSet<CTaskKey> readBefore;
    if (keepMarks) {
        for (int i = project.GetTaskCount() - 1; i >= 0; --i)
            if (!project.MarkedKeys().Contains(project.GetTaskUID(i)))
                readBefore.insert(project.GetTaskUID(i));
    }

    SRefreshSnapshot saved;
    RemoveTasksForFetch(project, saved);
    if (!plan->FetchPlanTasks(project)) {
        PutTasksBack(project, saved);
        ReportRefreshStatus(report, QString());
        return 0;
    }
    KeepOutlineState(project, project.CollapsedKeys(), saved.collapsed);
    KeepOutlineState(project, project.HiddenKeys(), saved.hidden);
    project.SetComplete(true);

    ReportRefreshStatus(report, QStringLiteral("Processing task data"));
    if (keepMarks) {
        for (int i = project.GetTaskCount() - 1; i >= 1; --i) {
            const CTaskKey key = project.GetTaskUID(i);
            if (key.Value() < keyLimit && !readBefore.contains(key))
                project.MarkedKeys().AppendUnique(key);
        }
    }
    project.RebuildLinksAfterFetch(plan.get());
    RefetchLinkEnds(project, *plan);
    project.RecalculateRollups();
    ReportRefreshStatus(report, QString());
    return 1;
}

int RefetchLinkedSubtree(CProjectData& project, int row, bool outlineOnly, CReadContext* report)
{
    CTaskFieldValues* record = project.GetTask(row);
    if (!project.IsLinked() || record == nullptr)
        return 0;
    if (project.IsComplete()) {
        if (outlineOnly)
            return 0;
        std::vector<CTaskKey> children;
        for (int child = project.GetFirstChildIndex(row); child >= 0; child = project.NextSiblingIndex(child))
            children.push_back(project.GetTaskUID(child));
        return RefetchLinkedTasks(project, children, report);
    }
    if (record->GetSpareNumber() == project.CountChildren(row))
        return 0;
    const std::unique_ptr<CMSProjectLink::CPlan> plan = OpenPlanForFetch(project, report);
    if (!plan)
        return 0;
    // The levels kept so far carry their subproject's offset; fetched ones
    // come without. Both stand without it until the offsets are applied
    // again, or every fetch would deepen the kept tasks once more.
    const CTaskKey key = project.GetTaskUID(row);
    project.LowerSubprojectOutlineOffsets();
    const int children = plan->FetchChildTasks(project, key, outlineOnly);
    if (children < 0) {
        project.ApplySubprojectOutlineOffsets(true);
        ReportRefreshStatus(report, QString());
        return 0;
    }
    if (CTaskFieldValues* parent = project.FindTaskByUID(key))
        parent->SetSpareNumber(children);
    project.RemoveAllLinks();
    project.RemoveAllSubprojects();
    project.RebuildLinksAfterFetch(plan.get());
    RefetchLinkEnds(project, *plan);
    project.RecalculateRollups();
    project.PlanLink().linkEndState = 233;
    ReportRefreshStatus(report, QString());
    return 1;
}

int RefetchLinkedTasks(CProjectData& project, std::vector<CTaskKey>& keys, CReadContext* report)
{
    // Only marked tasks are read; the list keeps those.
    for (auto it = keys.end(); it != keys.begin();) {
        --it;
        if (!project.MarkedKeys().Contains(*it))
            it = keys.erase(it);
    }
    if (keys.empty() || !project.IsLinked())
        return 0;
    const std::unique_ptr<CMSProjectLink::CPlan> plan = OpenPlanForFetch(project, report);
    if (!plan)
        return 0;
    const CTaskKey current = project.GetTaskUID(project.GetCurrentRow());
    project.ClearLinksAndSubprojects(plan->Version());
    // A task leaves the marked keys once it was read, not before: one that
    // could not be read is still to be fetched.
    const std::vector<CTaskKey> read = plan->ReadPlanTasks(project, keys);
    project.MarkedKeys().RemoveFirstOfEach(read);
    project.RebuildLinksAfterFetch(plan.get());
    RefetchLinkEnds(project, *plan);
    project.RecalculateRollups();
    project.SetCurrentRow(project.FindTaskIndex(current));
    ReportRefreshStatus(report, QString());
    return 1;
}
