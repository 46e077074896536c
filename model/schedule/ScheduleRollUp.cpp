#include "model/schedule/ScheduleRollUp.h"

#include "model/format/MulDiv.h"
#include "model/format/PackedDuration.h"
#include "model/schedule/ScheduleGraph.h"

#include <algorithm>

namespace {

// Amounts added, in the unit of the first; elapsed when either is.
int AddDurations(int first, int second)
{
    const CPackedDuration a = CPackedDuration::FromPacked(first);
    const CPackedDuration b = CPackedDuration::FromPacked(second);
    int unit = a.Unit();
    if (DurationUnit::IsElapsed(b.Unit()) && unit <= DurationUnit::Months)
        unit += DurationUnit::ElapsedOffset;
    return CPackedDuration(CPackedDuration::Saturate(static_cast<long long>(a.Amount()) + b.Amount()), unit,
                           a.IsEstimated())
        .Packed();
}

void TakeEarlier(COleDateTime& date, const COleDateTime& other)
{
    if (other.IsValid() && (!date.IsValid() || other < date))
        date = other;
}

void TakeLater(COleDateTime& date, const COleDateTime& other)
{
    if (other.IsValid() && (!date.IsValid() || other > date))
        date = other;
}

} // namespace

COleCurrency GetRemainingFixedCost(const CScheduleNodeExtra& task)
{
    int spent = task.percentComplete;
    if (task.fixedCostAccrual == FixedCostAccrual::AtStart)
        spent = 100;
    else if (task.fixedCostAccrual == FixedCostAccrual::AtEnd)
        spent = task.percentComplete >= 100 ? 100 : 0;
    const std::int64_t share = 100 - spent;
    const std::int64_t cost = task.fixedCost.m_cur;
    // Split so that the product cannot overflow.
    COleCurrency remaining(cost / 100 * share + cost % 100 * share / 100);
    remaining.SetStatus(task.fixedCost.GetStatus());
    return remaining;
}

namespace {

// The first task's dates as they are, then the earliest start and latest finish.
void RollUpDates(CScheduleNode& node, const CScheduleNode& child, bool first)
{
    if (first) {
        node.earlyStart = child.earlyStart;
        node.earlyFinish = child.earlyFinish;
        node.lateStart = child.lateStart;
        node.lateFinish = child.lateFinish;
        return;
    }
    TakeEarlier(node.earlyStart, child.earlyStart);
    TakeLater(node.earlyFinish, child.earlyFinish);
    TakeEarlier(node.lateStart, child.lateStart);
    TakeLater(node.lateFinish, child.lateFinish);
}

// A summary's actual start is its start once any task started, its actual
// finish its finish once all finished.
void RollUpActualDates(const CScheduleNode& node, CScheduleNodeExtra& extra, bool anyActualStart,
                       bool allActualFinish)
{
    const bool late = node.constraintType == ConstraintType::AsLateAsPossible;
    if (anyActualStart)
        extra.actualStart = late ? node.lateStart : node.earlyStart;
    if (allActualFinish)
        extra.actualFinish = late ? node.lateFinish : node.earlyFinish;
}

void RollUpSummaryNode(std::vector<CScheduleNode>& nodes, const CScheduleGraph& graph, int index)
{
    CScheduleNode& node = nodes[static_cast<size_t>(index)];
    // Summed apart and kept only where some task has progress or costs.
    CScheduleNodeExtra extra = node.Extra();
    bool first = true, anyActualStart = false, allActualFinish = true;
    for (const int c : graph.Children(index)) {
        const CScheduleNode& child = nodes[c];
        const CScheduleNodeExtra& childExtra = child.Extra();
        RollUpDates(node, child, first);
        if (first) {
            extra.actualCost = childExtra.actualCost;
            extra.remainingCost = childExtra.remainingCost;
            extra.actualDuration = childExtra.actualDuration;
            node.duration = child.duration;
            extra.work = childExtra.work;
            extra.actualWork = childExtra.actualWork;
            extra.remainingWork = childExtra.remainingWork;
            extra.actualStart = extra.actualFinish = COleDateTime();
            first = false;
        } else {
            extra.actualCost = extra.actualCost + childExtra.actualCost;
            extra.remainingCost = extra.remainingCost + childExtra.remainingCost;
            extra.actualDuration = AddDurations(extra.actualDuration, childExtra.actualDuration);
            node.duration = AddDurations(node.duration, child.duration);
            extra.work = AddDurations(extra.work, childExtra.work);
            extra.actualWork = AddDurations(extra.actualWork, childExtra.actualWork);
            extra.remainingWork = AddDurations(extra.remainingWork, childExtra.remainingWork);
        }
        anyActualStart = anyActualStart || childExtra.actualStart.IsValid();
        allActualFinish = allActualFinish && childExtra.actualFinish.IsValid();
    }
    node.hasChildren = !first;
    RollUpActualDates(node, extra, anyActualStart, allActualFinish);

    const int durationAmount = CPackedDuration::FromPacked(node.duration).Amount();
    extra.percentComplete =
        durationAmount == 0
            ? 0
            : MulDiv(CPackedDuration::FromPacked(extra.actualDuration).Amount(), 100, durationAmount);
    const COleCurrency remaining = GetRemainingFixedCost(extra);
    extra.remainingCost = extra.remainingCost + remaining;
    extra.actualCost = extra.actualCost + (extra.fixedCost - remaining);
    node.SetExtra(extra);
}

// A summary that holds its last roll-up, whose tasks have the same
// durations and fields as then: its dates alone roll up again. Its actual
// dates were set (valid, as every date of a kept calculation) where its
// tasks had them, and follow its dates.
void RollUpSummaryDates(std::vector<CScheduleNode>& nodes, const CScheduleGraph& graph, int index)
{
    CScheduleNode& node = nodes[static_cast<size_t>(index)];
    bool first = true;
    for (const int c : graph.Children(index)) {
        RollUpDates(node, nodes[c], first);
        first = false;
    }
    const CScheduleNodeExtra& kept = node.Extra();
    if (kept.actualStart.IsValid() || kept.actualFinish.IsValid()) {
        CScheduleNodeExtra extra = kept;
        RollUpActualDates(node, extra, kept.actualStart.IsValid(), kept.actualFinish.IsValid());
        node.SetExtra(extra);
    }
}

} // namespace

void RollUpSummaryNodes(std::vector<CScheduleNode>& nodes, const CScheduleGraph& graph)
{
    for (int index = static_cast<int>(nodes.size()) - 1; index >= 0; --index)
        if (nodes[static_cast<size_t>(index)].summary)
            RollUpSummaryNode(nodes, graph, index);
}

void RollUpSummaryNodes(std::vector<CScheduleNode>& nodes, const CScheduleGraph& graph,
                        const std::vector<int>& summaries, const std::vector<int>* resummed)
{
    for (auto it = summaries.rbegin(); it != summaries.rend(); ++it) {
        if (resummed == nullptr || std::binary_search(resummed->begin(), resummed->end(), *it))
            RollUpSummaryNode(nodes, graph, *it);
        else
            RollUpSummaryDates(nodes, graph, *it);
    }
}
