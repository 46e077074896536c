#include "charts/print/PageSetupDialog.h"

#include "platform/InstalledService.h"
#include "styles/ViewFormatDialogs.h"

namespace {

class CNoPageSetupDialog : public CPageSetupDialog
{
public:
    bool Run(SPageSetupChoice&) override
    {
        ReportFormatDialogMissing(QStringLiteral("Page Setup"));
        return false;
    }
};

CInstalledService<CPageSetupDialog, CNoPageSetupDialog> g_pageSetupDialog;

} // namespace

CPageSetupDialog& PageSetupDialog()
{
    return g_pageSetupDialog.Get();
}

CPageSetupDialog* SetPageSetupDialog(CPageSetupDialog* dialog)
{
    return g_pageSetupDialog.Install(dialog);
}
