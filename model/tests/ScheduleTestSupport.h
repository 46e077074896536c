#pragma once

#include "model/calendar/Calendar.h"
#include "model/schedule/ScheduleEngine.h"

#include "CalendarTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ScheduleTest {

using CalendarTest::At;

constexpr int FF = 0, FS = 1, SF = 2, SS = 3;

inline int Days(double days)
{
    return CPackedDuration(static_cast<int>(days * 480), DurationUnit::Days).Packed();
}

// The amount of a packed duration in working days of 8 hours.
inline double InDays(int packed)
{
    return CPackedDuration::FromPacked(packed).Amount() / 480.0;
}

// A small project in the default calendar, scheduled from Monday
// 2024-03-04 08:00. Row 0 is the project's top task, as in every chart.
class CPlan
{
public:
    CPlan()
    {
        options.projectStart = At(4, 8);
        AddNode("top", 0, 0, true);
    }

    // A task of so many working days (elapsed and other units through packed).
    int Task(const char* name, double days, int level = 1) { return AddNode(name, Days(days), level, false); }
    int TaskPacked(const char* name, int packed, int level = 1) { return AddNode(name, packed, level, false); }
    int Summary(const char* name, int level = 1) { return AddNode(name, 0, level, true); }
    void Link(int predecessor, int successor, int type = FS, int lag = 0)
    {
        links.push_back({predecessor, successor, type, lag});
    }
    void Constrain(int node, int type, const COleDateTime& date = {})
    {
        nodes[node].constraintType = type;
        nodes[node].EditExtra().constraintDate = date;
    }

    CScheduleOutcome Run()
    {
        const CScheduleEngine engine(calendar, options, taskCalendars);
        return engine.Calculate(nodes, links);
    }

    const CScheduleNode& operator[](int index) const { return nodes[index]; }
    // The working minutes from one date to another (negative backwards).
    int WorkingMinutes(const COleDateTime& from, const COleDateTime& to) const
    {
        return CPackedDuration::FromPacked(calendar.GetDuration(from, to, DurationUnit::Minutes)).Amount();
    }
    const std::string& Name(int index) const { return names[index]; }

    // Late start not before early start, total slack not below free slack.
    void ExpectInvariants() const
    {
        for (size_t i = 0; i < nodes.size(); ++i) {
            const CScheduleNode& node = nodes[i];
            EXPECT_GE(node.lateStart, node.earlyStart) << names[i];
            EXPECT_GE(node.lateFinish, node.earlyFinish) << names[i];
            EXPECT_GE(CPackedDuration::FromPacked(node.totalSlack).Amount(),
                      CPackedDuration::FromPacked(node.freeSlack).Amount())
                << names[i];
            EXPECT_GE(CPackedDuration::FromPacked(node.freeSlack).Amount(), 0) << names[i];
        }
    }

    CCalendar calendar;
    // The calendars that nodes name by number (CScheduleNode::calendar).
    std::vector<const CCalendar*> taskCalendars;
    CScheduleOptions options;
    std::vector<CScheduleNode> nodes;
    std::vector<CScheduleLink> links;

private:
    int AddNode(const char* name, int duration, int level, bool summary)
    {
        CScheduleNode node;
        node.displayIndex = static_cast<int>(nodes.size());
        node.key = static_cast<std::uint32_t>(nodes.size());
        node.outlineLevel = level;
        node.summary = summary;
        node.duration = duration;
        nodes.push_back(node);
        names.emplace_back(name);
        return node.displayIndex;
    }

    std::vector<std::string> names;
};

// The project's finish when a task of a plan made by build is pinned to a
// date (must start on, or must finish on).
template <class Build>
COleDateTime FinishWithPinned(const Build& build, int task, int type, const COleDateTime& date,
                              CPlan* pinnedPlan = nullptr)
{
    CPlan plan;
    build(plan);
    plan.Constrain(task, type, date);
    EXPECT_TRUE(plan.Run().Succeeded());
    if (pinnedPlan != nullptr)
        *pinnedPlan = plan;
    return plan[0].finish;
}

// Whether an as-late-as-possible task other than the pinned one starts
// earlier in the pinned plan than in the plan.
inline bool PullsAsLateAsPossibleTaskEarlier(const CPlan& plan, const CPlan& pinned, int task)
{
    for (int i = 1; i < static_cast<int>(plan.nodes.size()); ++i)
        if (i != task && plan[i].constraintType == ConstraintType::AsLateAsPossible &&
            pinned[i].start < plan[i].start)
            return true;
    return false;
}

