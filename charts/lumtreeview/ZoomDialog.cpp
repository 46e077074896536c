#include "charts/lumtreeview/ZoomDialog.h"

#include "platform/InstalledService.h"
#include "platform/UiServices.h"

namespace {

class CNoZoomDialog : public CZoomDialog
{
public:
    bool Run(int&, int&) override
    {
        AfxMessageBox(QStringLiteral("The Zoom dialog is not available in this version of Tessival yet. "
                                     "Use Zoom In, Zoom Out or the zoom choices of the chart's menu."),
                      MB::OK | MB::ICONINFORMATION);
        return false;
    }
};

CInstalledService<CZoomDialog, CNoZoomDialog> g_dialog;

} // namespace

CZoomDialog& ZoomDialog()
{
    return g_dialog.Get();
}

void SetZoomDialog(CZoomDialog* dialog)
{
    g_dialog.Install(dialog);
}
