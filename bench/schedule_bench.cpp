// Scheduling generated projects: 1,000 to 100,000 tasks with two links a
// task, one task in eleven a summary of ten, one in twenty constrained, and
// every link type with lags in days, percent and elapsed hours; the project
// calendar has a holiday every month. The engine alone over the sizes, to
// 300,000 tasks (its time should grow linearly), and the whole calculation through the project
// model at 10,000 tasks; the engine again with tasks on calendars of their own.
#include "bench/PageFaults.h"
#include "model/calendar/Calendar.h"
#include "model/fields/FieldIds.h"
#include "model/format/PackedDuration.h"
#include "model/project/ProjectData.h"
#include "model/schedule/ScheduleEngine.h"
#include "platform/RegistryStore.h"


#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

struct SGenerated
{
    std::vector<CScheduleNode> nodes;
    std::vector<CScheduleLink> links;
};

int DaysPacked(int days)
{
    return CPackedDuration(days * 480, DurationUnit::Days).Packed();
}

int RandomLag(std::mt19937& random)
{
    switch (random() % 6) {
    case 0:
        return DaysPacked(static_cast<int>(random() % 3) + 1);
    case 1:
        return DaysPacked(-1);
    case 2:
        return CPackedDuration(50, DurationUnit::Percent).Packed();
    case 3:
        return CPackedDuration(120, DurationUnit::ElapsedHours).Packed();
    default:
        return 0;
    }
}

// Row 0 is the top task; then groups of one summary (level 1) and ten tasks
// (level 2). The tasks form workstreams of 200: a link runs from a task to a
// later one of its stream or of the next stream, always to a later place in
// the stream, so chains are up to 200 tasks long and a project of any size
// stays within the years a date can hold. One link in fifty joins two
// summaries of a stream.
SGenerated Generate(int taskCount)
{
    constexpr int kStream = 200, kGroup = 10;
    std::mt19937 random(20240304);
    SGenerated project;
    project.nodes.resize(static_cast<size_t>(taskCount));
    std::vector<int> leaves, summaries;
    for (int i = 0; i < taskCount; ++i) {
        CScheduleNode& node = project.nodes[static_cast<size_t>(i)];
        node.displayIndex = i;
        node.key = static_cast<std::uint32_t>(i);
        node.outlineLevel = i == 0 ? 0 : ((i - 1) % (kGroup + 1) == 0 ? 1 : 2);
        node.summary = i == 0 || (i - 1) % (kGroup + 1) == 0;
        if (node.summary) {
            if (i > 0)
                summaries.push_back(i);
            continue;
        }
        node.duration = random() % 13 == 0 ? 0 : DaysPacked(static_cast<int>(random() % 10) + 1);
        if (random() % 20 == 0) {
            const int types[] = {ConstraintType::StartNoEarlierThan, ConstraintType::FinishNoLaterThan,
                                 ConstraintType::MustStartOn, ConstraintType::AsLateAsPossible};
            node.constraintType = types[random() % 4];
            node.EditExtra().constraintDate =
                COleDateTime(2024, 3 + static_cast<int>(random() % 9), 4, 8, 0, 0);
        }
        leaves.push_back(i);
    }
    const int leafCount = static_cast<int>(leaves.size());
    const size_t linkCount = 2 * static_cast<size_t>(taskCount);
    project.links.reserve(linkCount);
    while (project.links.size() < linkCount) {
        CScheduleLink link;
        link.type = static_cast<int>(random() % 4);
        link.lag = RandomLag(random);
        const int to = static_cast<int>(random() % static_cast<unsigned>(leafCount));
        const int place = to % kStream;
        if (place < kGroup)
            continue;
        if (project.links.size() % 50 == 49) {
            // Summary to summary within the stream, an earlier group to a later one.
            const int toGroup = to / kGroup;
            const int fromGroup =
                toGroup - 1 - static_cast<int>(random() % static_cast<unsigned>(std::min(place / kGroup, 3)));
            link.predecessor = summaries[static_cast<size_t>(fromGroup)];
            link.successor = summaries[static_cast<size_t>(toGroup)];
        } else {
            int from = to - 1 - static_cast<int>(random() % static_cast<unsigned>(std::min(place, 150)));
            if (to >= kStream && random() % 5 == 0)
                from = to - kStream - 1 -
                       static_cast<int>(random() % static_cast<unsigned>(std::min(place, 50)));
            link.predecessor = leaves[static_cast<size_t>(from)];
            link.successor = leaves[static_cast<size_t>(to)];
        }
        project.links.push_back(link);
    }
    return project;
}

CCalendar HolidayCalendar()
{
    CCalendar calendar;
    for (int year = 2024; year <= 2040; ++year)
        for (int month = 1; month <= 12; ++month)
            calendar.SetExceptionRange(COleDateTime(year, month, 15), COleDateTime::Null(), {});
    return calendar;
}

