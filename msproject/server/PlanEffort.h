#pragma once

#include <vector>

class CPlan;
class CPlanElement;

// How a task's work and its assignments follow an edit of the task, as a
// scheduling engine of fixed units does: each assignment works its units
// over the task's whole duration, from the task's start to its finish. Bob
// at 50% on a task of 4 days (8 hours a day) works 16 hours; making the
// task 6 days gives him 24, and the task's work is the sum of its
// assignments'. A task of fixed work (type 2) keeps its work when its
// duration changes: its assignments' units change instead; a task of fixed
// duration (type 1) keeps its duration when its work changes. Tasks
// without assignments and summaries are left as they are.
namespace PlanEffort {

// After the task's duration was set.
void FollowDuration(CPlan& plan, CPlanElement& task);
// After the task's work was set: the duration follows (the units for a
// task of fixed duration). Assignments of no units at all, which no
// duration can give work, leave the duration as it is.
void FollowWork(CPlan& plan, CPlanElement& task);
// After the task's assignments changed: each works its units over the
// task's duration, from its start to its finish.
void FollowAssignments(CPlan& plan, CPlanElement& task);
// After a calculation moved the tasks: their assignments start and finish
// with them.
void FollowDates(CPlan& plan, const std::vector<CPlanElement*>& moved);

// What is done and what remains of a task's duration and work, in minutes,
// as a planning program keeps them: the part of the duration its % Complete
// says is done, the rest remaining, and the same of its work by its % Work
// Complete. A task that holds no percentage keeps the actual value it holds
// (at most the whole) as done.
struct SProgress
{
    double actualDuration = 0, remainingDuration = 0;
    double actualWork = 0, remainingWork = 0;
};
SProgress ProgressOf(const CPlanElement& task);
// Writes those of the values the task holds that differ.
void WriteProgress(CPlanElement& task, const SProgress& progress);

} // namespace PlanEffort
