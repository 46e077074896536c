// Memory and access speed of task records: 10,000 tasks with the values a
// scheduled project typically holds.

#include "model/project/TaskFieldValues.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstddef>
#include <vector>

namespace {

constexpr int kTasks = 10000;

std::size_t HeapInUse()
{
    return mallinfo2().uordblks;
}

CTaskFieldValues TypicalTask(int i)
{
    CTaskFieldValues task(i, static_cast<std::uint32_t>(i), 1 + i % 4);
    const COleDateTime start(2024.0 + 45000.0 + i % 300);
    const COleDateTime finish = AddDays(start, 5);
    task.SetText(14, QStringLiteral("Task number %1 of the plan").arg(i)); // Name
    task.SetText(16, QStringLiteral("1.%1.%2").arg(i / 100).arg(i % 100)); // VOK
    task.SetText(269, QStringLiteral("Ann[50%],Bob"));                     // resource assignments
    task.SetDuration(29, 5 * 480 << 5 | 2);                                // Duration
    task.SetDuration(22, (i % 3) * 480 << 5 | 2);                          // Total Slack
    task.SetDuration(21, (i % 2) * 480 << 5 | 2);                          // Free Slack
    task.SetWork(0, 40 * 60 << 5 | 1);                                     // Work
    task.SetCost(5, COleCurrency(1200 + i, 0));                            // Cost
    task.SetCost(6, COleCurrency(1000 + i, 0));                            // Baseline Cost
    task.SetCost(10, COleCurrency(200, 0));                                // Remaining Cost
    for (int field : {35, 37, 39, 43})                                     // Start, Early, Late, Baseline
        task.SetDate(field, start);
    for (int field : {36, 38, 40, 44}) // the finishes
        task.SetDate(field, finish);
    task.SetDate(93, start);         // Created
    task.SetPercent(32, i % 101);    // % Complete
    task.SetListValue(25, 4);        // Priority
    task.SetFlag(19, i % 3 == 0);    // Critical
    task.SetFlag(72 + i % 10, true); // one of Flag1-Flag10
    return task;
}

void BM_TaskRecordMemory(benchmark::State& state)
{
    double bytesPerTask = 0;
    for (auto _ : state) {
        const std::size_t before = HeapInUse();
        std::vector<CTaskFieldValues> tasks;
        tasks.reserve(kTasks);
        for (int i = 0; i < kTasks; ++i)
            tasks.push_back(TypicalTask(i));
        bytesPerTask = static_cast<double>(HeapInUse() - before) / kTasks;
        benchmark::DoNotOptimize(tasks.data());
    }
    state.counters["bytes_per_task"] = bytesPerTask;
    state.counters["record_size"] = sizeof(CTaskFieldValues);
}
BENCHMARK(BM_TaskRecordMemory)->Unit(benchmark::kMillisecond);

// A scheduling pass reads every task's dates and durations.
void BM_TaskRecordReads(benchmark::State& state)
{
    std::vector<CTaskFieldValues> tasks;
    tasks.reserve(kTasks);
    for (int i = 0; i < kTasks; ++i)
        tasks.push_back(TypicalTask(i));
    for (auto _ : state) {
        double sum = 0;
        for (const CTaskFieldValues& task : tasks)
            sum += task.GetDateRef(36).m_dt - task.GetDateRef(35).m_dt + task.GetDuration(29);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kTasks);
}
BENCHMARK(BM_TaskRecordReads);

} // namespace
