#pragma once

#include <QString>

// What an import says of a task's value that it could not read, and what
// the task holds instead; the MPX reader and the task-list import say it
// alike, each with the line of the value:
//   Task "Dig": the Duration "abc" cannot be read; the task takes one working day.
//   Task "Pour": the Cost "12 apples" cannot be read; it is left empty.
QString UnreadValueMessage(const QString& task, const QString& field, const QString& value,
                           const QString& outcome);

// The outcome of a value left as a new task holds it: "it is left empty", or
// "it is left at 0d" when that shows as a value.
QString LeftAtOutcome(const QString& shown);
