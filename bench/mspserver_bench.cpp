#include "model/fields/FieldIds.h"
#include "msproject/server/Plan.h"
#include "msproject/server/TableExchange.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// A plan of n tasks in phases of ten, each task linked to the one before.
QByteArray LargePlan(int n)
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Project "
                     "xmlns=\"http://schemas.microsoft.com/project\"><Name>Large.xml</Name>"
                     "<StartDate>2026-03-02T08:00:00</StartDate><MinutesPerDay>480</MinutesPerDay><Tasks>"
                     "<Task><UID>0</UID><ID>0</ID><Name>Large</Name><OutlineLevel>0</OutlineLevel></Task>";
    for (int i = 1; i <= n; ++i) {
        xml += "<Task><UID>" + QByteArray::number(i) + "</UID><ID>" + QByteArray::number(i) +
               "</ID><Name>Task " + QByteArray::number(i) + "</Name><OutlineLevel>" +
               (i % 10 == 1 ? "1" : "2") +
               "</OutlineLevel><Duration>PT16H0M0S</Duration><DurationFormat>7</DurationFormat>"
               "<Start>2026-03-02T08:00:00</Start><Finish>2026-03-03T17:00:00</Finish>";
        if (i > 1)
            xml += "<PredecessorLink><PredecessorUID>" + QByteArray::number(i - 1) +
                   "</PredecessorUID><Type>1</Type><LinkLag>0</LinkLag><LagFormat>7</LagFormat></"
                   "PredecessorLink>";
        xml += "</Task>";
    }
    xml += "</Tasks></Project>\n";
    return xml;
}

void BM_OpenRecalculateSave10000Tasks(benchmark::State& state)
{
    const QByteArray xml = LargePlan(10000);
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
    const QByteArray xml = LargePlan(10000);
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
