#include "model/schedule/ScheduleIncrement.h"

#include "model/schedule/KeptSchedule.h"
#include "model/schedule/ScheduleGraph.h"
#include "model/schedule/SchedulePasses.h"

#include <algorithm>
#include <climits>

namespace {

// A list of changed nodes longer than this share of all nodes is put in
// order by a pass over them rather than sorted.
constexpr size_t kSortedListShare = 16;

// What a node's mark says once the passes are redone: listed among the
// changed nodes, and rolled up again (a summary).
constexpr char kListed = 1, kRolledUp = 2;

// What one vertex of a pass hands on, to tell whether redoing it changed anything.
struct SForwardState
{
    COleDateTime earlyStart, earlyFinish, bound;
};

struct SBackwardState
{
    COleDateTime lateStart, lateFinish, bound, lateReach;
    bool inCalendarTime = false;
};

bool Same(const COleDateTime& a, const COleDateTime& b)
{
    return a.GetStatus() == b.GetStatus() && a.m_dt == b.m_dt;
}

bool Same(const SForwardState& a, const SForwardState& b)
{
    return Same(a.earlyStart, b.earlyStart) && Same(a.earlyFinish, b.earlyFinish) && Same(a.bound, b.bound);
}

bool Same(const SBackwardState& a, const SBackwardState& b)
{
    return Same(a.lateStart, b.lateStart) && Same(a.lateFinish, b.lateFinish) && Same(a.bound, b.bound) &&
           Same(a.lateReach, b.lateReach) && a.inCalendarTime == b.inCalendarTime;
}

class CRedo
{
public:
    CRedo(std::vector<CScheduleNode>& nodes, CKeptSchedule& kept, CSchedulePasses& passes)
        : m_nodes(nodes), m_kept(kept), m_graph(kept.Graph()), m_passes(passes), m_marks(kept.VertexMarks()),
          m_moved(kept.NodeMarks())
    {
        m_marks.assign(static_cast<size_t>(m_graph.VertexCount()), 0);
        m_moved.assign(nodes.size(), 0);
    }

    void Mark(int vertex)
    {
        m_marks[static_cast<size_t>(vertex)] = 1;
        m_first = std::min(m_first, m_kept.Place(vertex));
        m_last = std::max(m_last, m_kept.Place(vertex));
    }
    void MarkNode(int node)
    {
        Mark(m_graph.Entry(node));
        Mark(m_graph.RollUp(node));
    }
    void Moved(int node)
    {
        if (m_moved[static_cast<size_t>(node)] == 0) {
            m_moved[static_cast<size_t>(node)] = kListed;
            m_movedNodes.push_back(node);
        }
    }

    // Each marked vertex after the first in the order, redone; what reads a
    // vertex that changed is marked in turn.
    void Forward(const COleDateTime& passDate)
    {
        const std::vector<int>& order = m_graph.Order();
        for (int place = m_first; place < static_cast<int>(order.size()); ++place) {
            const int vertex = order[static_cast<size_t>(place)];
            if (m_marks[static_cast<size_t>(vertex)] == 0)
                continue;
            m_marks[static_cast<size_t>(vertex)] = 0;
            const int index = m_graph.NodeOf(vertex);
            CScheduleNode& node = m_nodes[static_cast<size_t>(index)];
            const SForwardState before = ForwardState(index);
            // As a calculation's input comes: an early start of an earlier run takes part.
            if (!m_graph.IsRollUpOnly(vertex) && !m_graph.IsEntryOnly(vertex))
                node.earlyStart = node.earlyFinish = COleDateTime();
            m_passes.ForwardVertex(vertex, passDate);
            if (Same(before, ForwardState(index)))
                continue;
            Moved(index);
            for (const CScheduleGraph::Edge& edge : m_graph.EdgesFrom(vertex))
                if (CScheduleGraph::Counts(edge))
                    Mark(edge.to);
        }
    }

    void Backward(const COleDateTime& passDate)
    {
        const std::vector<int>& order = m_graph.Order();
        for (int place = m_last; place >= 0; --place) {
            const int vertex = order[static_cast<size_t>(place)];
            if (m_marks[static_cast<size_t>(vertex)] == 0)
                continue;
            m_marks[static_cast<size_t>(vertex)] = 0;
            const int index = m_graph.NodeOf(vertex);
            CScheduleNode& node = m_nodes[static_cast<size_t>(index)];
            const SBackwardState before = BackwardState(index);
            if (!m_graph.IsRollUpOnly(vertex) && !m_graph.IsEntryOnly(vertex)) {
                node.lateStart = node.lateFinish = COleDateTime();
                m_passes.SetFinishInCalendarTime(index, false);
            }
            m_passes.BackwardVertex(vertex, passDate);
            if (Same(before, BackwardState(index)))
                continue;
            Moved(index);
            for (const CScheduleGraph::Edge& edge : m_graph.EdgesInto(vertex))
                if (CScheduleGraph::Counts(edge))
                    Mark(edge.from);
        }
    }

