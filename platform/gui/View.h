#pragma once

#include "platform/CmdTarget.h"
#include "platform/Document.h"

#include <QWidget>

#include <vector>

class CMDIChildWnd;

// One window onto a document, living in a child frame. The frame owns the
// view (as its widget); the view registers with its document and leaves it
// when destroyed.
//
// Commands reach the active view first (see CMDIFrameWnd::GetCommandChain).
class CView : public QWidget, public CCmdTarget, public CDocumentView
{
public:
    explicit CView(QWidget* parent = nullptr);
    ~CView() override;

    CDocument* GetDocument() const { return m_document; }
    // Called by the template when the view is made for a document.
    void AttachDocument(CDocument* document);
    // Called by a document that is destroyed before its views.
    void DetachDocument() override { m_document = nullptr; }

    CMDIChildWnd* GetParentFrame() const;

    // After the view is made: builds its content from the document.
    virtual void OnInitialUpdate() { OnUpdate(nullptr, 0, nullptr); }
    // After a change of the document (hint as the document defines it).
    void OnUpdate(CDocumentView* sender, int hint, CUpdateObject* object) override;

    // Set while the view is in a state of its own that the frame treats
    // apart (help then goes to that state's topic, see CMDIChildFrame).
    virtual bool IsInSpecialState() const { return false; }

    // The view's frame became the active window (or stopped being it).
    virtual void OnActivateView(bool /*activate*/) {}

protected:
    // From now on the frame's activation reaches OnActivateView; a frame
    // active already activates the view at once. Nothing without a frame.
    void FollowFrameActivation();

private:
    CDocument* m_document = nullptr; // not owned
};

// The views of a document that are windows, in the order they were added.
std::vector<CView*> WindowViewsOf(const CDocument& document);
