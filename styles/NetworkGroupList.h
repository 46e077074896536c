#pragma once

#include "styles/NetworkGroupNode.h"

#include <QStringList>
#include <QStringView>

#include <memory>
#include <span>
#include <vector>

// The group nodes of a network chart in display order: each node is
// followed by its deeper descendants, and a node's parent is the nearest
// earlier node of a lower level. Outline grouping of "Build" with phases
// "Walls" and "Roof" gives [Build 0, Walls 1, Roof 1]. The list owns its
// nodes. Positions are indexes into the list, kNoGroup for none.
using CNetworkGroupList = std::vector<std::unique_ptr<CNetworkGroupNode>>;
// Nodes a walk passes over (those not shown in a dialog's list).
using CGroupExclusions = std::span<const CNetworkGroupNode* const>;
inline constexpr int kNoGroup = -1;

int FindParentGroup(const CNetworkGroupList& list, int position);
// From position backwards or forwards, the first node of the same level
// not excluded; none at the first node of a lower level.
int FindSiblingGroup(const CNetworkGroupList& list, int position, CGroupExclusions excluded, bool backwards);
bool HasPrevSiblingGroup(const CNetworkGroupList& list, int position, CGroupExclusions excluded);
bool HasNextSiblingGroup(const CNetworkGroupList& list, int position, CGroupExclusions excluded);
// The position after a node's block (the node and the deeper nodes after it).
int GroupBlockEnd(const CNetworkGroupList& list, int position);
// Moves the node's block, in order, before target (list.size() for the
// end). False, nothing moved, for a missing position, the same position
// or a target inside the block.
bool MoveGroupBlock(CNetworkGroupList& list, int position, int target);
// Swap a node's block with its previous or next sibling's block.
bool MoveGroupUp(CNetworkGroupList& list, int position, CGroupExclusions excluded);
bool MoveGroupDown(CNetworkGroupList& list, int position, CGroupExclusions excluded);

// The node at the path of names, matched level by level, each node's name
// trimmed and compared ignoring case (the wanted names are taken as they
// are). A null name1 (or name2) ends the path early. The milestones group
// never matches a name (FindGroupNodeById finds it).
int FindGroupNodeByPath(const CNetworkGroupList& list, const QString& name0, const QString* name1 = nullptr,
                        const QString* name2 = nullptr);
int FindGroupNodeById(const CNetworkGroupList& list, int id);
// An id for a new node: the largest id plus 1, never below 0, so that it
// never takes the milestones group's (or any other negative) id.
int NextGroupNodeId(const CNetworkGroupList& list);
// The names of the node and its ancestors, level 0 first.
QStringList FillGroupPathNames(const CNetworkGroupList& list, int position);

void CopyGroupNodeList(const CNetworkGroupList& source, CNetworkGroupList& target);
void FreeGroupNodeList(CNetworkGroupList& list);

// text trimmed at both ends equals other ignoring case.
bool TrimmedEqualsNoCase(QStringView text, QStringView other);
