#pragma once

#include "model/format/PackedDuration.h"
#include "model/project/LinkType.h"
#include "model/schedule/ScheduleCalendars.h"
#include "model/schedule/ScheduleDateColumn.h"
#include "model/schedule/ScheduleGraph.h"
#include "model/schedule/ScheduleNode.h"

#include <vector>

// One run of the forward and backward passes over a project's nodes.
//
// The forward pass gives each task its early dates: the latest of what its
// links ask ("B starts after A finishes" is A's early finish; a
// finish-to-start link with lag -1d lets B start a day before A ends), or the
// pass date when it has no links, then its constraint. The backward pass
// mirrors it from the successors' late dates. Every addition is working
// time: of the task's own calendar for its dates, of the successor's for a
// link's lag (CScheduleCalendars).
//
// The passes visit the vertices of CScheduleGraph in its order, so each
// task is scheduled once per pass, after everything it depends on: the
// dates are those of sweeping the task list until nothing moves, at the
// cost of tasks plus links.
class CSchedulePasses
{
public:
    // Nothing is owned; everything must outlive the passes.
    CSchedulePasses(const CScheduleCalendars& calendars, const CScheduleOptions& options,
                    std::vector<CScheduleNode>& nodes, const CScheduleGraph& graph);

    // Forward from the project start and backward from the latest early
    // finish, or backward from the project finish and forward from the
    // earliest late start.
    void Run();
    void ForwardPass(const COleDateTime& passDate);
    void BackwardPass(const COleDateTime& passDate);
    // One vertex of each pass, from what the vertices before it (in the
    // pass's direction) hold: a later run redoes only the vertices that an
    // edit reaches (RedoKeptPasses).
    void ForwardVertex(int vertex, const COleDateTime& passDate);
    void BackwardVertex(int vertex, const COleDateTime& passDate);
    // The same for a redo, from the node's input (its dates of the pass
    // null), and whether what the vertex hands on moved: forward a node's
    // early dates or a summary's bound for its tasks; backward a node's late
    // dates, whether its late finish counts in calendar time, a summary's
    // bound for its tasks and the latest date they may start by.
    bool RedoForwardVertex(int vertex, const COleDateTime& passDate);
    bool RedoBackwardVertex(int vertex, const COleDateTime& passDate);
    // No link leaves a summary's start (as in a kept calculation,
    // CKeptSchedule::CanKeep): no summary then holds its tasks by its start,
    // and which task holds another's early start, or starts a summary,
    // tells nothing; the forward pass does not follow them.
    void SetNoLinksFromSummaryStarts() { m_followDrivers = false; }
    // The date the backward pass starts from in a project scheduled from its start.
    COleDateTime BackwardPassDate() const;

    // What a pass leaves for the vertices after it besides the node dates: a
    // summary's bound for its tasks forward and backward, its span, and the
    // latest date its tasks may start by; whether a node's late finish was
    // counted in calendar time.
    struct SSummaryCarry
    {
        COleDateTime forwardBound, backwardBound, lateReach;
        int span = 0;
    };
    SSummaryCarry SummaryCarry(int node) const
    {
        return {m_forwardBound[node], m_bound[node], m_lateReach[node], m_span[node]};
    }
    // Of a summary with tasks only.
    void SetSummaryCarry(int node, const SSummaryCarry& carry)
    {
        m_forwardBound.At(node) = carry.forwardBound;
        m_bound.At(node) = carry.backwardBound;
        m_lateReach.At(node) = carry.lateReach;
        m_span.At(node) = carry.span;
    }
    bool FinishInCalendarTime(int node) const
    {
        return m_finishInCalendarTime[static_cast<size_t>(node)] != 0;
    }
    void SetFinishInCalendarTime(int node, bool inCalendarTime)
    {
        m_finishInCalendarTime[static_cast<size_t>(node)] = inCalendarTime ? 1 : 0;
    }
    static bool StartsAtPredecessorStart(const CScheduleLink& link)
    {
        return link.type == LinkType::StartToStart || link.type == LinkType::StartToFinish;
    }

