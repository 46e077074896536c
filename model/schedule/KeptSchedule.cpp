/*
 * Stores the outcome of a schedule calculation so that a later one on almost the same input can
 * start from it. Keep saves dates, durations, summary carries and prints of the remaining input,
 * and KeepGraph, called after it, adds the graph. Holds compares new input with what was saved and
 * lists the nodes whose duration alone differs; Restore fills nodes and passes from the store, and
 * Update writes recalculated nodes back. Rolled-up summaries are kept apart, as whole nodes. Nodes
 * are known by their position throughout, so their order must be the same from one call to the
 * next.
 */
#include "model/schedule/KeptSchedule.h"

#include "model/calendar/Calendar.h"
#include "model/schedule/ScheduleGraph.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

// Early start, early finish, late start and late finish, in that order: node 3 has entries 12 to
// 15 of m_dates.
constexpr size_t kDatesPerNode = 4;

// A 64-bit mix of the words fed to it: two inputs that differ anywhere
// print alike about once in 2^64.
class CPrint
{
public:
    CPrint& Add(std::uint64_t word)
    {
        m_value = (m_value ^ word) * 0x9e3779b97f4a7c15ULL;
        // Multiplying carries a difference only towards the higher bits; the shift brings it back
        // down, so that the next word mixes with all of it. The steps depend on order, so the same
        // words in another order print differently.
        m_value ^= m_value >> 29;
        return *this;
    }
    CPrint& Add(const COleDateTime& date)
    {
        // The status goes in as well, since a null date can hold the same number as a valid one.
        return Add(std::bit_cast<std::uint64_t>(date.m_dt)).Add(static_cast<std::uint64_t>(date.GetStatus()));
    }
    CPrint& Add(const COleCurrency& money)
    {
        return Add(static_cast<std::uint64_t>(money.m_cur))
            .Add(static_cast<std::uint64_t>(money.GetStatus()));
    }
    std::uint64_t Value() const { return m_value; }

private:
    std::uint64_t m_value = 0xcbf29ce484222325ULL;
};

// The end of the project the passes do not start from is what they give
// (the results write it), not what they read.
bool SameOptions(const CScheduleOptions& a, const CScheduleOptions& b)
{
    const bool sameStart =
        a.scheduleFromStart ? a.projectStart == b.projectStart : a.projectFinish == b.projectFinish;
    return a.scheduleFromStart == b.scheduleFromStart && sameStart && a.criticalSlack == b.criticalSlack &&
           a.multipleCriticalPaths == b.multipleCriticalPaths;
}

// Whether a node comes as a calculation's input does: no dates yet.
bool IsInput(const CScheduleNode& node)
{
    // PrintOf leaves these fields out, so Holds tests them here; a node that already carries
    // results is not taken for input.
    return node.earlyStart.IsNull() && node.earlyFinish.IsNull() && node.lateStart.IsNull() &&
           node.lateFinish.IsNull() && node.schedulingMode == SchedulingMode::NotMarked &&
           node.justBefore == 0;
}

// Writes a node's four dates of the passes; false, writing nothing, when
// one of them is not whole.
bool KeepDates(const CScheduleNode& node, double* dates)
{
    if (!node.earlyStart.IsValid() || !node.earlyFinish.IsValid() || !node.lateStart.IsValid() ||
        !node.lateFinish.IsValid())
        return false;
    // The bare numbers are enough, as the status was just found valid and RestoreDates builds
    // valid dates from them.
    dates[0] = node.earlyStart.m_dt;
    dates[1] = node.earlyFinish.m_dt;
    dates[2] = node.lateStart.m_dt;
    dates[3] = node.lateFinish.m_dt;
    return true;
}

} // namespace

CKeptSchedule::CKeptSchedule() = default;
CKeptSchedule::~CKeptSchedule() = default;

void CKeptSchedule::Clear()
{
    m_graph.reset();
    std::vector<CScheduleLink>().swap(m_links);
    ForgetCalculation();
}

const std::vector<CScheduleLink>& CKeptSchedule::AdoptLinks(const std::vector<CScheduleLink>& links)
{
    m_graph.reset();
    ForgetCalculation();
    // The caller may pass the kept list itself, which needs no copy. The graph and the calculation
    // go in either case, as they belong to the links held before.
    if (&links != &m_links)
        m_links = links;
    return m_links;
}

