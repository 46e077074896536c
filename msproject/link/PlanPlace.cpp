#include "msproject/link/PlanPlace.h"

#include "model/project/ProjectData.h"
#include "model/project/Subproject.h"
#include "msproject/link/ChartPlan.h"

std::unique_ptr<CMSProjectLink::CPlan> OpenPlanAtPlace(CProjectData& project, int& index,
                                                       InsertRelation relation, int movedStart,
                                                       int movedLength, SPlanPlace& place,
                                                       std::uint32_t& keyBase)
{
    int subproject = -1;
    bool makeChild = false;
    const int position =
        project.GetInsertPosition(index, relation, subproject, makeChild, movedStart, movedLength);
    if (!project.GetTask(index))
        return nullptr;
    // Rows placed among an inserted project's tasks go to that project's
    // plan, named there by its own unique ids; all others to the chart's
    // own plan, never to whichever plan happens to be active.
    QString planPath = project.GetLinkPath();
    keyBase = 0;
    if (const CSubproject* part = project.GetSubproject(subproject);
        part != nullptr && !part->Path().isEmpty() && part->KeyBase() != 0) {
        planPath = part->Path();
        keyBase = part->KeyBase();
    }
    const auto inPlan = [keyBase](CTaskKey key) { return key.KeyBase() == keyBase; };
    const CTaskKey target = project.GetTaskUID(index);
    place.relation = relation;
    place.target = inPlan(target) ? CTaskKey(target.Value() - keyBase) : CTaskKey(0);
    std::unique_ptr<CMSProjectLink::CPlan> plan = OpenChartPlanAt(project, planPath);
    if (!plan)
        return nullptr;
    place.row = 0; // after the plan's last task
    if (position >= 0 && inPlan(project.GetTaskUID(position))) {
        const CTaskKey planKey(project.GetTaskUID(position).Value() - keyBase);
        // Nothing stands before the plan's summary row: a place there is
        // the plan's first row.
        const int row = planKey == CTaskKey(0) ? 0 : plan->PlanRowOfKey(planKey);
        if (row < 0)
            return nullptr;
        place.row = planKey == CTaskKey(0) ? 1 : row + (makeChild ? 1 : 0);
    }
    return plan;
}
