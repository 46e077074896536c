// Undo and redo of a paste of 1,000 tasks into a chart of 10,000: the
// saved order put back and the pasted keys taken out, then the text pasted
// again, each with the schedule calculated anew. And one field edit with
// its undo on the same chart, for scale.

#include "bench/QuietEnvironment.h"
#include "document/ProjectDocument.h"
#include "model/fields/FieldIds.h"
#include "platform/UiServices.h"
#include "samples/SampleCharts.h"

#include <QDir>
#include <QString>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

struct SQuietActions : SQuietEnvironment
{
    CRecordingUiServices ui;
};

// A chart of tasks opened as a document.
bool OpenGenerated(SQuietActions& quiet, CProjectDocument& document, int tasks)
{
    const QString path = QDir(quiet.folder.path()).filePath(QStringLiteral("big.vok"));
    WriteNewChart(path, [tasks](CProjectData& project) {
        BuildGeneratedProject(project, tasks, GeneratedLinks::NextAndSeventh);
    });
    return document.OnOpenDocument(path);
}

// Rows of a pasted block: groups of a summary and four tasks, each task
// after the one before.
QString PasteText(int rows)
{
    QString text = QStringLiteral("ID\tName\tOutline Level\tDuration\tPredecessors\n");
    for (int row = 1; row <= rows; ++row) {
        const bool summary = row % 5 == 1;
        text += QStringLiteral("%1\tPasted %1\t%2\t%3\t%4\n")
                    .arg(row)
                    .arg(summary ? 1 : 2)
                    .arg(summary ? QString() : QStringLiteral("2d"))
                    .arg(summary || row % 5 == 2 ? QString() : QString::number(row - 1));
    }
    return text;
}

void BM_UndoRedoPaste(benchmark::State& state)
{
    SQuietActions quiet;
    CProjectDocument document;
    if (!OpenGenerated(quiet, document, static_cast<int>(state.range(0))))
        state.SkipWithError("the chart did not open");
    const int middle = document.GetProject().GetTaskCount() / 2;
    if (!document.PasteTasksFromData(PasteText(static_cast<int>(state.range(1))),
                                     InsertRelation::AfterSubtree, true, middle))
        state.SkipWithError("nothing was pasted");
    for (auto _ : state) {
        document.GetHistory().Undo();
        document.GetHistory().Redo();
    }
    state.SetItemsProcessed(state.iterations() * state.range(1));
}
BENCHMARK(BM_UndoRedoPaste)->Args({10000, 1000})->Unit(benchmark::kMillisecond);

void BM_EditFieldAndUndo(benchmark::State& state)
{
    SQuietActions quiet;
    CProjectDocument document;
    if (!OpenGenerated(quiet, document, static_cast<int>(state.range(0))))
        state.SkipWithError("the chart did not open");
    const int row = document.GetProject().GetTaskCount() / 2;
    int days = 1;
    for (auto _ : state) {
        document.EditTaskField(row, FieldId::Duration, QStringLiteral("%1d").arg(1 + days++ % 9));
        document.GetHistory().Undo();
    }
}
BENCHMARK(BM_EditFieldAndUndo)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
