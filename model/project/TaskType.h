#pragma once

// What a task holds fixed when its duration, work or units change; a task that
// names none has fixed units.
enum class TaskType { FixedUnits = 0, FixedDuration = 1, FixedWork = 2 };
