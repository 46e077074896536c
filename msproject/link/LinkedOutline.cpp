/*
 * Opens the plan anew for an outline edit, names the tasks to it by key, and leaves the chart's
 * own change to the model afterwards.
 */
#include "msproject/link/LinkedOutline.h"

#include "model/project/ProjectData.h"
#include "msproject/link/ChartPlan.h"

bool DeleteTaskFromPlan(const CProjectData& project, CTaskKey key, bool withSubtree)
{
    const std::unique_ptr<CMSProjectLink::CPlan> plan = OpenChartPlan(project);
    return plan && plan->DeletePlanTask(key, !withSubtree);
}

void DeleteLinkedTask(CProjectData& project, int row, bool withSubtree)
{
    // Row 0 and a missing row skip the plan, but DeleteTask still gets them.
    if (row > 0 && project.GetTask(row) != nullptr) {
        // The plan's summary row (key 0) stays in the plan.
        const CTaskKey key = project.GetTaskUID(row);
        if (key != CTaskKey(0))
            DeleteTaskFromPlan(project, key, withSubtree);
        project.SetOutOfDate(true);
    }
    project.DeleteTask(row, withSubtree);
}

bool IndentLinkedTasks(CProjectData& project, const std::vector<CTaskKey>& keys, bool indent)
{
    if (const std::unique_ptr<CMSProjectLink::CPlan> plan = OpenChartPlan(project)) {
        // The list is taken while the chart still has its old levels; IndentTasks below changes
        // them.
        for (const CTaskKey key : project.TasksToIndent(keys, indent))
            plan->IndentTask(key, indent);
        project.SetOutOfDate(true);
    }
    return project.IndentTasks(keys, indent);
}
