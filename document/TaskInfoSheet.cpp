#include "document/TaskInfoSheet.h"

#include "platform/InstalledService.h"
#include "platform/UiServices.h"

namespace {

class CStandInTaskInfoSheet : public CTaskInfoSheet
{
public:
    // The document is left unread and unchanged; false tells the caller that no sheet was shown.
    bool Show(CProjectDocument&) override
    {
        AfxMessageBox(TaskInfoSheetUnavailableText(), MB::OK | MB::ICONINFORMATION);
        return false;
    }
};

CInstalledService<CTaskInfoSheet, CStandInTaskInfoSheet> g_taskInfoSheet;

} // namespace

CTaskInfoSheet& TaskInfoSheet()
{
    return g_taskInfoSheet.Get();
}

void SetTaskInfoSheet(CTaskInfoSheet* sheet)
{
    g_taskInfoSheet.Install(sheet);
}

QString TaskInfoSheetUnavailableText()
{
    return QStringLiteral("The Task Information sheet is not available in this version.");
}
