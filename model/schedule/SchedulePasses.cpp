#include "model/schedule/SchedulePasses.h"

#include "model/format/MulDiv.h"
#include "model/format/PackedDuration.h"
#include "model/project/TaskLink.h"

#include <algorithm>

namespace {

// One minute as a packed duration: the passes step dates by it.
constexpr int kPassMinute = CPackedDuration(1, DurationUnit::Minutes).Packed();

// What operator< tells of two dates, told at once for the dates from
// 1899-12-30 on (the passes' own), where the value is the timeline.
bool Before(const COleDateTime& first, const COleDateTime& second)
{
    return first.m_dt >= 0 && second.m_dt >= 0 ? first.m_dt < second.m_dt : first < second;
}

// Asked for every link and task: inlined, as the compiler would not.
[[gnu::always_inline]] inline bool IsLater(const COleDateTime& candidate, const COleDateTime& current)
{
    return candidate.IsValid() && (!current.IsValid() || Before(current, candidate));
}

[[gnu::always_inline]] inline bool IsEarlier(const COleDateTime& candidate, const COleDateTime& current)
{
    return candidate.IsValid() && (!current.IsValid() || Before(candidate, current));
}

// Where a task stands for its successors: one marked as late as possible
// runs on its late dates in the second run.
const COleDateTime& ForwardStart(const CScheduleNode& node)
{
    return node.schedulingMode == SchedulingMode::LateAsPossible ? node.lateStart : node.earlyStart;
}

const COleDateTime& ForwardFinish(const CScheduleNode& node)
{
    return node.schedulingMode == SchedulingMode::LateAsPossible ? node.lateFinish : node.earlyFinish;
}

// The latest (or the earliest) of one date of the nodes, of the tasks that
// are not summaries only or of all; null when none has it. The first of
// equal dates wins.
template <bool latest>
COleDateTime Outermost(const std::vector<CScheduleNode>& nodes, COleDateTime CScheduleNode::*date,
                       bool tasksOnly)
{
    const COleDateTime* found = nullptr;
    auto node = nodes.begin();
    for (; node != nodes.end() && found == nullptr; ++node)
        if ((*node.*date).IsValid() && !(tasksOnly && node->summary))
            found = &(*node.*date);
    for (; node != nodes.end(); ++node) {
        const COleDateTime& at = *node.*date;
        if (!at.IsValid() || (tasksOnly && node->summary))
            continue;
        if (latest ? Before(*found, at) : Before(at, *found))
            found = &at;
    }
    return found != nullptr ? *found : COleDateTime();
}

// Chains of links that hold tasks are followed this many steps only: long
// ones are not worth the time.
constexpr int kDriverSteps = 32;

} // namespace

CSchedulePasses::CSchedulePasses(const CScheduleCalendars& calendars, const CScheduleOptions& options,
                                 std::vector<CScheduleNode>& nodes, const CScheduleGraph& graph)
    : m_calendars(calendars), m_onlyCalendar(calendars.Only()), m_options(options), m_nodes(nodes),
      m_graph(graph), m_span(graph, 0), m_forwardBound(graph), m_bound(graph), m_startBound(graph),
      m_finishInCalendarTime(nodes.size(), 0), m_startInCalendarTime(graph, 0), m_starter(graph, -1),
      m_driver(nodes.size(), -1), m_heldBy(graph, -1), m_heldFinish(nodes.size()), m_lateReach(graph),
      m_together(graph, 0), m_finisher(graph, -1), m_pushStart(nodes.size()), m_pushFinish(nodes.size()),
      m_ownStartBound(graph), m_ownStartInCalendarTime(graph, 0), m_keptStart(nodes.size()),
      m_keptFinish(nodes.size()), m_pushBy(nodes.size(), -1), m_pushLevel(nodes.size(), -1)
{
}

void CSchedulePasses::Run()
{
    if (m_options.scheduleFromStart) {
        ForwardPass(m_options.projectStart);
        BackwardPass(m_options.multipleCriticalPaths ? COleDateTime::Null() : BackwardPassDate());
    } else {
        BackwardPass(m_options.projectFinish);
        ForwardPass(m_options.multipleCriticalPaths ? COleDateTime::Null() : ForwardPassDate());
    }
}

// The latest early finish of the tasks that are not summaries; of any task
// when there are none, so that a project of its top task alone ends where it
// starts.
COleDateTime CSchedulePasses::BackwardPassDate() const
{
    COleDateTime latest = Outermost<true>(m_nodes, &CScheduleNode::earlyFinish, true);
    if (!latest.IsValid())
        latest = Outermost<true>(m_nodes, &CScheduleNode::earlyFinish, false);
    return latest.IsValid() ? latest : m_options.projectStart;
}

COleDateTime CSchedulePasses::ForwardPassDate() const
{
    COleDateTime earliest = Outermost<false>(m_nodes, &CScheduleNode::lateStart, true);
    if (!earliest.IsValid())
        earliest = Outermost<false>(m_nodes, &CScheduleNode::lateStart, false);
    return earliest.IsValid() ? earliest : m_options.projectFinish;
}

int CSchedulePasses::ResolvePercentLag(int lag, int predecessorDuration)
{
    const CPackedDuration packed = CPackedDuration::FromPacked(lag);
    const CPackedDuration base = CPackedDuration::FromPacked(predecessorDuration);
    return CPackedDuration(MulDiv(base.Amount(), packed.Amount(), 100), base.Unit(), base.IsEstimated()).Packed();
}

inline COleDateTime CSchedulePasses::ForwardCandidate(const CScheduleLink& link, int successorDuration) const
{
    if (!LinkType::IsValid(link.type))
        return {};
    const CScheduleNode& predecessor = m_nodes[link.predecessor];
    const COleDateTime& from =
        StartsAtPredecessorStart(link) ? ForwardStart(predecessor) : ForwardFinish(predecessor);
    const int lag = LagOf(link);
    // Without a lag, a link to the start asks the predecessor's date itself.
    if (StartsAtSuccessorStart(link) && !CPackedDuration::FromPacked(lag).HasAmount())
        return from;
    // The lag and the successor's own duration both count in its calendar.
    const CScheduleCalendar& calendar = CalendarOf(link.successor);
    const COleDateTime date = calendar.AddDuration(from, lag);
    return StartsAtSuccessorStart(link) ? date : calendar.AddDuration(date, successorDuration, true);
}

// Each is asked once a link: inlined, as the compiler would not.
[[gnu::always_inline]] inline COleDateTime CSchedulePasses::BackwardCandidate(const SBackwardLink& asked,
                                                                              int predecessorDuration) const
{
    const CScheduleLink& link = asked.link;
    const CScheduleNode& successor = m_nodes[link.successor];
    const bool early = successor.schedulingMode == SchedulingMode::SoonAsPossible;
    // The forward pass binds a summary's tasks as a task of no duration at
    // the summary's start: a link to its finish holds its start. The tasks
    // that start it late must start by then in calendar time.
    const bool summary = HasChildren(link.successor);
    const COleDateTime& start = early     ? successor.earlyStart
                                : summary ? m_lateReach[link.successor]
                                          : successor.lateStart;
    const COleDateTime& finish = summary ? start : early ? successor.earlyFinish : successor.lateFinish;
    // Pushed dates are held only while a summary has a start bound (HoldEarlyDates).
    if (!summary && !early && m_startBounds > 0 && IsEarlier(m_pushStart[link.successor], start) &&
        PushHolds(link.predecessor, link.successor))
        return BackwardCandidate(asked, predecessorDuration, m_pushStart[link.successor],
                                 m_pushFinish[link.successor]);
    return BackwardCandidate(asked, predecessorDuration, start, finish);
}

