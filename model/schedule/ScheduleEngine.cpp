#include "model/schedule/ScheduleEngine.h"

#include "model/calendar/Calendar.h"
#include "model/schedule/KeptSchedule.h"
#include "model/schedule/ScheduleCalendars.h"
#include "model/schedule/ScheduleGraph.h"
#include "model/schedule/ScheduleIncrement.h"
#include "model/schedule/SchedulePasses.h"
#include "model/schedule/ScheduleResults.h"
#include "model/schedule/ScheduleRollUp.h"
#include "platform/StringTable.h"

#include <QStringList>

#include <algorithm>
#include <utility>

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

// Both runs of the passes: the second when a task must be seen on its other dates.
void RunPasses(CSchedulePasses& passes, std::vector<CScheduleNode>& nodes, bool scheduleFromStart)
{
    passes.Run();
    if (MarkNodes(nodes, scheduleFromStart))
        passes.Run();
}

// The passes keep a late date due by a moment in time off a minute of work
// before it, so that they agree with each other; a user is shown the moment
// itself ("by the end of Friday" is Friday 17:00, not 16:59), and slack
// counts from it. Run again with a step of two minutes, a date that carries
// the step, or was worked out from one, comes out a minute earlier while
// the others stay: each such date moves to the end of its minute, the
// boundary of working time (or the moment of calendar time) it stands for.
void ShowSteppedDatesWhole(std::vector<CScheduleNode>& nodes, const CScheduleCalendars& calendars,
                           const CScheduleOptions& options, const CScheduleGraph& graph)
{
    std::vector<CScheduleNode> longer = nodes;
    for (CScheduleNode& node : longer) {
        node.earlyStart = node.earlyFinish = node.lateStart = node.lateFinish = COleDateTime();
        node.schedulingMode = SchedulingMode::NotMarked;
    }
    CSchedulePasses passes(calendars, options, longer, graph);
    passes.SetBackStep(2);
    RunPasses(passes, longer, options.scheduleFromStart);
    const int workingMinute = CPackedDuration(1, DurationUnit::Minutes).Packed();
    const int minute = CPackedDuration(1, DurationUnit::ElapsedMinutes).Packed();
    for (size_t i = 0; i < nodes.size(); ++i) {
        CScheduleNode& node = nodes[i];
        const CScheduleCalendar& calendar = calendars.Of(node);
        const auto show = [&](COleDateTime& date, const COleDateTime& stepped, unsigned flag) {
            if (!date.IsValid() || !stepped.IsValid() || !(stepped < date))
                return;
            if (calendar.AddDuration(stepped, minute) == date ||
                calendar.GetDuration(stepped, date, DurationUnit::Minutes) == workingMinute) {
                date = calendar.AddDuration(date, minute);
                node.justBefore |= flag;
            }
        };
        show(node.earlyStart, longer[i].earlyStart, JustBefore::EarlyStart);
        show(node.earlyFinish, longer[i].earlyFinish, JustBefore::EarlyFinish);
        show(node.lateStart, longer[i].lateStart, JustBefore::LateStart);
        show(node.lateFinish, longer[i].lateFinish, JustBefore::LateFinish);
    }
}

} // namespace

CScheduleEngine::CScheduleEngine(const CCalendar& calendar, const CScheduleOptions& options,
                                 std::vector<const CCalendar*> taskCalendars)
    : m_calendar(calendar), m_options(options), m_taskCalendars(std::move(taskCalendars))
{
}

CScheduleOutcome CScheduleEngine::Calculate(std::vector<CScheduleNode>& nodes,
                                            const std::vector<CScheduleLink>& links) const
{
    return CalculateWhole(nodes, links, false, nullptr);
}

