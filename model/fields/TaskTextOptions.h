#pragma once

#include "model/project/TaskKey.h"

#include <QChar>
#include <QHash>
#include <QSet>

// How task rows are written as delimited text (an export file, the rows of
// the clipboard): the separator between values, a header row of the fields'
// catalogue names, values cut to maxLength characters when it is positive,
// and for copied rows a filter of the tasks whose links are written and the
// numbers that linked tasks take in the copy.
//
// With assignmentCost, a task with work and resource assignments writes
// "Cost" and "Fixed Cost" as zero: its costs travel with its assignments.
struct STaskTextOptions
{
    QChar separator = QLatin1Char('\t');
    bool header = false;
    bool assignmentCost = false;
    int maxLength = 0;
    // Rows for a plan's import: "ID" is the row's display index (the plan is
    // built in display order) and "Outline Level" counts from the top task.
    bool planRows = false;
    // Resource names without their units, as Microsoft Project before 98
    // reads them.
    bool resourceNamesOnly = false;
    const QSet<CTaskKey>* keyFilter = nullptr;       // not owned; null: every link
    const QHash<CTaskKey, int>* numberMap = nullptr; // not owned; null: the tasks' own numbers
};
