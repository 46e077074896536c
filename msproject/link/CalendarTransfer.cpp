#include "msproject/link/CalendarTransfer.h"

#include "model/calendar/Calendar.h"
#include "model/format/DateTimeFormat.h"
#include "model/project/ProjectData.h"
#include "msproject/fields/MemberIds.h"
#include "msproject/link/MSProjectApp.h"
#include "msproject/link/MSProjectObject.h"
#include "platform/UniqueName.h"

#include <QHash>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

namespace {

// Project members: the plan's start and finish.

// Day-by-day reading of a calendar stops after this many days: a plan whose
// dates run wild must not keep the link busy for ever.
constexpr int kMaxCalendarDays = 100 * 366;

// A day object's hours: none for a day off; for a working day its shifts
// read as times of day below 24 hours, or the normal hours when it gives
// none. False when the shift times make no valid day.
bool ReadDayHours(CMSProjectObject& day, bool isWeekday, const WorkingHours& normalHours, WorkingHours& hours)
{
    bool working = false;
    QStringList texts(6);
    ReadDay(day, working, texts, isWeekday);
    if (day.Failed())
        return false;
    hours.clear();
    if (!working)
        return true;
    const CDateTimeFormat format;
    std::array<COleDateTime, 6> times;
    for (size_t i = 0; i < times.size(); ++i) {
        times[i] = COleDateTime::Null();
        const QString text = texts[static_cast<qsizetype>(i)].trimmed();
        if (text.isEmpty())
            continue;
        COleDateTime time;
        if (!format.ParseTimeText(text, time) || !time.IsValid())
            return false;
        // Only the time of day counts; 24:00 is a finish at midnight, read
        // like 00:00.
        times[i] = COleDateTime(time.m_dt - std::floor(time.m_dt));
    }
    WorkingHours read;
    if (!ReadHours(read, times))
        return false;
    hours = read.empty() ? normalHours : read;
    return true;
}

// The hours as the day objects take them: times of day, a finish at the end
// of the day as midnight.
int HoursToTimes(const WorkingHours& hours, std::array<COleDateTime, 6>& times)
{
    const int count = static_cast<int>(std::min(hours.size(), times.size()));
    for (int i = 0; i < count; ++i)
        times[static_cast<size_t>(i)] = MinutesToTime(hours[static_cast<size_t>(i)]);
    return count;
}

void WriteDayHours(CMSProjectObject& day, const WorkingHours& hours, bool isWeekday)
{
    std::array<COleDateTime, 6> times;
    const int count = HoursToTimes(hours, times);
    WriteDay(day, !hours.empty(), count >= 2 ? times.data() : nullptr, count, isWeekday);
}

// The weekdays whose hours in calendar differ from those in reference.
void WriteChangedWeekdays(const CCalendar& reference, const CCalendar& calendar,
                          CMSProjectObject& planCalendar)
{
    for (int weekday = 0; weekday < 7; ++weekday) {
        const WorkingHours hours = calendar.GetDayOfWeekHours(weekday);
        if (hours == reference.GetDayOfWeekHours(weekday))
            continue;
        CMSProjectObject day(planCalendar.GetWeekday(weekday + 1), planCalendar.Version());
        if (day.IsAttached())
            WriteDayHours(day, hours, true);
    }
}

// A plan refusing every name it is offered for a calendar gives up after
// this many.
constexpr int kMaxCalendarNameTries = 100;

// Makes the chart's calendar a base calendar of the plan, under its own name
// or the first numbered one the plan takes; the name it took, empty when
// the plan took none.
QString CreatePlanCalendar(const QString& name, const CCalendar& calendar, CMSProjectApp& app,
                           CMSProjectObject& list)
{
    QString made;
    if (app.CreateBaseCalendar(name)) {
        made = name;
    } else {
        int number = 2;
        int tries = 0;
        const QString numbered = FirstFreeNumberedName(
            QStringLiteral("%1 (%2)"), name, number, [&app, &tries](const QString& candidate) {
                return ++tries <= kMaxCalendarNameTries && !app.CreateBaseCalendar(candidate);
            });
        if (tries <= kMaxCalendarNameTries)
            made = numbered;
    }
    if (made.isEmpty())
        return {};
    CMSProjectObject own(list.GetObjectMember(CollectionMember::Item, true, {CVariant::FromText(made)}),
                         list.Version());
    return WriteCalendarToProject(calendar, own) ? made : QString();
}

} // namespace

