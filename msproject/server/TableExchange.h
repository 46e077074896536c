#pragma once

#include <QString>

#include <vector>

class CPlan;
class CPlanElement;

// Tables move task rows between a plan and TAB-separated text files: each
// column carries one task field, named as plans name their fields
// ("Unique ID", "UniqueID", "PercentComplete").

// The program's field number of a column name; -1 when no field has it.
int TaskFieldOfColumnName(const QString& name);

// The rows as TAB-separated text, one line a task, no heading line; fields
// the server does not hold give empty columns.
QString ExportTaskRows(const CPlan& plan, const std::vector<int>& fields,
                       const std::vector<CPlanElement*>& rows);

// Reads rows of TAB-separated text into the plan through the table's
// fields. Without merge every row becomes a new task whose unique id is its
// ID; with merge every row changes the task of its ID. Columns of fields the
// plan calculates are left alone. Nothing changes when any value cannot be
// used; error then says which row and column.
bool ImportTaskRows(CPlan& plan, const QString& text, const std::vector<int>& fields, bool merge,
                    QString& error);
