/*
 * Lets a value being typed take precedence over the chart's commands. OnCommandAfterEntry wraps a
 * handler so that it runs once the entry field has accepted its pending value, and EntryFieldTakes
 * hands the clipboard commands to the field. The update methods branch on the same typing test
 * before they look at the current box, the document or the clipboard.
 */
#include "charts/lumtreeview/LumTreeView.h"

#include "charts/lumtreeview/ChartCommands.h"
#include "document/ClipboardFormats.h"
#include "document/EntryField.h"
#include "document/ProjectDocument.h"
#include "platform/CmdTarget.h"

#include <QMimeData>

#include <utility>

// The entry field's turn before and during the commands: a typed value
// goes in before a command acts, and while a value is typed Copy, Cut and
// Paste act on it; and when Copy, Cut and Paste are offered.

void CLumTreeView::OnCommandAfterEntry(int id, std::function<void()> handler)
{
    // The handler moves into the closure, which outlives this call; if the field refuses its
    // value, the command is dropped.
    OnCommand(id, [handler = std::move(handler)] {
        if (EntryField().CommitIfEditing())
            handler();
    });
}

bool CLumTreeView::EntryFieldTakes(int command)
{
    CEntryField& entry = EntryField();
    if (!entry.IsBeingTypedInto())
        return false;
    switch (command) {
    case ChartCmd::Copy:
        entry.Copy();
        return true;
    case ChartCmd::Cut:
        entry.Cut();
        return true;
    case ChartCmd::PasteBefore:
        entry.Paste();
        return true;
    default:
        return false;
    }
}

void CLumTreeView::UpdateCopyCommand(CCmdUI& ui) const
{
    const CEntryField& entry = EntryField();
    const CProjectDocument* document = GetProjectDocument();
    // In a linked project a selection turns Copy off; a current box with nothing selected still
    // allows it.
    const bool linkedWithSelection =
        document != nullptr && document->IsLinked() && Chart().GetNextItem(LTGN::FIRSTSELECTED, 0) != 0;
    ui.Enable(entry.IsBeingTypedInto() ? entry.HasSelectedText()
                                       : m_currentItem != 0 && !linkedWithSelection);
}

bool CLumTreeView::CanPasteBeside() const
{
    const LumTreeHandle top = Chart().GetNextItem(LTGN::ROOT, 0);
    const CProjectDocument* document = GetProjectDocument();
    const QMimeData* data = ClipboardMimeData();
    const bool offered =
        MimeOffers(data, EClipboardFormat::TaskData) ||
        (document != nullptr && document->IsLinked() && MimeOffers(data, EClipboardFormat::Dara));
    // The top box is ruled out whatever the clipboard holds.
    return m_currentItem != 0 && m_currentItem != top && offered;
}

void CLumTreeView::UpdatePasteBefore(CCmdUI& ui) const
{
    if (!EntryField().IsBeingTypedInto()) {
        ui.Enable(CanPasteBeside());
        return;
    }
    const QMimeData* data = ClipboardMimeData();
    ui.Enable(data != nullptr && data->hasText());
}
