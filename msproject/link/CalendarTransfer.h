#pragma once

#include "platform/OleDateTime.h"

class CCalendar;
class CProjectData;
class CMSProjectApp;
class CMSProjectObject;

// The chart's working-time calendar and a plan's calendar object, both
// ways. Microsoft Project knows no "normal hours": every weekday carries its
// own working flag and up to three shifts, and a dated period differs from
// its weekday or not.

// Takes the plan's calendar: the seven weekdays, then every date from first
// to last (the project's span), and every date of the exceptions the
// plan's calendar lists (from Microsoft Project 2007 on), whose hours
// differ from its weekday's becomes an exception. When every working
// weekday works the same hours, those become the calendar's normal hours. Shift times that make no valid
// day leave that day as it was.
void ReadCalendarFromProject(CCalendar& calendar, CMSProjectObject& planCalendar, const COleDateTime& first,
                             const COleDateTime& last);

// Gives the plan the chart's calendar: the plan's calendar is reset to the
// standard week, then every weekday whose hours differ from the standard
// week's gets its working flag and shifts, and every exception becomes a
// dated period. False when the plan's calendar refused the reset.
bool WriteCalendarToProject(const CCalendar& calendar, CMSProjectObject& planCalendar);

// The same through a driver attached to the plan's project object.
bool WriteCalendarToPlan(const CCalendar& calendar, CMSProjectApp& project);
// Gives a plan only what changed from previous to calendar: the weekdays
// whose hours differ and the dates whose hours differ among both calendars'
// exceptions. The plan's other days (holidays the chart never read, beyond
// the project's span) stay as they are. False when the plan has no
// calendar.
bool WriteCalendarChangesToPlan(const CCalendar& previous, const CCalendar& calendar, CMSProjectApp& project);
// The plan's own span, its project start to its project finish (null
// where the plan gives none), over which its calendars are read: a fetch
// reads it once for the plan's calendar and its tasks' calendars.
struct SPlanSpan
{
    COleDateTime first = COleDateTime::Null();
    COleDateTime last = COleDateTime::Null();
};
SPlanSpan ReadPlanSpan(CMSProjectApp& project);

// The plan's calendar over the plan's own span (and its exceptions wherever
// they lie) through a driver attached to its project object; false when
// the plan has no calendar to read.
bool ReadCalendarFromPlan(CCalendar& calendar, CMSProjectApp& project);
bool ReadCalendarFromPlan(CCalendar& calendar, CMSProjectApp& project, const SPlanSpan& span);

// The calendars the plan's tasks work in when they have their own, into the
// chart's task calendars (which are emptied first): each task is asked for
// its calendar's name, and each calendar named is read once, over the plan's
// span as the project's. A plan with one base calendar (tasks can name no
// other) is not asked at all; nor are summaries, which count in the
// project's calendar, nor the tasks of inserted plans, nor versions before
// Microsoft Project 98. The number of tasks put on a calendar of their own.
int ReadTaskCalendarsFromPlan(CProjectData& model, CMSProjectApp& project, const SPlanSpan& span);

// Gives a new plan, whose tasks are the chart's rows by number, the
// calendars the chart's tasks work in: each calendar a task uses becomes a
// base calendar of the plan under its name (a name the plan holds already
// is numbered, "Standard (2)") with its week and exceptions, and each such
// task is put on it, so that the plan schedules it where the chart did.
// Plans before Microsoft Project 98 hold no task calendars. The number of
// tasks the plan could not put on their calendars.
int WriteTaskCalendarsToPlan(const CProjectData& model, CMSProjectApp& app, CMSProjectApp& plan);
