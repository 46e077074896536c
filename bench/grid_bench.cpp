// Painting a virtual-mode grid costs the visible cells only, wherever it is
// scrolled and however many rows it has.
#include "GuiBenchmarkMain.h"

#include "grid/GridCtrl.h"

#include <QImage>
#include <QPainter>

#include <memory>

namespace {
// Draws a grid whose cell texts come from a callback into an image in memory. Each benchmark
// builds its own sheet before the timed loop, so setup is not measured, then repeats one action on
// it. The constructor shows and fills the grid before sizing the image, so Paint finds both ready.
// Scroll position and row heights carry over from pass to pass.
struct VirtualSheet
{
    std::unique_ptr<CGridCtrl> grid;
    QImage image;

    explicit VirtualSheet(int rows)
    {
        grid = std::make_unique<CGridCtrl>();
        grid->setFrameStyle(0);
        grid->resize(1200, 800);
        // Must come before show(): Qt then treats the widget as shown without putting a window on
        // the screen.
        grid->setAttribute(Qt::WA_DontShowOnScreen);
        grid->show();
        grid->SetVirtualMode(true);
        // Row 12, column 3 gives "000012:03". Six digits are enough for 100,000 rows, whose last
        // index is 99999.
        grid->SetCallbackFunc(
            [](GridDispInfo& info, std::intptr_t) {
                // Texts of one length, so that every row costs the same to draw.
                info.item.text = QStringLiteral("%1:%2")
                                     .arg(info.item.row, 6, 10, QLatin1Char('0'))
                                     .arg(info.item.col, 2, 10, QLatin1Char('0'));
            },
            0);
        Rebuild(rows);
        image = QImage(grid->ClientRect().size(), QImage::Format_RGB32);
    }
    void Rebuild(int rows)
    {
        // Going through zero makes the rows be set up anew even when the count has not changed.
        grid->SetRowCount(0);
        grid->SetRowCount(rows);
        grid->SetColumnCount(20);
        grid->SetFixedRowCount(1);
        grid->SetFixedColumnCount(1);
    }
    void Paint()
    {
        QPainter painter(&image);
        CGridDC dc(&painter, grid->Measurer(), grid->Palette());
        grid->OnDraw(dc, image.rect());
    }
};

void BM_GridPaintTop(benchmark::State& state)
{
    VirtualSheet sheet(int(state.range(0)));
    for (auto _ : state)
        sheet.Paint();
}

void BM_GridPaintNearEnd(benchmark::State& state)
{
    const int rows = int(state.range(0));
    VirtualSheet sheet(rows);
    sheet.grid->EnsureVisible(rows - 50, 1);
    for (auto _ : state)
        sheet.Paint();
}

void BM_GridScrollStep(benchmark::State& state)
{
    VirtualSheet sheet(int(state.range(0)));
    sheet.grid->EnsureVisible(int(state.range(0)) / 2, 1);
    bool down = true;
    for (auto _ : state) {
        // One line down, then one up: the view stays beside the middle row however many passes
        // run.
        sheet.grid->OnVScroll(down ? SB_LINEDOWN : SB_LINEUP);
        down = !down;
        sheet.Paint();
    }
}

void BM_GridSelectAllAndPaint(benchmark::State& state)
{
    VirtualSheet sheet(int(state.range(0)));
    for (auto _ : state) {
        sheet.grid->SelectAllCells();
        sheet.Paint();
        // Replaces the full selection inside the timed loop, so its cost counts too.
        sheet.grid->SetSelectedRange(-1, -1, -1, -1);
    }
}

void BM_GridRebuild(benchmark::State& state)
{
    VirtualSheet sheet(int(state.range(0)));
    for (auto _ : state) {
        sheet.Rebuild(int(state.range(0)));
        sheet.grid->GetTopLeftNonFixedCell();
    }
}
// An owner that sizes its rows one by one (automatic row heights).
void BM_GridSetEveryRowHeight(benchmark::State& state)
{
    VirtualSheet sheet(int(state.range(0)));
    int height = 20;
    for (auto _ : state) {
        // Row 0 is the fixed row and keeps its height.
        for (int row = 1; row < sheet.grid->GetRowCount(); ++row)
            sheet.grid->SetRowHeight(row, height);
        // Switches between 20 and 21, so each pass gives the rows a height different from their
        // last.
        height = 41 - height;
    }
}
} // namespace

BENCHMARK(BM_GridPaintTop)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GridPaintNearEnd)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GridScrollStep)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GridSelectAllAndPaint)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GridRebuild)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GridSetEveryRowHeight)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return RunGuiBenchmarks(argc, argv);
}
