// Working-time arithmetic of the calendar: adding durations, measuring the
// working time between dates, snapping to working periods.
//
// Time is counted in whole days and minutes. Long spans jump whole weeks
// where no exception lies between, so a duration of years costs a few
// steps per exception it passes, not one per day.
#include "model/calendar/Calendar.h"

#include "model/format/PackedDuration.h"

#include <algorithm>

namespace {

// The days the arithmetic may reach: 100-01-01 to 9999-12-31.
const long long kFirstDay = COleDateTime::DayNumber(100, 1, 1);
const long long kLastDay = COleDateTime::DayNumber(9999, 12, 31);

// A valid date as a day and a minute of the day; working time drops the seconds.
struct SDayMinute {
    long long day = 0;
    int minute = 0;
    int second = 0;
};

// Straight from the day count, without calendar dates: the arithmetic runs
// a few times for every task and link of a schedule.
bool Split(const COleDateTime& date, SDayMinute& out)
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
COleDateTime Join(long long day, int minute, int second = 0)
{
    day += minute / WorkHours::kMinutesPerDay;
    minute %= WorkHours::kMinutesPerDay;
    if (day < kFirstDay || day > kLastDay)
        return COleDateTime::Invalid();
    return COleDateTime::FromLinearDays(static_cast<double>(day) + (minute * 60 + second) / 86400.0);
}

} // namespace

// Steps over whole days of a calendar. Consuming forward from a day with
// remaining working minutes passes every day whose working minutes fit in
// what remains and stops on the first day they do not fit; consuming 0
// therefore finds the first day with working time.
class CWorkingTimeWalker
{
public:
    explicit CWorkingTimeWalker(const CCalendar& calendar)
        : m_calendar(calendar), m_weekdayMinutes(calendar.m_weekdayMinutes),
          m_weekMinutes(calendar.m_weekMinutes)
    {
    }

    const WorkingHours& Hours(long long day) const { return m_calendar.HoursOnDay(day); }

    // False when the calendar has no working time left in that direction.
    // The weekday steps along with the day: no division per day.
    bool ConsumeForward(long long& day, long long& remaining) const
    {
        const auto& exceptions = m_calendar.m_exceptions;
        size_t next = m_calendar.LowerException(day);
        int weekday = CCalendar::WeekdayOf(day);
        for (;;) {
            if (day > kLastDay || day < kFirstDay)
                return false;
            if (m_weekMinutes > 0 && remaining >= m_weekMinutes) {
                const long long limit = next < exceptions.size() ? exceptions[next].dayNumber : kLastDay + 1;
                const long long weeks = std::min(remaining / m_weekMinutes, (limit - day) / 7);
                if (weeks > 0) {
                    day += 7 * weeks;
                    remaining -= weeks * m_weekMinutes;
                    continue;
                }
            }
            const bool isException = next < exceptions.size() && exceptions[next].dayNumber == day;
            const int minutes = isException ? exceptions[next].minutes : m_weekdayMinutes[weekday];
            if (remaining < minutes)
                return true;
            remaining -= minutes;
            next += isException ? 1 : 0;
            ++day;
            weekday = weekday == 6 ? 0 : weekday + 1;
            if (m_weekMinutes == 0) {
                // Only exceptions work: go straight to the next that does.
                while (next < exceptions.size() && m_calendar.HoursOf(exceptions[next]).empty())
                    ++next;
                if (next == exceptions.size())
                    return false;
                day = exceptions[next].dayNumber;
                weekday = CCalendar::WeekdayOf(day);
            }
        }
    }

    bool ConsumeBackward(long long& day, long long& remaining) const
    {
        const auto& exceptions = m_calendar.m_exceptions;
        // The last exception on or before the day; -1 when none.
        long long previous = static_cast<long long>(m_calendar.LowerException(day + 1)) - 1;
        int weekday = CCalendar::WeekdayOf(day);
        for (;;) {
            if (day > kLastDay || day < kFirstDay)
                return false;
            if (m_weekMinutes > 0 && remaining >= m_weekMinutes) {
                const long long limit = previous >= 0 ? exceptions[previous].dayNumber : kFirstDay - 1;
                const long long weeks = std::min(remaining / m_weekMinutes, (day - limit) / 7);
                if (weeks > 0) {
                    day -= 7 * weeks;
                    remaining -= weeks * m_weekMinutes;
                    continue;
                }
            }
            const bool isException = previous >= 0 && exceptions[previous].dayNumber == day;
            const int minutes = isException ? exceptions[previous].minutes : m_weekdayMinutes[weekday];
            if (remaining < minutes)
                return true;
            remaining -= minutes;
            previous -= isException ? 1 : 0;
            --day;
            weekday = weekday == 0 ? 6 : weekday - 1;
            if (m_weekMinutes == 0) {
                while (previous >= 0 && m_calendar.HoursOf(exceptions[previous]).empty())
                    --previous;
                if (previous < 0)
                    return false;
                day = exceptions[previous].dayNumber;
                weekday = CCalendar::WeekdayOf(day);
            }
        }
    }

    // The working minutes of the days from first up to, not including, end.
    long long MinutesInDays(long long first, long long end) const
    {
        if (end <= first)
            return 0;
        const long long days = end - first;
        long long minutes = days / 7 * m_weekMinutes;
        int weekday = CCalendar::WeekdayOf(first);
        for (long long left = days % 7; left > 0; --left) {
            minutes += m_weekdayMinutes[weekday];
            weekday = weekday == 6 ? 0 : weekday + 1;
        }
        const auto& sums = m_calendar.m_exceptionSums;
        return minutes + sums[m_calendar.LowerException(end)] - sums[m_calendar.LowerException(first)];
    }

private:
    const CCalendar& m_calendar;                // not owned
    const std::array<int, 7>& m_weekdayMinutes; // the calendar's
    long long m_weekMinutes = 0;                // the calendar's
};

