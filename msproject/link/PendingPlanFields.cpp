#include "msproject/link/PendingPlanFields.h"

#include "model/project/MSProjectLink.h"
#include "model/project/ProjectData.h"
#include "msproject/link/ChartPlan.h"

#include <algorithm>
#include <memory>

bool SendPendingPlanFieldsOf(CProjectData& project, const std::vector<CTaskKey>& keys)
{
    if (std::none_of(keys.begin(), keys.end(),
                     [&](CTaskKey key) { return project.HasPendingPlanFields(key); }))
        return true;
    const std::unique_ptr<CMSProjectLink::CPlan> plan = OpenChartPlan(project);
    if (!plan)
        return false;
    project.SendPendingPlanFields(*plan, &keys);
    return true;
}

bool SendAllPendingPlanFields(CProjectData& project)
{
    if (!project.IsLinked() || !project.HasPendingPlanFields())
        return true;
    const std::unique_ptr<CMSProjectLink::CPlan> plan = OpenChartPlan(project);
    if (!plan)
        return false;
    project.SendPendingPlanFields(*plan, nullptr);
    return true;
}
