/*
 * Runs Do and Undo for actions that change one view's style: whole snapshots, a box offset, and
 * the boxes and lock flag of a network grid. An action keeps the view's name and looks the style
 * up again on each run, so once the view is deleted a style edit does nothing instead of using a
 * dangling pointer. Snapshot and offset actions make their view current before they broadcast a
 * hint; grid actions write the layout boxes directly. Actions created already done skip their
 * first Do, since the change is in place by then.
 */
#include "document/ViewActions.h"

#include "document/ProjectDocument.h"
#include "document/ViewUpdateHint.h"
#include "styles/ViewList.h"
#include "styles/ViewStyle.h"

#include <algorithm>

namespace {

// The network view style of that name; null when it is gone or of another kind.
CNetworkViewStyle* NetworkStyle(CProjectDocument& document, const QString& name)
{
    // dynamic_cast passes null through, so an unknown name and a view of another kind both end as
    // null.
    return dynamic_cast<CNetworkViewStyle*>(document.GetViewList().FindViewByName(name));
}

} // namespace

void ShiftGridLines(CNetworkViewStyle& style, const SGridLines& lines, int count, bool rows)
{
    // lines.count, not the count argument, decides whether there is anything to shift. Callers
    // negate the count to close lines, so an unused side at -1 can arrive here as +1 and would
    // move boxes without this test.
    if (lines.count <= 0)
        return;
    for (SNetworkLayoutBox& box : style.LayoutBoxes()) {
        int& line = rows ? box.row : box.column;
        const bool inGroup = lines.group == SGridLines::kAny || box.rowGroup == lines.group;
        const bool inBand = lines.band == SGridLines::kAny || box.columnBand == lines.band;
        // With lines at 3 and a count of -2, a box at 6 goes to 4, while one at 4 would land on 2
        // and is held at 3.
        if (inGroup && inBand && line >= lines.at)
            line = std::max(line + count, lines.at);
    }
}

bool MakeViewCurrent(CProjectDocument& document, const QString& viewName)
{
    CViewList& views = document.GetViewList();
    if (views.GetCurrentViewName() != viewName) {
        views.SetCurrentViewName(viewName);
        return true;
    }
    document.UpdateAllViews(nullptr, Hint::BeforeChange);
    return false;
}

// --- Snapshots ----------------------------------------------------------------------

void CTaskListAction::Do(CProjectDocument& document)
{
    if (m_alreadyDone) {
        // Only the first Do is skipped; a later Redo has to load the After snapshot.
        m_alreadyDone = false;
        return;
    }
    Apply(document, m_key.After());
}

void CTaskListAction::Apply(CProjectDocument& document, CSnapshotKey key)
{
    CViewStyle* style = document.GetViewList().FindViewByName(m_viewName);
    if (style == nullptr)
        return; // the view is gone: nothing to give back
    MakeViewCurrent(document, m_viewName);
    style->RefreshBuffer(m_refreshKeys);
    style->ApplySnapshot(key, 0);
    // ChangedTaskKey() prefers the list, so the first refresh key names the task only when the
    // hint list is empty.
    CViewUpdateHint record(Hint::ShowCurrentView,
                           m_refreshKeys.empty() ? -1 : static_cast<int>(m_refreshKeys.front().Value()));
    record.m_keys = m_hintKeys;
    document.UpdateAllViews(nullptr, Hint::ShowCurrentView, &record);
    document.ShowRefreshStatus();
}

void CTaskListAction::Discard(CProjectDocument& document)
{
    // The style holds both snapshots, so both keys have to be removed from it; without the style
    // there is nothing to release.
    if (CViewStyle* style = document.GetViewList().FindViewByName(m_viewName)) {
        style->RemoveSnapshot(m_key);
        style->RemoveSnapshot(m_key.After());
    }
}

// --- Position Box -------------------------------------------------------------------

CPositionBoxAction::CPositionBoxAction(QString viewName, CTaskKey key, BoxOffsetAxis axis, int oldOffset,
                                       int newOffset)
    : m_viewName(std::move(viewName)), m_key(key), m_axis(axis), m_oldOffset(std::max(oldOffset, 0)),
      m_newOffset(std::max(newOffset, 0))
{
}

void CPositionBoxAction::Apply(CProjectDocument& document, int offset)
{
    if (MakeViewCurrent(document, m_viewName)) {
        document.UpdateAllViews(nullptr, Hint::ShowCurrentView);
        return;
    }
    CViewUpdateHint record(Hint::BoxMoved, static_cast<int>(m_key.Value()));
    record.SetMovedAxis(m_axis);
    record.m_value = offset;
    document.UpdateAllViews(nullptr, Hint::BoxMoved, &record);
}

// --- Network grid ---------------------------------------------------------------------

