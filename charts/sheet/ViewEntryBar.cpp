#include "charts/sheet/ViewEntryBar.h"

#include "platform/InstalledService.h"
#include "platform/VirtualKeys.h"

namespace {

// Keeps what the views set, so that a view works the same without the
// program's main frame.
class CKeptEntryBar : public CViewEntryBar
{
public:
    // No typing can be pending here, so the command that asks may always go on.
    bool CommitIfEditing() override { return true; }
    bool IsEditing() const override { return false; }
    QString GetText() const override { return m_text; }
    void SetText(const QString& text) override { m_text = text; }
    void SetPrompt(const QString& prompt) override { m_prompt = prompt; }
    bool IsReadOnly() const override { return m_readOnly; }
    void SetReadOnly(bool readOnly) override { m_readOnly = readOnly; }
    void ShowSpin(bool) override {}
    int GetSpinDelta() const override { return 0; }
    void FocusAndSelectAll() override {}
    int GetLastKey() const override { return m_lastKey; }
    void SetLastKey(int key) override { m_lastKey = key; }

private:
    QString m_text;
    QString m_prompt;
    // Stays read-only until a view allows writing.
    bool m_readOnly = true;
    int m_lastKey = VK_RETURN;
};

CInstalledService<CViewEntryBar, CKeptEntryBar> g_entryBar;

} // namespace

CViewEntryBar& ViewEntryBar()
{
    // Look the bar up on each use: a kept reference would miss a later installation.
    return g_entryBar.Get();
}

CViewEntryBar* SetViewEntryBar(CViewEntryBar* bar)
{
    return g_entryBar.Install(bar);
}
