/*
 * Checks the calendar's arithmetic: adding working or elapsed time to a date, measuring the
 * working time between two dates, and snapping a date to the start or finish of a working period.
 * Most expectations are tables of hand-worked dates in March 2024, where the 4th is a Monday. Long
 * spans and random amounts are instead compared with slow reference walks that read the hours of
 * one day after another. The last tests cover the failures: results beyond the date range and
 * calendars with no working time left.
 */
#include "model/calendar/Calendar.h"

#include "CalendarTestSupport.h"

#include <gtest/gtest.h>

#include <random>

using namespace CalendarTest;

namespace {

// One addition: the packed duration is added to start, or subtracted when negate is set, and must
// give expected exactly.
struct AddCase {
    const char* name;
    COleDateTime start;
    int packed;
    bool negate;
    COleDateTime expected;
};

void ExpectAdds(const CCalendar& calendar, std::initializer_list<AddCase> cases)
{
    // The check does not stop at a failure, so one run reports all the wrong cases by name.
    for (const AddCase& c : cases)
        EXPECT_EQ(calendar.AddDuration(c.start, c.packed, c.negate), c.expected) << c.name;
}

TEST(CalendarArithmetic, AddsDurationsInTheDefaultWeek)
{
    const CCalendar calendar;
    // The default day works 08:00-12:00 and 13:00-17:00. Across lunch, 11:45 plus 30 minutes uses
    // 15 up to noon and 15 from 13:00, giving 13:15. Going forward, an amount that uses up the day
    // lands on the next working start; going back, it lands on the finish before. The unit does
    // not scale a working amount, which is in minutes throughout.
    ExpectAdds(calendar, {
        {"dayEndsOnTheNextStart", At(4, 8), Working(480), false, At(5, 8)},
        {"fridayIntoMonday", At(8, 16, 30), Working(60), false, At(11, 8, 30)},
        {"mondayBackIntoFriday", At(11, 8, 30), Working(60), true, At(8, 16, 30)},
        {"negativeAmountSubtracts", At(11, 8, 30), Working(-60), false, At(8, 16, 30)},
        {"acrossLunch", At(4, 11, 45), Working(30), false, At(4, 13, 15)},
        {"startsInLunch", At(4, 12, 30), Working(30), false, At(4, 13, 30)},
        {"startsBeforeTheDay", At(4, 6), Working(60), false, At(4, 9)},
        {"startsAfterTheDay", At(4, 18), Working(60), false, At(5, 9)},
        {"startsOnSaturday", At(9, 10), Working(60), false, At(11, 9)},
        {"hoursBackOverNight", At(6, 9), Working(120, DurationUnit::Hours), true, At(5, 16)},
        {"fullDayBackEndsOnTheFinishBefore", At(5, 17), Working(480), true, At(4, 17)},
        {"weekInDays", At(4, 8), Working(2400, DurationUnit::Days), false, At(11, 8)},
        {"percentCountsAsMinutes", At(4, 8), Working(60, DurationUnit::Percent), false, At(4, 9)},
        {"zero", At(4, 10), Working(0), false, At(4, 10)},
        {"elapsedIgnoresWorkingTime", At(4, 8), Elapsed(1500), false, At(5, 9)},
        {"elapsedDaysOverWeekend", At(8, 12), Elapsed(2880, DurationUnit::ElapsedDays), false, At(10, 12)},
        {"elapsedBack", At(4, 1), Elapsed(120, DurationUnit::ElapsedHours), true, At(3, 23)},
        {"nullStaysNull", COleDateTime::Null(), Working(60), false, COleDateTime::Null()},
    });
}

TEST(CalendarArithmetic, SkipsDaysOffAndCountsOwnHours)
{
    CCalendar calendar;
    // A null last date limits the range to its first date.
    calendar.SetExceptionRange(At(6, 0), COleDateTime::Null(), {});         // Wednesday off
    calendar.SetExceptionRange(At(7, 0), COleDateTime::Null(), {480, 600}); // Thursday 08:00-10:00
    EXPECT_EQ(WorkHours::WorkingMinutes(calendar.GetDayHours(2024, 3, 7)), 120);
    // From Tuesday 16:00, 240 minutes take 60 on Tuesday, none on Wednesday, 120 on Thursday and
    // the last 60 on Friday, ending at 09:00.
    ExpectAdds(calendar, {
        {"overTheDayOffIntoTheShortDay", At(5, 16), Working(120), false, At(7, 9)},
        {"pastTheShortDay", At(5, 16), Working(240), false, At(8, 9)},
        {"backOverBoth", At(8, 9), Working(240), true, At(5, 16)},
    });
    // Tuesday gives 480 minutes and Thursday 120; Friday adds nothing because the span ends as its
    // work begins.
    EXPECT_EQ(calendar.GetDuration(At(5, 8), At(8, 8), DurationUnit::Hours),
              CPackedDuration(480 + 120, DurationUnit::Hours).Packed());
}

TEST(CalendarArithmetic, SkipsAnExceptionCoveringAWeek)
{
    CCalendar calendar;
    ASSERT_TRUE(calendar.SetExceptionRange(At(11, 0), At(17, 0), {}));
    EXPECT_EQ(calendar.GetExceptionCount(), 5); // the weekend was off already
    ExpectAdds(calendar, {
        {"forward", At(8, 16), Working(120), false, At(18, 9)},
        {"backward", At(18, 9), Working(120), true, At(8, 16)},
    });
    // Three weeks lie between the dates and the middle one is off, which leaves two of 2400
    // minutes.
    EXPECT_EQ(calendar.GetDuration(At(4, 8), At(25, 8), DurationUnit::Days), Working(2 * 2400, DurationUnit::Days));
}

TEST(CalendarArithmetic, ShiftsMeetAtMidnight)
{
    CCalendar calendar;
    calendar.SetDayOfWeekHours(1, {1320, 1440}); // Monday 22:00-24:00
    calendar.SetDayOfWeekHours(2, {0, 360});     // Tuesday 00:00-06:00
    // Monday's shift holds 120 minutes, so 240 from 22:00 leave 120 for Tuesday and end at 02:00.
    // Exactly 120 end at Tuesday 00:00, which is both Monday's finish and Tuesday's start.
    ExpectAdds(calendar, {
        {"intoTheNextDay", At(4, 22), Working(240), false, At(5, 2)},
        {"exactlyToMidnight", At(4, 22), Working(120), false, At(5, 0)},
        {"backOverMidnight", At(5, 2), Working(180), true, At(4, 23)},
    });
    EXPECT_EQ(calendar.GetDuration(At(4, 22), At(5, 6), DurationUnit::Minutes), Working(480));
    COleDateTime finish = At(5, 0);
    // Midnight must be recognised as minute 1440 of the day before; seen only as Tuesday's start,
    // it would look like a date that still has to move back.
    EXPECT_TRUE(calendar.SnapBackToWorkingFinish(finish, Working(60)));
    EXPECT_EQ(finish, At(5, 0)) << "the end of Monday is Tuesday 00:00";
}

TEST(CalendarArithmetic, MeasuresWorkingTimeBetweenDates)
{
    const CCalendar calendar;
    // Expected minutes count working time only: Monday 10:00 to 14:00 is 120 before lunch and 60
    // after it, 180 in all. Swapped dates give the same amount with a minus sign, and a null date
    // gives 0.
    const struct {
        const char* name;
        COleDateTime first, second;
        int minutes;
    } cases[] = {
        {"mondayToTuesdayEvening", At(4, 8), At(5, 17), 960},
        {"backwardsIsNegative", At(5, 17), At(4, 8), -960},
        {"sameDayOverLunch", At(4, 10), At(4, 14), 180},
        {"overTheWeekend", At(8, 16), At(11, 9), 120},
        {"twoWeeks", At(4, 8), At(18, 8), 4800},
        {"equal", At(4, 10), At(4, 10), 0},
        {"outsideWorkingTime", At(9, 10), At(10, 15), 0},
        {"nullDate", At(4, 10), COleDateTime::Null(), 0},
    };
    // The requested unit only labels the result. The amount stays in minutes, so two working days
    // are 960 with the unit Days, not 2.
    for (const auto& c : cases)
        EXPECT_EQ(calendar.GetDuration(c.first, c.second, DurationUnit::Days),
                  CPackedDuration(c.minutes, DurationUnit::Days).Packed())
            << c.name;
}

TEST(CalendarArithmetic, SnapsToWorkingPeriods)
{
    const CCalendar calendar;
    // The duration handed to a snap decides only whether the date may move: with a zero or an
    // elapsed duration it stays where it is.
    const int day = Working(480);
    // A finish at the moment work resumes goes back to where work last stopped (Tuesday 08:00 to
    // Monday 17:00), and a start at the moment work stops goes forward to where it resumes. Dates
    // inside a shift stay put.
    const struct {
        const char* name;
        bool back;
        COleDateTime date;
        int packed;
        COleDateTime expected;
    } cases[] = {
        {"finishAtTheNextStart", true, At(5, 8), day, At(4, 17)},
        {"finishAfterLunch", true, At(4, 13), day, At(4, 12)},
        {"finishAfterTheDay", true, At(4, 18), day, At(4, 17)},
        {"finishInsideAShift", true, At(4, 10), day, At(4, 10)},
        {"finishOnSaturday", true, At(9, 10), day, At(8, 17)},
        {"finishMondayMorning", true, At(11, 8), day, At(8, 17)},
        {"startAtTheFinish", false, At(4, 17), day, At(5, 8)},
        {"startAtLunch", false, At(4, 12), day, At(4, 13)},
        {"startBeforeTheDay", false, At(4, 6), day, At(4, 8)},
        {"startInsideAShift", false, At(4, 10), day, At(4, 10)},
        {"startOnSaturday", false, At(9, 10), day, At(11, 8)},
        {"startFridayEvening", false, At(8, 17), day, At(11, 8)},
        {"milestoneIsNotSnapped", true, At(5, 8), Working(0), At(5, 8)},
        {"elapsedIsNotSnapped", false, At(4, 17), Elapsed(60), At(4, 17)},
    };
    for (const auto& c : cases) {
        COleDateTime date = c.date;
        // Success means that the date is usable, not that it moved: the cases that leave it
        // unchanged return true as well.
        EXPECT_TRUE(c.back ? calendar.SnapBackToWorkingFinish(date, c.packed)
                           : calendar.SnapForwardToWorkingStart(date, c.packed))
            << c.name;
        EXPECT_EQ(date, c.expected) << c.name;
    }
}

TEST(CalendarArithmetic, JumpsWholeWeeksOverLongDurations)
{
    CCalendar calendar;
    const COleDateTime start(2024, 1, 1, 8, 0, 0); // a Monday
    // 240000 minutes at 2400 a week are 100 weeks, or 700 days, which lead from 1 January 2024 to
    // 1 December 2025.
    const int hundredWeeks = Working(100 * 2400, DurationUnit::Weeks);
    EXPECT_EQ(calendar.AddDuration(start, hundredWeeks), COleDateTime(2025, 12, 1, 8, 0, 0));
    COleDateTime back = calendar.AddDuration(COleDateTime(2025, 12, 1, 8, 0, 0), hundredWeeks, true);
    // Going back ends on the finish before the start, here a Friday 17:00, so the way back matches
    // the way out only after the snap forward to Monday.
    EXPECT_EQ(back, COleDateTime(2023, 12, 29, 17, 0, 0));
    calendar.SnapForwardToWorkingStart(back, hundredWeeks);
    EXPECT_EQ(back, start);

    calendar.SetExceptionRange(COleDateTime(2024, 12, 25), COleDateTime::Null(), {});
    // The day off is a Wednesday inside the span, so the end moves on by one working day, from
    // Monday to Tuesday.
    EXPECT_EQ(calendar.AddDuration(start, hundredWeeks), COleDateTime(2025, 12, 2, 8, 0, 0));

    // The largest duration there is, there and back.
    const int longest = Working(CPackedDuration::kMaxAmount);
    const COleDateTime end = calendar.AddDuration(start, longest);
    // Stops here on failure, since the year and the measurements below mean nothing for an invalid
    // date.
    ASSERT_TRUE(end.IsValid());
    EXPECT_GT(end.GetYear(), 2500);
    EXPECT_EQ(calendar.GetDuration(start, end, DurationUnit::Minutes), longest);
    EXPECT_EQ(calendar.AddDuration(end, longest, true), COleDateTime(2023, 12, 29, 17, 0, 0));
}

// Long spans are measured from running sums over the exceptions and found
// through an index by day when the exceptions lie within a few lifetimes;
// both must agree with the hours of each day, whatever order the exceptions
// were set in and whatever the weekdays' hours became afterwards.
TEST(CalendarArithmetic, MeasuresLongSpansAcrossManyExceptions)
{
    // The exceptions are set from the latest to the earliest, so a calendar that relied on the
    // order of the calls would fail.
    CCalendar calendar;
    for (int year = 2030; year >= 2024; --year)
        for (int month = 12; month >= 1; --month)
            calendar.SetExceptionRange(COleDateTime(year, month, 15), COleDateTime::Null(), {});
    calendar.SetExceptionRange(COleDateTime(2025, 3, 8), COleDateTime::Null(), {600, 720}); // a Saturday
    calendar.SetExceptionRange(COleDateTime(2026, 7, 1), COleDateTime(2026, 7, 3), {480, 1020});
    // Changed after the exceptions were recorded: an ordinary weekday now has 300 + 240 = 540
    // minutes, and sums kept from the old hours would be wrong.
    calendar.SetNormalHours({420, 720, 780, 1020});
    // The same calendar with one more day off centuries later. It is a Tuesday, so it is recorded
    // as an exception, and it spreads the exceptions too far for the index by day.
    CCalendar farApart = calendar;
    farApart.SetExceptionRange(COleDateTime(2300, 1, 2), COleDateTime::Null(), {});

    const struct
    {
        const char* name;
        COleDateTime first;
        int days;
    } spans[] = {
        {"beforeTheFirst", COleDateTime(2023, 11, 1), 60}, {"overTheFirst", COleDateTime(2023, 12, 20), 40},
        {"withinOneMonth", COleDateTime(2025, 3, 1), 20},  {"overYears", COleDateTime(2024, 2, 10), 1500},
        {"overAll", COleDateTime(2023, 1, 1), 3000},       {"afterTheLast", COleDateTime(2031, 1, 1), 400},
    };
    for (const CCalendar* c : {&calendar, &farApart}) {
        const char* which = c == &calendar ? "near" : "farApart";
        // The spans lie before, across, between and after the exceptions, because the ends of the
        // running sums are where a count is easily off by one.
        for (const auto& span : spans) {
            const int minutes = static_cast<int>(DayByDayMinutes(*c, span.first, span.days));
            int year = 0, month = 0, day = 0;
            COleDateTime::CivilDate(
                COleDateTime::DayNumber(span.first.GetYear(), span.first.GetMonth(), span.first.GetDay()) +
                    span.days,
                year, month, day);
            const COleDateTime last(year, month, day);
            EXPECT_EQ(c->GetDuration(span.first, last, DurationUnit::Minutes), Working(minutes))
                << which << " " << span.name;
            const COleDateTime start = c->AddDuration(span.first, Working(0));
            // The end may be a later working start than last, so the check measures the time back
            // instead of comparing dates.
            const COleDateTime end = c->AddDuration(span.first, Working(minutes));
            EXPECT_EQ(c->GetDuration(start, end, DurationUnit::Minutes), Working(minutes))
                << which << " " << span.name;
        }
    }
}

// Adding working time, read day by day from the hours each date has: no
// jumps over whole weeks, no index, no running weekday.
COleDateTime DayByDayAdd(const CCalendar& calendar, const COleDateTime& start, int minutes, bool negate)
{
    COleDateTime::Parts at;
    // A date that has no parts, such as a null one, comes back as it was.
    if (!start.GetParts(at))
        return start;
    long long day = COleDateTime::DayNumber(at.year, at.month, at.day);
    const auto hoursOf = [&calendar](long long dayNumber) {
        int year = 0, month = 0, dayOfMonth = 0;
        COleDateTime::CivilDate(dayNumber, year, month, dayOfMonth);
        return calendar.GetDayHours(year, month, dayOfMonth);
    };
    // Minute 1440 becomes 00:00 of the following day, which a shift ending at midnight needs.
    const auto dateAt = [](long long dayNumber, int minute) {
        int year = 0, month = 0, dayOfMonth = 0;
        COleDateTime::CivilDate(dayNumber + minute / 1440, year, month, dayOfMonth);
        return COleDateTime(year, month, dayOfMonth, minute % 1440 / 60, minute % 60, 0);
    };
    const int minuteOfDay = at.hour * 60 + at.minute;
    // Counts from the edge of the first day by adding the work already behind the start. From
    // Monday 11:45, 30 minutes on become 225 + 30 = 255, and offset 255 in the day is 13:15. Going
    // back, the minutes after the start are added instead.
    long long remaining = minutes + (negate ? WorkHours::MinutesAfter(hoursOf(day), minuteOfDay)
                                            : WorkHours::MinutesBefore(hoursOf(day), minuteOfDay));
    // Ends only when enough working time lies in the chosen direction, so use it just with
    // calendars that keep working weekdays.
    for (;;) {
        const WorkingHours hours = hoursOf(day);
        const int dayMinutes = WorkHours::WorkingMinutes(hours);
        // The strict comparison passes over days off and moves an amount that exactly fills a day
        // to the next one. Forward that gives the next working start; back it gives offset
        // dayMinutes, the finish of the day before.
        if (remaining < dayMinutes) {
            const long long offset = negate ? dayMinutes - remaining : remaining;
            return dateAt(day, WorkHours::TimeAtOffset(hours, static_cast<int>(offset)));
        }
        remaining -= dayMinutes;
        day += negate ? -1 : 1;
    }
}

// The working minutes from one date to a later one, read day by day.
long long DayByDayBetween(const CCalendar& calendar, const COleDateTime& first, const COleDateTime& second)
{
    COleDateTime::Parts from, to;
    if (!first.GetParts(from) || !second.GetParts(to))
        return 0;
    const long long firstDay = COleDateTime::DayNumber(from.year, from.month, from.day);
    const long long lastDay = COleDateTime::DayNumber(to.year, to.month, to.day);
    const int fromMinute = from.hour * 60 + from.minute, toMinute = to.hour * 60 + to.minute;
    const WorkingHours fromHours = calendar.GetDayHours(from.year, from.month, from.day);
    const WorkingHours toHours = calendar.GetDayHours(to.year, to.month, to.day);
    // On one day the result is a difference of two remainders: from 10:00 to 14:00 in the default
    // day it is 360 - 180 = 180. It relies on second not being earlier than first.
    if (firstDay == lastDay)
        return WorkHours::MinutesAfter(fromHours, fromMinute) - WorkHours::MinutesAfter(fromHours, toMinute);
    COleDateTime::Parts next;
    AddDays(COleDateTime(from.year, from.month, from.day), 1).GetParts(next);
    // The rest of the first day, the whole days between and the start of the last day. Both end
    // days are left out of the middle: Friday to Monday is 3 days apart and leaves 2.
    return WorkHours::MinutesAfter(fromHours, fromMinute) +
           DayByDayMinutes(calendar, COleDateTime(next.year, next.month, next.day),
                           static_cast<int>(lastDay - firstDay - 1)) +
           WorkHours::MinutesBefore(toHours, toMinute);
}

// The arithmetic jumps whole weeks between exceptions, finds them through
// an index by day (or a search when they lie far apart), keeps each
// exception's working minutes and steps the weekday along with the day:
// over random starts and amounts, both ways, it must land where a walk day
// by day lands, and measure the working time between two dates as the walk
// counts it, also after the normal hours changed under exceptions that work
// them.
TEST(CalendarArithmetic, AddsAsAWalkDayByDayWould)
{
    // Two Sundays at work on the normal hours, whatever they become: read
    // before the hours change.
    CCalendar calendar;
    ASSERT_TRUE(calendar.LoadFromText("<calendar><except date=\"2024-08-04\" working=\"yes\"/>"
                                      "<except date=\"2024-09-08\" working=\"yes\"/>"
                                      "<normalhours s1=\"06:00\" f1=\"12:00\"/></calendar>"));
    calendar.SetDayOfWeekHours(6, {540, 780}); // Saturday mornings
    for (int month = 1; month <= 12; ++month)
        calendar.SetExceptionRange(COleDateTime(2024, month, 15), COleDateTime::Null(), {});
    // The range runs from a Monday to the Friday of the next week, so a jump over whole weeks must
    // not count the first of them as worked.
    calendar.SetExceptionRange(COleDateTime(2024, 5, 6), COleDateTime(2024, 5, 17), {});    // two weeks off
    calendar.SetExceptionRange(COleDateTime(2024, 6, 9), COleDateTime::Null(), {600, 720}); // a Sunday
    // Hours that touch midnight at both ends, on three days running, make shifts meet across the
    // date change.
    calendar.SetExceptionRange(COleDateTime(2024, 7, 1), COleDateTime(2024, 7, 3), {0, 600, 660, 1440});
    calendar.SetNormalHours({420, 720, 780, 1000});
    CCalendar farApart = calendar;
    farApart.SetExceptionRange(COleDateTime(2400, 1, 3), COleDateTime::Null(), {});

    // The fixed seed gives the same cases on each run, so a failure can be repeated.
    std::mt19937 random(7);
    for (const CCalendar* c : {&calendar, &farApart}) {
        const char* which = c == &calendar ? "indexed" : "searched";
        for (int i = 0; i < 3000; ++i) {
            // Starts reach from 1 December 2023 to 23 January 2025, which puts some before the
            // first exception of 2024 and some after the last.
            const int dayOffset = static_cast<int>(random() % 420);
            const int minute = static_cast<int>(random() % 1440);
            int year = 0, month = 0, day = 0;
            COleDateTime::CivilDate(COleDateTime::DayNumber(2023, 12, 1) + dayOffset, year, month, day);
            const COleDateTime start(year, month, day, minute / 60, minute % 60, 0);
            // At least 1, because the walk moves a start outside working time even for an amount
            // of 0. One case in three may reach 30000 minutes, enough to cross many weeks.
            const int amount = 1 + static_cast<int>(random() % (i % 3 == 0 ? 30000 : 3000));
            const bool negate = random() % 2 == 0;
            EXPECT_EQ(c->AddDuration(start, Working(amount), negate), DayByDayAdd(*c, start, amount, negate))
                << which << " from " << testing::PrintToString(start) << (negate ? " back " : " on ")
                << amount;
            // Up to 199999 minutes, nearly 139 days, and never negative, as DayByDayBetween needs
            // its dates in order.
            const COleDateTime other = AddDays(start, static_cast<double>(random() % 200000) / 1440.0);
            EXPECT_EQ(c->GetDuration(start, other, DurationUnit::Minutes),
                      Working(static_cast<int>(DayByDayBetween(*c, start, other))))
                << which << " from " << testing::PrintToString(start) << " to "
                << testing::PrintToString(other);
        }
    }
}

TEST(CalendarArithmetic, FailsPastTheLastDate)
{
    const CCalendar calendar;
    const int longest = CPackedDuration::kMaxAmount;
    // From 2024 the longest working duration reaches beyond 2500, so from 9900 it passes the year
    // 9999, and from 150 backward it passes the year 100, the limits of an OLE date.
    EXPECT_EQ(calendar.AddDuration(COleDateTime(9900, 1, 3, 8, 0, 0), Working(longest)), COleDateTime::Invalid());
    EXPECT_EQ(calendar.AddDuration(COleDateTime(150, 1, 3, 8, 0, 0), Working(longest), true), COleDateTime::Invalid());
    EXPECT_EQ(calendar.AddDuration(COleDateTime(9950, 1, 1), Elapsed(longest)), COleDateTime::Invalid());
}

TEST(CalendarArithmetic, FailsWithoutWorkingTime)
{
    CCalendar calendar;
    for (int weekday = 0; weekday < 7; ++weekday)
        calendar.SetDayOfWeekHours(weekday, {});
    EXPECT_FALSE(calendar.HasWorkingTime());
    // With no hours on any weekday a search for the next working minute would never end; it has to
    // give up with an invalid date. Measuring the same calendar is no error and gives 0.
    EXPECT_EQ(calendar.AddDuration(At(4, 8), Working(60)), COleDateTime::Invalid());
    EXPECT_EQ(calendar.AddDuration(At(4, 8), Working(60), true), COleDateTime::Invalid());
    EXPECT_EQ(calendar.GetDuration(At(4, 8), At(11, 8), DurationUnit::Minutes), Working(0));
    COleDateTime date = At(4, 8);
    EXPECT_FALSE(calendar.SnapForwardToWorkingStart(date, Working(60)));
    EXPECT_FALSE(date.IsValid());
    // The failed snap has overwritten the date, so it is set again before the other direction is
    // tried.
    date = At(4, 8);
    EXPECT_FALSE(calendar.SnapBackToWorkingFinish(date, Working(60)));
    EXPECT_FALSE(date.IsValid());

    // One working day left in all time: durations use it and fail beyond it.
    calendar.SetExceptionRange(At(6, 0), COleDateTime::Null(), {480, 600});
    EXPECT_TRUE(calendar.HasWorkingTime());
    // The day holds 120 minutes. Using exactly all of them fails like 180 do, because a forward
    // result lies on the next working start and there is none.
    ExpectAdds(calendar, {
        {"intoTheOneDay", At(4, 8), Working(60), false, At(6, 9)},
        {"backIntoTheOneDay", At(10, 8), Working(60), true, At(6, 9)},
        {"usesItUp", At(4, 8), Working(120), false, COleDateTime::Invalid()},
        {"pastIt", At(4, 8), Working(180), false, COleDateTime::Invalid()},
    });
}

} // namespace
