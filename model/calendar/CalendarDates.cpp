/*
 * Steps a year, month and day by one day, finds weekdays, and maps days of a month to cells of a
 * seven-column grid. DayAt and CellOf both count from Offset, which keeps them inverse for the
 * days of the month.
 */
#include "model/calendar/CalendarDates.h"

#include "platform/OleDateTime.h"

int DaysInMonth(int year, int month)
{
    return COleDateTime::DaysInMonth(year, month);
}

void NextDay(int& year, int& month, int& day)
{
    if (++day <= DaysInMonth(year, month))
        return;
    day = 1;
    if (++month > 12) {
        month = 1;
        ++year;
    }
}

void PrevDay(int& year, int& month, int& day)
{
    if (--day >= 1)
        return;
    if (--month < 1) {
        month = 12;
        --year;
    }
    // Month and year must already be stepped back here: from 2024-03-01 the length of February
    // gives day 29.
    day = DaysInMonth(year, month);
}

int DayOfWeek(int year, int month, int day)
{
    // Day 0 of the OLE dates, 1899-12-30, was a Saturday.
    const long long number = COleDateTime::DayNumber(year, month, day);
    // The + 6 makes day 0 a Saturday; the + 7 lifts negative remainders: day -8 gives -2, then 5,
    // a Friday.
    return static_cast<int>(((number + 6) % 7 + 7) % 7);
}

namespace MonthGrid {

namespace {

// The day number of the cell in row 1, column 0 (1 or less).
int Offset(int firstDayOfWeek, int weekdayOfFirst)
{
    return 1 - Column(weekdayOfFirst, firstDayOfWeek);
}

} // namespace

int Column(int weekday, int firstDayOfWeek)
{
    return ((weekday - firstDayOfWeek) % 7 + 7) % 7;
}

int DayAt(int row, int column, int firstDayOfWeek, int weekdayOfFirst, int daysInMonth)
{
    const int day = (row - 1) * 7 + Offset(firstDayOfWeek, weekdayOfFirst) + column;
    return day >= 1 && day <= daysInMonth ? day : 0;
}

void CellOf(int day, int firstDayOfWeek, int weekdayOfFirst, int& row, int& column)
{
    // With weeks from Monday and day 1 on a Wednesday, Offset is -1, so day 10 has index 11: row
    // 2, column 4.
    const int index = day - Offset(firstDayOfWeek, weekdayOfFirst);
    row = index / 7 + 1;
    column = index % 7;
}

} // namespace MonthGrid
