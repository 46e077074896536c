// A chart of 10,000 tasks and some 16,000 links opened and saved end to end:
// the file read and parsed, the project scheduled, the views' and layouts'
// elements kept; the whole file built in memory and put in place.

#include "bench/QuietEnvironment.h"
#include "document/ProjectDocument.h"
#include "model/FieldIds.h"
#include "model/PackedDuration.h"
#include "platform/UiServices.h"

#include <QDir>
#include <QString>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

namespace {

// Settings, locale and messages kept away from the machine's.
struct SQuietDocuments : SQuietEnvironment
{
    CRecordingUiServices ui;
};

CTaskKey KeyOfRow(int row)
{
    return CTaskKey(static_cast<std::uint32_t>(row == 0 ? 0 : 1000 + row));
}

// A summary every 10 rows with nine tasks of 1 to 5 days, each linked to the
// next task and to the one 7 rows on; a name and a text on every task.
void FillProject(CProjectData& project, int tasks)
{
    project.RemoveAllTasks();
    project.AddTask(0, KeyOfRow(0), 0);
    project.Summary().SetDate(FieldId::ProjectStart, COleDateTime(2024, 3, 4, 8, 0, 0));
    for (int row = 1; row < tasks; ++row) {
        const int i = project.AddTask(row, KeyOfRow(row), row % 10 == 1 ? 1 : 2);
        CTaskFieldValues& task = *project.GetTask(i);
        task.SetText(FieldId::Name, QStringLiteral("Task %1").arg(row));
        task.SetText(51, QStringLiteral("Supplier %1").arg(row % 37));
        task.SetDuration(
            FieldId::Duration,
            static_cast<std::uint32_t>(CPackedDuration(480 * (1 + row % 5), DurationUnit::Days).Packed()));
    }
    const int lag = CPackedDuration(0, DurationUnit::Days).Packed();
    for (int row = 1; row < tasks; ++row) {
        for (int target : {row + 1, row + 7}) {
            if (target < tasks && target % 10 != 1 && row % 10 != 1)
                project.AddLink(KeyOfRow(row), KeyOfRow(target), LinkType::FinishToStart, lag);
        }
    }
    project.CalculateSchedule(false);
}

QString WriteChart(const QTemporaryDir& folder, int tasks)
{
    const QString path = QDir(folder.path()).filePath(QStringLiteral("big.vok"));
    CProjectDocument document;
    document.OnNewDocument();
    FillProject(document.GetProject(), tasks);
    document.SaveFile(path, false, false, 0, false);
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