void CKeptSchedule::ForgetCalculation()
{
    // Leaves m_graph and m_links alone: Keep and AdoptLinks call this while their links argument
    // may be m_links itself.
    m_calendar.reset();
    m_kept = false;
    m_linksSource = 0;
    // Swapping with an empty vector gives the memory back, where clear() would hold on to the
    // capacity.
    std::vector<std::uint32_t>().swap(m_keys);
    std::vector<std::uint64_t>().swap(m_print);
    std::vector<int>().swap(m_duration);
    std::vector<double>().swap(m_dates);
    std::vector<char>().swap(m_finishInCalendarTime);
    std::vector<CSchedulePasses::SSummaryCarry>().swap(m_carry);
    std::vector<int>().swap(m_place);
    std::vector<int>().swap(m_summaries);
    std::vector<CScheduleNode>().swap(m_rolledUp);
    std::vector<char>().swap(m_vertexMarks);
    std::vector<char>().swap(m_nodeMarks);
    std::vector<CScheduleNode>().swap(m_nodes);
    std::vector<COleDateTime>().swap(m_linkBounds);
}

// The duration is left out on purpose: Holds compares it by itself and reports a difference as an
// edit rather than a mismatch. Any other input the passes read belongs in here, or a change to it
// would go unnoticed and old dates would be restored.
std::uint64_t CKeptSchedule::PrintOf(const CScheduleNode& node)
{
    CPrint print;
    print.Add(static_cast<std::uint64_t>(node.displayIndex)).Add(node.key);
    print.Add(static_cast<std::uint64_t>(node.outlineLevel)).Add(node.summary ? 1 : 0).Add(node.calendar);
    const CScheduleNodeExtra& extra = node.Extra();
    print.Add(extra.actualStart).Add(extra.actualFinish);
    print.Add(static_cast<std::uint64_t>(node.constraintType)).Add(extra.constraintDate);
    print.Add(static_cast<std::uint64_t>(extra.percentComplete))
        .Add(static_cast<std::uint64_t>(extra.fixedCostAccrual));
    print.Add(extra.fixedCost).Add(extra.remainingCost).Add(extra.actualCost);
    print.Add(static_cast<std::uint64_t>(extra.actualDuration))
        .Add(static_cast<std::uint64_t>(extra.percentWorkComplete));
    print.Add(static_cast<std::uint64_t>(extra.work)).Add(static_cast<std::uint64_t>(extra.actualWork));
    print.Add(static_cast<std::uint64_t>(extra.remainingWork));
    return print.Value();
}

std::uint64_t CKeptSchedule::PrintOf(const std::vector<CScheduleLink>& links)
{
    CPrint print;
    // Two 32-bit values share a word: predecessor 3 and successor 7 give 0x0000000300000007. The
    // cast to unsigned keeps a negative lag from spreading its sign bits over the type in the
    // upper half. Reordered links count as changed.
    for (const CScheduleLink& link : links)
        print
            .Add(static_cast<std::uint64_t>(link.predecessor) << 32 |
                 static_cast<std::uint32_t>(link.successor))
            .Add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(link.type)) << 32 |
                 static_cast<std::uint32_t>(link.lag));
    return print.Value();
}

// A summary with tasks has a roll-up vertex of its own, numbered after the
// nodes' vertices: its carry sits at that number less the node count.
inline int CKeptSchedule::SummarySlot(const CScheduleGraph& graph, int node, size_t nodeCount)
{
    // With 10 nodes, a roll-up vertex numbered 12 gives slot 2. A node that is its own roll-up
    // vertex has no carry and gives -1.
    const int rollUp = graph.RollUp(node);
    return rollUp == node ? -1 : rollUp - static_cast<int>(nodeCount);
}

