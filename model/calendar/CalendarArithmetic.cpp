// Working-time arithmetic of the calendar: adding durations, measuring the
// working time between dates, snapping to working periods.
//
// Time is counted in whole days and minutes. Long spans jump whole weeks
// where no exception lies between, so a duration of years costs a few
// steps per exception it passes, not one per day.
#include "model/calendar/Calendar.h"

#include "model/calendar/DayMinute.h"

#include "model/format/PackedDuration.h"

#include <algorithm>

// A day with its place among the exceptions (the first on or after it) and
// its weekday: found once, then stepped along with the day, so that the
// walk looks nothing up again.
struct SDayCursor
{
    long long day = 0;
    size_t next = 0;
    int weekday = 0;
};

// Steps over whole days of a calendar. Consuming forward from a day with
// remaining working minutes passes every day whose working minutes fit in
// what remains and stops on the first day they do not fit; consuming 0
// therefore finds the first day with working time.
class CWorkingTimeWalker
{
public:
    explicit CWorkingTimeWalker(const CCalendar& calendar)
        : m_calendar(calendar), m_exceptions(calendar.m_exceptions),
          m_weekdayMinutes(calendar.m_weekdayMinutes), m_weekMinutes(calendar.m_weekMinutes)
    {
    }

    SDayCursor At(long long day) const
    {
        return {day, m_calendar.LowerException(day), CCalendar::WeekdayOf(day)};
    }
    const WorkingHours& Hours(long long day) const { return m_calendar.HoursOnDay(day); }
    const WorkingHours& Hours(const SDayCursor& at) const
    {
        if (IsException(at.next, at.day))
            return m_calendar.HoursOf(m_exceptions[at.next]);
        return m_calendar.m_effectiveWeekday[static_cast<size_t>(at.weekday)];
    }

    // The hours of the day it stops on; null when the calendar has no
    // working time left in that direction.
    const WorkingHours* ConsumeForward(SDayCursor& at, long long& remaining) const
    {
        for (;;) {
            if (!DayMinute::IsDateDay(at.day))
                return nullptr;
            if (m_weekMinutes > 0 && remaining >= m_weekMinutes) {
                const long long limit =
                    at.next < m_exceptions.size() ? m_exceptions[at.next].dayNumber : DayMinute::kLastDay + 1;
                const long long weeks = std::min(remaining / m_weekMinutes, (limit - at.day) / 7);
                if (weeks > 0) {
                    at.day += 7 * weeks;
                    remaining -= weeks * m_weekMinutes;
                    continue;
                }
            }
            const bool isException = IsException(at.next, at.day);
            const int minutes =
                isException ? m_exceptions[at.next].dayHours.WorkingMinutes() : m_weekdayMinutes[at.weekday];
            if (remaining < minutes)
                return &Hours(at);
            remaining -= minutes;
            at.next += isException ? 1 : 0;
            ++at.day;
            at.weekday = at.weekday == 6 ? 0 : at.weekday + 1;
            if (m_weekMinutes == 0) {
                // Only exceptions work: go straight to the next that does.
                while (at.next < m_exceptions.size() && m_calendar.HoursOf(m_exceptions[at.next]).empty())
                    ++at.next;
                if (at.next == m_exceptions.size())
                    return nullptr;
                at.day = m_exceptions[at.next].dayNumber;
                at.weekday = CCalendar::WeekdayOf(at.day);
            }
        }
    }

