#pragma once

#include "model/calendar/WorkingHours.h"
#include "model/format/PackedDuration.h"
#include "platform/OleDateTime.h"

#include <cstddef>

// Dates as the working-time arithmetic counts them: a day number and a
// minute of the day. Working time drops the seconds; elapsed time keeps them.
namespace DayMinute {

// The days the arithmetic may reach: 100-01-01 to 9999-12-31, the whole
// days of the timeline, known when compiled.
constexpr long long kFirstDay = static_cast<long long>(OleDateDetail::kMinDate);
constexpr long long kLastDay = static_cast<long long>(OleDateDetail::kEndOfDates) - 1;

inline bool IsDateDay(long long day)
{
    return day >= kFirstDay && day <= kLastDay;
}

struct SDayMinute
{
    long long day = 0;
    int minute = 0;
    int second = 0;
};

// Straight from the day count, without calendar dates: the arithmetic runs
// a few times for every task and link of a schedule. False for a date that
// is not valid.
[[gnu::always_inline]] inline bool Split(const COleDateTime& date, SDayMinute& out)
{
    int second = 0;
    if (!date.GetDaySeconds(out.day, second))
        return false;
    out.minute = second / 60;
    out.second = second % 60;
    return true;
}

// Minute 1440 is 00:00 of the next day. The value is the one the date built
// from its parts has, so that dates compare equal however they were made.
[[gnu::always_inline]] inline COleDateTime Join(long long day, int minute, int second = 0)
{
    // No division for a minute of the day itself.
    if (static_cast<unsigned>(minute) >= static_cast<unsigned>(WorkHours::kMinutesPerDay)) {
        day += minute / WorkHours::kMinutesPerDay;
        minute %= WorkHours::kMinutesPerDay;
    }
    if (!IsDateDay(day))
        return COleDateTime::Invalid();
    // A time within a day a date holds is on the timeline: no second check
    // of the sum (the minute and second are those of a day here).
    return COleDateTime(
        OleDateDetail::OleFromLinear(static_cast<double>(day) + (minute * 60 + second) / 86400.0));
}

// Working minutes packed with the unit code of unit, saturated at the
// largest packed amount.
inline int PackMinutes(long long minutes, int unit)
{
    const int saturated = CPackedDuration::Saturate(minutes);
    return static_cast<int>(static_cast<unsigned>(saturated) << 5) | (unit & 0xF);
}

// Whether a snap to working time moves a date for this duration: only
// working units with a positive amount do.
inline bool IsSnapped(int packed)
{
    const CPackedDuration duration = CPackedDuration::FromPacked(packed);
    return duration.Unit() < DurationUnit::ElapsedOffset && duration.Amount() > 0;
}

// Where a snap lands when the day's own hours decide it: at a minute of
// that day, at the date as it stands, or on the neighbouring working day
// (the previous one's last finish, or the next one's first start).
enum class SnapOnDay { AtMinute, Stays, NeighbourDay };
struct SSnapOnDay
{
    SnapOnDay where = SnapOnDay::Stays;
    int minute = 0;
};

// A finish after the day's last working minute is that finish; one at the
// start of a later period is the end of the period before; one at the
// day's first start, or on a day off, goes to the previous working day.
// Hours: the list (WorkingHours) or its fixed-size form (CDayHours).
template <class Hours> inline SSnapOnDay SnapBackOnDay(const Hours& hours, int minute)
{
    if (!hours.empty() && minute > hours.back())
        return {SnapOnDay::AtMinute, hours.back()};
    for (size_t i = 2; i < hours.size(); i += 2)
        if (minute == hours[i])
            return {SnapOnDay::AtMinute, hours[i - 1]};
    if (!hours.empty() && minute != hours.front())
        return {};
    return {SnapOnDay::NeighbourDay, 0};
}

// The mirror: a start before the first working minute is that start; one
// at the end of an earlier period is the start of the next; one at the
// day's last finish, or on a day off, goes to the next working day.
template <class Hours> inline SSnapOnDay SnapForwardOnDay(const Hours& hours, int minute)
{
    if (!hours.empty() && minute < hours.front())
        return {SnapOnDay::AtMinute, hours.front()};
    for (size_t i = 1; i + 2 < hours.size(); i += 2)
        if (minute == hours[i])
            return {SnapOnDay::AtMinute, hours[i + 1]};
    if (!hours.empty() && minute != hours.back())
        return {};
    return {SnapOnDay::NeighbourDay, 0};
}

} // namespace DayMinute
