#include "document/DocumentLink.h"

#include "model/MSProjectLink.h"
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
};

CStandInLink g_standInLink;
CDocumentLink* g_link = nullptr; // not owned

} // namespace

CDocumentLink& DocumentLink()
{
    return g_link != nullptr ? *g_link : g_standInLink;
}

void SetDocumentLink(CDocumentLink* link)
{
    g_link = link;
}
