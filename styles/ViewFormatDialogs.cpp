#include "styles/ViewFormatDialogs.h"

#include "platform/UiServices.h"

namespace {
IViewFormatDialogs* g_dialogs = nullptr; // not owned
}

IViewFormatDialogs* ViewFormatDialogs()
{
    return g_dialogs;
}

void SetViewFormatDialogs(IViewFormatDialogs* dialogs)
{
    g_dialogs = dialogs;
}

void ReportFormatDialogMissing(const QString& dialogTitle)
{
    UiServices().MessageBox(
        QStringLiteral("The \"%1\" dialog is not available in this version.").arg(dialogTitle));
}

IViewFormatDialogs* ViewFormatDialogsFor(const QString& dialogTitle)
{
    if (g_dialogs == nullptr)
        ReportFormatDialogMissing(dialogTitle);
    return g_dialogs;
}