// What total slack means, on a scheduled plan made by build: the task may
// start later by its total slack without moving the project's finish, and
// when it is critical one working day more moves it. Where a constraint may
// override a link (must start on, finish no later than...), it may hold the
// finish however late a critical task runs: only the first promise stands.
template <class Build>
void ExpectSlackHolds(const Build& build, const CPlan& plan, int task, bool criticalMovesFinish = true)
{
    const CScheduleNode& node = plan[task];
    const int slack = node.totalSlack;
    if (CPackedDuration::FromPacked(slack).Amount() < 0)
        return; // a constraint is broken already: there is nothing to spend
    // A task that must finish on a date keeps that date even in time off,
    // where a start pinned in working time cannot put its finish: its finish
    // is pinned instead. So is the finish of a task held on the date of its
    // finish-no-earlier (or no-later) constraint when that date lies in time
    // off: pinned at its start the task would lose the constraint and finish
    // at the end of the working time before the date, which a successor in
    // elapsed time tells apart.
    COleDateTime finishFromStart = plan.calendar.AddDuration(node.start, node.duration);
    plan.calendar.SnapBackToWorkingFinish(finishFromStart, node.duration);
    const bool finishOnConstraint = (node.constraintType == ConstraintType::FinishNoEarlierThan ||
                                     node.constraintType == ConstraintType::FinishNoLaterThan) &&
                                    node.finish == node.Extra().constraintDate &&
                                    finishFromStart != node.finish;
    const bool pinFinish = node.constraintType == ConstraintType::MustFinishOn || finishOnConstraint;
    const int pinType = pinFinish ? ConstraintType::MustFinishOn : ConstraintType::MustStartOn;
    // A start in working time is any moment of the time off before it: an
    // elapsed task starts at its beginning, the others at its end.
    COleDateTime latest = pinFinish ? node.finish : node.start;
    // An as-late-as-possible task fed by an elapsed lag may have its late
    // start in the time off before its early start: the same moment of
    // work, but pinned there it would start before anything lets it, and
    // a summary starting with it would pull its successors earlier.
    if (!pinFinish && latest < node.earlyStart && plan.WorkingMinutes(latest, node.earlyStart) == 0)
        latest = node.earlyStart;
    const auto delayed = [&](const COleDateTime& from, int by) {
        COleDateTime date = plan.calendar.AddDuration(from, by);
        if (pinFinish) {
            plan.calendar.SnapBackToWorkingFinish(date, node.duration);
        } else {
            plan.calendar.SnapBackToWorkingFinish(date, Days(1));
            plan.calendar.SnapForwardToWorkingStart(date, node.duration);
        }
        return date;
    };
    if (CPackedDuration::FromPacked(slack).HasAmount())
        latest = delayed(pinFinish ? node.finish : node.start, slack);
    // A late date the task must start (finish) just before promises every
    // delay short of it: pinned at the moment itself the task would start
    // (finish) in the working time after it. It is pinned a minute before;
    // where that comes before its own date the slack is less than nothing.
    const bool justBefore =
        (node.justBefore & (pinFinish ? JustBefore::LateFinish : JustBefore::LateStart)) != 0;
    const COleDateTime& lateDate = pinFinish ? node.lateFinish : node.lateStart;
    if (justBefore && plan.WorkingMinutes(lateDate, latest) >= 0) {
        if (plan.WorkingMinutes(pinFinish ? node.finish : node.start, lateDate) <= 0)
            return;
        latest = plan.calendar.AddDuration(lateDate, CalendarTest::Working(1), true);
    }
    // The finish stays when no work lies between the two (a milestone on
    // Friday 08:00 ends with Thursday's work); it moves when it comes later
    // (an elapsed task may end later in the weekend).
    const COleDateTime kept = FinishWithPinned(build, task, pinType, latest);
    EXPECT_EQ(plan.WorkingMinutes(plan[0].finish, kept), 0)
        << plan.Name(task) << " " << task << " started later by its total slack of " << InDays(slack)
        << " days moves the finish to " << testing::PrintToString(kept);
    if (node.critical && criticalMovesFinish) {
        COleDateTime later = plan.calendar.AddDuration(latest, Days(1));
        if (pinFinish)
            plan.calendar.SnapBackToWorkingFinish(later, node.duration);
        else
            plan.calendar.SnapForwardToWorkingStart(later, node.duration);
        CPlan pinned;
        const COleDateTime finish = FinishWithPinned(build, task, pinType, later, &pinned);
        // An as-late-as-possible task stands on the late dates of a first
        // run that knew nothing of its mode. A task pinned later may change
        // those: where it no longer starts a summary together with another,
        // the other alone holds the summary's start and the first run gives
        // the as-late-as-possible task earlier late dates to keep it there.
        // The second run then places that task earlier and the pinned one
        // moves nothing: the promise holds for the schedule as it stands,
        // which recalculating with the pin no longer is.
        if (!PullsAsLateAsPossibleTaskEarlier(plan, pinned, task)) {
            EXPECT_GT(finish, plan[0].finish)
                << plan.Name(task) << " " << task << " is critical, started a day after its total slack of "
                << InDays(slack) << " days";
        }
    }
}

} // namespace ScheduleTest
