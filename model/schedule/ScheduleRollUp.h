#pragma once

#include "model/schedule/ScheduleNode.h"

#include <vector>

class CScheduleGraph;

// The share of a task's fixed cost that is still to be spent: all of it
// before the task starts when the cost accrues at the end (accrual 1) and
// the task is not complete, none when it accrues at the start (accrual 0),
// else the part that percent complete leaves.
COleCurrency GetRemainingFixedCost(const CScheduleNodeExtra& task);

// Gives every summary with children the sums of their costs, durations and
// work, the earliest start and latest finish of their early and late dates,
// actual dates when the children have them, and percent complete. Inner
// summaries are complete before their parents (the nodes are walked from
// the last to the first). A summary's own fixed cost is split into its
// remaining and actual cost.
void RollUpSummaryNodes(std::vector<CScheduleNode>& nodes, const CScheduleGraph& graph);
// The same for the summaries listed only, from the last to the first: the
// other summaries hold their rolled-up values already. With resummed (in
// display order), the listed summaries not in it hold their last roll-up
// too, their tasks' durations and fields unchanged since: only their dates
// (and actual dates) roll up again.
void RollUpSummaryNodes(std::vector<CScheduleNode>& nodes, const CScheduleGraph& graph,
                        const std::vector<int>& summaries, const std::vector<int>* resummed = nullptr);