    const WorkingHours* ConsumeBackward(SDayCursor& at, long long& remaining) const
    {
        // The last exception on or before the day; -1 when none.
        long long previous = static_cast<long long>(at.next) - (IsException(at.next, at.day) ? 0 : 1);
        for (;;) {
            if (!DayMinute::IsDateDay(at.day))
                return nullptr;
            if (m_weekMinutes > 0 && remaining >= m_weekMinutes) {
                const long long limit =
                    previous >= 0 ? m_exceptions[previous].dayNumber : DayMinute::kFirstDay - 1;
                const long long weeks = std::min(remaining / m_weekMinutes, (at.day - limit) / 7);
                if (weeks > 0) {
                    at.day -= 7 * weeks;
                    remaining -= weeks * m_weekMinutes;
                    continue;
                }
            }
            const bool isException = previous >= 0 && m_exceptions[previous].dayNumber == at.day;
            const int minutes =
                isException ? m_exceptions[previous].dayHours.WorkingMinutes() : m_weekdayMinutes[at.weekday];
            if (remaining < minutes) {
                at.next = static_cast<size_t>(previous + (isException ? 0 : 1));
                return &Hours(at);
            }
            remaining -= minutes;
            previous -= isException ? 1 : 0;
            --at.day;
            at.weekday = at.weekday == 0 ? 6 : at.weekday - 1;
            if (m_weekMinutes == 0) {
                while (previous >= 0 && m_calendar.HoursOf(m_exceptions[previous]).empty())
                    --previous;
                if (previous < 0)
                    return nullptr;
                at.day = m_exceptions[previous].dayNumber;
                at.weekday = CCalendar::WeekdayOf(at.day);
            }
        }
    }

    // The working minutes of the days after one day up to, not including,
    // another, a later one.
    long long MinutesBetween(const SDayCursor& from, const SDayCursor& end) const
    {
        const long long days = end.day - from.day - 1;
        if (days <= 0)
            return 0;
        long long minutes = days / 7 * m_weekMinutes;
        int weekday = from.weekday;
        for (long long left = days % 7; left > 0; --left) {
            weekday = weekday == 6 ? 0 : weekday + 1;
            minutes += m_weekdayMinutes[static_cast<size_t>(weekday)];
        }
        // The first exception after the day: the one on it is passed.
        const size_t first = from.next + (IsException(from.next, from.day) ? 1 : 0);
        const auto& sums = m_calendar.m_exceptionSums;
        return minutes + sums[end.next] - sums[first];
    }

private:
    bool IsException(size_t index, long long day) const
    {
        return index < m_exceptions.size() && m_exceptions[index].dayNumber == day;
    }

    const CCalendar& m_calendar;                            // not owned
    const std::vector<CCalendar::SException>& m_exceptions; // the calendar's
    const std::array<int, 7>& m_weekdayMinutes;             // the calendar's
    long long m_weekMinutes = 0;                            // the calendar's
};

COleDateTime CCalendar::AddDuration(const COleDateTime& start, int packed, bool negate) const
{
    const CPackedDuration duration = CPackedDuration::FromPacked(packed);
    const long long amount = negate ? -static_cast<long long>(duration.Amount()) : duration.Amount();
    DayMinute::SDayMinute at;
    if (amount == 0 || !start.IsValid())
        return start;
    if (!DayMinute::Split(start, at))
        return COleDateTime::Invalid();

    if (duration.Unit() >= DurationUnit::ElapsedOffset) {
        // Calendar time: whole minutes on the timeline, seconds kept.
        const long long minutes = at.day * WorkHours::kMinutesPerDay + at.minute + amount;
        const long long day = minutes >= 0 ? minutes / WorkHours::kMinutesPerDay
                                           : -((-minutes + WorkHours::kMinutesPerDay - 1) / WorkHours::kMinutesPerDay);
        return DayMinute::Join(day, static_cast<int>(minutes - day * WorkHours::kMinutesPerDay), at.second);
    }

    const CWorkingTimeWalker walker(*this);
    SDayCursor cursor = walker.At(at.day);
    const WorkingHours& first = walker.Hours(cursor);
    if (amount > 0) {
        long long remaining = amount + WorkHours::MinutesBefore(first, at.minute);
        const WorkingHours* hours = walker.ConsumeForward(cursor, remaining);
        if (hours == nullptr)
            return COleDateTime::Invalid();
        return DayMinute::Join(cursor.day, WorkHours::TimeAtOffset(*hours, static_cast<int>(remaining)));
    }
    long long remaining = -amount + WorkHours::MinutesAfter(first, at.minute);
    const WorkingHours* hours = walker.ConsumeBackward(cursor, remaining);
    if (hours == nullptr)
        return COleDateTime::Invalid();
    return DayMinute::Join(cursor.day, WorkHours::TimeAtOffset(*hours, WorkHours::WorkingMinutes(*hours) -
                                                                           static_cast<int>(remaining)));
}