    void StartBackward()
    {
        m_last = -1;
        for (const int node : m_movedNodes)
            MarkNode(node);
    }
    const std::vector<int>& MovedNodes() const { return m_movedNodes; }
    std::vector<char>& MovedMarks() { return m_moved; }

private:
    // Only a summary with tasks carries bounds: a task's read null.
    bool CarriesBounds(int index) const { return m_graph.RollUp(index) != index; }
    SForwardState ForwardState(int index) const
    {
        const CScheduleNode& node = m_nodes[static_cast<size_t>(index)];
        if (!CarriesBounds(index))
            return {node.earlyStart, node.earlyFinish, {}};
        return {node.earlyStart, node.earlyFinish, m_passes.SummaryCarry(index).forwardBound};
    }
    SBackwardState BackwardState(int index) const
    {
        const CScheduleNode& node = m_nodes[static_cast<size_t>(index)];
        if (!CarriesBounds(index))
            return {node.lateStart, node.lateFinish, {}, {}, m_passes.FinishInCalendarTime(index)};
        const CSchedulePasses::SSummaryCarry carry = m_passes.SummaryCarry(index);
        return {node.lateStart, node.lateFinish, carry.backwardBound, carry.lateReach,
                m_passes.FinishInCalendarTime(index)};
    }

    std::vector<CScheduleNode>& m_nodes;
    CKeptSchedule& m_kept;
    const CScheduleGraph& m_graph;
    CSchedulePasses& m_passes;
    std::vector<char>& m_marks; // per vertex: to be redone
    std::vector<char>& m_moved; // per node: in m_movedNodes
    std::vector<int> m_movedNodes;
    int m_first = INT_MAX, m_last = -1;
};

} // namespace

bool RedoKeptPasses(std::vector<CScheduleNode>& nodes, CKeptSchedule& kept, CSchedulePasses& passes,
                    const std::vector<int>& edited, std::vector<int>& changed, std::vector<int>& rolledUp)
{
    const CScheduleGraph& graph = kept.Graph();
    CRedo redo(nodes, kept, passes);
    // A task's successors read its duration too (a lag in percent of it).
    for (const int node : edited) {
        redo.Mark(graph.Entry(node));
        for (const CScheduleGraph::Edge& edge : graph.EdgesFrom(graph.RollUp(node)))
            if (CScheduleGraph::Counts(edge))
                redo.Mark(edge.to);
    }
    redo.Forward(kept.Options().projectStart);
    const COleDateTime finish = passes.BackwardPassDate();
    // Backward a task reads its own early dates, and its predecessors its duration.
    for (const int node : edited)
        redo.Moved(node);
    redo.StartBackward();
    for (const int node : edited)
        for (const CScheduleGraph::Edge& edge : graph.EdgesInto(graph.Entry(node)))
            if (CScheduleGraph::Counts(edge))
                redo.Mark(edge.from);
    // A moved finish reaches the tasks whose bound it replaces, before or after.
    if (!(finish == kept.Finish())) {
        const COleDateTime& earlier = finish < kept.Finish() ? finish : kept.Finish();
        const std::vector<COleDateTime>& bounds = kept.LinkBounds();
        for (int node = 0; node < static_cast<int>(nodes.size()); ++node)
            if (graph.RollUp(node) == node &&
                CSchedulePasses::ReadsPassDate(bounds[static_cast<size_t>(node)], earlier))
                redo.MarkNode(node);
    }
    redo.Backward(finish);
    if (passes.SteppedBack() || passes.LinkDateFailed())
        return false;

    // A date that could not be computed fails the calculation, which says so.
    for (const int node : redo.MovedNodes()) {
        const CScheduleNode& moved = nodes[static_cast<size_t>(node)];
        for (const COleDateTime* date :
             {&moved.earlyStart, &moved.earlyFinish, &moved.lateStart, &moved.lateFinish})
            if (!date->IsValid())
                return false;
    }
    for (const int node : redo.MovedNodes())
        kept.Update(nodes[static_cast<size_t>(node)], node, passes);
    kept.SetFinish(finish);
    // Results: the nodes that moved or were edited, their predecessors, and
    // every summary above any of those.
    std::vector<char>& marked = redo.MovedMarks();
    changed = redo.MovedNodes();
    const auto add = [&](int node) {
        if ((marked[static_cast<size_t>(node)] & kListed) == 0) {
            marked[static_cast<size_t>(node)] |= kListed;
            changed.push_back(node);
        }
    };
    const size_t moved = changed.size();
    // A summary rolls up its tasks' dates, durations and fields alone: only
    // those above a node that moved or was edited come to other values.
    rolledUp.clear();
    for (size_t i = 0; i < moved; ++i) {
        const int node = changed[i];
        int summary = nodes[static_cast<size_t>(node)].summary ? node : graph.Parent(node);
        for (; summary >= 0 && (marked[static_cast<size_t>(summary)] & kRolledUp) == 0;
             summary = graph.Parent(summary)) {
            marked[static_cast<size_t>(summary)] |= kRolledUp;
            rolledUp.push_back(summary);
        }
    }
    std::sort(rolledUp.begin(), rolledUp.end());
    for (size_t i = 0; i < moved; ++i)
        for (const CScheduleGraph::Edge& edge : graph.EdgesInto(graph.Entry(changed[i])))
            if (edge.kind == CScheduleGraph::EdgeKind::Link)
                add(edge.Link().predecessor);
    for (size_t i = 0; i < changed.size(); ++i)
        if (const int parent = graph.Parent(changed[i]); parent >= 0)
            add(parent);
    // In display order: a long list is read off its marks, one look at each
    // node, where sorting it would cost many.
    if (changed.size() > marked.size() / kSortedListShare) {
        changed.clear();
        for (size_t node = 0; node < marked.size(); ++node)
            if ((marked[node] & kListed) != 0)
                changed.push_back(static_cast<int>(node));
    } else {
        std::sort(changed.begin(), changed.end());
    }
    return true;
}
