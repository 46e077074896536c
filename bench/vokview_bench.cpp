// The work-breakdown chart view on a generated project of 10,000 tasks: a
// full rebuild (items, styles, box sizes, layout, outline), and what one
// changed field costs on it (the one box refreshed and the chart laid out
// again, no rebuild). And the repaint of the view's fixed window, the
// outline and hyperlink symbols shown, on charts of 1,000 to 100,000 boxes:
// it should cost what the window shows, whatever the chart's size. And one
// box inserted, which must not rebuild the chart, and one renamed so that
// its box changes size. And a saved chart of 100,000 tasks opened into the
// view as the program opens it, with the most memory that takes per task.

#include "bench/GuiBenchmarkMain.h"
#include "bench/HeapInUse.h"
#include "bench/QuietEnvironment.h"
#include "bench/ResidentPeak.h"
#include "charts/lumtreeview/ChartCommands.h"
#include "charts/tree/ProjectVOKView.h"
#include "document/ProjectDocument.h"
#include "document/ViewUpdateHint.h"
#include "model/fields/FieldIds.h"
#include "model/project/TaskFieldValues.h"
#include "platform/UiServices.h"
#include "samples/SampleCharts.h"
#include "styles/VOKViewStyle.h"

#include <QDir>
#include <QElapsedTimer>
#include <QImage>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

constexpr int kTasks = 10000;

// A summary every 10 rows over nine tasks, under the top task; every
// third task has a hyperlink.
void FillProject(CProjectData& project, int tasks)
{
    project.RemoveAllTasks();
    project.AddTask(0, CTaskKey(0), 0);
    for (int row = 1; row < tasks; ++row) {
        const int i = project.AddTask(row, CTaskKey(static_cast<std::uint32_t>(1000 + row)), row % 10 == 1 ? 1 : 2);
        project.GetTask(i)->SetText(FieldId::Name, QStringLiteral("Task %1").arg(row));
        if (row % 3 == 0)
            project.GetTask(i)->SetText(FieldId::HyperlinkHref,
                                        QStringLiteral("https://example.com/%1").arg(row));
    }
}

struct SChartView : SQuietEnvironment
{
    explicit SChartView(int tasks = kTasks)
    {
        FillProject(document.GetProject(), tasks);
        view.resize(1024, 768);
        view.AttachDocument(&document);
        view.OnInitialUpdate();
    }
    CRecordingUiServices ui;
    CProjectDocument document;
    CProjectVOKView view;
};

void BM_RebuildChart(benchmark::State& state)
{
    SChartView chart;
    for (auto _ : state) {
        chart.document.UpdateAllViews(nullptr, Hint::BeforeChange);
        chart.document.UpdateAllViews(nullptr, Hint::Rebuild);
        benchmark::DoNotOptimize(chart.view.GetCurrentItem());
    }
}
BENCHMARK(BM_RebuildChart)->Unit(benchmark::kMillisecond);

// A task renamed, and with a second argument of 1 the window painted again.
void BM_FieldChange(benchmark::State& state)
{
    SChartView chart(static_cast<int>(state.range(0)));
    CProjectData& project = chart.document.GetProject();
    const int row = project.GetTaskCount() / 2;
    const bool repaint = state.range(1) != 0;
    QImage image(chart.view.size(), QImage::Format_ARGB32_Premultiplied);
    // Laid out and painted once before the timing.
    chart.view.render(&image);
    int n = 0;
    for (auto _ : state) {
        project.GetTask(row)->SetText(FieldId::Name, QStringLiteral("Renamed %1").arg(++n));
        CViewUpdateHint record(Hint::FieldChanged, static_cast<int>(project.GetTaskUID(row).Value()), FieldId::Name);
        chart.document.UpdateAllViews(nullptr, Hint::FieldChanged, &record);
        if (repaint)
            chart.view.render(&image);
        benchmark::DoNotOptimize(chart.view.GetCurrentItem());
    }
}
BENCHMARK(BM_FieldChange)
    ->Args({1000, 0})
    ->Args({10000, 0})
    ->Args({100000, 0})
    ->Args({1000, 1})
    ->Args({100000, 1})
    ->Unit(benchmark::kMillisecond);