[[gnu::always_inline]] inline COleDateTime
CSchedulePasses::BackwardCandidate(const SBackwardLink& asked, int predecessorDuration,
                                   const COleDateTime& start, const COleDateTime& finish) const
{
    const CScheduleLink& link = asked.link;
    if (!LinkType::IsValid(link.type))
        return {};
    // The predecessor gets every date from which the forward pass would
    // reach the successor's date no later in working time. Without a lag
    // that is the date itself.
    const COleDateTime bound =
        CPackedDuration::FromPacked(asked.lag).HasAmount()
            ? LagBoundBack(link, asked.lag, StartsAtSuccessorStart(link) ? start : finish)
        : StartsAtSuccessorStart(link) ? start
                                       : finish;
    const bool inCalendarTime = asked.inCalendarTime;
    const CScheduleCalendar& own = CalendarOf(link.predecessor);
    if (!StartsAtPredecessorStart(link))
        return LatestFinishBy(own, bound, predecessorDuration, inCalendarTime);
    const COleDateTime latestStart = LatestStartBy(own, bound, predecessorDuration, inCalendarTime);
    if (HasChildren(link.predecessor))
        return own.AddDuration(latestStart, predecessorDuration);
    return KeepOwnStart(link.predecessor, latestStart, bound);
}

// Most links run from a task's finish to the start of a task on its late
// dates without a lag: the predecessor must finish by the successor's late
// start, read as InCalendarTime and BackwardCandidate read it, told here
// without their other cases. False for any other link, or while a summary
// has a start bound (which may push the successor's dates). own is the
// predecessor's calendar.
[[gnu::always_inline]] inline bool CSchedulePasses::PlainBackward(const CScheduleLink& link,
                                                                  int predecessorDuration,
                                                                  const CScheduleCalendar& own,
                                                                  COleDateTime& candidate,
                                                                  bool& inCalendarTime) const
{
    if (link.type != LinkType::FinishToStart || CPackedDuration::FromPacked(link.lag).HasAmount() ||
        m_startBounds > 0 || HasChildren(link.successor))
        return false;
    const CScheduleNode& successor = m_nodes[link.successor];
    if (successor.schedulingMode == SchedulingMode::SoonAsPossible)
        return false;
    // A task of elapsed time, or a milestone whose late finish was counted
    // in calendar time.
    const CPackedDuration duration = CPackedDuration::FromPacked(successor.duration);
    inCalendarTime = duration.HasAmount()
                         ? duration.IsElapsed()
                         : !duration.IsElapsed() && m_finishInCalendarTime[link.successor] != 0;
    candidate = LatestFinishBy(own, successor.lateStart, predecessorDuration, inCalendarTime);
    return true;
}

// The date a lag with an amount counted back from the successor's date
// leaves the predecessor.
COleDateTime CSchedulePasses::LagBoundBack(const CScheduleLink& link, int lag, COleDateTime from) const
{
    const CScheduleNode& successor = m_nodes[link.successor];
    const bool early = successor.schedulingMode == SchedulingMode::SoonAsPossible;
    const bool summary = HasChildren(link.successor);
    // The lag counts in the successor's calendar, the predecessor's dates in its own.
    const CScheduleCalendar& calendar = CalendarOf(link.successor);
    // So do a milestone's dates of working time, unless a link in calendar
    // time set them. A summary's late start is its tasks' already.
    const CPackedDuration successorDuration = CPackedDuration::FromPacked(successor.duration);
    const bool milestone = !summary && !successorDuration.IsElapsed() && !successorDuration.HasAmount();
    const bool workingMilestone = milestone && m_finishInCalendarTime[link.successor] == 0;
    if ((summary && early) || (!summary && IsWorkingSpan(successor.duration)) || workingMilestone)
        ToLastMoment(calendar, from, lag);
    // Working time added forward lands on the start of the next working
    // period, never on the end of the last: a date in time off, or at the
    // end of a period, is reached only from a minute earlier. Taken away, it
    // lands on the start of the next period too, except that a whole day
    // taken away lands on the end of the day before: only a day's end is
    // reached in the time off after it. So for every date of calendar time.
    const bool calendarDate =
        summary || IsElapsedSpan(successor.duration) || (milestone && !workingMilestone);
    if (calendarDate && IsWorkingSpan(lag)) {
        const int minute = kPassMinute;
        if (CPackedDuration::FromPacked(lag).Amount() > 0)
            from = LatestStartBy(calendar, from, minute, true);
        else
            from = LatestReachedBack(calendar, from);
    }
    return calendar.AddDuration(from, lag, true);
}

// A start the forward pass gave a task stands as long as the bound allows
// it, even in the time off after a day's work, where the latest start that
// working time can tell comes a minute before the time off. The finish the
// start leaves the task; the task's late start is then its own start.
COleDateTime CSchedulePasses::KeepOwnStart(int task, const COleDateTime& start,
                                           const COleDateTime& bound) const
{
    const CScheduleNode& node = m_nodes[task];
    const CScheduleCalendar& calendar = CalendarOf(task);
    const COleDateTime& own = ForwardStart(node);
    if (!IsLater(own, start) || !bound.IsValid() || own > bound)
        return calendar.AddDuration(start, node.duration);
    const COleDateTime finish = calendar.AddDuration(own, node.duration);
    // As the late finish will read it.
    COleDateTime snapped = finish;
    calendar.SnapBackToWorkingFinish(snapped, node.duration);
    if (IsEarlier(snapped, m_keptFinish[task])) {
        m_keptFinish.At(task) = snapped;
        m_keptStart.At(task) = own;
    }
    return finish;
}

// Elapsed time tells a Friday evening from the Monday morning after it. A
// lag in working time counts from a date of working time, whatever the
// successor's (its date in time off is moved to working time first).
// So does a milestone whose late date was counted in calendar time.
inline bool CSchedulePasses::InCalendarTime(const CScheduleLink& link, int lag) const
{
    if (IsElapsedSpan(lag))
        return true;
    if (IsWorkingSpan(lag))
        return false;
    const int successor = link.successor;
    const CPackedDuration duration = CPackedDuration::FromPacked(m_nodes[successor].duration);
    return HasChildren(successor) || IsElapsedSpan(m_nodes[successor].duration) ||
           (!duration.IsElapsed() && !duration.HasAmount() && m_finishInCalendarTime[successor] != 0);
}

inline CSchedulePasses::SBackwardLink CSchedulePasses::AskBackward(const CScheduleLink& link) const
{
    const int lag = LagOf(link);
    return {link, lag, InCalendarTime(link, lag)};
}