bool CKeptSchedule::CanKeep(const std::vector<CScheduleNode>& nodes, const CScheduleGraph& graph,
                            const CScheduleOptions& options, bool taskCalendars)
{
    // Any one of these turns down the whole schedule. Keep stores a single calendar for Holds to
    // compare, so a change within a task's own calendar would not be seen.
    if (!options.scheduleFromStart || options.multipleCriticalPaths || taskCalendars ||
        !graph.LoopNodes().empty())
        return false;
    for (int node = 0; node < static_cast<int>(nodes.size()); ++node) {
        if (nodes[static_cast<size_t>(node)].constraintType == ConstraintType::AsLateAsPossible)
            return false;
        // A link from a summary's start holds its tasks through the
        // summary's start bound, which reaches tasks no edge leads to.
        if (graph.RollUp(node) != node)
            for (const CScheduleGraph::Edge& edge : graph.EdgesFrom(graph.RollUp(node)))
                if (edge.kind == CScheduleGraph::EdgeKind::Link &&
                    CSchedulePasses::StartsAtPredecessorStart(edge.Link()))
                    return false;
    }
    return true;
}

bool CKeptSchedule::Keep(const std::vector<CScheduleNode>& nodes, const std::vector<CScheduleLink>& links,
                         const CScheduleGraph& graph, const CSchedulePasses& passes,
                         const CCalendar& calendar, const CScheduleOptions& options)
{
    // The old calculation goes first and m_kept is set last, so a failure on the way leaves
    // nothing that passes for a kept one.
    ForgetCalculation();
    const size_t count = nodes.size();
    m_dates.resize(count * kDatesPerNode);
    // A single node without four whole dates ends the attempt, before the prints and the other
    // arrays are filled.
    for (size_t i = 0; i < count; ++i) {
        if (!KeepDates(nodes[i], &m_dates[i * kDatesPerNode])) {
            ForgetCalculation();
            return false;
        }
    }
    m_print.resize(count);
    m_duration.resize(count);
    m_finishInCalendarTime.resize(count);
    // Vertices beyond the nodes are the roll-up ones: 13 vertices for 10 nodes make room for 3
    // carries.
    m_carry.resize(static_cast<size_t>(graph.VertexCount()) - count);
    for (size_t i = 0; i < count; ++i) {
        const int node = static_cast<int>(i);
        // The nodes have their dates by now, which the print ignores. Their work, costs and actual
        // values must still be as they came in; if a roll-up had already written them, the next
        // input would not match.
        m_print[i] = PrintOf(nodes[i]);
        m_duration[i] = nodes[i].duration;
        m_finishInCalendarTime[i] = passes.FinishInCalendarTime(node) ? 1 : 0;
        if (const int slot = SummarySlot(graph, node, count); slot >= 0)
            m_carry[static_cast<size_t>(slot)] = passes.SummaryCarry(node);
    }
    m_place.resize(static_cast<size_t>(graph.VertexCount()));
    const std::vector<int>& order = graph.Order();
    // Turns the order around, from position to vertex into vertex to position: the order 2, 0, 1
    // gives vertex 2 place 0, vertex 0 place 1 and vertex 1 place 2.
    for (size_t i = 0; i < order.size(); ++i)
        m_place[static_cast<size_t>(order[i])] = static_cast<int>(i);
    m_linksPrint = PrintOf(links);
    m_linkCount = links.size();
    m_keys.resize(count);
    for (size_t i = 0; i < count; ++i)
        m_keys[i] = nodes[i].key;
    // A copy, so that Holds can compare with the calendar as it was even after the caller changes
    // its own.
    m_calendar = std::make_unique<CCalendar>(calendar);
    m_options = options;
    m_finish = passes.BackwardPassDate();
    m_kept = true;
    return true;
}

void CKeptSchedule::KeepGraph(std::unique_ptr<CScheduleGraph> graph)
{
    m_graph = std::move(graph);
    // When Keep failed or was not called since the last TakeGraph, the graph has no calculation to
    // go with, and it is dropped together with the links.
    if (!m_kept)
        Clear();
}

std::unique_ptr<CScheduleGraph> CKeptSchedule::TakeGraph()
{
    // Restoring and updating need the graph to match summaries with their carries, so the
    // calculation no longer counts as kept once the graph leaves. It takes a new Keep, then
    // KeepGraph, to hold one again.
    m_kept = false;
    return std::move(m_graph);
}