    // A link's lag as a packed duration: a percentage becomes that share of
    // the predecessor's duration, in its unit and with its estimated flag
    // (50 percent after a task of 2 days is 1 day).
    static int ResolveLag(int lag, int predecessorDuration)
    {
        if (CPackedDuration::FromPacked(lag).Unit() != DurationUnit::Percent)
            return lag;
        return ResolvePercentLag(lag, predecessorDuration);
    }
    // A summary's own duration is 0 during the passes; its span stands in.
    int LagOf(const CScheduleLink& link) const
    {
        if (CPackedDuration::FromPacked(link.lag).Unit() != DurationUnit::Percent)
            return link.lag;
        const int predecessor = link.predecessor;
        return ResolvePercentLag(link.lag, HasChildren(predecessor)
                                               ? m_span[predecessor]
                                               : m_nodes[static_cast<size_t>(predecessor)].duration);
    }

    // A link's date arithmetic fell outside the dates a calendar can give
    // (beyond the year 9999, or past the calendar's last working time): the
    // dates are not whole.
    bool LinkDateFailed() const { return m_linkDateFailed; }

    // A late date due by a moment in time off is kept a step of work before
    // it (LatestStartBy): Friday 16:59 for "by the end of Friday", where
    // Friday 17:00 would read as Monday 08:00. The step is a minute; a
    // second look at the same project with a longer one tells the dates
    // that carry it, which move with the step (see CScheduleEngine).
    void SetBackStep(int minutes) { m_backStep = CPackedDuration(minutes, DurationUnit::Minutes).Packed(); }
    // Whether any date was stepped back.
    bool SteppedBack() const { return m_steppedBack; }

    // Per node, for a kept calculation (CKeptSchedule): the late finish its
    // links and summaries hold a task to in the backward pass, which the
    // pass date replaces only when later; null where the pass date takes
    // part whatever the bound (no links, a milestone). Not kept by default.
    void RecordLinkBounds(std::vector<COleDateTime>* bounds) { m_linkBounds = bounds; }
    // Whether a task held to bound reads a pass date no later than passDate.
    static bool ReadsPassDate(const COleDateTime& bound, const COleDateTime& passDate)
    {
        return !bound.IsValid() || (passDate.IsValid() && !(bound < passDate));
    }

private:
    // A task's dates from the date its links give it (or the pass date), in
    // its calendar (CalendarOf). Where no actual date or constraint date
    // moves them, as for most tasks, both come from one span, inline in the
    // vertex steps; the others take HeldNodeForward/Backward.
    inline void ScheduleNodeForward(CScheduleNode& node, const CScheduleCalendar& calendar,
                                    const COleDateTime& date, bool fromLinks) const;
    inline void ScheduleNodeBackward(CScheduleNode& node, const CScheduleCalendar& calendar,
                                     const COleDateTime& date, bool fromLinks) const;
    void HeldNodeForward(CScheduleNode& node, const CScheduleCalendar& calendar, const COleDateTime& from,
                         bool fromLinks) const;
    void HeldNodeBackward(CScheduleNode& node, const CScheduleCalendar& calendar, const COleDateTime& by,
                          bool fromLinks) const;

    // A vertex of the forward pass other than a summary's roll-up, and one
    // of the backward pass other than a summary's entry: the vertex, its
    // node, and whether it is a summary's entry (forward) or roll-up
    // (backward). The redo, which knows the kind already, calls them itself.
    void ForwardStep(int vertex, int index, bool summaryEntry, const COleDateTime& passDate);
    void BackwardStep(int vertex, int index, bool summaryExit, const COleDateTime& passDate);

    // A link as the backward pass reads it, asked once: its lag resolved
    // (LagOf) and whether it counts in calendar time (InCalendarTime).
    struct SBackwardLink
    {
        const CScheduleLink& link;
        int lag = 0;
        bool inCalendarTime = false;
    };

    // The helpers that the passes call once a link or a task are defined
    // inline in SchedulePasses.cpp, their one caller: the call would cost
    // more than their work.
    inline SBackwardLink AskBackward(const CScheduleLink& link) const;

