#pragma once

#include <QHash>
#include <QString>

#include <utility>
#include <vector>

// The work of a task's assignments as an exchange file gives it, kept in the
// task record (CTaskFieldValues::GetAssignmentWork): one entry a resource,
// its unique id and its packed work, "7=6720\a9=10080" (joined by
// AssignmentSeparator()) for 112 and 168 hours.

// The text of the entries, in their order.
QString FormatAssignmentWork(const std::vector<std::pair<int, int>>& uidsAndWork);
// The packed work of each unique id; entries that do not read are passed
// over.
QHash<int, int> ParseAssignmentWork(const QString& text);
