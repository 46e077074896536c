#pragma once

#include <QString>

// The main frame's entry field as the views drive it: the value of the
// focus cell or box, its prompt, whether it may be written, and the spin
// arrows beside it. The program installs its entry bar; until then (tests,
// a view without a main frame) a field that only keeps its values stands in.
class CViewEntryBar
{
public:
    virtual ~CViewEntryBar() = default;

    // False when a typed text was refused: the command that asked must stop.
    virtual bool CommitIfEditing() = 0;
    // The field has the focus and may be written.
    virtual bool IsEditing() const = 0;
    virtual QString GetText() const = 0;
    virtual void SetText(const QString& text) = 0;
    virtual void SetPrompt(const QString& prompt) = 0;
    virtual bool IsReadOnly() const = 0;
    virtual void SetReadOnly(bool readOnly) = 0;
    virtual void ShowSpin(bool show) = 0;
    // The step of the last click on the spin arrows.
    virtual int GetSpinDelta() const = 0;
    // Gives the field the focus with all its text selected (after a refused value).
    virtual void FocusAndSelectAll() = 0;
    // The key that ended the last entry (VK_RETURN, VK_TAB, VK_UP, VK_DOWN).
    virtual int GetLastKey() const = 0;
    virtual void SetLastKey(int key) = 0;

protected:
    CViewEntryBar() = default;
    CViewEntryBar(const CViewEntryBar&) = default;
    CViewEntryBar& operator=(const CViewEntryBar&) = default;
};

// The installed entry bar; never null.
CViewEntryBar& ViewEntryBar();
// Installs one (not owned), or the stand-in with nullptr.
[[nodiscard]] CViewEntryBar* SetViewEntryBar(CViewEntryBar* bar);
