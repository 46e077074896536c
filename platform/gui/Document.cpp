#include "platform/gui/Document.h"

#include "platform/UiServices.h"
#include "platform/gui/DocTemplate.h"
#include "platform/gui/MDIChildWnd.h"
#include "platform/gui/View.h"
#include "platform/gui/WinApp.h"

#include <QFileInfo>

#include <algorithm>

namespace {

quint64 g_lastSerial = 0;

// The framework's File Close command.
constexpr int kFileClose = 57602;

} // namespace

CDocument::CDocument() : m_serial(++g_lastSerial)
{
    OnCommand(kFileClose, [this] {
        if (SaveModified())
            OnCloseDocument();
    });
}

CDocument::~CDocument()
{
    // Views outliving their document must not call back into it.
    for (CView* view : m_views)
        view->DetachDocument();
}

void CDocument::SetPathName(const QString& path, bool addToRecentFiles)
{
    m_pathName = QFileInfo(path).absoluteFilePath();
    SetTitle(QFileInfo(m_pathName).fileName());
    if (addToRecentFiles && AfxGetApp())
        AfxGetApp()->AddToRecentFileList(m_pathName);
}

void CDocument::SetTitle(const QString& title)
{
    m_title = title;
    UpdateFrameTitles();
}

bool CDocument::OnOpenDocument(const QString& path)
{
    AfxMessageBox(QStringLiteral("Unable to open '%1'.").arg(path), MB::OK | MB::ICONERROR);
    return false;
}

void CDocument::OnCloseDocument()
{
    if (m_closing)
        return;
    m_closing = true;
    // The frames go once the current command has returned: a close command
    // may have been routed through one of them.
    for (CView* view : m_views) {
        if (CMDIChildWnd* frame = view->GetParentFrame()) {
            frame->hide();
            frame->deleteLater();
        }
    }
    if (m_views.empty() && m_template)
        m_template->RemoveDocument(this); // destroys this document: nothing may follow
}

void CDocument::AddView(CView* view)
{
    if (view && std::find(m_views.begin(), m_views.end(), view) == m_views.end())
        m_views.push_back(view);
}

void CDocument::RemoveView(CView* view)
{
    m_views.erase(std::remove(m_views.begin(), m_views.end(), view), m_views.end());
    if (m_views.empty() && m_template)
        m_template->RemoveDocument(this); // destroys this document: nothing may follow
}

void CDocument::UpdateAllViews(CView* sender, int hint)
{
    for (CView* view : m_views)
        if (view != sender)
            view->OnUpdate(sender, hint);
}

void CDocument::UpdateFrameTitles()
{
    for (CView* view : m_views)
        if (CMDIChildWnd* frame = view->GetParentFrame())
            frame->OnUpdateFrameTitle();
}