void ReadCalendarFromProject(CCalendar& calendar, CMSProjectObject& planCalendar, const COleDateTime& first,
                             const COleDateTime& last)
{
    if (!planCalendar.IsAttached())
        return;
    const PlanVersion version = planCalendar.Version();
    std::array<std::optional<WorkingHours>, 7> weekdays;
    for (int weekday = 0; weekday < 7; ++weekday) {
        CMSProjectObject day(planCalendar.GetWeekday(weekday + 1), version);
        WorkingHours hours;
        if (day.IsAttached() && ReadDayHours(day, true, calendar.GetNormalHours(), hours))
            weekdays[static_cast<size_t>(weekday)] = hours;
    }
    // One set of hours shared by every working weekday is the week's normal
    // hours: the default start and finish times follow from them.
    std::optional<WorkingHours> shared;
    bool same = true;
    for (const auto& hours : weekdays) {
        if (!hours || hours->empty())
            continue;
        if (shared && *shared != *hours)
            same = false;
        shared = *hours;
    }
    // The plan's exceptions replace the chart's: the calendar is built anew,
    // with the chart's own weekdays where the plan did not answer.
    CCalendar read;
    read.SetNormalHours(same && shared ? *shared : calendar.GetNormalHours());
    for (int weekday = 0; weekday < 7; ++weekday) {
        const auto& hours = weekdays[static_cast<size_t>(weekday)];
        read.SetDayOfWeekHours(weekday, hours ? *hours : calendar.GetDayOfWeekHours(weekday));
    }
    // The days of the project's span and of every exception the calendar
    // lists (Microsoft Project 2007 lists them): work that grows past the
    // span meets the calendar's exceptions as the plan has them. The
    // periods are asked date by date, each date once.
    QSet<long long> asked;
    const auto readDays = [&](const COleDateTime& first, const COleDateTime& last) {
        COleDateTime::Parts from, to;
        if (!first.IsValid() || !last.IsValid() || !first.GetParts(from) || !last.GetParts(to))
            return;
        COleDateTime date(from.year, from.month, from.day, 0, 0, 0);
        const COleDateTime end(to.year, to.month, to.day, 0, 0, 0);
        for (; !(end < date) && asked.size() < kMaxCalendarDays; date = AddDays(date, 1)) {
            const long long day = COleDateTime::DayNumber(date.GetYear(), date.GetMonth(), date.GetDay());
            if (asked.contains(day))
                continue;
            asked.insert(day);
            CMSProjectObject period(planCalendar.GetPeriod(date), version);
            WorkingHours hours;
            if (!period.IsAttached() || !ReadDayHours(period, false, read.GetNormalHours(), hours))
                continue;
            if (hours != read.GetDayOfWeekHours(date.GetDayOfWeek() - 1))
                read.SetExceptionRange(date, COleDateTime::Null(), hours);
        }
    };
    readDays(first, last);
    if (version >= PlanVersion::Project2007) {
        CMSProjectObject exceptions(planCalendar.GetObjectMember(CalendarMember::Exceptions, true), version);
        const int count = exceptions.IsAttached() ? exceptions.Count() : 0;
        for (int position = 1; position <= count; ++position) {
            CMSProjectObject exception(exceptions.Item(position), version);
            if (exception.IsAttached())
                readDays(exception.GetDateMember(ExceptionMember::Start, true),
                         exception.GetDateMember(ExceptionMember::Finish, true));
        }
    }
    calendar = read;
}

bool WriteCalendarToProject(const CCalendar& calendar, CMSProjectObject& planCalendar)
{
    if (!planCalendar.IsAttached() || !planCalendar.ResetCalendar())
        return false;
    const PlanVersion version = planCalendar.Version();
    // A weekday that works the standard week's hours is the reset's.
    WriteChangedWeekdays(CCalendar(), calendar, planCalendar);
    for (int index = 0; index < calendar.GetExceptionCount(); ++index) {
        COleDateTime date;
        bool working = false;
        const WorkingHours hours = calendar.GetException(index, date, working);
        CMSProjectObject period(planCalendar.GetPeriod(date), version);
        if (period.IsAttached())
            WriteDayHours(period, working ? hours : WorkingHours(), false);
    }
    return true;
}

bool WriteCalendarToPlan(const CCalendar& calendar, CMSProjectApp& project)
{
    CMSProjectObject planCalendar(project.GetCalendar(), project.Version());
    return WriteCalendarToProject(calendar, planCalendar);
}

SPlanSpan ReadPlanSpan(CMSProjectApp& project)
{
    SPlanSpan span;
    project.GetProjectDate(ProjectMember::Start, span.first);
    project.GetProjectDate(ProjectMember::Finish, span.last);
    return span;
}

bool ReadCalendarFromPlan(CCalendar& calendar, CMSProjectApp& project)
{
    return ReadCalendarFromPlan(calendar, project, ReadPlanSpan(project));
}

