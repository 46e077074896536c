#include "document/MoveActions.h"

#include "document/ProjectDocument.h"
#include "document/ViewUpdateHint.h"
#include "styles/NetworkViewStyle.h"
#include "styles/ViewList.h"

#include <algorithm>
#include <cstdint>

namespace {

// The box of a task in the style's copy of the layout grid, made when the
// task has none yet.
SNetworkLayoutBox& BoxOfTask(CNetworkViewStyle& style, int uid)
{
    std::vector<SNetworkLayoutBox>& boxes = style.LayoutBoxes();
    const auto found = std::find_if(boxes.begin(), boxes.end(),
                                    [uid](const SNetworkLayoutBox& box) { return box.uid == uid; });
    if (found != boxes.end())
        return *found;
    boxes.push_back(SNetworkLayoutBox{uid, 0, 0, -1, -1});
    return boxes.back();
}

int UidOf(CTaskKey key)
{
    return static_cast<int>(key.Value());
}

} // namespace

// --- The grid step ---------------------------------------------------------------------

void CNetworkBoxMove::Apply(CProjectDocument& document, CNetworkViewStyle& style, bool done,
                            const std::function<CTaskKey(CTaskKey)>& keyOf,
                            const std::vector<CTaskKey>& copies, bool withFields) const
{
    // The fields first: each change is laid out at once by the views, which
    // keep the cells they show in the style, so the cells below must come
    // after them to stay.
    for (const STaskFieldChange& change : m_fields) {
        const CTaskKey key = done ? keyOf(change.key) : change.key;
        if (withFields && !key.IsNone())
            document.ApplyFieldChange(key, change.field, done ? change.after : change.before);
    }
    if (!done && withFields)
        m_linked.Restore(document);
    if (done) {
        // Locked, the next layout keeps every box in the cell it has now.
        style.SetLocked(true);
        ShiftGridLines(style, m_rows, m_rows.count, true);
        ShiftGridLines(style, m_columns, m_columns.count, false);
        for (const SBox& moved : m_boxes) {
            const CTaskKey key = keyOf(moved.key);
            if (key.IsNone())
                continue;
            SNetworkLayoutBox& box = BoxOfTask(style, UidOf(key));
            box.rowGroup = moved.after.group;
            box.columnBand = moved.after.band;
            box.row = moved.after.row;
            box.column = moved.after.column;
        }
    } else {
        ShiftGridLines(style, m_rows, -m_rows.count, true);
        ShiftGridLines(style, m_columns, -m_columns.count, false);
        std::erase_if(style.LayoutBoxes(), [&copies](const SNetworkLayoutBox& box) {
            return std::find(copies.begin(), copies.end(), CTaskKey(static_cast<std::uint32_t>(box.uid))) !=
                   copies.end();
        });
        for (const SBox& moved : m_boxes) {
            SNetworkLayoutBox& box = BoxOfTask(style, UidOf(moved.key));
            box.rowGroup = moved.before.group;
            box.columnBand = moved.before.band;
            box.row = moved.before.row;
            box.column = moved.before.column;
        }
        style.SetLocked(m_savedLock);
    }
    style.SetChanged(true);
}

void CNetworkBoxMove::KeepBefore(const CProjectData& project)
{
    m_linked.KeepBefore(project, m_fields);
    m_fieldsBefore.KeepBefore(project, ChangedKeys(m_fields));
}

bool CNetworkBoxMove::RestoreKept(CProjectDocument& document) const
{
    // A linked chart's Undo types the exact old texts through the plan
    // instead (Apply, with the plan's consequences after them).
    return !document.IsLinked() && m_fieldsBefore.Restore(document);
}

bool CNetworkBoxMove::MovesSchedule() const
{
    return std::any_of(m_fields.begin(), m_fields.end(), [](const STaskFieldChange& change) {
        return CProjectDocument::FieldMovesSchedule(change.field);
    });
}

std::vector<CTaskKey> CNetworkBoxMove::Keys() const
{
    std::vector<CTaskKey> keys;
    keys.reserve(m_boxes.size());
    for (const SBox& box : m_boxes)
        keys.push_back(box.key);
    return keys;
}

