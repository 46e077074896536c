#include "charts/network/NetworkDialogs.h"

#include "platform/InstalledService.h"
#include "styles/ViewFormatDialogs.h"

namespace {

// Each method leaves its argument untouched, so a caller that gets false still holds the settings
// it passed in.
class CNoNetworkDialogs : public INetworkDialogs
{
public:
    bool EditTrace(STraceSettings&) override
    {
        ReportFormatDialogMissing(QStringLiteral("Trace"));
        return false;
    }
    bool EditDependency(SDependencyEdit&) override
    {
        ReportFormatDialogMissing(QStringLiteral("Task Dependency"));
        return false;
    }
    bool EditTimescale(CTimebandStyle&) override
    {
        ReportFormatDialogMissing(QStringLiteral("Timescale"));
        return false;
    }
};

CInstalledService<INetworkDialogs, CNoNetworkDialogs> g_networkDialogs;

} // namespace

INetworkDialogs& NetworkDialogs()
{
    return g_networkDialogs.Get();
}

void SetNetworkDialogs(INetworkDialogs* dialogs)
{
    g_networkDialogs.Install(dialogs);
}
