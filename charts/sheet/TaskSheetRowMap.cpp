#include "charts/sheet/TaskSheetRowMap.h"

#include "model/project/ProjectData.h"

#include <algorithm>
#include <climits>

void BuildTaskSheetRowMap(const CProjectData& project, bool showSummary, bool blankRows,
                          STaskSheetRowMap& map)
{
    map.rows.clear();
    map.taskRows = 0;
    const int count = project.GetTaskCount();
    const int focus = project.GetFocusIndex();
    const bool branch = focus >= 0 && focus < count;
    const bool blanks = blankRows && project.HiddenKeys().IsEmpty();
    const int start = branch ? focus : (showSummary ? 0 : 1);
    const int stopLevel = branch ? project.GetOutlineLevel(focus) : 0;
    int cutOff = INT_MAX;
    int previousId = branch ? project.GetTaskID(focus) : 0;
    map.rows.reserve(std::size_t(std::max(0, count - start)));
    for (int i = start; i < count; ++i) {
        const int level = project.GetOutlineLevel(i);
        // The branch ends at the first task at or above the branch root's
        // level, before any blank row of the IDs beyond it.
        if (level <= stopLevel && i != start)
            break;
        const int id = project.GetTaskID(i);
        if (blanks) {
            for (int missing = previousId + 1; missing < id; ++missing)
                map.rows.push_back(~missing);
        }
        previousId = id;
        if (level > cutOff)
            continue;
        const CTaskKey key = project.GetTaskUID(i);
        // A hidden task leaves out only itself; its subtasks stay unless it
        // is collapsed too.
        cutOff = project.CollapsedKeys().Contains(key) ? level : INT_MAX;
        if (project.HiddenKeys().Contains(key))
            continue;
        map.rows.push_back(i);
        ++map.taskRows;
    }
}
