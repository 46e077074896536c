#pragma once

// The order of a date's numbers: "3/7/04" is March 7 in month-day-year
// order and July 3 in day-month-year. Locales and MPX files keep it as its
// number.
enum class DateOrder { MonthDayYear = 0, DayMonthYear = 1, YearMonthDay = 2 };

constexpr int DateOrderCode(DateOrder order)
{
    return static_cast<int>(order);
}

constexpr bool IsDateOrderCode(int code)
{
    return code >= DateOrderCode(DateOrder::MonthDayYear) && code <= DateOrderCode(DateOrder::YearMonthDay);
}

// A stored number read back; numbers that name no order read as
// month-day-year.
constexpr DateOrder DateOrderOf(int code)
{
    return IsDateOrderCode(code) ? static_cast<DateOrder>(code) : DateOrder::MonthDayYear;
}
