/*
 * Creates documents, gives each a view in a child frame, and destroys them when their windows have
 * gone. OpenDocumentFile fills a new document, takes ownership of it and then has CreateFrame
 * build its window, which needs SetFrameWindow to have been called. Closing runs the other way:
 * frames go first, taking their views along, and the last view to leave brings control back
 * through OnLastViewRemoved to RemoveDocument, where the document is destroyed.
 */
#include "platform/gui/DocTemplate.h"

#include "platform/StringTable.h"
#include "platform/gui/WinApp.h"
#include "platform/gui/MDIChildWnd.h"
#include "platform/gui/MDIFrameWnd.h"
#include "platform/gui/View.h"

#include <QFileInfo>

#include <algorithm>
#include <utility>

CMultiDocTemplate::CMultiDocTemplate(int resourceId, DocumentFactory document, FrameFactory frame, ViewFactory view)
    : m_resourceId(resourceId), m_makeDocument(std::move(document)), m_makeFrame(std::move(frame)),
      m_makeView(std::move(view))
{
}

CMultiDocTemplate::~CMultiDocTemplate()
{
    // Done in the destructor body, while the members still exist, because closing frames calls
    // back into this template and its document list.
    CloseAllDocuments();
}

QString CMultiDocTemplate::GetDocString(DocStringIndex index) const
{
    // value() answers an empty string for a part the resource text does not have, where indexing
    // would be out of range.
    return LoadResourceString(m_resourceId).split(QLatin1Char('\n')).value(index);
}

CDocument* CMultiDocTemplate::OpenDocumentFile(const QString& path, bool makeVisible)
{
    if (!path.isEmpty()) {
        const QString fullPath = QFileInfo(path).absoluteFilePath();
        for (const auto& open : m_documents) {
            // A closing document stays in the list until its frames are deleted; skipping it makes
            // a reopened file load afresh instead of activating a window about to vanish.
            if (open->GetPathName() != fullPath || open->IsClosing())
                continue;
            const std::vector<CView*> views = WindowViewsOf(*open);
            if (!views.empty())
                if (CMDIChildWnd* frame = views.front()->GetParentFrame())
                    frame->ActivateFrame();
            return open.get();
        }
    }
    std::unique_ptr<CDocument> document = m_makeDocument();
    if (!document)
        return nullptr;
    document->SetOwner(this);
    if (path.isEmpty()) {
        // The number is used up even if OnNewDocument then fails: after a failed "<name>2" the
        // next document is "<name>3".
        document->SetTitle(GetDocString(DocName) + QString::number(++m_untitledCount));
        if (!document->OnNewDocument())
            return nullptr;
    } else {
        // The path is set only after a successful read, so a file that could not be read is not
        // recorded under its name.
        if (!document->OnOpenDocument(path))
            return nullptr;
        document->SetPathName(path);
    }
    CDocument* opened = document.get();
    // The document joins the list before its frame is made, so callbacks from the window code can
    // find it there and RemoveDocument can undo the step on failure.
    m_documents.push_back(std::move(document));
    if (!CreateFrame(opened, makeVisible)) {
        RemoveDocument(opened);
        return nullptr;
    }
    return opened;
}

bool CMultiDocTemplate::CreateFrame(CDocument* document, bool makeVisible)
{
    if (!m_frameWindow)
        return false;
    // Both parts are made before either is handed over, so if one is missing the smart pointers
    // free the other and the document has gained no view.
    std::unique_ptr<CMDIChildWnd> frame = m_makeFrame();
    std::unique_ptr<CView> view = m_makeView();
    if (!frame || !view)
        return false;
    CView* shown = view.release(); // the frame owns it from here
    frame->SetView(shown);
    // The view must have its document before OnInitialUpdate runs, and its frame must be in the
    // work area before it is activated.
    shown->AttachDocument(document);
    CMDIChildWnd* child = frame.release(); // the work area owns it from here
    m_frameWindow->AddChildFrame(child);
    // The title was set before this frame existed, so the frame has to be told to take it up now.
    child->OnUpdateFrameTitle();
    shown->OnInitialUpdate();
    child->ActivateFrame(makeVisible ? -1 : 0);
    return true;
}

std::vector<CDocument*> CMultiDocTemplate::GetDocuments() const
{
    std::vector<CDocument*> documents;
    for (const auto& document : m_documents)
        if (!document->IsClosing())
            documents.push_back(document.get());
    return documents;
}

void CMultiDocTemplate::RemoveDocument(CDocument* document)
{
    // Only addresses are compared, so a document that has already gone is not found and the call
    // does nothing.
    const auto it = std::find_if(m_documents.begin(), m_documents.end(),
                                 [document](const auto& owned) { return owned.get() == document; });
    if (it == m_documents.end())
        return;
    // Moved out before the erase so that the destructor runs when the list no longer holds the
    // document; a call back into the template then sees a consistent list.
    std::unique_ptr<CDocument> removed = std::move(*it);
    m_documents.erase(it);
    removed.reset();
}

void CMultiDocTemplate::CloseAllDocuments()
{
    while (!m_documents.empty()) {
        CDocument* document = m_documents.back().get();
        // The frames are gathered before the first is deleted, since each deletion changes the
        // document's views and the last one destroys the document.
        std::vector<CMDIChildWnd*> frames;
        for (CView* view : WindowViewsOf(*document))
            if (CMDIChildWnd* frame = view->GetParentFrame())
                frames.push_back(frame);
        if (frames.empty()) {
            RemoveDocument(document);
            continue;
        }
        // Deleting the last frame removes its view, which ends the document.
        for (CMDIChildWnd* frame : frames)
            delete frame;
        RemoveDocument(document); // in case a view lived outside a frame
    }
}

void CMultiDocTemplate::OnDocumentTitleChanged(CDocument& document)
{
    for (CView* view : WindowViewsOf(document))
        if (CMDIChildWnd* frame = view->GetParentFrame())
            frame->OnUpdateFrameTitle();
}

void CMultiDocTemplate::CloseDocumentWindows(CDocument& document)
{
    // The frames go once the current command has returned: a close command
    // may have been routed through one of them.
    const std::vector<CView*> views = WindowViewsOf(document);
    for (CView* view : views) {
        if (CMDIChildWnd* frame = view->GetParentFrame()) {
            frame->hide();
            frame->deleteLater();
        }
    }
    // With views left, the document lives on until the deferred deletion of the frames removes the
    // last one; without any, no such callback would come, so it is destroyed here.
    if (document.Views().empty())
        RemoveDocument(&document); // destroys the document: nothing may follow
}

void CMultiDocTemplate::OnLastViewRemoved(CDocument& document)
{
    RemoveDocument(&document); // destroys the document: nothing may follow
}

void CMultiDocTemplate::AddToRecentFileList(const QString& path)
{
    if (CWinApp* app = AfxGetApp())
        app->AddToRecentFileList(path);
}
