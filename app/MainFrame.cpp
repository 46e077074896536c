/*
 * Ties the program's menus, bars and status bar to whichever chart is active. LoadFrame builds the
 * bars after construction, and OnIdle then pulls state from the active document and child frame
 * into them, so these controls are polled rather than notified. Events that concern all open
 * charts, such as the program becoming active or a locale change, go the other way, from the frame
 * through each document's seam. The progress bar exists from the constructor on, while the view
 * and entry bars need LoadFrame first.
 */
#include "app/MainFrame.h"

#include "app/CommandIds.h"
#include "app/EntryBar.h"
#include "app/MDIChildFrame.h"
#include "app/ProgressBar.h"
#include "app/ProjectDocumentSeam.h"
#include "app/ViewBar.h"
#include "app/WindowPlacement.h"
#include "dialogs/commands/FindDialog.h"
#include "document/FindSettings.h"
#include "model/project/ProjectLocale.h"
#include "platform/RecentFileList.h"
#include "platform/StringTable.h"
#include "platform/gui/MessageBoxes.h"
#include "platform/gui/WinApp.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMimeData>
#include <QStatusBar>
#include <QUrl>

CMainFrame* GetMainFrame()
{
    CWinApp* app = AfxGetApp();
    return app ? dynamic_cast<CMainFrame*>(app->GetMainWnd()) : nullptr;
}

CMainFrame::CMainFrame() : m_progressBar(new CProgressBar)
{
    SetBaseTitle(LoadResourceString(StringId::ProgramTitle));
    setAcceptDrops(true);
    AddFrameCommands();
    QObject::connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive && m_activationCheck)
            BroadcastToDocuments();
    });
}

// Runs before the QObject base drops its connections and the child widgets are deleted, so a
// callback in between would reach members already destroyed. The pointers are tested because
// LoadFrame may have failed or never run.
CMainFrame::~CMainFrame()
{
    // The bars and the status bar outlive this part of the frame: nothing
    // of theirs may call back into it.
    QObject::disconnect(qApp, nullptr, this, nullptr);
    if (m_statusBar)
        m_statusBar->removeEventFilter(this);
    if (!m_panes.empty())
        m_panes[kTextPane]->removeEventFilter(this);
    if (m_viewBar)
        QObject::disconnect(m_viewBar->Combo(), nullptr, this, nullptr);
    // Not yet given to the status bar when the frame never loaded.
    if (!m_progressBar->parent())
        delete m_progressBar;
}

bool CMainFrame::LoadFrame()
{
    CreateMenus();
    // A failure in the toolbars skips the status bar. The font lines below dereference the view
    // and entry bars, so they must stay after this check.
    if (!CreateToolBars() || !CreateStatusBar())
        return false;
    m_controlFont = ClampedControlFont(QApplication::font());
    m_viewBar->Combo()->setFont(m_controlFont);
    m_entryBar->Edit()->setFont(m_controlFont);
    DockToolBars();
    // Comes after DockToolBars so that the saved layout is applied over the default docking.
    LoadBarState(QStringLiteral("Settings"));
    return true;
}

void CMainFrame::AddFrameCommands()
{
    OnCommand(Cmd::EditFind, [this] { OnEditFind(); });
    OnCommand(Cmd::AppExit, [this] { close(); });
    OnCommand(Cmd::WindowCascade, [this] { MdiArea()->cascadeSubWindows(); });
    OnCommand(Cmd::WindowTileHorz, [this] { MdiArea()->tileSubWindows(); });
    // The entry field when no view takes it: empty, read-only, no arrows.
    OnUpdateCommand(Cmd::EntryOk, [this](CCmdUI& ui) {
        m_entryBar->ShowSpin(false);
        m_entryBar->m_toolTipText.clear();
        if (!m_entryBar->Edit()->text().isEmpty())
            m_entryBar->Edit()->clear();
        m_entryBar->Edit()->setReadOnly(true);
        ui.Enable(false);
    });
}

CMDIChildFrame* CMainFrame::ActiveChildFrame() const
{
    return dynamic_cast<CMDIChildFrame*>(MDIGetActive());
}

void CMainFrame::OnIdle()
{
    CMDIFrameWnd::OnIdle();
    UpdateStatusPanes(GetCommandChain());
    UpdateControls();
    UpdateRecentFiles();
}

void CMainFrame::UpdateControls()
{
    CDocument* document = GetActiveDocument();
    CProjectDocumentSeam* seam = ProjectDocumentSeamOf(document);
    m_viewBar->Update(document, seam ? seam->GetChartViewNames() : QStringList(),
                      seam ? seam->GetCurrentViewName() : QString(), m_entryBar->IsEditing());

    // Tooltips the chart window provides: the entry field's, Undo and Redo.
    const CMDIChildFrame* child = ActiveChildFrame();
    QString tip;
    // The child accepts Ctl::EntryField in every case, so the fallback serves the time when no
    // chart window is active. It applies the same 80-character limit.
    if (!child || !child->GetToolTipText(Ctl::EntryField, m_entryBar->m_toolTipText, tip))
        tip = m_entryBar->m_toolTipText.left(CMDIChildFrame::kMaxToolTip);
    if (m_entryBar->Edit()->toolTip() != tip)
        m_entryBar->Edit()->setToolTip(tip);
    for (int id : {Cmd::EditUndo, Cmd::EditRedo}) {
        QAction* action = CommandAction(id);
        if (!action)
            continue;
        QString description;
        if (child)
            child->GetToolTipText(id, QString(), description);
        // An empty description, from no chart or nothing to describe, falls back to the action's
        // own icon text, so an outdated description does not stay on the button.
        const QString text = description.isEmpty() ? action->iconText() : description;
        if (action->toolTip() != text)
            action->setToolTip(text);
    }
}

