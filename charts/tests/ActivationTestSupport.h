#pragma once

#include "charts/lumtreeview/ChartCommands.h"
#include "document/ProjectDocument.h"
#include "document/ViewUpdateHint.h"
#include "model/project/ProjectData.h"
#include "platform/Document.h"
#include "platform/gui/MDIFrameWnd.h"
#include "platform/gui/View.h"

#include <QCoreApplication>
#include <QString>

#include <gtest/gtest.h>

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

// A linked chart's view has posted one Resync on coming forward: coming
// forward again while the document tells its views of a change posts
// nothing, nor does it in a chart of its own.
inline void ExpectNoResyncInsideAnUpdateNorUnlinked(CView& view, CProjectDocument& document,
                                                    CResyncCountingFrame& frame)
{
    CActivatingView activating(view);
    document.AddView(activating);
    view.OnActivateView(false);
    document.UpdateAllViews(nullptr, Hint::RollupChanged);
    document.RemoveView(activating);
    QCoreApplication::processEvents();
    EXPECT_EQ(frame.resyncs, 1) << "an activation inside an update posts nothing";

    // A chart of its own has no plan to catch up with.
    document.GetProject().SetLinkPath(QString());
    view.OnActivateView(false);
    view.OnActivateView(true);
    QCoreApplication::processEvents();
    EXPECT_EQ(frame.resyncs, 1);
}
