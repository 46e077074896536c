/*
 * Opens, closes and focuses branches of a depth-first group list by setting flags on its nodes; no
 * node is added, removed or moved. Parenthood is not stored: a branch is worked out from the
 * levels of the nodes that follow its head, and opening, closing and focusing build on that range.
 * The state lives in the nodes' flags, so a call acts on what earlier calls left there.
 */
#include "charts/networklayout/NetworkGroupFolding.h"

namespace netlayout {

namespace {

bool IsValid(const GroupList& groups, int index)
{
    return index >= 0 && At(index) < groups.size();
}

} // namespace

// An invalid index comes back unchanged. With levels 1, 2, 3, 1, index 0 answers 2, since the scan
// stops at the first node that is not deeper.
int LastNodeOfBranch(const GroupList& groups, int index)
{
    if (!IsValid(groups, index))
        return index;
    const int level = groups[At(index)].level;
    int last = index;
    for (std::size_t i = At(index) + 1; i < groups.size() && groups[i].level > level; ++i)
        last = static_cast<int>(i);
    return last;
}

std::vector<int> DirectSubGroups(const GroupList& groups, int index)
{
    std::vector<int> children;
    if (!IsValid(groups, index))
        return children;
    const int level = groups[At(index)].level;
    const int last = LastNodeOfBranch(groups, index);
    // The shallowest level below the node counts as its direct sub-groups.
    int childLevel = -1;
    // Levels may skip: below a level 0 node, levels 2, 1, 1 give childLevel 1, so the leading
    // level 2 node is not returned.
    for (int i = index + 1; i <= last; ++i) {
        if (childLevel < 0 || groups[At(i)].level < childLevel)
            childLevel = groups[At(i)].level;
    }
    for (int i = index + 1; i <= last; ++i) {
        if (groups[At(i)].level == childLevel && childLevel > level)
            children.push_back(i);
    }
    return children;
}

void OpenGroup(GroupList& groups, int index)
{
    if (!IsValid(groups, index))
        return;
    groups[At(index)].contentShown = true;
    groups[At(index)].closed = false;
    // Children stand at higher indices than their parent, so the recursion ends. Nodes under a
    // closed child keep their flags.
    for (const int child : DirectSubGroups(groups, index)) {
        groups[At(child)].headerShown = true;
        if (!groups[At(child)].closed)
            OpenGroup(groups, child);
    }
}

void CloseGroup(GroupList& groups, int index)
{
    if (!IsValid(groups, index))
        return;
    groups[At(index)].closed = true;
    groups[At(index)].contentShown = false;
    const int last = LastNodeOfBranch(groups, index);
    // The closed flags of deeper nodes are left alone, so a later OpenGroup still finds which
    // sub-groups were closed on their own.
    for (int i = index + 1; i <= last; ++i) {
        groups[At(i)].headerShown = false;
        groups[At(i)].contentShown = false;
    }
}

void FocusOnGroup(GroupList& groups, int index)
{
    if (!IsValid(groups, index))
        return;
    const int last = LastNodeOfBranch(groups, index);
    for (std::size_t i = 0; i < groups.size(); ++i) {
        const int node = static_cast<int>(i);
        groups[i].focus = node == index;
        if (node < index || node > last) {
            groups[i].headerShown = false;
            groups[i].contentShown = false;
        }
    }
}

int FindFocusedGroup(const GroupList& groups)
{
    for (std::size_t i = 0; i < groups.size(); ++i) {
        if (groups[i].focus)
            return static_cast<int>(i);
    }
    return -1;
}

int ClearFocus(GroupList& groups)
{
    const int focused = FindFocusedGroup(groups);
    if (focused < 0)
        return -1;
    const int last = LastNodeOfBranch(groups, focused);
    for (std::size_t i = 0; i < groups.size(); ++i) {
        const int node = static_cast<int>(i);
        groups[i].focus = false;
        if (node < focused || node > last) {
            groups[i].headerShown = true;
            groups[i].contentShown = true;
        }
    }
    return focused;
}

void MarkEmptyGroup(GroupList& groups, int index, bool omit)
{
    if (!IsValid(groups, index))
        return;
    // A group without sub-groups passes this loop and counts as empty. The children's omitted
    // flags decide, so deeper groups must be marked first for emptiness to reach their parents.
    for (const int child : DirectSubGroups(groups, index)) {
        if (!groups[At(child)].omitted)
            return;
    }
    if (omit) {
        groups[At(index)].omitted = true;
    } else {
        groups[At(index)].contentShown = false;
        groups[At(index)].closed = true;
    }
}

void ClearHiddenMark(GroupList& groups, int index)
{
    if (!IsValid(groups, index))
        return;
    for (const int child : DirectSubGroups(groups, index)) {
        if (!groups[At(child)].omitted) {
            groups[At(index)].hiddenContent = false;
            return;
        }
    }
}

void ShowAllGroups(GroupList& groups)
{
    // The omitted and hiddenContent marks are not reset, so an omitted group still fails
    // ShowsBoxes afterwards.
    for (SLayoutGroup& group : groups) {
        group.headerShown = true;
        group.contentShown = true;
        group.focus = false;
        group.hidden = false;
        group.closed = false;
    }
}

} // namespace netlayout