    // The early start that a link asks of its successor, whose duration is given.
    inline COleDateTime ForwardCandidate(const CScheduleLink& link, int successorDuration) const;
    // The late finish that a link asks of its predecessor.
    inline COleDateTime BackwardCandidate(const SBackwardLink& link, int predecessorDuration) const;
    // The same for the common link, and false for the others.
    inline bool PlainBackward(const CScheduleLink& link, int predecessorDuration,
                              const CScheduleCalendar& own, COleDateTime& candidate,
                              bool& inCalendarTime) const;
    // The same for the successor on the given late dates.
    inline COleDateTime BackwardCandidate(const SBackwardLink& link, int predecessorDuration,
                                          const COleDateTime& start, const COleDateTime& finish) const;
    COleDateTime LagBoundBack(const CScheduleLink& link, int lag, COleDateTime from) const;
    COleDateTime TogetherBound(int task, int duration) const;
    inline bool TakesEarlier(const CScheduleCalendar& calendar, const COleDateTime& candidate,
                             bool candidateInCalendarTime, const COleDateTime& current,
                             bool currentInCalendarTime) const;
    static bool StartsAtSuccessorStart(const CScheduleLink& link)
    {
        return link.type == LinkType::FinishToStart || link.type == LinkType::StartToStart;
    }
    static inline void ToLastMoment(const CScheduleCalendar& calendar, COleDateTime& date, int packed);
    COleDateTime LatestReachedBack(const CScheduleCalendar& calendar, const COleDateTime& date) const;
    // Working time with an amount; elapsed time with an amount.
    static bool IsWorkingSpan(int packed)
    {
        const CPackedDuration duration = CPackedDuration::FromPacked(packed);
        return !duration.IsElapsed() && duration.HasAmount();
    }
    static bool IsElapsedSpan(int packed)
    {
        const CPackedDuration duration = CPackedDuration::FromPacked(packed);
        return duration.IsElapsed() && duration.HasAmount();
    }
    static int ResolvePercentLag(int lag, int predecessorDuration);
    // The latest start of a task of a duration that keeps it starting by a date.
    COleDateTime LatestStartBy(const CScheduleCalendar& calendar, const COleDateTime& bound, int duration,
                               bool calendarTime) const;
    COleDateTime KeepOwnStart(int task, const COleDateTime& start, const COleDateTime& bound) const;
    // The latest finish of a task of a duration that keeps it finishing by a date.
    static inline COleDateTime LatestFinishBy(const CScheduleCalendar& calendar, const COleDateTime& bound,
                                              int duration, bool calendarTime);
    // A link whose dates are counted in calendar time, not working time;
    // lag is its own resolved (LagOf).
    inline bool InCalendarTime(const CScheduleLink& link, int lag) const;
    bool HasChildren(int node) const { return m_graph.RollUp(node) != node; }
    // The calendar a node's own dates count in; the project's for a summary.
    const CScheduleCalendar& CalendarOf(const CScheduleNode& node) const
    {
        return m_onlyCalendar ? *m_onlyCalendar : m_calendars.Of(node);
    }
    const CScheduleCalendar& CalendarOf(int node) const
    {
        return CalendarOf(m_nodes[static_cast<size_t>(node)]);
    }
    const CScheduleCalendar& ProjectCalendar() const { return m_calendars.Project(); }
    bool AloneStartsSummary(int parent, int child) const;
    COleDateTime LateStarterFinish(int parent, int child);
    COleDateTime LevelStarterFinish(int summary, int child, int& freedBy) const;
    bool PushHolds(int predecessor, int task) const;
    bool StartsByItself(int node, const COleDateTime& date, int delayed, bool& linked) const;
    bool MayMove(int task, int vertex) const;
    int FindStarter(int index, int together);
    int LeafStarter(int node) const;
    int LeafFinisher(int node) const;
    int CommonDriver(const std::vector<int>& leaves, int steps) const;
    void BindCommonDriver(int index);
    // Notes a link date that could not be computed.
    void Check(const COleDateTime& date)
    {
        if (date.GetStatus() == COleDateTime::invalid)
            m_linkDateFailed = true;
    }
    // The latest finish a summary's bounds leave one of its tasks, and
    // whether it was counted in calendar time.
    inline COleDateTime ParentFinishBound(int parent, int child, bool& inCalendarTime);
    inline void HoldEarlyDates(int node);
    // Of a milestone.
    inline void HeldOnConstraintDate(int node);
    void RollUpEarlyDates(int node);
    void RollUpLateDates(int node);
    COleDateTime ForwardPassDate() const;

