// Working-time arithmetic as sums on a count of working minutes.
#include "model/calendar/WorkingMinuteIndex.h"

#include "model/calendar/Calendar.h"
#include "model/calendar/DayMinute.h"

namespace {

// A Sunday no later than the first day a date holds: weeks count from it.
long long WeekAnchor()
{
    const long long first = DayMinute::kFirstDay;
    return first - ((first + 6) % 7 + 7) % 7; // day 0 was a Saturday
}
const long long kWeekAnchor = WeekAnchor();

} // namespace

CWorkingMinuteIndex::CWorkingMinuteIndex(const CCalendar& calendar)
    : m_calendar(calendar), m_weekly(calendar.m_weekMinutes > 0), m_weekMinutes(calendar.m_weekMinutes)
{
    for (size_t weekday = 0; weekday < 7; ++weekday)
        m_weekPrefix[weekday + 1] = m_weekPrefix[weekday] + calendar.m_weekdayMinutes[weekday];
}

// The arithmetic runs several times for every task and link of a schedule:
// its steps are inline.
[[gnu::always_inline]] inline CWorkingMinuteIndex::SDay
CWorkingMinuteIndex::WeeklyDay(long long weeks, size_t weekday, size_t before) const
{
    return {kWeekAnchor + 7 * weeks + static_cast<long long>(weekday), before,
            &m_calendar.m_effectiveWeekday[weekday],
            weeks * m_weekMinutes + m_weekPrefix[weekday] + m_calendar.m_exceptionSums[before]};
}

[[gnu::always_inline]] inline CWorkingMinuteIndex::SDay CWorkingMinuteIndex::Locate(long long day) const
{
    // Most calendars have no exceptions: nothing to search.
    const size_t before = m_calendar.m_exceptions.empty() ? 0 : m_calendar.LowerException(day);
    const long long days = day - kWeekAnchor;
    const long long weeks = days / 7;
    SDay located = WeeklyDay(weeks, static_cast<size_t>(days - 7 * weeks), before);
    const auto& exceptions = m_calendar.m_exceptions;
    if (before < exceptions.size() && exceptions[before].dayNumber == day)
        located.hours = &m_calendar.HoursOf(exceptions[before]);
    return located;
}

[[gnu::always_inline]] inline bool CWorkingMinuteIndex::DayOfPlaceForward(const SDay& from, long long place,
                                                                          SDay& found) const
{
    const auto& exceptions = m_calendar.m_exceptions;
    const auto& sums = m_calendar.m_exceptionSums;
    for (size_t before = from.before;; ++before) {
        // Up to the next exception the weeks alone count: the first day
        // whose week place passes the place less what exceptions added.
        const long long weekly = place - sums[before];
        const long long weeks = weekly / m_weekMinutes;
        const long long rest = weekly - weeks * m_weekMinutes;
        size_t weekday = 1;
        while (m_weekPrefix[weekday] <= rest)
            ++weekday;
        found = WeeklyDay(weeks, weekday - 1, before);
        if (before == exceptions.size() || found.day < exceptions[before].dayNumber)
            return DayMinute::IsDateDay(found.day);
        // On the exception, if its own minutes pass the place; else after it.
        const SDay exception = Locate(exceptions[before].dayNumber);
        if (exception.place + WorkHours::WorkingMinutes(*exception.hours) > place) {
            found = exception;
            return DayMinute::IsDateDay(found.day);
        }
    }
}

[[gnu::always_inline]] inline bool CWorkingMinuteIndex::DayOfPlaceBackward(const SDay& from, long long place,
                                                                           SDay& found) const
{
    const auto& exceptions = m_calendar.m_exceptions;
    const auto& sums = m_calendar.m_exceptionSums;
    // The exceptions on or before the day.
    size_t through = from.before;
    if (through < exceptions.size() && exceptions[through].dayNumber == from.day)
        ++through;
    for (;; --through) {
        // Back to the last exception the weeks alone count: the last day
        // whose week place is before the place less what exceptions added.
        // None when even the first week's is not.
        const long long weekly = place - sums[through] - 1;
        if (weekly >= 0) {
            const long long weeks = weekly / m_weekMinutes;
            const long long rest = weekly - weeks * m_weekMinutes;
            size_t weekday = 6;
            while (m_weekPrefix[weekday] > rest)
                --weekday;
            found = WeeklyDay(weeks, weekday, through);
            if (through == 0 || found.day > exceptions[through - 1].dayNumber)
                return DayMinute::IsDateDay(found.day);
        }
        if (through == 0)
            return false;
        // On the exception, if it starts before the place; else before it.
        const SDay exception = Locate(exceptions[through - 1].dayNumber);
        if (exception.place < place) {
            found = exception;
            return DayMinute::IsDateDay(found.day);
        }
    }
}

