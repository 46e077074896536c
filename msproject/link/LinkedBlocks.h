#pragma once

#include "model/project/InsertRelation.h"
#include "model/project/TaskKey.h"

#include <vector>

class CProjectData;
class QString;

// A linked chart's blocks of tasks (a task with its subtree) cut, copied,
// moved and pasted: the plan does it first, through its own clipboard, and
// the chart follows under the keys the plan gave the tasks.

// Selects the plan's tasks with the keys (a block starting at row first)
// and cuts them to the plan's clipboard or copies them. positions receives
// each key's ID relative to the first key's task (a key of another project
// gives its key). With clearLinks, a plan of Microsoft Project 2003 or later
// first loses the "Unique ID Predecessors" and "Unique ID Successors" of
// each task that has any, and linksCleared (when given) says whether any
// were. 1 when the plan took the rows, else 0.
int CutOrCopyPlanTasks(const CProjectData& project, const QString& linkPath, int first, bool copy,
                       bool clearLinks, const std::vector<CTaskKey>& keys, std::vector<int>& positions,
                       bool* linksCleared = nullptr);
// Cuts or copies row's subtree in the plan (keys and their positions
// relative to the row come back); a cut also removes it from the chart.
// The plan's result after a copy, CountNetworkTasks after a cut; -1, with
// nothing removed and no keys, when the plan did not take the rows.
int CutOrCopyLinkedSubtree(CProjectData& project, int row, bool copy, std::vector<CTaskKey>& keys,
                           std::vector<int>& positions);
// Pastes the rows cut or copied in the plan relative to row; the pasted
// task's key (0 when none). The chart takes the pasted rows from the plan.
// newKeys, when given, receives the keys the plan gave the pasted tasks.
CTaskKey PasteCutLinkedTasks(CProjectData& project, InsertRelation relation, int row,
                             const std::vector<CTaskKey>& keys, std::vector<CTaskKey>* newKeys = nullptr);
// CProjectData::MoveOrCopySubtree for a linked chart: the plan moves or
// copies the tasks first and the chart follows under the keys the plan gave
// them (oldKeys and newKeys pairwise, as the views renumber their boxes); a
// moved task's links to tasks outside its block are written to the plan
// again. None, with the chart and the plan unchanged, when the plan cannot
// be reached, refuses the place or answers a key count other than the
// block's.
CTaskKey MoveLinkedSubtree(CProjectData& project, int row, int target, InsertRelation relation, bool copy,
                           std::vector<CTaskKey>& oldKeys, std::vector<CTaskKey>& newKeys);
