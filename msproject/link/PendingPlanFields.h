#pragma once

#include "model/project/TaskKey.h"
#include "msproject/link/MSProjectLink.h"

#include <vector>

class CProjectData;

// Values a linked chart's edits stored while its plan was out of reach go
// to the plan later, as the chart shows them then.

// Sends those of the tasks with the keys; false when the plan cannot be
// reached (they stay pending).
bool SendPendingPlanFieldsOf(CProjectData& project, const std::vector<CTaskKey>& keys);
// Sends those of every task; false when the plan cannot be reached.
bool SendAllPendingPlanFields(CProjectData& project);
// Sends them into a plan already open: of the tasks with the keys, or of
// every task in display order (as the user sees the tasks) when none are
// given. A value the plan refuses is its answer: the next fetch shows the
// plan's own.
void SendPendingPlanFieldsTo(CProjectData& project, CMSProjectLink::CPlan& plan,
                             const std::vector<CTaskKey>* keys);
