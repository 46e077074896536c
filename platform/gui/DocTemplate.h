#pragma once

#include "platform/Document.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class CMDIChildWnd;
class CMDIFrameWnd;
class CView;

// Makes documents of one kind, each shown in a child frame of the main
// frame with a view. Its string-table text (the resource id) describes the
// kind in seven parts separated by "\n": window title, document name (new
// documents are titled "<name>1", "<name>2", ...), new-file name, filter
// name, extension, file type id and file type name.
//
// The template owns its documents; each frame owns its view, and the work
// area of the main frame owns the frames.
class CMultiDocTemplate : public CDocumentOwner
{
public:
    using DocumentFactory = std::function<std::unique_ptr<CDocument>()>;
    using FrameFactory = std::function<std::unique_ptr<CMDIChildWnd>()>;
    using ViewFactory = std::function<std::unique_ptr<CView>()>;

    enum DocStringIndex { WindowTitle, DocName, FileNewName, FilterName, FilterExt, RegFileTypeId, RegFileTypeName };

    CMultiDocTemplate(int resourceId, DocumentFactory document, FrameFactory frame, ViewFactory view);
    ~CMultiDocTemplate() override;
    CMultiDocTemplate(const CMultiDocTemplate&) = delete;
    CMultiDocTemplate& operator=(const CMultiDocTemplate&) = delete;

    int ResourceId() const { return m_resourceId; }
    QString GetDocString(DocStringIndex index) const;

    // The frame whose work area takes the new frames (not owned).
    void SetFrameWindow(CMDIFrameWnd* frame) { m_frameWindow = frame; }

    // With an empty path a new document, else the file: an open document of
    // that path is activated instead of opened twice. Nullptr when the
    // document could not be made or read (it has told the user why).
    CDocument* OpenDocumentFile(const QString& path, bool makeVisible = true);

    std::vector<CDocument*> GetDocuments() const;
    // Destroys a document; its views must have gone.
    void RemoveDocument(CDocument* document);
    // Closes every frame and destroys every document, without asking.
    void CloseAllDocuments();

    void OnDocumentTitleChanged(CDocument& document) override;
    void CloseDocumentWindows(CDocument& document) override;
    void OnLastViewRemoved(CDocument& document) override;
    void AddToRecentFileList(const QString& path) override;

private:
    bool CreateFrame(CDocument* document, bool makeVisible);

    int m_resourceId;
    DocumentFactory m_makeDocument;
    FrameFactory m_makeFrame;
    ViewFactory m_makeView;
    CMDIFrameWnd* m_frameWindow = nullptr; // not owned
    std::vector<std::unique_ptr<CDocument>> m_documents;
    int m_untitledCount = 0;
};
