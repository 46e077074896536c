#include "platform/gui/MDIFrameWnd.h"

#include "platform/gui/DocTemplate.h"
#include "platform/Document.h"
#include "platform/gui/MDIChildWnd.h"
#include "platform/gui/View.h"
#include "platform/gui/WinApp.h"

#include <QAction>
#include <QCloseEvent>
#include <QMdiArea>

namespace {

// Often enough that toolbar states follow the selection without a visible
// lag, rarely enough to cost nothing.
constexpr int kIdleIntervalMs = 150;

} // namespace

CMDIFrameWnd::CMDIFrameWnd() : m_mdiArea(new QMdiArea(this))
{
    setCentralWidget(m_mdiArea);
    QObject::connect(m_mdiArea, &QMdiArea::subWindowActivated, this, [this] { OnIdle(); });
    m_idleTimer.setInterval(kIdleIntervalMs);
    QObject::connect(&m_idleTimer, &QTimer::timeout, this, [this] { OnIdle(); });
    m_idleTimer.start();
}

CMDIFrameWnd::~CMDIFrameWnd()
{
    // The work area outlives this part of the frame: it must not call back.
    m_idleTimer.stop();
    QObject::disconnect(m_mdiArea, nullptr, this, nullptr);
}

void CMDIFrameWnd::AddChildFrame(CMDIChildWnd* frame)
{
    m_mdiArea->addSubWindow(frame);
}

CMDIChildWnd* CMDIFrameWnd::MDIGetActive() const
{
    // The current frame stays current while another program has the focus.
    return dynamic_cast<CMDIChildWnd*>(m_mdiArea->currentSubWindow());
}

CView* CMDIFrameWnd::GetActiveView() const
{
    CMDIChildWnd* frame = MDIGetActive();
    return frame ? frame->GetActiveView() : nullptr;
}

CDocument* CMDIFrameWnd::GetActiveDocument() const
{
    CMDIChildWnd* frame = MDIGetActive();
    return frame ? frame->GetActiveDocument() : nullptr;
}

CommandChain CMDIFrameWnd::GetCommandChain() const
{
    CMDIChildWnd* frame = MDIGetActive();
    CView* view = frame ? frame->GetActiveView() : nullptr;
    CDocument* document = view ? view->GetDocument() : nullptr;
    return {view, document, frame, const_cast<CMDIFrameWnd*>(this), AfxGetApp()};
}

bool CMDIFrameWnd::ExecuteCommand(int id)
{
    const bool handled = RouteCommand(GetCommandChain(), id);
    // Every bar follows the command at once, not at the next idle tick: a
    // command run right after reads them (Next View steps from the view
    // the views box names).
    OnIdle();
    return handled;
}

void CMDIFrameWnd::PostCommand(int id)
{
    QMetaObject::invokeMethod(this, [this, id] { ExecuteCommand(id); }, Qt::QueuedConnection);
}

void CMDIFrameWnd::RegisterCommandAction(int id, QAction* action)
{
    m_actions[id] = action;
    QObject::connect(action, &QAction::triggered, this, [this, id] { ExecuteCommand(id); });
}

QAction* CMDIFrameWnd::CommandAction(int id) const
{
    const auto it = m_actions.find(id);
    return it == m_actions.end() ? nullptr : it->second;
}

void CMDIFrameWnd::UpdateCommandUI()
{
    const CommandChain chain = GetCommandChain();
    for (const auto& [id, action] : m_actions) {
        CCmdUI ui(id);
        RouteUpdate(chain, ui);
        action->setEnabled(ui.IsEnabled());
        if (action->isCheckable())
            action->setChecked(ui.Check() == CheckState::Checked);
        if (ui.HasText())
            action->setText(ui.Text());
    }
}

void CMDIFrameWnd::SetBaseTitle(const QString& title)
{
    // A maximised document window adds " - [its title]" itself.
    m_baseTitle = title;
    setWindowTitle(title);
}

void CMDIFrameWnd::OnIdle()
{
    UpdateCommandUI();
}

void CMDIFrameWnd::closeEvent(QCloseEvent* event)
{
    CWinApp* app = AfxGetApp();
    const std::vector<CDocument*> documents = app ? app->GetAllDocuments() : std::vector<CDocument*>();
    for (CDocument* document : documents) {
        if (!document->SaveModified()) {
            event->ignore();
            return;
        }
    }
    OnClosing();
    m_idleTimer.stop();
    if (app)
        app->CloseAllDocuments();
    event->accept();
}