    const CScheduleCalendars& m_calendars;   // not owned
    const CScheduleCalendar* m_onlyCalendar; // of m_calendars, when every node counts in it, else null
    const CScheduleOptions& m_options;    // not owned
    std::vector<CScheduleNode>& m_nodes;  // not owned
    const CScheduleGraph& m_graph;        // not owned
    // Per summary: its working span, the base of percentage lags.
    CScheduleSummaryColumn<int> m_span;
    // Per summary: the bound it passes on to its tasks, null when none:
    // forward their earliest start, backward their latest finish.
    CScheduleSummaryDates m_forwardBound, m_bound;
    // Per summary, backward: its own latest start (its links from its start),
    // and how many summaries have one.
    CScheduleSummaryDates m_startBound;
    int m_startBounds = 0;
    // Per summary: its finish bound, its start bound was counted in elapsed
    // time. Per task: its late finish was.
    std::vector<char> m_finishInCalendarTime;
    CScheduleSummaryColumn<char> m_startInCalendarTime;
    // Per summary, from the forward pass: the one child that starts it, or
    // -1 when none or several start together.
    CScheduleSummaryColumn<int> m_starter;
    // Per node, from the forward pass: the one task whose link holds its
    // early start (for a summary, its tasks' bound), or -1.
    std::vector<int> m_driver;
    // Per summary whose tasks start it together: the task that holds them
    // all there, or -1. Per task, backward: the late finish that holding
    // them leaves it, null when none.
    CScheduleSummaryColumn<int> m_heldBy;
    CScheduleDateColumn m_heldFinish;
    // Per summary, backward: the latest date its tasks may start by in
    // calendar time (its late start, with a milestone's end of a working
    // period read as the start of the next), null when none.
    CScheduleSummaryDates m_lateReach;
    std::vector<int> m_mark;   // per node: scratch of FindStarter, marked with m_stamp; made on first use
    std::vector<int> m_leaves; // scratch of FindStarter
    // Per summary, from the forward pass: how many of its tasks start it.
    CScheduleSummaryColumn<int> m_together;
    // Per summary, from the forward pass: the one child that finishes it
    // last, or -1 when none or several finish together.
    CScheduleSummaryColumn<int> m_finisher;
    // Per as-late-as-possible task that alone starts a summary, backward:
    // the latest early dates its predecessors may push it to, null when none.
    CScheduleDateColumn m_pushStart, m_pushFinish;
    // Per summary, backward: the latest start its own links leave it (its
    // start bound without its parent's), and whether counted in calendar time.
    CScheduleSummaryDates m_ownStartBound;
    CScheduleSummaryColumn<char> m_ownStartInCalendarTime;
    // Per task, backward: its own start kept by a bound of calendar time
    // and the finish that leaves it, null when none.
    mutable CScheduleDateColumn m_keptStart, m_keptFinish;
    // Per task, backward: the task whose start frees it of a summary's start
    // bound (kAnyPredecessor for one as late as possible, -1 for none), and
    // that summary: its pushed dates hold only the predecessors that move both.
    static constexpr int kAnyPredecessor = -3;
    CScheduleNodeColumn<int> m_pushBy, m_pushLevel;
    struct STogetherReach
    {
        int summary = 0, other = 0;
        COleDateTime finish;
    };
    mutable std::vector<STogetherReach> m_reached; // scratch of TogetherBound
    int m_stamp = 0;
    // Scratch of MayMove: per vertex, marked with m_searchStamp.
    mutable std::vector<int> m_searched, m_searchStack;
    // Per vertex: its place in the graph's order, filled on first use.
    mutable std::vector<int> m_place;
    mutable int m_searchStamp = 0;
    std::vector<COleDateTime>* m_linkBounds = nullptr; // not owned; see RecordLinkBounds
    bool m_linkDateFailed = false;
    bool m_followDrivers = true; // see SetNoLinksFromSummaryStarts
    int m_backStep = CPackedDuration(1, DurationUnit::Minutes).Packed();
    mutable bool m_steppedBack = false;
};
