#include "lumtree/ShownTree.h"

#include "lumtree/ItemStore.h"

#include <utility>

namespace {

struct Visit {
    int slot;
    int attach; // the nearest shown ancestor, -1 at the top
};

} // namespace

void CLtShownTree::Build(const CLtItemStore& items)
{
    size_t count = static_cast<size_t>(items.SlotCount());
    m_shown.assign(count, 0);
    m_parent.assign(count, -1);
    m_depth.assign(count, 0);
    m_roots.clear();
    m_order.clear();

    int topItem = items.FirstTopLevel();
    std::vector<Visit> stack;
    int focus = items.SlotOf(items.focusRoot);
    if (focus >= 0) {
        stack.push_back({focus, -1});
    } else {
        std::vector<int> tops;
        for (int s = topItem; s >= 0; s = items.Node(s).nextSibling)
            tops.push_back(s);
        for (auto it = tops.rbegin(); it != tops.rend(); ++it)
            stack.push_back({*it, -1});
    }
    bool showOnly = items.ShowOnlyActive();
    while (!stack.empty()) {
        Visit v = stack.back();
        stack.pop_back();
        const CLtNode& node = items.Node(v.slot);
        bool hiddenTop = v.slot == topItem && !items.showRoot;
        bool visible = !hiddenTop && (!showOnly || node.showOnly);
        int attach = v.attach;
        if (visible) {
            size_t s = static_cast<size_t>(v.slot);
            m_shown[s] = 1;
            m_parent[s] = v.attach;
            m_depth[s] = v.attach < 0 ? 0 : m_depth[static_cast<size_t>(v.attach)] + 1;
            if (v.attach < 0)
                m_roots.push_back(v.slot);
            m_order.push_back(v.slot);
            attach = v.slot;
        }
        // A hidden top item never hides its children behind a collapse.
        if (node.collapsed && !hiddenTop)
            continue;
        for (int c = node.lastChild; c >= 0; c = items.Node(c).prevSibling)
            stack.push_back({c, attach});
    }
    ListChildren();
}

void CLtShownTree::ListChildren()
{
    // Counted by parent, then each parent's run begins where the last one's
    // ends; in pre-order a parent's children come in their order.
    const size_t count = m_parent.size();
    m_childStart.assign(count + 1, 0);
    for (const int slot : m_order)
        if (const int parent = m_parent[static_cast<size_t>(slot)]; parent >= 0)
            ++m_childStart[static_cast<size_t>(parent)];
    int start = 0;
    for (int& at : m_childStart)
        start += std::exchange(at, start);
    m_childList.resize(static_cast<size_t>(start));
    // Filled through each run's start, which then stands at the run's end:
    // one place on is the run's start again.
    for (const int slot : m_order)
        if (const int parent = m_parent[static_cast<size_t>(slot)]; parent >= 0)
            m_childList[static_cast<size_t>(m_childStart[static_cast<size_t>(parent)]++)] = slot;
    for (size_t at = count; at > 0; --at)
        m_childStart[at] = m_childStart[at - 1];
    m_childStart[0] = 0;
}
