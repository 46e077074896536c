#include "bench/GuiBenchmarkMain.h"
#include "bench/HeapInUse.h"
#include "lumtree/FontTable.h"
#include "lumtree/LumTreeChart.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <memory>

// The chart control with generated trees: inserting, laying out and
// painting 1,000 and 10,000 boxes, repainting one window of the chart,
// which should cost about the same whatever the chart's size, and one box
// changing size, laid out again around it or as a whole; measuring unique
// names, shaped one by one or summed from their characters.

namespace {

// A tree of `count` boxes, eight children to a parent, filled level by
// level; `middle` is a box on the lowest level near the chart's middle.
// With `siblingGroups` each row of siblings shares a width group; `rightmost`
// is the box at the chart's right end.
std::unique_ptr<CLumTreeChart> MakeChart(int count, LumTreeHandle* middle = nullptr,
                                         bool siblingGroups = false, LumTreeHandle* rightmost = nullptr)
{
    auto chart = std::make_unique<CLumTreeChart>();
    chart->resize(800, 600);
    std::vector<LumTreeHandle> items;
    items.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        QString text = QStringLiteral("Task %1\t%2d").arg(i).arg(i % 17 + 1);
        LumTreeInsertItem insert;
        insert.parent = i == 0 ? LTI_ROOT : items[static_cast<size_t>((i - 1) / 8)];
        insert.item.mask = LTIF::TEXT | LTIF::DATA;
        insert.item.text = &text;
        insert.item.data = i;
        if (siblingGroups) {
            insert.item.mask |= LTIF::WIDTHGROUP;
            insert.item.widthGroup = (i - 1) / 8;
        }
        items.push_back(chart->InsertItem(insert));
    }
    if (middle != nullptr)
        *middle = items[static_cast<size_t>(count - (count - count / 8) / 2)];
    if (rightmost != nullptr) {
        // The last child of the last child, down to a box without children.
        size_t end = 0;
        while (8 * end + 8 < items.size())
            end = 8 * end + 8;
        *rightmost = items[end];
    }
    return chart;
}

void Paint(CLumTreeChart& chart, QImage& image, const LumTreeRect& source, double scale)
{
    QPainter painter(&image);
    painter.scale(scale, scale);
    painter.translate(-source.left, -source.top);
    LumTreeDrawInfo info;
    info.painter = &painter;
    info.source = source;
    info.background = 0xFFFFFF;
    chart.Draw(info);
}

void BM_InsertAndLayOut(benchmark::State& state)
{
    for (auto _ : state) {
        std::unique_ptr<CLumTreeChart> chart = MakeChart(static_cast<int>(state.range(0)));
        chart->Recalc(LTRC::POSITIONS | LTRC::SIZES, nullptr, 0);
        benchmark::DoNotOptimize(chart->GetShownCount());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_InsertAndLayOut)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// What a laid-out chart keeps on the heap, per box ("heap_per_box").
void BM_HeapPerBox(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    double bytesPerBox = 0;
    for (auto _ : state) {
        const double before = HeapInUse();
        std::unique_ptr<CLumTreeChart> chart = MakeChart(count);
        chart->Recalc(LTRC::POSITIONS | LTRC::SIZES, nullptr, 0);
        benchmark::DoNotOptimize(chart->GetShownCount());
        bytesPerBox = (HeapInUse() - before) / count;
    }
    state.counters["heap_per_box"] = bytesPerBox;
}
BENCHMARK(BM_HeapPerBox)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);

