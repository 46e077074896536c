#include "styles/ViewListShell.h"

#include "platform/InstalledService.h"
#include "platform/Profile.h"

namespace {

class CStandInShell : public CViewListShell
{
public:
    QString GetTemplateFolder() override { return GetTemplateFolderSetting(); }
    bool ChooseViewFiles(const SViewFileDialog&, QStringList&) override { return false; }
    bool ShowInActiveFrame(const CViewStyle&) override { return false; }
};

CInstalledService<CViewListShell, CStandInShell> g_shell;

} // namespace

CViewListShell& ViewListShell()
{
    return g_shell.Get();
}

CViewListShell* SetViewListShell(CViewListShell* shell)
{
    return g_shell.Install(shell);
}
