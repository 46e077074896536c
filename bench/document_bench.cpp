// A chart of 10,000 tasks and some 16,000 links opened and saved end to end:
// the file read and parsed, the project scheduled, the views' and layouts'
// elements kept; the whole file built in memory and put in place.

#include "bench/QuietEnvironment.h"
#include "document/ProjectDocument.h"
#include "platform/UiServices.h"
#include "samples/SampleCharts.h"

#include <QDir>
#include <QString>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Settings, locale and messages kept away from the machine's.
struct SQuietDocuments : SQuietEnvironment
{
    CRecordingUiServices ui;
};

QString WriteChart(const QTemporaryDir& folder, int tasks)
{
    const QString path = QDir(folder.path()).filePath(QStringLiteral("big.vok"));
    WriteNewChart(path, [tasks](CProjectData& project) { BuildGeneratedProject(project, tasks); });
    return path;
}

void BM_OpenChart(benchmark::State& state)
{
    SQuietDocuments quiet;
    const QString path = WriteChart(quiet.folder, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        CProjectDocument document;
        if (!document.OnOpenDocument(path))
            state.SkipWithError("the chart did not open");
        benchmark::DoNotOptimize(document.GetProject().GetTaskCount());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_OpenChart)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_SaveChart(benchmark::State& state)
{
    SQuietDocuments quiet;
    const QString path = WriteChart(quiet.folder, static_cast<int>(state.range(0)));
    CProjectDocument document;
    if (!document.OnOpenDocument(path))
        state.SkipWithError("the chart did not open");
    for (auto _ : state) {
        if (!document.SaveFile(path, false))
            state.SkipWithError("the chart was not saved");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SaveChart)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
