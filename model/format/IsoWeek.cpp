#include "model/format/IsoWeek.h"

#include "platform/OleDateTime.h"

bool GetIsoWeek(int year, int month, int day, int& isoYear, int& week, int& weekday)
{
    isoYear = week = weekday = 0;
    if (month < 1 || month > 12 || day < 1 || day > COleDateTime::DaysInMonth(year, month))
        return false;
    const long long dayNumber = COleDateTime::DayNumber(year, month, day);
    // Day 0, 1899-12-30, was a Saturday (ISO weekday 6).
    weekday = static_cast<int>(((dayNumber + 5) % 7 + 7) % 7) + 1;
    // A week belongs to the year that holds its Thursday.
    const long long thursday = dayNumber + 4 - weekday;
    int thursdayMonth = 0, thursdayDay = 0;
    COleDateTime::CivilDate(thursday, isoYear, thursdayMonth, thursdayDay);
    week = static_cast<int>((thursday - COleDateTime::DayNumber(isoYear, 1, 1)) / 7) + 1;
    return true;
}
