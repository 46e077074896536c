// The project model's side of the scheduling engine: schedule nodes from the
// task records, the engine, and the results written back into the records.
#include "model/project/ProjectData.h"

#include "model/fields/FieldIds.h"
#include "model/fields/FieldKind.h"
#include "model/schedule/CountedCalendar.h"
#include "model/schedule/KeptSchedule.h"
#include "model/schedule/ScheduleEngine.h"
#include "model/schedule/ScheduleRollUp.h"
#include "model/xml/ReadContext.h"
#include "platform/StringTable.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <span>
#include <utility>

namespace {

// The task fields the engine reads and writes.
namespace Field = FieldId;

// Reports the status text to the caller for the lifetime of the object. A
// chart without a current task takes the last task the calculation went
// through as its current one, as its chart file has always kept it.
class CScheduleScope
{
public:
    CScheduleScope(CProjectData& project, int statusId, const CReadContext* report)
        : m_project(project), m_report(report), m_current(project.GetCurrentRow())
    {
        if (m_report != nullptr)
            m_report->ReportStatus(LoadResourceString(statusId));
    }
    ~CScheduleScope()
    {
        if (m_current < 0 && m_lastRow >= 0)
            m_project.SetCurrentRow(m_lastRow);
        if (m_report != nullptr)
            m_report->ReportStatus({});
    }
    // The rows were read (all of them), then those of nodes written.
    void WentThrough(const std::vector<CScheduleNode>& nodes)
    {
        if (!nodes.empty())
            m_lastRow = nodes.back().displayIndex;
        else if (m_lastRow < 0)
            m_lastRow = m_project.GetTaskCount() - 1;
    }
    CScheduleScope(const CScheduleScope&) = delete;
    CScheduleScope& operator=(const CScheduleScope&) = delete;

private:
    CProjectData& m_project;
    const CReadContext* m_report; // not owned; may be null
    int m_current;
    int m_lastRow = -1;
};

CScheduleOptions OptionsOf(const CProjectData& project)
{
    CScheduleOptions options;
    const CScheduleSettings& settings = project.Settings();
    options.scheduleFromStart = settings.ScheduleFromStart();
    options.projectStart = project.Summary().GetDate(FieldId::ProjectStart);
    options.projectFinish = project.Summary().GetDate(FieldId::ProjectFinish);
    options.criticalSlack = settings.CriticalSlack();
    options.multipleCriticalPaths = settings.MultipleCriticalPaths();
    return options;
}

// The node of row i, its extra fields shared with alike's where the same;
// false when the row holds no task.
bool BuildScheduleNode(CProjectData& project, int i, bool convertCost, bool readDates,
                       std::vector<int>* keptRows, const CScheduleNode* alike, CScheduleNode& node)
{
    const bool costProgress = project.Settings().CalculateCostProgress();
    const bool fromStart = project.Settings().ScheduleFromStart();
    {
        CTaskFieldValues* const found = project.GetTask(i);
        if (!found)
            return false;
        CTaskFieldValues& task = *found;
        node = CScheduleNode();
        node.displayIndex = i;
        node.key = project.GetTaskUID(i).Value();
        node.outlineLevel = project.GetOutlineLevel(i);
        node.summary = project.IsSummaryTask(i);
        const bool keep = readDates && node.summary && i > 0 && project.GetFirstChildIndex(i) < 0;
        if (keep) {
            node.summary = false;
            if (keptRows != nullptr)
                keptRows->push_back(i);
        }
        // Built apart and kept with the node only where the task has any.
        CScheduleNodeExtra extra;
        extra.fixedCost = task.GetCostRef(Field::FixedCost);
        extra.fixedCostAccrual = task.GetListValue(Field::FixedCostAccrual);
        if (!node.summary) {
            const COleCurrency cost = task.GetCostRef(Field::Cost);
            if (convertCost && cost.IsValid() && cost.m_cur != 0) {
                // Files of old versions kept the cost alone: it becomes fixed cost.
                extra.fixedCost = extra.fixedCost + cost;
                task.SetCost(Field::FixedCost, extra.fixedCost);
                if (!costProgress)
                    task.SetCost(Field::RemainingCost, task.GetCostRef(Field::RemainingCost) + cost);
            }
            node.duration = static_cast<int>(task.GetDuration(Field::Duration));
            extra.percentComplete = task.GetPercent(Field::PercentComplete);
            if (costProgress) {
                extra.remainingCost = GetRemainingFixedCost(extra);
                extra.actualCost = extra.fixedCost - extra.remainingCost;
            } else {
                extra.actualCost = task.GetCostRef(Field::ActualCost);
                extra.remainingCost = task.GetCostRef(Field::RemainingCost);
            }
            extra.actualDuration = static_cast<int>(task.GetDuration(Field::ActualDuration));
            extra.percentWorkComplete = task.GetPercent(Field::PercentWorkComplete);
            extra.work = static_cast<int>(task.GetWork(Field::Work));
            extra.actualWork = static_cast<int>(task.GetWork(Field::ActualWork));
            extra.remainingWork = static_cast<int>(task.GetWork(Field::RemainingWork));
            if (readDates) {
                node.earlyStart = task.GetDateRef(Field::EarlyStart);
                node.earlyFinish = task.GetDateRef(Field::EarlyFinish);
                node.lateStart = task.GetDateRef(Field::LateStart);
                node.lateFinish = task.GetDateRef(Field::LateFinish);
                if (keep) {
                    // A plan's summary may come with its dates alone.
                    const COleDateTime start = task.GetDateRef(Field::Start);
                    const COleDateTime finish = task.GetDateRef(Field::Finish);
                    for (COleDateTime* date : {&node.earlyStart, &node.lateStart})
                        if (!date->IsValid())
                            *date = start;
                    for (COleDateTime* date : {&node.earlyFinish, &node.lateFinish})
                        if (!date->IsValid())
                            *date = finish;
                }
            }
        }
        node.constraintType = task.GetListValue(Field::ConstraintType);
        if (ConstraintType::HasDate(node.constraintType)) {
            extra.constraintDate = task.GetDateRef(Field::ConstraintDate);
            if (!extra.constraintDate.IsValid())
                node.constraintType = fromStart ? ConstraintType::AsSoonAsPossible : ConstraintType::AsLateAsPossible;
        }
        // A summary's actual dates are what its tasks roll up to, never a
        // date it holds to: read back, a top task left without tasks would
        // be scheduled from the last calculation's own results.
        if (!node.summary) {
            extra.actualStart = task.GetDateRef(Field::ActualStart);
            extra.actualFinish = task.GetDateRef(Field::ActualFinish);
        }
        node.SetExtra(extra, alike);
    }
    // A task calendar by its number in the project's list; a summary counts
    // in the project's calendar whatever it names.
    const CTaskCalendars& calendars = project.TaskCalendars();
    if (!calendars.IsEmpty() && !node.summary)
        node.calendar = static_cast<std::uint16_t>(calendars.NumberOf(CTaskKey(node.key)));
    return true;
}

// One node a task, in display order; with readDates the task's early and
// late dates are taken as final. A summary whose children the model does
// not hold (a linked plan fetched in part) then stands as a task of its
// own with the plan's values, which its row keeps: its row is added to
// keptRows.
std::vector<CScheduleNode> BuildScheduleNodes(CProjectData& project, bool convertCost, bool readDates,
                                              std::vector<int>* keptRows = nullptr)
{
    std::vector<CScheduleNode> nodes;
    nodes.reserve(static_cast<size_t>(project.GetTaskCount()));
    const CScheduleNode* alike = nullptr; // the last node with extra fields
    for (int i = 0; i < project.GetTaskCount(); ++i) {
        CScheduleNode& node = nodes.emplace_back(); // filled in place
        if (!BuildScheduleNode(project, i, convertCost, readDates, keptRows, alike, node)) {
            nodes.pop_back();
            continue;
        }
        if (node.HasExtra())
            alike = &node;
    }
    return nodes;
}

// The project's links between tasks of the chart, by node; links to tasks
// the chart does not hold are left out.
std::vector<CScheduleLink> BuildScheduleLinks(const CProjectData& project, const std::vector<CScheduleNode>& nodes)
{
    std::vector<int> nodeOfRow(static_cast<size_t>(project.GetTaskCount()), -1);
    for (size_t n = 0; n < nodes.size(); ++n)
        nodeOfRow[static_cast<size_t>(nodes[n].displayIndex)] = static_cast<int>(n);
    const auto nodeOf = [&](CTaskKey key) {
        const int row = project.FindTaskIndex(key);
        return row < 0 ? -1 : nodeOfRow[static_cast<size_t>(row)];
    };
    std::vector<CScheduleLink> links;
    links.reserve(static_cast<size_t>(project.GetLinkCount()));
    for (const CTaskLink& link : project.Links().Links()) {
        const int predecessor = nodeOf(link.predecessor);
        const int successor = nodeOf(link.successor);
        if (predecessor >= 0 && successor >= 0)
            links.push_back({predecessor, successor, link.type, link.lag});
    }
    return links;
}

struct SScheduleInput {
    std::vector<CScheduleNode> nodes;
    // The links the calculation reads: ownLinks, or the kept calculation's.
    const std::vector<CScheduleLink>* links = nullptr;
    std::vector<CScheduleLink> ownLinks;
    CScheduleOptions options;
    // Taken from the kept calculation: the nodes built again from their
    // records; every other is as that calculation read it.
    bool keptNodes = false;
    std::vector<int> rebuilt;

