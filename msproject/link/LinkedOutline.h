#pragma once

#include "model/project/TaskKey.h"

#include <vector>

class CProjectData;

// A linked chart's outline changes in its plan first, then in the chart by
// the model's own edits. Where the plan cannot be reached the chart changes
// all the same; the caller tells the user that the plan did not.

// Deletes the plan's task with the key, with its subtree or with its
// children raised first so that they stay; false when nothing was deleted.
bool DeleteTaskFromPlan(const CProjectData& project, CTaskKey key, bool withSubtree);
// Deletes row's task (never the top task) in the plan, then in the chart;
// the chart is out of date with its plan afterwards.
void DeleteLinkedTask(CProjectData& project, int row, bool withSubtree);
// Indents or outdents the tasks (CProjectData::IndentTasks) in the plan,
// then in the chart; true when a level changed in the chart.
bool IndentLinkedTasks(CProjectData& project, const std::vector<CTaskKey>& keys, bool indent);
