#pragma once

// What a task's box shows of the branch below it.
enum class BranchState {
    None,            // a task, or the top task without children
    Expanded,        // its children shown
    Collapsed,       // its children hidden
    PartlyCollapsed, // expanded, with a collapsed branch inside
};
