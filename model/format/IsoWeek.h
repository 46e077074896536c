#pragma once

// The ISO 8601 week date of a civil date (proleptic Gregorian, as
// `COleDateTime` counts): weeks run Monday to Sunday and week 1 is the week
// that holds January 4. December 31, 2002, a Tuesday, is day 2 of week 1 of
// 2003; January 1, 2005, a Saturday, is day 6 of week 53 of 2004.
//
// isoYear is the week-numbering year, week 1-53, weekday 1 Monday ... 7
// Sunday. False, with all three 0, when the month or day does not exist.
bool GetIsoWeek(int year, int month, int day, int& isoYear, int& week, int& weekday);
