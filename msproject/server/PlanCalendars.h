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

// The plan's own calendar: the one the project names (CalendarUID), else
// its first base calendar; null when it has neither.
CPlanElement* PlanProjectCalendar(const CPlan& plan);
