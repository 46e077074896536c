#include "document/TaskInfoService.h"

#include "platform/InstalledService.h"
#include "platform/UiServices.h"

namespace {

class CStandInTaskInfoService : public CTaskInfoService
{
public:
    bool Show(CProjectDocument&, int) override
    {
        AfxMessageBox(TaskInfoSheetUnavailableText(), MB::OK | MB::ICONINFORMATION);
        return false;
    }
    // Both lists stay as the caller passed them, so the false result alone says that no fields
    // were entered.
    bool ShowForNewTask(CProjectDocument&, int, std::vector<int>&, QStringList&) override
    {
        AfxMessageBox(TaskInfoSheetUnavailableText(), MB::OK | MB::ICONINFORMATION);
        return false;
    }
};

CInstalledService<CTaskInfoService, CStandInTaskInfoService> g_taskInfoService;

} // namespace

CTaskInfoService& TaskInfoService()
{
    return g_taskInfoService.Get();
}

CTaskInfoService* SetTaskInfoService(CTaskInfoService* service)
{
    return g_taskInfoService.Install(service);
}

QString TaskInfoSheetUnavailableText()
{
    return QStringLiteral("The Task Information sheet is not available in this version.");
}
