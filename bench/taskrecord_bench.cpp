// Memory and access speed of task records: 10,000 tasks with the values a
// scheduled project typically holds.

#include "model/fields/FieldIds.h"
#include "model/project/TaskFieldValues.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstddef>
#include <vector>

namespace {

constexpr int kTasks = 10000;

// Bytes malloc has handed out and not yet had back. One reading means little by itself; the
// difference between two shows what was allocated between them and still stands. mallinfo2 has
// size_t fields, where the older mallinfo has int.
std::size_t HeapInUse()
{
    return mallinfo2().uordblks;
}

// Every value follows from i alone, so both benchmarks below work on the same records in each run.
CTaskFieldValues TypicalTask(int i)
{
    CTaskFieldValues task(i, static_cast<std::uint32_t>(i), 1 + i % 4);
    const COleDateTime start(2024.0 + 45000.0 + i % 300);
    const COleDateTime finish = AddDays(start, 5);
    task.SetText(FieldId::Name, QStringLiteral("Task number %1 of the plan").arg(i)); // Name
    task.SetText(FieldId::Vok, QStringLiteral("1.%1.%2").arg(i / 100).arg(i % 100));  // VOK
    task.SetText(FieldId::TaskResourceInfo, QStringLiteral("Ann[50%],Bob"));          // resource assignments
    // Precedence reads this as ((5 * 480) << 5) | 2, which is 76802: the amount lies above the low
    // five bits and the code 2 within them.
    task.SetDuration(FieldId::Duration, 5 * 480 << 5 | 2);                            // Duration
    // Slack takes turns with i % 3: the packed values are 2, 15362 and 30722. A zero amount still
    // carries its code in the low bits.
    task.SetDuration(FieldId::TotalSlack, (i % 3) * 480 << 5 | 2);                    // Total Slack
    task.SetDuration(FieldId::FreeSlack, (i % 2) * 480 << 5 | 2);                     // Free Slack
    task.SetWork(FieldId::Work, 40 * 60 << 5 | 1);                                    // Work
    task.SetCost(FieldId::Cost, COleCurrency(1200 + i, 0));                           // Cost
    task.SetCost(FieldId::BaselineCost, COleCurrency(1000 + i, 0));                   // Baseline Cost
    task.SetCost(FieldId::RemainingCost, COleCurrency(200, 0));                       // Remaining Cost
    for (int field : {35, 37, 39, 43})                                     // Start, Early, Late, Baseline
        task.SetDate(field, start);
    for (int field : {36, 38, 40, 44}) // the finishes
        task.SetDate(field, finish);
    task.SetDate(FieldId::Created, start);              // Created
    task.SetPercent(FieldId::PercentComplete, i % 101); // % Complete
    task.SetListValue(FieldId::Priority, 4);            // Priority
    task.SetFlag(FieldId::Critical, i % 3 == 0);        // Critical
    // Counts on the ten flags having consecutive ids: task 13 gets the id three after Flag1.
    task.SetFlag(FieldId::Flag1 + i % 10, true);        // one of Flag1-Flag10
    return task;
}

void BM_TaskRecordMemory(benchmark::State& state)
{
    double bytesPerTask = 0;
    for (auto _ : state) {
        const std::size_t before = HeapInUse();
        std::vector<CTaskFieldValues> tasks;
        // Reserved at once, so that growing the vector leaves no spare capacity to be counted as
        // the tasks' memory.
        tasks.reserve(kTasks);
        for (int i = 0; i < kTasks; ++i)
            tasks.push_back(TypicalTask(i));
        // Read while the vector still stands; it is freed at the end of the pass, so the next one
        // starts anew.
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
    // The records are built before the timed loop, which then measures reads alone.
    for (int i = 0; i < kTasks; ++i)
        tasks.push_back(TypicalTask(i));
    for (auto _ : state) {
        double sum = 0;
        for (const CTaskFieldValues& task : tasks)
            sum += task.GetDateRef(FieldId::Finish).m_dt - task.GetDateRef(FieldId::Start).m_dt +
                   task.GetDuration(FieldId::Duration);
        // Without a use of the sum the compiler could drop the reads.
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kTasks);
}
BENCHMARK(BM_TaskRecordReads);

} // namespace
