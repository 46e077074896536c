/*
 * Keeps the selection as task keys and hands it back as row indexes. SetSelection turns rows into
 * keys, and GetSelection looks each key up again with FindTaskIndex, so it answers the rows the
 * tasks have at the time of the call. A key for which no row is found is left out of the result
 * but stays in the stored list.
 */
#include "model/project/ProjectData.h"

#include <QSet>

#include <algorithm>
#include <functional>

namespace {

void StoreKeysOfRows(const CProjectData& project, const std::vector<int>& rows, CKeyList& keys)
{
    for (int row : rows)
        if (project.GetTask(row))
            keys.Append(project.GetTaskUID(row));
}

void RowsOfKeys(const CProjectData& project, const CKeyList& keys, std::vector<int>& rows)
{
    rows.clear();
    for (CTaskKey key : keys.Keys()) {
        const int row = project.FindTaskIndex(key);
        if (row >= 0)
            rows.push_back(row);
    }
}

} // namespace

void CProjectData::SetSelection(int anchor, int focus, const std::vector<int>& selected,
                                const std::vector<int>& marked)
{
    // StoreKeysOfRows only appends, so the old keys have to go before the new ones are stored.
    ClearSelection();
    SetAnchorTask(anchor);
    SetFocusTask(focus);
    StoreKeysOfRows(*this, selected, m_viewState.Selected());
    StoreKeysOfRows(*this, marked, m_viewState.Marked());
}

void CProjectData::GetSelection(int& anchor, int& focus, std::vector<int>& selected, std::vector<int>& marked,
                                bool prune) const
{
    anchor = GetAnchorIndex();
    focus = GetFocusIndex();
    RowsOfKeys(*this, m_viewState.Selected(), selected);
    RowsOfKeys(*this, m_viewState.Marked(), marked);
    if (!prune || marked.empty())
        return;
    // Children stand after their parents, so deciding from the last row to
    // the first settles every child before its summary task.
    QSet<int> kept(marked.begin(), marked.end());
    std::vector<int> rows(kept.begin(), kept.end());
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    for (int row : rows) {
        // Only a summary row can lose its mark. With summary 3 over children 4 and 5, marking 3
        // and 4 leaves just 4; a marked summary above 3 then finds 3 missing and loses its mark
        // too.
        if (!IsSummaryTask(row))
            continue;
        for (int child = GetFirstChildIndex(row); child >= 0; child = NextSiblingIndex(child)) {
            if (!kept.contains(child)) {
                kept.remove(row);
                break;
            }
        }
    }
    // Erasing in place keeps the caller's order of the marks, which the sorted copy has lost.
    marked.erase(std::remove_if(marked.begin(), marked.end(), [&](int row) { return !kept.contains(row); }),
                 marked.end());
}

bool CProjectData::IsTaskSelected(int i) const
{
    return GetTask(i) && m_viewState.Selected().Contains(GetTaskUID(i));
}
