/*
 * Puts a document's view into a sub-window and ties closing the window to the document. The view
 * is the sole link to the document: until SetView has been called there is none, and the title and
 * the close check pass over it.
 */
#include "platform/gui/MDIChildWnd.h"

#include "platform/Document.h"
#include "platform/gui/MDIFrameWnd.h"
#include "platform/gui/View.h"

#include <QCloseEvent>
#include <QMdiArea>

CMDIChildWnd::CMDIChildWnd()
{
    setAttribute(Qt::WA_DeleteOnClose);
}

CMDIChildWnd::~CMDIChildWnd() = default;

void CMDIChildWnd::SetView(CView* view)
{
    m_view = view;
    setWidget(view);
}

CDocument* CMDIChildWnd::GetActiveDocument() const
{
    return m_view ? m_view->GetDocument() : nullptr;
}

CMDIFrameWnd* CMDIChildWnd::GetMDIFrame() const
{
    // Climbs the whole parent chain, because the work area's own widgets lie between this window
    // and the main frame.
    for (QWidget* widget = parentWidget(); widget; widget = widget->parentWidget())
        if (auto* frame = dynamic_cast<CMDIFrameWnd*>(widget))
            return frame;
    return nullptr;
}

void CMDIChildWnd::ActivateFrame(int showCommand)
{
    if (showCommand == 0) {
        hide();
        return;
    }
    if (showCommand == 3)
        showMaximized();
    else
        show();
    if (QMdiArea* area = mdiArea())
        area->setActiveSubWindow(this);
}

void CMDIChildWnd::OnUpdateFrameTitle()
{
    if (CDocument* document = GetActiveDocument())
        setWindowTitle(document->GetTitle());
}

void CMDIChildWnd::closeEvent(QCloseEvent* event)
{
    CDocument* document = GetActiveDocument();
    // With further views the document stays open, so there is nothing to ask yet. A document
    // already closing is not asked again.
    const bool lastFrame = document && document->Views().size() == 1;
    if (lastFrame && !document->IsClosing() && !document->SaveModified()) {
        // Ignoring the event keeps the window, which an accepted close would delete.
        event->ignore();
        return;
    }
    QMdiSubWindow::closeEvent(event);
}
