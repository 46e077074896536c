// Laying out network charts of 2,000 and 20,000 boxes: one long chain, a
// fan-in of 300 predecessors to one milestone, unlinked boxes, boxes grouped
// by summaries of ten and banded by weeks, and a generated project with two
// finish-to-start links a task. Each run is the whole placing pass and the
// routing of every link; time should grow close to linearly. The banded
// chart is also measured with its chart grid of headings built and fitted.
#include "charts/networklayout/NetworkChartGrid.h"
#include "charts/networklayout/NetworkLayoutSamples.h"
#include "charts/networklayout/NetworkPlacement.h"
#include "charts/networklayout/NetworkRouting.h"

#include <benchmark/benchmark.h>

#include <unordered_map>
#include <vector>

namespace {

using netlayout::ESampleShape;

// The links of a sample to route, and a box size for every task.
struct SSampleRoutes
{
    std::vector<netlayout::SRouteLink> links;
    std::unordered_map<int, netlayout::SBoxSize> sizes;
};

SSampleRoutes RoutesOf(const netlayout::SLayoutInput& sample)
{
    SSampleRoutes routing;
    for (const netlayout::SLayoutLink& link : sample.links) {
        netlayout::SRouteLink route;
        route.predecessor = link.predecessor;
        route.successor = link.successor;
        route.type = link.type;
        routing.links.push_back(route);
    }
    for (const netlayout::SLayoutTask& task : sample.tasks)
        routing.sizes[task.uid] = {100, 40, 2, 2};
    return routing;
}

void LayOut(benchmark::State& state, ESampleShape shape)
{
    const netlayout::SLayoutInput sample =
        netlayout::MakeSampleNetwork(shape, static_cast<int>(state.range(0)), 42);
    const SSampleRoutes routing = RoutesOf(sample);
    const std::vector<netlayout::SRouteLink>& links = routing.links;
    const std::unordered_map<int, netlayout::SBoxSize>& sizes = routing.sizes;
    for (auto _ : state) {
        netlayout::SLayoutInput input = sample;
        netlayout::CNetworkLayoutGrid grid;
        netlayout::PositionBoxes(grid, input);
        const netlayout::SRoutingResult routes = netlayout::RouteDependencies(grid, {}, links, sizes, {});
        benchmark::DoNotOptimize(routes.routes.data());
    }
    state.SetComplexityN(state.range(0));
}

// The banded chart with its headings: the chart grid, its cells and texts,
// and the layout fitted to it.
void BM_LayoutBandedWithHeadings(benchmark::State& state)
{
    const netlayout::SLayoutInput sample =
        netlayout::MakeSampleNetwork(ESampleShape::Banded, static_cast<int>(state.range(0)), 42);
    const SSampleRoutes routing = RoutesOf(sample);
    const std::vector<netlayout::SRouteLink>& links = routing.links;
    const std::unordered_map<int, netlayout::SBoxSize>& sizes = routing.sizes;
    for (auto _ : state) {
        netlayout::SLayoutInput input = sample;
        netlayout::CNetworkLayoutGrid grid;
        netlayout::PositionBoxes(grid, input);
        netlayout::SRoutingResult routes = netlayout::RouteDependencies(grid, {}, links, sizes, {});
        const netlayout::SChartGrid chart =
            netlayout::BuildChartGrid(grid, BandHeadings::Both, false, false, false);
        const netlayout::SGridHeadings headings = netlayout::BuildGridHeadings(
            chart, grid, [](const netlayout::SLayoutGroup& group) { return QString::number(group.id); },
            [](const netlayout::SLayoutBand& band) { return QString::number(band.id); });
        std::vector<int> rows, columns, rowSpans, columnSpans;
        for (const netlayout::SChartGridRow& row : chart.rows) {
            rows.push_back(row.layoutRows > 0 ? 0 : 200);
            rowSpans.push_back(row.layoutRows);
        }
        for (const netlayout::SChartGridColumn& column : chart.columns) {
            columns.push_back(300);
            columnSpans.push_back(column.layoutColumns);
        }
        netlayout::FitToChartGrid(routes, grid, {}, {}, rowSpans, columnSpans, rows, columns);
        benchmark::DoNotOptimize(headings.cells.data());
        benchmark::DoNotOptimize(routes.centres.size());
    }
    state.SetComplexityN(state.range(0));
}

void BM_LayoutChain(benchmark::State& state)
{
    LayOut(state, ESampleShape::Chain);
}
void BM_LayoutFanIn(benchmark::State& state)
{
    LayOut(state, ESampleShape::FanIn);
}
void BM_LayoutUnlinked(benchmark::State& state)
{
    LayOut(state, ESampleShape::Unlinked);
}
void BM_LayoutBanded(benchmark::State& state)
{
    LayOut(state, ESampleShape::Banded);
}
void BM_LayoutGenerated(benchmark::State& state)
{
    LayOut(state, ESampleShape::Generated);
}

} // namespace

BENCHMARK(BM_LayoutChain)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_LayoutFanIn)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_LayoutUnlinked)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_LayoutBanded)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_LayoutBandedWithHeadings)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_LayoutGenerated)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->Complexity();
