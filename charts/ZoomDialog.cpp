/*
 * Gives callers the zoom dialog currently set; until one is set, a default shows a message and
 * returns false without touching the two numbers.
 */
#include "charts/ZoomDialog.h"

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

CNoZoomDialog g_noDialog;
CZoomDialog* g_dialog = &g_noDialog; // not owned

} // namespace

CZoomDialog& ZoomDialog()
{
    return *g_dialog;
}

// The caller keeps ownership and must unset the dialog before destroying it; null restores the
// default.
void SetZoomDialog(CZoomDialog* dialog)
{
    g_dialog = dialog ? dialog : &g_noDialog;
}
