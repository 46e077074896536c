/*
 * Keeps a view registered with its document while both live, and turns the surrounding child
 * frame's window state into activation calls. The parent widget chain, not a stored pointer, tells
 * which frame that is, so FollowFrameActivation has to run once the view sits inside its frame.
 */
#include "platform/gui/View.h"

#include "platform/gui/MDIChildWnd.h"

CView::CView(QWidget* parent) : QWidget(parent) {}

CView::~CView()
{
    if (CDocument* document = m_document) {
        // Cleared first, so that nothing running inside RemoveView finds the document through this
        // view.
        m_document = nullptr;
        document->RemoveView(*this); // may destroy the document
    }
}

void CView::AttachDocument(CDocument* document)
{
    m_document = document;
    if (document)
        document->AddView(*this);
}

CMDIChildWnd* CView::GetParentFrame() const
{
    for (QWidget* widget = parentWidget(); widget; widget = widget->parentWidget())
        if (auto* frame = dynamic_cast<CMDIChildWnd*>(widget))
            return frame;
    return nullptr;
}

void CView::FollowFrameActivation()
{
    CMDIChildWnd* frame = GetParentFrame();
    if (frame == nullptr)
        return;
    QObject::connect(frame, &QMdiSubWindow::windowStateChanged, this,
                     [this](Qt::WindowStates before, Qt::WindowStates now) {
                         // The signal also comes for minimizing or maximizing; just a flip of the
                         // active bit is passed on.
                         if ((before & Qt::WindowActive) != (now & Qt::WindowActive))
                             OnActivateView((now & Qt::WindowActive) != 0);
                     });
    if (frame->isActiveWindow() || frame->windowState() & Qt::WindowActive)
        OnActivateView(true);
}

void CView::OnUpdate(CDocumentView*, int, CUpdateObject*)
{
    update();
}

std::vector<CView*> WindowViewsOf(const CDocument& document)
{
    std::vector<CView*> views;
    for (CDocumentView* view : document.Views())
        if (auto* window = dynamic_cast<CView*>(view))
            views.push_back(window);
    return views;
}
