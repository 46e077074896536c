#pragma once

#include "platform/automation/Dispatch.h"

// The automation members of Microsoft Project's objects that the link calls
// and the stand-in server answers, by object. Ids are per object: 0x13EF is
// the application's date order but a plan's currency digits. Task fields are
// members too; their ids come from TaskFieldDispids.h.

// A member that Microsoft Project 4 and 4.1 number in an older set: the
// resource name is 0x65 there and 0x0C400001 from Microsoft Project 98 on.
struct SMemberPair
{
    DispId legacy;
    DispId newer;
};

// Microsoft Project's numbers for the orders of a date's numbers.
namespace PlanDateOrder {
constexpr qint16 DayMonthYear = 0, MonthDayYear = 1, YearMonthDay = 2;
}

// The application object.
namespace AppMember {
constexpr DispId Projects = 0x1388, ActiveProject = 0x138A, Visible = 0x138E, Version = 0x139C;
// An object whose method TaskWorkMember::Begin the link calls before it works on
// the active plan's tasks (it leaves the link's update view).
constexpr DispId TaskWork = 0x138B;
// The selection: its tasks (SelectionMember) and the task the user selected
// (SelectedTaskMember).
constexpr DispId Selection = 0x13A8, SelectedTask = 0x13A9;
// The Project Server state object (ServerStateMember).
constexpr DispId ServerState = 0x13AE;
// A plan field's title by Microsoft Project's field number; the rename of one.
constexpr DispId FieldTitle = 0x13AF, FieldRename = 0x94A;
// Switches two plan options (its 12th and 13th of 18 arguments).
constexpr DispId PlanOptions = 0x94C;
// Settings. FourFields false under Microsoft Project 2003 leaves four plan
// fields out of the exchange table; LegacyExport is set to 0 around an
// export before Microsoft Project 98; Interruptions98 (Microsoft Project 98)
// and Interruptions (2002 on) are switched off around the set-up and the
// write-back; Calculation -1 recalculates a plan on every change, 0 only
// when the link calls Calculate.
constexpr DispId FourFields = 0x13D5, ScreenUpdating = 0x13FA, Calculation = 0x1401, LegacyExport = 0x1405;
constexpr DispId Interruptions98 = 0x142B, Interruptions = 0x1435;
// Microsoft Project's own message boxes (switched off while the link works).
constexpr SMemberPair DisplayAlerts = {0x1424, 0x1425};
// The date order (a PlanDateOrder number) and the two time-of-day texts.
constexpr DispId DateOrder = 0x13EF, AmText = 0x13F6, PmText = 0x13F7;
// Files.
constexpr DispId FileNew = 0x65, FileOpen = 0x66, FileClose = 0x67, FileSave = 0x6A, FileSaveAs = 0x6B;
constexpr DispId Quit = 0x72;
// Named items between plan files and "global.mpt"; views and tables.
constexpr DispId OrganizerCopy = 0x7F, OrganizerDelete = 0x80, OrganizerTransfer = 0x82;
constexpr DispId ViewEdit = 0x12F, TableEdit = 0x193, ViewApply = 0x2BD;
// A preparation call before a long open or export (Microsoft Project 2007).
constexpr DispId PrepareLongCall = 0x8E0;
// Finding, filtering, selection and rows.
constexpr DispId GotoTask = 0xD5, Find = 0xD7, FilterCompanion = 0x7E6, FindNext = 0x7F0;
constexpr DispId RowStep = 0x802, RowMode = 0x7FA, SelectRow = 0x7FD, PrepareGotoTask = 0x816;
constexpr DispId RowTarget = 0x31;
constexpr DispId CutRows = 0xCA, CopyRows = 0xCB, PasteRows = 0xCE;
// Calculates the active plan now.
constexpr DispId Calculate = 0x7F2;
// Makes a base calendar in the active plan: its name, then optionally the
// name of the calendar it starts as a copy of (else the standard week).
constexpr DispId BaseCalendarCreate = 0x7F3;
} // namespace AppMember

// The screen kinds of a view that ViewEdit takes as its fourth argument.
namespace ViewScreen {
constexpr qint32 TaskSheet = 5;
}

// Members of the small objects the application hands out.
namespace TaskWorkMember {
constexpr DispId Begin = 9;
}
namespace SelectionMember {
constexpr DispId Tasks = 1, Resources = 2;
}
namespace SelectedTaskMember {
constexpr DispId Task = 1;
}
// The state object's connection, and the connection's two state numbers: Online
// is 1 while Microsoft Project works online to Project Server.
namespace ServerStateMember {
constexpr DispId Connection = 2;
constexpr DispId Mode = 6, Online = 7;
} // namespace ServerStateMember

