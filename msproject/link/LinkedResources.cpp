/*
 * Applies resource edits to the plan and then to the chart's model. For an add or a change the
 * model first sorts the edit into a kind, and that decides whether the plan is opened at all. A
 * plan that cannot be reached does not stop the edit, as the model takes it all the same.
 */
#include "msproject/link/LinkedResources.h"

#include "model/project/ProjectData.h"
#include "msproject/link/ChartPlan.h"

int SetLinkedResource(CProjectData& project, int id, int uid, const QString& name, const QString& initials,
                      const QString& group)
{
    switch (project.TestResourceEdit(id, uid, name, initials, group)) {
    case CProjectData::EResourceEdit::Nothing:
        return 0;
    case CProjectData::EResourceEdit::Unchanged:
        return -1;
    case CProjectData::EResourceEdit::Add: {
        // This uid stands when no plan can be opened; otherwise the plan's answer replaces it
        // before the model stores the row.
        int newUid = uid;
        if (const std::unique_ptr<CMSProjectLink::CPlan> plan = OpenChartPlan(project))
            newUid = plan->AddResource(name, initials, group); // 0: the table chooses one
        return project.StoreResource(id, newUid, name, initials, group);
    }
    case CProjectData::EResourceEdit::Change:
        break;
    }
    const CResourceTable::SResource& present = project.Resources().At(project.Resources().FindByUID(uid));
    // The differences are worked out before StoreResource runs, because present refers to the
    // model's own entry and not to a copy.
    const bool nameChanged = present.name != name, initialsChanged = present.initials != initials,
               groupChanged = present.group != group;
    // The plan is reached only for a change it has to take.
    if (nameChanged || initialsChanged || groupChanged)
        if (const std::unique_ptr<CMSProjectLink::CPlan> plan = OpenChartPlan(project))
            plan->UpdateResource(uid, nameChanged ? name : QString(), initialsChanged ? initials : QString(),
                                 groupChanged ? group : QString());
    // A change of the ID alone also ends here, with all three flags false and the plan never
    // opened.
    return project.StoreResource(id, uid, name, initials, group);
}

void DeleteLinkedResources(CProjectData& project, const std::vector<int>& uids)
{
    if (uids.empty())
        return;
    // One opened plan serves the whole list.
    const std::unique_ptr<CMSProjectLink::CPlan> plan = OpenChartPlan(project);
    if (!plan) {
        project.DeleteResources(uids);
        return;
    }
    for (const int uid : uids)
        plan->DeleteResource(uid);
    project.SetOutOfDate(true);
    project.SetAssignmentsChanged(true);
}
