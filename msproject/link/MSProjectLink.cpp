/*
 * Keeps the one Microsoft Project link that callers share and reads a task's row number from an
 * opened plan. Until SetMSProjectLink installs a link, MSProjectLink answers a fallback whose open
 * call returns null, so callers must check the plan they get.
 */
#include "msproject/link/MSProjectLink.h"

#include "document/DocumentLink.h"
#include "model/fields/FieldIds.h"
#include "model/xml/ReadContext.h"
#include "platform/InstalledService.h"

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

int CMSProjectLink::CPlan::PlanRowOfKey(CTaskKey key)
{
    bool ok = false;
    const int id = GetTaskFieldTextByKey(key, FieldId::Id).trimmed().toInt(&ok);
    // toInt gives 0 for unreadable text and 0 is accepted, so ok must decide: "12" gives 12, ""
    // and "-3" give -1.
    return ok && id >= 0 ? id : -1;
}

CMSProjectLink& MSProjectLink()
{
    return g_link.Get();
}

CMSProjectLink* SetMSProjectLink(CMSProjectLink* link)
{
    return g_link.Install(link);
}
