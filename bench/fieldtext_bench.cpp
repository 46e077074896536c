// The texts a task sheet shows: every visible field of every task, as a full
// repaint asks for them, on generated projects of up to 10,000 tasks with
// twelve columns of mixed kinds (texts, computed outline numbers, flags,
// dates, durations, work, costs, integers, lists, percents, links). A
// repaint must grow linearly with the rows ("Complexity" reads O(N)), also
// right after an outline edit, when the outline numbers are rebuilt once.

#include "QuietEnvironment.h"
#include "model/fields/FieldIds.h"
#include "model/fields/FieldStyles.h"
#include "model/project/ProjectData.h"

#include <QBuffer>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

namespace {

const CTextFieldList& Columns()
{
    static const CTextFieldList columns = {
        {FieldId::Id, 0, {}, false},
        {FieldId::Vok, 0, {}, false},
        {FieldId::Name, 0, {}, false},
        {FieldId::Duration, 0, {}, false},
        {FieldId::Start, 2, {}, false},
        {FieldId::Finish, FieldStyle::PlainOrEmpty, {}, false},
        {FieldId::Work, 0, {}, false},
        {FieldId::Cost, 0, {}, false},
        {FieldId::PercentComplete, 0, {}, false},
        {FieldId::Priority, 0, {}, false},
        {FieldId::Summary, 0, {}, false},
        {FieldId::Predecessors, 0, {}, false},
    };
    return columns;
}

// A level-1 summary every 10 rows with nine level-2 tasks; every task has a
// name, dates, a duration, work, a cost, a percent and a priority, and
// follows the task before it (every third with a lag).
std::unique_ptr<CProjectData> BuildProject(int tasks)
{
    auto project = std::make_unique<CProjectData>();
    project->RemoveAllTasks();
    project->AddTask(0, CTaskKey(0), 0);
    for (int row = 1; row < tasks; ++row) {
        const CTaskKey key(static_cast<std::uint32_t>(row));
        project->AddTask(row, key, row % 10 == 1 ? 1 : 2);
        CTaskFieldValues& task = *project->GetTask(row);
        task.SetText(FieldId::Name, QStringLiteral("Task %1").arg(row));
        task.SetDate(FieldId::Start, COleDateTime(2024, 1, 1 + row % 28, 8, 0));
        if (row % 2 == 0)
            task.SetDate(FieldId::Finish, COleDateTime(2024, 2, 1 + row % 28, 17, 0));
        task.SetDuration(FieldId::Duration, CPackedDuration(480 * (row % 5), DurationUnit::Days).Packed());
        task.SetWork(FieldId::Work, CPackedDuration(60 * (row % 40), DurationUnit::Hours).Packed());
        task.SetCost(FieldId::Cost, COleCurrency(row * 10, 2500));
        task.SetPercent(FieldId::PercentComplete, row % 101);
        task.SetListValue(FieldId::Priority, row % 10);
        if (row > 1)
            project->AddLink(CTaskKey(static_cast<std::uint32_t>(row - 1)), key, LinkType::FinishToStart,
                             CPackedDuration(row % 3 == 0 ? 480 : 0, DurationUnit::Days).Packed());
    }
    return project;
}

std::int64_t RepaintAll(const CProjectData& project)
{
    std::int64_t characters = 0;
    for (int row = 0; row < project.GetTaskCount(); ++row)
        for (const STextField& column : Columns())
            characters += project.FormatTaskFieldAt(row, column.field, column.format).size();
    return characters;
}

void BM_RepaintEveryVisibleField(benchmark::State& state)
{
    SQuietEnvironment quiet;
    const std::unique_ptr<CProjectData> project = BuildProject(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(RepaintAll(*project));
    state.SetItemsProcessed(state.iterations() * state.range(0) *
                            static_cast<std::int64_t>(Columns().size()));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_RepaintEveryVisibleField)
    ->RangeMultiplier(10)
    ->Range(100, 10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// The same after each outline edit: the outline numbers are built again.
void BM_RepaintAfterAnOutlineEdit(benchmark::State& state)
{
    SQuietEnvironment quiet;
    const int tasks = static_cast<int>(state.range(0));
    const std::unique_ptr<CProjectData> project = BuildProject(tasks);
    for (auto _ : state) {
        project->SetOutlineLevel(tasks / 2, project->GetOutlineLevel(tasks / 2));
        benchmark::DoNotOptimize(RepaintAll(*project));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_RepaintAfterAnOutlineEdit)
    ->RangeMultiplier(10)
    ->Range(100, 10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// Views that hold records rather than rows: the row is found by key when a
// value needs it.
void BM_RepaintByRecord(benchmark::State& state)
{
    SQuietEnvironment quiet;
    const std::unique_ptr<CProjectData> project = BuildProject(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::int64_t characters = 0;
        for (int row = 0; row < project->GetTaskCount(); ++row)
            for (const STextField& column : Columns())
                characters +=
                    project->FormatTaskField(project->GetTask(row), column.field, column.format).size();
        benchmark::DoNotOptimize(characters);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_RepaintByRecord)->Arg(10000)->Unit(benchmark::kMillisecond);

// Every task as a delimited row, as an export or a copy of all rows writes
// them.
void BM_WriteTaskText(benchmark::State& state)
{
    SQuietEnvironment quiet;
    const std::unique_ptr<CProjectData> project = BuildProject(static_cast<int>(state.range(0)));
    STaskTextOptions options;
    options.separator = QLatin1Char(',');
    options.header = true;
    for (auto _ : state) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        benchmark::DoNotOptimize(
            project->WriteTaskText(buffer, Columns(), options, 1, project->GetTaskCount()));
        state.counters["bytes"] = static_cast<double>(buffer.size());
    }
}
BENCHMARK(BM_WriteTaskText)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