// --- Move Tasks --------------------------------------------------------------------------

namespace {

std::vector<CNetworkBoxMove::SBox> BoxesOfMove(const std::vector<CTaskKey>& keys, int group, int band,
                                               const std::vector<CLayoutTasksAction::SCell>& newCells,
                                               const std::vector<SNetworkCell>& oldCells)
{
    std::vector<CNetworkBoxMove::SBox> boxes;
    for (std::size_t n = 0; n < keys.size() && n < newCells.size() && n < oldCells.size(); ++n)
        boxes.push_back(
            {keys[n], oldCells[n], SNetworkCell{group, band, newCells[n].row, newCells[n].column}});
    return boxes;
}

} // namespace

CMoveTasksAction::CMoveTasksAction(QString viewName, std::vector<CTaskKey> keys, int group, int band,
                                   std::vector<CLayoutTasksAction::SCell> newCells,
                                   std::vector<SNetworkCell> oldCells, SGridLines rows, SGridLines columns,
                                   bool savedLock, std::vector<STaskFieldChange> fields)
    : CNetworkGridAction(std::move(viewName)), m_keys(keys),
      m_move(BoxesOfMove(keys, group, band, newCells, oldCells), rows, columns, savedLock, std::move(fields))
{
}

QString CMoveTasksAction::GetDescription() const
{
    return m_keys.size() == 1 ? QStringLiteral("Move Task") : QStringLiteral("Move Tasks");
}

void CMoveTasksAction::Perform(CProjectDocument& document, bool done)
{
    CNetworkViewStyle* style = Style(document);
    if (style == nullptr)
        return;
    // Undo gives the fields' stored values back, not their texts.
    if (done)
        m_move.KeepBefore(document.GetProject());
    const bool restored = !done && m_move.RestoreKept(document);
    m_move.Apply(
        document, *style, done, [](CTaskKey key) { return key; }, {}, !restored);
    if (done)
        m_move.DropUnchanged(document.GetProject());
    document.SetModifiedFlag();
    if (!m_move.MovesSchedule()) {
        LayoutChanged(document, m_keys);
        return;
    }
    std::vector<int> rows;
    for (const CTaskKey key : m_keys)
        rows.push_back(document.GetProject().FindTaskIndex(key));
    document.RecalculateSchedule(rows);
    CViewUpdateHint record(Hint::Reformat, m_keys.empty() ? -1 : UidOf(m_keys.front()));
    record.m_keys = m_keys;
    document.UpdateAllViews(nullptr, Hint::Reformat, &record);
}

// --- Moving boxes with their tasks -------------------------------------------------------------

void CMoveNetworkItemsAction::SecondClassStep(CProjectDocument& document, bool done)
{
    auto* style = dynamic_cast<CNetworkViewStyle*>(document.GetViewList().FindViewByName(m_viewName));
    if (style == nullptr)
        return;
    if (done) {
        // A copied task's box is the new task's; a moved task keeps its
        // key. Copies are known by their place in the list: when a task
        // could not be copied, no box or field of a copy is touched rather
        // than an original's.
        const std::vector<CTaskKey>& results = GetNewKeys();
        m_copies.clear();
        if (m_copy && results.size() == m_keys.size())
            m_copies = results;
    }
    // A copy's fields went to the copies, which Undo takes away with their
    // tasks, so the originals have nothing to get back; a moved task gets
    // its stored values back, not the texts its box showed.
    if (done && !m_copy)
        m_move.KeepBefore(document.GetProject());
    const bool restored = !done && !m_copy && m_move.RestoreKept(document);
    const std::vector<CTaskKey>& keys = m_keys;
    const std::vector<CTaskKey>& copies = m_copies;
    const bool copy = m_copy;
    m_move.Apply(
        document, *style, done,
        [&keys, &copies, copy](CTaskKey key) {
            if (!copy)
                return key;
            const auto at = std::find(keys.begin(), keys.end(), key);
            if (copies.empty() || at == keys.end())
                return CTaskKey::None();
            return copies[static_cast<std::size_t>(at - keys.begin())];
        },
        copies, done || (!m_copy && !restored));
    if (done && !m_copy)
        m_move.DropUnchanged(document.GetProject());
}
