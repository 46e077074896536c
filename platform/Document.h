#pragma once

#include "platform/CmdTarget.h"

#include <QByteArray>
#include <QString>

#include <functional>

#include <vector>

class CDocument;
struct CFileError;

// Tells the user why a file could not be opened or saved: the cause's
// text, or the default prompt ("'%1' could not be saved.") when the cause
// has none. What documents and the other savers of files report through.
void ReportSaveLoadError(const QString& path, const CFileError& error, int defaultPromptId);

// Writes a small file whole (view files, page-layout files): created for
// writing with others kept out, its bytes made under the wait cursor and
// written in one go. A failure is reported and keeps no half-written file.
bool WriteWholeFile(const QString& path, const std::function<QByteArray()>& bytes);

// The object an update hint may carry (a task key and a field, a list of
// keys). Built by the sender on the stack for one broadcast.
class CUpdateObject
{
public:
    virtual ~CUpdateObject() = default;

protected:
    CUpdateObject() = default;
    CUpdateObject(const CUpdateObject&) = default;
    CUpdateObject& operator=(const CUpdateObject&) = default;
};

// What a document needs of the views that show it: each is told of every
// change through a numbered hint ("a task was added", "values must be
// reformatted"), with the view that caused it as sender.
class CDocumentView
{
public:
    virtual ~CDocumentView() = default;
    virtual void OnUpdate(CDocumentView* sender, int hint, CUpdateObject* object) = 0;
    // The document is being destroyed before the view: forget it.
    virtual void DetachDocument() {}

protected:
    CDocumentView() = default;
    CDocumentView(const CDocumentView&) = default;
    CDocumentView& operator=(const CDocumentView&) = default;
};

// What a document asks of whoever shows it in windows (the document
// template of the shell): the frames' titles follow the document's, Close
// closes its frames, and the document goes when its last view has gone.
class CDocumentOwner
{
public:
    virtual ~CDocumentOwner() = default;
    virtual void OnDocumentTitleChanged(CDocument& document) = 0;
    // Closes every window of the document; may destroy it.
    virtual void CloseDocumentWindows(CDocument& document) = 0;
    // The last view has gone: destroys the document.
    virtual void OnLastViewRemoved(CDocument& document) = 0;
    virtual void AddToRecentFileList(const QString& path) = 0;

protected:
    CDocumentOwner() = default;
    CDocumentOwner(const CDocumentOwner&) = default;
    CDocumentOwner& operator=(const CDocumentOwner&) = default;
};

// The base of a document: its path and title, the modified flag, the views
// attached to it and the steps of new, open, save and close that a kind of
// document fills in. Knows no widgets: frames and views attach from above.
//
// Closing: SaveModified asks whether to save a modified document ("Save
// changes to plan?" Yes, No, Cancel); a save that fails answers false, so the
// caller keeps the document and its changes.
//
// Commands reach the document after its active view (it is a command target:
// File Close is its own).
class CDocument : public CCmdTarget
{
public:
    ~CDocument() override;

    // Views are not owned; a view removes itself before it is destroyed.
    // When the last view of an owned document goes, its owner destroys it:
    // nothing of the document may be used after RemoveView then.
    void AddView(CDocumentView& view);
    void RemoveView(CDocumentView& view);
    const std::vector<CDocumentView*>& Views() const { return m_views; }
    // Every view but the sender gets the hint.
    virtual void UpdateAllViews(CDocumentView* sender, int hint = 0, CUpdateObject* object = nullptr);
    // True while views are being told of a change (a view activated then
    // by the change itself starts nothing of its own).
    bool IsInUpdate() const { return m_updateDepth > 0; }

    const QString& GetPathName() const { return m_pathName; }
    // The full path; the title becomes the file name.
    virtual void SetPathName(const QString& path, bool addToRecentList = true);
    const QString& GetTitle() const { return m_title; }
    virtual void SetTitle(const QString& title);
    bool IsModified() const { return m_modified; }
    virtual void SetModifiedFlag(bool modified = true);

    // New: DeleteContents and a clean state. Open and save: the kinds' own;
    // the base can do neither and says so.
    virtual bool OnNewDocument();
    virtual bool OnOpenDocument(const QString& path);
    virtual bool OnSaveDocument(const QString& path);
    // An owned document closes its windows (and is destroyed with the last
    // of them); one without an owner frees what it holds and drops its views.
    virtual void OnCloseDocument();
    bool IsClosing() const { return m_closing; }
    virtual void DeleteContents() {}

    // Save with a path, or Save As without one (replace: the document takes
    // the new name). True when saved.
    virtual bool DoSave(const QString& path, bool replace = true);
    // Save: as Save As when the document has no path or its file carries the
    // read-only attribute.
    bool DoFileSave();
    // True when the document may close: not modified, or saved, or the user
    // chose not to save.
    virtual bool SaveModified();

    // Tells the user why a file could not be opened or saved: the cause's
    // text, or the default prompt ("'%1' could not be saved.") when the
    // cause has none.
    virtual void ReportSaveLoadException(const QString& path, const CFileError& error, bool saving,
                                         int defaultPromptId);

    // A number no other document of this run has: tells documents apart
    // even when one takes the memory of another that has closed.
    quint64 GetSerial() const { return m_serial; }

    CDocumentOwner* GetOwner() const { return m_owner; }
    void SetOwner(CDocumentOwner* owner) { m_owner = owner; }

protected:
    CDocument();
    // "Save changes to %1?" with Yes, No and Cancel: No answers true,
    // Cancel false, Yes saves.
    bool PromptToSave(const QString& name);

private:
    std::vector<CDocumentView*> m_views; // not owned
    QString m_pathName;
    QString m_title;
    bool m_modified = false;
    bool m_closing = false;
    int m_updateDepth = 0;
    quint64 m_serial;
    CDocumentOwner* m_owner = nullptr; // not owned: the owner owns the document
};
