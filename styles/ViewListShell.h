#pragma once

#include <QString>
#include <QStringList>

class CViewStyle;

// The file dialogs of view files, in the form the view list asks for them:
// "Import Views" over "VOK Views|*.vov|All Files|*.*||" with several
// files, or "Export View" proposing "Plan" with the extension "vov".
struct SViewFileDialog
{
    bool open = true;      // an open dialog (with a description pane), else a save dialog
    bool multiple = false; // several files may be chosen
    QString title;
    QString filter;
    QString defaultExtension;
    QString proposedName;
};

// What the view list asks of the application shell: the views-and-layouts
// folder, the file dialogs of view files and the frame that shows the
// current view. The program installs its shell; until it does, a stand-in reads
// the folder from the settings, offers no dialog (the choice is Cancel)
// and has no frame (nothing is shown, and it says so by answering false).
class CViewListShell
{
public:
    virtual ~CViewListShell() = default;

    // The views-and-layouts folder ("TemplateFolder"; the program folder when empty).
    virtual QString GetTemplateFolder() = 0;
    // Runs a file dialog, starting in the folder of the last view or
    // page-layout dialog and remembering where it ended; false on Cancel.
    virtual bool ChooseViewFiles(const SViewFileDialog& dialog, QStringList& paths) = 0;
    // Replaces the active frame's view by one of the class that shows the
    // style's kind; false when there is no active frame or it shows that
    // class already.
    virtual bool ShowInActiveFrame(const CViewStyle& view) = 0;

protected:
    CViewListShell() = default;
    CViewListShell(const CViewListShell&) = default;
    CViewListShell& operator=(const CViewListShell&) = default;
};

// The shell in force; never null.
CViewListShell& ViewListShell();
// Installs a shell (not owned), or the stand-in with nullptr.
[[nodiscard]] CViewListShell* SetViewListShell(CViewListShell* shell);
