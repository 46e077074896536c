#pragma once

// The units of time scales and of stepping dates: a week band of a network
// chart is unit kind 3 ("Week", letter "W"). Kinds outside 0-7 name no unit.
namespace TimeUnit {
constexpr int Minute = 0, Hour = 1, Day = 2, Week = 3, Month = 4, Quarter = 5, HalfYear = 6, Year = 7;
constexpr int Count = 8;
constexpr bool IsValid(int unitKind) { return unitKind >= 0 && unitKind < Count; }
} // namespace TimeUnit
