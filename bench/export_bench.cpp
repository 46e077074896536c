// Exporting a generated chart of 10,000 boxes: as one PNG picture (rendered,
// quantised to 256 colours and written), as an enhanced metafile of drawing
// records, and as web pages of 800 by 600
// pixels with an overview, each page with its picture and image map.

#include "bench/GuiBenchmarkMain.h"
#include "bench/QuietEnvironment.h"
#include "charts/export/PictureExport.h"
#include "charts/export/WebExport.h"
#include "charts/tree/ProjectVOKView.h"
#include "document/ProjectDocument.h"
#include "model/fields/FieldIds.h"
#include "platform/UiServices.h"
#include "samples/SampleCharts.h"

#include <QDir>
#include <QFile>
#include <QImageReader>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kBoxes = 10000;

struct SExportChart : SQuietEnvironment
{
    SExportChart()
    {
        BuildGeneratedProject(document.GetProject(), kBoxes);
        view.resize(1024, 768);
        view.AttachDocument(&document);
        view.OnInitialUpdate();
        chart = view.WebChart();
        chart->SetWebField(WebHyperlink, FieldId::HyperlinkHref);
        chart->SetWebField(WebTooltip, FieldId::Name);
    }
    CRecordingUiServices ui;
    CProjectDocument document;
    CProjectVOKView view;
    std::unique_ptr<IWebChart> chart;
};

// Saves the chart as a picture of that type at a scale in percent; the
// counters give the picture's size and the scale it was saved at (a JPEG
// of the whole chart at 100 % is wider than JPEG allows, so it is saved
// smaller).
void ExportPicture(benchmark::State& state, int type, const char* fileName)
{
    SExportChart chart;
    SPictureOptions options;
    options.path = QDir(chart.folder.path()).filePath(QString::fromLatin1(fileName));
    options.type = type;
    options.scale = static_cast<int>(state.range(0));
    int savedScale = 0;
    for (auto _ : state) {
        const SPictureSaved saved = SavePicture(chart.view.Chart(), options);
        if (saved.error != 0)
            state.SkipWithError("the picture was not written");
        savedScale = saved.fit.scale;
    }
    const QSize written = QImageReader(options.path).size();
    state.counters["width"] = written.width();
    state.counters["height"] = written.height();
    state.counters["scale"] = savedScale;
}

void BM_ExportPng(benchmark::State& state)
{
    ExportPicture(state, PictureType::Png, "chart.png");
}
BENCHMARK(BM_ExportPng)->Arg(25)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_ExportJpeg(benchmark::State& state)
{
    ExportPicture(state, PictureType::Jpeg, "chart.jpg");
}
BENCHMARK(BM_ExportJpeg)->Arg(25)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(2);

// The enhanced metafile records the drawing: its cost follows the boxes,
// not the picture's pixels.
void BM_ExportEmf(benchmark::State& state)
{
    SExportChart chart;
    const QString path = QDir(chart.folder.path()).filePath(QStringLiteral("chart.emf"));
    SPictureOptions options;
    options.path = path;
    options.type = PictureType::Metafile;
    for (auto _ : state) {
        if (SavePicture(chart.view.Chart(), options).error != 0)
            state.SkipWithError("the metafile was not written");
    }
    state.counters["bytes"] = static_cast<double>(QFile(path).size());
}
BENCHMARK(BM_ExportEmf)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_ExportWebPages(benchmark::State& state)
{
    SExportChart chart;
    const QString templatePath = QDir(chart.folder.path()).filePath(QStringLiteral("pages.html"));
    QFile file(templatePath);
    file.open(QIODevice::WriteOnly);
    file.write("<html><body><!--VOKChart:pagenumber format=\"13\"-->\n"
               "<!--VOKChart:chart width=\"800\" height=\"600\" scale=\"50\"-->\n</body></html>\n");
    file.close();
    SWebExportOptions options;
    options.templatePath = templatePath;
    options.baseName = QStringLiteral("chart");
    options.launchBrowser = false;
    int pages = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString out = QDir(chart.folder.path()).filePath(QStringLiteral("out"));
        QDir(out).removeRecursively();
        QDir().mkpath(out);
        options.folder = out;
        state.ResumeTiming();
        if (ExportWebPages(*chart.chart, options).isEmpty())
            state.SkipWithError("no home page");
        pages = static_cast<int>(QDir(out).entryList({QStringLiteral("*.html")}, QDir::Files).size());
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_ExportWebPages)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    return RunGuiBenchmarks(argc, argv);
}
