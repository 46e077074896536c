#pragma once

#include "model/schedule/ScheduleNode.h"
#include "model/schedule/SchedulePasses.h"

#include <cstdint>
#include <memory>
#include <vector>

class CCalendar;
class CScheduleGraph;

// The last calculation of a project, kept between runs so that the next
// one, after an edit of task durations alone, redoes only the part of it
// the edit reaches (CScheduleEngine, RedoKeptPasses). What is kept is
// small: the graph, each vertex's place in its order and, per node, the four
// dates of the passes, the input duration and a print of the node's other
// inputs; per summary what the passes hand on to its tasks.
//
// Only a calculation that such a redo repeats exactly is kept: scheduled
// from the start with one critical path, without tasks as late as possible,
// loops, task calendars or links from a summary's start, every date whole
// and none of them stepped back.
class CKeptSchedule
{
public:
    CKeptSchedule();
    ~CKeptSchedule();
    CKeptSchedule(const CKeptSchedule&) = delete;
    CKeptSchedule& operator=(const CKeptSchedule&) = delete;

    bool IsKept() const { return m_kept && m_graph != nullptr; }
    void Clear();
    // A whole calculation starts here: the links are copied for its graph
    // to read (it does not copy them), and kept with it.
    const std::vector<CScheduleLink>& AdoptLinks(const std::vector<CScheduleLink>& links);

    // Whether the kept calculation is of these inputs but for the durations
    // of some tasks: those are listed in edited. Input dates must be null.
    // With only, the nodes not listed are the kept ones (TakeNodes), and the
    // kept links themselves stand for their own.
    bool Holds(const std::vector<CScheduleNode>& nodes, const std::vector<CScheduleLink>& links,
               const CCalendar& calendar, const CScheduleOptions& options, std::vector<int>& edited,
               const std::vector<int>* only = nullptr) const;
    // The nodes of the kept calculation as its caller last held them, their
    // results written, so that the next calculation after an edit builds
    // again only the nodes the edit wrote (and the summaries, which the
    // results change): while held here, each node's inputs are its task's.
    void KeepNodes(std::vector<CScheduleNode> nodes) { m_nodes = std::move(nodes); }
    std::vector<CScheduleNode> TakeNodes() { return std::move(m_nodes); }
    bool HasNodes() const { return IsKept() && !m_nodes.empty(); }
    // The summaries' nodes, in display order.
    const std::vector<int>& Summaries() const { return m_summaries; }
    int NodeCount() const { return static_cast<int>(m_nodes.size()); }
    std::uint32_t KeyOf(int node) const { return m_keys[static_cast<size_t>(node)]; }
    // A summary's node as its task gives it, from the node a calculation
    // left: of a summary a calculation writes its dates, duration, results
    // and every extra field but those it reads (its own fixed cost, their
    // accrual, a constraint's date).
    static void ResetSummary(CScheduleNode& node);
    // Whether a calculation of this graph can be kept (see above, but for
    // the dates, which Keep checks).
    static bool CanKeep(const std::vector<CScheduleNode>& nodes, const CScheduleGraph& graph,
                        const CScheduleOptions& options, bool taskCalendars);
    // Keeps the inputs and what the passes left; nodes as the passes left
    // them (before the roll-up). False, keeping nothing, when a date is not whole.
    bool Keep(const std::vector<CScheduleNode>& nodes, const std::vector<CScheduleLink>& links,
              const CScheduleGraph& graph, const CSchedulePasses& passes, const CCalendar& calendar,
              const CScheduleOptions& options);
    // The graph Keep was given (made over the adopted links), once the
    // calculation is done with it; without a kept calculation it goes.
    void KeepGraph(std::unique_ptr<CScheduleGraph> graph);
    // The kept graph, given up for a whole calculation of the same plan
    // (Holds matched, but the redo could not be made); its links stay.
    std::unique_ptr<CScheduleGraph> TakeGraph();

