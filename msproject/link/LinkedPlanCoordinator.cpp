/*
 * Carries out the edits of a linked chart by handing each one to a free function that works on the
 * plan and on the chart's model. Writing project values and setting task fields are the
 * exceptions: they open the plan themselves and own it through a unique_ptr for the length of the
 * call. No plan is kept here from one call to the next, so the project passed in carries the state
 * that lasts.
 */
#include "msproject/link/LinkedPlanCoordinator.h"

#include "model/project/ProjectData.h"
#include "msproject/link/ChartPlan.h"
#include "msproject/link/ChartRefresh.h"
#include "msproject/link/LinkEnds.h"
#include "msproject/link/LinkedBlocks.h"
#include "msproject/link/LinkedFieldEdit.h"
#include "msproject/link/LinkedInsert.h"
#include "msproject/link/LinkedOutline.h"
#include "msproject/link/LinkedResources.h"
#include "msproject/link/PendingPlanFields.h"

bool CLinkedPlanCoordinator::ReachPlan(const CProjectData& project, CReadContext& report)
{
    // The pointer returned here is a temporary that owns the plan, so the plan is let go again at
    // the end of this statement. A true answer tells that it could be reached just now; a later
    // edit has to open it for itself.
    return OpenChartPlan(project, &report) != nullptr;
}

CTaskKey CLinkedPlanCoordinator::InsertTask(CProjectData& project, int row, InsertRelation relation,
                                            CTaskKey predecessor, const std::vector<int>& fields,
                                            const QStringList& texts)
{
    return InsertLinkedTask(project, row, relation, predecessor, fields, texts);
}

int CLinkedPlanCoordinator::PasteTasks(CProjectData& project, const QString& text, InsertRelation relation,
                                       int row, bool fileSettings)
{
    return PasteLinkedTasks(project, text, relation, row, fileSettings);
}

void CLinkedPlanCoordinator::DeleteTask(CProjectData& project, int row, bool withSubtree)
{
    DeleteLinkedTask(project, row, withSubtree);
}

bool CLinkedPlanCoordinator::IndentTasks(CProjectData& project, const std::vector<CTaskKey>& keys,
                                         bool indent)
{
    return IndentLinkedTasks(project, keys, indent);
}

CTaskKey CLinkedPlanCoordinator::MoveSubtree(CProjectData& project, int row, int target,
                                             InsertRelation relation, bool copy,
                                             std::vector<CTaskKey>& oldKeys, std::vector<CTaskKey>& newKeys)
{
    return MoveLinkedSubtree(project, row, target, relation, copy, oldKeys, newKeys);
}

int CLinkedPlanCoordinator::CutOrCopySubtree(CProjectData& project, int row, bool copy,
                                             std::vector<CTaskKey>& keys, std::vector<int>& positions)
{
    return CutOrCopyLinkedSubtree(project, row, copy, keys, positions);
}

CTaskKey CLinkedPlanCoordinator::PasteCutTasks(CProjectData& project, InsertRelation relation, int row,
                                               const std::vector<CTaskKey>& keys)
{
    return PasteCutLinkedTasks(project, relation, row, keys);
}

bool CLinkedPlanCoordinator::RefreshChart(CProjectData& project, bool keepMarks, CReadContext* report)
{
    // The refresh answers with a number, and 1 alone counts as success: every other result becomes
    // false. kAllKeys takes the place of a single task's key.
    return RefreshLinkedChart(project, keepMarks, CProjectData::kAllKeys, report) == 1;
}

bool CLinkedPlanCoordinator::RefetchChildren(CProjectData& project, int row, CReadContext* report)
{
    // As with the refresh of the whole chart, a result other than 1 is passed on as false.
    return RefetchLinkedSubtree(project, row, false, report) == 1;
}

// The call inside needs its leading "::". Without it the name would find this method first, and it
// would call itself without end.
void CLinkedPlanCoordinator::FetchLinkEnds(CProjectData& project, int field)
{
    ::FetchLinkEnds(project, field);
}

FieldEditResult CLinkedPlanCoordinator::SetField(CProjectData& project, int row, int field,
                                                 const QString& text, CReadContext* report)
{
    return SetLinkedField(project, row, field, text, report);
}

int CLinkedPlanCoordinator::SetResource(CProjectData& project, int id, int uid, const QString& name,
                                        const QString& initials, const QString& group)
{
    return SetLinkedResource(project, id, uid, name, initials, group);
}

void CLinkedPlanCoordinator::DeleteResources(CProjectData& project, const std::vector<int>& uids)
{
    DeleteLinkedResources(project, uids);
}

bool CLinkedPlanCoordinator::WriteProjectValues(const CProjectData& project, const QString& planPath)
{
    // The plan is looked for at the path the caller gives, unlike SetPlanTaskFields, which lets
    // OpenChartPlan work from the project alone.
    const std::unique_ptr<CMSProjectLink::CPlan> plan = OpenChartPlanAt(project, planPath);
    if (!plan)
        return false;
    // Work is begun before the first write, and the answer is then that of the write alone.
    plan->BeginWork(QString());
    return plan->WriteProjectFields(project);
}

bool CLinkedPlanCoordinator::SendPendingPlanFields(CProjectData& project)
{
    return SendAllPendingPlanFields(project);
}

// The two lists belong together by position: fields[n] takes texts[n]. True means that the plan
// was opened and the values were handed to it; the answers for single fields are not passed on.
bool CLinkedPlanCoordinator::SetPlanTaskFields(CProjectData& project, CTaskKey key,
                                               const std::vector<int>& fields, const QStringList& texts)
{
    // When the plan cannot be opened nothing has been changed yet, and the chart is not marked out
    // of date.
    const std::unique_ptr<CMSProjectLink::CPlan> plan = OpenChartPlan(project);
    if (!plan)
        return false;
    // The formats are taken from the project once, so that all texts of one call are read in the
    // same way.
    const SPasteFormats formats = PasteFormatsOf(project);
    // The shorter list ends the loop: three fields with two texts set fields[0] and fields[1] and
    // leave fields[2] alone.
    for (size_t n = 0; n < fields.size() && n < static_cast<size_t>(texts.size()); ++n)
        plan->SetTaskFieldValue(key, fields[n], texts[static_cast<qsizetype>(n)], formats);
    // What the plan schedules from the values comes back with the next fetch.
    project.SetOutOfDate(true);
    return true;
}
