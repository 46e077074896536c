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

IViewFormatDialogs* ViewFormatDialogsFor(const QString& dialogTitle)
{
    if (g_dialogs == nullptr)
        UiServices().MessageBox(
            QStringLiteral("The \"%1\" dialog is not available in this version.").arg(dialogTitle));
    return g_dialogs;
}
