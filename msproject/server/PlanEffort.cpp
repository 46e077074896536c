#include "msproject/server/PlanEffort.h"

#include "model/project/TaskType.h"
#include "msproject/server/Plan.h"

#include <QHash>
#include <QLocale>
#include <QString>

#include <algorithm>
#include <cmath>
#include <vector>

namespace PlanEffort {

namespace {

double MinutesOf(const CPlanElement& element, QStringView name)
{
    double minutes = 0;
    return PlanText::ParseDuration(element.ChildText(name), minutes) ? minutes : 0;
}

double UnitsOf(const CPlanElement& assignment)
{
    // A plan that leaves the units out assigns the resource whole.
    const QString text = assignment.ChildText(u"Units").trimmed();
    bool ok = false;
    const double units = QLocale::c().toDouble(text, &ok);
    return ok && units >= 0 ? units : 1.0;
}

std::vector<CPlanElement*> AssignmentsOf(const CPlan& plan, const CPlanElement& task)
{
    const QString uid = task.ChildText(u"UID").trimmed();
    std::vector<CPlanElement*> result;
    for (CPlanElement* assignment : plan.Assignments()) {
        if (assignment->ChildText(u"TaskUID").trimmed() == uid)
            result.push_back(assignment);
    }
    return result;
}

bool Follows(const CPlanElement& task)
{
    return !PlanText::ParseFlag(task.ChildText(u"Summary"));
}

// Writes a value only when it changes, so that an edit that changes
// nothing leaves the plan as it was.
bool Write(CPlanElement& element, QStringView name, const QString& text)
{
    if (const CPlanElement* child = element.Child(name); child && child->Text() == text)
        return false;
    element.SetChildText(name, text);
    return true;
}

// The time-phased values of an assignment describe its old work and dates:
// other programs spread the new work evenly without them.
void DropTimephased(CPlanElement& assignment)
{
    for (const CPlanElement* data : assignment.ChildrenNamed(u"TimephasedData"))
        assignment.RemoveChild(data);
}

// The part of an amount (a duration or work, in minutes) that is done: what
// the element's percentage of it says, else the actual amount it holds.
double DoneOf(const CPlanElement& element, double amount, QStringView percent, QStringView actual)
{
    if (element.HasChild(percent)) {
        const int done = std::clamp(PlanText::ParseInt(element.ChildText(percent)), 0, 100);
        return static_cast<double>(std::llround(amount * done / 100.0));
    }
    return std::clamp(MinutesOf(element, actual), 0.0, std::max(amount, 0.0));
}

// Writes what is done of an amount and what remains, where the element
// holds them; what is done only where a percentage gave it.
bool WriteDoneAndLeft(CPlanElement& element, double done, double left, QStringView percent,
                      QStringView actual, QStringView remaining)
{
    bool changed = false;
    if (element.HasChild(percent) && element.HasChild(actual))
        changed |= Write(element, actual, PlanText::FormatDuration(done));
    if (element.HasChild(remaining))
        changed |= Write(element, remaining, PlanText::FormatDuration(left));
    return changed;
}

// Sets a work value with the values that follow from it: what remains
// beside what was done, and the regular work beside overtime.
bool WriteWork(CPlanElement& element, double minutes)
{
    bool changed = Write(element, u"Work", PlanText::FormatDuration(minutes));
    const double done = DoneOf(element, minutes, u"PercentWorkComplete", u"ActualWork");
    changed |= WriteDoneAndLeft(element, done, std::max(0.0, minutes - done), u"PercentWorkComplete",
                                u"ActualWork", u"RemainingWork");
    if (element.HasChild(u"RegularWork"))
        changed |=
            Write(element, u"RegularWork",
                  PlanText::FormatDuration(std::max(0.0, minutes - MinutesOf(element, u"OvertimeWork"))));
    return changed;
}

QString UnitsText(double units)
{
    return QLocale::c().toString(units, 'g', 6);
}

// Each assignment works its units over the duration; the task's work is
// their sum.
void SpreadWork(CPlanElement& task, const std::vector<CPlanElement*>& assignments, double duration)
{
    double total = 0;
    for (CPlanElement* assignment : assignments) {
        const double work = std::round(UnitsOf(*assignment) * duration);
        if (WriteWork(*assignment, work))
            DropTimephased(*assignment);
        total += work;
    }
    WriteWork(task, total);
}

TaskType TypeOf(const CPlanElement& task)
{
    return static_cast<TaskType>(PlanText::ParseInt(task.ChildText(u"Type"), 0));
}

} // namespace

void FollowDuration(CPlan& plan, CPlanElement& task)
{
    const std::vector<CPlanElement*> assignments = AssignmentsOf(plan, task);
    if (assignments.empty() || !Follows(task))
        return;
    const double duration = MinutesOf(task, u"Duration");
    if (TypeOf(task) == TaskType::FixedWork && duration > 0) {
        // The work stays; the units spread it over the new duration.
        for (CPlanElement* assignment : assignments)
            Write(*assignment, u"Units", UnitsText(MinutesOf(*assignment, u"Work") / duration));
        return;
    }
    SpreadWork(task, assignments, duration);
}

void FollowWork(CPlan& plan, CPlanElement& task)
{
    const std::vector<CPlanElement*> assignments = AssignmentsOf(plan, task);
    if (assignments.empty() || !Follows(task))
        return;
    double units = 0;
    for (const CPlanElement* assignment : assignments)
        units += UnitsOf(*assignment);
    const double work = MinutesOf(task, u"Work");
    const double duration = MinutesOf(task, u"Duration");
    if (TypeOf(task) == TaskType::FixedDuration) {
        if (duration <= 0 || units <= 0)
            return;
        // The duration stays; every assignment's units grow or shrink alike.
        const double factor = work / (duration * units);
        for (CPlanElement* assignment : assignments)
            Write(*assignment, u"Units", UnitsText(UnitsOf(*assignment) * factor));
        SpreadWork(task, assignments, duration);
        return;
    }
    if (units <= 0)
        return;
    const double newDuration = std::round(work / units);
    Write(task, u"Duration", PlanText::FormatDuration(newDuration));
    SpreadWork(task, assignments, newDuration);
}

void FollowAssignments(CPlan& plan, CPlanElement& task)
{
    const std::vector<CPlanElement*> assignments = AssignmentsOf(plan, task);
    if (!Follows(task))
        return;
    if (assignments.empty()) {
        // Nobody works on it any more.
        if (task.HasChild(u"Work"))
            WriteWork(task, 0);
        return;
    }
    SpreadWork(task, assignments, MinutesOf(task, u"Duration"));
    FollowDates(plan, {&task});
}

void FollowDates(CPlan& plan, const std::vector<CPlanElement*>& moved)
{
    if (moved.empty())
        return;
    QHash<QString, std::vector<CPlanElement*>> byTask;
    for (CPlanElement* assignment : plan.Assignments())
        byTask[assignment->ChildText(u"TaskUID").trimmed()].push_back(assignment);
    for (const CPlanElement* task : moved) {
        if (!Follows(*task))
            continue;
        const QString start = task->ChildText(u"Start");
        const QString finish = task->ChildText(u"Finish");
        for (CPlanElement* assignment : byTask.value(task->ChildText(u"UID").trimmed())) {
            bool changed = !start.isEmpty() && Write(*assignment, u"Start", start);
            changed |= !finish.isEmpty() && Write(*assignment, u"Finish", finish);
            if (changed)
                DropTimephased(*assignment);
        }
    }
}

SProgress ProgressOf(const CPlanElement& task)
{
    SProgress progress;
    const double duration = MinutesOf(task, u"Duration");
    progress.actualDuration = DoneOf(task, duration, u"PercentComplete", u"ActualDuration");
    progress.remainingDuration = std::max(0.0, duration - progress.actualDuration);
    const double work = MinutesOf(task, u"Work");
    progress.actualWork = DoneOf(task, work, u"PercentWorkComplete", u"ActualWork");
    progress.remainingWork = std::max(0.0, work - progress.actualWork);
    return progress;
}

void WriteProgress(CPlanElement& task, const SProgress& progress)
{
    WriteDoneAndLeft(task, progress.actualDuration, progress.remainingDuration, u"PercentComplete",
                     u"ActualDuration", u"RemainingDuration");
    WriteDoneAndLeft(task, progress.actualWork, progress.remainingWork, u"PercentWorkComplete", u"ActualWork",
                     u"RemainingWork");
}

} // namespace PlanEffort