// A plan's project object.
namespace ProjectMember {
// The path of the plan (its name while never saved).
constexpr SMemberPair FullName = {3, 0};
constexpr DispId Name = 42, Activate = 13, Saved = 0x2E, CurrentView = 37;
constexpr DispId Tasks = 1, Resources = 2, Calendar = 0x33, TaskCount = 0x28;
// The plan's base calendars (CollectionMember::Count, and Item by name or
// position), from Microsoft Project 98 on.
constexpr DispId BaseCalendars = 0x34;
// The tasks that insert another plan.
constexpr DispId InsertedProjects = 0x1777;
// Texts.
constexpr DispId Company = 0x04, Manager = 0x05, Comments = 0x0E, Title = 0x1B, Subject = 0x1C;
constexpr DispId Author = 0x30, Keywords = 0x31;
// Dates.
constexpr DispId Start = 0x07, Finish = 0x08, CurrentDate = 0x18;
constexpr DispId ActualStart = 0x8D, ActualFinish = 0x8E, BaselineStart = 0x8F, BaselineFinish = 0x90;
// Summary amounts: work (WorkFirst to WorkLast answer in a kind that is
// converted first), durations, variances, percentages and costs.
constexpr DispId Work = 0x64, BaselineWork = 0x65, ActualWork = 0x66;
constexpr DispId WorkFirst = Work, WorkLast = ActualWork;
constexpr DispId BaselineDuration = 0x7F, ActualDuration = 0x80, Duration = 0x81;
constexpr DispId StartVariance = 0x91, FinishVariance = 0x92;
constexpr DispId PercentComplete = 0x84, PercentWorkComplete = 0x85;
constexpr DispId Cost = 0x69, BaselineCost = 0x6A, ActualCost = 0x6B;
// Settings.
constexpr DispId CurrencySymbol = 0x13ED, CurrencyPosition = 0x13EE, CurrencyDigits = 0x13EF;
constexpr DispId DurationUnits = 0x13F4, WorkUnits = 0x13F5, HoursPerDay = 0x13FD, HoursPerWeek = 0x13FE;
constexpr DispId DaysPerMonth = 0x1408, DefaultStartTime = 0x13FB, DefaultFinishTime = 0x1403;
constexpr DispId ScheduleFromStart = 0x0C, CriticalSlackLimit = 0x13F3, MultipleCriticalPaths = 0x4A;
// Switched on for an export of the whole plan.
constexpr DispId WholePlanExport = 0x1401;
// The two plan options AppMember::PlanOptions switches (2002 on).
constexpr DispId PlanOptionFlag = 0x1781, PlanOptionNumber = 0x178E;
// Settings a plan file does not hold: the stand-in answers them with false.
constexpr DispId ScreenUpdating = 0x13FA, UnkeptFlag = 0x13F0;
} // namespace ProjectMember

// Collections (of plans, tasks, resources, weekdays).
namespace CollectionMember {
constexpr DispId Item = 0, Count = 0xFFF5, Add = 0xFFF6;
// A task or resource by its unique id (Microsoft Project 4: a method).
constexpr DispId ItemByUniqueId = 0xFFF1;
} // namespace CollectionMember

// A task's members beside its fields.
namespace TaskMember {
// The default member from Microsoft Project 98 on.
constexpr SMemberPair UniqueId = {0xBA, 0};
constexpr SMemberPair Indent = {0x0D, 0x0B400163}, Outdent = {0x0C, 0x0B400164};
// Deletes the task, a summary with its subtasks.
constexpr SMemberPair Delete = {0x1D, 0x0B4000EC};
// Shows the task's outline; changes no data.
constexpr SMemberPair OutlineShow = {0x09, 0x0B400165};
constexpr SMemberPair OutlineChildren = {0x1E, 0x0B400089};
// A number Microsoft Project keeps for synchronising.
constexpr SMemberPair SyncNumber = {0x01, 0x0B4000EE};
// The text of a field given by its member id (its field number before 98).
constexpr SMemberPair FieldText = {0x13, 0x0B4000E5};
// From Microsoft Project 98 on.
constexpr DispId ExternalTask = 0x0B4000E8;
// The name of the calendar the task works in when it has one of its own,
// else an empty text (from Microsoft Project 98 on). Put, it names the
// plan's calendar the task works in.
constexpr DispId Calendar = 0x0B400152;
} // namespace TaskMember

namespace ResourceMember {
constexpr SMemberPair UniqueId = {0x7F, 0};
constexpr SMemberPair Name = {0x65, 0x0C400001}, Initials = {0x66, 0x0C400002}, Group = {0x67, 0x0C400003};
constexpr SMemberPair Delete = {0x06, 0x0C400099};
} // namespace ResourceMember

namespace CalendarMember {
// Back to the standard week without exceptions.
constexpr SMemberPair Reset = {0x07, 0x0D400011};
// The collection of weekdays 1 (Sunday) to 7.
constexpr SMemberPair Weekdays = {0x04, 0x0D400010};
// The day object of a date (Microsoft Project 4 takes the date as text).
constexpr SMemberPair Period = {0x06, 0x0D40000E};
// From Microsoft Project 2007 on: the collection of the calendar's dated
// exceptions (CollectionMember::Count, Item from 1), a derived calendar's
// with its base calendar's.
constexpr DispId Exceptions = 0x0A;
} // namespace CalendarMember

// An exception of a calendar: the first and the last day it covers.
namespace ExceptionMember {
constexpr DispId Start = 0x01, Finish = 0x02;
} // namespace ExceptionMember

// A day object (a weekday or the period of a date): its working flag, then
// shifts 1 to 3. Microsoft Project 4 numbers a weekday's and a period's
// members differently.
namespace DayMember {
constexpr DispId Newer[] = {5, 2, 3, 4};
constexpr DispId LegacyWeekday[] = {3, 4, 5, 6};
constexpr DispId LegacyPeriod[] = {4, 1, 2, 3};
} // namespace DayMember

namespace ShiftMember {
constexpr SMemberPair Start = {2, 1}, Finish = {3, 2};
// The shift then holds no time.
constexpr SMemberPair Reset = {4, 3};
} // namespace ShiftMember
