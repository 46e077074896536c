#include "bench/LargePlanXml.h"
#include "bench/ResidentPeak.h"
#include "model/fields/FieldIds.h"
#include "msproject/server/Plan.h"
#include "msproject/server/TableExchange.h"

#include <QTemporaryDir>

#include <algorithm>

#include <benchmark/benchmark.h>

namespace {

// Reads the generated plan; a plan that does not read ends the benchmark's run with the reason.
void ReadLargePlan(benchmark::State& state, CPlan& plan, const QByteArray& xml)
{
    QString error;
    if (!plan.Read(xml, QStringLiteral("Large.xml"), error))
        state.SkipWithError("read failed");
}

void BM_OpenRecalculateSave10000Tasks(benchmark::State& state)
{
    const QByteArray xml = LargePlanXml(10000);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Large.xml"));
    for (auto _ : state) {
        CPlan plan;
        ReadLargePlan(state, plan, xml);
        plan.Recalculate();
        QString error;
        if (!plan.SaveAs(path, error))
            state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_OpenRecalculateSave10000Tasks)->Unit(benchmark::kMillisecond);

// A text merge of a new duration into every task of a 10,000-task plan, as
// the link's write-back imports its scratch file: one schedule at the end.
void BM_MergeTextRows10000Tasks(benchmark::State& state)
{
    const QByteArray xml = LargePlanXml(10000);
    QString rows;
    for (int i = 1; i <= 10000; ++i)
        rows += QString::number(i) + QStringLiteral("\t3d\r\n");
    for (auto _ : state) {
        state.PauseTiming();
        CPlan plan;
        ReadLargePlan(state, plan, xml);
        state.ResumeTiming();
        QString error;
        if (!ImportTaskRows(plan, rows, {FieldId::Id, FieldId::Duration}, true, error))
            state.SkipWithError("import failed");
    }
}
BENCHMARK(BM_MergeTextRows10000Tasks)->Unit(benchmark::kMillisecond);

// What the plan fuzz target does with a plan read from outside: the link
// texts and resource names of every task, asked one task at a time with no
// table export around them. The time grows with the tasks and links, not
// their square; the peak is the resident memory the reading took beyond
// what the read plan holds.
void BM_LinkTextsOfEveryTask(benchmark::State& state)
{
    const QByteArray xml = LargePlanXml(static_cast<int>(state.range(0)));
    double peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        CPlan plan;
        ReadLargePlan(state, plan, xml);
        const double before = ResidentBytes("VmRSS:");
        ResetResidentPeak();
        state.ResumeTiming();
        qsizetype characters = 0;
        for (const CPlanElement* task : plan.VisibleTasks()) {
            characters += plan.PredecessorText(*task, false).size();
            characters += plan.SuccessorText(*task, true).size();
            characters += plan.ResourceNames(*task).size();
        }
        benchmark::DoNotOptimize(characters);
        state.PauseTiming();
        peak = std::max(peak, ResidentBytes("VmHWM:") - before);
        state.ResumeTiming();
    }
    state.counters["peak_MB"] = peak / (1024.0 * 1024.0);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LinkTextsOfEveryTask)->Arg(4000)->Arg(20000)->Unit(benchmark::kMillisecond);

} // namespace
