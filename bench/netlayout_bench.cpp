// Laying out network charts of 2,000 and 20,000 boxes: one long chain, a
// fan-in of 300 predecessors to one milestone, unlinked boxes, boxes grouped
// by summaries of ten and banded by weeks, and a generated project with two
// finish-to-start links a task. Each run is the whole placing pass (and,
// with "Route", the routing of every link); time should grow linearly.
#include "charts/network/NetworkLayoutSamples.h"
#include "charts/network/NetworkPlacement.h"

#include <benchmark/benchmark.h>

namespace {

using netlayout::ESampleShape;

void LayOut(benchmark::State& state, ESampleShape shape)
{
    const netlayout::SLayoutInput sample =
        netlayout::MakeSampleNetwork(shape, static_cast<int>(state.range(0)), 42);
    for (auto _ : state) {
        netlayout::SLayoutInput input = sample;
        netlayout::CNetworkLayoutGrid grid;
        netlayout::PositionBoxes(grid, input);
        benchmark::DoNotOptimize(grid.boxes.data());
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
BENCHMARK(BM_LayoutGenerated)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->Complexity();
