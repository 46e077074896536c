// Layout speed of the chart library: a 10,000-box tree (a root over 99
// parents of 100 leaves each, all open) laid out and squeezed in full.
#include "chart/StyleSet.h"
#include "chart/TreeItem.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

void SizeBox(CTreeItem& item, const CStyleSet& styles, int w, int h)
{
    item.SetColWidths({w});
    item.SetRowHeights({h});
    item.BoxSizeSet(styles);
}

std::unique_ptr<CTreeItem> MakeTree(const CStyleSet& styles, int parents, int leaves)
{
    auto root = std::make_unique<CTreeItem>("root", nullptr);
    SizeBox(*root, styles, 200, 60);
    for (int p = 0; p < parents; ++p) {
        CTreeItem* parent = root->CreateChild("parent");
        SizeBox(*parent, styles, 150 + p % 7 * 10, 50);
        for (int l = 0; l < leaves; ++l) {
            CTreeItem* leaf = parent->CreateChild("leaf");
            SizeBox(*leaf, styles, 100 + l % 5 * 20, 40 + l % 3 * 10);
        }
    }
    root->OpenChildren(0);
    return root;
}

void BM_LayoutTenThousandBoxes(benchmark::State& state)
{
    CStyleSet styles;
    styles.Default();
    styles.SetOrientation(int(state.range(0)));
    auto root = MakeTree(styles, 99, 100);
    for (auto _ : state) {
        CTreeItem::LayoutTree(*root, styles);
        benchmark::DoNotOptimize(root->GetTreeSpacedExtent());
    }
    state.SetLabel(state.range(0) == 0 ? "children below" : "children to the right");
}
BENCHMARK(BM_LayoutTenThousandBoxes)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_SqueezeOneRow(benchmark::State& state)
{
    CStyleSet styles;
    styles.Default();
    auto root = MakeTree(styles, 99, 100);
    CTreeItem::LayoutTree(*root, styles);
    CTreeItem::ItemList row;
    int first[3];
    int last[3];
    root->SortChildren(row, first, last);
    for (auto _ : state)
        CTreeItem::Squeeze(0, row, 0, int(row.size()), styles.GetResolution());
}
BENCHMARK(BM_SqueezeOneRow)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
