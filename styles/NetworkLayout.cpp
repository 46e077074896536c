/*
 * Keeps the layout engine in use behind one access point, with a fallback that tells the user and
 * fails.
 */
#include "styles/NetworkLayout.h"

#include "platform/InstalledService.h"
#include "platform/UiServices.h"

#include <QString>

namespace {

// Until the network chart view installs its engine.
class CNoNetworkLayout : public INetworkLayout
{
public:
    bool LayOutChart(CNetworkViewStyle&, const CLumTreeCtrl&, IChartDocument&) override
    {
        UiServices().MessageBox(QStringLiteral("The network layout is not available in this version."));
        return false;
    }
};

// Both functions below share this object, so an engine installed here serves every later
// NetworkLayout call.
CInstalledService<INetworkLayout, CNoNetworkLayout> g_layout;

} // namespace

INetworkLayout& NetworkLayout()
{
    return g_layout.Get();
}

INetworkLayout* SetNetworkLayout(INetworkLayout* layout)
{
    return g_layout.Install(layout);
}
