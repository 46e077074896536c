#pragma once

#include <QDate>

#include <functional>

class CPlanElement;

// The days a calendar exception of a plan makes different. A plain
// exception (a weekday entry of day type 0, or an entry of the calendar's
// list of exceptions without a recurrence) covers every day of its period.
// One with a recurrence covers only the days it recurs on within the
// period, and no more of them than its count of occurrences: "every 3rd
// day, 4 times" from Tuesday 3 March 2026 is the 3rd, 6th, 9th and 12th,
// not the ten days from the 3rd to the 12th. Weeks begin on the plan's
// first day of the week (0 Sunday to 6 Saturday), which a recurrence of
// every second week counts from.
namespace PlanExceptions {

// The recurrence kinds of the schema's exception element.
enum class Recurrence {
    None = 0, // the whole period
    Daily = 1,
    YearlyByMonthDay = 2,
    YearlyByPosition = 3,
    MonthlyByMonthDay = 4,
    MonthlyByPosition = 5,
    Weekly = 6,
    ByDayCount = 7,     // daily, ended by its count
    ByWeekdayCount = 8, // Monday to Friday, ended by its count
};

// Calls visit for every day of the exception in order, until it answers
// false. An exception whose period has no readable start covers nothing.
void ForEachDay(const CPlanElement& exception, int weekStartDay, const std::function<bool(QDate)>& visit);

// Whether the exception covers the day.
bool Covers(const CPlanElement& exception, int weekStartDay, QDate day);

// Whether the exception recurs (and so covers less than its period).
bool Recurs(const CPlanElement& exception);

} // namespace PlanExceptions
