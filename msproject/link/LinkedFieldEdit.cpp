#include "msproject/link/LinkedFieldEdit.h"

#include "model/exchange/MpxValueTexts.h"
#include "model/fields/FieldIds.h"
#include "model/fields/FieldKind.h"
#include "model/fields/FieldStyles.h"
#include "model/fields/FieldTable.h"
#include "model/format/NumberFormat.h"
#include "model/project/PlanLinkState.h"
#include "model/project/ProjectData.h"
#include "model/project/TaskFieldValues.h"
#include "msproject/link/ChartPlan.h"

#include <QString>

#include <memory>

namespace {

FieldEditResult WriteDependencyText(CProjectData& project, int row, int field, const QString& text,
                                    CReadContext* report)
{
    QString present;
    if (const FieldEditResult compared = project.CompareDependencyText(row, field, text, present);
        compared != FieldEditResult::Stored)
        return compared;
    const std::unique_ptr<CMSProjectLink::CPlan> plan = OpenChartPlan(project, report);
    if (!plan)
        return FieldEditResult::Refused;
    const CTaskKey key = project.GetTaskUID(row);
    const bool taken = plan->SetTaskFieldByKey(key, field, text);
    if (!taken) {
        plan->SetTaskFieldByKey(key, field, present);
        return FieldEditResult::Refused;
    }
    // The chart shows the links the plan had until the next fetch.
    project.SetSettingsChanged(true);
    project.SetOutOfDate(true);
    return FieldEditResult::Stored;
}

// The chart's plan for the rest of one edit, opened when first needed and
// only once: every value the edit stored and the constraint read back go
// through it. A plan out of reach stays so for the edit.
class CEditPlan
{
public:
    explicit CEditPlan(const CProjectData& project) : m_project(project) {}
    CMSProjectLink::CPlan* Get()
    {
        if (!m_tried) {
            m_tried = true;
            m_plan = OpenChartPlan(m_project);
        }
        return m_plan.get();
    }

private:
    const CProjectData& m_project;
    std::unique_ptr<CMSProjectLink::CPlan> m_plan;
    bool m_tried = false;
};

// The values the chart's edit stored for the plan, in the order stored.
void SendStoredFields(CProjectData& project, CEditPlan& plan)
{
    for (const CProjectData::SStoredPlanField& stored : project.TakeStoredPlanFields()) {
        if (CMSProjectLink::CPlan* open = plan.Get())
            SendFieldToPlan(project, *open, project.FindTaskIndex(stored.key), stored.field, stored.text);
        else
            project.PlanLink().KeepPending(stored.key, stored.field); // a move of the task sends it first
    }
}

// The plan holds a task at a typed start or finish by a constraint, and
// takes a constraint's date with its type: the chart shows what the plan
// then holds.
void ReadPlanConstraint(CProjectData& project, CEditPlan& plan, int row, int field)
{
    if (field != FieldId::Start && field != FieldId::Finish && field != FieldId::ConstraintType &&
        field != FieldId::ConstraintDate)
        return;
    CTaskFieldValues* record = project.GetTask(row);
    if (record == nullptr)
        return;
    if (CMSProjectLink::CPlan* open = plan.Get())
        open->ReadTaskFields(project.GetTaskUID(row), project, *record,
                             {FieldId::ConstraintType, FieldId::ConstraintDate});
}

} // namespace

FieldEditResult SetLinkedField(CProjectData& project, int row, int field, const QString& text,
                               CReadContext* report)
{
    if (project.IsPlanOwnedLinkText(row, field))
        return WriteDependencyText(project, row, field, text, report);
    const FieldEditResult result = project.SetFieldFromText(row, field, text, true);
    CEditPlan plan(project);
    SendStoredFields(project, plan);
    if (result == FieldEditResult::Stored)
        ReadPlanConstraint(project, plan, row, field);
    return result;
}

void SendFieldToPlan(CProjectData& project, CMSProjectLink::CPlan& plan, int row, int field,
                     const QString& text)
{
    const int kind = FieldEntryOf(field).kind;
    // A date, a number, money, a duration or work goes as the chart stored
    // it, in a text that reads back to exactly that value: a typed or shown
    // text holds less (a two-digit year, two decimals, a bare number in
    // the chart's default unit, which the plan does not know). A cleared
    // date goes as typed.
    const bool stored = FieldKind::ShowsLessThanStored(kind) &&
                        !(kind == FieldKind::Date && project.GetTask(row)->GetDateRef(field).IsNull());
    const QString sent = kind == FieldKind::Text ? text.left(kPlanTextLength)
                         : stored ? CMpxValueTexts(project).TaskField(row, field, FieldStyle::Plain)
                         : kind == FieldKind::Resource
                             ? project.GetTaskPlanResourceText(row, field, plan.Version())
                             : text;
    plan.SetTaskFieldValue(project.GetTaskUID(row), field, sent, PasteFormatsOf(project));
    project.NoteValueWrittenToPlan(plan.Version(), field);
}
