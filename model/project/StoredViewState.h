#pragma once

#include "model/project/KeyList.h"
#include "model/project/TaskKey.h"

#include <vector>

// What the chart file keeps of the views, by task key so that it survives
// tasks moving: the anchor (the current box or row), the focused branch,
// the selected tasks, the marked tasks (a linked plan's tasks still to be
// fetched), and the outline's collapsed and hidden tasks. The views write
// it before a rebuild and read it back after; the project element of the
// chart file writes and reads it. Everything else a view shows (its chart
// items, border keys, scroll position) stays with the view.
class CStoredViewState
{
public:
    CTaskKey AnchorKey() const { return m_anchorKey; }
    void SetAnchorKey(CTaskKey key) { m_anchorKey = key; }
    CTaskKey FocusKey() const { return m_focusKey; }
    void SetFocusKey(CTaskKey key) { m_focusKey = key; }

    CKeyList& Selected() { return m_selected; }
    const CKeyList& Selected() const { return m_selected; }
    CKeyList& Marked() { return m_marked; }
    const CKeyList& Marked() const { return m_marked; }
    CKeyList& Collapsed() { return m_collapsed; }
    const CKeyList& Collapsed() const { return m_collapsed; }
    CKeyList& Hidden() { return m_hidden; }
    const CKeyList& Hidden() const { return m_hidden; }

    // Anchor and focus none, no task selected or marked.
    void ClearSelection();
    // No task collapsed or hidden.
    void ClearOutline();
    // The first occurrence of each key leaves the selected and marked lists.
    void RemoveFromSelection(CTaskKey key);
    void RemoveListFromSelection(const std::vector<CTaskKey>& keys);
    // For each pair whose old key is selected or marked, the new key is too.
    void MapSelectionKeys(const std::vector<CTaskKey>& oldKeys, const std::vector<CTaskKey>& newKeys);

private:
    CTaskKey m_anchorKey;
    CTaskKey m_focusKey;
    CKeyList m_selected;
    CKeyList m_marked;
    CKeyList m_collapsed;
    CKeyList m_hidden;
};
