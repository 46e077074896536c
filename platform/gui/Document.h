#pragma once

#include "platform/gui/CmdTarget.h"

#include <QString>

#include <vector>

class CMultiDocTemplate;
class CView;

// The data behind one or more views: a chart, say, shown in a child frame.
// Its template creates it with a first view and destroys it when its last
// view goes (or when it is closed). Views hear of changes through
// UpdateAllViews with a hint number the document and its views agree on.
//
// The base keeps path, title, modified flag and views; a real document
// reads and writes its file by overriding OnOpenDocument and friends.
class CDocument : public CCmdTarget
{
public:
    CDocument();
    ~CDocument() override;

    const QString& GetPathName() const { return m_pathName; }
    // Sets the path and takes the file's name as the title; the path goes to
    // the program's recent-file list.
    virtual void SetPathName(const QString& path, bool addToRecentFiles = true);
    const QString& GetTitle() const { return m_title; }
    virtual void SetTitle(const QString& title);

    bool IsModified() const { return m_modified; }
    virtual void SetModifiedFlag(bool modified = true) { m_modified = modified; }

    // A fresh, empty document; false when it cannot be made.
    virtual bool OnNewDocument() { return true; }
    // Reads the file; false (after telling the user why) when it cannot.
    virtual bool OnOpenDocument(const QString& path);
    // Asks what to do with unsaved changes; false when closing must stop.
    virtual bool SaveModified() { return true; }
    // Closes every frame of the document; the document is destroyed when
    // the last of them has gone.
    virtual void OnCloseDocument();
    bool IsClosing() const { return m_closing; }

    // Views register themselves; the last view to leave ends the document.
    void AddView(CView* view);
    void RemoveView(CView* view);
    const std::vector<CView*>& GetViews() const { return m_views; }
    // Tells every view but the sender of a change.
    void UpdateAllViews(CView* sender, int hint = 0);

    // A number no other document of this run has: tells documents apart
    // even when one takes the memory of another that has closed.
    quint64 GetSerial() const { return m_serial; }

    CMultiDocTemplate* GetDocTemplate() const { return m_template; }
    void SetDocTemplate(CMultiDocTemplate* docTemplate) { m_template = docTemplate; }

private:
    void UpdateFrameTitles();

    quint64 m_serial;
    QString m_pathName;
    QString m_title;
    bool m_modified = false;
    bool m_closing = false;
    std::vector<CView*> m_views;              // not owned: each belongs to its frame
    CMultiDocTemplate* m_template = nullptr; // not owned: the template owns the document
};
