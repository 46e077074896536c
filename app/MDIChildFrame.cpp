/*
 * Adapts a chart window to the state of its active view and document. The help command relies on
 * IsFrameWnd to detect the special state, and the main frame asks GetToolTipText for texts when it
 * refreshes its controls.
 */
#include "app/MDIChildFrame.h"

#include "app/CommandIds.h"
#include "app/FeatureSeams.h"
#include "app/ProjectDocumentSeam.h"
#include "platform/gui/MDIFrameWnd.h"
#include "platform/gui/View.h"
#include "platform/gui/WinApp.h"

#include <QMdiArea>

CMDIChildFrame::CMDIChildFrame()
{
    OnCommand(Cmd::Help, [this] {
        if (!IsFrameWnd())
            ShowHelpTopic(kHelpSpecialStateTopic);
        else if (CWinApp* app = AfxGetApp())
            app->OnCmdMsg(Cmd::Help);
    });
}

void CMDIChildFrame::ActivateFrame(int showCommand)
{
    QMdiArea* area = mdiArea();
    QMdiSubWindow* current = area ? area->currentSubWindow() : nullptr;
    // This window may already be the current one, which also counts as no other chart being
    // active. Otherwise -1 passes through to the base class.
    if (showCommand == -1 && (!current || current == this))
        showCommand = 3; // maximised
    CMDIChildWnd::ActivateFrame(showCommand);
}

bool CMDIChildFrame::IsFrameWnd() const
{
    const CView* view = GetActiveView();
    return !view || !view->IsInSpecialState();
}

bool CMDIChildFrame::GetToolTipText(int id, const QString& entryToolTip, QString& text) const
{
    CProjectDocumentSeam* document = ProjectDocumentSeamOf(GetActiveDocument());
    switch (id) {
    case Ctl::EntryField:
        text = entryToolTip;
        break;
    case Cmd::EditUndo:
        text = document ? document->GetUndoDescription() : QString();
        break;
    case Cmd::EditRedo:
        text = document ? document->GetRedoDescription() : QString();
        break;
    default:
        return false;
    }
    // Cuts whichever text was set above; a missing document gives empty Undo and Redo texts but
    // still returns true.
    text.truncate(kMaxToolTip);
    return true;
}
