// Lookups and whole-project passes of the project model on generated
// outlines of up to 10,000 tasks with two links each (20,000 links at full
// size). Lookups by key and by display index must cost the same at every
// size (the "Complexity" lines read O(1)); passes over all tasks grow
// linearly.

#include "QuietEnvironment.h"
#include "model/fields/FieldIds.h"
#include "model/project/ProjectData.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

CTaskKey KeyOfRow(int row)
{
    return CTaskKey(static_cast<std::uint32_t>(row == 0 ? 0 : 1000 + row));
}

// Rows 1..tasks-1: a level-1 summary every 10 rows, each with nine level-2
// tasks; every task links to the next task and to the one 7 rows on. With
// wrap, the links past the last task run back to the first ones and close
// loops; without, they are left out and the links run forward only.
std::unique_ptr<CProjectData> BuildProject(int tasks, bool wrap)
{
    auto project = std::make_unique<CProjectData>();
    project->RemoveAllTasks();
    project->AddTask(0, KeyOfRow(0), 0);
    for (int row = 1; row < tasks; ++row)
        project->AddTask(row, KeyOfRow(row), row % 10 == 1 ? 1 : 2);
    const int lag = CPackedDuration(0, DurationUnit::Days).Packed();
    for (int row = 1; row < tasks; ++row)
        for (int target : {row + 1, row + 7}) {
            if (target >= tasks && !wrap)
                continue;
            project->AddLink(KeyOfRow(row), KeyOfRow(1 + (target - 1) % (tasks - 1)), LinkType::FinishToStart,
                             lag);
        }
    return project;
}

void BM_BuildProject(benchmark::State& state)
{
    SQuietEnvironment quiet;
    const int tasks = static_cast<int>(state.range(0));
    for (auto _ : state) {
        std::unique_ptr<CProjectData> project = BuildProject(tasks, false);
        benchmark::DoNotOptimize(project->FindTaskIndex(KeyOfRow(tasks / 2)));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_BuildProject)->RangeMultiplier(10)->Range(100, 10000)->Complexity(benchmark::oN);

void BM_FindTaskIndexByKey(benchmark::State& state)
{
    SQuietEnvironment quiet;
    const int tasks = static_cast<int>(state.range(0));
    const std::unique_ptr<CProjectData> project = BuildProject(tasks, false);
    int row = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(project->FindTaskIndex(KeyOfRow(row)));
        benchmark::DoNotOptimize(project->FindTaskByUID(KeyOfRow(row)));
        row = row * 7 % (tasks - 1) + 1;
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_FindTaskIndexByKey)->RangeMultiplier(10)->Range(100, 10000)->Complexity(benchmark::o1);

void BM_TaskByDisplayIndex(benchmark::State& state)
{
    SQuietEnvironment quiet;
    const int tasks = static_cast<int>(state.range(0));
    const std::unique_ptr<CProjectData> project = BuildProject(tasks, false);
    int row = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(project->GetTask(row));
        benchmark::DoNotOptimize(project->GetTaskUID(row));
        benchmark::DoNotOptimize(project->FindParentIndex(row));
        benchmark::DoNotOptimize(project->NextSiblingIndex(row));
        row = row * 7 % (tasks - 1) + 1;
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_TaskByDisplayIndex)->RangeMultiplier(10)->Range(100, 10000)->Complexity(benchmark::o1);

void BM_LinksOfATask(benchmark::State& state)
{
    SQuietEnvironment quiet;
    const int tasks = static_cast<int>(state.range(0));
    const std::unique_ptr<CProjectData> project = BuildProject(tasks, false);
    int row = 1;
    std::vector<int> found;
    for (auto _ : state) {
        found.clear();
        project->FindLinksToSuccessor(KeyOfRow(row), found);
        benchmark::DoNotOptimize(project->HasLinkBetween(KeyOfRow(row), KeyOfRow(row + 1)));
        benchmark::DoNotOptimize(project->HasLinks(row));
        row = row * 7 % (tasks - 1) + 1;
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LinksOfATask)->RangeMultiplier(10)->Range(100, 10000)->Complexity(benchmark::o1);

// A view walking every row after an edit: the indexes are rebuilt once.
void BM_WalkAfterAnEdit(benchmark::State& state)
{
    SQuietEnvironment quiet;
    const int tasks = static_cast<int>(state.range(0));
    const std::unique_ptr<CProjectData> project = BuildProject(tasks, false);
    for (auto _ : state) {
        project->SetOutlineLevel(tasks / 2, project->GetOutlineLevel(tasks / 2));
        project->InsertTasksAt(tasks, 1, 1, false);
        project->RemoveTasksAt(tasks, 1);
        int parents = 0;
        for (int row = 0; row < project->GetTaskCount(); ++row)
            parents += project->FindParentIndex(row) + project->FindTaskIndex(project->GetTaskUID(row));
        benchmark::DoNotOptimize(parents);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_WalkAfterAnEdit)->RangeMultiplier(10)->Range(100, 10000)->Complexity(benchmark::oN);

void BM_FindLinkLoop(benchmark::State& state)
{
    SQuietEnvironment quiet;
    const int tasks = static_cast<int>(state.range(0));
    const std::unique_ptr<CProjectData> project = BuildProject(tasks, true); // the last links close loops
    std::vector<CTaskKey> looped;
    for (auto _ : state)
        benchmark::DoNotOptimize(project->FindLinkLoop(looped));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_FindLinkLoop)->RangeMultiplier(10)->Range(100, 10000)->Complexity(benchmark::oN);

// A typed predecessor text on a task in the middle: parse, loop check and
// the links put back.
void BM_TypedDependencyText(benchmark::State& state)
{
    SQuietEnvironment quiet;
    const int tasks = static_cast<int>(state.range(0));
    const std::unique_ptr<CProjectData> project = BuildProject(tasks, false);
    const QString text = QStringLiteral("%1,%2SS+1d").arg(tasks / 2 - 3).arg(tasks / 2 - 2);
    for (auto _ : state)
        benchmark::DoNotOptimize(
            project->SetDependencyFieldFromText(tasks / 2, FieldId::Predecessors, text, false));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_TypedDependencyText)->RangeMultiplier(10)->Range(100, 10000)->Complexity(benchmark::oN);

} // namespace