CNetworkViewStyle* CNetworkGridAction::Style(CProjectDocument& document) const
{
    return NetworkStyle(document, m_viewName);
}

void CNetworkGridAction::LayoutChanged(CProjectDocument& document, const std::vector<CTaskKey>& keys)
{
    CViewUpdateHint record(Hint::NetworkLayout, keys.empty() ? -1 : static_cast<int>(keys.front().Value()));
    record.m_keys = keys;
    document.UpdateAllViews(nullptr, Hint::NetworkLayout, &record);
}

QString CInsertRowColumnAction::GetDescription() const
{
    const bool column = m_rows.count <= 0;
    if (m_insert)
        return column ? QStringLiteral("Insert Column") : QStringLiteral("Insert Row");
    return column ? QStringLiteral("Delete Column") : QStringLiteral("Delete Row");
}

void CInsertRowColumnAction::Change(CProjectDocument& document, bool insert)
{
    CNetworkViewStyle* style = Style(document);
    if (style == nullptr)
        return;
    // An insert locks the boxes where they are, so that the next layout
    // keeps the opened lines; taking it back gives the flag it had.
    if (m_insert)
        style->SetLocked(insert || m_savedLock);
    // The insert argument gives the direction, m_insert the kind of action: undoing an insert of 2
    // rows at 3 passes -2 and brings a box from 6 back to 4.
    ShiftGridLines(*style, m_rows, insert ? m_rows.count : -m_rows.count, true);
    ShiftGridLines(*style, m_columns, insert ? m_columns.count : -m_columns.count, false);
    LayoutChanged(document);
}

void CInsertTaskAction::PlaceNewTask(CProjectDocument& document, bool done)
{
    CNetworkViewStyle* style = NetworkStyle(document, m_viewName);
    if (style == nullptr)
        return;
    std::vector<SNetworkLayoutBox>& boxes = style->LayoutBoxes();
    const int uid = static_cast<int>(GetNewKey().Value());
    // Drops a box the task may already have, so that Redo adds no second one and Undo takes the
    // new box out before its lines close.
    std::erase_if(boxes, [uid](const SNetworkLayoutBox& box) { return box.uid == uid; });
    ShiftGridLines(*style, m_rows, done ? m_rows.count : -m_rows.count, true);
    ShiftGridLines(*style, m_columns, done ? m_columns.count : -m_columns.count, false);
    style->SetLocked(done || m_savedLock);
    // The box is added after the shift; in a cell at row 3, with a row opened at 3, it would
    // otherwise be pushed to 4. The band is passed before the group, the reverse of SNetworkCell.
    if (done)
        boxes.push_back(SNetworkLayoutBox{uid, m_cell.band, m_cell.group, m_cell.row, m_cell.column});
}

void CLayoutTasksAction::Do(CProjectDocument& document)
{
    if (m_alreadyDone) {
        m_alreadyDone = false;
        return;
    }
    Place(document, m_newCells);
}

void CLayoutTasksAction::Place(CProjectDocument& document, const std::vector<SCell>& cells)
{
    CNetworkViewStyle* style = Style(document);
    if (style == nullptr)
        return;
    // Keys and cells pair by index; keys beyond the end of the cells keep their place.
    for (size_t n = 0; n < m_keys.size() && n < cells.size(); ++n) {
        const int uid = static_cast<int>(m_keys[n].Value());
        for (SNetworkLayoutBox& box : style->LayoutBoxes())
            if (box.uid == uid) {
                box.row = cells[n].row;
                box.column = cells[n].column;
            }
        // The saved positions take the same cell as the boxes, so that the two agree on where a
        // task sits.
        for (SSavedPosition& position : style->SavedPositions())
            if (position.uid == uid) {
                position.row = cells[n].row;
                position.column = cells[n].column;
            }
    }
    LayoutChanged(document, m_keys);
}

void CLockBoxPositionsAction::Do(CProjectDocument& document)
{
    if (CNetworkViewStyle* style = Style(document))
        style->SetLocked(true);
}

void CLockBoxPositionsAction::Undo(CProjectDocument& document)
{
    // No earlier flag is kept, so the action presumes that the positions were unlocked before Do.
    if (CNetworkViewStyle* style = Style(document))
        style->SetLocked(false);
}

void CUnlockBoxPositionsAction::Do(CProjectDocument& document)
{
    CNetworkViewStyle* style = Style(document);
    if (style == nullptr)
        return;
    style->SetLocked(false);
    LayoutChanged(document);
}

void CUnlockBoxPositionsAction::Undo(CProjectDocument& document)
{
    CNetworkViewStyle* style = Style(document);
    if (style == nullptr)
        return;
    style->SetLocked(true);
    style->SavedPositions() = m_positions;
    LayoutChanged(document);
}
