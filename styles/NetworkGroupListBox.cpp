/*
 * Carries the shown or hidden state of group nodes into a check list and back, with the node's
 * address as the link between an item and its node.
 */
#include "styles/NetworkGroupListBox.h"

#include "platform/DataExchange.h"

#include <algorithm>

void FillGroupListBox(const CNetworkGroupList& list, CGroupExclusions excluded, CCheckListWindow& box,
                      bool useNullNames, const std::array<QString, 3>& nullNames)
{
    box.SetRedraw(false);
    box.ResetContent();
    for (const auto& node : list) {
        if (std::find(excluded.begin(), excluded.end(), node.get()) != excluded.end())
            continue;
        QString name = node->name;
        // The clamp keeps the index within the three names, so a node at level 5 takes
        // nullNames[2].
        if (useNullNames && name.isEmpty())
            name = nullNames[static_cast<std::size_t>(std::clamp(node->level, 0, 2))];
        const int index = box.AddString(QString(4 * std::max(node->level, 0), u' ') + name);
        box.SetItemDataPtr(index, node.get());
        box.SetCheck(index, !node->hidden);
    }
    box.SetRedraw(true);
}

void ReadGroupListChecks(CNetworkGroupList& list, const CCheckListWindow& box)
{
    for (int i = 0; i < box.GetCount(); ++i) {
        const void* data = box.GetItemDataPtr(i);
        // The item's pointer is only compared, never followed, because its node may have been
        // freed since the box was filled.
        const auto it =
            std::find_if(list.begin(), list.end(), [&](const auto& node) { return node.get() == data; });
        if (it != list.end())
            (*it)->hidden = !box.GetCheck(i);
    }
}