// A task of elapsed time keeps the date it is given: a date counted in
// working time stands for every moment up to the next working time, and it
// may take the last of them.
[[gnu::always_inline]] inline COleDateTime CSchedulePasses::LatestFinishBy(const CScheduleCalendar& calendar,
                                                                           const COleDateTime& bound,
                                                                           int duration, bool calendarTime)
{
    COleDateTime date = bound;
    if (!calendarTime && IsElapsedSpan(duration))
        calendar.SnapForwardToWorkingStart(date, kPassMinute);
    return date;
}

// A task of working time starts where work starts: a start due by a date
// counted in calendar time that lies in time off (or at the end of a
// working period) must come a minute before the time off, since at its end
// the task would start after the date. A date counted in working time
// stands for every moment up to the next working time: there it stands.
COleDateTime CSchedulePasses::LatestStartBy(const CScheduleCalendar& calendar, const COleDateTime& bound,
                                            int duration, bool calendarTime) const
{
    if (!IsWorkingSpan(duration) || !bound.IsValid())
        return LatestFinishBy(calendar, bound, duration, calendarTime);
    if (!calendarTime || calendar.IsWithinWorkingTime(bound))
        return bound;
    // A step of work before and after: a start comes back to itself.
    const COleDateTime before = calendar.AddDuration(bound, m_backStep, true);
    const COleDateTime reached = calendar.AddDuration(before, m_backStep);
    if (!before.IsValid() || !reached.IsValid() || reached == bound)
        return bound;
    m_steppedBack = true;
    return before;
}

// The latest date that working time taken away from a later date lands on,
// no later than the given one: a minute stepped over and back tells where
// the date itself would be reached; past it, a minute before that.
COleDateTime CSchedulePasses::LatestReachedBack(const CScheduleCalendar& calendar,
                                                const COleDateTime& date) const
{
    const int minute = kPassMinute;
    const COleDateTime reached = calendar.AddDuration(calendar.AddDuration(date, minute), minute, true);
    if (!reached.IsValid() || reached <= date)
        return reached.IsValid() ? reached : date;
    m_steppedBack = true;
    return calendar.AddDuration(reached, m_backStep, true);
}

// Counted back in calendar time, a lag must start from the last moment a
// date stands for in working time: Friday 17:00 is Monday 08:00. That holds
// for the dates of a task of working time only; the others keep their own.
inline void CSchedulePasses::ToLastMoment(const CScheduleCalendar& calendar, COleDateTime& date, int packed)
{
    if (IsElapsedSpan(packed))
        calendar.SnapForwardToWorkingStart(date, kPassMinute);
}

// Asked for every task of a pass: inlined, as the compiler would not.
[[gnu::always_inline]] inline void CSchedulePasses::ScheduleNodeForward(CScheduleNode& node,
                                                                        const CScheduleCalendar& calendar,
                                                                        const COleDateTime& date,
                                                                        bool fromLinks) const
{
    const COleDateTime& from = date.IsValid() ? date : node.lateStart;
    if (node.Extra().actualStart.IsValid() || ConstraintType::HasDate(node.constraintType))
        return HeldNodeForward(node, calendar, from, fromLinks);
    // Nothing moves the start once snapped: both dates in one step.
    const CWorkingMinuteIndex::SSpan span = calendar.SpanForward(from, node.duration);
    node.earlyStart = span.start;
    node.earlyFinish = span.finish;
}

[[gnu::always_inline]] inline void CSchedulePasses::ScheduleNodeBackward(CScheduleNode& node,
                                                                         const CScheduleCalendar& calendar,
                                                                         const COleDateTime& date,
                                                                         bool fromLinks) const
{
    const COleDateTime& by = date.IsValid() ? date : node.earlyFinish;
    if (node.Extra().actualFinish.IsValid() || ConstraintType::HasDate(node.constraintType))
        return HeldNodeBackward(node, calendar, by, fromLinks);
    // Nothing moves the finish once snapped: both dates in one step.
    const CWorkingMinuteIndex::SSpan span = calendar.SpanBackward(by, node.duration);
    node.lateStart = span.start;
    node.lateFinish = span.finish;
}

void CSchedulePasses::ForwardPass(const COleDateTime& passDate)
{
    m_forwardBound.Clear();
    for (const int vertex : m_graph.Order())
        ForwardVertex(vertex, passDate);
}

void CSchedulePasses::ForwardVertex(int vertex, const COleDateTime& passDate)
{
    const int index = m_graph.NodeOf(vertex);
    if (m_graph.IsRollUpOnly(vertex))
        RollUpEarlyDates(index);
    else
        ForwardStep(vertex, index, m_graph.IsEntryOnly(vertex), passDate);
}

void CSchedulePasses::ForwardStep(int vertex, int index, bool summaryEntry, const COleDateTime& passDate)
{
    CScheduleNode& node = m_nodes[index];
    const CScheduleCalendar& calendar = CalendarOf(node);
    // A summary asks nothing of its own length of its children: its
    // links bind them as a task of no duration would be bound.
    const int duration = summaryEntry ? 0 : node.duration;
    bool linked = false;
    COleDateTime latest;
    int driver = -1; // the one task whose link asks the latest date
    for (const CScheduleGraph::Edge& edge : m_graph.EdgesInto(vertex)) {
        if (!m_graph.Counts(edge))
            continue;
        COleDateTime candidate;
        int from = -1;
        if (edge.kind == CScheduleGraph::EdgeKind::Link) {
            candidate = ForwardCandidate(edge.Link(), duration);
            Check(candidate);
            from = edge.Link().predecessor;
            // A link from a summary's start is held by the task that
            // alone starts the summary: delayed, it delays the link.
            // So is a link from its finish by the task that alone finishes it.
            if (m_followDrivers && HasChildren(from)) {
                if (StartsAtPredecessorStart(edge.Link()))
                    from = LeafStarter(from);
                else if (LeafFinisher(from) >= 0)
                    from = LeafFinisher(from);
            }
        } else if (const int parent = m_graph.NodeOf(edge.from); m_forwardBound[parent].IsValid()) {
            candidate = m_forwardBound[parent];
            from = m_driver[parent];
        } else {
            continue;
        }
        linked = true;
        if (IsLater(candidate, latest)) {
            latest = candidate;
            driver = from;
        } else if (candidate.IsValid() && candidate == latest) {
            driver = -1; // either alone holds the task there
        }
    }
    if (summaryEntry) {
        m_forwardBound.At(index) = latest;
        m_driver[index] = driver;
        return;
    }
    m_driver[index] = -1;
    if (!linked) {
        ScheduleNodeForward(node, calendar, passDate, false);
        return;
    }
    // An early start of an earlier run takes part.
    COleDateTime start = node.earlyStart;
    if (IsLater(latest, start))
        start = latest;
    ScheduleNodeForward(node, calendar, start.IsValid() ? start : passDate, latest.IsValid());
    // Driven only where the link's date stands (no constraint or actual
    // start moved it).
    // A date in time off, moved to the next working start, leaves the
    // link slack until that start: a minute's delay moves nothing.
    if (driver >= 0 && m_followDrivers) {
        COleDateTime driven = latest;
        calendar.SnapForwardToWorkingStart(driven, node.duration);
        if (node.earlyStart == driven && (driven == latest || calendar.IsWithinWorkingTime(latest, true)))
            m_driver[index] = driver;
    }
}