COleDateTime CWorkingMinuteIndex::AddDuration(const COleDateTime& start, int packed, bool negate) const
{
    const CPackedDuration duration = CPackedDuration::FromPacked(packed);
    const long long amount = negate ? -static_cast<long long>(duration.Amount()) : duration.Amount();
    DayMinute::SDayMinute at;
    if (amount == 0 || duration.Unit() >= DurationUnit::ElapsedOffset || !m_weekly ||
        !DayMinute::Split(start, at))
        return m_calendar.AddDuration(start, packed, negate);
    const SDay from = Locate(at.day);
    const long long place = from.place + WorkHours::MinutesBefore(*from.hours, at.minute) + amount;
    SDay found;
    if (amount > 0 ? !DayOfPlaceForward(from, place, found) : !DayOfPlaceBackward(from, place, found))
        return m_calendar.AddDuration(start, packed, negate);
    return DayMinute::Join(found.day,
                           WorkHours::TimeAtOffset(*found.hours, static_cast<int>(place - found.place)));
}

int CWorkingMinuteIndex::GetDuration(const COleDateTime& first, const COleDateTime& second, int unit) const
{
    // No time between equal dates, nor from or to one that is not valid.
    DayMinute::SDayMinute from, to;
    if (first == second || !DayMinute::Split(first, from) || !DayMinute::Split(second, to))
        return DayMinute::PackMinutes(0, unit);
    const SDay fromDay = Locate(from.day), toDay = Locate(to.day);
    const long long minutes = toDay.place + WorkHours::MinutesBefore(*toDay.hours, to.minute) -
                              fromDay.place - WorkHours::MinutesBefore(*fromDay.hours, from.minute);
    return DayMinute::PackMinutes(minutes, unit);
}

bool CWorkingMinuteIndex::SnapBackToWorkingFinish(COleDateTime& date, int packed) const
{
    DayMinute::SDayMinute at;
    if (!DayMinute::IsSnapped(packed) || !m_weekly || !DayMinute::Split(date, at))
        return m_calendar.SnapBackToWorkingFinish(date, packed);
    const SDay day = Locate(at.day);
    const DayMinute::SSnapOnDay onDay = DayMinute::SnapBackOnDay(*day.hours, at.minute);
    if (onDay.where != DayMinute::SnapOnDay::NeighbourDay) {
        if (onDay.where == DayMinute::SnapOnDay::AtMinute)
            date = DayMinute::Join(at.day, onDay.minute);
        return true;
    }
    // The last day before with working time: the last that starts before this one.
    SDay found;
    if (!DayOfPlaceBackward(day, day.place, found))
        return m_calendar.SnapBackToWorkingFinish(date, packed);
    date = DayMinute::Join(found.day, found.hours->back());
    return true;
}

bool CWorkingMinuteIndex::SnapForwardToWorkingStart(COleDateTime& date, int packed) const
{
    DayMinute::SDayMinute at;
    if (!DayMinute::IsSnapped(packed) || !m_weekly || !DayMinute::Split(date, at) ||
        !DayMinute::IsDateDay(at.day + 1))
        return m_calendar.SnapForwardToWorkingStart(date, packed);
    const SDay day = Locate(at.day);
    const DayMinute::SSnapOnDay onDay = DayMinute::SnapForwardOnDay(*day.hours, at.minute);
    if (onDay.where != DayMinute::SnapOnDay::NeighbourDay) {
        if (onDay.where == DayMinute::SnapOnDay::AtMinute)
            date = DayMinute::Join(at.day, onDay.minute);
        return true;
    }
    // The first day after with working time: the first whose minutes pass
    // the place where the next day starts.
    SDay found;
    if (!DayOfPlaceForward(Locate(at.day + 1), day.place + WorkHours::WorkingMinutes(*day.hours), found))
        return m_calendar.SnapForwardToWorkingStart(date, packed);
    date = DayMinute::Join(found.day, found.hours->front());
    return true;
}

CWorkingMinuteIndex::SSpan CWorkingMinuteIndex::StepwiseForward(const COleDateTime& from, int packed) const
{
    SSpan span{from, {}};
    span.snapped = SnapForwardToWorkingStart(span.start, packed);
    span.finish = AddDuration(span.start, packed);
    SnapBackToWorkingFinish(span.finish, packed);
    return span;
}

