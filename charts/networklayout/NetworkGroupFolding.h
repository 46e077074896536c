#pragma once

#include "charts/networklayout/NetworkLayoutGrid.h"

#include <vector>

// Folding of the network chart's group list, which is ordered depth first:
// a node's sub-groups follow it one level deeper, up to the next node of
// its level or higher. Closing "Design" hides the headings and boxes of
// every group under it; focusing "Design" hides everything outside it.
namespace netlayout {

using GroupList = std::vector<SLayoutGroup>;

// The index of the last node of the branch at index (the node itself
// when it has no sub-groups).
int LastNodeOfBranch(const GroupList& groups, int index);
// Content shown, not closed; each direct sub-group shows its heading and,
// unless closed itself, is opened the same way.
void OpenGroup(GroupList& groups, int index);
// Closed, content hidden; every deeper node of its branch hides heading and content.
void CloseGroup(GroupList& groups, int index);
// The node alone has the focus; every node outside its branch is hidden.
void FocusOnGroup(GroupList& groups, int index);
int FindFocusedGroup(const GroupList& groups); // -1 none
// Clears the focus and shows every node outside the focused branch;
// returns the node that had the focus, -1 none.
int ClearFocus(GroupList& groups);
// When no direct sub-group is left (all omitted, or none): omitted with
// omit, else closed with content hidden.
void MarkEmptyGroup(GroupList& groups, int index, bool omit);
// Clears the has-hidden-content mark when a direct sub-group is not omitted.
void ClearHiddenMark(GroupList& groups, int index);
// The direct sub-groups of a node.
std::vector<int> DirectSubGroups(const GroupList& groups, int index);
// Every node shows heading and content; focus, hide and closed are cleared.
void ShowAllGroups(GroupList& groups);

} // namespace netlayout
