#include "document/LinkedEdits.h"

#include "document/DocumentLink.h"
#include "model/project/ProjectData.h"
#include "model/xml/ReadContext.h"
#include "platform/InstalledService.h"

namespace {

// Stands in until the Microsoft Project link installs its coordinator: no
// plan is reached, the caller is told so where it asks, and the chart stays
// as it is.
class CUnavailableLinkedEdits : public CLinkedEdits
{
public:
    bool ReachPlan(const CProjectData&, CReadContext& report) override
    {
        report.AddNotice(MSProjectLinkUnavailableText());
        return false;
    }
    CTaskKey InsertTask(CProjectData&, int, InsertRelation, CTaskKey, const std::vector<int>&,
                        const QStringList&) override
    {
        return CTaskKey::None();
    }
    int PasteTasks(CProjectData&, const QString&, InsertRelation, int, bool) override { return -1; }
    void DeleteTask(CProjectData&, int, bool) override {}
    bool IndentTasks(CProjectData&, const std::vector<CTaskKey>&, bool) override { return false; }
    CTaskKey MoveSubtree(CProjectData&, int, int, InsertRelation, bool, std::vector<CTaskKey>& oldKeys,
                         std::vector<CTaskKey>& newKeys) override
    {
        // Both lists are emptied, so keys a caller left in them from an earlier call can't pass
        // for tasks moved now, and the two still match pairwise.
        oldKeys.clear();
        newKeys.clear();
        return CTaskKey::None();
    }
    int CutOrCopySubtree(CProjectData&, int, bool, std::vector<CTaskKey>& keys,
                         std::vector<int>& positions) override
    {
        keys.clear();
        positions.clear();
        return -1;
    }
    CTaskKey PasteCutTasks(CProjectData&, InsertRelation, int, const std::vector<CTaskKey>&) override
    {
        // Key 0 is this call's answer for nothing pasted, unlike InsertTask and MoveSubtree, which
        // answer None().
        return CTaskKey(0);
    }
    bool RefreshChart(CProjectData&, bool, CReadContext*) override { return false; }
    bool RefetchChildren(CProjectData&, int, CReadContext*) override { return false; }
    void FetchLinkEnds(CProjectData&, int) override {}
    // A value waits for the plan; a dependency text, which only the plan
    // takes, is refused, with the reason.
    FieldEditResult SetField(CProjectData& project, int row, int field, const QString& text,
                             CReadContext* report) override
    {
        // This must be tested before SetFieldFromText below, which would otherwise be given a text
        // that only the plan may take.
        if (project.IsPlanOwnedLinkText(row, field)) {
            QString present;
            const FieldEditResult compared = project.CompareDependencyText(row, field, text, present);
            // Stored is only the comparison's verdict here, as nothing has been written; it ends
            // as Refused below. A text equal to the present one returns Equal, without a notice.
            if (compared != FieldEditResult::Stored)
                return compared;
            if (report != nullptr)
                report->AddNotice(MSProjectLinkUnavailableText());
            return FieldEditResult::Refused;
        }
        const FieldEditResult result = project.SetFieldFromText(row, field, text, true);
        // One typed value can store several fields, such as a summary's rolled-up value, so each
        // stored key and field is kept pending, not just the row's own.
        for (const CProjectData::SStoredPlanField& stored : project.TakeStoredPlanFields())
            project.PlanLink().KeepPending(stored.key, stored.field);
        return result;
    }
    int SetResource(CProjectData&, int, int, const QString&, const QString&, const QString&) override
    {
        return -1;
    }
    void DeleteResources(CProjectData&, const std::vector<int>&) override {}
    bool WriteProjectValues(const CProjectData&, const QString&) override { return false; }
    bool SendPendingPlanFields(CProjectData&) override { return false; }
    bool SetPlanTaskFields(CProjectData&, CTaskKey, const std::vector<int>&, const QStringList&) override
    {
        return false;
    }
};

CInstalledService<CLinkedEdits, CUnavailableLinkedEdits> g_linkedEdits;

} // namespace

CLinkedEdits& LinkedEdits()
{
    return g_linkedEdits.Get();
}

CLinkedEdits* SetLinkedEdits(CLinkedEdits* edits)
{
    // The slot does not own edits, so the caller must keep it alive until another is installed.
    return g_linkedEdits.Install(edits);
}
