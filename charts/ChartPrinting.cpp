/*
 * Holds the one chart printing service that all callers share, and falls back to an object that
 * prints nothing when none is installed.
 */
#include "charts/ChartPrinting.h"

#include "platform/UiServices.h"

namespace {

class CNoChartPrinting : public CChartPrinting
{
public:
    bool Print(CLumTreeView&, bool) override { return Unavailable(); }
    bool PrintPreview(CLumTreeView&) override { return Unavailable(); }

private:
    static bool Unavailable()
    {
        // Both print and preview end here, so the user gets the same message and the caller gets
        // false.
        UiServices().MessageBox(QStringLiteral("Printing charts is not available in this version."),
                                MB::OK | MB::ICONINFORMATION);
        return false;
    }
};

CInstalledService<CChartPrinting, CNoChartPrinting> g_chartPrinting;

} // namespace

CChartPrinting& ChartPrinting()
{
    return g_chartPrinting.Get();
}

void SetChartPrinting(CChartPrinting* printing)
{
    g_chartPrinting.Install(printing);
}
