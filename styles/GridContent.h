#pragma once

// What a box grid's defaults show in their one cell: the task's name, its
// ID (also any number from no known kind), or a printed page's chart with
// paddings of 360. A new view's boxes take one of the first two.
enum class GridContent : int { TaskName = 0, TaskId = 1, PageChart = 2 };