    const std::vector<CScheduleLink>& Links() const { return *links; }
};

// The nodes of the kept calculation after an edit that wrote the records of
// editedRows alone: only those are built again from their records. A
// summary with tasks is left as the calculation left it, which writes all
// it changed of it again; one without is reset to its input, as the record
// would give it (of what a summary reads from its task, its place, key,
// level, constraint and fixed cost, the calculation changes nothing).
// Empty when the tasks are not the ones it calculated.
bool TakeKeptNodes(CProjectData& project, CKeptSchedule& kept, const std::vector<int>& editedRows,
                   SScheduleInput& input)
{
    if (editedRows.empty() || !kept.HasNodes() || !project.TaskCalendars().IsEmpty() ||
        kept.LinksSource() != project.Links().Revision() || kept.NodeCount() != project.GetTaskCount())
        return false;
    for (int row = 0; row < project.GetTaskCount(); ++row)
        if (kept.KeyOf(row) != project.GetTaskUID(row).Value())
            return false;
    // In order and once each: an edit of many rows (a paste, its Undo) must
    // not search the list for every summary.
    std::vector<int> read;
    for (const int row : editedRows)
        if (row >= 0 && row < project.GetTaskCount())
            read.push_back(row);
    std::sort(read.begin(), read.end());
    read.erase(std::unique(read.begin(), read.end()), read.end());
    const auto edited = read.end() - read.begin();
    input.nodes = kept.TakeNodes();
    for (const int row : kept.Summaries()) {
        if (std::binary_search(read.begin(), read.begin() + edited, row))
            continue;
        CScheduleNode& node = input.nodes[static_cast<size_t>(row)];
        // A summary's outline is as the calculation saw it; should it not
        // be, the task is read again, and the redo finds the change.
        if (project.GetOutlineLevel(row) != node.outlineLevel || !project.IsSummaryTask(row)) {
            read.push_back(row);
        } else if (!node.hasChildren) {
            CKeptSchedule::ResetSummary(node);
            input.rebuilt.push_back(row);
        }
    }
    for (const int row : read) {
        if (!BuildScheduleNode(project, row, false, false, nullptr, nullptr,
                               input.nodes[static_cast<size_t>(row)]))
            return false;
        input.rebuilt.push_back(row);
    }
    input.keptNodes = true;
    return true;
}

// With kept, the links of its calculation serve again while the project's
// links and tasks are the ones they were made of, and so do its nodes after
// an edit of editedRows.
SScheduleInput BuildScheduleInput(CProjectData& project, bool convertCost, bool readDates,
                                  std::vector<int>* keptRows = nullptr, CKeptSchedule* kept = nullptr,
                                  const std::vector<int>& editedRows = {})
{
    SScheduleInput input;
    if (kept == nullptr || !TakeKeptNodes(project, *kept, editedRows, input)) {
        input.rebuilt.clear();
        input.nodes = BuildScheduleNodes(project, convertCost, readDates, keptRows);
    }
    const std::uint64_t revision = project.Links().Revision();
    if (kept != nullptr && kept->LinksSource() != 0 && kept->LinksSource() == revision &&
        (input.keptNodes || kept->SameKeys(input.nodes))) {
        input.links = &kept->Links();
    } else {
        input.ownLinks = BuildScheduleLinks(project, input.nodes);
        input.links = &input.ownLinks;
    }
    input.options = OptionsOf(project);
    return input;
}

// What a calculation writes into a task, by kind of value; the rows marked
// summary only are rolled up, the others computed for every task and first
// in their table. A value is a field of the node or of its extra fields.
struct SDateResult {
    int field;
    COleDateTime CScheduleNode::*value;
    COleDateTime CScheduleNodeExtra::*extraValue;
    bool summaryOnly;

