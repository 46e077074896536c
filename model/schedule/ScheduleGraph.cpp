#include "model/schedule/ScheduleGraph.h"

#include <algorithm>
#include <climits>

CScheduleGraph::CScheduleGraph(const std::vector<CScheduleNode>& nodes,
                               const std::vector<CScheduleLink>& links)
    : m_links(&links)
{
    const int count = static_cast<int>(nodes.size());

    // Parents from the outline levels: the nearest earlier row that is shallower.
    std::vector<int>& parent = m_parent;
    parent.assign(nodes.size(), -1);
    std::vector<int> open;
    for (int i = 0; i < count; ++i) {
        while (!open.empty() && nodes[open.back()].outlineLevel >= nodes[i].outlineLevel)
            open.pop_back();
        if (!open.empty() && nodes[open.back()].summary)
            parent[i] = open.back();
        open.push_back(i);
    }
    m_childStart.assign(nodes.size() + 1, 0);
    for (const int p : parent)
        if (p >= 0)
            ++m_childStart[p + 1];
    for (size_t i = 1; i < m_childStart.size(); ++i)
        m_childStart[i] += m_childStart[i - 1];
    m_children.resize(m_childStart.back());
    std::vector<int> fill(m_childStart.begin(), m_childStart.end() - 1);
    for (int i = 0; i < count; ++i)
        if (const int p = parent[i]; p >= 0)
            m_children[fill[p]++] = i;

    m_rollUp.resize(nodes.size());
    m_vertexNode.resize(nodes.size());
    for (int i = 0; i < count; ++i) {
        m_vertexNode[i] = i;
        m_rollUp[i] = i;
    }
    for (int i = 0; i < count; ++i) {
        if (Children(i).begin() == Children(i).end())
            continue;
        m_rollUp[i] = static_cast<int>(m_vertexNode.size());
        m_vertexNode.push_back(i);
    }

    BuildAdjacency();
    FindLoopsAndOrder();
}

CScheduleGraph::Edge CScheduleGraph::MakeEdge(const SAdjacent& adjacent, int vertex, bool into) const
{
    Edge edge;
    edge.from = into ? adjacent.other : vertex;
    edge.to = into ? vertex : adjacent.other;
    edge.kind = static_cast<EdgeKind>(adjacent.tag & kKindMask);
    edge.counts = (adjacent.tag & kCounts) != 0;
    if (edge.kind == EdgeKind::Link)
        edge.link = &(*m_links)[adjacent.tag >> kLinkShift];
    return edge;
}

// Every edge in edge order (the links in link order, then each summary's
// inherit and roll-up edges child by child), handed to visit as its source,
// target and tag. Links whose ends are not valid node indexes are left out.
template <typename Visit> void CScheduleGraph::ForEachEdge(Visit&& visit) const
{
    const int count = static_cast<int>(m_rollUp.size());
    const std::vector<CScheduleLink>& links = *m_links;
    for (size_t l = 0; l < links.size(); ++l) {
        const CScheduleLink& link = links[l];
        if (link.predecessor < 0 || link.predecessor >= count || link.successor < 0 || link.successor >= count)
            continue;
        visit(RollUp(link.predecessor), Entry(link.successor), Tag(static_cast<int>(l), EdgeKind::Link));
    }
    for (int i = 0; i < count; ++i) {
        for (const int child : Children(i)) {
            visit(Entry(i), Entry(child), Tag(0, EdgeKind::Inherit));
            visit(RollUp(child), RollUp(i), Tag(0, EdgeKind::RollUp));
        }
    }
}

// Counting sorts by target and by source keep each vertex's edges in edge
// order. The edges are made twice, once to count and once to place, rather
// than kept in a third list: on a large project that list costs more in
// memory traffic than making an edge again.
void CScheduleGraph::BuildAdjacency()
{
    const size_t vertices = m_vertexNode.size();
    m_inStart.assign(vertices + 1, 0);
    m_outStart.assign(vertices + 1, 0);
    ForEachEdge([this](int from, int to, std::uint32_t) {
        ++m_inStart[to + 1];
        ++m_outStart[from + 1];
    });
    for (size_t v = 1; v <= vertices; ++v) {
        m_inStart[v] += m_inStart[v - 1];
        m_outStart[v] += m_outStart[v - 1];
    }
    const auto edgeCount = static_cast<size_t>(m_inStart[vertices]);
    m_inEdges.resize(edgeCount);
    m_outEdges.resize(edgeCount);
    std::vector<int> inFill(m_inStart.begin(), m_inStart.end() - 1);
    std::vector<int> outFill(m_outStart.begin(), m_outStart.end() - 1);
    ForEachEdge([&](int from, int to, std::uint32_t tag) {
        m_inEdges[inFill[to]++] = {from, tag};
        m_outEdges[outFill[from]++] = {to, tag};
    });
}