void CMainFrame::UpdateRecentFiles()
{
    const CWinApp* app = AfxGetApp();
    const CRecentFileList* recent = app ? app->GetRecentFileList() : nullptr;
    const QStringList files = recent ? recent->Files() : QStringList();
    for (int id = Cmd::FileMruFirst; id <= Cmd::FileMruLast; ++id) {
        QAction* action = CommandAction(id);
        if (!action)
            continue;
        // With three recent files, indexes 0 to 2 show as "&1 ..." to "&3 ..." and the rest are
        // hidden, as index 3 is not below 3. No application or no list hides them all.
        const int index = id - Cmd::FileMruFirst;
        const bool shown = index < files.size();
        action->setVisible(shown);
        if (shown)
            action->setText(QStringLiteral("&%1 %2").arg(index + 1).arg(files[index]));
    }
}

void CMainFrame::BroadcastToDocuments()
{
    if (const CWinApp* app = AfxGetApp())
        for (CDocument* document : app->GetAllDocuments())
            if (CProjectDocumentSeam* seam = ProjectDocumentSeamOf(document))
                seam->ResetLinkRefresh();
}

void CMainFrame::OnSystemSettingsChanged()
{
    // Done before the documents are told, so that ApplyRegionalSettings runs with the shared field
    // table already initialised again.
    GetFieldTable().Init(0, true);
    if (const CWinApp* app = AfxGetApp())
        for (CDocument* document : app->GetAllDocuments())
            if (CProjectDocumentSeam* seam = ProjectDocumentSeamOf(document))
                seam->ApplyRegionalSettings();
}

void CMainFrame::changeEvent(QEvent* event)
{
    CMDIFrameWnd::changeEvent(event);
    if (event->type() == QEvent::LocaleChange)
        OnSystemSettingsChanged();
}

namespace {

// Keeps only URLs that name local files; web links in a mixed drop are skipped. Both drag handlers
// use it, so a drag is accepted on the same test that the drop applies.
QStringList DroppedLocalFiles(const QMimeData* data)
{
    QStringList files;
    if (data == nullptr)
        return files;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile())
            files.append(url.toLocalFile());
    return files;
}

} // namespace

void CMainFrame::dragEnterEvent(QDragEnterEvent* event)
{
    if (!DroppedLocalFiles(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event)
{
    const QStringList files = DroppedLocalFiles(event->mimeData());
    if (files.isEmpty())
        return;
    event->acceptProposedAction();
    for (const QString& file : files)
        AfxGetApp()->OpenDocumentFile(file);
}

void CMainFrame::OnEditFind()
{
    // A pending entry must be committed first; if that does not succeed, Find does not open.
    if (!m_entryBar->CommitIfEditing())
        return;
    if (m_findDialog) {
        m_findDialog->raise();
        m_findDialog->activateWindow();
        return;
    }
    m_findDialog = new CFindDialog(this, m_lastFindText, m_lastMatchCase, m_lastWholeWord);
    // The frame's copies seed the next dialog, while the shared settings feed the search itself.
    // Both are written before the command is posted, so its handler finds the new text.
    m_findDialog->onFindNext = [this](const QString& text, bool matchCase, bool wholeWord) {
        m_lastFindText = text;
        m_lastMatchCase = matchCase;
        m_lastWholeWord = wholeWord;
        // The views' Find Next reads the shared settings.
        SFindSettings& settings = FindSettings();
        settings.text = text;
        settings.matchCase = matchCase;
        settings.wholeWord = wholeWord;
        settings.forward = true;
        PostCommand(Cmd::EditFindNext);
    };
    m_findDialog->show();
}

void CMainFrame::OnClosing()
{
    SaveWindowPlacement(QStringLiteral("Settings"), *this);
    SaveBarState(QStringLiteral("Settings"));
    if (m_findDialog)
        m_findDialog->close();
}

int CMainFrame::MessageBox(const QString& text, unsigned type, const QString& caption, int helpId)
{
    // With an application the caption is ignored and DoMessageBox takes over. Without one, the
    // help id is dropped and an empty caption becomes the base title.
    if (CWinApp* app = AfxGetApp())
        return app->DoMessageBox(text, type, helpId);
    return ShowMessageBox(SafeOwnerWindow(), caption.isEmpty() ? BaseTitle() : caption, text, type, {});
}

void CMainFrame::ProgressSetText(const QString& text)
{
    m_progressBar->SetText(text);
}

void CMainFrame::ProgressSetRange(int low, int high, int step)
{
    m_progressBar->SetRange(low, high, step);
}

void CMainFrame::ProgressSetPos(int position)
{
    m_progressBar->SetPos(position);
}

void CMainFrame::ProgressOffsetPos(int delta)
{
    m_progressBar->OffsetPos(delta);
}

void CMainFrame::ProgressClear()
{
    m_progressBar->Clear();
}

void CMainFrame::BeginWaitCursor()
{
    // Calls nest: only the step from 0 to 1 pushes onto Qt's stack of override cursors. Begin,
    // Begin, End leaves the depth at 1 and the wait cursor in place.
    if (m_waitCursorDepth++ == 0)
        QApplication::setOverrideCursor(Qt::WaitCursor);
}

void CMainFrame::EndWaitCursor()
{
    // An End without a Begin is ignored, so the depth never goes negative and no override cursor
    // set elsewhere is popped by it.
    if (m_waitCursorDepth > 0 && --m_waitCursorDepth == 0)
        QApplication::restoreOverrideCursor();
}
