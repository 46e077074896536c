// The network chart view on generated projects (a summary every ten rows,
// two finish-to-start links a task): building the view end to end (items,
// styles, the layout's cells, routing, box positions and lines) for 2,000
// and 20,000 tasks, and what one renamed task costs on the 2,000-task chart
// (the box refreshed, the chart laid out and routed again, no rebuild).
// The same build grouped by the outline and banded by weeks adds the
// chart grid of group and band headings sent to the chart.

#include "bench/GuiBenchmarkMain.h"
#include "bench/QuietEnvironment.h"
#include "charts/network/ProjectNetworkView.h"
#include "document/ProjectDocument.h"
#include "document/ViewUpdateHint.h"
#include "model/fields/FieldIds.h"
#include "model/project/TaskFieldValues.h"
#include "platform/UiServices.h"
#include "samples/SampleCharts.h"
#include "styles/GroupStyle.h"
#include "styles/NetworkViewStyle.h"
#include "styles/TimebandStyle.h"
#include "styles/ViewList.h"

#include <benchmark/benchmark.h>

namespace {

struct SNetworkDocument : SQuietEnvironment
{
    explicit SNetworkDocument(int tasks)
    {
        BuildGeneratedProject(document.GetProject(), tasks, GeneratedLinks::TwoPerTask);
        CViewList& views = document.GetViewList();
        views.RemoveAll();
        CViewStyle& network = views.AddNewView(CViewList::NetworkChart);
        views.RenameView(network, QStringLiteral("Network"));
        views.SetCurrentViewName(QStringLiteral("Network"));
    }
    CRecordingUiServices ui;
    CProjectDocument document;
};

void BM_BuildNetworkView(benchmark::State& state)
{
    SNetworkDocument chart(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        CProjectNetworkView view;
        view.resize(1024, 768);
        view.AttachDocument(&chart.document);
        view.OnInitialUpdate();
        benchmark::DoNotOptimize(view.GetCurrentItem());
        state.PauseTiming();
        view.AttachDocument(nullptr);
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_BuildNetworkView)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_BuildGroupedBandedNetworkView(benchmark::State& state)
{
    SNetworkDocument chart(static_cast<int>(state.range(0)));
    auto& style = static_cast<CNetworkViewStyle&>(
        *chart.document.GetViewList().FindViewByName(QStringLiteral("Network")));
    style.Groups().SetValue(CGroupStyle::Show, 1);
    style.Timeband().SetValue(CTimebandStyle::Show, 1);
    style.Timeband().SetValue(CTimebandStyle::Units, CTimebandStyle::Weeks);
    for (auto _ : state) {
        CProjectNetworkView view;
        view.resize(1024, 768);
        view.AttachDocument(&chart.document);
        view.OnInitialUpdate();
        benchmark::DoNotOptimize(view.Layout().ChartGrid().rows.size());
        state.PauseTiming();
        view.AttachDocument(nullptr);
        state.ResumeTiming();
    }
    state.counters["grid rows"] = static_cast<double>([&] {
        CProjectNetworkView view;
        view.AttachDocument(&chart.document);
        view.OnInitialUpdate();
        const std::size_t rows = view.Layout().ChartGrid().rows.size();
        const std::size_t columns = view.Layout().ChartGrid().columns.size();
        view.AttachDocument(nullptr);
        return rows * 100000 + columns;
    }());
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_BuildGroupedBandedNetworkView)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_NetworkFieldChange(benchmark::State& state)
{
    SNetworkDocument chart(2000);
    CProjectNetworkView view;
    view.resize(1024, 768);
    view.AttachDocument(&chart.document);
    view.OnInitialUpdate();
    CProjectData& project = chart.document.GetProject();
    const int row = project.GetTaskCount() / 2 + 2;
    int n = 0;
    for (auto _ : state) {
        project.GetTask(row)->SetText(FieldId::Name, QStringLiteral("Renamed %1").arg(++n));
        CViewUpdateHint record(Hint::FieldChanged, static_cast<int>(project.GetTaskUID(row).Value()),
                               FieldId::Name);
        chart.document.UpdateAllViews(nullptr, Hint::FieldChanged, &record);
        benchmark::DoNotOptimize(view.GetCurrentItem());
    }
}
BENCHMARK(BM_NetworkFieldChange)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return RunGuiBenchmarks(argc, argv);
}
