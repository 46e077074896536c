#pragma once

#include "msproject/link/MSProjectLink.h"

#include <memory>

class CProjectData;
class CReadContext;
class QString;

// The plan a linked chart's edits reach: the chart's own plan by its link
// path, or the plan of a project inserted into the chart by its path,
// opened through the link in force. Null when it cannot be reached, with
// the reason as a notice in report when given.
std::unique_ptr<CMSProjectLink::CPlan> OpenChartPlan(const CProjectData& project,
                                                     CReadContext* report = nullptr);
std::unique_ptr<CMSProjectLink::CPlan> OpenChartPlanAt(const CProjectData& project, const QString& planPath,
                                                       CReadContext* report = nullptr);
// The user's value formats of the chart, in which its texts are sent to
// the plan.
SPasteFormats PasteFormatsOf(const CProjectData& project);
