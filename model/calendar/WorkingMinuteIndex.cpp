// Working-time arithmetic as sums on a count of working minutes.
#include "model/calendar/WorkingMinuteIndex.h"

#include "model/calendar/Calendar.h"
#include "model/calendar/DayMinute.h"

#include <limits>

namespace {

// A Sunday no later than the first day a date holds: weeks count from it.
constexpr long long kWeekAnchor =
    DayMinute::kFirstDay - ((DayMinute::kFirstDay + 6) % 7 + 7) % 7; // day 0 was a Saturday
// After the last exception: a day no date reaches.
constexpr long long kNoException = std::numeric_limits<long long>::max();

} // namespace

CWorkingMinuteIndex::CWorkingMinuteIndex(const CCalendar& calendar)
    : m_calendar(calendar), m_weekly(calendar.m_weekMinutes > 0), m_weekMinutes(calendar.m_weekMinutes)
{
    for (size_t weekday = 0; weekday < 7; ++weekday)
        m_weekPrefix[weekday + 1] = m_weekPrefix[weekday] + calendar.m_weekdayMinutes[weekday];
    m_exceptionDays.reserve(calendar.m_exceptions.size() + 1);
    for (const CCalendar::SException& exception : calendar.m_exceptions)
        m_exceptionDays.push_back(exception.dayNumber);
    m_exceptionDays.push_back(kNoException);
}

// The arithmetic runs several times for every task and link of a schedule:
// its steps are inline.
[[gnu::always_inline]] inline CWorkingMinuteIndex::SDay
CWorkingMinuteIndex::WeeklyDay(long long sunday, long long weekPlace, size_t weekday, size_t before) const
{
    return {sunday + static_cast<long long>(weekday), before, &m_calendar.m_weekdayDayHours[weekday],
            weekPlace + m_weekPrefix[weekday], weekday};
}

[[gnu::always_inline]] inline CWorkingMinuteIndex::SDay CWorkingMinuteIndex::Locate(long long day) const
{
    // Most calendars have no exceptions: nothing to search.
    const size_t before = m_calendar.m_exceptions.empty() ? 0 : m_calendar.LowerException(day);
    // No day the arithmetic reaches lies before the anchor: the division
    // needs no sign.
    const auto days = static_cast<unsigned long long>(day - kWeekAnchor);
    const auto weeks = static_cast<long long>(days / 7);
    const auto weekday = static_cast<size_t>(days % 7);
    SDay located = WeeklyDay(day - static_cast<long long>(weekday),
                             weeks * m_weekMinutes + m_calendar.m_exceptionSums[before], weekday, before);
    if (m_exceptionDays[before] == day)
        located.hours = &m_calendar.m_exceptions[before].dayHours;
    return located;
}

// A place is sought from the week of the day it is sought from: a place
// within that week, where a task's dates mostly lie, takes no division.
[[gnu::always_inline]] inline CWorkingMinuteIndex::SDay
CWorkingMinuteIndex::WeeklyForward(long long sunday, long long weekPlace, size_t weekday, size_t before,
                                   long long place) const
{
    long long rest = place - weekPlace;
    if (rest >= m_weekMinutes) {
        const long long weeks = rest / m_weekMinutes;
        sunday += 7 * weeks;
        weekPlace += weeks * m_weekMinutes;
        rest -= weeks * m_weekMinutes;
        weekday = 0;
    }
    while (m_weekPrefix[weekday + 1] <= rest)
        ++weekday;
    return WeeklyDay(sunday, weekPlace, weekday, before);
}

[[gnu::always_inline]] inline CWorkingMinuteIndex::SDay
CWorkingMinuteIndex::WeeklyBackward(long long sunday, long long weekPlace, size_t weekday, size_t before,
                                    long long place) const
{
    long long rest = place - 1 - weekPlace; // the minute before the place
    if (rest < 0 || rest >= m_weekPrefix[weekday + 1]) {
        // Whole weeks back or on, rounded down.
        long long weeks = rest / m_weekMinutes;
        if (rest - weeks * m_weekMinutes < 0)
            --weeks;
        sunday += 7 * weeks;
        weekPlace += weeks * m_weekMinutes;
        rest -= weeks * m_weekMinutes;
        weekday = 6;
    }
    while (m_weekPrefix[weekday] > rest)
        --weekday;
    return WeeklyDay(sunday, weekPlace, weekday, before);
}

