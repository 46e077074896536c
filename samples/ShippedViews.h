#pragma once

#include <QString>

class CPrintStyleList;

// The views and page layouts the program ships beside itself: a new chart,
// and a chart made from a task list or an MPX file, gets them from the
// program's folder (unless the views-and-layouts folder holds its own).
//
// Views: "Work Breakdown" (the project box over its phases and tasks, each
// box with ID, name, duration, start and finish; critical boxes framed in
// red, milestones double on yellow, summaries on blue-grey), "Work
// Breakdown Lists" (each phase lists its tasks below it: few pages wide),
// "Network" (the tasks in link order, name over ID and duration, start and
// finish) and "Task Sheet" (ID, name, duration, start, finish,
// predecessors and resource names). The first tree-chart view by name is
// "Work Breakdown", so it is the one a new chart opens on.
//
// Page layouts: "Default" (the chart over a title block of the chart's
// title, the date and "Page 1 of 4" on every page) and "Title and Legend"
// (the same block with the critical and milestone border legend).

// Appends the shipped page layouts to a list as a new chart gets them
// from their files ("Default", "Title and Legend").
void AddShippedPageLayouts(CPrintStyleList& layouts);

// Writes the files into folder ("Work Breakdown.vov", "Default.vop", ...);
// false when one could not be written.
bool WriteShippedViews(const QString& folder);