// Tarjan's strongly connected components without recursion, so that a long
// chain of tasks cannot overflow the stack. Components come out targets
// first; their reverse is a forward order.
void CScheduleGraph::FindLoopsAndOrder()
{
    const int vertices = VertexCount();
    std::vector<int> index(vertices, -1), low(vertices, 0);
    std::vector<char> onStack(vertices, 0);
    std::vector<int> stack;
    struct Frame {
        int vertex;
        int next; // in m_outEdges
    };
    std::vector<Frame> frames;
    // The components one after the other, targets first: component c is
    // members[start[c]] up to members[start[c + 1]].
    std::vector<int> members, start{0};
    members.reserve(vertices);
    std::vector<int> componentOf(vertices, -1);
    int counter = 0;

    for (int root = 0; root < vertices; ++root) {
        if (index[root] >= 0)
            continue;
        const auto visit = [&](int v) {
            index[v] = low[v] = counter++;
            stack.push_back(v);
            onStack[v] = 1;
            frames.push_back({v, m_outStart[v]});
        };
        visit(root);
        while (!frames.empty()) {
            Frame& frame = frames.back();
            const int v = frame.vertex;
            if (frame.next != m_outStart[v + 1]) {
                const int w = m_outEdges[static_cast<size_t>(frame.next++)].other;
                if (index[w] < 0)
                    visit(w);
                else if (onStack[w])
                    low[v] = std::min(low[v], index[w]);
                continue;
            }
            frames.pop_back();
            if (!frames.empty()) {
                const int caller = frames.back().vertex;
                low[caller] = std::min(low[caller], low[v]);
            }
            if (low[v] != index[v])
                continue;
            int w = -1;
            do {
                w = stack.back();
                stack.pop_back();
                onStack[w] = 0;
                componentOf[w] = static_cast<int>(start.size()) - 1;
                members.push_back(w);
            } while (w != v);
            start.push_back(static_cast<int>(members.size()));
        }
    }

    std::vector<char> cyclic(start.size() - 1, 0); // per component: a loop
    // Every edge starts out counting; those inside one component stop.
    for (int v = 0; v < vertices; ++v) {
        for (int e = m_outStart[v]; e < m_outStart[v + 1]; ++e) {
            SAdjacent& edge = m_outEdges[static_cast<size_t>(e)];
            if (componentOf[v] == componentOf[edge.other]) {
                edge.tag &= ~kCounts;
                cyclic[componentOf[v]] = 1;
            }
        }
        for (int e = m_inStart[v]; e < m_inStart[v + 1]; ++e) {
            SAdjacent& edge = m_inEdges[static_cast<size_t>(e)];
            if (componentOf[v] == componentOf[edge.other])
                edge.tag &= ~kCounts;
        }
    }

    std::vector<char> inLoop(m_rollUp.size(), 0);
    for (size_t c = 0; c < cyclic.size(); ++c)
        if (cyclic[c])
            for (int m = start[c]; m < start[c + 1]; ++m)
                inLoop[NodeOf(members[m])] = 1;
    for (size_t node = 0; node < inLoop.size(); ++node)
        if (inLoop[node])
            m_loopNodes.push_back(static_cast<int>(node));

    OrderComponents(componentOf, members, start);
}

// Any order of the components that respects the edges would do; this one
// stays close to display order, so that the passes walk the tasks' memory
// mostly front to back. A sweep goes down the rows (each row's entry, then
// its roll-up); a component is emitted when the sweep reaches it and nothing
// it waits for is left, or, when the sweep has passed it already, as soon as
// its last predecessor is emitted. Each component and edge is handled once.
void CScheduleGraph::OrderComponents(const std::vector<int>& componentOf, const std::vector<int>& members,
                                     const std::vector<int>& start)
{
    const size_t components = start.size() - 1;
    std::vector<int> waiting(components, 0);
    for (const SAdjacent& edge : m_outEdges)
        if ((edge.tag & kCounts) != 0)
            ++waiting[componentOf[edge.other]];
    // Sweep positions: row i's entry is 2i, its roll-up 2i + 1; a component
    // sits at its first member's position.
    const auto position = [this](int vertex) { return 2 * NodeOf(vertex) + (IsRollUpOnly(vertex) ? 1 : 0); };
    std::vector<int> first(components, INT_MAX);
    for (int v = 0; v < VertexCount(); ++v)
        first[componentOf[v]] = std::min(first[componentOf[v]], position(v));

    m_order.clear();
    m_order.reserve(VertexCount());
    std::vector<char> emitted(components, 0);
    std::vector<int> ready;
    const auto emitFrom = [&](int component, int sweep) {
        ready.push_back(component);
        emitted[component] = 1;
        while (!ready.empty()) {
            const int c = ready.back();
            ready.pop_back();
            for (int m = start[c]; m < start[c + 1]; ++m) {
                m_order.push_back(members[m]);
                for (const Edge& edge : EdgesFrom(members[m])) {
                    const int next = componentOf[edge.to];
                    if (edge.counts && --waiting[next] == 0 && first[next] <= sweep && !emitted[next]) {
                        emitted[next] = 1;
                        ready.push_back(next);
                    }
                }
            }
        }
    };
    for (int node = 0; node < static_cast<int>(m_rollUp.size()); ++node) {
        for (const int vertex : {Entry(node), RollUp(node)}) {
            const int c = componentOf[vertex];
            if (!emitted[c] && waiting[c] == 0 && first[c] == position(vertex))
                emitFrom(c, position(vertex));
        }
    }
}
