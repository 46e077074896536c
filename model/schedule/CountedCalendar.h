#pragma once

// The calendar a task counts in where tasks may have calendars of their
// own: its own (null for none), unless the task is a summary or its own has
// no working time at all; then the project's. A summary spans tasks of any
// calendar, so it counts in the project's whatever it names; a task on a
// calendar that never works could never finish, so it keeps the project's
// hours. The model asks with its calendars (CCalendar), a calculation with
// its own (CScheduleCalendar): both answer HasWorkingTime.
template <class Calendar>
const Calendar& CountedCalendar(const Calendar& project, const Calendar* own, bool summary)
{
    return own != nullptr && !summary && own->HasWorkingTime() ? *own : project;
}
