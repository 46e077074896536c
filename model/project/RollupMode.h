#pragma once

// How a summary task takes a field's value from its subtasks, as a chart
// and the program's settings store it. The first four are the roll-up
// dialog's choices; a date reads them as none, its earliest, its latest and
// the first subtask's date. The last two take the smallest and the largest
// (a date's earliest and latest) under words of their own.
enum class RollupMode : int {
    None = 0,
    SumOrEarliest = 1,
    SmallestOrLatest = 2,
    LargestOrFirst = 3,
    Smallest = 4,
    Largest = 5,
};

inline constexpr int kRollupModeCount = 6;

constexpr int RollupCode(RollupMode mode)
{
    return static_cast<int>(mode);
}

constexpr bool IsRollupCode(int code)
{
    return code >= 0 && code < kRollupModeCount;
}
