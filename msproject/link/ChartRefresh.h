#pragma once

#include "model/project/TaskKey.h"

#include <cstdint>
#include <vector>

class CProjectData;
class CReadContext;

// Bringing a linked chart up to date from its plan: the whole task list,
// the children of one task, marked tasks by key; then the subprojects and
// links again from what the plan gave. Status texts and notices go into
// report when given. Each answers 1 when it fetched, else 0, the chart then
// as it was.

// Fetches the plan's whole task list again unless the chart holds all of it
// (then, without keepMarks, the marked keys are emptied). With keepMarks,
// tasks that were read before stay unmarked and every other task (key below
// keyLimit) ends marked. Values typed while the plan was out of reach go to
// it first.
int RefreshLinkedChart(CProjectData& project, bool keepMarks, std::uint32_t keyLimit,
                       CReadContext* report = nullptr);
// RefreshLinkedChart after the chart forgot that it holds the whole plan and
// its dependency fields.
int RefreshLinkedRange(CProjectData& project, bool keepMarks, std::uint32_t keyLimit,
                       CReadContext* report = nullptr);
// Fetches the children of row from the plan: unknown children are added
// (marked with outlineOnly, else read). A chart that holds the whole plan
// reads the marked children instead (nothing with outlineOnly).
int RefetchLinkedSubtree(CProjectData& project, int row, bool outlineOnly, CReadContext* report = nullptr);
// Reads the field values of the listed tasks that are marked; keys ends
// holding only those. A task leaves the marked keys once it was read, so a
// plan that cannot be reached leaves them all marked.
int RefetchLinkedTasks(CProjectData& project, std::vector<CTaskKey>& keys, CReadContext* report = nullptr);
