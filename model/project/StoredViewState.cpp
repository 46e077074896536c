/*
 * Edits the key lists that outlast a rebuild of the views. The selected and marked lists are
 * cleared, reduced and mapped together, while the two outline lists are cleared on their own.
 */
#include "model/project/StoredViewState.h"

#include <algorithm>

void CStoredViewState::ClearSelection()
{
    m_anchorKey = m_focusKey = CTaskKey::None();
    m_selected.Clear();
    m_marked.Clear();
}

void CStoredViewState::ClearOutline()
{
    m_collapsed.Clear();
    m_hidden.Clear();
}

void CStoredViewState::RemoveFromSelection(CTaskKey key)
{
    m_selected.RemoveFirst(key);
    m_marked.RemoveFirst(key);
}

void CStoredViewState::RemoveListFromSelection(const std::vector<CTaskKey>& keys)
{
    m_selected.RemoveFirstOfEach(keys);
    m_marked.RemoveFirstOfEach(keys);
}

void CStoredViewState::MapSelectionKeys(const std::vector<CTaskKey>& oldKeys,
                                        const std::vector<CTaskKey>& newKeys)
{
    // Keys past the end of the shorter list have no partner and are skipped. An old key stays
    // listed beside its new one.
    const size_t count = std::min(oldKeys.size(), newKeys.size());
    for (size_t n = 0; n < count; ++n) {
        if (m_selected.Contains(oldKeys[n]))
            m_selected.Append(newKeys[n]);
        if (m_marked.Contains(oldKeys[n]))
            m_marked.Append(newKeys[n]);
    }
}
