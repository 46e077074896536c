#include "msproject/server/PlanSchedule.h"

#include "model/calendar/Calendar.h"
#include "model/format/PackedDuration.h"
#include "model/project/LinkType.h"
#include "model/project/TaskCalendars.h"
#include "model/schedule/ScheduleEngine.h"
#include "model/schedule/ScheduleGraph.h"
#include "msproject/server/Plan.h"
#include "msproject/server/PlanCalendars.h"
#include "msproject/server/PlanEffort.h"
#include "msproject/server/PlanExceptions.h"
#include "platform/StringTable.h"

#include <QDate>
#include <QHash>

#include <algorithm>
#include <cmath>

namespace {

int MinutesOfTime(const QString& text)
{
    // "08:00:00"; the end of a day may be written "00:00:00" or "24:00:00".
    const QStringList parts = text.trimmed().split(QLatin1Char(':'));
    if (parts.size() < 2)
        return -1;
    bool okHour = false;
    bool okMinute = false;
    const int hour = parts[0].toInt(&okHour);
    const int minute = parts[1].toInt(&okMinute);
    if (!okHour || !okMinute || hour < 0 || hour > 24 || minute < 0 || minute > 59)
        return -1;
    return std::min(hour * 60 + minute, WorkHours::kMinutesPerDay);
}

// The shifts of a weekday or an exception; at most the three the calendar
// holds, and none that is not a proper time range.
WorkingHours ShiftsOf(const CPlanElement& day)
{
    WorkingHours hours;
    const CPlanElement* times = day.Child(u"WorkingTimes");
    if (!times)
        return hours;
    for (const CPlanElement* time : times->ChildrenNamed(u"WorkingTime")) {
        if (hours.size() >= 2 * WorkHours::kMaxShifts)
            break;
        const int from = MinutesOfTime(time->ChildText(u"FromTime"));
        int to = MinutesOfTime(time->ChildText(u"ToTime"));
        if (to == 0)
            to = WorkHours::kMinutesPerDay;
        if (from < 0 || to <= from || (!hours.empty() && from <= hours.back()))
            continue;
        hours.push_back(static_cast<std::uint16_t>(from));
        hours.push_back(static_cast<std::uint16_t>(to));
    }
    return hours;
}

// The hours a day element gives: none when it does not work, its shifts when
// it lists them, else the normal hours.
WorkingHours DayHours(const CPlanElement& day, const CCalendar& calendar)
{
    if (!PlanText::ParseFlag(day.ChildText(u"DayWorking")))
        return {};
    WorkingHours hours = ShiftsOf(day);
    return hours.empty() ? calendar.GetNormalHours() : hours;
}

// A plain exception changes every day of its period; a recurring one only
// the days it recurs on.
void ApplyException(CCalendar& calendar, const CPlanElement& exception, int weekStartDay)
{
    const WorkingHours hours = DayHours(exception, calendar);
    if (PlanExceptions::Recurs(exception)) {
        PlanExceptions::ForEachDay(exception, weekStartDay, [&](QDate day) {
            const COleDateTime date(day.year(), day.month(), day.day());
            calendar.SetExceptionRange(date, date, hours);
            return true;
        });
        return;
    }
    const CPlanElement* period = exception.Child(u"TimePeriod");
    if (!period)
        return;
    const COleDateTime from = PlanText::ParseDate(period->ChildText(u"FromDate"));
    const COleDateTime to = PlanText::ParseDate(period->ChildText(u"ToDate"));
    if (!from.IsValid() || !to.IsValid() || to < from)
        return;
    const COleDateTime first(from.GetYear(), from.GetMonth(), from.GetDay());
    const COleDateTime last(to.GetYear(), to.GetMonth(), to.GetDay());
    calendar.SetExceptionRange(first, last, hours);
}

void ApplyCalendar(CCalendar& calendar, const CPlanElement& element, int weekStartDay)
{
    if (const CPlanElement* weekDays = element.Child(u"WeekDays")) {
        for (const CPlanElement* day : weekDays->ChildrenNamed(u"WeekDay")) {
            const int type = PlanText::ParseInt(day->ChildText(u"DayType"), -1);
            if (type >= 1 && type <= 7)
                calendar.SetDayOfWeekHours(type - 1, DayHours(*day, calendar));
            else if (type == 0)
                ApplyException(calendar, *day, weekStartDay);
        }
    }
    if (const CPlanElement* exceptions = element.Child(u"Exceptions")) {
        for (const CPlanElement* exception : exceptions->ChildrenNamed(u"Exception"))
            ApplyException(calendar, *exception, weekStartDay);
    }
}

// A calendar element read whole: a derived calendar changes its base
// calendar's week, so the base comes first.
CCalendar ReadCalendar(const CPlan& plan, const CPlanElement& own)
{
    CCalendar calendar;
    if (const CPlanElement* base = PlanBaseCalendar(plan, own))
        ApplyCalendar(calendar, *base, plan.WeekStartDay());
    ApplyCalendar(calendar, own, plan.WeekStartDay());
    return calendar;
}

// The number of the task's own calendar among the task calendars read so
// far (each under its unique id), reading it when it is new; 0, the
// project's, for a task without one or once the list is full.
int TaskCalendarNumber(const CPlan& plan, const CPlanElement& task, CTaskCalendars& read)
{
    const CPlanElement* element = PlanTaskCalendar(plan, task);
    if (!element)
        return 0;
    const QString uid = element->ChildText(u"UID").trimmed();
    if (const int known = read.Find(uid); known != 0)
        return known;
    return read.Add(uid, ReadCalendar(plan, *element));
}

// A duration text of the plan in whole minutes; 0 when missing or unreadable.
int MinutesOf(const QString& text)
{
    double minutes = 0;
    if (text.isEmpty() || !PlanText::ParseDuration(text, minutes))
        return 0;
    return CPackedDuration::Saturate(std::llround(minutes));
}

int AccrualOf(const QString& text)
{
    // The plan counts 1 at start, 2 prorated, 3 at end.
    switch (PlanText::ParseInt(text, 2)) {
    case 1:
        return FixedCostAccrual::AtStart;
    case 3:
        return FixedCostAccrual::AtEnd;
    default:
        return FixedCostAccrual::Prorated;
    }
}

int WholeMinutes(double minutes)
{
    return CPackedDuration::Saturate(std::llround(minutes));
}

// A task as the engine reads it; what is done and what remains of it as
// its percentages give them (progress).
CScheduleNode LeafNode(const CPlanElement& task, const PlanEffort::SProgress& progress)
{
    CScheduleNode node;
    const int durationUnit = PlanText::UnitOfFormatCode(
        PlanText::ParseInt(task.ChildText(u"DurationFormat"), PlanText::kDaysFormatCode));
    node.duration = CPackedDuration(MinutesOf(task.ChildText(u"Duration")),
                                    durationUnit == DurationUnit::Percent ? DurationUnit::Days : durationUnit,
                                    PlanText::ParseFlag(task.ChildText(u"Estimated")))
                        .Packed();
    CScheduleNodeExtra extra;
    extra.actualDuration =
        CPackedDuration(WholeMinutes(progress.actualDuration), DurationUnit::Days).Packed();
    extra.percentComplete = std::clamp(PlanText::ParseInt(task.ChildText(u"PercentComplete")), 0, 100);
    extra.percentWorkComplete =
        std::clamp(PlanText::ParseInt(task.ChildText(u"PercentWorkComplete")), 0, 100);
    extra.work = CPackedDuration(MinutesOf(task.ChildText(u"Work")), DurationUnit::Hours).Packed();
    extra.actualWork = CPackedDuration(WholeMinutes(progress.actualWork), DurationUnit::Hours).Packed();
    extra.remainingWork = CPackedDuration(WholeMinutes(progress.remainingWork), DurationUnit::Hours).Packed();
    extra.fixedCost = PlanText::ParseCost(task.ChildText(u"FixedCost"));
    extra.fixedCostAccrual = AccrualOf(task.ChildText(u"FixedCostAccrual"));
    extra.actualCost = PlanText::ParseCost(task.ChildText(u"ActualCost"));
    // A plan may give a task's cost alone: what is not spent remains.
    if (task.HasChild(u"RemainingCost"))
        extra.remainingCost = PlanText::ParseCost(task.ChildText(u"RemainingCost"));
    else if (task.HasChild(u"Cost"))
        extra.remainingCost = PlanText::ParseCost(task.ChildText(u"Cost")) - extra.actualCost;
    node.SetExtra(extra);
    return node;
}

// The values a calculation writes; only those that change are written, so
// an unchanged plan stays byte for byte what it was.
void Write(CPlanElement& task, QStringView name, const QString& text)
{
    if (const CPlanElement* child = task.Child(name); child && child->Text() == text)
        return;
    task.SetChildText(name, text);
}

void WriteDate(CPlanElement& task, QStringView name, const COleDateTime& date)
{
    if (date.IsValid())
        Write(task, name, PlanText::FormatDate(date));
    else if (const CPlanElement* child = task.Child(name))
        task.RemoveChild(child);
}

void WriteMinutes(CPlanElement& task, QStringView name, int packed)
{
    Write(task, name, PlanText::FormatDuration(CPackedDuration::FromPacked(packed).Amount()));
}

// Slack travels in tenths of a minute.
void WriteSlack(CPlanElement& task, QStringView name, int packed)
{
    Write(task, name,
          QString::number(static_cast<long long>(CPackedDuration::FromPacked(packed).Amount()) * 10));
}

void WriteResults(CPlanElement& task, const CScheduleNode& node)
{
    WriteDate(task, u"Start", node.start);
    WriteDate(task, u"Finish", node.finish);
    WriteDate(task, u"EarlyStart", node.earlyStart);
    WriteDate(task, u"EarlyFinish", node.earlyFinish);
    WriteDate(task, u"LateStart", node.lateStart);
    WriteDate(task, u"LateFinish", node.lateFinish);
    WriteSlack(task, u"FreeSlack", node.freeSlack);
    WriteSlack(task, u"TotalSlack", node.totalSlack);
    Write(task, u"Critical", node.critical ? QStringLiteral("1") : QStringLiteral("0"));
    if (!node.summary)
        return;
    // What a summary rolls up from its tasks.
    const CScheduleNodeExtra& extra = node.Extra();
    WriteMinutes(task, u"Duration", node.duration);
    WriteMinutes(task, u"Work", extra.work);
    Write(task, u"PercentComplete", QString::number(extra.percentComplete));
    Write(task, u"PercentWorkComplete", QString::number(extra.percentWorkComplete));
    Write(task, u"Cost", PlanText::FormatCost(node.Cost()));
    WriteDate(task, u"ActualStart", extra.actualStart);
    WriteDate(task, u"ActualFinish", extra.actualFinish);
    WriteMinutes(task, u"ActualDuration", extra.actualDuration);
    WriteMinutes(task, u"RemainingDuration", node.remainingDuration);
    Write(task, u"ActualCost", PlanText::FormatCost(extra.actualCost));
    WriteMinutes(task, u"ActualWork", extra.actualWork);
    WriteMinutes(task, u"RemainingWork", extra.remainingWork);
    Write(task, u"RemainingCost", PlanText::FormatCost(extra.remainingCost));
}

// The links among the tasks as the engine reads them, by the tasks' places
// from 1 (0 is the project's top task).
std::vector<CScheduleLink> ScheduleLinks(const std::vector<CPlanElement*>& tasks)
{
    QHash<QString, int> nodeOfUid;
    nodeOfUid.reserve(static_cast<qsizetype>(tasks.size()));
    for (size_t i = 0; i < tasks.size(); ++i)
        nodeOfUid.insert(tasks[i]->ChildText(u"UID").trimmed(), static_cast<int>(i + 1));
    std::vector<CScheduleLink> links;
    for (size_t i = 0; i < tasks.size(); ++i) {
        for (const CPlanElement* link : tasks[i]->ChildrenNamed(u"PredecessorLink")) {
            // Links into other plans are that plan's business.
            if (PlanText::ParseFlag(link->ChildText(u"CrossProject")))
                continue;
            const auto predecessor = nodeOfUid.constFind(link->ChildText(u"PredecessorUID").trimmed());
            if (predecessor == nodeOfUid.constEnd() || *predecessor == static_cast<int>(i + 1))
                continue;
            CScheduleLink scheduleLink;
            scheduleLink.predecessor = *predecessor;
            scheduleLink.successor = static_cast<int>(i + 1);
            scheduleLink.type =
                std::clamp(PlanText::ParseInt(link->ChildText(u"Type"), LinkType::FinishToStart),
                           LinkType::FinishToFinish, LinkType::StartToStart);
            const int unit = PlanText::UnitOfFormatCode(
                PlanText::ParseInt(link->ChildText(u"LagFormat"), PlanText::kDaysFormatCode));
            // Lags are tenths of a minute; percentages tenths of a percent.
            scheduleLink.lag =
                CPackedDuration(PlanText::ParseInt(link->ChildText(u"LinkLag")) / 10, unit).Packed();
            links.push_back(scheduleLink);
        }
    }
    return links;
}

// Where each task stands in the outline as the engine reads it: whether it
// is a summary (the last task never is) and its level, at most one below
// the task before it.
struct SOutlinePlace
{
    bool summary = false;
    int level = 0;
};

std::vector<SOutlinePlace> OutlinePlaces(const std::vector<CPlanElement*>& tasks)
{
    std::vector<SOutlinePlace> places(tasks.size());
    int level = 0;
    for (size_t i = 0; i < tasks.size(); ++i) {
        places[i].summary = i + 1 < tasks.size() && PlanText::ParseFlag(tasks[i]->ChildText(u"Summary"));
        level = std::clamp(PlanText::ParseInt(tasks[i]->ChildText(u"OutlineLevel"), 1), 1, level + 1);
        places[i].level = level;
    }
    return places;
}

} // namespace