    const COleDateTime& Of(const CScheduleNode& node) const
    {
        return value != nullptr ? node.*value : node.Extra().*extraValue;
    }
};
// In the order of their slots, as a record keeps them: a task's dates are
// then found in place (CTaskFieldValues::CDateRun).
constexpr SDateResult kDateResults[] = {
    {Field::Start, &CScheduleNode::start, nullptr, false},
    {Field::Finish, &CScheduleNode::finish, nullptr, false},
    {Field::EarlyStart, &CScheduleNode::earlyStart, nullptr, false},
    {Field::EarlyFinish, &CScheduleNode::earlyFinish, nullptr, false},
    {Field::LateStart, &CScheduleNode::lateStart, nullptr, false},
    {Field::LateFinish, &CScheduleNode::lateFinish, nullptr, false},
    {Field::ActualStart, nullptr, &CScheduleNodeExtra::actualStart, true},
    {Field::ActualFinish, nullptr, &CScheduleNodeExtra::actualFinish, true},
};

enum class Kind { Duration, Work, Percent };
struct SNumberResult {
    int field;
    int CScheduleNode::*value;
    int CScheduleNodeExtra::*extraValue;
    Kind kind;
    bool summaryOnly;

    int Of(const CScheduleNode& node) const
    {
        return value != nullptr ? node.*value : node.Extra().*extraValue;
    }
};
constexpr SNumberResult kNumberResults[] = {
    {Field::TotalSlack, &CScheduleNode::totalSlack, nullptr, Kind::Duration, false},
    {Field::FreeSlack, &CScheduleNode::freeSlack, nullptr, Kind::Duration, false},
    {Field::PercentComplete, nullptr, &CScheduleNodeExtra::percentComplete, Kind::Percent, true},
    {Field::Duration, &CScheduleNode::duration, nullptr, Kind::Duration, true},
    {Field::ActualDuration, nullptr, &CScheduleNodeExtra::actualDuration, Kind::Duration, true},
    {Field::RemainingDuration, &CScheduleNode::remainingDuration, nullptr, Kind::Duration, true},
    {Field::PercentWorkComplete, nullptr, &CScheduleNodeExtra::percentWorkComplete, Kind::Percent, true},
    {Field::Work, nullptr, &CScheduleNodeExtra::work, Kind::Work, true},
    {Field::ActualWork, nullptr, &CScheduleNodeExtra::actualWork, Kind::Work, true},
    {Field::RemainingWork, nullptr, &CScheduleNodeExtra::remainingWork, Kind::Work, true},
};

// The results of a table written for every task: its first rows, the
// summaries' own after them.
template <class Result, size_t N> constexpr int TaskResultCount(const Result (&results)[N])
{
    int count = 0;
    while (count < static_cast<int>(N) && !results[count].summaryOnly)
        ++count;
    for (size_t r = static_cast<size_t>(count); r < N; ++r)
        if (!results[r].summaryOnly)
            return -1;
    return count;
}
constexpr int kTaskDateResults = TaskResultCount(kDateResults);
constexpr int kTaskNumberResults = TaskResultCount(kNumberResults);
static_assert(kTaskDateResults >= 0 && kTaskNumberResults >= 0, "a task's results come first in their table");

constexpr int FieldKindOf(Kind kind)
{
    switch (kind) {
    case Kind::Duration:
        return FieldKind::Duration;
    case Kind::Work:
        return FieldKind::Work;
    case Kind::Percent:
        break;
    }
    return FieldKind::Percent;
}

// The slots of the date results, row by row.
std::array<int, std::size(kDateResults)> DateSlots()
{
    std::array<int, std::size(kDateResults)> slots{};
    for (size_t r = 0; r < std::size(kDateResults); ++r)
        slots[r] = CTaskFieldValues::ValueSlotOf(kDateResults[r].field, FieldKind::Date);
    return slots;
}

// Writes a calculation's results into the task records, each result's slot
// in the record looked up once for all the tasks. Only the values that
// changed are written, so that an unchanged task stays unchanged.
class CResultWriter
{
public:
    CResultWriter()
        : m_taskDates(DateSlots().data(), kTaskDateResults),
          m_summaryDates(DateSlots().data() + kTaskDateResults,
                         static_cast<int>(std::size(kDateResults)) - kTaskDateResults)
    {
        for (size_t r = 0; r < std::size(kNumberResults); ++r)
            m_numberSlots[r] =
                CTaskFieldValues::ValueSlotOf(kNumberResults[r].field, FieldKindOf(kNumberResults[r].kind));
        for (size_t c = 0; c < std::size(kCostResults); ++c) {
            m_costSlots[c] = CTaskFieldValues::ValueSlotOf(kCostResults[c], FieldKind::Cost);
            m_costMask |= SlotBit(m_costSlots[c]);
        }
        m_criticalBit = SlotBit(CTaskFieldValues::ValueSlotOf(Field::Critical, FieldKind::Flag));
    }

