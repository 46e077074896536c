#include "model/schedule/ScheduleRollUp.h"

#include "model/format/MulDiv.h"
#include "model/format/PackedDuration.h"
#include "model/schedule/ScheduleGraph.h"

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

COleCurrency GetRemainingFixedCost(const CScheduleNode& node)
{
    int spent = node.percentComplete;
    if (node.fixedCostAccrual == FixedCostAccrual::AtStart)
        spent = 100;
    else if (node.fixedCostAccrual == FixedCostAccrual::AtEnd)
        spent = node.percentComplete >= 100 ? 100 : 0;
    const std::int64_t share = 100 - spent;
    const std::int64_t cost = node.fixedCost.m_cur;
    // Split so that the product cannot overflow.
    COleCurrency remaining(cost / 100 * share + cost % 100 * share / 100);
    remaining.SetStatus(node.fixedCost.GetStatus());
    return remaining;
}

namespace {

void RollUpSummaryNode(std::vector<CScheduleNode>& nodes, const CScheduleGraph& graph, int index)
{
    CScheduleNode& node = nodes[static_cast<size_t>(index)];
    bool first = true, anyActualStart = false, allActualFinish = true;
    for (const int c : graph.Children(index)) {
        const CScheduleNode& child = nodes[c];
        if (first) {
            node.actualCost = child.actualCost;
            node.remainingCost = child.remainingCost;
            node.actualDuration = child.actualDuration;
            node.duration = child.duration;
            node.work = child.work;
            node.actualWork = child.actualWork;
            node.remainingWork = child.remainingWork;
            node.earlyStart = child.earlyStart;
            node.earlyFinish = child.earlyFinish;
            node.lateStart = child.lateStart;
            node.lateFinish = child.lateFinish;
            node.actualStart = node.actualFinish = COleDateTime();
            first = false;
        } else {
            node.actualCost = node.actualCost + child.actualCost;
            node.remainingCost = node.remainingCost + child.remainingCost;
            node.actualDuration = AddDurations(node.actualDuration, child.actualDuration);
            node.duration = AddDurations(node.duration, child.duration);
            node.work = AddDurations(node.work, child.work);
            node.actualWork = AddDurations(node.actualWork, child.actualWork);
            node.remainingWork = AddDurations(node.remainingWork, child.remainingWork);
            TakeEarlier(node.earlyStart, child.earlyStart);
            TakeLater(node.earlyFinish, child.earlyFinish);
            TakeEarlier(node.lateStart, child.lateStart);
            TakeLater(node.lateFinish, child.lateFinish);
        }
        anyActualStart = anyActualStart || child.actualStart.IsValid();
        allActualFinish = allActualFinish && child.actualFinish.IsValid();
    }
    node.hasChildren = !first;
    const bool late = node.constraintType == ConstraintType::AsLateAsPossible;
    if (anyActualStart)
        node.actualStart = late ? node.lateStart : node.earlyStart;
    if (allActualFinish)
        node.actualFinish = late ? node.lateFinish : node.earlyFinish;

    const int durationAmount = CPackedDuration::FromPacked(node.duration).Amount();
    node.percentComplete =
        durationAmount == 0
            ? 0
            : MulDiv(CPackedDuration::FromPacked(node.actualDuration).Amount(), 100, durationAmount);
    const COleCurrency remaining = GetRemainingFixedCost(node);
    node.remainingCost = node.remainingCost + remaining;
    node.actualCost = node.actualCost + (node.fixedCost - remaining);
}

} // namespace

void RollUpSummaryNodes(std::vector<CScheduleNode>& nodes, const CScheduleGraph& graph)
{
    for (int index = static_cast<int>(nodes.size()) - 1; index >= 0; --index)
        if (nodes[static_cast<size_t>(index)].summary)
            RollUpSummaryNode(nodes, graph, index);
}

void RollUpSummaryNodes(std::vector<CScheduleNode>& nodes, const CScheduleGraph& graph,
                        const std::vector<int>& summaries)
{
    for (auto it = summaries.rbegin(); it != summaries.rend(); ++it)
        RollUpSummaryNode(nodes, graph, *it);
}