    // What a redo reads and updates.
    const CScheduleGraph& Graph() const { return *m_graph; }
    int Place(int vertex) const { return m_place[static_cast<size_t>(vertex)]; }
    const CScheduleOptions& Options() const { return m_options; }
    // The latest early finish, where the backward pass starts.
    const COleDateTime& Finish() const { return m_finish; }
    // Each task's bound of the backward pass (CSchedulePasses::RecordLinkBounds),
    // kept up to date by the passes that record into it.
    std::vector<COleDateTime>& LinkBounds() { return m_linkBounds; }
    void KeepLinkBounds(std::vector<COleDateTime> bounds) { m_linkBounds = std::move(bounds); }
    void SetFinish(const COleDateTime& finish) { m_finish = finish; }
    // Restores the passes' dates into the nodes, and their carry into the
    // passes. With only, the dates of those nodes and of the summaries with
    // tasks alone: the other kept nodes (TakeNodes) hold them already. Such
    // a summary may hold all a calculation wrote of it (its roll-up and
    // results, which the redo writes again): the passes read its dates
    // alone, and its duration, which is 0 until the roll-up.
    void Restore(std::vector<CScheduleNode>& nodes, CSchedulePasses& passes,
                 const std::vector<int>* only = nullptr) const;
    // The same dates into the nodes alone, the passes' carry left out: for
    // a calculation with nothing to redo, whose nodes are kept all the same.
    void RestoreDates(std::vector<CScheduleNode>& nodes, const std::vector<int>* only = nullptr) const;
    // Keeps the listed nodes' dates and carry again, and their new
    // durations. False when a date is not whole: the kept calculation is
    // then of no use, and the calculation that follows keeps its own.
    bool Update(const std::vector<CScheduleNode>& nodes, const std::vector<int>& listed,
                const CSchedulePasses& passes);
    // Every summary's rolled-up values, before its results are computed
    // (RollUpSummaryNodes); again for some.
    void KeepRolledUp(const std::vector<CScheduleNode>& nodes);
    void KeepRolledUp(const std::vector<CScheduleNode>& nodes, const std::vector<int>& summaries);
    // The kept rolled-up values into the summaries not listed (in display order).
    void RestoreRolledUp(std::vector<CScheduleNode>& nodes, const std::vector<int>& except) const;
    // The links as calculated, and what the caller knows them by (a
    // revision of its link table; 0 for none): while that holds and the
    // nodes' keys are the same, they are these links again.
    const std::vector<CScheduleLink>& Links() const { return m_links; }
    std::uint64_t LinksSource() const { return m_linksSource; }
    void SetLinksSource(std::uint64_t source) { m_linksSource = source; }
    bool SameKeys(const std::vector<CScheduleNode>& nodes) const;
    // Scratch of a redo, kept so that it does not take fresh memory each time.
    std::vector<char>& VertexMarks() { return m_vertexMarks; }
    std::vector<char>& NodeMarks() { return m_nodeMarks; }

private:
    static std::uint64_t PrintOf(const CScheduleNode& node);
    static std::uint64_t PrintOf(const std::vector<CScheduleLink>& links);
    // All but the graph and its links.
    void ForgetCalculation();
    static int SummarySlot(const CScheduleGraph& graph, int node, size_t nodeCount);

    std::unique_ptr<CScheduleGraph> m_graph;
    bool m_kept = false; // all but the graph
    std::unique_ptr<CCalendar> m_calendar;
    CScheduleOptions m_options;
    std::uint64_t m_linksPrint = 0;
    size_t m_linkCount = 0;
    COleDateTime m_finish;
    std::uint64_t m_linksSource = 0;
    std::vector<CScheduleLink> m_links;
    std::vector<std::uint32_t> m_keys;        // per node
    std::vector<std::uint64_t> m_print;       // per node, everything but the duration and dates
    std::vector<int> m_duration;              // per node
    std::vector<double> m_dates;              // per node: early start, early finish, late start, late finish
    std::vector<char> m_finishInCalendarTime; // per node
    std::vector<CSchedulePasses::SSummaryCarry> m_carry; // per summary with tasks, by its roll-up vertex
    std::vector<int> m_place;                            // per vertex
    std::vector<int> m_summaries;                        // the summaries' nodes, in display order
    std::vector<CScheduleNode> m_rolledUp;               // per summary
    std::vector<char> m_vertexMarks, m_nodeMarks;
    std::vector<CScheduleNode> m_nodes;     // see KeepNodes
    std::vector<COleDateTime> m_linkBounds; // per node
};
