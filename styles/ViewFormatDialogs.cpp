/*
 * Keeps the installed format dialogs in one global object and hands them to the format commands.
 * While none are installed, ViewFormatDialogs answers with a set that edits nothing, whereas
 * ViewFormatDialogsFor tells the user and answers null, so that a command can stop at once.
 */
#include "styles/ViewFormatDialogs.h"

#include "platform/InstalledService.h"
#include "platform/UiServices.h"

namespace {

// Until the shell installs its dialogs: none edits anything. The commands
// ask ViewFormatDialogsFor, which says so first.
class CNoViewFormatDialogs : public IViewFormatDialogs
{
public:
    // False is also the answer of a cancelled dialog, so a caller that gets here leaves its style
    // unchanged.
    bool EditBoxes(const QString&, CGridStyle&, int&) override { return false; }
    bool EditLines(CConnectorStyle&) override { return false; }
    bool EditChart(SChartFormat&) override { return false; }
    bool EditBorders(int&, CBoxBorderStyles&, const QStringList&) override { return false; }
    bool EditDependencies(CDependencyStyle&) override { return false; }
    bool EditNetworkChart(SNetworkChartFormat&) override { return false; }
};

CInstalledService<IViewFormatDialogs, CNoViewFormatDialogs> g_formatDialogs;

} // namespace

IViewFormatDialogs& ViewFormatDialogs()
{
    return g_formatDialogs.Get();
}

IViewFormatDialogs* SetViewFormatDialogs(IViewFormatDialogs* dialogs)
{
    return g_formatDialogs.Install(dialogs);
}

void ReportFormatDialogMissing(const QString& dialogTitle)
{
    UiServices().MessageBox(
        QStringLiteral("The \"%1\" dialog is not available in this version.").arg(dialogTitle));
}

IViewFormatDialogs* ViewFormatDialogsFor(const QString& dialogTitle)
{
    // Get returns a reference even when nothing is installed, so only IsInstalled can tell the two
    // cases apart.
    if (!g_formatDialogs.IsInstalled()) {
        ReportFormatDialogMissing(dialogTitle);
        return nullptr;
    }
    return &g_formatDialogs.Get();
}
