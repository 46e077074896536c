#pragma once

#include <QString>

#include <vector>

class CCalendar;
class CPlan;
class CPlanElement;

// The working calendar a plan schedules in: the calendar the project names,
// else its first base calendar, read with its base calendar's weekdays, its
// own weekdays (shifts past the third are dropped) and its exceptions in
// either of the schema's two forms. A plan without calendars works the
// program's standard week.
CCalendar PlanWorkingCalendar(const CPlan& plan);

// The calendar element a task names as its own (CalendarUID), read the same
// way; null for a task that has none, names the project's or one the plan
// lacks: it works in the project's calendar.
const CPlanElement* PlanTaskCalendar(const CPlan& plan, const CPlanElement& task);

// Schedules the plan with the program's own engine: start and finish, the
// early and late dates, total and free slack and the critical flag of every
// task, and the summaries' roll-ups (duration, dates, percent complete,
// costs and work); only the values that change are written. False, with
// the reason in problem and the plan unchanged, when the plan cannot be
// scheduled (no working time, no project date, dates out of range).
bool SchedulePlan(CPlan& plan, QString* problem = nullptr);

// The IDs of the tasks whose links form a loop (through the outline too:
// a task linked to its own summary), in the plan's order; none when the
// links hold no loop. A calculation schedules them without the links among
// themselves.
std::vector<int> PlanLinkLoop(const CPlan& plan);
