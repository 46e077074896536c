#include "model/schedule/ScheduleEngine.h"

#include "model/calendar/Calendar.h"
#include "model/schedule/ScheduleCalendar.h"
#include "model/schedule/ScheduleGraph.h"
#include "model/schedule/SchedulePasses.h"
#include "model/schedule/ScheduleResults.h"
#include "model/schedule/ScheduleRollUp.h"

namespace {

// Marks the tasks whose neighbours must see their other dates; true when any was marked.
bool MarkNodes(std::vector<CScheduleNode>& nodes, bool scheduleFromStart)
{
    const int type = scheduleFromStart ? ConstraintType::AsLateAsPossible : ConstraintType::AsSoonAsPossible;
    const int mode = scheduleFromStart ? SchedulingMode::LateAsPossible : SchedulingMode::SoonAsPossible;
    bool marked = false;
    for (CScheduleNode& node : nodes) {
        if (node.constraintType == type) {
            node.schedulingMode = mode;
            marked = true;
        }
    }
    return marked;
}

bool IsBroken(const COleDateTime& date)
{
    return date.GetStatus() == COleDateTime::invalid;
}

} // namespace

CScheduleEngine::CScheduleEngine(const CCalendar& calendar, const CScheduleOptions& options)
    : m_calendar(calendar), m_options(options)
{
}

CScheduleOutcome CScheduleEngine::Calculate(std::vector<CScheduleNode>& nodes,
                                            const std::vector<CScheduleLink>& links) const
{
    CScheduleOutcome outcome;
    if (nodes.empty())
        return outcome;
    if (!m_calendar.HasWorkingTime()) {
        outcome.noWorkingTime = true;
        return outcome;
    }
    if (!(m_options.scheduleFromStart ? m_options.projectStart : m_options.projectFinish).IsValid()) {
        outcome.noProjectDate = true;
        return outcome;
    }

    const CScheduleGraph graph(nodes, links);
    outcome.loopNodes = graph.LoopNodes();
    const CScheduleCalendar calendar(m_calendar, nodes.size());
    CSchedulePasses passes(calendar, m_options, nodes, graph);
    passes.Run();
    if (MarkNodes(nodes, m_options.scheduleFromStart))
        passes.Run();
    RollUpSummaryNodes(nodes, graph);
    ComputeScheduleResults(nodes, graph, calendar, m_options);

    // A link whose date cannot be computed fails the calculation as a task's
    // date does: left out, its successor would be scheduled as if unlinked.
    bool broken = passes.LinkDateFailed();
    for (size_t i = 0; i < nodes.size() && !broken; ++i) {
        const CScheduleNode& node = nodes[i];
        broken = IsBroken(node.earlyStart) || IsBroken(node.earlyFinish) || IsBroken(node.lateStart) ||
                 IsBroken(node.lateFinish);
    }
    if (broken)
        (m_calendar.HasWeeklyWorkingTime() ? outcome.datesOutOfRange : outcome.workingTimeRunsOut) = true;
    return outcome;
}

void CScheduleEngine::CalculateSummary(std::vector<CScheduleNode>& nodes,
                                       const std::vector<CScheduleLink>& links) const
{
    const CScheduleGraph graph(nodes, links);
    RollUpSummaryNodes(nodes, graph);
    ComputeScheduleResults(nodes, graph, CScheduleCalendar(m_calendar, nodes.size()), m_options);
}
