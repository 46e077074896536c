#pragma once

#include "model/calendar/DayHours.h"
#include "platform/OleDateTime.h"

#include <array>
#include <cstddef>
#include <vector>

class CCalendar;

// The working time of a calendar as one count of minutes over all days: a
// date's place is the working minutes before its day plus those it has
// worked that day. Adding working time is adding to the place, and the date
// of a place is found by arithmetic on the week, not by walking the days.
// With Monday to Friday 08:00-12:00 and 13:00-17:00, Tuesday 10:00 lies
// 480 + 120 minutes after Monday 00:00; 8 hours from it is place 1080,
// Wednesday 10:00.
//
// The minutes before a day are whole weeks of the weekdays' minutes, the
// weekdays before it in its week, and what the exceptions before it add or
// take away (the calendar keeps those sums). Between two exceptions a place
// is found by dividing by a week's minutes; each exception passed costs one
// step more.
//
// The answers are the calendar's own, bit for bit: a working amount that
// ends where a period ends lands on the start of the next period, a snap
// back turns that into the finish before. Elapsed amounts, calendars that
// do not work every week, and answers that would leave the years a date
// holds are asked of the calendar itself. The calendar must outlive the
// index and not change while it is used.
class CWorkingMinuteIndex
{
public:
    explicit CWorkingMinuteIndex(const CCalendar& calendar);

    COleDateTime AddDuration(const COleDateTime& start, int packed, bool negate = false) const;
    int GetDuration(const COleDateTime& first, const COleDateTime& second, int unit) const;
    bool SnapBackToWorkingFinish(COleDateTime& date, int packed) const;
    bool SnapForwardToWorkingStart(COleDateTime& date, int packed) const;
    bool IsWithinWorkingTime(const COleDateTime& date, bool orAtAnEnd = false) const;

    // A task's two dates at once, each as the three steps above give it.
    // Forward from the date it may start at: the start is the date snapped
    // forward, the finish that start plus the duration snapped back. So a
    // task of 2 days from Friday 17:00 starts on Monday 08:00 and finishes
    // on Tuesday 17:00, not Wednesday 08:00. Backward from the date it must
    // finish by: the finish is the date snapped back, the start that finish
    // less the duration snapped forward. The date is placed on the count
    // once and both dates are made from it.
    struct SSpan
    {
        COleDateTime start, finish;
        bool snapped = true; // what the snap of the date gave back
    };
    SSpan SpanForward(const COleDateTime& from, int packed) const;
    SSpan SpanBackward(const COleDateTime& by, int packed) const;

    // A span by the three steps, each asked of steps: the index itself, or
    // a calendar that remembers its answers (CScheduleCalendar).
    template <class Steps>
    static SSpan StepwiseForward(const Steps& steps, const COleDateTime& from, int packed)
    {
        SSpan span{from, {}};
        span.snapped = steps.SnapForwardToWorkingStart(span.start, packed);
        span.finish = steps.AddDuration(span.start, packed);
        steps.SnapBackToWorkingFinish(span.finish, packed);
        return span;
    }
    template <class Steps>
    static SSpan StepwiseBackward(const Steps& steps, const COleDateTime& by, int packed)
    {
        SSpan span{{}, by};
        span.snapped = steps.SnapBackToWorkingFinish(span.finish, packed);
        span.start = steps.AddDuration(span.finish, packed, true);
        steps.SnapForwardToWorkingStart(span.start, packed);
        return span;
    }

private:
    // A day as a place needs it: found once, then read.
    struct SDay
    {
        long long day = 0;
        size_t before = 0;                // the exceptions before the day
        const CDayHours* hours = nullptr; // its hours, the calendar's own
        long long place = 0;              // the working minutes before it
        size_t weekday = 0;               // 0 Sunday ... 6 Saturday
    };
    SDay Locate(long long day) const;
    // The working day and minute a date snaps to, its place on the count,
    // and whether it moved (a date that stays is kept as it is, seconds and
    // all); false where the count cannot tell and the calendar answers. The
    // snaps and the spans start with it.
    struct SSnap
    {
        SDay day;
        int minute = 0;
        long long place = 0;
        bool moved = false;
    };
    bool SnapForwardOnCount(const COleDateTime& date, int packed, SSnap& snap) const;
    bool SnapBackOnCount(const COleDateTime& date, int packed, SSnap& snap) const;
    // A weekday of the week from day sunday, whose first minute is at
    // weekPlace, where the weeks alone count, with the exceptions before it.
    SDay WeeklyDay(long long sunday, long long weekPlace, size_t weekday, size_t before) const;
    // Where the weeks alone count, the first day from the weekday of that
    // week on whose minutes pass the place (one no earlier than the
    // weekday's start), and the last day up to it that starts before the
    // place (any place).
    SDay WeeklyForward(long long sunday, long long weekPlace, size_t weekday, size_t before,
                       long long place) const;
    SDay WeeklyBackward(long long sunday, long long weekPlace, size_t weekday, size_t before,
                        long long place) const;
    // Where a place lies counting forward from a day: the first day at or
    // after it whose minutes reach past the place. Counting back: the last
    // day at or before it that starts before the place. False when that day
    // leaves the years a date holds.
    bool DayOfPlaceForward(const SDay& from, long long place, SDay& found) const;
    bool DayOfPlaceBackward(const SDay& from, long long place, SDay& found) const;
    // A span by the three steps, where the count cannot tell it.
    SSpan StepsForward(const COleDateTime& from, int packed) const;
    SSpan StepsBackward(const COleDateTime& by, int packed) const;
    const CCalendar& m_calendar; // not owned
    // The exceptions' days, then one no date reaches: whether a day lies
    // before the next exception is one comparison, with or without one.
    std::vector<long long> m_exceptionDays;
    bool m_weekly = false; // the calendar works some time every week
    long long m_weekMinutes = 0;
    // Entry i: the minutes of the first i weekdays of a week from Sunday.
    std::array<long long, 8> m_weekPrefix{};
};