CCalendar PlanWorkingCalendar(const CPlan& plan)
{
    const CPlanElement* own = PlanProjectCalendar(plan);
    return own ? ReadCalendar(plan, *own) : CCalendar();
}

const CPlanElement* PlanTaskCalendar(const CPlan& plan, const CPlanElement& task)
{
    const QString uid = task.ChildText(u"CalendarUID").trimmed();
    // -1 is the schema's "none".
    if (uid.isEmpty() || uid == QLatin1String("-1") || uid == plan.ProjectText(u"CalendarUID").trimmed())
        return nullptr;
    return PlanCalendarOfUid(plan, uid);
}

bool SchedulePlan(CPlan& plan, QString* problem)
{
    const std::vector<CPlanElement*> tasks = plan.VisibleTasks();
    // The project's top task first, as the engine expects; the plan's own
    // project summary (unique id 0) receives its values when it has one.
    std::vector<CScheduleNode> nodes(tasks.size() + 1);
    nodes[0].summary = true;
    nodes[0].outlineLevel = 0;
    const std::vector<SOutlinePlace> places = OutlinePlaces(tasks);
    CTaskCalendars taskCalendars;
    // What remains of each task is kept in line with what is done.
    std::vector<PlanEffort::SProgress> progress(tasks.size());
    for (size_t i = 0; i < tasks.size(); ++i) {
        const CPlanElement& task = *tasks[i];
        const bool summary = places[i].summary;
        if (!summary)
            progress[i] = PlanEffort::ProgressOf(task);
        CScheduleNode node = summary ? CScheduleNode() : LeafNode(task, progress[i]);
        node.summary = summary;
        if (!summary)
            node.calendar = static_cast<std::uint16_t>(TaskCalendarNumber(plan, task, taskCalendars));
        node.outlineLevel = places[i].level;
        node.displayIndex = static_cast<int>(i + 1);
        node.key = static_cast<std::uint32_t>(PlanText::ParseInt(task.ChildText(u"UID")));
        node.constraintType = PlanText::ParseInt(task.ChildText(u"ConstraintType"));
        if (node.constraintType < ConstraintType::AsSoonAsPossible ||
            node.constraintType > ConstraintType::FinishNoLaterThan)
            node.constraintType = ConstraintType::AsSoonAsPossible;
        CScheduleNodeExtra extra = node.Extra();
        if (ConstraintType::HasDate(node.constraintType)) {
            extra.constraintDate = PlanText::ParseDate(task.ChildText(u"ConstraintDate"));
            if (!extra.constraintDate.IsValid())
                node.constraintType = ConstraintType::AsSoonAsPossible;
        }
        extra.actualStart = PlanText::ParseDate(task.ChildText(u"ActualStart"));
        extra.actualFinish = PlanText::ParseDate(task.ChildText(u"ActualFinish"));
        node.SetExtra(extra);
        nodes[i + 1] = std::move(node);
    }

    const std::vector<CScheduleLink> links = ScheduleLinks(tasks);

    CScheduleOptions options;
    const QString fromStart = plan.ProjectText(u"ScheduleFromStart");
    options.scheduleFromStart = fromStart.isEmpty() || PlanText::ParseFlag(fromStart);
    options.projectStart = PlanText::ParseDate(plan.ProjectText(u"StartDate"));
    options.projectFinish = PlanText::ParseDate(plan.ProjectText(u"FinishDate"));
    const long long slackDays = PlanText::ParseInt(plan.ProjectText(u"CriticalSlackLimit"));
    options.criticalSlack =
        CPackedDuration(CPackedDuration::Saturate(slackDays * plan.MinutesPerDay()), DurationUnit::Days)
            .Packed();
    options.multipleCriticalPaths = PlanText::ParseFlag(plan.ProjectText(u"MultipleCriticalPaths"));

    const CCalendar calendar = PlanWorkingCalendar(plan);
    const CScheduleOutcome outcome =
        CScheduleEngine(calendar, options, taskCalendars.Calendars()).Calculate(nodes, links);
    if (!outcome.Succeeded()) {
        if (problem)
            *problem = LoadResourceString(outcome.ProblemStringId());
        return false;
    }
    std::vector<CPlanElement*> moved;
    for (size_t i = 0; i < tasks.size(); ++i) {
        CPlanElement& task = *tasks[i];
        const QString start = task.ChildText(u"Start");
        const QString finish = task.ChildText(u"Finish");
        WriteResults(task, nodes[i + 1]);
        if (!nodes[i + 1].summary)
            PlanEffort::WriteProgress(task, progress[i]);
        if (task.ChildText(u"Start") != start || task.ChildText(u"Finish") != finish)
            moved.push_back(&task);
    }
    // A task that moved takes its assignments along.
    PlanEffort::FollowDates(plan, moved);
    if (CPlanElement* summary = plan.TaskByUniqueId(0))
        WriteResults(*summary, nodes[0]);
    // The end the passes did not start from follows the top task.
    if (options.scheduleFromStart)
        plan.SetProjectText(u"FinishDate", PlanText::FormatDate(nodes[0].finish));
    else
        plan.SetProjectText(u"StartDate", PlanText::FormatDate(nodes[0].start));
    return true;
}

std::vector<int> PlanLinkLoop(const CPlan& plan)
{
    const std::vector<CPlanElement*> tasks = plan.VisibleTasks();
    const std::vector<SOutlinePlace> places = OutlinePlaces(tasks);
    std::vector<CScheduleNode> nodes(tasks.size() + 1);
    nodes[0].summary = true;
    for (size_t i = 0; i < tasks.size(); ++i) {
        nodes[i + 1].summary = places[i].summary;
        nodes[i + 1].outlineLevel = places[i].level;
    }
    const std::vector<CScheduleLink> links = ScheduleLinks(tasks);
    const CScheduleGraph graph(nodes, links);
    std::vector<int> ids;
    for (const int node : graph.LoopNodes()) {
        if (node > 0)
            ids.push_back(PlanText::ParseInt(tasks[static_cast<size_t>(node - 1)]->ChildText(u"ID")));
    }
    return ids;
}
