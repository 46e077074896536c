/*
 * Moves network chart boxes and takes the move back by writing one of two complete states, before
 * or after, into the named view. Do first keeps what Undo will need, then runs Apply with the
 * after state; Undo runs the same Apply with the before state. Apply changes task fields first,
 * then the view's lock and cells, and last sends the views a layout hint.
 */
#include "document/BoxCellsAction.h"

#include "document/ProjectDocument.h"
#include "document/ViewUpdateHint.h"
#include "platform/UiServices.h"
#include "styles/NetworkViewStyle.h"
#include "styles/ViewList.h"

CBoxCellsAction::CBoxCellsAction(QString viewName, QString description, std::vector<CTaskKey> keys,
                                 SState before, SState after, std::vector<SFieldChange> fields)
    : m_viewName(std::move(viewName)), m_description(std::move(description)), m_moved(std::move(keys)),
      m_before(std::move(before)), m_after(std::move(after)), m_fields(std::move(fields))
{
}

QString CBoxCellsAction::MoveDescription(std::size_t boxes)
{
    return boxes == 1 ? QStringLiteral("Move Task") : QStringLiteral("Move Tasks");
}

void CBoxCellsAction::Do(CProjectDocument& document)
{
    // Both keepers read the project before Apply overwrites it; taken later, they would hold the
    // moved values.
    m_linked.KeepBefore(document.GetProject(), m_fields);
    m_fieldsBefore.KeepBefore(document.GetProject(), ChangedKeys(m_fields));
    Apply(document, m_after, true);
    m_fieldsBefore.DropUnchanged(document.GetProject());
}

// A missing view returns before any field or cell is touched. On an unlinked Undo, Restore runs
// first, and the before texts are written only if it answers false.
void CBoxCellsAction::Apply(CProjectDocument& document, const SState& state, bool after) const
{
    auto* style = dynamic_cast<CNetworkViewStyle*>(document.GetViewList().FindViewByName(m_viewName));
    if (style == nullptr) {
        UiServices().MessageBox(QStringLiteral("The view '%1' no longer exists: %2 changed nothing.")
                                    .arg(m_viewName, GetDescription()));
        return;
    }
    // The fields first: the layout then places the boxes by their new values.
    // Unlinked, Undo gives back the stored values themselves.
    if (after || document.IsLinked() || !m_fieldsBefore.Restore(document))
        for (const SFieldChange& change : m_fields)
            document.ApplyFieldChange(change.key, change.field, after ? change.after : change.before);
    if (!after)
        m_linked.Restore(document);
    style->SetLocked(state.locked);
    // The cells are replaced whole, not merged, so a position that state.cells lacks is gone from
    // the view.
    style->SavedPositions() = state.cells;
    style->SetChanged(true);
    document.SetModifiedFlag();
    // The views lay the chart out again from the saved cells.
    CViewUpdateHint record(Hint::NetworkLayout,
                           m_moved.empty() ? -1 : static_cast<int>(m_moved.front().Value()));
    // For moved keys 7 and 9 the hint is built with 7 while m_keys carries both; without keys it
    // is built with -1.
    record.m_keys = m_moved;
    record.m_count = 1;
    document.UpdateAllViews(nullptr, Hint::NetworkLayout, &record);
}
