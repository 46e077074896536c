#include "charts/network/GroupsDialog.h"

#include "platform/InstalledService.h"
#include "styles/ViewFormatDialogs.h"

namespace {

class CNoGroupsDialog : public IGroupsDialog
{
public:
    bool EditGroups(const CProjectData&, CGroupStyle&, CNetworkGroupList&, bool) override
    {
        ReportFormatDialogMissing(QStringLiteral("Groups"));
        return false;
    }
};

CInstalledService<IGroupsDialog, CNoGroupsDialog> g_groupsDialog;

} // namespace

IGroupsDialog& GroupsDialog()
{
    return g_groupsDialog.Get();
}

void SetGroupsDialog(IGroupsDialog* dialog)
{
    g_groupsDialog.Install(dialog);
}
