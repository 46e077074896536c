#pragma once

#include "model/fields/TextFieldList.h"
#include "model/project/PlanVersion.h"
#include "model/project/TaskKey.h"

#include <QString>

#include <vector>

class CMSProjectApp;
class CNumberFormat;
class CProjectData;

// Names the write-back uses inside Microsoft Project.
namespace WriteBackNames {
// The import map that reads the scratch text as a new plan.
inline constexpr char kImportMap[] = "Quorvane Import Table1";
// The temporary table of the table route and the base table it starts from.
inline constexpr char kTempTable[] = "QuorvaneTemp";
inline constexpr char kBaseTable[] = "Quorvane Base Table1";
// The text-import format passed with every import of the scratch text.
inline constexpr char kTextFormat[] = "MSProject.txt";
} // namespace WriteBackNames

// The task count from which a chart of the version is written through the
// temporary table rather than value by value: the "Options" settings
// "GotoTaskCount2000" (after Microsoft Project 98, default 100) or
// "GotoTaskCount98" (default 10).
int GetWriteBackThreshold(PlanVersion version);
// Whether a chart of taskCount tasks (in display order, the top task
// included) is written value by value, rather than through the table.
bool WritesValueByValue(int taskCount, PlanVersion version);

// Writes the chart into a new plan of Microsoft Project of the version
// (its version string, "12.0"): the tasks' outline through an import of
// the scratch text, then the project's values and resources, then every
// task's fields, value by value below the threshold and through the
// temporary table from it on. With a plan path, Microsoft Project saves the
// plan there, the chart becomes linked to it and the answer is whether the
// save succeeded; without one the plan stays unsaved and the answer is
// false. oldKeys[i] is the key the chart's task at display index i had,
// planTasks[i] the plan task it became (the plan is built in display
// order, so i itself). Microsoft Project's settings and the scratch file
// are put back on every way out.
bool SaveToProject(CProjectData& project, const QString& planPath, const QString& versionName,
                   std::vector<CTaskKey>& oldKeys, std::vector<int>& planTasks);

// Writes every writable field of the chart's task at display index i into
// the plan task with unique id planTask (plan: a driver of the plan's
// project object); values Microsoft Project reads as text are formatted by
// format. The task becomes current. False when the plan has no such task.
bool WriteTaskToProject(CProjectData& project, int i, int planTask, CMSProjectApp& plan,
                        const CTextFieldList& fields, const CNumberFormat& format);
