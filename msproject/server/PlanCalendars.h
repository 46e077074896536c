#pragma once

class CPlan;
class CPlanElement;
class QString;

// Where a plan's calendars are found, for its scheduling and for its
// calendar objects alike. A calendar is named by its unique id (UID),
// compared without the blanks around it; a blank id names none. A derived
// calendar changes the base calendar its BaseCalendarUID names.

// The calendar of that unique id; null for a blank id, an id no calendar
// has, or a plan without calendars.
CPlanElement* PlanCalendarOfUid(const CPlan& plan, const QString& uid);

// The base calendar a derived calendar changes; null for a base calendar,
// and for one whose base is itself or a calendar the plan lacks.
CPlanElement* PlanBaseCalendar(const CPlan& plan, const CPlanElement& calendar);

// The calendar of that name (exactly as written): a base calendar first,
// else the first derived one; null when none carries it.
CPlanElement* PlanCalendarNamed(const CPlan& plan, const QString& name);

// A new base calendar of that name working the standard week, with the
// next free unique id; null when the name is empty or a calendar has it.
CPlanElement* AddPlanBaseCalendar(CPlan& plan, const QString& name);

// The plan's own calendar: the one the project names (CalendarUID), else
// its first base calendar; null when it has neither.
CPlanElement* PlanProjectCalendar(const CPlan& plan);