    // True when the task's critical flag or % complete changed, the results
    // its look follows.
    bool Write(CProjectData& project, const CScheduleNode& node) const
    {
        CTaskFieldValues* const found = project.GetTask(node.displayIndex);
        if (!found)
            return false;
        return node.summary ? WriteAs<true>(*found, node) : WriteAs<false>(*found, node);
    }

private:
    static constexpr int kCostResults[] = {Field::RemainingCost, Field::ActualCost, Field::Cost};

    // The bit of a slot among a record's held slots; none for no slot.
    static std::uint64_t SlotBit(int slot) { return slot >= 0 && slot < 64 ? std::uint64_t{1} << slot : 0; }

    // The task's results, a summary's or another's: each result's row of
    // its table is known here, so that its value is read straight from its
    // field of the node.
    template <bool kSummary> bool WriteAs(CTaskFieldValues& task, const CScheduleNode& node) const
    {
        constexpr size_t dateCount = kSummary ? std::size(kDateResults) : size_t{kTaskDateResults};
        constexpr size_t numberCount = kSummary ? std::size(kNumberResults) : size_t{kTaskNumberResults};
        COleDateTime dates[dateCount];
        GatherDates(node, dates, std::make_index_sequence<dateCount>());
        const std::span<const COleDateTime, dateCount> written(dates);
        task.UpdateDates(m_taskDates, written.template first<kTaskDateResults>());
        if constexpr (kSummary)
            task.UpdateDates(m_summaryDates, written.template subspan<kTaskDateResults>());
        bool restyled = WriteNumbers(task, node, std::make_index_sequence<numberCount>());
        const CScheduleNodeExtra& extra = node.Extra();
        if (extra.remainingCost == COleCurrency() && extra.actualCost == COleCurrency()) {
            // Every cost result, their sum too, is a valid 0: most tasks.
            task.ZeroCosts(m_costMask);
        } else {
            const COleCurrency costs[] = {extra.remainingCost, extra.actualCost, extra.Cost()};
            for (size_t c = 0; c < std::size(kCostResults); ++c)
                task.UpdateCost(m_costSlots[c], costs[c]);
        }
        if (((task.HeldSlots(FieldKind::Flag) & m_criticalBit) != 0) != node.critical) {
            task.SetFlag(Field::Critical, node.critical);
            restyled = true;
        }
        return restyled;
    }