CScheduleOutcome CScheduleEngine::Calculate(std::vector<CScheduleNode>& nodes,
                                            const std::vector<CScheduleLink>& links, CKeptSchedule& kept,
                                            const std::vector<int>& touched,
                                            const std::vector<int>* rebuilt) const
{
    std::vector<int> edited;
    // Kept nodes hold the last calculation's dates, and a summary all it wrote of it.
    const auto asInput = [&nodes, rebuilt] {
        for (CScheduleNode& node : nodes) {
            node.earlyStart = node.earlyFinish = node.lateStart = node.lateFinish = COleDateTime();
            if (rebuilt != nullptr && node.summary)
                CKeptSchedule::ResetSummary(node);
        }
    };
    if (m_taskCalendars.empty() && kept.Holds(nodes, links, m_calendar, m_options, edited, rebuilt)) {
        CScheduleOutcome outcome;
        if (Redo(nodes, kept, edited, touched, rebuilt, outcome))
            return outcome;
        // The same plan: its graph serves the whole calculation.
        asInput();
        return CalculateWhole(nodes, links, true, &kept);
    }
    if (rebuilt != nullptr)
        asInput();
    return CalculateWhole(nodes, links, false, &kept);
}

bool CScheduleEngine::Redo(std::vector<CScheduleNode>& nodes, CKeptSchedule& kept,
                           const std::vector<int>& edited, const std::vector<int>& touched,
                           const std::vector<int>* rebuilt, CScheduleOutcome& outcome) const
{
    outcome.partial = true;
    if (edited.empty() && touched.empty()) {
        // Nothing to write, but the caller keeps the nodes for the next
        // redo, which reads the dates and roll-ups of those it does not
        // build again: they get the kept ones, as a redo leaves them.
        kept.RestoreDates(nodes, rebuilt);
        kept.RestoreRolledUp(nodes, {});
        return true;
    }
    // A few tasks' worth of remembered calendar answers: a redo asks few.
    const CScheduleCalendars calendars(m_calendar, m_taskCalendars, {});
    CSchedulePasses passes(calendars, m_options, nodes, kept.Graph());
    passes.RecordLinkBounds(&kept.LinkBounds());
    // Kept nodes hold the kept dates already, but those built anew.
    kept.Restore(nodes, passes, rebuilt);
    std::vector<int>& changed = outcome.changedNodes;
    std::vector<int> summaries;
    if (!RedoKeptPasses(nodes, kept, passes, edited, changed, summaries))
        return false;
    for (const int node : touched)
        if (node >= 0 && node < static_cast<int>(nodes.size()))
            changed.insert(std::lower_bound(changed.begin(), changed.end(), node), node);
    changed.erase(std::unique(changed.begin(), changed.end()), changed.end());
    // Only the summaries whose tasks moved roll up again; the others keep
    // theirs, though their results may still be computed again. Of those,
    // only the summaries above an edited task add their tasks up again (and
    // those without tasks, which hold their own dates); the others roll up
    // their dates on the sums kept.
    const CScheduleGraph& graph = kept.Graph();
    std::vector<int> resummed;
    for (const int node : summaries)
        if (graph.Children(node).begin() == graph.Children(node).end())
            resummed.push_back(node);
    for (const int node : edited)
        for (int summary = nodes[static_cast<size_t>(node)].summary ? node : graph.Parent(node); summary >= 0;
             summary = graph.Parent(summary))
            resummed.push_back(summary);
    std::sort(resummed.begin(), resummed.end());
    resummed.erase(std::unique(resummed.begin(), resummed.end()), resummed.end());
    kept.RestoreRolledUp(nodes, resummed);
    RollUpSummaryNodes(nodes, graph, summaries, &resummed);
    kept.KeepRolledUp(nodes, summaries);
    ComputeScheduleResults(nodes, graph, calendars, m_options, &changed, &passes);
    return true;
}

int CScheduleOutcome::ProblemStringId() const
{
    if (noWorkingTime)
        return StringId::NoWorkingTime;
    if (noProjectDate)
        return StringId::NoProjectDate;
    if (datesOutOfRange)
        return datesBeforeRange ? StringId::DatesBeforeRange : StringId::DatesOutOfRange;
    if (workingTimeRunsOut)
        return StringId::WorkingTimeRunsOut;
    return 0;
}

CScheduleOutcome CScheduleEngine::CalculateWhole(std::vector<CScheduleNode>& nodes,
                                                 const std::vector<CScheduleLink>& links, bool keptGraph,
                                                 CKeptSchedule* kept) const
{
    CScheduleOutcome outcome;
    if (!nodes.empty()) {
        outcome.noWorkingTime = !m_calendar.HasWorkingTime();
        outcome.noProjectDate =
            !outcome.noWorkingTime &&
            !(m_options.scheduleFromStart ? m_options.projectStart : m_options.projectFinish).IsValid();
        if (outcome.Succeeded())
            return CalculateWhole(nodes, links, keptGraph ? kept->TakeGraph() : MakeGraph(nodes, links, kept),
                                  kept);
    }
    if (kept != nullptr)
        kept->Clear();
    return outcome;
}