// A task renamed so that its box grows or shrinks every time, and the
// window painted again: the layout is redone.
void BM_FieldChangeResizing(benchmark::State& state)
{
    SChartView chart(static_cast<int>(state.range(0)));
    CProjectData& project = chart.document.GetProject();
    const int row = project.GetTaskCount() / 2;
    QImage image(chart.view.size(), QImage::Format_ARGB32_Premultiplied);
    chart.view.render(&image);
    bool longer = false;
    for (auto _ : state) {
        longer = !longer;
        project.GetTask(row)->SetText(FieldId::Name, longer
                                                         ? QStringLiteral("A far longer name for this task")
                                                         : QStringLiteral("Short"));
        CViewUpdateHint record(Hint::FieldChanged, static_cast<int>(project.GetTaskUID(row).Value()),
                               FieldId::Name);
        chart.document.UpdateAllViews(nullptr, Hint::FieldChanged, &record);
        chart.view.render(&image);
        benchmark::DoNotOptimize(chart.view.GetCurrentItem());
    }
}
BENCHMARK(BM_FieldChangeResizing)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// One box inserted after a task in the middle through the view's Insert
// command (the document's undoable insert, the new box alone added to the
// chart, laid out and the window painted); the insert is taken back
// outside the timing.
void BM_InsertBox(benchmark::State& state)
{
    SChartView chart(static_cast<int>(state.range(0)));
    CProjectData& project = chart.document.GetProject();
    const int row = project.GetTaskCount() / 2 + 3; // a task without subtasks
    QImage image(chart.view.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        state.PauseTiming();
        chart.view.Chart().SetCurrent(chart.view.ItemOfTask(row));
        state.ResumeTiming();
        chart.view.OnCmdMsg(ChartCmd::InsertAfter);
        chart.view.render(&image);
        benchmark::DoNotOptimize(chart.view.GetCurrentItem());
        state.PauseTiming();
        chart.document.GetHistory().Undo();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InsertBox)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The whole window painted again (the control's boxes and the symbols over
// them) at the chart's top left.
void BM_RepaintWindow(benchmark::State& state)
{
    SChartView chart(static_cast<int>(state.range(0)));
    chart.view.CurrentStyle().Set(CVOKViewStyle::OutlineSymbols, 1);
    chart.view.CurrentStyle().Set(CVOKViewStyle::HyperlinkSymbols, 1);
    QImage image(chart.view.size(), QImage::Format_ARGB32_Premultiplied);
    chart.view.render(&image);
    for (auto _ : state) {
        chart.view.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_RepaintWindow)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// A saved chart opened (read and scheduled), shown in the view and its
// window painted once. "peak_per_task" is the most resident memory that
// took at once, per task: the document, the chart's boxes and layout and
// every buffer given back on the way. "heap_per_task" is what stays;
// "open_peak_per_task" the same peak taken before the view is made, which
// tells the open's share (the read and the schedule) from the view's.
// "cold_peak_per_task" is the peak of the program's first open, before
// anything else was opened or shown: with the code paged in on first use
// and the canvas, as a user's first chart of a session costs.
void BM_OpenIntoChartView(benchmark::State& state)
{
    SQuietEnvironment quiet;
    CRecordingUiServices ui;
    const int tasks = static_cast<int>(state.range(0));
    const QDir folder(quiet.folder.path());
    const QString path = folder.filePath(QStringLiteral("big.vok"));
    const QString warmPath = folder.filePath(QStringLiteral("warm.vok"));
    if (!WriteNewChart(path, [tasks](CProjectData& project) { BuildGeneratedProject(project, tasks); }) ||
        !WriteNewChart(warmPath, [](CProjectData& project) { BuildGeneratedProject(project, 1000); })) {
        state.SkipWithError("the chart was not written");
        return;
    }
    QImage image(1024, 768, QImage::Format_ARGB32_Premultiplied);
    // Opens a chart into the view and paints it; afterOpen runs between the
    // two, afterPaint while both document and view stand.
    const auto openIntoView = [&image](const QString& chart, const std::function<void()>& afterOpen,
                                       const std::function<void()>& afterPaint) {
        CProjectDocument document;
        CProjectVOKView view;
        if (!document.OnOpenDocument(chart))
            return false;
        afterOpen();
        view.resize(image.size());
        view.AttachDocument(&document);
        view.OnInitialUpdate();
        view.render(&image);
        afterPaint();
        return true;
    };
    // Memory the heap kept from writing the chart (or from the last open)
    // goes back first: reused, it would hide from the peak.
    const auto startCounting = [tasks] {
        malloc_trim(0);
        ResetResidentPeak();
        const double residentBefore = ResidentBytes("VmRSS:");
        return [tasks, residentBefore] { return (ResidentBytes("VmHWM:") - residentBefore) / tasks; };
    };
    const auto nothing = [] {};
    double coldPeakPerTask = 0;
    {
        const auto peakPerTaskNow = startCounting();
        if (!openIntoView(path, nothing, [&] { coldPeakPerTask = peakPerTaskNow(); })) {
            state.SkipWithError("the chart did not open");
            return;
        }
    }
    // A small chart next, so that the other figures are what the chart
    // costs a task: the code the open and the view run, paged in on their
    // first use, and the canvas are the same whatever the chart's size.
    if (!openIntoView(warmPath, nothing, nothing)) {
        state.SkipWithError("the chart did not open");
        return;
    }
    double peakPerTask = 0, heapPerTask = 0, openPeakPerTask = 0;
    for (auto _ : state) {
        const double heapBefore = HeapInUse();
        const auto peakPerTaskNow = startCounting();
        QElapsedTimer timer;
        timer.start();
        const bool opened = openIntoView(
            path, [&] { openPeakPerTask = std::max(openPeakPerTask, peakPerTaskNow()); },
            [&] {
                state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
                peakPerTask = std::max(peakPerTask, peakPerTaskNow());
                heapPerTask = (HeapInUse() - heapBefore) / tasks;
            });
        if (!opened) {
            state.SkipWithError("the chart did not open");
            break;
        }
    }
    state.counters["peak_per_task"] = peakPerTask;
    state.counters["heap_per_task"] = heapPerTask;
    state.counters["open_peak_per_task"] = openPeakPerTask;
    state.counters["cold_peak_per_task"] = coldPeakPerTask;
}
BENCHMARK(BM_OpenIntoChartView)->Arg(100000)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return RunGuiBenchmarks(argc, argv);
}
