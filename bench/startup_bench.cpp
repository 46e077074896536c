// The time from starting the program on a chart to its main window's first
// paint, with charts of 1,000, 10,000 and 100,000 tasks written by our own document
// code. The program runs with "--smoke-test", which ends it after that paint
// and says so on its output; each run is timed from its start to that line.
// Every run has settings and a single-instance socket of its own, so it is a
// first start and leaves a running Tessival alone. Headless unless
// QT_QPA_PLATFORM says otherwise.

#include "bench/QuietEnvironment.h"
#include "model/project/ProjectData.h"
#include "samples/SampleCharts.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <map>

namespace {

std::map<int, QString> g_charts; // task count to chart path

// Seconds from the start to the painted line; a negative value when the
// program did not come up.
double TimeToFirstPaint(const QString& chart)
{
    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
    environment.insert(QStringLiteral("HOME"), home.path());
    if (!environment.contains(QStringLiteral("QT_QPA_PLATFORM")))
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    QElapsedTimer timer;
    timer.start();
    process.start(QStringLiteral(TESSIVAL_PROGRAM), {QStringLiteral("--smoke-test"), chart});
    QByteArray output;
    double seconds = -1;
    while (seconds < 0 && process.waitForReadyRead(60000)) {
        output += process.readAll();
        if (output.contains("painted"))
            seconds = double(timer.nsecsElapsed()) / 1e9;
    }
    process.waitForFinished(60000);
    const bool cleanEnd = process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    return cleanEnd ? seconds : -1;
}

void BM_StartToFirstPaint(benchmark::State& state)
{
    const QString& chart = g_charts[int(state.range(0))];
    for (auto _ : state) {
        const double seconds = TimeToFirstPaint(chart);
        if (seconds < 0) {
            state.SkipWithError("the program did not come up and end cleanly");
            break;
        }
        state.SetIterationTime(seconds);
    }
}
BENCHMARK(BM_StartToFirstPaint)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    SQuietEnvironment quiet;
    for (int tasks : {1000, 10000, 100000}) {
        const QString path = QDir(quiet.folder.path()).filePath(QStringLiteral("chart-%1.vok").arg(tasks));
        if (!WriteNewChart(path, [tasks](CProjectData& project) { BuildGeneratedProject(project, tasks); }))
            return 1;
        g_charts[tasks] = path;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
