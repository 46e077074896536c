#include "model/schedule/ScheduleResults.h"

#include "model/format/MulDiv.h"
#include "model/format/PackedDuration.h"
#include "model/project/TaskLink.h"
#include "model/schedule/ScheduleCalendars.h"
#include "model/schedule/ScheduleGraph.h"
#include "model/schedule/SchedulePasses.h"

#include <algorithm>
#include <climits>

namespace {

int PackedAmount(int packed)
{
    return CPackedDuration::FromPacked(packed).Amount();
}

int InDays(int amount, int flagsFrom)
{
    return CPackedDuration(amount, DurationUnit::Days, CPackedDuration::FromPacked(flagsFrom).IsEstimated()).Packed();
}

// Working days from one date to another. Equal dates span none whatever the
// calendar: most of a plan is critical, with late dates on its early ones,
// and its slack is then found without a look at the calendar. The days are
// compared first, as most dates that differ do in them.
int DaysBetween(const CScheduleCalendar& calendar, const COleDateTime& from, const COleDateTime& to)
{
    if (SameBits(from, to))
        return 0;
    return PackedAmount(calendar.GetDuration(from, to, DurationUnit::Days));
}

void ComputeSummaryFields(CScheduleNode& node, int duration)
{
    node.duration = duration;
    const CPackedDuration span = CPackedDuration::FromPacked(duration);
    const CScheduleNodeExtra& kept = node.Extra();
    const int actual = MulDiv(span.Amount(), kept.percentComplete, 100);
    const int actualDuration = CPackedDuration(actual, span.Unit(), span.IsEstimated()).Packed();
    node.remainingDuration =
        CPackedDuration(span.Amount() - actual, span.Unit(), span.IsEstimated()).Packed();
    const int work = PackedAmount(kept.work);
    const int percentWorkComplete = work == 0 ? 0 : MulDiv(PackedAmount(kept.actualWork), 100, work);
    // A summary computed again mostly comes to the fields it holds: they
    // are copied only to change.
    if (actualDuration == kept.actualDuration && percentWorkComplete == kept.percentWorkComplete)
        return;
    CScheduleNodeExtra extra = kept;
    extra.actualDuration = actualDuration;
    extra.percentWorkComplete = percentWorkComplete;
    node.SetExtra(extra);
}

// A node's total slack, and whether it is at most its finish slack, the
// working time from its early finish to its late finish in its calendar.
struct STotalSlack
{
    int amount;
    bool withinFinishSlack;
};

STotalSlack TotalSlackAmount(const CScheduleNode& node, const CScheduleCalendar& calendar)
{
    const bool late = node.constraintType == ConstraintType::AsLateAsPossible;
    const CPackedDuration duration = CPackedDuration::FromPacked(node.duration);
    const bool elapsed = !late && !node.summary && duration.IsElapsed() && duration.HasAmount();
    // Working time between dates in order is never below none: where one
    // end has no slack and the other's dates are in order, the total is
    // none without a look at the calendar (a summary that ends with a
    // critical task, for one). An elapsed task reads its start slack alone.
    // A critical task, most of a large plan, has no slack at either end.
    const bool startHeld = SameBits(node.start, node.lateStart);
    const bool finishHeld = SameBits(node.earlyFinish, node.lateFinish);
    if (!late && !elapsed &&
        ((startHeld && (finishHeld || !(node.lateFinish < node.earlyFinish))) ||
         (finishHeld && !(node.lateStart < node.start))))
        return {0, true};
    const int startSlack = DaysBetween(calendar, node.start, node.lateStart);
    const int finishSlack =
        DaysBetween(calendar, node.earlyFinish, late ? node.earlyFinish : node.lateFinish);
    int slack = startSlack < finishSlack ? startSlack : finishSlack;
    // An elapsed task's finish moves with its start in calendar time: later
    // by its start slack, it still ends by its late finish, though both
    // finishes may lie in time off, where working time counts nothing.
    if (elapsed && slack >= 0)
        slack = startSlack;
    // As late as possible on late dates before the early ones (a constraint
    // broken elsewhere): the task runs before its links allow, and says so.
    // Either end may show it: an elapsed task's start may lie in time off.
    if (late)
        slack = std::min({slack, DaysBetween(calendar, node.earlyStart, node.lateStart),
                          DaysBetween(calendar, node.earlyFinish, node.lateFinish)});
    // As late as possible, the finish slack is among those it is the least of.
    return {slack, late || slack <= finishSlack};
}

// Where a link's working time runs from and to: the predecessor's end the
// link names plus the lag (in the successor's calendar), and the
// successor's. A summary's tasks are held at its start, whichever end the
// link names.
struct SLinkDates
{
    COleDateTime from, to;
};

SLinkDates LinkDates(const CScheduleLink& link, const std::vector<CScheduleNode>& nodes,
                     const CScheduleGraph& graph, const CScheduleCalendars& calendars)
{
    const CScheduleNode& predecessor = nodes[link.predecessor];
    const CScheduleNode& successor = nodes[link.successor];
    const int lag = CSchedulePasses::ResolveLag(link.lag, predecessor.duration);
    const bool fromStart = link.type == LinkType::StartToStart || link.type == LinkType::StartToFinish;
    const bool toFinish = (link.type == LinkType::FinishToFinish || link.type == LinkType::StartToFinish) &&
                          graph.RollUp(link.successor) == link.successor;
    return {calendars.Of(successor).AddDuration(fromStart ? predecessor.earlyStart : predecessor.earlyFinish,
                                                lag),
            toFinish ? successor.earlyFinish : successor.earlyStart};
}

// Whether a date has a place in working time: a valid date the calendar
// counts to. Within the last day a date holds, rounding may still take it
// past the end: such a date is taken as having none.
bool HasPlace(const COleDateTime& date)
{
    const double linear = date.ToLinearDays();
    return date.IsValid() && linear >= OleDateDetail::kMinDate && linear < OleDateDetail::kEndOfDates - 1;
}

// The least working time any link leaves between the node and a successor,
// none below 0, in the predecessor's calendar, whose slip it is; INT_MAX
// without links. Working time from a date never shrinks as the date it
// runs to moves on: of the links that run from one date (most of a plan,
// finish-to-start without lag), the one to the earliest date leaves the
// least, and only it is measured. With lateFinish (the node's, where its
// total slack is at most its finish slack), a link from the node's early
// finish, in its calendar, to a date not before its late finish leaves at
// least the total slack, which bounds free slack: it is not measured.
int FreeSlackAmount(int index, const std::vector<CScheduleNode>& nodes, const CScheduleGraph& graph,
                    const CScheduleCalendars& calendars, const COleDateTime* lateFinish)
{
    const CScheduleNode& node = nodes[index];
    const CScheduleCalendar& nodeCalendar = calendars.Of(node);
    // On the timeline, as dates compare; once for every link.
    const double lateFinishLinear = lateFinish != nullptr ? lateFinish->ToLinearDays() : 0.0;
    int freeSlack = INT_MAX;
    const CScheduleCalendar* calendar = nullptr; // of the links from least.from
    SLinkDates least;
    for (const CScheduleGraph::Edge& edge : graph.EdgesFrom(graph.RollUp(index))) {
        if (freeSlack <= 0)
            return freeSlack;
        if (edge.kind != CScheduleGraph::EdgeKind::Link)
            continue;
        const CScheduleLink& link = edge.Link();
        const SLinkDates dates = LinkDates(link, nodes, graph, calendars);
        const CScheduleCalendar& own = calendars.Of(nodes[link.predecessor]);
        const bool placed = HasPlace(dates.to);
        if (lateFinish != nullptr && &own == &nodeCalendar && placed &&
            SameBits(dates.from, node.earlyFinish) && !(dates.to.ToLinearDays() < lateFinishLinear))
            continue;
        if (calendar == &own && dates.from.IsValid() && dates.from.m_dt == least.from.m_dt && placed) {
            if (dates.to < least.to)
                least.to = dates.to;
            continue;
        }
        if (calendar == nullptr && HasPlace(dates.from) && placed) {
            calendar = &own;
            least = dates;
            continue;
        }
        freeSlack = std::min(freeSlack, std::max(0, DaysBetween(own, dates.from, dates.to)));
    }
    if (calendar != nullptr && freeSlack > 0)
        freeSlack = std::min(freeSlack, std::max(0, DaysBetween(*calendar, least.from, least.to)));
    return freeSlack;
}

} // namespace