int CCalendar::GetDuration(const COleDateTime& first, const COleDateTime& second, int unit) const
{
    long long amount = 0;
    DayMinute::SDayMinute from, to;
    if (first != second && DayMinute::Split(first, from) && DayMinute::Split(second, to)) {
        const bool reversed = second < first;
        if (reversed)
            std::swap(from, to);
        const CWorkingTimeWalker walker(*this);
        const SDayCursor start = walker.At(from.day);
        const WorkingHours& fromHours = walker.Hours(start);
        if (from.day == to.day) {
            amount = WorkHours::MinutesAfter(fromHours, from.minute) - WorkHours::MinutesAfter(fromHours, to.minute);
        } else {
            const SDayCursor end = walker.At(to.day);
            amount = WorkHours::MinutesAfter(fromHours, from.minute) + walker.MinutesBetween(start, end) +
                     WorkHours::MinutesBefore(walker.Hours(end), to.minute);
        }
        if (reversed)
            amount = -amount;
    }
    return DayMinute::PackMinutes(amount, unit);
}

bool CCalendar::SnapBackToWorkingFinish(COleDateTime& date, int packed) const
{
    DayMinute::SDayMinute at;
    if (!DayMinute::IsSnapped(packed))
        return true;
    if (!DayMinute::Split(date, at))
        return date.IsNull();
    const CWorkingTimeWalker walker(*this);
    const DayMinute::SSnapOnDay onDay = DayMinute::SnapBackOnDay(walker.Hours(at.day), at.minute);
    if (onDay.where != DayMinute::SnapOnDay::NeighbourDay) {
        if (onDay.where == DayMinute::SnapOnDay::AtMinute)
            date = DayMinute::Join(at.day, onDay.minute);
        return true;
    }
    SDayCursor before = walker.At(at.day - 1);
    long long remaining = 0;
    const WorkingHours* last = walker.ConsumeBackward(before, remaining);
    if (last == nullptr) {
        date = COleDateTime::Invalid();
        return false;
    }
    date = DayMinute::Join(before.day, last->back());
    return true;
}

bool CCalendar::SnapForwardToWorkingStart(COleDateTime& date, int packed) const
{
    DayMinute::SDayMinute at;
    if (!DayMinute::IsSnapped(packed))
        return true;
    if (!DayMinute::Split(date, at))
        return date.IsNull();
    const CWorkingTimeWalker walker(*this);
    const DayMinute::SSnapOnDay onDay = DayMinute::SnapForwardOnDay(walker.Hours(at.day), at.minute);
    if (onDay.where != DayMinute::SnapOnDay::NeighbourDay) {
        if (onDay.where == DayMinute::SnapOnDay::AtMinute)
            date = DayMinute::Join(at.day, onDay.minute);
        return true;
    }
    SDayCursor after = walker.At(at.day + 1);
    long long remaining = 0;
    const WorkingHours* next = walker.ConsumeForward(after, remaining);
    if (next == nullptr) {
        date = COleDateTime::Invalid();
        return false;
    }
    date = DayMinute::Join(after.day, next->front());
    return true;
}

bool CCalendar::IsWithinWorkingTime(const COleDateTime& date, bool orAtAnEnd) const
{
    DayMinute::SDayMinute at;
    if (!DayMinute::Split(date, at) || at.second != 0)
        return false;
    const WorkingHours& hours = HoursOnDay(at.day);
    for (size_t i = 0; i + 1 < hours.size(); i += 2) {
        if (at.minute == hours[0] || (at.minute > hours[i] && at.minute < hours[i + 1]) ||
            (orAtAnEnd && at.minute == hours[i + 1]))
            return true;
    }
    return false;
}