    template <size_t... D>
    static void GatherDates(const CScheduleNode& node, COleDateTime* dates, std::index_sequence<D...>)
    {
        ((dates[D] = kDateResults[D].Of(node)), ...);
    }

    // True when % complete changed.
    template <size_t... R>
    bool WriteNumbers(CTaskFieldValues& task, const CScheduleNode& node, std::index_sequence<R...>) const
    {
        bool restyled = false;
        ((restyled = WriteNumber<R>(task, node) || restyled), ...);
        return restyled;
    }
    template <size_t R> bool WriteNumber(CTaskFieldValues& task, const CScheduleNode& node) const
    {
        constexpr SNumberResult result = kNumberResults[R];
        const int value = result.Of(node);
        if constexpr (result.kind != Kind::Percent) {
            task.UpdatePacked(FieldKindOf(result.kind), m_numberSlots[R], static_cast<std::uint32_t>(value));
            return false;
        } else {
            return task.UpdatePercent(m_numberSlots[R], value) && result.field == Field::PercentComplete;
        }
    }

    CTaskFieldValues::CDateRun m_taskDates;    // the first kTaskDateResults of kDateResults
    CTaskFieldValues::CDateRun m_summaryDates; // the rest, a summary's own
    int m_numberSlots[std::size(kNumberResults)];
    int m_costSlots[std::size(kCostResults)];
    std::uint64_t m_costMask = 0; // bit n: cost slot n is one of m_costSlots
    std::uint64_t m_criticalBit;  // of the critical flag's slot
};

// A redo of a kept calculation writes only the nodes it redid, and lists
// the rows whose look changed in restyledRows.
void WriteScheduleResults(CProjectData& project, const std::vector<CScheduleNode>& nodes,
                          const std::vector<int>* only = nullptr, std::vector<int>* restyledRows = nullptr)
{
    const CResultWriter writer;
    if (only != nullptr) {
        for (const int index : *only) {
            const CScheduleNode& node = nodes[static_cast<size_t>(index)];
            if (writer.Write(project, node) && restyledRows != nullptr)
                restyledRows->push_back(node.displayIndex);
        }
    } else {
        for (const CScheduleNode& node : nodes)
            writer.Write(project, node);
    }
    // The end of the project the passes did not start from follows its top task.
    if (!nodes.empty() && nodes.front().displayIndex == 0 &&
        (only == nullptr || (!only->empty() && only->front() == 0))) {
        const CScheduleNode& top = nodes.front();
        if (project.Settings().ScheduleFromStart())
            project.Summary().SetDate(FieldId::ProjectFinish, top.finish);
        else
            project.Summary().SetDate(FieldId::ProjectStart, top.start);
    }
}

QString LoopNotice(const CProjectData& project, const std::vector<CTaskKey>& keys)
{
    std::vector<int> ids;
    for (size_t i = 0; i < keys.size() && i < static_cast<size_t>(kLoopTasksNamed); ++i)
        ids.push_back(project.GetTaskID(project.FindTaskIndex(keys[i])));
    return LinkLoopNotice(ids, keys.size());
}

} // namespace

