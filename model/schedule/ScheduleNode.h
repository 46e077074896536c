#pragma once

#include "model/project/LinkType.h"
#include "platform/Currency.h"
#include "platform/OleDateTime.h"

#include <cstdint>
#include <memory>

// Constraint type codes, the values of "Constraint Type".
namespace ConstraintType {
constexpr int AsSoonAsPossible = 0, AsLateAsPossible = 1, MustStartOn = 2, MustFinishOn = 3,
              StartNoEarlierThan = 4, StartNoLaterThan = 5, FinishNoEarlierThan = 6, FinishNoLaterThan = 7;
// Types 2-7 carry a date.
constexpr bool HasDate(int type) { return type >= MustStartOn && type <= FinishNoLaterThan; }
} // namespace ConstraintType

// When a task's fixed cost is spent, the values of "Fixed Cost Accrual":
// at its start, at its end, or as the work progresses (any other value).
namespace FixedCostAccrual {
constexpr int AtStart = 0, AtEnd = 1, Prorated = 2;
}

// How the second run of the passes reads a node: scheduled on its late
// dates (as late as possible in a project scheduled from its start) or on
// its early dates (as soon as possible in one scheduled from its finish).
namespace SchedulingMode {
constexpr int NotMarked = 0, LateAsPossible = 1, SoonAsPossible = 2;
}

// A node's dates that stand for a moment the task must start or finish
// before: due to start a day's work before an elapsed successor's start on
// Sunday, a task of one day must start before Friday 16:00, which is the
// late start shown, though a start at 16:00 itself would end with the
// day's work and so read as Monday. Every delay short of such a date holds.
namespace JustBefore {
constexpr unsigned EarlyStart = 1, EarlyFinish = 2, LateStart = 4, LateFinish = 8;
}

// What few tasks carry besides their place in the schedule: progress, a
// constraint's date, costs and work. Read in with the task; the roll-up
// fills a summary's from its tasks.
struct CScheduleNodeExtra
{
    COleDateTime actualStart, actualFinish;
    COleDateTime constraintDate;
    COleCurrency fixedCost, remainingCost, actualCost;
    int percentComplete = 0;
    int fixedCostAccrual = FixedCostAccrual::Prorated;
    int actualDuration = 0; // packed
    int percentWorkComplete = 0;
    int work = 0, actualWork = 0, remainingWork = 0; // packed

    COleCurrency Cost() const { return actualCost + remainingCost; }
    friend bool operator==(const CScheduleNodeExtra&, const CScheduleNodeExtra&) = default;
};

// One task as the scheduler sees it, in display order. What the task says
// (duration, constraint, actual dates, costs, work) is read in; the passes
// fill in the early and late dates, the results section the rest. A summary
// task's duration is 0 until the roll-up. Dates are null until computed.
//
// A large project holds one node a task at the peak of its calculation, and
// the passes visit each many times: the node holds what they read and write
// for every task, and the rest (CScheduleNodeExtra) sits apart, made on its
// first write and shared by nodes that carry the same, so that a plan
// without progress or costs spends next to no memory on it.
struct CScheduleNode
{
    // The dates first, then the numbers, so that no field pads the next.
    COleDateTime earlyStart, earlyFinish, lateStart, lateFinish;
    // Results.
    COleDateTime start, finish; // the late dates for as late as possible, else the early dates

    int displayIndex = 0;
    std::uint32_t key = 0;
    int outlineLevel = 0;
    int duration = 0;        // packed
    unsigned justBefore = 0; // JustBefore flags of the early and late dates
    int constraintType = ConstraintType::AsSoonAsPossible;
    int schedulingMode = SchedulingMode::NotMarked;

    // Results.
    int totalSlack = 0;        // packed, days
    int freeSlack = 0;         // packed, days
    int remainingDuration = 0; // packed; summaries only
    // The task calendar the task counts in, by its number in the engine's
    // list from 1; 0 for the project's (CScheduleCalendars).
    std::uint16_t calendar = 0;
    bool summary = false;
    bool critical = false;
    bool hasChildren = false; // a summary that rolls up at least one task

    // The task's extra fields, all at their defaults when it has none.
    const CScheduleNodeExtra& Extra() const { return m_extra ? *m_extra : kNoExtra; }
    bool HasExtra() const { return m_extra != nullptr; }
    // For writing: the first call makes them (or the node's own copy of
    // fields it shares).
    CScheduleNodeExtra& EditExtra();
    // Kept only where they differ from the defaults, and shared with alike's
    // where they are the same: tasks read from a chart often carry the same
    // (zero amounts in the units they were entered in).
    void SetExtra(const CScheduleNodeExtra& extra, const CScheduleNode* alike = nullptr);

    COleCurrency Cost() const { return Extra().Cost(); }

private:
    static const CScheduleNodeExtra kNoExtra;
    // Null while every extra field is at its default; shared between nodes
    // (copies among them) until one writes.
    std::shared_ptr<CScheduleNodeExtra> m_extra;
};

// A dependency between two nodes (indexes into the node list). The lag is a
// packed duration; unit 5 is a percentage of the predecessor's duration.
struct CScheduleLink
{
    int predecessor = 0;
    int successor = 0;
    int type = LinkType::FinishToStart;
    int lag = 0;
};

// The project's side of a calculation.
struct CScheduleOptions
{
    bool scheduleFromStart = true;
    COleDateTime projectStart, projectFinish;
    int criticalSlack = 0; // packed: tasks with this much total slack or less are critical
    bool multipleCriticalPaths = false;
};
