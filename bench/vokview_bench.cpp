// The work-breakdown chart view on a generated project of 10,000 tasks: a
// full rebuild (items, styles, box sizes, layout, outline), and what one
// changed field costs on it (the one box refreshed and the chart laid out
// again, no rebuild).

#include "bench/GuiBenchmarkMain.h"
#include "bench/QuietEnvironment.h"
#include "charts/ProjectVOKView.h"
#include "document/ProjectDocument.h"
#include "document/ViewUpdateHint.h"
#include "model/fields/FieldIds.h"
#include "model/project/TaskFieldValues.h"
#include "platform/UiServices.h"


#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kTasks = 10000;

// A summary every 10 rows over nine tasks, under the top task.
void FillProject(CProjectData& project, int tasks)
{
    project.RemoveAllTasks();
    project.AddTask(0, CTaskKey(0), 0);
    for (int row = 1; row < tasks; ++row) {
        const int i = project.AddTask(row, CTaskKey(static_cast<std::uint32_t>(1000 + row)), row % 10 == 1 ? 1 : 2);
        project.GetTask(i)->SetText(FieldId::Name, QStringLiteral("Task %1").arg(row));
    }
}

struct SChartView : SQuietEnvironment
{
    SChartView()
    {
        FillProject(document.GetProject(), kTasks);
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

void BM_FieldChange(benchmark::State& state)
{
    SChartView chart;
    CProjectData& project = chart.document.GetProject();
    const int row = kTasks / 2;
    int n = 0;
    for (auto _ : state) {
        project.GetTask(row)->SetText(FieldId::Name, QStringLiteral("Renamed %1").arg(++n));
        CViewUpdateHint record(Hint::FieldChanged, static_cast<int>(project.GetTaskUID(row).Value()), FieldId::Name);
        chart.document.UpdateAllViews(nullptr, Hint::FieldChanged, &record);
        benchmark::DoNotOptimize(chart.view.GetCurrentItem());
    }
}
BENCHMARK(BM_FieldChange)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return RunGuiBenchmarks(argc, argv);
}
