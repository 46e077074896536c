/*
 * Supplies the page-mode service through one holder, whose fallback allows Normal alone and fails
 * both page operations; the chart view asks it before it switches modes.
 */
#include "charts/lumtreeview/ChartPageModes.h"

#include "platform/InstalledService.h"
#include "styles/ViewList.h"

namespace {

// Only Normal: pagination and the web template's metrics are not built yet.
class CNormalOnly : public CChartPageModes
{
public:
    bool IsAvailable(int mode, QString& reason) const override
    {
        if (mode == CViewList::Page) {
            reason = QStringLiteral("The Page Layout view is not available in this version of Tessival yet.");
            return false;
        }
        if (mode == CViewList::Online) {
            reason = QStringLiteral("The Online Layout view is not available in this version of Tessival yet.");
            return false;
        }
        // Any other mode value gets false with reason left as the caller passed it.
        return mode == CViewList::Normal;
    }
    bool Paginate(const CLumTreeCtrl&, CProjectDocument&) override { return false; }
    bool LoadOnlineMetrics(const CLumTreeCtrl&, CProjectDocument&) override { return false; }
};

CInstalledService<CChartPageModes, CNormalOnly> g_modes;

} // namespace

CChartPageModes& ChartPageModes()
{
    return g_modes.Get();
}

// The pointer is not owned, so the service must outlive its installation.
void SetChartPageModes(CChartPageModes* modes)
{
    g_modes.Install(modes);
}
