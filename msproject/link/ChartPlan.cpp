/*
 * Reaches the plan behind a chart by handing a path and the chart's server text to the link in
 * force; the variant without a path supplies the chart's own link path, so both open plans alike.
 */
#include "msproject/link/ChartPlan.h"

#include "model/project/ProjectData.h"

std::unique_ptr<CMSProjectLink::CPlan> OpenChartPlan(const CProjectData& project, CReadContext* report)
{
    return OpenChartPlanAt(project, project.GetLinkPath(), report);
}

std::unique_ptr<CMSProjectLink::CPlan> OpenChartPlanAt(const CProjectData& project, const QString& planPath,
                                                       CReadContext* report)
{
    return MSProjectLink().OpenProjectInApplication(planPath, project.GetServerText(), report);
}

SPasteFormats PasteFormatsOf(const CProjectData& project)
{
    // The braces fill SPasteFormats by position, so this order must match that of its members.
    return {project.GetNumberFormat(), project.GetCurrencyFormat(), project.GetDateTimeFormat(),
            project.GetListSeparator()};
}
