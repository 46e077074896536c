/*
 * Rebuilds the group list from the project's summary tasks and carries the user's settings over by
 * node id. The marks are taken before the old nodes are freed, new nodes are made in task index
 * order, and the marks then go back to the nodes whose id still exists. Because a summary task's
 * unique id is its node id, a task's parent group can be found the same way.
 */
#include "styles/NetworkGroupBuild.h"

#include "model/fields/FieldIds.h"
#include "model/project/ProjectData.h"
#include "model/project/TaskFieldValues.h"

#include <cstdint>
#include <vector>

namespace {

int NodeIdOfTask(const CProjectData& project, int index)
{
    return static_cast<std::int32_t>(project.GetTaskUID(index).Value());
}

// What the user set on the old nodes, by id.
struct SOutlineMarks
{
    int focused = 0;
    bool hasFocus = false;
    std::vector<int> closed, hidden, withoutContent;
};

// Header flags are not among the marks: new nodes start with the header shown, except the first
// under rootHeader false, and CloseGroup hides those below a closed group.
SOutlineMarks RememberMarks(const CNetworkGroupList& list)
{
    SOutlineMarks marks;
    for (const auto& node : list) {
        // Only the first focused node is kept, so a rebuild leaves at most one. The separate flag
        // is needed because 0 can be a node's id.
        if (node->focus && !marks.hasFocus) {
            marks.focused = node->id;
            marks.hasFocus = true;
        }
        if (node->closed)
            marks.closed.push_back(node->id);
        if (node->hidden)
            marks.hidden.push_back(node->id);
        if (!node->contentShown)
            marks.withoutContent.push_back(node->id);
    }
    return marks;
}

// Closing Build in [Build 0, Walls 1, Roof 1] hides the header and content of Walls and Roof, but
// only the content of Build, whose header flag stays as it was.
void CloseGroup(CNetworkGroupList& list, int position)
{
    CNetworkGroupNode& node = *list[static_cast<std::size_t>(position)];
    node.closed = true;
    node.contentShown = false;
    const int end = GroupBlockEnd(list, position);
    for (int i = position + 1; i < end; ++i) {
        list[static_cast<std::size_t>(i)]->headerShown = false;
        list[static_cast<std::size_t>(i)]->contentShown = false;
    }
}

void RestoreMarks(CNetworkGroupList& list, const SOutlineMarks& marks)
{
    // CloseGroup only sets closed and clears shown flags, so nested closed groups end up the same
    // in any order.
    for (auto id = marks.closed.rbegin(); id != marks.closed.rend(); ++id) {
        const int position = FindGroupNodeById(list, *id);
        if (position != kNoGroup)
            CloseGroup(list, position);
    }
    for (const int id : marks.hidden) {
        const int position = FindGroupNodeById(list, id);
        if (position != kNoGroup)
            list[static_cast<std::size_t>(position)]->hidden = true;
    }
    for (const int id : marks.withoutContent) {
        const int position = FindGroupNodeById(list, id);
        if (position != kNoGroup)
            list[static_cast<std::size_t>(position)]->contentShown = false;
    }
    if (marks.hasFocus) {
        const int position = FindGroupNodeById(list, marks.focused);
        if (position != kNoGroup)
            list[static_cast<std::size_t>(position)]->focus = true;
    }
}

} // namespace

void BuildOutlineGroupNodes(const CProjectData& project, CNetworkGroupList& list, bool milestones, bool rootHeader)
{
    const SOutlineMarks marks = RememberMarks(list);
    FreeGroupNodeList(list);
    for (int i = 0; i < project.GetTaskCount(); ++i) {
        if (!project.IsSummaryTask(i))
            continue;
        // Only a summary task at index 0 counts as first. If that row is no summary task,
        // rootHeader has no effect and no milestones group is added.
        const bool first = i == 0;
        list.push_back(std::make_unique<CNetworkGroupNode>(NodeIdOfTask(project, i),
                                                           project.GetTask(i)->GetText(FieldId::Name),
                                                           project.GetOutlineLevel(i), !first || rootHeader, true));
        if (first && milestones)
            list.push_back(std::make_unique<CNetworkGroupNode>(CNetworkGroupNode::kMilestonesId,
                                                               QStringLiteral("Milestones"), 1, true, true));
    }
    RestoreMarks(list, marks);
}

int FindParentEntryOfTask(const CProjectData& project, const CNetworkGroupList& list, CTaskKey task)
{
    const int index = project.FindTaskIndex(task);
    if (index < 0)
        return kNoGroup;
    const int parent = project.FindParentIndex(index);
    if (parent < 0)
        return kNoGroup;
    // Only the direct parent is tried, not its ancestors, so a parent without a node gives
    // kNoGroup.
    return FindGroupNodeById(list, NodeIdOfTask(project, parent));
}
