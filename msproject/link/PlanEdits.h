#pragma once

#include "model/project/PlanVersion.h"
#include "msproject/link/MSProjectLink.h"
#include "platform/automation/Variant.h"

#include <QString>

#include <optional>
#include <vector>

class CMSProjectApp;

// Structural edits of a linked plan, made in Microsoft Project before the
// chart follows them. app is the driver of Microsoft Project's application
// with the linked plan active; plan the driver of that plan's project
// object. Tasks are named by unique id; 0 is the plan's summary row. Rows
// go where the chart's model placed them (SPlanPlace: the plan's row and
// the relation to the target that gives their outline level).

// Adds a task named name at the place and brings it to the outline level
// the place asks for (as the target's parent, the target goes under it).
// Its unique id, and its ID in id; 0 (id -1) when the plan has no such
// target or refused the task.
int InsertTaskInPlan(CMSProjectApp& app, CMSProjectApp& plan, const SPlanPlace& place, const QString& name,
                     int& id);

// Deletes the plan's task; outdentChildren raises its children first so
// that they stay. False when the task is still there afterwards.
bool DeleteTaskInPlan(CMSProjectApp& app, int uid, bool outdentChildren);

// One level deeper (indent) or higher, with the task's subtree; false when
// the plan refused (already at the top, or nothing above to go under).
bool IndentTaskInPlan(CMSProjectApp& app, int uid, bool indent);

// Selects the rows of the tasks uids (a block in the plan's order, the
// first the block's top) and cuts them to Microsoft Project's clipboard, or
// copies them. positions receives each task's row relative to the first.
// False when a task is missing or the rows could not be taken.
bool CutOrCopyTasksInPlan(CMSProjectApp& app, CMSProjectApp& plan, const std::vector<int>& uids, bool copy,
                          std::vector<int>& positions);

// Pastes the rows cut or copied before at the place and gives the pasted
// block's top the outline level of that place. newUids receives the pasted
// tasks' unique ids in order; false when nothing was pasted.
bool PasteCutTasksInPlan(CMSProjectApp& app, CMSProjectApp& plan, const SPlanPlace& place, int count,
                         std::vector<int>& newUids);

// A field's value from its text in the formats given, as Microsoft Project
// takes it: typed by the field's kind (a currency, a date, a number, ...),
// durations and lists in Microsoft Project's own forms. None when the text
// does not read as the field's value.
// version is that of the Microsoft Project taking the value.
std::optional<CVariant> PlanValueOfText(int field, const QString& text, const SPasteFormats& formats,
                                        PlanVersion version);

// Microsoft Project before 2000 reads neither
// estimate marks nor month units: both duration options of the format go
// off for it.
void UseDurationFormsOfVersion(CNumberFormat& format, PlanVersion version);

// Inserts the tasks of tab-separated text (a header row of field names,
// then one row a task) into the plan at the place, keeping their relative outline levels, and writes
// their values there; predecessor entries that name other pasted rows are
// written again with the rows' new IDs, others are dropped. The unique id
// of the first pasted task; 0 when nothing was inserted.
int PasteTasksIntoPlan(CMSProjectApp& app, CMSProjectApp& plan, const QString& text, const SPlanPlace& place,
                       const SPasteFormats& formats);