const CCalendar& CProjectData::GetTaskCalendar(int row) const
{
    if (m_taskCalendars.IsEmpty() || row <= 0 || row >= GetTaskCount())
        return m_calendar;
    return CountedCalendar(m_calendar, m_taskCalendars.CalendarOf(GetTaskUID(row)), IsSummaryTask(row));
}

bool CProjectData::CalculateSchedule(bool convertCost, CReadContext* report)
{
    m_keptSchedule.reset();
    return RunSchedule(convertCost, report, nullptr);
}

bool CProjectData::RecalculateSchedule(const std::vector<int>& editedRows, CReadContext* report)
{
    if (!m_keptSchedule)
        m_keptSchedule = std::make_unique<CKeptSchedule>();
    return RunSchedule(false, report, m_keptSchedule.get(), editedRows);
}

void CProjectData::ForgetKeptSchedule()
{
    m_keptSchedule.reset();
}

bool CProjectData::RunSchedule(bool convertCost, CReadContext* report, CKeptSchedule* kept,
                               const std::vector<int>& editedRows)
{
    m_schedulePartial = false;
    m_scheduleChangedRows.clear();
    m_scheduleChangedKeys.clear();
    m_scheduleRestyledRows.clear();
    CScheduleScope scope(*this, StringId::CalculatingSchedule, report);
    SScheduleInput input = BuildScheduleInput(*this, convertCost, false, nullptr, kept, editedRows);
    if (input.nodes.empty()) {
        if (kept != nullptr)
            kept->Clear();
        return false;
    }
    scope.WentThrough(input.nodes);
    const CScheduleEngine engine(m_calendar, input.options, m_taskCalendars.Calendars());
    // The records an edit wrote get their results in any case.
    std::vector<int> touched;
    for (const int row : editedRows) {
        const auto at =
            std::lower_bound(input.nodes.begin(), input.nodes.end(), row,
                             [](const CScheduleNode& node, int index) { return node.displayIndex < index; });
        if (at != input.nodes.end() && at->displayIndex == row)
            touched.push_back(static_cast<int>(at - input.nodes.begin()));
    }
    const CScheduleOutcome outcome = kept != nullptr
                                         ? engine.Calculate(input.nodes, input.Links(), *kept, touched,
                                                            input.keptNodes ? &input.rebuilt : nullptr)
                                         : engine.Calculate(input.nodes, input.Links());
    if (kept != nullptr && kept->IsKept())
        kept->SetLinksSource(m_links.Revision());

    std::vector<CTaskKey> loop;
    for (const int n : outcome.loopNodes)
        loop.push_back(CTaskKey(input.nodes[static_cast<size_t>(n)].key));
    const bool newLoop = !loop.empty() && loop != m_scheduleLoop;
    m_scheduleLoop = std::move(loop);

    // A calculation that could not be completed changes nothing.
    const auto notice = [report](int id) {
        if (report != nullptr)
            report->AddNotice(LoadResourceString(id), id);
    };
    if (const int problem = outcome.ProblemStringId()) {
        notice(problem);
    } else if (outcome.partial) {
        WriteScheduleResults(*this, input.nodes, &outcome.changedNodes, &m_scheduleRestyledRows);
        m_schedulePartial = true;
        m_scheduleChangedRows.resize(outcome.changedNodes.size());
        m_scheduleChangedKeys.resize(outcome.changedNodes.size());
        for (size_t c = 0; c < outcome.changedNodes.size(); ++c) {
            const CScheduleNode& node = input.nodes[static_cast<size_t>(outcome.changedNodes[c])];
            m_scheduleChangedRows[c] = node.displayIndex;
            m_scheduleChangedKeys[c] = CTaskKey(node.key);
        }
    } else {
        WriteScheduleResults(*this, input.nodes);
    }
    // The next calculation after an edit starts from these nodes.
    if (kept != nullptr && kept->IsKept())
        kept->KeepNodes(std::move(input.nodes));
    if (newLoop && report != nullptr)
        report->AddNotice(LoopNotice(*this, m_scheduleLoop));
    return true;
}

bool CProjectData::CalculateSummarySchedule(bool convertCost, CReadContext* report)
{
    // It writes results a kept calculation does not know of.
    m_keptSchedule.reset();
    CScheduleScope scope(*this, StringId::CalculatingSummarySchedule, report);
    std::vector<int> keptRows;
    SScheduleInput input = BuildScheduleInput(*this, convertCost, true, &keptRows);
    if (input.nodes.empty())
        return false;
    scope.WentThrough(input.nodes);
    CScheduleEngine(m_calendar, input.options, m_taskCalendars.Calendars())
        .CalculateSummary(input.nodes, input.Links());
    std::erase_if(input.nodes, [&keptRows](const CScheduleNode& node) {
        return std::binary_search(keptRows.begin(), keptRows.end(), node.displayIndex);
    });
    scope.WentThrough(input.nodes);
    WriteScheduleResults(*this, input.nodes);
    return true;
}
