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

class CRedo
{
public:
    // The nodes that move are listed into movedNodes, in the order they move.
    CRedo(std::vector<CScheduleNode>& nodes, CKeptSchedule& kept, CSchedulePasses& passes,
          std::vector<int>& movedNodes)
        : m_kept(kept), m_graph(kept.Graph()), m_passes(passes), m_marks(kept.VertexMarks()),
          m_moved(kept.NodeMarks()), m_movedNodes(movedNodes)
    {
        m_marks.assign(static_cast<size_t>(m_graph.VertexCount()), 0);
        m_moved.assign(nodes.size(), 0);
        // Room for every node at once, as each is listed once: half a large
        // plan may move, and a push_back a node would cost as much as the
        // rest of its listing.
        m_movedNodes.resize(nodes.size());
    }

    // A vertex to redo before the pass, which starts or ends at the first
    // or last marked in the order.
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
            m_movedNodes[m_movedCount++] = node;
        }
    }

    // Each marked vertex after the first in the order, redone; what reads a
    // vertex that moved is marked in turn: it comes later in the order.
    // (The marks and the order are held in locals: a mark written could be
    // any byte to the compiler, which would read the vectors again.)
    void Forward(const COleDateTime& passDate)
    {
        char* const marks = m_marks.data();
        const int* const order = m_graph.Order().data();
        const int count = static_cast<int>(m_graph.Order().size());
        for (int place = m_first; place < count; ++place) {
            const int vertex = order[place];
            if (marks[vertex] == 0)
                continue;
            marks[vertex] = 0;
            if (!m_passes.RedoForwardVertex(vertex, passDate))
                continue;
            Moved(m_graph.NodeOf(vertex));
            for (const CScheduleGraph::Edge& edge : m_graph.EdgesFrom(vertex))
                if (CScheduleGraph::Counts(edge))
                    marks[edge.to] = 1;
        }
    }

    void Backward(const COleDateTime& passDate)
    {
        char* const marks = m_marks.data();
        const int* const order = m_graph.Order().data();
        for (int place = m_last; place >= 0; --place) {
            const int vertex = order[place];
            if (marks[vertex] == 0)
                continue;
            marks[vertex] = 0;
            if (!m_passes.RedoBackwardVertex(vertex, passDate))
                continue;
            Moved(m_graph.NodeOf(vertex));
            for (const CScheduleGraph::Edge& edge : m_graph.EdgesInto(vertex))
                if (CScheduleGraph::Counts(edge))
                    marks[edge.from] = 1;
        }
    }

    // The nodes that moved forward, redone backward: the last of them in
    // the order is the roll-up of one (a task's one vertex, or a summary's
    // roll-up, which comes after its entry).
    void StartBackward()
    {
        char* const marks = m_marks.data();
        int last = -1;
        for (size_t i = 0; i < m_movedCount; ++i) {
            const int node = m_movedNodes[i];
            const int rollUp = m_graph.RollUp(node);
            marks[m_graph.Entry(node)] = 1;
            marks[rollUp] = 1;
            last = std::max(last, m_kept.Place(rollUp));
        }
        m_last = last;
    }
    // The list of the nodes that moved, cut to them.
    void EndMoved() { m_movedNodes.resize(m_movedCount); }
    std::vector<char>& MovedMarks() { return m_moved; }

private:
    CKeptSchedule& m_kept;
    const CScheduleGraph& m_graph;
    CSchedulePasses& m_passes;
    std::vector<char>& m_marks;     // per vertex: to be redone
    std::vector<char>& m_moved;     // per node: in m_movedNodes
    std::vector<int>& m_movedNodes; // the first m_movedCount
    size_t m_movedCount = 0;
    int m_first = INT_MAX, m_last = -1;
};

} // namespace

bool RedoKeptPasses(std::vector<CScheduleNode>& nodes, CKeptSchedule& kept, CSchedulePasses& passes,
                    const std::vector<int>& edited, std::vector<int>& changed, std::vector<int>& rolledUp)
{
    const CScheduleGraph& graph = kept.Graph();
    CRedo redo(nodes, kept, passes, changed);
    passes.SetNoLinksFromSummaryStarts();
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
        // A copy: a mark written could be any byte of it to the compiler.
        const COleDateTime earlier = finish < kept.Finish() ? finish : kept.Finish();
        const COleDateTime* const bounds = kept.LinkBounds().data();
        const int count = static_cast<int>(nodes.size());
        for (int node = 0; node < count; ++node)
            if (CSchedulePasses::ReadsPassDate(bounds[node], earlier) && graph.RollUp(node) == node)
                redo.MarkNode(node);
    }
    redo.Backward(finish);
    redo.EndMoved();
    if (passes.SteppedBack() || passes.LinkDateFailed())
        return false;

    // A date that could not be computed fails the calculation, which says so.
    if (!kept.Update(nodes, changed, passes))
        return false;
    kept.SetFinish(finish);
    // Results: the nodes that moved or were edited, their predecessors, and
    // every summary above any of those.
    std::vector<char>& marked = redo.MovedMarks();
    char* const marks = marked.data();
    // Whether the node was listed only now.
    const auto add = [&](int node) {
        if ((marks[node] & kListed) != 0)
            return false;
        marks[node] |= kListed;
        changed.push_back(node);
        return true;
    };
    const size_t moved = changed.size();
    // A summary rolls up its tasks' dates, durations and fields alone: only
    // those above a node that moved or was edited come to other values.
    // Each is listed as it is found, the moved nodes' summaries with them.
    rolledUp.clear();
    for (size_t i = 0; i < moved; ++i) {
        const int node = changed[i];
        int summary = nodes[static_cast<size_t>(node)].summary ? node : graph.Parent(node);
        for (; summary >= 0 && (marks[summary] & kRolledUp) == 0; summary = graph.Parent(summary)) {
            marks[summary] |= kRolledUp;
            rolledUp.push_back(summary);
            add(summary);
        }
    }
    std::sort(rolledUp.begin(), rolledUp.end());
    // The predecessors, and the summaries above them up to one listed already.
    for (size_t i = 0; i < moved; ++i)
        for (const CScheduleGraph::Edge& edge : graph.EdgesInto(graph.Entry(changed[i])))
            if (edge.kind == CScheduleGraph::EdgeKind::Link)
                for (int node = edge.Link().predecessor; node >= 0 && add(node); node = graph.Parent(node)) {
                }
    // In display order: a long list is read off its marks (as many as it
    // holds), one look at each node, where sorting it would cost many.
    if (changed.size() > marked.size() / kSortedListShare) {
        int* listed = changed.data();
        for (int node = 0; node < static_cast<int>(marked.size()); ++node)
            if ((marks[node] & kListed) != 0)
                *listed++ = node;
    } else {
        std::sort(changed.begin(), changed.end());
    }
    return true;
}
