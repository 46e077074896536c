// A chart of 10,000 tasks and some 16,000 links opened and saved end to end:
// the file read and parsed, the project scheduled, the views' and layouts'
// elements kept; the whole file built in memory and put in place. And the
// three in a row on charts with two links a task, beside expat's bare parse
// of the same bytes, as a ratio measured in the same run.

#include "bench/HeapInUse.h"
#include "bench/PageFaults.h"
#include "bench/QuietEnvironment.h"
#include "bench/ResidentPeak.h"
#include "document/ProjectDocument.h"
#include "platform/UiServices.h"
#include "samples/SampleCharts.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <expat.h>

#include <algorithm>
#include <ctime>
#include <memory>

namespace {

// Settings, locale and messages kept away from the machine's.
struct SQuietDocuments : SQuietEnvironment
{
    CRecordingUiServices ui;
};

QString WriteChart(const QTemporaryDir& folder, int tasks,
                   GeneratedLinks links = GeneratedLinks::NextAndSeventh)
{
    const QString path = QDir(folder.path()).filePath(QStringLiteral("big.vok"));
    WriteNewChart(path,
                  [tasks, links](CProjectData& project) { BuildGeneratedProject(project, tasks, links); });
    return path;
}

void BM_OpenChart(benchmark::State& state)
{
    SQuietDocuments quiet;
    const QString path = WriteChart(quiet.folder, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        CProjectDocument document;
        if (!document.OnOpenDocument(path))
            state.SkipWithError("the chart did not open");
        benchmark::DoNotOptimize(document.GetProject().GetTaskCount());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_OpenChart)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_SaveChart(benchmark::State& state)
{
    SQuietDocuments quiet;
    const QString path = WriteChart(quiet.folder, static_cast<int>(state.range(0)));
    CProjectDocument document;
    if (!document.OnOpenDocument(path))
        state.SkipWithError("the chart did not open");
    for (auto _ : state) {
        if (!document.SaveFile(path, false))
            state.SkipWithError("the chart was not saved");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SaveChart)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Seconds of processor time this thread has used: on a machine that others
// load, the time the work itself took, without the waits for a processor.
double ThreadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

void XMLCALL CountElement(void* data, const XML_Char*, const XML_Char**)
{
    ++*static_cast<int*>(data);
}
void XMLCALL IgnoreElementEnd(void*, const XML_Char*) {}

// Seconds expat takes to parse bytes with callbacks that only count the
// elements, and the processor seconds in cpuSeconds; negative when it fails.
double ExpatBareParse(const QByteArray& bytes, double& cpuSeconds)
{
    QElapsedTimer timer;
    timer.start();
    const double cpuStart = ThreadSeconds();
    int elements = 0;
    XML_Parser parser = XML_ParserCreate(nullptr);
    XML_SetUserData(parser, &elements);
    XML_SetElementHandler(parser, CountElement, IgnoreElementEnd);
    const bool parsed =
        XML_Parse(parser, bytes.data(), static_cast<int>(bytes.size()), XML_TRUE) == XML_STATUS_OK;
    XML_ParserFree(parser);
    benchmark::DoNotOptimize(elements);
    cpuSeconds = ThreadSeconds() - cpuStart;
    return parsed && elements > 0 ? double(timer.nsecsElapsed()) / 1e9 : -1;
}

// A chart of two links a task opened (read and scheduled) and saved as a
// new file; each iteration parses the same bytes with bare expat too, and
// "x_expat" is the ratio of the two times ("x_expat_cpu" of the processor
// times, which a loaded machine disturbs less). "page_faults" counts the
// pages the open and the save faulted in, per iteration.
void BM_OpenScheduleSave(benchmark::State& state)
{
    SQuietDocuments quiet;
    const QString path =
        WriteChart(quiet.folder, static_cast<int>(state.range(0)), GeneratedLinks::TwoPerTask);
    const QString copy = QDir(quiet.folder.path()).filePath(QStringLiteral("copy.vok"));
    QFile file(path);
    const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    double chartSeconds = 0, expatSeconds = 0, chartCpu = 0, expatCpu = 0, chartFaults = 0;
    int links = 0;
    double bytesPerTask = 0, peakPerTask = 0;
    for (auto _ : state) {
        double cpu = 0;
        const double expat = ExpatBareParse(bytes, cpu);
        expatCpu += cpu;
        // The heap is measured outside the timed parts: asking malloc for
        // its totals walks (and merges) its free lists, which is the
        // benchmark's own work, not the program's.
        const double before = HeapInUse();
        ResetResidentPeak();
        const double residentBefore = ResidentBytes("VmRSS:");
        QElapsedTimer timer;
        timer.start();
        double cpuStart = ThreadSeconds();
        double faultsStart = ThreadPageFaults();
        double seconds = 0;
        {
            CProjectDocument document;
            const bool opened = expat >= 0 && document.OnOpenDocument(path);
            seconds += double(timer.nsecsElapsed()) / 1e9;
            chartCpu += ThreadSeconds() - cpuStart;
            chartFaults += ThreadPageFaults() - faultsStart;
            // The heap the open document holds, per task.
            bytesPerTask = (HeapInUse() - before) / double(state.range(0));
            // The most the open took at once, per task: what it keeps and
            // the buffers it gave back (the schedule's among them). The
            // first open counts most: later ones reuse memory the heap kept.
            peakPerTask =
                std::max(peakPerTask, (ResidentBytes("VmHWM:") - residentBefore) / double(state.range(0)));
            timer.start();
            cpuStart = ThreadSeconds();
            faultsStart = ThreadPageFaults();
            if (!opened || !document.SaveFile(copy, false)) {
                state.SkipWithError("the chart did not open and save");
                break;
            }
            links = document.GetProject().GetLinkCount();
        }
        seconds += double(timer.nsecsElapsed()) / 1e9;
        chartCpu += ThreadSeconds() - cpuStart;
        chartFaults += ThreadPageFaults() - faultsStart;
        state.SetIterationTime(seconds);
        chartSeconds += seconds;
        expatSeconds += expat;
    }
    state.counters["links"] = links;
    state.counters["heap_per_task"] = bytesPerTask;
    state.counters["peak_per_task"] = peakPerTask;
    state.counters["MB"] = double(bytes.size()) / 1e6;
    state.counters["expat_ms"] =
        1000 * expatSeconds / double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["x_expat"] = expatSeconds > 0 ? chartSeconds / expatSeconds : 0;
    state.counters["x_expat_cpu"] = expatCpu > 0 ? chartCpu / expatCpu : 0;
    state.counters["page_faults"] =
        chartFaults / double(std::max<benchmark::IterationCount>(state.iterations(), 1));
}
BENCHMARK(BM_OpenScheduleSave)->Arg(10000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
