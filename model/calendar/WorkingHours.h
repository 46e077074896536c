#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

class COleDateTime;

// The working hours of one day: pairs (start, finish) in minutes after
// midnight, strictly ascending, at most three pairs. A finish of 1440 is
// midnight at the end of the day. 08:00-12:00 and 13:00-17:00 are
// {480, 720, 780, 1020}, 480 working minutes; an empty list is a day off.
//
// A shift cannot run across midnight: a night shift 22:00-06:00 is two
// days' hours, {1320, 1440} on the first and {0, 360} on the next.
using WorkingHours = std::vector<std::uint16_t>;

namespace WorkHours {

constexpr int kMaxShifts = 3;
constexpr int kMinutesPerDay = 1440;

// True for at most three pairs, strictly ascending, within 0-1440.
bool IsValid(const WorkingHours& hours);

// The arithmetic below runs several times for every task and link of a
// schedule: it is inline.

// The sum of finish - start over the pairs.
inline int WorkingMinutes(const WorkingHours& hours)
{
    int minutes = 0;
    for (size_t i = 0; i + 1 < hours.size(); i += 2)
        minutes += hours[i + 1] - hours[i];
    return minutes;
}

// The working minutes at or after a time of day (minutes after midnight).
inline int MinutesAfter(const WorkingHours& hours, int minute)
{
    int minutes = 0;
    for (size_t i = 0; i + 1 < hours.size(); i += 2) {
        const int start = hours[i], finish = hours[i + 1];
        if (minute <= start)
            minutes += finish - start;
        else if (minute < finish)
            minutes += finish - minute;
    }
    return minutes;
}

// The working minutes before a time of day.
inline int MinutesBefore(const WorkingHours& hours, int minute)
{
    return WorkingMinutes(hours) - MinutesAfter(hours, minute);
}

// The time of day that lies offset working minutes after the first start.
// An offset equal to a pair's length lands on the next pair's start; past
// the last pair the result is the last finish (1440 at most). An empty list
// gives 0.
inline int TimeAtOffset(const WorkingHours& hours, int offset)
{
    for (size_t i = 0; i + 1 < hours.size(); i += 2) {
        const int length = hours[i + 1] - hours[i];
        if (length > offset)
            return hours[i] + (offset > 0 ? offset : 0);
        offset -= length;
    }
    return hours.empty() ? 0 : hours.back();
}

} // namespace WorkHours

// A time of day as a date on 2000-01-01 (1440, the end of a day, is 00:00).
COleDateTime MinutesToTime(int minutes);
// hour x 60 + minute; -1 for a date that is not valid.
int TimeToMinutes(const COleDateTime& time);

// Shift times as typed or read from a file: s1, f1, s2, f2, s3, f3, each a
// time of day or null. The leading non-null times are the ones in use; a
// time after a null one, or an odd count, is an error. A finish of 00:00 is
// midnight at the end of the day. A time that is not later than the one
// before and is 12:00 or earlier is read as afternoon, so 08:00, 12:00,
// 01:00, 05:00 are 08:00-12:00 and 13:00-17:00.
//
// On an error hours is left as it was and the result is false.
bool ReadHours(WorkingHours& hours, const std::array<COleDateTime, 6>& times);
