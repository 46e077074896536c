#pragma once

#include <cstddef>
#include <span>
#include <vector>

class CLtItemStore;

// The tree as the chart shows it. An item is shown when no ancestor is
// collapsed, it lies in the focused branch (when one is focused), it is in
// the show-only set (when one is given) and it is not the hidden top item.
// A shown item hangs under its nearest shown ancestor, so hiding the top
// item makes its children the chart's roots, and a show-only set of summary
// items keeps their outline.
class CLtShownTree
{
public:
    void Build(const CLtItemStore& items);

    bool IsShown(int slot) const { return slot >= 0 && slot < static_cast<int>(m_shown.size()) && m_shown[static_cast<std::size_t>(slot)]; }
    int ParentOf(int slot) const { return m_parent[static_cast<std::size_t>(slot)]; }
    std::span<const int> ChildrenOf(int slot) const
    {
        const auto at = static_cast<std::size_t>(slot);
        return {m_childList.data() + m_childStart[at],
                static_cast<std::size_t>(m_childStart[at + 1] - m_childStart[at])};
    }
    int DepthOf(int slot) const { return m_depth[static_cast<std::size_t>(slot)]; }
    const std::vector<int>& Roots() const { return m_roots; }
    // Shown items in pre-order: every item before its children.
    const std::vector<int>& Order() const { return m_order; }

private:
    void ListChildren();

    std::vector<char> m_shown;
    std::vector<int> m_parent;
    std::vector<int> m_depth;
    // The shown children of every slot, one run after another: slot s's
    // from m_childStart[s] up to m_childStart[s + 1] in m_childList. One
    // list for all, rather than a list a parent.
    std::vector<int> m_childStart;
    std::vector<int> m_childList;
    std::vector<int> m_roots;
    std::vector<int> m_order;
};
