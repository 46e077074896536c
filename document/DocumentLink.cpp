#include "document/DocumentLink.h"

#include "model/project/ProjectData.h"
#include "platform/InstalledService.h"
#include "platform/UiServices.h"

namespace {

class CStandInLink : public CDocumentLink
{
public:
    bool OpenLinkedDataSource(CProjectData&, const QString&, const QString&, const QString&) override
    {
        AfxMessageBox(MSProjectLinkUnavailableText(), MB::OK | MB::ICONWARNING);
        return false;
    }
    void CloseLinkedData(CProjectData&) override {}
    bool GetActivePlanLinkPath(QString&) override
    {
        AfxMessageBox(MSProjectLinkUnavailableText(), MB::OK | MB::ICONWARNING);
        return false;
    }
    bool HasPendingLinkChanges(const CProjectData&) override { return false; }
    void ClearPendingLinkChanges(CProjectData&) override {}
    bool IsOutOfDate(const CProjectData&) override { return false; }
    bool SaveLinkedPlan(CProjectData&) override { return false; }
    void SetChangedFields(CProjectData&, const std::vector<int>&) override {}
};

CInstalledService<CDocumentLink, CStandInLink> g_link;

} // namespace

// Works on the model alone, without Microsoft Project. A link that did give its tasks the plan's
// keys must override this and list the changed keys.
void CDocumentLink::Unlink(CProjectData& project, std::vector<CTaskKey>& oldKeys,
                           std::vector<CTaskKey>& newKeys)
{
    // Without a link that gave the tasks the plan's keys, they keep theirs.
    oldKeys.clear();
    newKeys.clear();
    project.SetLinkPath(QString());
    project.SetLinkedPlanPath(QString());
    project.SetLinkActive(false);
}

QString CDocumentLink::UnavailableText() const
{
    return MSProjectLinkUnavailableText();
}

QString MSProjectLinkUnavailableText()
{
    return QStringLiteral("Microsoft Project cannot be reached: this version of Tessival has no link to it.");
}

CDocumentLink& DocumentLink()
{
    return g_link.Get();
}

CDocumentLink* SetDocumentLink(CDocumentLink* link)
{
    return g_link.Install(link);
}