CScheduleOptions Options()
{
    CScheduleOptions options;
    options.projectStart = COleDateTime(2024, 3, 4, 8, 0, 0);
    return options;
}

void RunEngine(benchmark::State& state, const SGenerated& project, const CScheduleEngine& engine)
{
    std::vector<CScheduleNode> nodes; // reused: fresh dates each run without fresh memory
    for (auto _ : state) {
        nodes = project.nodes;
        const CScheduleOutcome outcome = engine.Calculate(nodes, project.links);
        benchmark::DoNotOptimize(outcome);
        if (!outcome.Succeeded() || !outcome.loopNodes.empty())
            state.SkipWithError("the generated project did not schedule cleanly");
    }
    state.SetComplexityN(state.range(0));
    state.counters["links"] = static_cast<double>(project.links.size());
    // Time per task: flat when the engine is linear.
    state.counters["per_task"] =
        benchmark::Counter(static_cast<double>(state.range(0)),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_ScheduleEngine(benchmark::State& state)
{
    const SGenerated project = Generate(static_cast<int>(state.range(0)));
    const CCalendar calendar = HolidayCalendar();
    const CScheduleOptions options = Options();
    RunEngine(state, project, CScheduleEngine(calendar, options));
}
BENCHMARK(BM_ScheduleEngine)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(300000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

// Through the model: nodes read from the task records, results written back,
// as an opened chart is scheduled again; "page_faults" counts the fresh
// pages each calculation takes.
void BM_ProjectCalculateSchedule(benchmark::State& state)
{
    const CScopedRegistryRoot settings;
    {
        const SGenerated generated = Generate(static_cast<int>(state.range(0)));
        CProjectData project;
        project.RemoveAllTasks();
        for (const CScheduleNode& node : generated.nodes) {
            const int row = project.AddTask(node.displayIndex, CTaskKey(node.key), node.outlineLevel);
            CTaskFieldValues& task = *project.GetTask(row);
            task.SetDuration(FieldId::Duration, static_cast<std::uint32_t>(node.duration));
            task.SetListValue(FieldId::ConstraintType, node.constraintType);
            task.SetDate(FieldId::ConstraintDate, node.Extra().constraintDate);
        }
        for (const CScheduleLink& link : generated.links)
            project.AddLink(CTaskKey(generated.nodes[link.predecessor].key),
                            CTaskKey(generated.nodes[link.successor].key), link.type, link.lag);
        project.GetCalendar() = HolidayCalendar();
        project.Summary().SetDate(FieldId::ProjectStart, COleDateTime(2024, 3, 4, 8, 0, 0));
        project.CalculateSchedule(false); // the open's own
        const double faultsStart = ThreadPageFaults();
        for (auto _ : state)
            benchmark::DoNotOptimize(project.CalculateSchedule(false));
        state.counters["page_faults"] = (ThreadPageFaults() - faultsStart) /
                                        double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    }
}
BENCHMARK(BM_ProjectCalculateSchedule)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The same projects with a task in three on a calendar of every day and a
// task in five on one of six days, both with the project's holidays: what
// task calendars cost beside the project's alone.
void BM_ScheduleEngineTaskCalendars(benchmark::State& state)
{
    SGenerated project = Generate(static_cast<int>(state.range(0)));
    const CCalendar calendar = HolidayCalendar();
    CCalendar everyDay = HolidayCalendar();
    for (int weekday = 0; weekday < 7; ++weekday)
        everyDay.SetDayOfWeekHours(weekday, everyDay.GetNormalHours());
    CCalendar sixDays = HolidayCalendar();
    sixDays.SetDayOfWeekHours(6, sixDays.GetNormalHours()); // Saturday
    for (CScheduleNode& node : project.nodes)
        node.calendar = node.displayIndex % 3 == 0 ? 1 : node.displayIndex % 5 == 0 ? 2 : 0;
    const CScheduleOptions options = Options();
    RunEngine(state, project, CScheduleEngine(calendar, options, {&everyDay, &sixDays}));
}
BENCHMARK(BM_ScheduleEngineTaskCalendars)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Working time over long spans: a year of working days forward and back
// through the monthly holidays.
void BM_AddDurationYear(benchmark::State& state)
{
    const CCalendar calendar = HolidayCalendar();
    const COleDateTime start(2024, 3, 4, 8, 0, 0);
    const int year = DaysPacked(250);
    for (auto _ : state) {
        const COleDateTime end = calendar.AddDuration(start, year);
        benchmark::DoNotOptimize(calendar.AddDuration(end, year, true));
        benchmark::DoNotOptimize(calendar.GetDuration(start, end, DurationUnit::Days));
    }
}
BENCHMARK(BM_AddDurationYear);

} // namespace
