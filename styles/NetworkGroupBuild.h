#pragma once

#include "styles/GroupStyle.h"
#include "styles/NetworkGroupList.h"

#include "model/fields/FieldIds.h"
#include "model/project/TaskKey.h"

#include <QString>

#include <array>
#include <vector>

class CProjectData;
class INetworkGroupValues;

// The two ways the network chart fills its group list, and the lookups of a
// task's group. Rebuilding keeps what the user set on the groups: by id
// under outline grouping (a closed phase stays closed), by path under
// field grouping ("Smith" stays hidden while Smith has tasks).

// One node per summary task of the outline (the top task first, its header
// shown only with rootHeader), with a "Milestones" group after it when
// milestones is set.
void BuildOutlineGroupNodes(const CProjectData& project, CNetworkGroupList& list, bool milestones, bool rootHeader);

// Levels of values of up to three fields (FieldRange::Blank: none). An empty list is
// filled afresh; a filled one keeps its nodes whose path still has tasks,
// gains the new ones in place and loses the others.
struct SGroupFields
{
    std::array<int, 3> fields = {FieldId::ResourceNames, FieldRange::Blank, FieldRange::Blank};
    std::array<int, 3> orders = {CGroupStyle::Ascending, CGroupStyle::Ascending, CGroupStyle::Ascending};
};
void BuildFieldGroupNodes(const CProjectData& project, const INetworkGroupValues& values, CNetworkGroupList& list,
                          bool milestones, const SGroupFields& grouping);

// The text a task is grouped by: the field's display text; of a resource
// field the first entry of a list without its bracketed units.
QString GetGroupFieldText(const CProjectData& project, const INetworkGroupValues& values, int index, int field);

// The group of a task under field grouping; none for an unknown task.
int FindGroupNodeForTask(const CProjectData& project, const INetworkGroupValues& values,
                         const CNetworkGroupList& list, CTaskKey task, const SGroupFields& grouping);
// The node of the task's parent task under outline grouping; none for a
// task without a parent.
int FindParentEntryOfTask(const CProjectData& project, const CNetworkGroupList& list, CTaskKey task);

// The groups no task of the project falls into (a task falls into its own
// group and every group above it); the groups dialog leaves them out.
std::vector<const CNetworkGroupNode*> CollectEmptyGroupNodes(const CProjectData& project,
                                                             const INetworkGroupValues& values,
                                                             const CNetworkGroupList& list, bool byFields,
                                                             bool milestones, const SGroupFields& grouping);
