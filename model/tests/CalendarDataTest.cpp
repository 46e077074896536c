/*
 * Checks the data a calendar holds: the normal hours, the hours of weekdays, the exceptions by
 * date, and the conversion of shift times into minutes. Hours are pairs of start and finish in
 * minutes after midnight, and an empty list is a day off. The tests change a calendar and read
 * back status, hours and exception count, and they check that refused input leaves everything as
 * it was. The rest covers the date stepping and the month grid.
 */
#include "model/calendar/Calendar.h"
#include "model/calendar/CalendarDates.h"

#include "CalendarTestSupport.h"

#include <gtest/gtest.h>

#include <tuple>

using namespace CalendarTest;

namespace {

TEST(CalendarData, DefaultsToAFortyHourWeek)
{
    const CCalendar calendar;
    EXPECT_EQ(calendar.GetNormalHours(), (WorkingHours{480, 720, 780, 1020}));
    EXPECT_EQ(calendar.CountNormalHourDays(), 5);
    EXPECT_FALSE(calendar.UsesNormalHours(0));
    EXPECT_TRUE(calendar.UsesNormalHours(5));
    EXPECT_DOUBLE_EQ(calendar.GetWeeklyHours(), 40.0);
    EXPECT_EQ(calendar.GetDayStatus(2024, 3, 4), CCalendar::NormalHours);
    // A weekend day reports this status although no exception was set for it: the status tells
    // that the day is off, not where that comes from.
    EXPECT_EQ(calendar.GetDayStatus(2024, 3, 9), CCalendar::DayOffByException);
    // A date that does not exist reads like a day off, with no hours.
    EXPECT_TRUE(calendar.GetDayHours(2024, -3, 4).empty());
    EXPECT_TRUE(calendar.GetDayHours(2024, 2, 30).empty());
}

TEST(CalendarData, SetsWeekdayHours)
{
    CCalendar calendar;
    EXPECT_TRUE(calendar.SetDayOfWeekHours(6, {540, 780})); // Saturday 09:00-13:00
    EXPECT_EQ(calendar.GetDayOfWeekHours(6), (WorkingHours{540, 780}));
    EXPECT_EQ(calendar.GetDayStatus(2024, 3, 9), CCalendar::WeekdayHours);
    EXPECT_DOUBLE_EQ(calendar.GetWeeklyHours(), 44.0);
    EXPECT_TRUE(calendar.SetDayOfWeekHours(1, {})); // Monday off
    EXPECT_EQ(calendar.CountNormalHourDays(), 4);
    // Hours equal to the normal ones are not kept as the day's own: Sunday counts as a
    // normal-hours day from here on.
    EXPECT_TRUE(calendar.SetDayOfWeekHours(0, calendar.GetNormalHours())); // Sunday works the normal hours
    EXPECT_TRUE(calendar.UsesNormalHours(0));
    EXPECT_EQ(calendar.GetDayStatus(2024, 3, 10), CCalendar::NormalHours);

    const CCalendar before = calendar;
    // Refused in turn: a finish before its start, a second shift that begins before the first has
    // ended, and four shifts.
    EXPECT_FALSE(calendar.SetDayOfWeekHours(2, {600, 500}));
    EXPECT_FALSE(calendar.SetNormalHours({480, 720, 700, 800}));
    EXPECT_FALSE(calendar.SetNormalHours({0, 60, 120, 180, 240, 300, 360, 420}));
    EXPECT_EQ(calendar, before);
}

TEST(CalendarData, RecordsExceptionsOnlyWhereADateDiffersFromItsWeekday)
{
    CCalendar calendar;
    calendar.SetDayOfWeekHours(6, {540, 780});
    const WorkingHours normal = calendar.GetNormalHours();
    // The steps build on each other in one calendar, so count is the running total. A date given
    // the hours its weekday has anyway loses its exception: Wednesday goes from 1 to 0, and Sunday
    // set off again from 2 to 1.
    const struct {
        const char* name;
        int day;
        WorkingHours hours;
        int status;
        int count;
    } steps[] = {
        {"wednesdayOff", 6, {}, CCalendar::DayOffByException, 1},
        {"wednesdayNormalAgain", 6, normal, CCalendar::NormalHours, 0},
        {"wednesdayShort", 6, {480, 600}, CCalendar::OwnHoursByException, 1},
        {"sundayWorks", 10, normal, CCalendar::OwnHoursByException, 2},
        {"sundayOffAgain", 10, {}, CCalendar::DayOffByException, 1},
        {"saturdayOff", 9, {}, CCalendar::DayOffByException, 2},
        {"saturdayOwnHoursAgain", 9, {540, 780}, CCalendar::WeekdayHours, 1},
    };
    for (const auto& step : steps) {
        ASSERT_TRUE(calendar.SetExceptionRange(At(step.day, 0), COleDateTime::Null(), step.hours)) << step.name;
        EXPECT_EQ(calendar.GetDayStatus(2024, 3, step.day), step.status) << step.name;
        EXPECT_EQ(calendar.GetDayHours(2024, 3, step.day), step.hours) << step.name;
        EXPECT_EQ(calendar.GetExceptionCount(), step.count) << step.name;
    }

    COleDateTime date;
    bool working = false;
    // Wednesday's short day is the one exception left, so index 0 finds it and index 1 gives no
    // hours and a null date.
    EXPECT_EQ(calendar.GetException(0, date, working), (WorkingHours{480, 600}));
    EXPECT_EQ(date, COleDateTime(2024, 3, 6));
    EXPECT_TRUE(working);
    EXPECT_TRUE(calendar.GetException(1, date, working).empty());
    EXPECT_TRUE(date.IsNull());

    // A range that ends before it starts succeeds without effect, while malformed hours are
    // refused; neither changes the count.
    EXPECT_TRUE(calendar.SetExceptionRange(At(20, 0), At(19, 0), {})); // last before first: nothing
    EXPECT_FALSE(calendar.SetExceptionRange(At(20, 0), At(21, 0), {600, 500}));
    EXPECT_EQ(calendar.GetExceptionCount(), 1);
}

TEST(CalendarData, ReadsShiftTimes)
{
    const COleDateTime none;
    // A time not later than the one before it is tried 12 hours on: after 08:00-12:00, 1:00 reads
    // as 13:00 and 5:00 as 17:00. A finish of 0:00 becomes minute 1440. 12:30 after 13:00 fails,
    // as 12 hours more would pass midnight.
    const struct {
        const char* name;
        std::array<COleDateTime, 6> times;
        bool ok;
        WorkingHours hours;
    } cases[] = {
        {"afternoonWithoutDesignator", {Time(8), Time(12), Time(1), Time(5), none, none}, true, {480, 720, 780, 1020}},
        {"untilMidnight", {Time(22), Time(0), none, none, none, none}, true, {1320, 1440}},
        {"threeShifts", {Time(6), Time(10), Time(11), Time(15), Time(16), Time(20)}, true,
         {360, 600, 660, 900, 960, 1200}},
        {"earlyFinishReadAsAfternoon", {Time(8), Time(7), none, none, none, none}, true, {480, 1140}},
        {"noneIsADayOff", {none, none, none, none, none, none}, true, {}},
        {"oddCount", {Time(8), none, none, none, none, none}, false, {1, 2}},
        {"gap", {Time(8), Time(12), none, none, Time(13), Time(17)}, false, {1, 2}},
        {"notAscending", {Time(13), Time(12, 30), none, none, none, none}, false, {1, 2}},
        {"pastMidnight", {Time(20), Time(0), Time(1), Time(2), none, none}, false, {1, 2}},
    };
    for (const auto& c : cases) {
        // The odd starting value shows whether a failed read left the hours alone.
        WorkingHours hours{1, 2};
        EXPECT_EQ(ReadHours(hours, c.times), c.ok) << c.name;
        EXPECT_EQ(hours, c.hours) << c.name;
    }
    // A time of day has no 24:00, so minute 1440 comes back as 0.
    EXPECT_EQ(TimeToMinutes(MinutesToTime(1440)), 0);
    EXPECT_EQ(TimeToMinutes(COleDateTime(2024, 3, 4, 17, 30, 0)), 1050);
}

TEST(CalendarDates, StepsDaysWithCarry)
{
    const struct {
        const char* name;
        int year, month, day;
        int nextYear, nextMonth, nextDay;
    } cases[] = {
        {"leapDay", 2024, 2, 28, 2024, 2, 29},
        {"noLeapDay", 2023, 2, 28, 2023, 3, 1},
        {"centuryNoLeap", 1900, 2, 28, 1900, 3, 1},
        {"fourHundredLeap", 2000, 2, 28, 2000, 2, 29},
        {"newYear", 2024, 12, 31, 2025, 1, 1},
    };
    for (const auto& c : cases) {
        int y = c.year, m = c.month, d = c.day;
        NextDay(y, m, d);
        EXPECT_EQ(std::make_tuple(y, m, d), std::make_tuple(c.nextYear, c.nextMonth, c.nextDay)) << c.name;
        // Stepping back must undo the step forward, which checks the borrow over the same month
        // and year ends.
        PrevDay(y, m, d);
        EXPECT_EQ(std::make_tuple(y, m, d), std::make_tuple(c.year, c.month, c.day)) << c.name;
    }
    // Weekdays count from Sunday as 0; the later dates check days at and before the zero date of
    // OLE.
    EXPECT_EQ(DayOfWeek(2024, 3, 4), 1);
    EXPECT_EQ(DayOfWeek(1899, 12, 30), 6);
    EXPECT_EQ(DayOfWeek(1600, 1, 1), 6);
}

TEST(CalendarDates, MonthGridPutsDayOneUnderItsWeekday)
{
    // March 2024 begins on a Friday: with weeks from Monday day 1 stands in
    // column 4 and row 2 begins with Monday the 4th; with weeks from Sunday
    // it stands in column 5 and row 2 begins with Sunday the 3rd.
    EXPECT_EQ(MonthGrid::Column(5, 1), 4);
    EXPECT_EQ(MonthGrid::DayAt(1, 4, 1, 5, 31), 1);
    EXPECT_EQ(MonthGrid::DayAt(1, 3, 1, 5, 31), 0);
    EXPECT_EQ(MonthGrid::DayAt(2, 0, 1, 5, 31), 4);
    EXPECT_EQ(MonthGrid::DayAt(2, 0, 0, 5, 31), 3);
    // With four empty cells before day 1, 31 days fill 35 cells, or five rows, so row 6 holds no
    // day.
    EXPECT_EQ(MonthGrid::DayAt(6, 0, 1, 5, 31), 0);

    for (int firstDayOfWeek = 0; firstDayOfWeek < 7; ++firstDayOfWeek) {
        for (int month = 1; month <= 12; ++month) {
            const int weekdayOfFirst = DayOfWeek(2024, month, 1);
            const int days = DaysInMonth(2024, month);
            for (int day = 1; day <= days; ++day) {
                int row = 0, column = 0;
                MonthGrid::CellOf(day, firstDayOfWeek, weekdayOfFirst, row, column);
                EXPECT_EQ(column, MonthGrid::Column(DayOfWeek(2024, month, day), firstDayOfWeek));
                EXPECT_GE(row, 1);
                // Six rows are enough: a 31-day month with six empty cells before it needs 37
                // cells.
                EXPECT_LE(row, 6);
                // DayAt must invert CellOf for each day of 2024 with each first day of the week.
                EXPECT_EQ(MonthGrid::DayAt(row, column, firstDayOfWeek, weekdayOfFirst, days), day);
                if (day == 1) {
                    EXPECT_EQ(row, 1) << "first day of week " << firstDayOfWeek << ", month " << month;
                }
            }
        }
    }
}

} // namespace