bool ReadCalendarFromPlan(CCalendar& calendar, CMSProjectApp& project, const SPlanSpan& span)
{
    CMSProjectObject planCalendar(project.GetCalendar(), project.Version());
    if (!planCalendar.IsAttached())
        return false;
    ReadCalendarFromProject(calendar, planCalendar, span.first, span.last);
    return true;
}

bool WriteCalendarChangesToPlan(const CCalendar& previous, const CCalendar& calendar, CMSProjectApp& project)
{
    CMSProjectObject planCalendar(project.GetCalendar(), project.Version());
    if (!planCalendar.IsAttached())
        return false;
    const PlanVersion version = planCalendar.Version();
    WriteChangedWeekdays(previous, calendar, planCalendar);
    // The dates either calendar holds an exception for, each once.
    std::vector<COleDateTime> dates;
    for (const CCalendar* source : {&previous, &calendar}) {
        for (int index = 0; index < source->GetExceptionCount(); ++index) {
            COleDateTime date;
            bool working = false;
            source->GetException(index, date, working);
            if (std::find(dates.begin(), dates.end(), date) == dates.end())
                dates.push_back(date);
        }
    }
    for (const COleDateTime& date : dates) {
        const WorkingHours hours = calendar.GetDayHours(date.GetYear(), date.GetMonth(), date.GetDay());
        if (hours == previous.GetDayHours(date.GetYear(), date.GetMonth(), date.GetDay()))
            continue;
        CMSProjectObject period(planCalendar.GetPeriod(date), version);
        if (period.IsAttached())
            WriteDayHours(period, hours, false);
    }
    return true;
}

int ReadTaskCalendarsFromPlan(CProjectData& model, CMSProjectApp& project, const SPlanSpan& span)
{
    CTaskCalendars& calendars = model.TaskCalendars();
    calendars.Clear();
    const PlanVersion version = project.Version();
    if (version < PlanVersion::Project98)
        return 0;
    CMSProjectObject list(project.GetObjectMember(ProjectMember::BaseCalendars, true), version);
    if (!list.IsAttached() || list.Count() <= 1)
        return 0;
    CMSProjectObject tasks(project.GetTasks(), version);
    if (!tasks.IsAttached())
        return 0;
    int count = 0;
    for (int row = 1; row < model.GetTaskCount(); ++row) {
        const CTaskKey key = model.GetTaskUID(row);
        if (model.IsSummaryTask(row) || key.KeyBase() != 0)
            continue;
        CMSProjectObject task(tasks.InvokeItem(static_cast<int>(key.Value())), version);
        const QString name = task.IsAttached() ? task.GetTextMember(TaskMember::Calendar, true) : QString();
        if (name.isEmpty())
            continue;
        int number = calendars.Find(name);
        if (number == 0) {
            CMSProjectObject own(
                list.GetObjectMember(CollectionMember::Item, true, {CVariant::FromText(name)}), version);
            if (!own.IsAttached())
                continue;
            // Weekdays the plan does not answer are the chart's.
            CCalendar calendar = model.GetCalendar();
            ReadCalendarFromProject(calendar, own, span.first, span.last);
            number = calendars.Add(name, calendar);
        }
        if (number != 0 && calendars.Assign(key, number))
            ++count;
    }
    return count;
}

int WriteTaskCalendarsToPlan(const CProjectData& model, CMSProjectApp& app, CMSProjectApp& plan)
{
    const CTaskCalendars& calendars = model.TaskCalendars();
    if (calendars.IsEmpty())
        return 0;
    const PlanVersion version = plan.Version();
    CMSProjectObject list(version < PlanVersion::Project98
                              ? DispatchPtr()
                              : plan.GetObjectMember(ProjectMember::BaseCalendars, true),
                          version);
    CMSProjectObject tasks(list.IsAttached() ? plan.GetTasks() : DispatchPtr(), version);
    // Each calendar is made once, when the first task on it comes.
    QHash<int, QString> planNames;
    int lost = 0;
    for (int row = 1; row < model.GetTaskCount(); ++row) {
        const int number = calendars.NumberOf(model.GetTaskUID(row));
        if (number == 0)
            continue;
        if (!tasks.IsAttached()) {
            ++lost;
            continue;
        }
        auto name = planNames.find(number);
        if (name == planNames.end())
            name = planNames.insert(
                number, CreatePlanCalendar(calendars.Name(number), calendars.Calendar(number), app, list));
        CMSProjectObject task(tasks.InvokeItem(row), version);
        if (name->isEmpty() || !task.IsAttached() || !task.PutTextMember(TaskMember::Calendar, *name, true))
            ++lost;
    }
    return lost;
}
