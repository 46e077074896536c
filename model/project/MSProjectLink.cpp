#include "model/project/MSProjectLink.h"

#include "model/fields/FieldIds.h"
#include "model/project/ProjectLocale.h"
#include "model/xml/ReadContext.h"
#include "platform/InstalledService.h"

#include <algorithm>

namespace {

// Stands in until the Microsoft Project link is installed: it never pretends
// that a plan was opened.
class CUnavailableMSProjectLink : public CMSProjectLink
{
public:
    std::unique_ptr<CPlan> OpenProjectInApplication(const QString&, const QString&,
                                                    CReadContext* report) override
    {
        if (report != nullptr)
            report->AddNotice(MSProjectLinkUnavailableText());
        return nullptr;
    }
    int GetMSProjectVersion(const QString&) override { return 0; }
};

CInstalledService<CMSProjectLink, CUnavailableMSProjectLink> g_link;

} // namespace

bool CMSProjectLink::CPlan::MoveTasks(const std::vector<CTaskKey>& keys, CTaskKey targetKey, int relation,
                                      bool copy, std::vector<CTaskKey>& newKeys)
{
    newKeys.clear();
    if (keys.empty() || std::find(keys.begin(), keys.end(), targetKey) != keys.end())
        return false; // a block never goes into itself
    std::vector<int> positions;
    if (CutOrCopyTasks(keys.front(), true, keys, positions) == 0)
        return false;
    // A moved block never becomes its target's parent: that place is the
    // one before the target.
    constexpr int kAsParent = 3, kBefore = 1;
    const CTaskKey pasted =
        PasteCutTasks(targetKey, relation == kAsParent ? kBefore : relation, keys, newKeys);
    if (pasted == CTaskKey(0) || newKeys.size() != keys.size()) {
        // Part of a block is no move: what was pasted goes again.
        if (pasted != CTaskKey(0))
            DeletePlanTask(newKeys.empty() ? pasted : newKeys.front(), false);
        newKeys.clear();
        return false;
    }
    if (!copy && !DeletePlanTask(keys.front(), false)) {
        // The old rows stay, so the copy goes: no task is there twice.
        DeletePlanTask(newKeys.front(), false);
        newKeys.clear();
        return false;
    }
    return true;
}

CMSProjectLink& MSProjectLink()
{
    return g_link.Get();
}

void SetMSProjectLink(CMSProjectLink* link)
{
    g_link.Install(link);
}

QString MSProjectLinkUnavailableText()
{
    return QStringLiteral("Microsoft Project cannot be reached: this version of Tessival has no link to it.");
}

bool CanTransferField(int versionIndex, int field)
{
    if (field == FieldId::Vok || field == FieldId::Deadline)
        return versionIndex >= 4;
    if (field == FieldId::PhysicalPercentComplete)
        return versionIndex >= 5;
    return GetFieldTable().IsFieldListMember(field);
}
