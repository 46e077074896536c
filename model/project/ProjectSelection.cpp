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

void CProjectData::ClearSelection()
{
    m_anchorKey = m_focusKey = CTaskKey::None();
    m_selectedKeys.Clear();
    m_markedKeys.Clear();
}

void CProjectData::SetSelection(int anchor, int focus, const std::vector<int>& selected,
                                const std::vector<int>& marked)
{
    ClearSelection();
    SetAnchorTask(anchor);
    SetFocusTask(focus);
    StoreKeysOfRows(*this, selected, m_selectedKeys);
    StoreKeysOfRows(*this, marked, m_markedKeys);
}

void CProjectData::GetSelection(int& anchor, int& focus, std::vector<int>& selected, std::vector<int>& marked,
                                bool prune) const
{
    anchor = GetAnchorIndex();
    focus = GetFocusIndex();
    RowsOfKeys(*this, m_selectedKeys, selected);
    RowsOfKeys(*this, m_markedKeys, marked);
    if (!prune || marked.empty())
        return;
    // Children stand after their parents, so deciding from the last row to
    // the first settles every child before its summary task.
    QSet<int> kept(marked.begin(), marked.end());
    std::vector<int> rows(kept.begin(), kept.end());
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    for (int row : rows) {
        if (!IsSummaryTask(row))
            continue;
        for (int child = GetFirstChildIndex(row); child >= 0; child = NextSiblingIndex(child)) {
            if (!kept.contains(child)) {
                kept.remove(row);
                break;
            }
        }
    }
    marked.erase(std::remove_if(marked.begin(), marked.end(), [&](int row) { return !kept.contains(row); }),
                 marked.end());
}

bool CProjectData::IsTaskSelected(int i) const
{
    return GetTask(i) && m_selectedKeys.Contains(GetTaskUID(i));
}

void CProjectData::RemoveFromSelection(CTaskKey key)
{
    m_selectedKeys.RemoveFirst(key);
    m_markedKeys.RemoveFirst(key);
}

void CProjectData::RemoveListFromSelection(const std::vector<CTaskKey>& keys)
{
    m_selectedKeys.RemoveFirstOfEach(keys);
    m_markedKeys.RemoveFirstOfEach(keys);
}

void CProjectData::MapSelectionUIDs(const std::vector<CTaskKey>& oldKeys,
                                    const std::vector<CTaskKey>& newKeys)
{
    const size_t count = std::min(oldKeys.size(), newKeys.size());
    for (size_t n = 0; n < count; ++n) {
        if (m_selectedKeys.Contains(oldKeys[n]))
            m_selectedKeys.Append(newKeys[n]);
        if (m_markedKeys.Contains(oldKeys[n]))
            m_markedKeys.Append(newKeys[n]);
    }
}
