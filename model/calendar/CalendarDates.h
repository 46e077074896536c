#pragma once

// Calendar-day steps and the month grid of the calendar dialog. Weekdays
// count 0 Sunday ... 6 Saturday, as a calendar's weekday flags do.

// Days of a month (Gregorian); 0 for a month outside 1-12.
int DaysInMonth(int year, int month);
// One calendar day on or back, with month and year carry.
void NextDay(int& year, int& month, int& day);
void PrevDay(int& year, int& month, int& day);
// 0 Sunday ... 6 Saturday.
int DayOfWeek(int year, int month, int day);

// The month view shows one week a row, its columns starting with the first
// day of the week. Day 1 stands in row 1 in the column of its weekday: with
// weeks from Monday, a month that starts on a Wednesday shows day 1 in
// column 2, and row 2 begins with day 6.
namespace MonthGrid {

// The column (0-6) of a weekday.
int Column(int weekday, int firstDayOfWeek);
// The day shown at row (from 1) and column (0-6); 0 for an empty cell.
int DayAt(int row, int column, int firstDayOfWeek, int weekdayOfFirst, int daysInMonth);
// Row and column of a day of the month.
void CellOf(int day, int firstDayOfWeek, int weekdayOfFirst, int& row, int& column);

} // namespace MonthGrid
