#pragma once

#include "platform/CmdTarget.h"

#include <QMdiSubWindow>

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
