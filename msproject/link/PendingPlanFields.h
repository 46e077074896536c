#pragma once

#include "model/project/TaskKey.h"

#include <vector>

class CProjectData;

// Values a linked chart's edits stored while its plan was out of reach go
// to the plan later, as the chart shows them then.

// Sends those of the tasks with the keys; false when the plan cannot be
// reached (they stay pending).
bool SendPendingPlanFieldsOf(CProjectData& project, const std::vector<CTaskKey>& keys);
// Sends those of every task; false when the plan cannot be reached.
bool SendAllPendingPlanFields(CProjectData& project);
