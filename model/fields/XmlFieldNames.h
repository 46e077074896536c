#pragma once

#include <QStringView>

// The names by which the project element of a chart file stores task and
// project values as attributes, one per field id 0-269: "Duration" for the
// task's duration (29), "PercentComplete" for "% Complete" (32). The project
// fields repeat some task names ("Start" is 35 for a task, 245 for the
// project), so a lookup names the range it searches.

// The name of a field id; empty outside 0-269.
QStringView XmlFieldName(int field);

// The first id from first to last whose name equals the text exactly (case
// included); -1 when none.
int FindXmlFieldName(QStringView name, int first, int last);
