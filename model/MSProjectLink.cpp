#include "model/MSProjectLink.h"

#include "platform/UiServices.h"

namespace {

// Stands in until the Microsoft Project link is installed: it never pretends
// that a plan was opened.
class CUnavailableMSProjectLink : public CMSProjectLink
{
public:
    std::unique_ptr<CPlan> OpenProjectInApplication(const QString&, const QString&) override
    {
        AfxMessageBox(MSProjectLinkUnavailableText(), MB::OK | MB::ICONWARNING);
        return nullptr;
    }
    int GetMSProjectVersion(const QString&) override { return 0; }
};

CUnavailableMSProjectLink g_unavailable;
CMSProjectLink* g_link = nullptr; // not owned

} // namespace

CMSProjectLink& MSProjectLink()
{
    return g_link ? *g_link : g_unavailable;
}

void SetMSProjectLink(CMSProjectLink* link)
{
    g_link = link;
}

QString MSProjectLinkUnavailableText()
{
    return QStringLiteral("Microsoft Project cannot be reached: this version of Tessival has no link to it.");
}
