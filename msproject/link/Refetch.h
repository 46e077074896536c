#pragma once

#include "model/project/PlanVersion.h"
#include "model/project/TaskKey.h"

#include <vector>

class CMSProjectObject;
class CProjectData;
class CTaskFieldValues;

// Bringing a linked chart up to date from its plan without rebuilding it:
// the chart keeps its tasks, keys and order; field values, link texts,
// assignments and child counts are read again, and the links and
// subprojects rebuilt from what the plan gave. Nothing happens to a chart
// that is not linked; a plan that cannot be reached leaves the chart as it
// was. A plan task that no longer exists is passed over.

// Every task again: task by task below the registry's threshold
// ("RefetchTaskCount98" up to Microsoft Project 98, else
// "RefetchTaskCount2000"), otherwise through the temporary table. True
// when the plan was reached.
bool RefetchAllTasks(CProjectData& model);
// Through the temporary table: one export, hidden tasks included; rows of
// tasks the chart does not hold add nothing.
bool FetchTaskData(CProjectData& model);
// One automation call per task and field: the tasks the chart shows.
bool FetchTasksById(CProjectData& model);
// The copy of one plan task a task-by-task refetch makes: link texts,
// name, flags, duration, progress, code, resources and fields.
void ReadTaskForRefetch(CProjectData& model, CTaskFieldValues* record, CMSProjectObject& task,
                        const std::vector<int>& fields);

// Fields the chart exchanges with the plan beyond those every fetch reads.
// Removes the fields every fetch reads anyway.
void StripFixedFields(std::vector<int>& fields);
// Whether a list names "Predecessors", "Successors" or "VOK Predecessors":
// the chart then wants the link ends outside it too.
bool HasDependencyField(const std::vector<int>& fields);
// The values the document gives with them, kept as given.
void SetChangedFieldValues(CProjectData& model, const std::vector<int>& values);
// Everything a version of Microsoft Project exchanges, stripped.
std::vector<int> ExchangeFieldList(PlanVersion version);
void SetExchangeFieldList(CProjectData& model, PlanVersion version);
// Adds fields to those in use (without keepOthers, fields in use that the
// list lacks go) and fetches the new ones for every task. True when it
// fetched.
bool UpdateChangedFields(CProjectData& model, const std::vector<int>& fields, bool keepOthers);
// The fields for every task the chart shows.
bool FetchFieldsForAllTasks(CProjectData& model, const std::vector<int>& fields);
// The fields not yet in use, for row's task alone (a hidden one is
// refetched first). True when it read them.
bool FetchFieldsOfTask(CProjectData& model, int row, const std::vector<int>& fields);
// The fields of the plan's task with the key, read into its record as they
// stand in the plan; false when the chart or the plan lacks the task.
bool ReadFieldsOfTask(CProjectData& model, CTaskKey key, const std::vector<int>& fields);
