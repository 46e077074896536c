#include "msproject/link/LinkedPlanSave.h"

#include "model/project/LinkPath.h"
#include "model/project/ProjectData.h"
#include "model/xml/ReadContext.h"
#include "msproject/link/ChartPlan.h"
#include "msproject/link/MSProjectLink.h"
#include "msproject/link/PendingPlanFields.h"
#include "platform/Profile.h"

#include <memory>

bool SaveLinkedPlanFile(CProjectData& project, CReadContext* report)
{
    if (!project.IsLinked())
        return false;
    // Saving a plan on a project server publishes it to others: the user
    // may keep that for Microsoft Project itself.
    if (IsProjectServerName(project.GetLinkPath()) &&
        GetProfileInt(QStringLiteral("Options"), QStringLiteral("SaveProjectServer"), 1) == 0)
        return false;
    const std::unique_ptr<CMSProjectLink::CPlan> plan = OpenChartPlan(project);
    // Values typed while the plan was out of reach are saved with it.
    if (plan && project.HasPendingPlanFields())
        SendPendingPlanFieldsTo(project, *plan, nullptr);
    // A plan without changes is left as it is: saving it would only give
    // its file a new date, which other charts of the plan take for a change.
    if (!plan || !plan->HasUnsavedChanges())
        return false;
    QString file = project.GetLinkPath(), name;
    SplitLinkPath(file, name);
    // A plan on a project server has no file: its name stands for it.
    const QString shown = file.isEmpty() ? name : FileNameOfPath(file);
    QString reason;
    if (plan->SavePlan(shown, reason))
        return true;
    // The chart's own file is saved all the same: the user must know that
    // the plan is not.
    if (report != nullptr)
        report->AddNotice(QStringLiteral("Microsoft Project could not save '%1'.%2")
                              .arg(shown, reason.isEmpty() ? QString() : QStringLiteral("\n\n") + reason));
    return false;
}

bool ReloadLinkedChart(CProjectData& project, bool clearSelection)
{
    if (!project.IsLinked())
        return false;
    // The reload resets the model: what the user set for the link stays.
    const QString linkedPlanPath = project.GetLinkedPlanPath();
    const QString serverText = project.GetServerText();
    const QString versionName = project.GetLinkVersionName();
    const bool refreshAfterEdits = project.RefreshesAfterEdits();
    const bool alwaysRefetch = project.IsAlwaysRefetch();
    const QString linkPath = project.GetLinkPath();
    if (clearSelection)
        project.ClearSelection();
    const bool reloaded = MSProjectLink().ReloadFromProject(project, linkPath, clearSelection);
    if (project.IsLinked()) {
        project.SetLinkedPlanPath(linkedPlanPath);
        project.SetServerText(serverText);
        project.SetRefreshAfterEdits(refreshAfterEdits);
        project.SetAlwaysRefetch(alwaysRefetch);
        if (project.GetLinkVersionName().isEmpty())
            project.SetLinkVersionName(versionName);
    }
    return reloaded;
}
