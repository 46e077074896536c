/*
 * Turns clock times into a day's shift list and checks such lists; ReadHours converts through
 * TimeToMinutes, settles ambiguous times and fills the caller's list only after the last one
 * passes.
 */
#include "model/calendar/WorkingHours.h"

#include "platform/OleDateTime.h"

namespace WorkHours {

bool IsValid(const WorkingHours& hours)
{
    if (hours.size() % 2 != 0 || hours.size() > 2 * kMaxShifts)
        return false;
    // Starting below zero lets a first shift begin at midnight, minute 0.
    int previous = -1;
    for (const int minute : hours) {
        if (minute <= previous || minute > kMinutesPerDay)
            return false;
        previous = minute;
    }
    return true;
}

} // namespace WorkHours

COleDateTime MinutesToTime(int minutes)
{
    // The second remainder lifts negative input into the day: -60 becomes 1380.
    minutes = ((minutes % WorkHours::kMinutesPerDay) + WorkHours::kMinutesPerDay) % WorkHours::kMinutesPerDay;
    return COleDateTime(2000, 1, 1, minutes / 60, minutes % 60, 0);
}

int TimeToMinutes(const COleDateTime& time)
{
    COleDateTime::Parts parts;
    if (!time.GetParts(parts))
        return -1;
    return parts.hour * 60 + parts.minute;
}

bool ReadHours(WorkingHours& hours, const std::array<COleDateTime, 6>& times)
{
    size_t used = 0;
    while (used < times.size() && !times[used].IsNull())
        ++used;
    for (size_t i = used; i < times.size(); ++i)
        if (!times[i].IsNull())
            return false;
    if (used % 2 != 0)
        return false;

    WorkingHours read;
    int previous = -1;
    for (size_t i = 0; i < used; ++i) {
        int minute = TimeToMinutes(times[i]);
        if (minute < 0)
            return false;
        // Must precede the afternoon step: after a 22:00 start, 00:00 would otherwise become 720
        // and be refused.
        if (i % 2 == 1 && minute == 0)
            minute = WorkHours::kMinutesPerDay;
        if (minute <= previous && minute <= 720)
            minute += 720;
        // A repeated 17:00 fails here, so no shift is empty.
        if (minute <= previous)
            return false;
        read.push_back(static_cast<std::uint16_t>(minute));
        previous = minute;
    }
    hours = std::move(read);
    return true;
}
