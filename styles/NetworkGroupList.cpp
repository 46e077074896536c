/*
 * Searches, moves and copies a group tree held as a flat list, each node followed by its
 * subgroups. Structure comes from the levels alone: a parent is the nearest earlier node of a
 * lower level, and a block is a node with the deeper ones right after it. Positions are plain
 * indexes, so those found before a move or insertion may be wrong after it; a search without a
 * result gives kNoGroup.
 */
#include "styles/NetworkGroupList.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace {

bool IsPosition(const CNetworkGroupList& list, int position)
{
    return position >= 0 && position < static_cast<int>(list.size());
}

const CNetworkGroupNode& At(const CNetworkGroupList& list, int position)
{
    return *list[static_cast<std::size_t>(position)];
}

bool IsExcluded(CGroupExclusions excluded, const CNetworkGroupNode* node)
{
    return std::find(excluded.begin(), excluded.end(), node) != excluded.end();
}

} // namespace

// With the levels 0, 1, 2, 2, 1, position 3 passes its sibling at 2 and finds its parent at 1.
int FindParentGroup(const CNetworkGroupList& list, int position)
{
    if (!IsPosition(list, position))
        return kNoGroup;
    const int level = At(list, position).level;
    for (int i = position - 1; i >= 0; --i) {
        if (At(list, i).level < level)
            return i;
    }
    return kNoGroup;
}

int FindSiblingGroup(const CNetworkGroupList& list, int position, CGroupExclusions excluded, bool backwards)
{
    if (!IsPosition(list, position))
        return kNoGroup;
    const int level = At(list, position).level;
    const int step = backwards ? -1 : 1;
    for (int i = position + step; IsPosition(list, i); i += step) {
        const CNetworkGroupNode& node = At(list, i);
        // A lower level means the parent's block has been left, so there are no more siblings.
        // Deeper and excluded nodes are just stepped over.
        if (node.level < level)
            return kNoGroup;
        if (node.level == level && !IsExcluded(excluded, &node))
            return i;
    }
    return kNoGroup;
}

bool HasPrevSiblingGroup(const CNetworkGroupList& list, int position, CGroupExclusions excluded)
{
    return FindSiblingGroup(list, position, excluded, true) != kNoGroup;
}

bool HasNextSiblingGroup(const CNetworkGroupList& list, int position, CGroupExclusions excluded)
{
    return FindSiblingGroup(list, position, excluded, false) != kNoGroup;
}

// The position after the last subgroup. With the levels 0, 1, 2, 2, 1, position 1 gives 4; a
// position outside the list comes back as it is.
int GroupBlockEnd(const CNetworkGroupList& list, int position)
{
    if (!IsPosition(list, position))
        return position;
    const int level = At(list, position).level;
    int end = position + 1;
    while (IsPosition(list, end) && At(list, end).level > level)
        ++end;
    return end;
}

// The target is a position in the list before the move. Levels are not adapted, so it should be
// the start of a sibling's block or the end of one, as it is for MoveGroupUp and MoveGroupDown.
bool MoveGroupBlock(CNetworkGroupList& list, int position, int target)
{
    const int count = static_cast<int>(list.size());
    if (!IsPosition(list, position) || target < 0 || target > count || target == position)
        return false;
    const int end = GroupBlockEnd(list, position);
    if (target > position && target <= end)
        return false; // inside the block, or right after it: nowhere to go
    CNetworkGroupList block;
    std::move(list.begin() + position, list.begin() + end, std::back_inserter(block));
    list.erase(list.begin() + position, list.begin() + end);
    // Taking out the block shifts what follows: moving positions 1 to 3 to target 5 inserts at 5 -
    // 3 = 2.
    const int insertAt = target > position ? target - (end - position) : target;
    list.insert(list.begin() + insertAt, std::make_move_iterator(block.begin()), std::make_move_iterator(block.end()));
    return true;
}

bool MoveGroupUp(CNetworkGroupList& list, int position, CGroupExclusions excluded)
{
    const int previous = FindSiblingGroup(list, position, excluded, true);
    return previous != kNoGroup && MoveGroupBlock(list, position, previous);
}

bool MoveGroupDown(CNetworkGroupList& list, int position, CGroupExclusions excluded)
{
    const int next = FindSiblingGroup(list, position, excluded, false);
    // Brings the next sibling's block up in front of this one, which spares finding where that
    // block ends. Excluded siblings in between stay behind this group.
    return next != kNoGroup && MoveGroupBlock(list, next, position);
}

int FindGroupNodeByPath(const CNetworkGroupList& list, const QString& name0, const QString* name1,
                        const QString* name2)
{
    const QString* wanted[] = {&name0, name1, name2};
    // The number of names matched so far, which is also the level where the next one is looked
    // for.
    int depth = 0;
    for (int i = 0; IsPosition(list, i); ++i) {
        const CNetworkGroupNode& node = At(list, i);
        // The block of the group matched last has ended without the next name.
        if (node.level < depth)
            return kNoGroup;
        // The milestones group is found by its id only: a field value that
        // reads "Milestones" is a group of its own.
        if (node.id == CNetworkGroupNode::kMilestonesId)
            continue;
        if (node.level != depth || !TrimmedEqualsNoCase(node.name, *wanted[depth]))
            continue;
        ++depth;
        // The level is tested first, so that wanted is not read past its three entries; kMaxLevel
        // must not exceed 2 for this.
        if (depth > CNetworkGroupNode::kMaxLevel || wanted[depth] == nullptr)
            return i;
    }
    return kNoGroup;
}

int FindGroupNodeById(const CNetworkGroupList& list, int id)
{
    for (int i = 0; IsPosition(list, i); ++i) {
        if (At(list, i).id == id)
            return i;
    }
    return kNoGroup;
}

int NextGroupNodeId(const CNetworkGroupList& list)
{
    int next = 0;
    for (const auto& node : list) {
        // Negative ids do not count: 3 and -1 give 4. INT32_MAX is not raised, as that would
        // overflow.
        if (node->id >= next)
            next = node->id == INT32_MAX ? node->id : node->id + 1;
    }
    return next;
}

QStringList FillGroupPathNames(const CNetworkGroupList& list, int position)
{
    if (!IsPosition(list, position))
        return {};
    int level = std::clamp(At(list, position).level, 0, CNetworkGroupNode::kMaxLevel);
    QStringList names(level + 1);
    // Going backwards, the first node met at each lower level is the ancestor, so the names fill
    // from the last to the first.
    for (int i = position; i >= 0 && level >= 0; --i) {
        const CNetworkGroupNode& node = At(list, i);
        if (node.level == level) {
            names[level] = node.name;
            --level;
        }
    }
    return names;
}

void CopyGroupNodeList(const CNetworkGroupList& source, CNetworkGroupList& target)
{
    // Without this test, clearing the target would empty the source as well.
    if (&source == &target)
        return;
    FreeGroupNodeList(target);
    target.reserve(source.size());
    for (const auto& node : source)
        target.push_back(std::make_unique<CNetworkGroupNode>(*node));
}

void FreeGroupNodeList(CNetworkGroupList& list)
{
    list.clear();
}

bool TrimmedEqualsNoCase(QStringView text, QStringView other)
{
    // Only the first text is trimmed; the other must come without outer blanks to match.
    return text.trimmed().compare(other, Qt::CaseInsensitive) == 0;
}
