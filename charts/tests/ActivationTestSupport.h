#pragma once

#include "charts/lumtreeview/ChartCommands.h"
#include "platform/Document.h"
#include "platform/gui/MDIFrameWnd.h"
#include "platform/gui/View.h"

// A main window that counts the Resync commands posted to it.
class CResyncCountingFrame : public CMDIFrameWnd
{
public:
    CResyncCountingFrame()
    {
        OnCommand(ChartCmd::Resync, [this] { ++resyncs; });
    }
    int resyncs = 0;
};

// A view of the document that activates another view while the document
// tells its views of a change.
class CActivatingView : public CDocumentView
{
public:
    explicit CActivatingView(CView& view) : m_view(view) {}
    void OnUpdate(CDocumentView*, int, CUpdateObject*) override { m_view.OnActivateView(true); }

private:
    CView& m_view;
};