bool CSchedulePasses::RedoForwardVertex(int vertex, const COleDateTime& passDate)
{
    const int index = m_graph.NodeOf(vertex);
    if (m_graph.IsEntryOnly(vertex)) {
        const COleDateTime bound = m_forwardBound[index];
        ForwardStep(vertex, index, true, passDate);
        return !SameBits(bound, m_forwardBound[index]);
    }
    CScheduleNode& node = m_nodes[index];
    const COleDateTime start = node.earlyStart, finish = node.earlyFinish;
    if (m_graph.IsRollUpOnly(vertex)) {
        RollUpEarlyDates(index);
    } else {
        // An early start of an earlier run would take part; a summary's are its tasks'.
        node.earlyStart = node.earlyFinish = COleDateTime();
        ForwardStep(vertex, index, false, passDate);
    }
    return !SameBits(start, node.earlyStart) || !SameBits(finish, node.earlyFinish);
}

bool CSchedulePasses::RedoBackwardVertex(int vertex, const COleDateTime& passDate)
{
    const int index = m_graph.NodeOf(vertex);
    char& inCalendarTime = m_finishInCalendarTime[static_cast<size_t>(index)];
    const char wasInCalendarTime = inCalendarTime;
    if (m_graph.IsRollUpOnly(vertex)) {
        const COleDateTime bound = m_bound[index];
        BackwardStep(vertex, index, true, passDate);
        return !SameBits(bound, m_bound[index]) || inCalendarTime != wasInCalendarTime;
    }
    CScheduleNode& node = m_nodes[index];
    const COleDateTime start = node.lateStart, finish = node.lateFinish;
    if (m_graph.IsEntryOnly(vertex)) {
        const COleDateTime reach = m_lateReach[index];
        RollUpLateDates(index);
        return !SameBits(start, node.lateStart) || !SameBits(finish, node.lateFinish) ||
               !SameBits(reach, m_lateReach[index]);
    }
    node.lateStart = node.lateFinish = COleDateTime();
    inCalendarTime = 0;
    BackwardStep(vertex, index, false, passDate);
    return !SameBits(start, node.lateStart) || !SameBits(finish, node.lateFinish) ||
           inCalendarTime != wasInCalendarTime;
}

void CSchedulePasses::BackwardPass(const COleDateTime& passDate)
{
    m_bound.Clear();
    m_startBound.Clear();
    m_startBounds = 0;
    std::fill(m_finishInCalendarTime.begin(), m_finishInCalendarTime.end(), 0);
    m_startInCalendarTime.Clear();
    m_heldFinish.Clear();
    m_pushStart.Clear();
    m_pushFinish.Clear();
    m_pushBy.Clear();
    const std::vector<int>& order = m_graph.Order();
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        BackwardVertex(*it, passDate);
}

void CSchedulePasses::BackwardVertex(int vertex, const COleDateTime& passDate)
{
    const int index = m_graph.NodeOf(vertex);
    if (m_graph.IsEntryOnly(vertex))
        RollUpLateDates(index);
    else
        BackwardStep(vertex, index, m_graph.IsRollUpOnly(vertex), passDate);
}

void CSchedulePasses::BackwardStep(int vertex, int index, bool summaryExit, const COleDateTime& passDate)
{
    CScheduleNode& node = m_nodes[index];
    m_keptStart.Reset(index);
    m_keptFinish.Reset(index);
    const CPackedDuration duration = CPackedDuration::FromPacked(node.duration);
    const bool milestone = !summaryExit && !duration.IsElapsed() && !duration.HasAmount();
    bool linked = false;
    COleDateTime earliest, earliestStart, ownStart;
    // Whether the bound that holds was counted in elapsed time (either
    // of two equal ones).
    bool finishInCalendarTime = false, startInCalendarTime = false, ownInCalendarTime = false;
    const CScheduleCalendar& calendar = CalendarOf(index);
    const auto takeEarlier = [this, &calendar](const COleDateTime& start, bool inCalendarTime,
                                               COleDateTime& held, bool& heldInCalendarTime) {
        if (TakesEarlier(calendar, start, inCalendarTime, held, heldInCalendarTime)) {
            held = start;
            heldInCalendarTime = inCalendarTime;
        } else if (start.IsValid() && start == held) {
            heldInCalendarTime = heldInCalendarTime || inCalendarTime;
        }
    };
    const auto takeStart = [&](const COleDateTime& start, bool inCalendarTime) {
        takeEarlier(start, inCalendarTime, earliestStart, startInCalendarTime);
    };
    for (const CScheduleGraph::Edge& edge : m_graph.EdgesFrom(vertex)) {
        if (!m_graph.Counts(edge))
            continue;
        COleDateTime candidate;
        bool inCalendarTime = false;
        if (edge.kind != CScheduleGraph::EdgeKind::Link) {
            const int parent = m_graph.NodeOf(edge.to);
            // Without start bounds a summary holds its tasks by its finish
            // bound alone, and most summaries have none.
            if (m_startBounds == 0 && !m_bound[parent].IsValid())
                continue;
            if (summaryExit && m_startBounds > 0 && AloneStartsSummary(parent, index))
                takeStart(m_startBound[parent], m_startInCalendarTime[parent] != 0);
            candidate = ParentFinishBound(parent, index, inCalendarTime);
            // Only a summary's start bound lets tasks that start it together hold one.
            if (!summaryExit && m_startBounds > 0) {
                const COleDateTime together = TogetherBound(index, node.duration);
                if (IsEarlier(together, candidate)) {
                    candidate = together;
                    inCalendarTime = false;
                }
            }
        } else if (summaryExit && StartsAtPredecessorStart(edge.Link())) {
            // From the summary's start: it binds the task that starts the summary.
            const SBackwardLink asked = AskBackward(edge.Link());
            const bool startInCalendarTime = asked.inCalendarTime;
            const COleDateTime start = BackwardCandidate(asked, 0);
            Check(start);
            takeStart(start, startInCalendarTime);
            takeEarlier(start, startInCalendarTime, ownStart, ownInCalendarTime);
            linked = linked || start.IsValid();
            continue;
        } else {
            const int predecessorDuration = summaryExit ? 0 : node.duration;
            if (!PlainBackward(edge.Link(), predecessorDuration, calendar, candidate, inCalendarTime)) {
                const SBackwardLink asked = AskBackward(edge.Link());
                inCalendarTime = asked.inCalendarTime;
                candidate = BackwardCandidate(asked, predecessorDuration);
            }
            Check(candidate);
        }
        if (!candidate.IsValid() && edge.kind != CScheduleGraph::EdgeKind::Link)
            continue;
        linked = true;
        // A bound of working time for a milestone, or for a summary's
        // tasks, stands for every moment up to the next working time: one
        // of calendar time in the time off before it comes first. Other
        // tasks' bounds are their finishes.
        if (milestone || summaryExit
                ? TakesEarlier(calendar, candidate, inCalendarTime, earliest, finishInCalendarTime)
                : IsEarlier(candidate, earliest)) {
            earliest = candidate;
            finishInCalendarTime = inCalendarTime;
        } else if (candidate.IsValid() && candidate == earliest) {
            finishInCalendarTime = finishInCalendarTime || inCalendarTime;
        }
    }
    if (summaryExit) {
        m_bound.At(index) = earliest;
        COleDateTime& startBound = m_startBound.At(index);
        m_startBounds += (earliestStart.IsValid() ? 1 : 0) - (startBound.IsValid() ? 1 : 0);
        startBound = earliestStart;
        m_finishInCalendarTime[index] = finishInCalendarTime ? 1 : 0;
        m_startInCalendarTime.At(index) = startInCalendarTime ? 1 : 0;
        m_ownStartBound.At(index) = ownStart;
        m_ownStartInCalendarTime.At(index) = ownInCalendarTime ? 1 : 0;
        BindCommonDriver(index);
        return;
    }
    if (m_heldFinish[index].IsValid()) {
        linked = true;
        if (IsEarlier(m_heldFinish[index], earliest))
            earliest = m_heldFinish[index];
    }
    // Only a summary's start bound holds a task's early dates.
    if (m_startBounds > 0)
        HoldEarlyDates(index);
    if (m_linkBounds != nullptr)
        (*m_linkBounds)[static_cast<size_t>(index)] = linked && !milestone ? earliest : COleDateTime();
    if (!linked) {
        ScheduleNodeBackward(node, calendar, passDate, false);
        if (milestone)
            HeldOnConstraintDate(index);
        return;
    }
    // The pass date comes first; without one a late finish of an
    // earlier run takes part.
    COleDateTime finish = passDate.IsValid() ? passDate : node.lateFinish;
    // The pass date is working time: for a milestone it stands for every
    // moment up to the next working time, after a bound of calendar time
    // in the time off before it.
    if (milestone && passDate.IsValid()
            ? TakesEarlier(calendar, earliest, finishInCalendarTime, finish, false)
            : IsEarlier(earliest, finish))
        finish = earliest;
    m_finishInCalendarTime[index] = finishInCalendarTime && finish == earliest ? 1 : 0;
    ScheduleNodeBackward(node, calendar, finish.IsValid() ? finish : passDate, earliest.IsValid());
    if (m_keptFinish[index].IsValid() && node.lateFinish == m_keptFinish[index] &&
        node.lateStart > m_keptStart[index])
        node.lateStart = m_keptStart[index];
    if (milestone)
        HeldOnConstraintDate(index);
}

