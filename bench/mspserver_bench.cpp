#include "bench/LargePlanXml.h"
#include "model/fields/FieldIds.h"
#include "msproject/server/Plan.h"
#include "msproject/server/TableExchange.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

void BM_OpenRecalculateSave10000Tasks(benchmark::State& state)
{
    const QByteArray xml = LargePlanXml(10000);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Large.xml"));
    for (auto _ : state) {
        CPlan plan;
        QString error;
        if (!plan.Read(xml, QStringLiteral("Large.xml"), error))
            state.SkipWithError("read failed");
        plan.Recalculate();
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
        QString error;
        if (!plan.Read(xml, QStringLiteral("Large.xml"), error))
            state.SkipWithError("read failed");
        state.ResumeTiming();
        if (!ImportTaskRows(plan, rows, {FieldId::Id, FieldId::Duration}, true, error))
            state.SkipWithError("import failed");
    }
}
BENCHMARK(BM_MergeTextRows10000Tasks)->Unit(benchmark::kMillisecond);

} // namespace