[[gnu::always_inline]] inline bool CWorkingMinuteIndex::DayOfPlaceForward(const SDay& from, long long place,
                                                                          SDay& found) const
{
    // Up to the next exception the weeks alone count, with what the
    // exceptions before added; from the day's own week at first.
    found = WeeklyForward(from.day - static_cast<long long>(from.weekday),
                          from.place - m_weekPrefix[from.weekday], from.weekday, from.before, place);
    for (size_t before = from.before;; ++before) {
        if (found.day < m_exceptionDays[before])
            return DayMinute::IsDateDay(found.day);
        // On the exception, if its own minutes pass the place; else after it.
        const SDay exception = Locate(m_exceptionDays[before]);
        if (exception.place + exception.hours->WorkingMinutes() > place) {
            found = exception;
            return DayMinute::IsDateDay(found.day);
        }
        found = WeeklyForward(kWeekAnchor, m_calendar.m_exceptionSums[before + 1], 0, before + 1, place);
    }
}

[[gnu::always_inline]] inline bool CWorkingMinuteIndex::DayOfPlaceBackward(const SDay& from, long long place,
                                                                           SDay& found) const
{
    // Back to the last exception on or before the day the weeks alone
    // count, with what the exceptions before added; from the day's own
    // week at first unless the day is an exception. None before the first
    // day of the weeks.
    size_t through = from.before;
    if (m_exceptionDays[through] == from.day) {
        ++through;
        found = WeeklyBackward(kWeekAnchor, m_calendar.m_exceptionSums[through], 6, through, place);
    } else {
        found = WeeklyBackward(from.day - static_cast<long long>(from.weekday),
                               from.place - m_weekPrefix[from.weekday], from.weekday, through, place);
    }
    for (;; --through) {
        if (through == 0 || found.day > m_exceptionDays[through - 1])
            return DayMinute::IsDateDay(found.day);
        // On the exception, if it starts before the place; else before it.
        const SDay exception = Locate(m_exceptionDays[through - 1]);
        if (exception.place < place) {
            found = exception;
            return DayMinute::IsDateDay(found.day);
        }
        found = WeeklyBackward(kWeekAnchor, m_calendar.m_exceptionSums[through - 1], 6, through - 1, place);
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
    const long long place = from.place + from.hours->MinutesBefore(at.minute) + amount;
    SDay found;
    if (amount > 0 ? !DayOfPlaceForward(from, place, found) : !DayOfPlaceBackward(from, place, found))
        return m_calendar.AddDuration(start, packed, negate);
    return DayMinute::Join(found.day, found.hours->TimeAtOffset(static_cast<int>(place - found.place)));
}

int CWorkingMinuteIndex::GetDuration(const COleDateTime& first, const COleDateTime& second, int unit) const
{
    // No time between equal dates, nor from or to one that is not valid.
    DayMinute::SDayMinute from, to;
    if (first == second || !DayMinute::Split(first, from) || !DayMinute::Split(second, to))
        return DayMinute::PackMinutes(0, unit);
    const SDay fromDay = Locate(from.day), toDay = Locate(to.day);
    const long long minutes = toDay.place + toDay.hours->MinutesBefore(to.minute) - fromDay.place -
                              fromDay.hours->MinutesBefore(from.minute);
    return DayMinute::PackMinutes(minutes, unit);
}

bool CWorkingMinuteIndex::IsWithinWorkingTime(const COleDateTime& date, bool orAtAnEnd) const
{
    DayMinute::SDayMinute at;
    if (!DayMinute::Split(date, at) || at.second != 0)
        return false;
    return Locate(at.day).hours->IsWithinWorkingTime(at.minute, orAtAnEnd);
}

[[gnu::always_inline]] inline bool CWorkingMinuteIndex::SnapForwardOnCount(const COleDateTime& date,
                                                                           int packed, SSnap& snap) const
{
    DayMinute::SDayMinute at;
    if (!DayMinute::IsSnapped(packed) || !m_weekly || !DayMinute::Split(date, at) ||
        !DayMinute::IsDateDay(at.day + 1))
        return false;
    snap.day = Locate(at.day);
    const DayMinute::SSnapOnDay onDay = DayMinute::SnapForwardOnDay(*snap.day.hours, at.minute);
    snap.moved = onDay.where != DayMinute::SnapOnDay::Stays;
    if (onDay.where == DayMinute::SnapOnDay::NeighbourDay) {
        // The first day after with working time: the first whose minutes
        // pass the place where the next day starts, which is its start.
        const SDay day = snap.day;
        snap.place = day.place + day.hours->WorkingMinutes();
        if (!DayOfPlaceForward(day, snap.place, snap.day))
            return false;
        snap.minute = snap.day.hours->front();
        return true;
    }
    snap.minute = onDay.where == DayMinute::SnapOnDay::AtMinute ? onDay.minute : at.minute;
    snap.place = snap.day.place + snap.day.hours->MinutesBefore(snap.minute);
    return true;
}

[[gnu::always_inline]] inline bool CWorkingMinuteIndex::SnapBackOnCount(const COleDateTime& date, int packed,
                                                                        SSnap& snap) const
{
    DayMinute::SDayMinute at;
    if (!DayMinute::IsSnapped(packed) || !m_weekly || !DayMinute::Split(date, at))
        return false;
    snap.day = Locate(at.day);
    const DayMinute::SSnapOnDay onDay = DayMinute::SnapBackOnDay(*snap.day.hours, at.minute);
    snap.moved = onDay.where != DayMinute::SnapOnDay::Stays;
    if (onDay.where == DayMinute::SnapOnDay::NeighbourDay) {
        // The last day before with working time: the last that starts
        // before this one, whose end is this one's start.
        const SDay day = snap.day;
        snap.place = day.place;
        if (!DayOfPlaceBackward(day, day.place, snap.day))
            return false;
        snap.minute = snap.day.hours->back();
        return true;
    }
    snap.minute = onDay.where == DayMinute::SnapOnDay::AtMinute ? onDay.minute : at.minute;
    snap.place = snap.day.place + snap.day.hours->MinutesBefore(snap.minute);
    return true;
}

bool CWorkingMinuteIndex::SnapBackToWorkingFinish(COleDateTime& date, int packed) const
{
    SSnap snap;
    if (!SnapBackOnCount(date, packed, snap))
        return m_calendar.SnapBackToWorkingFinish(date, packed);
    if (snap.moved)
        date = DayMinute::Join(snap.day.day, snap.minute);
    return true;
}

bool CWorkingMinuteIndex::SnapForwardToWorkingStart(COleDateTime& date, int packed) const
{
    SSnap snap;
    if (!SnapForwardOnCount(date, packed, snap))
        return m_calendar.SnapForwardToWorkingStart(date, packed);
    if (snap.moved)
        date = DayMinute::Join(snap.day.day, snap.minute);
    return true;
}

// Rare: kept out of the spans' own code, which then keeps its values in
// registers.
[[gnu::cold, gnu::noinline]] CWorkingMinuteIndex::SSpan
CWorkingMinuteIndex::StepsForward(const COleDateTime& from, int packed) const
{
    return StepwiseForward(*this, from, packed);
}

[[gnu::cold, gnu::noinline]] CWorkingMinuteIndex::SSpan
CWorkingMinuteIndex::StepsBackward(const COleDateTime& by, int packed) const
{
    return StepwiseBackward(*this, by, packed);
}

// The sum lands on the start of the minute after the task's last; snapped
// back, that is the end of the last minute, found as the day of the last
// minute itself. The sum fails where no working day follows within the
// years a date holds, so that is asked only when the last minute ends its
// day near the last date or before an exception.
CWorkingMinuteIndex::SSpan CWorkingMinuteIndex::SpanForward(const COleDateTime& from, int packed) const
{
    SSnap snap;
    if (!SnapForwardOnCount(from, packed, snap))
        return StepsForward(from, packed);
    const SDay& day = snap.day;
    const long long place = snap.place + CPackedDuration::FromPacked(packed).Amount();
    SDay last;
    if (!DayOfPlaceForward(day, place - 1, last))
        return StepsForward(from, packed);
    const int offset = static_cast<int>(place - 1 - last.place);
    if (offset + 1 == last.hours->WorkingMinutes() &&
        (m_exceptionDays[last.before] != kNoException || !DayMinute::IsDateDay(last.day + 7))) {
        SDay next;
        if (!DayOfPlaceForward(last, place, next))
            return StepsForward(from, packed);
    }
    return {snap.moved ? DayMinute::Join(day.day, snap.minute) : from,
            DayMinute::Join(last.day, last.hours->TimeAtOffset(offset) + 1)};
}

// The mirror: the difference lands on the end of the minute before the
// task's first, which snapped forward is the start of the first minute.
CWorkingMinuteIndex::SSpan CWorkingMinuteIndex::SpanBackward(const COleDateTime& by, int packed) const
{
    SSnap snap;
    if (!SnapBackOnCount(by, packed, snap))
        return StepsBackward(by, packed);
    const SDay& day = snap.day;
    const long long place = snap.place - CPackedDuration::FromPacked(packed).Amount();
    SDay first;
    if (!DayOfPlaceBackward(day, place + 1, first))
        return StepsBackward(by, packed);
    const int offset = static_cast<int>(place - first.place);
    if (offset == 0 && (first.before > 0 || !DayMinute::IsDateDay(first.day - 7))) {
        SDay previous;
        if (!DayOfPlaceBackward(first, place, previous))
            return StepsBackward(by, packed);
    }
    return {DayMinute::Join(first.day, first.hours->TimeAtOffset(offset)),
            snap.moved ? DayMinute::Join(day.day, snap.minute) : by};
}