CWorkingMinuteIndex::SSpan CWorkingMinuteIndex::StepwiseBackward(const COleDateTime& by, int packed) const
{
    SSpan span{{}, by};
    span.snapped = SnapBackToWorkingFinish(span.finish, packed);
    span.start = AddDuration(span.finish, packed, true);
    SnapForwardToWorkingStart(span.start, packed);
    return span;
}

// The sum lands on the start of the minute after the task's last; snapped
// back, that is the end of the last minute, found as the day of the last
// minute itself. The sum fails where no working day follows within the
// years a date holds, so that is asked only when the last minute ends its
// day near the last date or before an exception.
CWorkingMinuteIndex::SSpan CWorkingMinuteIndex::SpanForward(const COleDateTime& from, int packed) const
{
    DayMinute::SDayMinute at;
    if (!DayMinute::IsSnapped(packed) || !m_weekly || !DayMinute::Split(from, at) ||
        !DayMinute::IsDateDay(at.day + 1))
        return StepwiseForward(from, packed);
    SSpan span{from, {}};
    SDay day = Locate(at.day);
    int minute = at.minute;
    const DayMinute::SSnapOnDay onDay = DayMinute::SnapForwardOnDay(*day.hours, at.minute);
    if (onDay.where == DayMinute::SnapOnDay::AtMinute) {
        minute = onDay.minute;
        span.start = DayMinute::Join(day.day, minute);
    } else if (onDay.where == DayMinute::SnapOnDay::NeighbourDay) {
        SDay next;
        if (!DayOfPlaceForward(Locate(at.day + 1), day.place + WorkHours::WorkingMinutes(*day.hours), next))
            return StepwiseForward(from, packed);
        day = next;
        minute = day.hours->front();
        span.start = DayMinute::Join(day.day, minute);
    }
    const long long place = day.place + WorkHours::MinutesBefore(*day.hours, minute) +
                            CPackedDuration::FromPacked(packed).Amount();
    SDay last;
    if (!DayOfPlaceForward(day, place - 1, last))
        return StepwiseForward(from, packed);
    const int offset = static_cast<int>(place - 1 - last.place);
    if (offset + 1 == WorkHours::WorkingMinutes(*last.hours) &&
        (last.before < m_calendar.m_exceptions.size() || !DayMinute::IsDateDay(last.day + 7))) {
        SDay next;
        if (!DayOfPlaceForward(last, place, next))
            return StepwiseForward(from, packed);
    }
    span.finish = DayMinute::Join(last.day, WorkHours::TimeAtOffset(*last.hours, offset) + 1);
    return span;
}

// The mirror: the difference lands on the end of the minute before the
// task's first, which snapped forward is the start of the first minute.
CWorkingMinuteIndex::SSpan CWorkingMinuteIndex::SpanBackward(const COleDateTime& by, int packed) const
{
    DayMinute::SDayMinute at;
    if (!DayMinute::IsSnapped(packed) || !m_weekly || !DayMinute::Split(by, at))
        return StepwiseBackward(by, packed);
    SSpan span{{}, by};
    SDay day = Locate(at.day);
    int minute = at.minute;
    const DayMinute::SSnapOnDay onDay = DayMinute::SnapBackOnDay(*day.hours, at.minute);
    if (onDay.where == DayMinute::SnapOnDay::AtMinute) {
        minute = onDay.minute;
        span.finish = DayMinute::Join(day.day, minute);
    } else if (onDay.where == DayMinute::SnapOnDay::NeighbourDay) {
        SDay previous;
        if (!DayOfPlaceBackward(day, day.place, previous))
            return StepwiseBackward(by, packed);
        day = previous;
        minute = day.hours->back();
        span.finish = DayMinute::Join(day.day, minute);
    }
    const long long place = day.place + WorkHours::MinutesBefore(*day.hours, minute) -
                            CPackedDuration::FromPacked(packed).Amount();
    SDay first;
    if (!DayOfPlaceBackward(day, place + 1, first))
        return StepwiseBackward(by, packed);
    const int offset = static_cast<int>(place - first.place);
    if (offset == 0 && (first.before > 0 || !DayMinute::IsDateDay(first.day - 7))) {
        SDay previous;
        if (!DayOfPlaceBackward(first, place, previous))
            return StepwiseBackward(by, packed);
    }
    span.start = DayMinute::Join(first.day, WorkHours::TimeAtOffset(*first.hours, offset));
    return span;
}
