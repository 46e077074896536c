#pragma once

#include "platform/automation/Dispatch.h"

#include <QString>

#include <memory>

class CPlan;

// The plan's calendar as automation objects: the calendar itself (reset,
// weekdays, the period of a date), its weekday and period objects (working
// flag, three shifts) and their shifts (reset, start, finish). They read
// and write the plan's calendar element in place; a period that is written
// becomes an exception of the calendar for that date. A legacy calendar
// answers by the member numbers of Microsoft Project 4 (before 98), and
// takes the date of a period only as text.
// With a calendar's unique id, that calendar instead of the project's (a
// derived calendar reads what it does not change from its base).
DispatchPtr MakeCalendarObject(std::shared_ptr<CPlan> plan, bool legacy = false,
                               const QString& calendarUid = QString());
// The plan's base calendars: Count, and Item by name or by position.
DispatchPtr MakeBaseCalendarCollection(std::shared_ptr<CPlan> plan);
