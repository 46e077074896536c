#pragma once

#include "dialogs/commands/FindDialog.h"
#include "platform/UiServices.h"
#include "platform/gui/MDIFrameWnd.h"

#include <QFont>
#include <QPointer>
#include <QString>

#include <map>
#include <vector>

class CEntryBar;
struct SKeyLocks;
class CMDIChildFrame;
class CProgressBar;
class CViewBar;
class QLabel;
class QMenu;
class QStatusBar;
class QToolBar;

// The font of the view list and the entry field: the system's font at its
// normal weight, at most 12 pixels high, however large the system's is.
QFont ClampedControlFont(const QFont& systemFont);

// The program's main window. Besides the chart windows it holds the menus,
// the toolbars ("Standard", "Arrange", "Outline", the view bar "Views", the
// entry bar "Edit" and "Microsoft Project"), the status bar with its panes
// (status text and progress bar; task counts; zoom; "LINKED"), and the
// modeless Find dialog. It remembers its placement and the bars' docking
// under "Settings".
//
// While it is the main window, the program's status and message service
// (CUiServices, installed by CProgramServices) is this frame: long
// operations anywhere report through SetStatusText and the progress bar,
// and every message box goes through the application's DoMessageBox.
class CMainFrame : public CMDIFrameWnd, public CUiServices
{
public:
    // Status panes; pane 0 holds the status text and the progress bar.
    static constexpr int kTextPane = 0;

    CMainFrame();
    ~CMainFrame() override;

    // Builds the bars, menus and status bar and installs the frame as the
    // program's status and message service. False when a part could not
    // be made.
    bool LoadFrame();

    // --- status services
    // Pane 0; an empty text shows the idle text (the stored message, or "Ready").
    void SetStatusText(const QString& text) override;
    // Shows the text when it differs from the one stored last (empty: the
    // idle text); while one is stored, it is the status bar's idle text.
    void SetMessageTextIfChanged(const QString& text) override;
    // The idle text: the stored message, or "Ready".
    QString GetMessageString() const;
    QString PaneText(int pane) const;
    CProgressBar& ProgressBar() const { return *m_progressBar; }
    // Puts the progress bar into pane 0 (start-up, once) and hides it.
    bool CreateProgressBar();

    // --- CUiServices
    int MessageBox(const QString& text, unsigned type, const QString& caption, int helpId) override;
    void ProgressSetText(const QString& text) override;
    void ProgressSetRange(int low, int high, int step) override;
    void ProgressSetPos(int position) override;
    void ProgressOffsetPos(int delta) override;
    void ProgressClear() override;
    void BeginWaitCursor() override;
    void EndWaitCursor() override;

    // --- bars
    CEntryBar* EntryBar() const { return m_entryBar; }
    CViewBar* ViewBar() const { return m_viewBar; }
    QToolBar* ToolBar(int id) const;
    QStatusBar* StatusBar() const { return m_statusBar; }
    std::vector<int> BarIds() const;
    void SaveBarState(const QString& section);
    // Applies the saved docking when it is valid; false (default docking
    // kept) when there is none or it names a bar this frame lacks.
    bool LoadBarState(const QString& section);

    // --- documents
    // The on-activation check of every open chart.
    void BroadcastToDocuments();
    // Switched off while a request to open a link path is carried out.
    void SetActivationCheck(bool on) { m_activationCheck = on; }
    bool ActivationCheck() const { return m_activationCheck; }

    // --- Find
    const QString& LastFindText() const { return m_lastFindText; }
    bool LastMatchCase() const { return m_lastMatchCase; }
    bool LastWholeWord() const { return m_lastWholeWord; }
    CFindDialog* FindDialog() const { return m_findDialog; }

protected:
    void OnIdle() override;
    void OnClosing() override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    QMenu* createPopupMenu() override;
    // Files dropped from the desktop's file manager open as if chosen in
    // File Open.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // MainFrameBars.cpp
    void CreateMenus();
    bool CreateToolBars();
    void DockToolBars();
    void AddBarToggles();
    // MainFrameStatus.cpp
    bool CreateStatusBar();
    void ShowPaneText(const QString& text);
    void UpdateStatusPanes(const CommandChain& chain);
    // The lock keys' panes: on with their text while the lock is on.
    static bool UpdateKeyIndicator(CCmdUI& ui, const SKeyLocks& locks);
    // MainFrame.cpp
    void AddFrameCommands();
    void UpdateControls();
    void UpdateRecentFiles();
    void OnEditFind();
    void OnSystemSettingsChanged();
    CMDIChildFrame* ActiveChildFrame() const;

    CViewBar* m_viewBar = nullptr; // owned through the Qt parent chain
    QFont m_controlFont;
    bool m_activationCheck = true;
    QPointer<CFindDialog> m_findDialog; // deletes itself when closed
    QString m_lastFindText;
    bool m_lastMatchCase = false;
    bool m_lastWholeWord = false;
    QString m_statusMessage;
    QStatusBar* m_statusBar = nullptr;       // owned through the Qt parent chain
    std::vector<QLabel*> m_panes;            // owned through the Qt parent chain
    std::map<int, QToolBar*> m_toolBars;     // owned through the Qt parent chain
    CEntryBar* m_entryBar = nullptr;         // owned through the Qt parent chain
    CProgressBar* m_progressBar; // owned through the Qt parent chain once created, by the frame before
    int m_waitCursorDepth = 0;
};

// The program's main frame, or nullptr before it exists.
CMainFrame* GetMainFrame();
