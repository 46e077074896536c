#pragma once

#include "model/schedule/ScheduleNode.h"

#include <cstdint>
#include <vector>

// The order in which the passes visit a project, built once per
// calculation in time linear in tasks plus links.
//
// Every task is a vertex; a summary task with children is two: its entry,
// through which links into the summary reach its children ("B follows
// summary S" holds every task of S back), and its roll-up, which takes the
// earliest start and latest finish of its children and through which links
// out of the summary leave ("C follows S" waits for S's last child). Edges
// run from what a forward pass must know first to what it computes next:
//
//     predecessor's roll-up -> successor's entry      (a link)
//     summary's entry -> child's entry                 (the child inherits)
//     child's roll-up -> summary's roll-up             (the summary rolls up)
//
// For a task without children entry and roll-up are the same vertex. The
// backward pass walks the same edges against their direction: the roll-up
// of a summary then gathers the bounds of its successors for its children,
// and its entry rolls up their late dates.
//
// Vertices caught in a loop of edges (a strongly connected component with
// more than one vertex, or a task linked to itself) ignore the edges among
// themselves; everything around the loop is scheduled as usual.
class CScheduleGraph
{
public:
    enum class EdgeKind : std::uint8_t { Link, Inherit, RollUp };
    // One edge as the passes read it, made from the graph's adjacency as
    // they go: each vertex keeps its edges as the vertex at the other end
    // and a packed tag, eight bytes an edge a direction, and a link is read
    // from the caller's list instead of copied into every edge.
    struct Edge {
        int from = 0, to = 0;
        EdgeKind kind = EdgeKind::Link;
        bool counts = true;                  // false between two vertices of one loop
        const CScheduleLink* link = nullptr; // for EdgeKind::Link
        const CScheduleLink& Link() const { return *link; }
    };

    // Links whose ends are not valid node indexes are left out. The links
    // are not copied: they must outlive the graph.
    CScheduleGraph(const std::vector<CScheduleNode>& nodes, const std::vector<CScheduleLink>& links);

    int VertexCount() const { return static_cast<int>(m_vertexNode.size()); }
    int NodeCount() const { return static_cast<int>(m_rollUp.size()); }
    // Entry and roll-up vertex of a node (the same without children).
    int Entry(int node) const { return node; }
    int RollUp(int node) const { return m_rollUp[node]; }
    int NodeOf(int vertex) const { return m_vertexNode[vertex]; }
    bool IsEntryOnly(int vertex) const { return vertex != RollUp(NodeOf(vertex)); }
    bool IsRollUpOnly(int vertex) const { return vertex >= static_cast<int>(m_rollUp.size()); }

    // Vertices in forward order: every edge's source before its target,
    // except for the edges inside a loop.
    const std::vector<int>& Order() const { return m_order; }
    // The vertex at the other end of an edge and its tag: the link's index
    // (for a link) above the kind and whether the edge counts.
    struct SAdjacent
    {
        int other = 0;
        std::uint32_t tag = 0;
    };
    // The edges into or out of one vertex, made as they are read.
    class EdgeIterator
    {
    public:
        EdgeIterator(const CScheduleGraph& graph, const SAdjacent* at, int vertex, bool into)
            : m_graph(&graph), m_at(at), m_vertex(vertex), m_into(into)
        {
        }
        Edge operator*() const { return m_graph->MakeEdge(*m_at, m_vertex, m_into); }
        EdgeIterator& operator++()
        {
            ++m_at;
            return *this;
        }
        bool operator==(const EdgeIterator& other) const { return m_at == other.m_at; }
        bool operator!=(const EdgeIterator& other) const { return m_at != other.m_at; }

    private:
        const CScheduleGraph* m_graph;
        const SAdjacent* m_at;
        int m_vertex;
        bool m_into;
    };
    struct EdgeRange
    {
        EdgeIterator first, last;
        EdgeIterator begin() const { return first; }
        EdgeIterator end() const { return last; }
    };
    // The edges into and out of a vertex, in link order.
    EdgeRange EdgesInto(int vertex) const { return EdgesOf(m_inStart, m_inEdges, vertex, true); }
    EdgeRange EdgesFrom(int vertex) const { return EdgesOf(m_outStart, m_outEdges, vertex, false); }
    // False for an edge between two vertices of one loop.
    static bool Counts(const Edge& edge) { return edge.counts; }

    template <typename T> struct Range
    {
        const T* first;
        const T* last;
        const T* begin() const { return first; }
        const T* end() const { return last; }
    };
    // The children of a node, in display order, and the summary a node
    // belongs to (-1 for none).
    Range<int> Children(int node) const { return RangeOf(m_childStart, m_children, node); }
    int Parent(int node) const { return m_parent[node]; }
    // Nodes caught in a loop, in display order.
    const std::vector<int>& LoopNodes() const { return m_loopNodes; }

private:
    template <typename T>
    static Range<T> RangeOf(const std::vector<int>& start, const std::vector<T>& items, int index)
    {
        const T* data = items.data();
        return {data + start[index], data + start[index + 1]};
    }
    EdgeRange EdgesOf(const std::vector<int>& start, const std::vector<SAdjacent>& edges, int vertex,
                      bool into) const
    {
        const SAdjacent* data = edges.data();
        return {{*this, data + start[vertex], vertex, into}, {*this, data + start[vertex + 1], vertex, into}};
    }
    Edge MakeEdge(const SAdjacent& adjacent, int vertex, bool into) const;
    static std::uint32_t Tag(int link, EdgeKind kind)
    {
        return static_cast<std::uint32_t>(link) << kLinkShift | static_cast<std::uint32_t>(kind) | kCounts;
    }
    template <typename Visit> void ForEachEdge(Visit&& visit) const;
    void BuildAdjacency();
    void FindLoopsAndOrder();
    void OrderComponents(const std::vector<int>& componentOf, const std::vector<int>& members,
                         const std::vector<int>& start);

    static constexpr std::uint32_t kKindMask = 3, kCounts = 4;
    static constexpr int kLinkShift = 3;

    const std::vector<CScheduleLink>* m_links; // not owned
    std::vector<int> m_rollUp;     // per node
    std::vector<int> m_vertexNode; // per vertex
    // The edges by target and by source.
    std::vector<int> m_inStart, m_outStart;
    std::vector<SAdjacent> m_inEdges, m_outEdges;
    std::vector<int> m_childStart, m_children, m_parent;
    std::vector<int> m_order;
    std::vector<int> m_loopNodes;
};
