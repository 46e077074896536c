// Layout speed of the chart library: a 10,000-box tree (a root over 99
// parents of 100 leaves each, all open) laid out and squeezed in full; a
// chain 1,000 and 10,000 boxes deep laid out;
// one screen of a 10,000-box network painted over its background; and a
// hostile archive of 2 and 64 MB refused, with the memory it took.
#include "bench/GuiBenchmarkMain.h"
#include "bench/ResidentPeak.h"
#include "chartobjects/PainterDC.h"
#include "chartobjects/StyleSet.h"
#include "chartobjects/TreeChartWnd.h"
#include "chartobjects/TreeItem.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <memory>
#include <vector>

#include <malloc.h>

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
    root->OpenChildren(false);
    return root;
}

void BM_LayoutTenThousandBoxes(benchmark::State& state)
{
    CStyleSet styles;
    styles.Default();
    styles.SetOrientation(TreeOrientation(state.range(0)));
    auto root = MakeTree(styles, 99, 100);
    for (auto _ : state) {
        CTreeItem::LayoutTree(*root, styles);
        benchmark::DoNotOptimize(root->GetTreeSpacedExtent());
    }
    state.SetLabel(state.range(0) == 0 ? "children below" : "children to the right");
}
BENCHMARK(BM_LayoutTenThousandBoxes)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond);

// A chain of boxes each the one child of the one before, as deep as the
// argument: every level's subtree is moved under its parent, so a layout
// that moved each whole branch would take the square of the depth.
void BM_LayoutDeepChain(benchmark::State& state)
{
    CStyleSet styles;
    styles.Default();
    auto root = std::make_unique<CTreeItem>("root", nullptr);
    SizeBox(*root, styles, 200, 60);
    CTreeItem* parent = root.get();
    for (int depth = 1; depth < state.range(0); ++depth) {
        parent = parent->CreateChild("link");
        SizeBox(*parent, styles, 100 + depth % 5 * 20, 40 + depth % 3 * 10);
    }
    root->OpenChildren(false);
    for (auto _ : state) {
        CTreeItem::LayoutTree(*root, styles);
        benchmark::DoNotOptimize(root->GetTreeSpacedExtent());
    }
    // The time per box, flat while the layout is linear.
    state.counters["per_box"] = benchmark::Counter(
        double(state.range(0)), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LayoutDeepChain)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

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
        CTreeItem::Squeeze(TreeOrientation::Down, row, 0, int(row.size()), styles.GetResolution());
}
BENCHMARK(BM_SqueezeOneRow)->Unit(benchmark::kMillisecond);

// A network of 100 x 100 boxes under a no-draw root, placed by the host on
// a grid, over a background of a heading row and one band per ten rows.
void BM_NetworkPaintOneScreen(benchmark::State& state)
{
    CTreeChartWnd window;
    window.m_windowMode = CTreeChartWnd::NetworkMode;
    CStyleSet& styles = window.GetStyleSet();
    styles.GetGrid(0)->GetCell(0)->SetField(0);
    styles.SetNumGrids(2);
    CGrid& bands = *styles.GetGrid(1);
    bands.SetSize(11, 2);
    for (int i = 0; i < bands.NumCells(); ++i) {
        bands.GetCell(i)->SetField(i < 2 ? i : -1);
        bands.GetCell(i)->SetBkColor(i % 4 == 3 ? 0xFFF0E0 : 0xFFFFFF);
    }
    window.m_backgroundItem.SetGridStyle(1);
    window.m_backgroundItem.SetText("Band\tWork");
    window.m_backgroundItem.SetPositionCategory(static_cast<PositionCategory>(state.range(0)));
    CTreeItem* root = window.InsertItem("root", nullptr);
    root->SetNoDraw(true);
    for (int i = 0; i < 10000; ++i)
        window.InsertItem(CTreeChartWnd::LastChild, root, nullptr, "Task\n12 d");
    window.SizeItems();
    int i = 0;
    for (CTreeItem* item = root->GetFirstChild(); item; item = item->GetNextSib(), ++i)
        item->Shift({120 + i % 100 * 160, 60 + i / 100 * 90});
    window.m_backgroundItem.SetColWidths({120, 100 * 160});
    window.m_backgroundItem.SetRowHeights(std::vector<int>(11, 900));
    window.m_backgroundItem.BoxSizeSet(styles);
    window.resize(1280, 800);
    window.PositionItems();
    QImage screen(1280, 800, QImage::Format_RGB32);
    const CChartRect clip = window.View().GetVisibleRect();
    for (auto _ : state) {
        QPainter painter(&screen);
        CPainterDC dc(painter, 144, 144);
        dc.SetWindow(clip);
        window.DoDraw(dc, clip, {}, true);
    }
    state.SetLabel(state.range(0) == 0 ? "no background" : "background under the boxes");
}
BENCHMARK(BM_NetworkPaintOneScreen)
    ->Arg(static_cast<int>(PositionCategory::FirstRun))
    ->Arg(static_cast<int>(PositionCategory::BackgroundUnderFirst))
    ->Unit(benchmark::kMillisecond);

// An archive whose items each begin the next as their first child, with no
// parent links: read to its last byte, then refused as a tree. The
// counter peak_x_size is the most resident memory the refusal took at
// once, over the archive's size.
void BM_RefuseHostileArchive(benchmark::State& state)
{
    const qsizetype items = (qsizetype(state.range(0)) << 20) / 12;
    // Built in place: no freed copy is left for the reading to reuse.
    QByteArray bytes("\xFF\xFF\0\0\x09\0CTreeItem", 15);
    bytes.reserve(15 + 12 * items);
    for (qsizetype i = 1; i < items; ++i)
        bytes.append("\0\0\0\0\0\0\x01\x80", 8);
    bytes.append(8 + 4 * items, '\0');
    double peak = 0;
    for (auto _ : state) {
        // Memory the heap kept from earlier work is given back first, so
        // that what the reading touches shows in the peak.
        malloc_trim(0);
        ResetResidentPeak();
        const double before = ResidentBytes("VmRSS:");
        const CTreeItem::LoadResult loaded = CTreeItem::Load(bytes);
        if (loaded.root) {
            state.SkipWithError("the hostile archive was read");
            break;
        }
        peak = std::max(peak, ResidentBytes("VmHWM:") - before);
    }
    state.counters["MB"] = double(bytes.size()) / double(1 << 20);
    state.counters["peak_MB"] = peak / double(1 << 20);
    state.counters["peak_x_size"] = peak / double(bytes.size());
}
BENCHMARK(BM_RefuseHostileArchive)->Arg(2)->Arg(64)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return RunGuiBenchmarks(argc, argv);
}
