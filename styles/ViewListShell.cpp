#include "styles/ViewListShell.h"

#include "platform/Profile.h"

namespace {

class CStandInShell : public CViewListShell
{
public:
    QString GetTemplateFolder() override { return GetTemplateFolderSetting(); }
    bool ChooseViewFiles(const SViewFileDialog&, QStringList&) override { return false; }
    bool ShowInActiveFrame(const CViewStyle&) override { return false; }
};

CStandInShell g_standIn;
CViewListShell* g_shell = nullptr; // not owned

} // namespace

CViewListShell& ViewListShell()
{
    return g_shell != nullptr ? *g_shell : g_standIn;
}

void SetViewListShell(CViewListShell* shell)
{
    g_shell = shell;
}
