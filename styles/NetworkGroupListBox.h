#pragma once

#include "styles/NetworkGroupList.h"

#include <QString>

#include <array>

class CCheckListWindow;

// The group nodes as a dialog shows them: one check list item per node,
// indented four blanks per level, checked while the group is shown. With
// null names a group without a name shows the name of its level's group
// of tasks without a value ("(none)"): nullNames[0] for level 0, [1] for
// level 1, [2] for deeper levels. Excluded nodes are left out. Each item
// points at its node.
void FillGroupListBox(const CNetworkGroupList& list, CGroupExclusions excluded, CCheckListWindow& box,
                      bool useNullNames, const std::array<QString, 3>& nullNames);
// Each listed node is hidden when its item is not checked. Items whose
// node is no longer in the list (it was rebuilt since the box was filled)
// are passed over.
void ReadGroupListChecks(CNetworkGroupList& list, const CCheckListWindow& box);