// A milestone its constraint holds on the constraint's date in time off,
// where the forward pass puts it too, stands at that moment: its
// predecessors must read it in calendar time.
inline void CSchedulePasses::HeldOnConstraintDate(int index)
{
    const CScheduleNode& node = m_nodes[index];
    const CScheduleNodeExtra& extra = node.Extra();
    if (ConstraintType::HasDate(node.constraintType) && !extra.actualFinish.IsValid() &&
        node.lateFinish == extra.constraintDate && node.earlyStart == extra.constraintDate &&
        !CalendarOf(index).IsWithinWorkingTime(extra.constraintDate, true))
        m_finishInCalendarTime[index] = 1;
}

// A summary starts with its tasks' earliest early start, an as-late-as-possible
// task's too, though the task stands on its late dates: what pushes the early
// dates of the task that alone starts a summary pushes the summary, and must
// leave them by the summary's start bound. A task free of the bound because
// another starts the summary by it whatever links do is still held so
// against that other task (or a summary of it): delayed, it pushes both.
inline void CSchedulePasses::HoldEarlyDates(int index)
{
    const CScheduleNode& node = m_nodes[index];
    const int parent = m_graph.Parent(index);
    if (node.Extra().actualStart.IsValid() || parent < 0 || !m_startBound[parent].IsValid() ||
        !m_nodes[parent].earlyStart.IsValid() || m_starter[parent] != index)
        return;
    const int duration = node.duration;
    const CScheduleCalendar& calendar = CalendarOf(index);
    bool calendarTime = false;
    if (node.schedulingMode == SchedulingMode::LateAsPossible) {
        m_pushBy.At(index) = kAnyPredecessor;
        calendarTime = m_startInCalendarTime[parent] != 0;
        m_pushStart.At(index) = LatestStartBy(calendar, m_startBound[parent], duration, calendarTime);
    } else if (m_pushBy[index] >= 0) {
        const int level = m_pushLevel[index];
        calendarTime = m_ownStartInCalendarTime[level] != 0;
        m_pushStart.At(index) = LatestStartBy(calendar, m_ownStartBound[level], duration, calendarTime);
    } else {
        return;
    }
    // A bound of working time stands for every moment up to the next working
    // time, whatever the task's own dates were counted in.
    if (!calendarTime)
        calendar.SnapForwardToWorkingStart(m_pushStart.At(index), kPassMinute);
    m_pushFinish.At(index) = calendar.AddDuration(m_pushStart[index], duration);
    Check(m_pushFinish[index]);
}

// Whether the early dates a task may be pushed to hold a predecessor: one
// that moves the other task too (it, a task of it, a summary of it, or
// through links).
bool CSchedulePasses::PushHolds(int predecessor, int task) const
{
    const int other = m_pushBy[task];
    if (other == kAnyPredecessor)
        return true;
    if (other < 0)
        return false;
    for (int at = other; at >= 0; at = m_graph.Parent(at))
        if (at == predecessor)
            return true;
    for (int at = m_graph.Parent(predecessor); at >= 0; at = m_graph.Parent(at))
        if (at == other)
            return true;
    // The other task may have links of its own that the predecessor moves.
    return MayMove(predecessor, m_graph.Entry(other));
}

// Whether a bound comes before the one held. A date counted in working
// time stands for every moment up to the next working time (Friday 17:00
// for Monday 08:00): against one counted in calendar time it is compared
// at the last of them.
inline bool CSchedulePasses::TakesEarlier(const CScheduleCalendar& calendar, const COleDateTime& candidate,
                                          bool candidateInCalendarTime, const COleDateTime& current,
                                          bool currentInCalendarTime) const
{
    if (!candidate.IsValid() || !current.IsValid() || candidateInCalendarTime == currentInCalendarTime)
        return IsEarlier(candidate, current);
    const int minute = kPassMinute;
    COleDateTime last = candidateInCalendarTime ? current : candidate;
    calendar.SnapForwardToWorkingStart(last, minute);
    return candidateInCalendarTime ? candidate < last : last < current;
}

// A summary must start by its start bound. The summary starts with its
// earliest task, so the bound holds the task that alone starts it: delayed,
// it delays the summary. Where several start together, none of them alone
// moves the summary's start, and none is held; what holds them all (a link
// into the summary) is held through the summary's own late start. Every task
// must finish by the summary's finish bound.
//
// Before any forward pass (scheduled from the finish) there are no early
// dates to tell: every task is held.
bool CSchedulePasses::AloneStartsSummary(int parent, int child) const
{
    return !m_nodes[parent].earlyStart.IsValid() || m_starter[parent] == child;
}