bool CKeptSchedule::Holds(const std::vector<CScheduleNode>& nodes, const std::vector<CScheduleLink>& links,
                          const CCalendar& calendar, const CScheduleOptions& options,
                          std::vector<int>& edited, const std::vector<int>* only) const
{
    // Filled as the nodes are checked, so after a false result it may hold part of a list and
    // means nothing.
    edited.clear();
    if (!IsKept() || nodes.size() != m_print.size() || links.size() != m_linkCount ||
        !SameOptions(options, m_options) || !(calendar == *m_calendar))
        return false;
    const auto holds = [&](size_t i) {
        const CScheduleNode& node = nodes[i];
        if (!IsInput(node) || PrintOf(node) != m_print[i])
            return false;
        // A changed duration is the one difference accepted; the node is listed for recalculation.
        if (node.duration != m_duration[i])
            edited.push_back(static_cast<int>(i));
        return true;
    };
    if (only != nullptr) {
        // The caller vouches for the nodes not listed: they are not looked at, and a change in one
        // of them goes unnoticed.
        for (const int node : *only)
            if (!holds(static_cast<size_t>(node)))
                return false;
        // The list may come in any order, while the full walk below yields ascending positions by
        // itself.
        std::sort(edited.begin(), edited.end());
    } else {
        for (size_t i = 0; i < nodes.size(); ++i)
            if (!holds(i))
                return false;
    }
    // The list handed out by AdoptLinks is known by its address, which saves printing every link
    // again.
    return &links == &m_links || PrintOf(links) == m_linksPrint;
}

void CKeptSchedule::RestoreDates(std::vector<CScheduleNode>& nodes, const std::vector<int>* only) const
{
    const auto restore = [&](size_t i) {
        CScheduleNode& node = nodes[i];
        const double* dates = &m_dates[i * kDatesPerNode];
        node.earlyStart = COleDateTime(dates[0]);
        node.earlyFinish = COleDateTime(dates[1]);
        node.lateStart = COleDateTime(dates[2]);
        node.lateFinish = COleDateTime(dates[3]);
    };
    if (only == nullptr) {
        for (size_t i = 0; i < nodes.size(); ++i)
            restore(i);
        return;
    }
    for (const int node : *only)
        restore(static_cast<size_t>(node));
    // A summary with tasks has its carry at its roll-up vertex (SummarySlot).
    for (size_t slot = 0; slot < m_carry.size(); ++slot) {
        // The reverse of SummarySlot: with 10 nodes, slot 2 is vertex 12, and the graph names its
        // summary. These summaries are restored whether listed or not, and their duration is set
        // to 0, which the full walk above does not do.
        const auto summary = static_cast<size_t>(m_graph->NodeOf(static_cast<int>(nodes.size() + slot)));
        restore(summary);
        nodes[summary].duration = 0;
    }
}

void CKeptSchedule::Restore(std::vector<CScheduleNode>& nodes, CSchedulePasses& passes,
                            const std::vector<int>* only) const
{
    RestoreDates(nodes, only);
    const size_t count = nodes.size();
    // Few nodes have theirs counted in calendar time: they are searched for
    // rather than each node looked at.
    const char* const flags = m_finishInCalendarTime.data();
    const char* const end = flags + count;
    // Looks for the exact byte 1, so Keep and Update must store the flag as 1 and not as some
    // other non-zero value. Only set flags are passed on; passes must therefore come with the
    // others unset. After a hit on the last node the remaining length is 0 and the search ends.
    for (const char* at = flags; (at = static_cast<const char*>(std::memchr(at, 1, end - at))) != nullptr;
         ++at)
        passes.SetFinishInCalendarTime(static_cast<int>(at - flags), true);
    for (size_t slot = 0; slot < m_carry.size(); ++slot)
        passes.SetSummaryCarry(m_graph->NodeOf(static_cast<int>(count + slot)), m_carry[slot]);
}

