#include "model/schedule/ScheduleRollUp.h"

#include "model/format/MulDiv.h"
#include "model/format/PackedDuration.h"
#include "model/schedule/ScheduleGraph.h"

#include <algorithm>

namespace {

// Packed durations added one after another: the amount saturated at each
// step, in the unit of the first, elapsed once any added is. One alone is
// kept as it came. The sum is carried unpacked, as a summary with
// thousands of tasks adds five amounts a task.
class CDurationSum
{
public:
    explicit CDurationSum(int first)
        : m_first(first), m_amount(CPackedDuration::FromPacked(first).Amount()),
          m_unit(CPackedDuration::FromPacked(first).Unit()),
          m_estimated(CPackedDuration::FromPacked(first).IsEstimated())
    {
    }
    void Add(int packed)
    {
        const CPackedDuration other = CPackedDuration::FromPacked(packed);
        if (other.IsElapsed() && m_unit <= DurationUnit::Months)
            m_unit += DurationUnit::ElapsedOffset;
        if (!DurationUnit::IsValid(m_unit))
            m_unit = DurationUnit::Minutes;
        m_amount = CPackedDuration::Saturate(static_cast<long long>(m_amount) + other.Amount());
        m_added = true;
    }
    int Packed() const { return m_added ? CPackedDuration(m_amount, m_unit, m_estimated).Packed() : m_first; }

private:
    int m_first;
    int m_amount;
    int m_unit;
    bool m_estimated;
    bool m_added = false;
};

// One of a summary's dates as its tasks roll it up: the first task's as it
// is, then each valid date of a task before it (or after it, for a
// finish). The date's place on the timeline is kept beside it, as a
// summary compares it with every task's, and the date stays where the
// task holds it until the roll-up is done.
class CRolledUpDate
{
public:
    explicit CRolledUpDate(const COleDateTime& first)
        : m_date(&first), m_linear(first.ToLinearDays()), m_valid(first.IsValid())
    {
    }
    void TakeEarlier(const COleDateTime& other)
    {
        if (other.IsValid())
            Take(other, other.ToLinearDays(), false);
    }
    void TakeLater(const COleDateTime& other)
    {
        if (other.IsValid())
            Take(other, other.ToLinearDays(), true);
    }
    const COleDateTime& Date() const { return *m_date; }

private:
    void Take(const COleDateTime& other, double linear, bool later)
    {
        if (!m_valid || (later ? linear > m_linear : linear < m_linear)) {
            m_date = &other;
            m_linear = linear;
            m_valid = true;
        }
    }

    const COleDateTime* m_date;
    double m_linear;
    bool m_valid;
};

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

// The first task's dates as they are, then the earliest start and latest
// finish. False for a summary without tasks, whose dates stay.
bool RollUpDates(CScheduleNode& node, const std::vector<CScheduleNode>& nodes, const CScheduleGraph& graph,
                 int index)
{
    const CScheduleGraph::Range<int> children = graph.Children(index);
    if (children.begin() == children.end())
        return false;
    const CScheduleNode& first = nodes[*children.begin()];
    CRolledUpDate earlyStart(first.earlyStart), earlyFinish(first.earlyFinish), lateStart(first.lateStart),
        lateFinish(first.lateFinish);
    for (const int* c = children.begin() + 1; c != children.end(); ++c) {
        const CScheduleNode& child = nodes[*c];
        earlyStart.TakeEarlier(child.earlyStart);
        earlyFinish.TakeLater(child.earlyFinish);
        lateStart.TakeEarlier(child.lateStart);
        lateFinish.TakeLater(child.lateFinish);
    }
    node.earlyStart = earlyStart.Date();
    node.earlyFinish = earlyFinish.Date();
    node.lateStart = lateStart.Date();
    node.lateFinish = lateFinish.Date();
    return true;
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
    node.hasChildren = RollUpDates(node, nodes, graph, index);
    // Summed apart and kept only where some task has progress or costs.
    CScheduleNodeExtra extra = node.Extra();
    bool anyActualStart = false, allActualFinish = true;
    if (node.hasChildren) {
        const CScheduleGraph::Range<int> children = graph.Children(index);
        const CScheduleNode& first = nodes[*children.begin()];
        const CScheduleNodeExtra& firstExtra = first.Extra();
        CDurationSum actualDuration(firstExtra.actualDuration), duration(first.duration),
            work(firstExtra.work), actualWork(firstExtra.actualWork), remainingWork(firstExtra.remainingWork);
        extra.actualCost = firstExtra.actualCost;
        extra.remainingCost = firstExtra.remainingCost;
        anyActualStart = firstExtra.actualStart.IsValid();
        allActualFinish = firstExtra.actualFinish.IsValid();
        for (const int* c = children.begin() + 1; c != children.end(); ++c) {
            const CScheduleNode& child = nodes[*c];
            const CScheduleNodeExtra& childExtra = child.Extra();
            extra.actualCost = extra.actualCost + childExtra.actualCost;
            extra.remainingCost = extra.remainingCost + childExtra.remainingCost;
            actualDuration.Add(childExtra.actualDuration);
            duration.Add(child.duration);
            work.Add(childExtra.work);
            actualWork.Add(childExtra.actualWork);
            remainingWork.Add(childExtra.remainingWork);
            anyActualStart = anyActualStart || childExtra.actualStart.IsValid();
            allActualFinish = allActualFinish && childExtra.actualFinish.IsValid();
        }
        extra.actualDuration = actualDuration.Packed();
        node.duration = duration.Packed();
        extra.work = work.Packed();
        extra.actualWork = actualWork.Packed();
        extra.remainingWork = remainingWork.Packed();
        extra.actualStart = extra.actualFinish = COleDateTime();
    }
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
    RollUpDates(node, nodes, graph, index);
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
