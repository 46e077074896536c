// Structural edits of the project model: 1,000 tasks inserted one by one
// into projects of up to 10,000 tasks, and up to 10,000 pasted rows. An
// insert walks the project once, so the 1,000 inserts grow linearly with
// the project ("Complexity" O(N)); a paste grows linearly with its rows.

#include "QuietEnvironment.h"
#include "bench/ProgramBenchmarkMain.h"
#include "model/fields/FieldIds.h"
#include "model/project/ProjectData.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

// A level-1 summary every 10 rows with nine level-2 tasks under it, each
// task linked to the next.
std::unique_ptr<CProjectData> BuildEditProject(int tasks)
{
    auto project = std::make_unique<CProjectData>();
    // Emptied first, so that the rows added below start at 0 and each task's key equals its row
    // number.
    project->RemoveAllTasks();
    project->AddTask(0, CTaskKey(0), 0);
    for (int row = 1; row < tasks; ++row)
        project->AddTask(row, CTaskKey(static_cast<std::uint32_t>(row)), row % 10 == 1 ? 1 : 2);
    // Keys 0 to tasks - 1 are taken by the rows above, so numbering goes on from tasks.
    project->SetNextTaskId(static_cast<std::uint32_t>(tasks));
    const int lag = CPackedDuration(0, DurationUnit::Days).Packed();
    // Row 0 stays out of the chain: 1,000 tasks get 998 links, from 1 to 2 up to 998 to 999.
    for (int row = 1; row + 1 < tasks; ++row)
        project->AddLink(CTaskKey(static_cast<std::uint32_t>(row)),
                         CTaskKey(static_cast<std::uint32_t>(row + 1)), LinkType::FinishToStart, lag);
    return project;
}

void BM_Insert1000TasksOneByOne(benchmark::State& state)
{
    // Declared before any project is built, so it is still in force when the last one is
    // destroyed.
    SQuietEnvironment quiet;
    const int tasks = static_cast<int>(state.range(0));
    const std::vector<int> fields = {FieldId::Name};
    const QStringList texts = {QStringLiteral("Inserted")};
    constexpr InsertRelation kRelations[] = {InsertRelation::Before, InsertRelation::AfterSubtree,
                                             InsertRelation::AsParent, InsertRelation::AsFirstChild};
    for (auto _ : state) {
        // Each iteration needs a fresh project, as the inserts enlarge it; building it and freeing
        // it stay off the clock.
        state.PauseTiming();
        std::unique_ptr<CProjectData> project = BuildEditProject(tasks);
        state.ResumeTiming();
        for (int n = 0; n < 1000; ++n) {
            // Spreads the inserts over the project without random numbers and never picks row 0.
            // With 1,001 tasks, n = 1 gives 1 + 7919 % 1000 = 920. The largest product, 999 *
            // 7919, fits an int.
            const int row = 1 + (n * 7919) % (project->GetTaskCount() - 1);
            benchmark::DoNotOptimize(
                project->InsertTask(row, CTaskKey(0), -1, kRelations[n % 4], CTaskKey(0), fields, texts));
        }
        state.PauseTiming();
        project.reset();
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_Insert1000TasksOneByOne)
    ->Arg(1000)
    ->Arg(2500)
    ->Arg(5000)
    ->Arg(10000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

QString PasteText(int rows)
{
    QString text = QStringLiteral("ID\tName\tOutline Level\tDuration\tPredecessors\r\n");
    // In "%3d" the d is a plain letter after the third placeholder. Row 11 becomes ID 11, Task 11,
    // level 1, 2d, predecessor 10; row 1 has no predecessor.
    for (int row = 1; row <= rows; ++row)
        text += QStringLiteral("%1\tTask %1\t%2\t%3d\t%4\r\n")
                    .arg(row)
                    .arg(row % 10 == 1 ? 1 : 2)
                    .arg(1 + row % 5)
                    .arg(row > 1 ? QString::number(row - 1) : QString());
    return text;
}

void BM_PasteRowsIntoTenThousandTasks(benchmark::State& state)
{
    SQuietEnvironment quiet;
    const int rows = static_cast<int>(state.range(0));
    const QString text = PasteText(rows);
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<CProjectData> project = BuildEditProject(10000);
        state.ResumeTiming();
        // 5001 is a level-1 summary with 5002 to 5010 under it, so the paste has a whole subtree
        // to pass.
        benchmark::DoNotOptimize(project->PasteTasks(text, InsertRelation::AfterSubtree, 5001, false));
        state.PauseTiming();
        project.reset();
        state.ResumeTiming();
    }
    // N is the number of pasted rows; the project starts at 10,000 tasks for each size.
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_PasteRowsIntoTenThousandTasks)
    ->Arg(1000)
    ->Arg(2500)
    ->Arg(5000)
    ->Arg(10000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return RunProgramBenchmarks(argc, argv);
}