inline COleDateTime CSchedulePasses::ParentFinishBound(int parent, int child, bool& inCalendarTime)
{
    const CScheduleCalendar& calendar = CalendarOf(child);
    COleDateTime bound = LatestFinishBy(calendar, m_bound[parent], m_nodes[child].duration,
                                        m_finishInCalendarTime[parent] != 0);
    inCalendarTime = m_finishInCalendarTime[parent] != 0;
    if (m_startBounds > 0 && m_startBound[parent].IsValid() && AloneStartsSummary(parent, child) &&
        !HasChildren(child)) {
        const int duration = m_nodes[child].duration;
        const bool startInCalendarTime = m_startInCalendarTime[parent] != 0;
        COleDateTime finish = calendar.AddDuration(
            LatestStartBy(calendar, m_startBound[parent], duration, startInCalendarTime), duration);
        Check(finish);
        finish = LateStarterFinish(parent, child);
        // A milestone held by a start bound of calendar time stands at that
        // moment, not at the working time after it: its own predecessors
        // must read it so.
        if (IsEarlier(finish, bound)) {
            bound = finish;
            inCalendarTime = startInCalendarTime;
        } else if (finish.IsValid() && finish == bound) {
            inCalendarTime = inCalendarTime || startInCalendarTime;
        }
    }
    return bound;
}

// The first run finds which task starts a summary from its early dates; in
// the second an as-late-as-possible task stands on its late dates, where
// another task may start the summary by its start bound in its place: then
// the bound holds the task only through its links to the others (null when
// one of them starts there by itself). So for every summary the task starts
// through the summaries it alone starts, each by the bound of its own links.
// The earliest finish those bounds leave the task, null when none holds it.
COleDateTime CSchedulePasses::LateStarterFinish(int parent, int child)
{
    COleDateTime held;
    m_pushBy.Reset(child);
    for (int level = parent, member = child; level >= 0; member = level, level = m_graph.Parent(level)) {
        if (level != parent && !AloneStartsSummary(level, member))
            break;
        if (!m_ownStartBound[level].IsValid())
            continue;
        int freedBy = -1;
        const COleDateTime finish = LevelStarterFinish(level, child, freedBy);
        if (IsEarlier(finish, held))
            held = finish;
        // The tightest bound that one other task alone frees the task of.
        if (freedBy >= 0 &&
            (m_pushBy[child] < 0 || m_ownStartBound[level] < m_ownStartBound[m_pushLevel[child]])) {
            m_pushBy.At(child) = freedBy;
            m_pushLevel.At(child) = level;
        }
    }
    return held;
}

// The finish one summary's own start bound leaves the task, which starts it
// through the summaries between: a task of any of them that starts by the
// bound without the task starts the summary in its place. Freed so by one
// task on its early dates, freedBy names it (-2 for several).
COleDateTime CSchedulePasses::LevelStarterFinish(int summary, int child, int& freedBy) const
{
    const int duration = m_nodes[child].duration;
    const bool calendarTime = m_ownStartInCalendarTime[summary] != 0;
    const COleDateTime& own = m_ownStartBound[summary];
    const CScheduleCalendar& calendar = CalendarOf(child);
    COleDateTime latest =
        calendar.AddDuration(LatestStartBy(calendar, own, duration, calendarTime), duration);
    // A bound of working time stands for every moment up to the next working time.
    COleDateTime bound = own;
    if (!calendarTime)
        ProjectCalendar().SnapForwardToWorkingStart(bound, kPassMinute);
    const auto heldByChild = [&](int other) {
        for (int at = LeafStarter(other), step = 0; at >= 0 && step < kDriverSteps; at = m_driver[at], ++step)
            if (at == child)
                return true;
        return false;
    };
    // Before any forward pass no task is known to start the summary.
    if (!m_nodes[summary].earlyStart.IsValid())
        return latest;
    const bool lateAsPossible = m_nodes[child].schedulingMode == SchedulingMode::LateAsPossible;
    int freedByLinked = -1;
    for (int level = m_graph.Parent(child), member = child;; member = level, level = m_graph.Parent(level)) {
        for (const int other : m_graph.Children(level)) {
            // A task on its early dates moves the summary's start with it
            // unless another starts the summary by the bound whatever any
            // link does.
            if (!lateAsPossible) {
                bool linked = false;
                if (other != member && StartsByItself(other, bound, child, linked)) {
                    int& by = linked ? freedByLinked : freedBy;
                    by = by == -1 ? other : -2;
                }
                continue;
            }
            // The summary starts with its tasks' early starts.
            const COleDateTime& start = m_nodes[other].earlyStart;
            if (other == member || !start.IsValid() || start > bound)
                continue;
            // Held by the task's own links, it moves with the task: the task may
            // finish as late as those links let it start by the bound. So
            // may one that starts by the bound without the task, which the
            // task's links push on once it is late enough.
            COleDateTime reach;
            bool linked = false;
            for (const CScheduleGraph::Edge& edge : m_graph.EdgesFrom(m_graph.RollUp(child))) {
                if (edge.kind != CScheduleGraph::EdgeKind::Link || !m_graph.Counts(edge) ||
                    edge.Link().successor != other || HasChildren(other))
                    continue;
                linked = true;
                const int otherDuration = m_nodes[other].duration;
                const CScheduleCalendar& otherCalendar = CalendarOf(other);
                const COleDateTime otherStart =
                    LatestStartBy(otherCalendar, own, otherDuration, calendarTime);
                const COleDateTime candidate =
                    BackwardCandidate(AskBackward(edge.Link()), duration, otherStart,
                                      otherCalendar.AddDuration(otherStart, otherDuration));
                if (IsEarlier(candidate, reach))
                    reach = candidate;
            }
            if (!linked && !heldByChild(other))
                return {};
            if (IsLater(reach, latest))
                latest = reach;
        }
        if (level == summary)
            break;
    }
    // One with links of its own frees the task only alone: the pushed dates
    // then hold what moves both.
    if (freedBy == -1 && freedByLinked >= 0)
        freedBy = freedByLinked;
    return freedBy == -1 ? latest : COleDateTime();
}

// Whether a task (or a task of a summary) starts by a date where no link
// into it, or into a summary of it, that the delayed task can move moves
// it: its early start. Linked tells that it has links, which the delayed
// task does not move.
bool CSchedulePasses::StartsByItself(int node, const COleDateTime& date, int delayed, bool& linked) const
{
    const COleDateTime& start = m_nodes[node].earlyStart;
    if (!start.IsValid() || start > date)
        return false;
    bool hasLinks = false;
    for (const CScheduleGraph::Edge& edge : m_graph.EdgesInto(m_graph.Entry(node))) {
        if (edge.kind != CScheduleGraph::EdgeKind::Link)
            continue;
        if (MayMove(delayed, edge.from))
            return false;
        hasLinks = true;
    }
    if (!HasChildren(node)) {
        linked = linked || hasLinks;
        return true;
    }
    for (const int child : m_graph.Children(node)) {
        bool childLinked = hasLinks;
        if (StartsByItself(child, date, delayed, childLinked)) {
            linked = linked || childLinked;
            return true;
        }
    }
    return false;
}

