/*
 * Sends field edits that a linked chart stored earlier into its plan, with the values read from
 * the chart at sending time. Two entry points open the plan themselves and return false when that
 * fails; SendPendingPlanFieldsTo does the work for both and for a caller whose plan is already
 * open. They share the plan link's pendingFields map, from task key to field numbers.
 */
#include "msproject/link/PendingPlanFields.h"

#include "model/fields/FieldStyles.h"
#include "model/project/ProjectData.h"
#include "msproject/link/ChartPlan.h"
#include "msproject/link/LinkedFieldEdit.h"

#include <QList>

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
    SendPendingPlanFieldsTo(project, *plan, &keys);
    return true;
}

bool SendAllPendingPlanFields(CProjectData& project)
{
    if (!project.IsLinked() || !project.HasPendingPlanFields())
        return true;
    const std::unique_ptr<CMSProjectLink::CPlan> plan = OpenChartPlan(project);
    if (!plan)
        return false;
    SendPendingPlanFieldsTo(project, *plan, nullptr);
    return true;
}

void SendPendingPlanFieldsTo(CProjectData& project, CMSProjectLink::CPlan& plan,
                             const std::vector<CTaskKey>* keys)
{
    std::vector<CTaskKey> sent;
    if (keys != nullptr) {
        sent = *keys;
    } else {
        // keys() returns a list of its own, so entries can be removed from the map while the loop
        // below runs.
        const QList<CTaskKey> pending = project.PlanLink().pendingFields.keys();
        sent.assign(pending.begin(), pending.end());
        std::sort(sent.begin(), sent.end(), [&project](CTaskKey a, CTaskKey b) {
            return project.FindTaskIndex(a) < project.FindTaskIndex(b);
        });
    }
    for (const CTaskKey key : sent) {
        QHash<CTaskKey, std::vector<int>>& waiting = project.PlanLink().pendingFields;
        const auto it = waiting.constFind(key);
        const int row = project.FindTaskIndex(key);
        // A key listed twice finds its entry gone the second time; a task no longer in the chart
        // is skipped with its entry left in place.
        if (it == waiting.constEnd() || row < 0)
            continue;
        // The chart's value as it stands now.
        for (const int field : *it)
            SendFieldToPlan(project, plan, row, field,
                            project.FormatTaskFieldAt(row, field, FieldStyle::Plain));
        // Removed after the field loop, which reads the stored vector in place.
        waiting.remove(key);
    }
}
