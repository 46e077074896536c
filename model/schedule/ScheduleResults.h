#pragma once

#include "model/schedule/ScheduleNode.h"

#include <vector>

class CScheduleCalendars;
class CScheduleGraph;
class CSchedulePasses;

// What the task records show after a calculation, from the node dates:
// Start and Finish (the late dates of as-late-as-possible tasks), a
// summary's Duration, Actual and Remaining Duration and % Work Complete,
// and total slack, free slack and the Critical flag.
//
// Total slack is the smaller of start slack (scheduled start to late start)
// and finish slack (early finish to late finish), in working days. Free
// slack is how far a task may slip before it moves a successor, measured
// along each link by its type and lag ("B starts 1d after A finishes" gives
// A the working time from its early finish plus 1d to B's early start); it
// is never below 0 and never above total slack. A task is critical while it
// is not complete and its total slack is at most the critical slack; a
// summary that rolls up no task is not. A task's slack counts in its own
// calendar; a link's lag in its successor's.
//
// With only, just those nodes (in display order), whose results are all
// that can have changed since the others' were computed. With passes, the
// passes that left the nodes' dates, without a step after them that moves
// any (a redo): a summary's duration is the span they measured between its
// early dates, which its tasks' dates roll up to again.
void ComputeScheduleResults(std::vector<CScheduleNode>& nodes, const CScheduleGraph& graph,
                            const CScheduleCalendars& calendars, const CScheduleOptions& options,
                            const std::vector<int>* only = nullptr, const CSchedulePasses* passes = nullptr);
