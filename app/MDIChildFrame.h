#pragma once

#include "platform/gui/MDIChildWnd.h"

#include <QString>

// The frame of every chart window. The first chart opens maximised, later
// ones follow the state of the one before; the frame gives the entry field
// and the Undo and Redo buttons their tooltips, and sends help to the
// special state's topic while its view is in that state.
class CMDIChildFrame : public CMDIChildWnd
{
public:
    // Tooltips are cut to this length.
    static constexpr int kMaxToolTip = 80;

    CMDIChildFrame();

    // With the default request (-1) and no chart window active yet: maximised.
    void ActivateFrame(int showCommand = -1) override;
    // False while the active view is in its special state.
    bool IsFrameWnd() const;
    // The tooltip of a control or command: the entry field (Ctl::EntryField)
    // shows entryToolTip, Undo and Redo the document's descriptions. False
    // for other ids (their tooltips are their own).
    bool GetToolTipText(int id, const QString& entryToolTip, QString& text) const;
};
