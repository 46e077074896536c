#include "msproject/link/LinkedInsert.h"

#include "model/fields/FieldIds.h"
#include "model/format/DelimitedText.h"
#include "model/format/PackedDuration.h"
#include "model/project/ProjectData.h"
#include "msproject/link/ChartPlan.h"
#include "msproject/link/ChartRefresh.h"
#include "msproject/link/MSProjectLink.h"
#include "msproject/link/PlanPlace.h"

#include <QStringList>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>

namespace {

// Inserts a new task in the plan relative to row (found again by key when
// the place needed the plan's whole outline); its key (0 when none was
// inserted) and its plan ID in id.
CTaskKey InsertNewPlanTask(CProjectData& project, int& row, InsertRelation relation, bool withPredecessor,
                           int& id)
{
    id = -1;
    SPlanPlace place;
    std::uint32_t keyBase = 0;
    const std::unique_ptr<CMSProjectLink::CPlan> plan =
        OpenPlanAtPlace(project, row, relation, -1, 0, place, keyBase);
    const CTaskKey key = plan ? plan->InsertNewTask(place, withPredecessor, id) : CTaskKey(0);
    return key == CTaskKey(0) || key.IsNone() ? CTaskKey(0) : CTaskKey(key.Value() + keyBase);
}

// The new plan task's predecessor (a finish-to-start link without lag, in
// the chart's default duration unit) and field texts.
void WriteNewTaskValues(const CProjectData& project, CTaskKey key, CTaskKey predecessor,
                        const std::vector<int>& fields, const QStringList& texts)
{
    const std::unique_ptr<CMSProjectLink::CPlan> plan = OpenChartPlan(project);
    if (!plan)
        return;
    if (predecessor != CTaskKey(0))
        plan->SetTaskFieldByKey(
            key, FieldId::UniqueIdPredecessors,
            project.FormatTaskRef(predecessor, 1,
                                  CPackedDuration(0, project.Settings().DefaultDurationUnit()).Packed()));
    for (size_t n = 0; n < fields.size() && n < static_cast<size_t>(texts.size()); ++n)
        plan->SetTaskFieldByKey(key, fields[n], texts[static_cast<qsizetype>(n)]);
}

} // namespace

CTaskKey InsertLinkedTask(CProjectData& project, int row, InsertRelation relation, CTaskKey predecessor,
                          const std::vector<int>& fields, const QStringList& texts)
{
    if (!project.GetTask(row))
        return CTaskKey::None();
    project.SetPendingLinkChanges(true);
    project.SetOutOfDate(true);
    const bool hasPredecessor = predecessor != CTaskKey(0) && !predecessor.IsNone();
    int planId = -1;
    const CTaskKey planKey = InsertNewPlanTask(project, row, relation, hasPredecessor, planId);
    // The place may have needed the plan's whole outline: the row is where
    // the plan put it then.
    if (!project.GetTask(row))
        return CTaskKey::None();
    if (planKey == CTaskKey(0)) // the chart alone, under a key of its own
        return project.InsertTask(row, CTaskKey(0), -1, relation, predecessor, fields, texts);
    if (hasPredecessor || !fields.empty())
        WriteNewTaskValues(project, planKey, hasPredecessor ? predecessor : CTaskKey(0), fields, texts);
    return project.InsertTask(row, planKey, -1, relation, predecessor, fields, texts, planId);
}

int PasteLinkedTasks(CProjectData& project, const QString& text, InsertRelation relation, int index,
                     bool fileSettings)
{
    if (SplitDelimitedRows(text, QLatin1Char('"')).size() < 2 || project.GetTaskCount() == 0)
        return -1; // nothing to paste, or no top task to paste under
    // The plan that holds the place takes the rows; they come back with the
    // next refresh.
    index = std::clamp(index, 0, project.GetTaskCount() - 1);
    SPlanPlace place;
    std::uint32_t keyBase = 0;
    std::unique_ptr<CMSProjectLink::CPlan> plan =
        OpenPlanAtPlace(project, index, relation, -1, 0, place, keyBase);
    if (!plan)
        return -1;
    project.SetOutOfDate(true);
    project.SetPendingLinkChanges(true);
    // Rows this program copied are in its file formats, others in the
    // user's own.
    const std::optional<CProjectData::SUserFormats> user =
        fileSettings ? std::optional(project.UseFileFormats()) : std::nullopt;
    const CTaskKey key = plan->PasteTasks(text, place, PasteFormatsOf(project));
    if (user)
        project.RestoreUserFormats(*user);
    if (key == CTaskKey(0) || key.IsNone())
        return -1;
    // The pasted rows come from the plan: the plan is read again, the tasks
    // before the pasted one marked for their values.
    plan.reset();
    project.SetComplete(false);
    RefreshLinkedChart(project, true, key.Value());
    return static_cast<int>(key.Value());
}
