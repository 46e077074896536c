#pragma once

#include <vector>

class CProjectData;

// Which task each row of the task sheet shows: entry r - 1 for grid row r
// (row 0 is the heading row). A value of 0 or more is a task's display
// index; a value below -1 is a blank row standing for a missing task ID,
// stored as ~ID. -1 is never stored: it is the answer for "no row".
struct STaskSheetRowMap
{
    std::vector<int> rows;
    int taskRows = 0; // entries that are tasks

    int Size() const { return int(rows.size()); }
    // The value of grid row r; -1 outside the map.
    int ValueOfRow(int row) const { return row >= 1 && row - 1 < Size() ? rows[std::size_t(row - 1)] : -1; }
    bool operator==(const STaskSheetRowMap&) const = default;
};

// Fills the map from the project's outline and stored view state: the
// focus branch (only it, ended by the next task at or above its level),
// collapsed summaries (their subtasks left out) and hidden tasks (only the
// task itself left out). The project summary task (display index 0) shows
// when showSummary is set. With blankRows (a plan fetched from Microsoft
// Project) and no hidden tasks, every task ID missing between two tasks
// gets a blank row of its own.
void BuildTaskSheetRowMap(const CProjectData& project, bool showSummary, bool blankRows,
                          STaskSheetRowMap& map);
