/*
 * Asks for a task ID or VOK code through a replaceable dialog, with Qt's modal text prompt, opened
 * empty, as the fallback.
 */
#include "charts/lumtreeview/GoToDialog.h"

#include "platform/InstalledService.h"

#include <QInputDialog>
#include <QLineEdit>

namespace {

class CInputGoToDialog : public CGoToDialog
{
public:
    bool Ask(QWidget* view, QString& text) override
    {
        bool ok = false;
        text = QInputDialog::getText(view, QStringLiteral("Go To"), QStringLiteral("Task ID or VOK code:"),
                                     QLineEdit::Normal, QString(), &ok);
        // The button decides, not the text: OK on an empty line gives true.
        return ok;
    }
};

CInstalledService<CGoToDialog, CInputGoToDialog> g_goToDialog;

} // namespace

CGoToDialog& GoToDialog()
{
    return g_goToDialog.Get();
}

CGoToDialog* SetGoToDialog(CGoToDialog* dialog)
{
    return g_goToDialog.Install(dialog);
}