// A box on the lowest level near the middle renamed so that it grows or
// shrinks, and the chart asked where its boxes stand: with a second
// argument of 0 the control lays out again around that box alone, with 1
// the whole chart is laid out again, which the first must equal. The third
// argument sets what else the chart has: 0 nothing, 1 pages whose breaks
// the boxes move off, 2 pages the chart is centred on, 3 each row of
// siblings in one width group, which the renamed box widens or narrows, 4
// nothing, and the box renamed is the one at the chart's right end, which
// pushes no other aside.
void BM_ResizeOneBox(benchmark::State& state)
{
    LumTreeHandle middle = 0;
    const int count = static_cast<int>(state.range(0));
    const int extra = static_cast<int>(state.range(2));
    LumTreeHandle rightmost = 0;
    std::unique_ptr<CLumTreeChart> chart = MakeChart(count, &middle, extra == 3, &rightmost);
    if (extra == 4)
        middle = rightmost;
    if (extra == 1 || extra == 2) {
        LumTreePageLayout page;
        page.mask = LTPL::GEOMETRY;
        page.firstWidth = page.pageWidth = page.lastWidth = 30000;
        page.firstHeight = page.pageHeight = page.lastHeight = 20000;
        page.adjust = extra == 1 ? 1 : 0;
        chart->SetPageLayout(page);
    }
    chart->Recalc(LTRC::POSITIONS | LTRC::SIZES, nullptr, 0);
    // Laid out before the timing: the chart lays out when first asked.
    LumTreeRect laidOut;
    chart->GetChartRect(laidOut);
    const bool whole = state.range(1) != 0;
    bool longer = false;
    for (auto _ : state) {
        longer = !longer;
        QString text =
            longer ? QStringLiteral("A far longer name for this task\t1d") : QStringLiteral("Short\t1d");
        LumTreeItem item;
        item.item = middle;
        item.mask = LTIF::TEXT;
        item.text = &text;
        chart->SetItem(item);
        chart->Recalc(whole ? LTRC::POSITIONS : LTRC::POSITIONS | LTRC::ITEMANDPARENTS, nullptr,
                      whole ? 0 : middle);
        LumTreeRect rect;
        chart->GetChartRect(rect);
        benchmark::DoNotOptimize(rect.right);
    }
}
BENCHMARK(BM_ResizeOneBox)
    ->ArgsProduct({{10000, 100000}, {0, 1}, {0}})
    ->ArgsProduct({{100000}, {0, 1}, {1, 2, 3, 4}})
    ->Unit(benchmark::kMillisecond);

void BM_PaintWholeChart(benchmark::State& state)
{
    std::unique_ptr<CLumTreeChart> chart = MakeChart(static_cast<int>(state.range(0)));
    chart->Recalc(LTRC::POSITIONS | LTRC::SIZES, nullptr, 0);
    LumTreeRect rect;
    chart->GetChartRect(rect);
    QImage image(2000, 1000, QImage::Format_RGB32);
    double scale = std::min(2000.0 / (rect.right - rect.left), 1000.0 / (rect.bottom - rect.top));
    for (auto _ : state)
        Paint(*chart, image, rect, scale);
}
BENCHMARK(BM_PaintWholeChart)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// One 800 × 600 window at 100 % (15 chart units a pixel) around a box of
// the lowest level, with its neighbours and their connectors.
void BM_RepaintWindow(benchmark::State& state)
{
    LumTreeHandle middle = 0;
    std::unique_ptr<CLumTreeChart> chart = MakeChart(static_cast<int>(state.range(0)), &middle);
    chart->Recalc(LTRC::POSITIONS | LTRC::SIZES, nullptr, 0);
    LumTreePartRect box;
    box.left = static_cast<std::int32_t>(middle);
    chart->GetPartRect(LTPART::BODY, box);
    const double scale = 1.0 / 15;
    int cx = (box.left + box.right) / 2;
    int cy = (box.top + box.bottom) / 2;
    LumTreeRect window{cx - 400 * 15, cy - 300 * 15, cx + 400 * 15, cy + 300 * 15};
    QImage image(800, 600, QImage::Format_RGB32);
    for (auto _ : state)
        Paint(*chart, image, window, scale);
}
BENCHMARK(BM_RepaintWindow)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// 10,000 unique names in the chart's default font, in a new table each
// time: 0 shapes every text, 1 sums plain ones from characters and pairs.
void BM_MeasureUniqueNames(benchmark::State& state)
{
    std::vector<QString> names;
    for (int i = 0; i < 10000; ++i)
        names.push_back(i % 2 == 0 ? QStringLiteral("Task %1").arg(i)
                                   : QStringLiteral("Supplier %1 (Zone A)").arg(i));
    for (auto _ : state) {
        CLtFontTable fonts;
        fonts.SetCount(1, 15);
        fonts.SetPlainWidths(state.range(0) != 0);
        double width = 0;
        for (const QString& name : names)
            width += fonts.TextSize(0, name).width();
        benchmark::DoNotOptimize(width);
    }
}
BENCHMARK(BM_MeasureUniqueNames)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return RunGuiBenchmarks(argc, argv);
}
