/*
 * Checks two ways of moving a date: by a count of calendar units, and by a span of days, hours and
 * minutes. A unit step returns a new date cut to a unit boundary, while a span changes the date it
 * is given and keeps the odd minutes.
 */
#include "model/calendar/DateArithmetic.h"
#include "model/format/TimeUnit.h"

#include <gtest/gtest.h>

namespace {

struct StepCase {
    const char* name;
    COleDateTime from;
    int count, unitKind;
    COleDateTime to;
};

TEST(DateArithmetic, AddsTimeUnitsFromTheStartOfTheUnit)
{
    const COleDateTime thursday(2004, 5, 20, 13, 47, 30);
    // The date is cut back first and moved afterwards: 13:47:30 becomes 13:47, and 90 minutes less
    // is 12:17. A week cuts off just the time, so Thursday stays Thursday, and a count of 0 gives
    // the plain start of the quarter, 1 April. An unknown unit returns the date with its seconds
    // intact, null stays null, and a step beyond the year 9999 gives an invalid date, not a null
    // one.
    const StepCase cases[] = {
        {"minute", thursday, 1, TimeUnit::Minute, COleDateTime(2004, 5, 20, 13, 48, 0)},
        {"minutesBack", thursday, -90, TimeUnit::Minute, COleDateTime(2004, 5, 20, 12, 17, 0)},
        {"hours", thursday, 2, TimeUnit::Hour, COleDateTime(2004, 5, 20, 15, 0, 0)},
        {"day", thursday, 1, TimeUnit::Day, COleDateTime(2004, 5, 21)},
        {"weekKeepsTheDay", thursday, 1, TimeUnit::Week, COleDateTime(2004, 5, 27)},
        {"month", thursday, 1, TimeUnit::Month, COleDateTime(2004, 6, 1)},
        {"monthsBackAcrossYears", thursday, -5, TimeUnit::Month, COleDateTime(2003, 12, 1)},
        {"quarter", COleDateTime(2004, 5, 20), 1, TimeUnit::Quarter, COleDateTime(2004, 7, 1)},
        {"quarterStartOnly", thursday, 0, TimeUnit::Quarter, COleDateTime(2004, 4, 1)},
        {"halfYear", COleDateTime(2004, 8, 20), 1, TimeUnit::HalfYear, COleDateTime(2005, 1, 1)},
        {"year", thursday, 1, TimeUnit::Year, COleDateTime(2005, 1, 1)},
        {"hourBeforeTheEpoch", COleDateTime(1899, 12, 29, 18, 30, 0), 1, TimeUnit::Hour,
         COleDateTime(1899, 12, 29, 19, 0, 0)},
        {"unknownUnit", thursday, 3, 8, thursday},
        {"negativeUnit", thursday, 3, -1, thursday},
        {"null", COleDateTime::Null(), 1, TimeUnit::Day, COleDateTime::Null()},
        {"pastTheLastYear", COleDateTime(9999, 12, 5), 1, TimeUnit::Month, COleDateTime::Invalid()},
        {"pastTheLastDay", COleDateTime(9999, 12, 31), 1, TimeUnit::Day, COleDateTime::Invalid()},
        {"hugeCount", thursday, 2000000000, TimeUnit::HalfYear, COleDateTime::Invalid()},
    };
    for (const StepCase& c : cases)
        EXPECT_EQ(AddTimeUnits(c.from, c.count, c.unitKind), c.to) << c.name;
}

TEST(DateArithmetic, AddsAndSubtractsSpans)
{
    // Hours and minutes are fractions of a day that a double seldom holds exactly, so the sums are
    // compared within half a second.
    constexpr double kHalfSecond = 0.5 / 86400;
    COleDateTime date(2004, 3, 7, 10, 0, 0);
    AddDateTimeSpan(date, 1, 2, 30);
    EXPECT_NEAR(DaysBetween(date, COleDateTime(2004, 3, 8, 12, 30, 0)), 0, kHalfSecond);
    SubtractDateTimeSpan(date, 1, 2, 30);
    EXPECT_NEAR(DaysBetween(date, COleDateTime(2004, 3, 7, 10, 0, 0)), 0, kHalfSecond);
    // A negative span turns the direction round: 10:00 less -90 minutes is 11:30.
    SubtractDateTimeSpan(date, 0, 0, -90);
    EXPECT_NEAR(DaysBetween(date, COleDateTime(2004, 3, 7, 11, 30, 0)), 0, kHalfSecond);
    COleDateTime none;
    AddDateTimeSpan(none, 1, 0, 0);
    EXPECT_TRUE(none.IsNull());
}

} // namespace