// Whether delaying a task may move a vertex: the vertex lies after the task,
// or after the finish (or start) of a summary of it, along the edges. Only
// so many vertices are searched: past them it is taken to move.
bool CSchedulePasses::MayMove(int task, int vertex) const
{
    constexpr int kSearchLimit = 64;
    const size_t vertexCount = static_cast<size_t>(m_graph.VertexCount());
    if (m_place.size() != vertexCount) {
        m_place.assign(vertexCount, 0);
        const std::vector<int>& order = m_graph.Order();
        for (size_t i = 0; i < order.size(); ++i)
            m_place[static_cast<size_t>(order[i])] = static_cast<int>(i);
    }
    // Edges that count run forward in the order: what comes before the
    // task there does not move with it.
    const int first = m_place[static_cast<size_t>(m_graph.RollUp(task))];
    if (m_place[static_cast<size_t>(vertex)] < first)
        return false;
    const int stamp = ++m_searchStamp;
    if (m_searched.size() < vertexCount)
        m_searched.assign(vertexCount, 0);
    const auto movedByTask = [&](int at) {
        if (at == m_graph.RollUp(task))
            return true;
        if (!m_graph.IsRollUpOnly(at))
            return false;
        for (int summary = m_graph.Parent(task); summary >= 0; summary = m_graph.Parent(summary))
            if (m_graph.RollUp(summary) == at)
                return true;
        return false;
    };
    std::vector<int>& stack = m_searchStack;
    stack.assign(1, vertex);
    m_searched[static_cast<size_t>(vertex)] = stamp;
    int visited = 0;
    while (!stack.empty()) {
        const int at = stack.back();
        stack.pop_back();
        if (movedByTask(at) || ++visited > kSearchLimit)
            return true;
        for (const CScheduleGraph::Edge& edge : m_graph.EdgesInto(at)) {
            if (!m_graph.Counts(edge) || m_searched[static_cast<size_t>(edge.from)] == stamp ||
                m_place[static_cast<size_t>(edge.from)] < first)
                continue;
            m_searched[static_cast<size_t>(edge.from)] = stamp;
            stack.push_back(edge.from);
        }
    }
    return false;
}

void CSchedulePasses::RollUpEarlyDates(int index)
{
    // Held in locals while the children are read: a write to the node
    // could be a write to any child to the compiler, which would read
    // the dates again for each child.
    COleDateTime earlyStart, earlyFinish;
    int together = 0; // tasks that start at the earliest start
    int finisher = -1;
    for (const int child : m_graph.Children(index)) {
        const CScheduleNode& childNode = m_nodes[child];
        const COleDateTime& start = childNode.earlyStart;
        if (IsEarlier(start, earlyStart)) {
            earlyStart = start;
            together = 1;
        } else if (start.IsValid() && start == earlyStart) {
            ++together;
        }
        const COleDateTime& finish = childNode.earlyFinish;
        if (IsLater(finish, earlyFinish)) {
            earlyFinish = finish;
            finisher = child;
        } else if (finish.IsValid() && finish == earlyFinish) {
            finisher = -1;
        }
    }
    CScheduleNode& node = m_nodes[index];
    node.earlyStart = earlyStart;
    node.earlyFinish = earlyFinish;
    m_heldBy.At(index) = -1;
    m_finisher.At(index) = finisher;
    m_together.At(index) = together;
    m_starter.At(index) = together == 0 || !m_followDrivers ? -1 : FindStarter(index, together);
    m_span.At(index) = ProjectCalendar().GetDuration(node.earlyStart, node.earlyFinish, DurationUnit::Days);
}

// Of the tasks that start a summary together, the one that holds all the
// others there through its links (a task and another linked start to start
// to it); -1 when they start together independently. A summary among them
// stands for the task that alone starts it. Chains of links are followed a
// few steps only: long ones are not worth the time.
int CSchedulePasses::FindStarter(int index, int together)
{
    constexpr int kSteps = kDriverSteps;
    const COleDateTime& summaryStart = m_nodes[index].earlyStart;
    // Most summaries have one task that starts them.
    if (together == 1) {
        for (const int child : m_graph.Children(index))
            if (m_nodes[child].earlyStart == summaryStart)
                return child;
        return -1;
    }
    const int stamp = ++m_stamp;
    std::vector<int>& leaves = m_leaves;
    leaves.clear();
    for (const int child : m_graph.Children(index))
        if (m_nodes[child].earlyStart == summaryStart)
            leaves.push_back(LeafStarter(child));
    // Made on first use.
    if (m_mark.empty())
        m_mark.assign(m_nodes.size(), 0);
    for (const int leaf : leaves)
        m_mark[static_cast<size_t>(leaf)] = stamp;
    // The task the first one's chain leads to, then every other must lead there.
    const auto leadsTo = [&](int task) {
        int top = task;
        for (int at = m_driver[task], step = 0; at >= 0 && step < kSteps; at = m_driver[at], ++step)
            if (m_mark[at] == stamp)
                top = at;
        return top;
    };
    const int starter = leadsTo(leaves.front());
    bool alone = true;
    for (const int leaf : leaves)
        if (leadsTo(leaf) != starter)
            alone = false;
    if (alone) {
        for (const int child : m_graph.Children(index))
            if (m_nodes[child].earlyStart == summaryStart && LeafStarter(child) == starter)
                return child;
        return -1;
    }
    m_heldBy.At(index) = CommonDriver(leaves, kSteps);
    return -1;
}

// What alone starts a node: itself, or for a summary what alone starts the
// child that alone starts it, down to a task or a summary whose tasks start
// it together.
int CSchedulePasses::LeafStarter(int node) const
{
    int at = node;
    while (HasChildren(at) && m_starter[at] >= 0)
        at = m_starter[at];
    return at;
}

// What alone finishes a node: itself, or for a summary what alone finishes
// the child that finishes it last; -1 when several finish it together.
int CSchedulePasses::LeafFinisher(int node) const
{
    int at = node;
    while (at >= 0 && HasChildren(at))
        at = m_finisher[at];
    return at;
}

// The nearest task whose links hold every task that starts the summary
// (a task linked to each of them): delayed, it delays them all. -1 when
// there is none, or it is a summary.
int CSchedulePasses::CommonDriver(const std::vector<int>& leaves, int steps) const
{
    std::vector<int> common;
    for (int at = m_driver[leaves.front()], step = 0; at >= 0 && step < steps; at = m_driver[at], ++step)
        common.push_back(at);
    for (size_t i = 1; i < leaves.size(); ++i) {
        if (common.empty())
            return -1;
        std::vector<int> kept;
        for (int at = m_driver[leaves[i]], step = 0; at >= 0 && step < steps; at = m_driver[at], ++step)
            if (std::find(common.begin(), common.end(), at) != common.end())
                kept.push_back(at);
        // In the order of the first task's chain, nearest first.
        std::vector<int> ordered;
        for (const int at : common)
            if (std::find(kept.begin(), kept.end(), at) != kept.end())
                ordered.push_back(at);
        common.swap(ordered);
    }
    return common.empty() || HasChildren(common.front()) ? -1 : common.front();
}