COleDateTime CCalendar::AddDuration(const COleDateTime& start, int packed, bool negate) const
{
    const CPackedDuration duration = CPackedDuration::FromPacked(packed);
    const long long amount = negate ? -static_cast<long long>(duration.Amount()) : duration.Amount();
    SDayMinute at;
    if (amount == 0 || !start.IsValid())
        return start;
    if (!Split(start, at))
        return COleDateTime::Invalid();

    if (duration.Unit() >= DurationUnit::ElapsedOffset) {
        // Calendar time: whole minutes on the timeline, seconds kept.
        const long long minutes = at.day * WorkHours::kMinutesPerDay + at.minute + amount;
        const long long day = minutes >= 0 ? minutes / WorkHours::kMinutesPerDay
                                           : -((-minutes + WorkHours::kMinutesPerDay - 1) / WorkHours::kMinutesPerDay);
        return Join(day, static_cast<int>(minutes - day * WorkHours::kMinutesPerDay), at.second);
    }

    const CWorkingTimeWalker walker(*this);
    long long day = at.day;
    if (amount > 0) {
        long long remaining = amount + WorkHours::MinutesBefore(walker.Hours(day), at.minute);
        if (!walker.ConsumeForward(day, remaining))
            return COleDateTime::Invalid();
        return Join(day, WorkHours::TimeAtOffset(walker.Hours(day), static_cast<int>(remaining)));
    }
    long long remaining = -amount + WorkHours::MinutesAfter(walker.Hours(day), at.minute);
    if (!walker.ConsumeBackward(day, remaining))
        return COleDateTime::Invalid();
    const WorkingHours& hours = walker.Hours(day);
    return Join(day, WorkHours::TimeAtOffset(hours, WorkHours::WorkingMinutes(hours) - static_cast<int>(remaining)));
}

int CCalendar::GetDuration(const COleDateTime& first, const COleDateTime& second, int unit) const
{
    unit &= 0xF;
    long long amount = 0;
    SDayMinute from, to;
    if (first != second && Split(first, from) && Split(second, to)) {
        const bool reversed = second < first;
        if (reversed)
            std::swap(from, to);
        const CWorkingTimeWalker walker(*this);
        const WorkingHours& fromHours = walker.Hours(from.day);
        if (from.day == to.day) {
            amount = WorkHours::MinutesAfter(fromHours, from.minute) - WorkHours::MinutesAfter(fromHours, to.minute);
        } else {
            amount = WorkHours::MinutesAfter(fromHours, from.minute) + walker.MinutesInDays(from.day + 1, to.day) +
                     WorkHours::MinutesBefore(walker.Hours(to.day), to.minute);
        }
        if (reversed)
            amount = -amount;
    }
    const int saturated = CPackedDuration::Saturate(amount);
    return static_cast<int>(static_cast<unsigned>(saturated) << 5) | unit;
}

namespace {

bool IsSnapped(int packed)
{
    const CPackedDuration duration = CPackedDuration::FromPacked(packed);
    return duration.Unit() < DurationUnit::ElapsedOffset && duration.Amount() > 0;
}

} // namespace

bool CCalendar::SnapBackToWorkingFinish(COleDateTime& date, int packed) const
{
    SDayMinute at;
    if (!IsSnapped(packed))
        return true;
    if (!Split(date, at))
        return date.IsNull();
    const CWorkingTimeWalker walker(*this);
    const WorkingHours& hours = walker.Hours(at.day);
    if (!hours.empty() && at.minute > hours.back()) {
        date = Join(at.day, hours.back());
        return true;
    }
    for (size_t i = 2; i < hours.size(); i += 2) {
        if (at.minute == hours[i]) {
            date = Join(at.day, hours[i - 1]);
            return true;
        }
    }
    if (!hours.empty() && at.minute != hours.front())
        return true;
    long long day = at.day - 1;
    long long remaining = 0;
    if (!walker.ConsumeBackward(day, remaining)) {
        date = COleDateTime::Invalid();
        return false;
    }
    date = Join(day, walker.Hours(day).back());
    return true;
}

bool CCalendar::SnapForwardToWorkingStart(COleDateTime& date, int packed) const
{
    SDayMinute at;
    if (!IsSnapped(packed))
        return true;
    if (!Split(date, at))
        return date.IsNull();
    const CWorkingTimeWalker walker(*this);
    const WorkingHours& hours = walker.Hours(at.day);
    if (!hours.empty() && at.minute < hours.front()) {
        date = Join(at.day, hours.front());
        return true;
    }
    for (size_t i = 1; i + 2 < hours.size(); i += 2) {
        if (at.minute == hours[i]) {
            date = Join(at.day, hours[i + 1]);
            return true;
        }
    }
    if (!hours.empty() && at.minute != hours.back())
        return true;
    long long day = at.day + 1;
    long long remaining = 0;
    if (!walker.ConsumeForward(day, remaining)) {
        date = COleDateTime::Invalid();
        return false;
    }
    date = Join(day, walker.Hours(day).front());
    return true;
}

bool CCalendar::IsWithinWorkingTime(const COleDateTime& date, bool orAtAnEnd) const
{
    SDayMinute at;
    if (!Split(date, at) || at.second != 0)
        return false;
    const WorkingHours& hours = HoursOnDay(at.day);
    for (size_t i = 0; i + 1 < hours.size(); i += 2) {
        if (at.minute == hours[0] || (at.minute > hours[i] && at.minute < hours[i + 1]) ||
            (orAtAnEnd && at.minute == hours[i + 1]))
            return true;
    }
    return false;
}
