/*
 * Puts a network view's lock and saved cells into a given state and has the views lay the chart
 * out again. The state replaces all saved cells instead of shifting the moved ones, so applying it
 * twice gives the same cells as once.
 */
#include "document/MoveBoxesAction.h"

#include "document/ProjectDocument.h"
#include "document/ViewUpdateHint.h"
#include "platform/UiServices.h"
#include "styles/NetworkViewStyle.h"
#include "styles/ViewList.h"

CMoveBoxesAction::CMoveBoxesAction(QString viewName, std::vector<CTaskKey> moved, SState before, SState after)
    : m_viewName(std::move(viewName)), m_moved(std::move(moved)), m_before(std::move(before)),
      m_after(std::move(after))
{
}

QString CMoveBoxesAction::GetDescription() const
{
    return m_moved.size() == 1 ? QStringLiteral("Move Task") : QStringLiteral("Move Tasks");
}

void CMoveBoxesAction::Apply(CProjectDocument& document, const SState& state) const
{
    auto* style = dynamic_cast<CNetworkViewStyle*>(document.GetViewList().FindViewByName(m_viewName));
    // Null also when the name now belongs to another kind of view; the document is then not marked
    // modified.
    if (style == nullptr) {
        UiServices().MessageBox(QStringLiteral("The view '%1' no longer exists: %2 changed nothing.")
                                    .arg(m_viewName, GetDescription()));
        return;
    }
    style->SetLocked(state.locked);
    style->SavedPositions() = state.cells;
    style->SetChanged(true);
    document.SetModifiedFlag();
    // The views lay the chart out again from the saved cells.
    CViewUpdateHint record(Hint::NetworkLayout,
                           m_moved.empty() ? -1 : static_cast<int>(m_moved.front().Value()));
    // The constructor got only the first moved task, or -1 for none; the whole list goes here.
    record.m_keys = m_moved;
    record.m_count = 1;
    document.UpdateAllViews(nullptr, Hint::NetworkLayout, &record);
}