// Tasks that start a summary together, none of them alone: delayed, a task
// moves the summary's start only when it pushes all of them past its start
// bound through its links (those it is one of, all the others). The latest
// finish that keeps the task from doing so for any such summary, null when
// it cannot (one it has no link to stays where it is).
COleDateTime CSchedulePasses::TogetherBound(int task, int duration) const
{
    // The summary the task may start along with others, through the
    // summaries it alone starts.
    int member = task;
    int own = m_graph.Parent(task);
    while (own >= 0 && m_starter[own] == member) {
        member = own;
        own = m_graph.Parent(own);
    }
    // Per summary and other that starts it: the earliest of the task's links to it.
    std::vector<STogetherReach>& reached = m_reached;
    reached.clear();
    // The task's own links, and the links from the start of every summary
    // it alone starts: delayed, it delays those too.
    for (int from = task;; from = m_graph.Parent(from)) {
        for (const CScheduleGraph::Edge& edge : m_graph.EdgesFrom(m_graph.RollUp(from))) {
            if (edge.kind != CScheduleGraph::EdgeKind::Link || !m_graph.Counts(edge) ||
                (from != task && !StartsAtPredecessorStart(edge.Link())))
                continue;
            // The successor, or the summary it alone starts, among others
            // that start a summary together.
            int other = edge.Link().successor;
            int summary = m_graph.Parent(other);
            while (summary >= 0 && m_starter[summary] == other) {
                other = summary;
                summary = m_graph.Parent(summary);
            }
            if (summary < 0 || m_starter[summary] >= 0 || other == member ||
                !m_startBound[summary].IsValid() || m_nodes[other].earlyStart != m_nodes[summary].earlyStart)
                continue;
            const bool calendarTime = m_startInCalendarTime[summary] != 0;
            const bool toSummary = HasChildren(edge.Link().successor);
            const int successorDuration = toSummary ? 0 : m_nodes[edge.Link().successor].duration;
            const CScheduleCalendar& calendar = CalendarOf(edge.Link().successor);
            const COleDateTime start =
                LatestStartBy(calendar, m_startBound[summary], successorDuration, calendarTime);
            const COleDateTime finish = toSummary ? start : calendar.AddDuration(start, successorDuration);
            const COleDateTime candidate =
                BackwardCandidate(AskBackward(edge.Link()), duration, start, finish);
            if (!candidate.IsValid())
                return {};
            const auto known =
                std::find_if(reached.begin(), reached.end(), [summary, other](const auto& entry) {
                    return entry.summary == summary && entry.other == other;
                });
            if (known == reached.end())
                reached.push_back({summary, other, candidate});
            else if (candidate < known->finish)
                known->finish = candidate;
        }
        if (from == member)
            break;
    }
    COleDateTime bound;
    for (size_t i = 0; i < reached.size(); ++i) {
        const int summary = reached[i].summary;
        bool first = true;
        for (size_t j = 0; j < i && first; ++j)
            first = reached[j].summary != summary;
        if (!first)
            continue;
        int pushed = 0;
        COleDateTime latest;
        for (size_t j = i; j < reached.size(); ++j) {
            if (reached[j].summary != summary)
                continue;
            ++pushed;
            if (IsLater(reached[j].finish, latest))
                latest = reached[j].finish;
        }
        // Every one that starts the summary must be pushed for it to move.
        const bool oneOfThem = summary == own && m_nodes[member].earlyStart == m_nodes[own].earlyStart;
        if (pushed + (oneOfThem ? 1 : 0) == m_together[summary] && IsEarlier(latest, bound))
            bound = latest;
    }
    return bound;
}

// The late finish that the summary's start bound leaves the task that holds
// all the tasks starting it: as much later than its early finish as the
// bound is after the summary's early start.
void CSchedulePasses::BindCommonDriver(int index)
{
    const int driver = m_heldBy[index];
    if (driver < 0 || !m_startBound[index].IsValid())
        return;
    const COleDateTime bound =
        LatestStartBy(ProjectCalendar(), m_startBound[index], kPassMinute, m_startInCalendarTime[index] != 0);
    // Linked to the summary itself (or to one it alone starts), the task is
    // held by its links' own arithmetic: a lag of elapsed time counts the
    // bound in calendar time.
    COleDateTime linked;
    COleDateTime start = bound;
    if (m_startInCalendarTime[index] == 0)
        ProjectCalendar().SnapForwardToWorkingStart(start, kPassMinute);
    const auto startsWithSummary = [this, index](int summary) {
        for (int at = index; at >= 0; at = m_graph.Parent(at)) {
            if (at == summary)
                return true;
            if (m_graph.Parent(at) < 0 || m_starter[m_graph.Parent(at)] != at)
                return false;
        }
        return false;
    };
    for (const CScheduleGraph::Edge& edge : m_graph.EdgesFrom(m_graph.RollUp(driver)))
        if (edge.kind == CScheduleGraph::EdgeKind::Link && m_graph.Counts(edge) &&
            startsWithSummary(edge.Link().successor)) {
            const COleDateTime candidate =
                BackwardCandidate(AskBackward(edge.Link()), m_nodes[driver].duration, start, start);
            if (IsEarlier(candidate, linked))
                linked = candidate;
        }
    const int slack = ProjectCalendar().GetDuration(m_nodes[index].earlyStart, bound, DurationUnit::Minutes);
    const COleDateTime finish =
        linked.IsValid() ? linked : CalendarOf(driver).AddDuration(ForwardFinish(m_nodes[driver]), slack);
    Check(finish);
    if (IsEarlier(finish, m_heldFinish[driver]))
        m_heldFinish.At(driver) = finish;
}

// The summary's own start bound takes part: links into the summary hold
// its tasks together, and must let them start by then.
void CSchedulePasses::RollUpLateDates(int index)
{
    const int minute = kPassMinute;
    // Held in locals while the children are read, as in RollUpEarlyDates.
    COleDateTime lateStart = m_startBound[index], lateFinish;
    // A start counted in working time is the start of work it stands for.
    if (m_startInCalendarTime[index] == 0)
        ProjectCalendar().SnapForwardToWorkingStart(lateStart, minute);
    COleDateTime reach = lateStart;
    for (const int child : m_graph.Children(index)) {
        const CScheduleNode& childNode = m_nodes[child];
        if (IsEarlier(childNode.lateStart, lateStart))
            lateStart = childNode.lateStart;
        // A milestone's late start at the end of a working period stands
        // for the start of the next: a task of working time starts there.
        COleDateTime childReach = childNode.lateStart;
        if (HasChildren(child))
            childReach = m_lateReach[child];
        else if (const CPackedDuration duration = CPackedDuration::FromPacked(childNode.duration);
                 !duration.IsElapsed() && !duration.HasAmount() && m_finishInCalendarTime[child] == 0)
            CalendarOf(childNode).SnapForwardToWorkingStart(childReach, minute);
        if (IsEarlier(childReach, reach))
            reach = childReach;
        if (IsLater(childNode.lateFinish, lateFinish))
            lateFinish = childNode.lateFinish;
    }
    CScheduleNode& node = m_nodes[index];
    node.lateStart = lateStart;
    node.lateFinish = lateFinish;
    m_lateReach.At(index) = reach;
}
