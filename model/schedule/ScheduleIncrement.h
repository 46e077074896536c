#pragma once

#include <vector>

class CKeptSchedule;
class CSchedulePasses;
struct CScheduleNode;

// Redoes a kept calculation (CKeptSchedule) after the durations of the
// edited tasks changed and nothing else: the forward pass from those tasks
// in the graph's order, a vertex only when one it reads changed (a
// predecessor, its summary's bound, a task it rolls up); then the backward
// pass the same way against the order, from the tasks whose bound a moved
// latest early finish replaces as well. The passes must hold the kept carry
// (CKeptSchedule::Restore) and record into its bounds.
//
// False when the redo cannot be exact: a date was stepped back or could not
// be computed. The nodes must then be calculated whole. Else the kept
// calculation is brought up to date, the nodes hold the passes' dates, and
// changed lists in display order every node whose results may differ from
// the last calculation's: those whose dates moved and the edited tasks,
// their predecessors (free slack) and every summary above them; and
// rolledUp, in display order, the summaries whose roll-up may differ: those
// that moved or were edited and every summary above a node that did.
bool RedoKeptPasses(std::vector<CScheduleNode>& nodes, CKeptSchedule& kept, CSchedulePasses& passes,
                    const std::vector<int>& edited, std::vector<int>& changed, std::vector<int>& rolledUp);
