#pragma once

#include "model/calendar/Calendar.h"
#include "model/calendar/WorkingHours.h"
#include "model/format/PackedDuration.h"
#include "platform/OleDateTime.h"

#include <cstdio>
#include <ostream>

// Shows dates readably in failure messages.
inline void PrintTo(const COleDateTime& date, std::ostream* out)
{
    COleDateTime::Parts p;
    if (!date.GetParts(p)) {
        *out << (date.IsNull() ? "null" : "invalid");
        return;
    }
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", p.year, p.month, p.day, p.hour, p.minute);
    *out << text;
}

namespace CalendarTest {

// March 2024: the 4th is a Monday, the 9th a Saturday.
inline COleDateTime At(int day, int hour, int minute = 0, int month = 3, int year = 2024)
{
    return COleDateTime(year, month, day, hour, minute, 0);
}

inline int Working(int minutes, int unit = DurationUnit::Minutes)
{
    return CPackedDuration(minutes, unit).Packed();
}

inline int Elapsed(int minutes, int unit = DurationUnit::ElapsedMinutes)
{
    return CPackedDuration(minutes, unit).Packed();
}

inline COleDateTime Time(int hour, int minute = 0)
{
    return MinutesToTime(hour * 60 + minute);
}

// The working minutes of the days from first on, read day by day from the
// hours each date has: what measuring the whole span at once must give.
inline long long DayByDayMinutes(const CCalendar& calendar, const COleDateTime& first, int days)
{
    const long long day0 = COleDateTime::DayNumber(first.GetYear(), first.GetMonth(), first.GetDay());
    long long minutes = 0;
    for (int i = 0; i < days; ++i) {
        int year = 0, month = 0, day = 0;
        COleDateTime::CivilDate(day0 + i, year, month, day);
        minutes += WorkHours::WorkingMinutes(calendar.GetDayHours(year, month, day));
    }
    return minutes;
}

} // namespace CalendarTest