std::unique_ptr<CScheduleGraph> CScheduleEngine::MakeGraph(const std::vector<CScheduleNode>& nodes,
                                                           const std::vector<CScheduleLink>& links,
                                                           CKeptSchedule* kept)
{
    // A kept graph reads the kept copy of the links, which outlives the caller's.
    return std::make_unique<CScheduleGraph>(nodes, kept != nullptr ? kept->AdoptLinks(links) : links);
}

CScheduleOutcome CScheduleEngine::CalculateWhole(std::vector<CScheduleNode>& nodes,
                                                 const std::vector<CScheduleLink>& links,
                                                 std::unique_ptr<CScheduleGraph> made,
                                                 CKeptSchedule* kept) const
{
    CScheduleOutcome outcome;
    const CScheduleGraph& graph = *made;
    outcome.loopNodes = graph.LoopNodes();
    const CScheduleCalendars calendars(m_calendar, m_taskCalendars, nodes);
    bool stepped = false;
    bool broken = false;
    {
        // The passes' buffers go before the steps after them take theirs,
        // so that the calculation's peak holds one set at a time.
        CSchedulePasses passes(calendars, m_options, nodes, graph);
        std::vector<COleDateTime> linkBounds;
        if (kept != nullptr) {
            linkBounds.resize(nodes.size());
            passes.RecordLinkBounds(&linkBounds);
        }
        RunPasses(passes, nodes, m_options.scheduleFromStart);
        stepped = passes.SteppedBack();
        // A link whose date cannot be computed fails the calculation as a
        // task's date does: left out, its successor would be scheduled as if
        // unlinked.
        broken = passes.LinkDateFailed();
        if (kept != nullptr && !stepped && !broken &&
            CKeptSchedule::CanKeep(nodes, graph, m_options, !m_taskCalendars.empty()) &&
            kept->Keep(nodes, links, graph, passes, m_calendar, m_options))
            kept->KeepLinkBounds(std::move(linkBounds));
    }
    if (stepped)
        ShowSteppedDatesWhole(nodes, calendars, m_options, graph);
    RollUpSummaryNodes(nodes, graph);
    if (kept != nullptr)
        kept->KeepRolledUp(nodes);
    ComputeScheduleResults(nodes, graph, calendars, m_options);

    for (size_t i = 0; i < nodes.size() && !broken; ++i) {
        const CScheduleNode& node = nodes[i];
        broken = IsBroken(node.earlyStart) || IsBroken(node.earlyFinish) || IsBroken(node.lateStart) ||
                 IsBroken(node.lateFinish);
    }
    if (broken && calendars.HaveWeeklyWorkingTime()) {
        outcome.datesOutOfRange = true;
        outcome.datesBeforeRange = !m_options.scheduleFromStart;
    } else if (broken) {
        outcome.workingTimeRunsOut = true;
    }
    if (kept != nullptr)
        kept->KeepGraph(std::move(made));
    return outcome;
}

void CScheduleEngine::CalculateSummary(std::vector<CScheduleNode>& nodes,
                                       const std::vector<CScheduleLink>& links) const
{
    const CScheduleGraph graph(nodes, links);
    RollUpSummaryNodes(nodes, graph);
    ComputeScheduleResults(nodes, graph, CScheduleCalendars(m_calendar, m_taskCalendars, nodes), m_options);
}

QString LinkLoopNotice(const std::vector<int>& firstIds, size_t count)
{
    QStringList ids;
    for (size_t i = 0; i < firstIds.size() && i < static_cast<size_t>(kLoopTasksNamed); ++i)
        ids << QString::number(firstIds[i]);
    if (count > static_cast<size_t>(kLoopTasksNamed))
        ids << QStringLiteral("... (%1 in all)").arg(count);
    return FormatResourceString(StringId::LinkLoop, ids.join(QStringLiteral(", ")));
}
