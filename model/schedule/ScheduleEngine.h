#pragma once

#include "model/schedule/ScheduleNode.h"

#include <QString>

#include <cstddef>
#include <memory>
#include <vector>

class CCalendar;
class CKeptSchedule;
class CScheduleGraph;

// What a calculation found besides the dates.
struct CScheduleOutcome
{
    // The nodes whose links form a loop, in display order: they were
    // scheduled without the links among themselves.
    std::vector<int> loopNodes;
    // The calendar has no working time at all: nothing was scheduled.
    bool noWorkingTime = false;
    // The date the passes start from is missing: nothing was scheduled.
    bool noProjectDate = false;
    // Some date, or the date a link asks, fell beyond the years a date can
    // hold (100 to 9999): the dates are not whole. A project scheduled from
    // its finish counts back from it, so its dates run out before the year
    // 100 (datesBeforeRange), one scheduled from its start after 9999.
    bool datesOutOfRange = false;
    bool datesBeforeRange = false;
    // The same in a calendar whose working time ends (no weekday works, only
    // exception days): some date fell past its last working time or before
    // its first.
    bool workingTimeRunsOut = false;
    // A kept calculation was redone where an edit reached (CKeptSchedule):
    // only the nodes listed, in display order, hold their results; every
    // other node's are the last calculation's, unchanged.
    bool partial = false;
    std::vector<int> changedNodes;

    bool Succeeded() const
    {
        return !noWorkingTime && !noProjectDate && !datesOutOfRange && !workingTimeRunsOut;
    }
    // The string that says why the calculation failed; 0 when it succeeded.
    int ProblemStringId() const;
};

// How many tasks of a loop its notice names by ID; the others it counts.
constexpr int kLoopTasksNamed = 10;
// The notice of a calculation whose links formed a loop of count tasks,
// naming the first ones by the IDs given (as many as it names).
QString LinkLoopNotice(const std::vector<int>& firstIds, size_t count);

// The critical-path calculation of a project, on a list of schedule nodes in
// display order and the links between them. In a project scheduled from its
// start, a task of 2 days linked finish-to-start to a task of 3 days that
// starts on Monday 08:00 starts on Thursday 08:00; with no other task after
// it, both are critical.
//
// Forward and backward passes run once, and once more when a task is
// scheduled as late as possible (from the start) or as soon as possible
// (from the finish), so that its neighbours see its final dates. Then the
// summaries roll up and the results are computed. The cost is linear in
// tasks plus links.
class CScheduleEngine
{
public:
    // Both must outlive the engine (not owned), and so must the task
    // calendars that nodes name by number (CScheduleNode::calendar).
    CScheduleEngine(const CCalendar& calendar, const CScheduleOptions& options,
                    std::vector<const CCalendar*> taskCalendars = {});

    // The full calculation.
    CScheduleOutcome Calculate(std::vector<CScheduleNode>& nodes, const std::vector<CScheduleLink>& links) const;
    // The same, kept in kept for the next run; where kept holds the last
    // calculation of these nodes and links and only task durations changed
    // since, just the part of it the change reaches is redone
    // (CScheduleOutcome::partial), with the same results. The results of the
    // touched nodes (whose records an edit wrote) are computed in any case.
    // With rebuilt, the nodes are the kept calculation's (CKeptSchedule::
    // TakeNodes) but those listed, built anew from their tasks; a summary
    // with tasks need not be, and one without must.
    CScheduleOutcome Calculate(std::vector<CScheduleNode>& nodes, const std::vector<CScheduleLink>& links,
                               CKeptSchedule& kept, const std::vector<int>& touched = {},
                               const std::vector<int>* rebuilt = nullptr) const;
    // Roll-up and results only, for nodes whose dates are final already.
    void CalculateSummary(std::vector<CScheduleNode>& nodes, const std::vector<CScheduleLink>& links) const;

private:
    // The full calculation, on the kept graph or a new one, kept when kept is given.
    CScheduleOutcome CalculateWhole(std::vector<CScheduleNode>& nodes,
                                    const std::vector<CScheduleLink>& links, bool keptGraph,
                                    CKeptSchedule* kept) const;
    CScheduleOutcome CalculateWhole(std::vector<CScheduleNode>& nodes,
                                    const std::vector<CScheduleLink>& links,
                                    std::unique_ptr<CScheduleGraph> graph, CKeptSchedule* kept) const;
    static std::unique_ptr<CScheduleGraph> MakeGraph(const std::vector<CScheduleNode>& nodes,
                                                     const std::vector<CScheduleLink>& links,
                                                     CKeptSchedule* kept);
    bool Redo(std::vector<CScheduleNode>& nodes, CKeptSchedule& kept, const std::vector<int>& edited,
              const std::vector<int>& touched, const std::vector<int>* rebuilt,
              CScheduleOutcome& outcome) const;

    const CCalendar& m_calendar;       // not owned
    const CScheduleOptions& m_options; // not owned
    std::vector<const CCalendar*> m_taskCalendars; // the calendars not owned
};