void ComputeScheduleResults(std::vector<CScheduleNode>& nodes, const CScheduleGraph& graph,
                            const CScheduleCalendars& calendars, const CScheduleOptions& options,
                            const std::vector<int>* only, const CSchedulePasses* passes)
{
    const int criticalSlack = PackedAmount(options.criticalSlack);
    const CScheduleCalendar* onlyCalendar = calendars.Only(); // without task calendars
    const auto compute = [&](int index, CScheduleNode& node) {
        const bool late = node.constraintType == ConstraintType::AsLateAsPossible;
        node.start = late ? node.lateStart : node.earlyStart;
        node.finish = late ? node.lateFinish : node.earlyFinish;
        const CScheduleCalendar& calendar = onlyCalendar != nullptr ? *onlyCalendar : calendars.Of(node);
        if (node.summary) {
            // The passes measure a summary's span in the project's calendar
            // between the dates they roll up for it (of a summary with
            // tasks, early dates only). Summaries count in the project's
            // calendar without task calendars.
            const bool measured = passes != nullptr && onlyCalendar != nullptr && node.hasChildren && !late;
            ComputeSummaryFields(
                node, measured ? passes->SummaryCarry(index).span
                               : calendar.GetDuration(node.start, node.finish, DurationUnit::Days));
        }
        const STotalSlack total = TotalSlackAmount(node, calendar);
        const int totalSlack = total.amount;
        node.totalSlack = InDays(totalSlack, node.duration);
        node.critical = node.Extra().percentComplete < 100 && totalSlack <= criticalSlack &&
                        !(node.summary && !node.hasChildren);
        // A link's slack counts from 0 up: once the total slack leaves none,
        // no link can leave less (a critical task, most of a large plan,
        // measures none of its links). The links read their successors'
        // dates and the node's duration alone, which are final here.
        const int freeSlack = totalSlack <= 0
                                  ? INT_MAX
                                  : FreeSlackAmount(index, nodes, graph, calendars,
                                                    total.withinFinishSlack ? &node.lateFinish : nullptr);
        node.freeSlack = InDays(std::min(freeSlack, totalSlack), node.duration);
    };
    // One loop for either list, so that the node's step is written out once in it.
    const size_t count = only == nullptr ? nodes.size() : only->size();
    for (size_t i = 0; i < count; ++i) {
        const int index = only == nullptr ? static_cast<int>(i) : (*only)[i];
        compute(index, nodes[static_cast<size_t>(index)]);
    }
}