// Takes a summary back to its input by filling a fresh node with the values that are its own.
// Whatever is not copied here, such as dates, duration, work and actual values, falls back to the
// defaults, so a new input field of a summary has to be added.
void CKeptSchedule::ResetSummary(CScheduleNode& node)
{
    CScheduleNode input;
    input.displayIndex = node.displayIndex;
    input.key = node.key;
    input.outlineLevel = node.outlineLevel;
    input.summary = true;
    input.constraintType = node.constraintType;
    input.calendar = node.calendar;
    const CScheduleNodeExtra& left = node.Extra();
    CScheduleNodeExtra extra;
    extra.fixedCost = left.fixedCost;
    extra.fixedCostAccrual = left.fixedCostAccrual;
    extra.constraintDate = left.constraintDate;
    input.SetExtra(extra);
    // Must come last, as left refers into the node that is replaced here.
    node = std::move(input);
}

// Writes the listed nodes over their kept values; the graph must be back in place. Prints stay as
// they are, because an edit that Holds accepts changes only the duration, which they leave out. On
// false the nodes listed before the failing one are already overwritten, so the store no longer
// reflects a single calculation.
bool CKeptSchedule::Update(const std::vector<CScheduleNode>& nodes, const std::vector<int>& listed,
                           const CSchedulePasses& passes)
{
    // In locals: a date written could be any of the vectors' own fields to
    // the compiler, which would read them all again for the next node.
    double* const dates = m_dates.data();
    int* const durations = m_duration.data();
    char* const inCalendarTime = m_finishInCalendarTime.data();
    const CScheduleGraph& graph = *m_graph;
    for (const int index : listed) {
        const auto at = static_cast<size_t>(index);
        if (!KeepDates(nodes[at], dates + at * kDatesPerNode))
            return false;
        durations[at] = nodes[at].duration;
        inCalendarTime[at] = passes.FinishInCalendarTime(index) ? 1 : 0;
        if (const int slot = SummarySlot(graph, index, nodes.size()); slot >= 0)
            m_carry[static_cast<size_t>(slot)] = passes.SummaryCarry(index);
    }
    return true;
}

void CKeptSchedule::KeepRolledUp(const std::vector<CScheduleNode>& nodes)
{
    if (!m_kept)
        return;
    // The two vectors run in step: m_rolledUp[i] is the whole node at position m_summaries[i].
    // Positions are added in ascending order, which the merges in the other two methods depend on.
    m_summaries.clear();
    m_rolledUp.clear();
    for (size_t i = 0; i < nodes.size(); ++i) {
        if (nodes[i].summary) {
            m_summaries.push_back(static_cast<int>(i));
            m_rolledUp.push_back(nodes[i]);
        }
    }
}

void CKeptSchedule::KeepRolledUp(const std::vector<CScheduleNode>& nodes, const std::vector<int>& summaries)
{
    // Both in display order: each is looked for after the one before, and
    // a large share of them is listed.
    auto at = m_summaries.begin();
    // The list must be ascending, since the search never goes back. With summaries 0, 4, 9 kept
    // and 4, 9 listed, it stops at entry 1 and then at entry 2. A listed node that was not kept as
    // a summary is passed over.
    for (const int node : summaries) {
        while (at != m_summaries.end() && *at < node)
            ++at;
        if (at == m_summaries.end())
            break;
        if (*at == node)
            m_rolledUp[static_cast<size_t>(at - m_summaries.begin())] = nodes[static_cast<size_t>(node)];
    }
}

void CKeptSchedule::RestoreRolledUp(std::vector<CScheduleNode>& nodes, const std::vector<int>& except) const
{
    auto skip = except.begin();
    // The exceptions must be ascending too. With summaries 0, 4, 9 kept and 4 excepted, nodes 0
    // and 9 are replaced whole, dates and duration included, and node 4 stays as the caller has
    // it.
    for (size_t i = 0; i < m_summaries.size(); ++i) {
        const int node = m_summaries[i];
        while (skip != except.end() && *skip < node)
            ++skip;
        if (skip == except.end() || *skip != node)
            nodes[static_cast<size_t>(node)] = m_rolledUp[i];
    }
}

bool CKeptSchedule::SameKeys(const std::vector<CScheduleNode>& nodes) const
{
    if (!IsKept() || nodes.size() != m_keys.size())
        return false;
    // Compares position by position, so the same keys in another order count as different: the
    // kept arrays are addressed by position. Nothing but the keys is checked here.
    for (size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i].key != m_keys[i])
            return false;
    return true;
}
