/*
 * Checks COleDateTime, which holds a date in m_dt as days counted from midnight on 30 December
 * 1899. Calendar parts go in through the constructor and come back through GetParts or the single
 * getters, while DayNumber and CivilDate convert bare day numbers. Before day 0 the time of day
 * adds to the size of the negative number, so m_dt doesn't run evenly along the timeline there;
 * AddDays, DaysBetween and the comparisons have to allow for that.
 */
#include "platform/OleDateTime.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct DateCase {
    const char* name;
    int year, month, day, hour, minute;
    double days;
};

// 1899-12-29 06:00 is day -1 with a quarter day added to its size: -1.25, not -0.75.
const DateCase kDates[] = {
    {"epoch", 1899, 12, 30, 0, 0, 0.0},
    {"dayAfter", 1899, 12, 31, 0, 0, 1.0},
    {"beforeEpochWithTime", 1899, 12, 29, 6, 0, -1.25},
    {"y2k", 2000, 1, 1, 0, 0, 36526.0},
    {"leapDayNoon", 2004, 2, 29, 12, 0, 38046.5},
    {"firstValid", 100, 1, 1, 0, 0, -657434.0},
};

TEST(OleDateTime, PartsRoundTripThroughDays)
{
    for (const DateCase& c : kDates) {
        SCOPED_TRACE(c.name);
        const COleDateTime date(c.year, c.month, c.day, c.hour, c.minute, 0);
        ASSERT_TRUE(date.IsValid());
        EXPECT_DOUBLE_EQ(date.m_dt, c.days);
        COleDateTime::Parts parts;
        ASSERT_TRUE(COleDateTime(c.days).GetParts(parts));
        EXPECT_EQ(parts.year, c.year);
        EXPECT_EQ(parts.month, c.month);
        EXPECT_EQ(parts.day, c.day);
        EXPECT_EQ(parts.hour, c.hour);
        EXPECT_EQ(parts.minute, c.minute);
    }
}

TEST(OleDateTime, WeekdayAndDayOfYear)
{
    const COleDateTime date(2004, 3, 7); // a Sunday
    COleDateTime::Parts parts;
    ASSERT_TRUE(date.GetParts(parts));
    EXPECT_EQ(parts.dayOfWeek, 0);
    // Counted from 0: 31 + 29 + 6 = 66 stands for 7 March, the 67th day of a leap year. dayOfWeek
    // starts at 0 as well, but GetDayOfWeek gives 1 for Sunday.
    EXPECT_EQ(parts.dayOfYear, 31 + 29 + 6);
    EXPECT_EQ(date.GetDayOfWeek(), 1);
}

TEST(OleDateTime, InvalidPartsMakeAnInvalidDate)
{
    EXPECT_EQ(COleDateTime(2003, 2, 29).GetStatus(), COleDateTime::invalid);
    EXPECT_EQ(COleDateTime(2003, 13, 1).GetStatus(), COleDateTime::invalid);
    EXPECT_EQ(COleDateTime(2003, 1, 1, 24, 0).GetStatus(), COleDateTime::invalid);
    EXPECT_TRUE(COleDateTime().IsNull());
    EXPECT_EQ(COleDateTime(2003, 2, 29).GetYear(), -1);
}

TEST(OleDateTime, RoundsToTheNearestSecond)
{
    COleDateTime date(2004, 1, 1, 23, 59, 59);
    // 23:59:59.9 rounds up to 24:00:00, which must carry into the next day rather than show as
    // hour 24.
    date.m_dt += 0.9 / 86400.0;
    EXPECT_EQ(date.GetDay(), 2);
    EXPECT_EQ(date.GetHour(), 0);
}

// Half a second rounds away from zero, exactly as the standard rounding
// does, next to the halves as well.
TEST(OleDateTime, HalfSecondsRoundAsTheStandardRoundingDoes)
{
    const double halves[] = {0.5, 1.5, 2.5, 43200.5, 86399.5, 3600000.5, 3786912000.5};
    for (const double half : halves) {
        for (const double value :
             {half / 86400.0, std::nextafter(half / 86400.0, 0.0), std::nextafter(half / 86400.0, 1e9)}) {
            COleDateTime date(1899, 12, 30, 0, 0, 0);
            date.m_dt = value;
            long long days = 0;
            int second = 0;
            ASSERT_TRUE(date.GetDaySeconds(days, second)) << value;
            const long long expected = std::llround(value * 86400.0);
            // The largest half is past the range of a 32-bit int; days is a long long, so the
            // product is computed in 64 bits.
            EXPECT_EQ(days * 86400 + second, expected) << value;
        }
    }
}

TEST(OleDateTime, ArithmeticFollowsTheTimelineBeforeTheEpoch)
{
    const COleDateTime evening(1899, 12, 29, 18, 0);
    // The evening is stored as -1.75. Adding 0.25 to that number would give -1.5, noon of the same
    // day, instead of midnight.
    const COleDateTime next = AddDays(evening, 0.25);
    EXPECT_EQ(next, COleDateTime(1899, 12, 30, 0, 0));
    // 06:00 is stored as -1.25, the larger number, yet must compare as earlier than 18:00 at
    // -1.75.
    EXPECT_LT(COleDateTime(1899, 12, 29, 6, 0), evening);
    EXPECT_DOUBLE_EQ(DaysBetween(evening, next), 0.25);
}

} // namespace

namespace {

TEST(OleDateTime, DayNumbersReachPastTheDateRange)
{
    EXPECT_EQ(COleDateTime::DayNumber(1899, 12, 30), 0);
    EXPECT_EQ(COleDateTime::DayNumber(2000, 1, 1), 36526);
    EXPECT_EQ(COleDateTime::DayNumber(2004, 1, 32), COleDateTime::DayNumber(2004, 2, 1));
    for (const int year : {-1, 0, 99, 10000}) {
        int y = 0, m = 0, d = 0;
        COleDateTime::CivilDate(COleDateTime::DayNumber(year, 12, 31), y, m, d);
        EXPECT_EQ(y, year);
        EXPECT_EQ(m, 12);
        EXPECT_EQ(d, 31);
    }
}

} // namespace

namespace {

TEST(OleDateTime, TheRangeOfDatesHoldsWholeDays)
{
    // The first day keeps its times although they encode below its whole value.
    const COleDateTime firstMorning(100, 1, 1, 6, 0, 0);
    ASSERT_TRUE(firstMorning.IsValid());
    EXPECT_EQ(firstMorning.GetHour(), 6);
    EXPECT_EQ(AddDays(firstMorning, -0.25), COleDateTime(100, 1, 1));
    // Half a day back from 06:00 is 18:00 on the last day of year 99, outside the range.
    EXPECT_FALSE(AddDays(firstMorning, -0.5).IsValid());

    const COleDateTime lastEvening(9999, 12, 31, 23, 0, 0);
    EXPECT_EQ(lastEvening.GetHour(), 23);
    EXPECT_FALSE(AddDays(lastEvening, 2 / 24.0).IsValid());
    COleDateTime almostPast = lastEvening;
    almostPast.m_dt += 3599.7 / 86400.0; // rounds to 10000-01-01
    EXPECT_EQ(almostPast.GetYear(), -1);
}

} // namespace
