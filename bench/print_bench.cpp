// Printing a work-breakdown chart of 10,000 boxes to PDF: paginating it
// (the page grid at full size, scaled and fitted) and printing 1, 4 and 16
// of its pages, and all of them. A page draws only the boxes that fall on it, so printing
// should cost what the pages printed hold, not the pages times the boxes.

#include "bench/GuiBenchmarkMain.h"
#include "bench/QuietEnvironment.h"
#include "charts/print/BorderPageInfo.h"
#include "charts/print/ChartDocumentParts.h"
#include "charts/print/ChartPrinting.h"
#include "charts/tree/ProjectVOKView.h"
#include "document/DocumentParts.h"
#include "document/ProjectDocument.h"
#include "model/fields/FieldIds.h"
#include "model/project/TaskFieldValues.h"
#include "platform/InstalledService.h"
#include "platform/UiServices.h"

#include <QPrinter>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kTasks = 10000;

struct SPrintedChart : SQuietEnvironment
{
    SPrintedChart()
    {
        document = std::make_unique<CProjectDocument>();
        document->OnNewDocument();
        CProjectData& project = document->GetProject();
        project.RemoveAllTasks();
        project.AddTask(0, CTaskKey(0), 0);
        for (int row = 1; row < kTasks; ++row) {
            const int i =
                project.AddTask(row, CTaskKey(static_cast<std::uint32_t>(1000 + row)), row % 10 == 1 ? 1 : 2);
            project.GetTask(i)->SetText(FieldId::Name, QStringLiteral("Task %1").arg(row));
        }
        view.resize(1024, 768);
        view.AttachDocument(document.get());
        view.OnInitialUpdate();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(folder.filePath(QStringLiteral("chart.pdf")));
        ApplyPageSettings(Setup().Settings(), printer);
    }

    CBorderPageInfo& Setup() { return PageSetupOf(view); }

    CRecordingUiServices ui;
    CChartDocumentParts parts;
    CServiceScope<CDocumentPartsFactory> partsScope{SetDocumentPartsFactory, &parts};
    std::unique_ptr<CProjectDocument> document;
    CProjectVOKView view;
    QPrinter printer{QPrinter::HighResolution};
};

// Mode 0 full size, 1 fit to 4 x 4 pages, 2 scale 50 %.
void BM_Paginate(benchmark::State& state)
{
    SPrintedChart chart;
    SPageSettings& settings = chart.Setup().Settings();
    settings.mode = state.range(0) == 1 ? SPageSettings::Fit : SPageSettings::Scale;
    settings.pagesWide = settings.pagesHigh = 4;
    settings.scale = state.range(0) == 2 ? 50 : 100;
    const SPageDevice device = SPageDevice::Of(chart.printer);
    for (auto _ : state) {
        SPrintInfo info;
        chart.Setup().GetStatusText(device, info);
        benchmark::DoNotOptimize(info.maxPage);
    }
    state.counters["pages"] = chart.Setup().GetPageCount();
}
BENCHMARK(BM_Paginate)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// Pages 1 to N of the full-size page grid, paginated and printed; 0 prints
// every page, the whole chart as one PDF.
void BM_PrintPages(benchmark::State& state)
{
    SPrintedChart chart;
    int pages = static_cast<int>(state.range(0));
    if (pages == 0) {
        SPrintInfo info; // paginates
        chart.Setup().GetStatusText(SPageDevice::Of(chart.printer), info);
        pages = chart.Setup().GetPageCount();
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(PrintPages(chart.Setup(), chart.printer, 1, pages));
    state.counters["pages"] = pages;
    state.counters["of"] = chart.Setup().GetPageCount();
}
BENCHMARK(BM_PrintPages)->Arg(1)->Arg(4)->Arg(16)->Arg(0)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return RunGuiBenchmarks(argc, argv);
}
