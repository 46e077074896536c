/*
 * Checks the ISO 8601 week calculation against fixed dates, many of them near a turn of the year,
 * where the ISO year can differ from the calendar year, and checks that impossible dates are
 * refused.
 */
#include "model/format/IsoWeek.h"

#include <gtest/gtest.h>

namespace {

struct IsoWeekCase {
    const char* name;
    int year, month, day;
    int isoYear, week, weekday;
};

TEST(IsoWeek, WeeksAtTheTurnOfTheYear)
{
    // A week belongs to the year that holds its Thursday: 1 January 2005 is a Saturday, its week's
    // Thursday is 30 December 2004, so it lies in week 53 of 2004.
    const IsoWeekCase cases[] = {
        {"tuesdayDec31", 2002, 12, 31, 2003, 1, 2},
        {"saturdayJan1", 2005, 1, 1, 2004, 53, 6},
        {"mondayDec29", 2008, 12, 29, 2009, 1, 1},
        {"sundayDec28", 2008, 12, 28, 2008, 52, 7},
        {"sundayJan3", 2010, 1, 3, 2009, 53, 7},
        {"jan4AlwaysWeek1", 2010, 1, 4, 2010, 1, 1},
        {"thursdayJan1", 2004, 1, 1, 2004, 1, 4},
        {"sundayInWeek10", 2004, 3, 7, 2004, 10, 7},
        {"reformGapIsGregorian", 1582, 10, 10, 1582, 40, 7},
        {"reformDay", 1582, 10, 15, 1582, 41, 5},
        {"firstDate", 100, 1, 1, 99, 53, 5},
        {"lastDate", 9999, 12, 31, 9999, 52, 5},
    };
    for (const IsoWeekCase& c : cases) {
        int isoYear = 0, week = 0, weekday = 0;
        ASSERT_TRUE(GetIsoWeek(c.year, c.month, c.day, isoYear, week, weekday)) << c.name;
        EXPECT_EQ(isoYear, c.isoYear) << c.name;
        EXPECT_EQ(week, c.week) << c.name;
        EXPECT_EQ(weekday, c.weekday) << c.name;
    }
    // Starting at -1 shows that a refused date sets the week to 0 instead of leaving it alone.
    int isoYear = -1, week = -1, weekday = -1;
    EXPECT_FALSE(GetIsoWeek(2003, 2, 29, isoYear, week, weekday));
    EXPECT_FALSE(GetIsoWeek(2003, 13, 1, isoYear, week, weekday));
    EXPECT_EQ(week, 0);
}

} // namespace
