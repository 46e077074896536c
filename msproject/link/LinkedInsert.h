#pragma once

#include "model/project/InsertRelation.h"
#include "model/project/TaskKey.h"

#include <QString>
#include <QStringList>

#include <vector>

class CProjectData;

// New tasks of a linked chart: the plan that holds the place makes them
// first, and the chart takes them under the plan's keys.

// CProjectData::InsertTask relative to row of a linked chart: the plan
// inserts the task first (with its predecessor and the field texts), and
// the chart inserts it under the plan's key and ID. Where the plan cannot
// be reached the chart inserts it alone under a key of its own. The new
// task becomes current; its key, none for a row outside the rows.
CTaskKey InsertLinkedTask(CProjectData& project, int row, InsertRelation relation, CTaskKey predecessor,
                          const std::vector<int>& fields, const QStringList& texts);
// CProjectData::PasteTasks of a linked chart: the rows go into the plan
// that holds the place, read in the program's file formats with
// fileSettings, and the chart takes them with its next fetch. The plan's
// key of the first pasted task; -1 for a text of fewer than two rows, or
// when the plan cannot be reached or pasted nothing.
int PasteLinkedTasks(CProjectData& project, const QString& text, InsertRelation relation, int index,
                     bool fileSettings);
