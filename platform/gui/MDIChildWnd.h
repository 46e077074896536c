#pragma once

#include "platform/CmdTarget.h"

#include <QMdiSubWindow>

#include <memory>

class CDocument;
class CMDIFrameWnd;
class CView;

// A document window inside the main frame's work area: a frame around one
// view. It is deleted when closed; closing the last frame of a document
// first asks the document about unsaved changes, then ends the document.
class CMDIChildWnd : public QMdiSubWindow, public CCmdTarget
{
public:
    CMDIChildWnd();
    ~CMDIChildWnd() override;

    // Puts the view into the frame, which owns it from then on.
    void SetView(CView* view);
    // Shows the active view's document in another view, which replaces the
    // active one: the new view joins the document before the old one
    // leaves it (so the document stays), then gets its initial update.
    void ReplaceView(std::unique_ptr<CView> view);
    CView* GetActiveView() const { return m_view; }
    CDocument* GetActiveDocument() const;
    CMDIFrameWnd* GetMDIFrame() const;

    // Shows the frame: showCommand 3 maximised, 0 hidden, anything else as
    // it is (-1 is the default request), and activates it.
    virtual void ActivateFrame(int showCommand = -1);
    // The document's title as the frame's caption.
    virtual void OnUpdateFrameTitle();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    CView* m_view = nullptr; // owned through the Qt parent chain (the frame's widget)
};
