#include "platform/gui/View.h"

#include "platform/gui/Document.h"
#include "platform/gui/MDIChildWnd.h"

CView::CView(QWidget* parent) : QWidget(parent) {}

CView::~CView()
{
    if (CDocument* document = m_document) {
        m_document = nullptr;
        document->RemoveView(this); // may destroy the document
    }
}

void CView::AttachDocument(CDocument* document)
{
    m_document = document;
    if (document)
        document->AddView(this);
}

CMDIChildWnd* CView::GetParentFrame() const
{
    for (QWidget* widget = parentWidget(); widget; widget = widget->parentWidget())
        if (auto* frame = dynamic_cast<CMDIChildWnd*>(widget))
            return frame;
    return nullptr;
}

void CView::OnUpdate(CView*, int)
{
    update();
}
