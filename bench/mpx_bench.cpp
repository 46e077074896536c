// MPX exchange files: exporting a project of 10,000 tasks with links and
// resource assignments, and importing the file it gives (header, tasks,
// links, resources and assignments; no schedule).
#include "model/exchange/MpxReader.h"
#include "model/exchange/MpxWriter.h"
#include "model/fields/FieldIds.h"
#include "model/format/PackedDuration.h"
#include "model/project/ProjectData.h"
#include "model/project/ResourceTable.h"
#include "model/xml/ReadContext.h"
#include "platform/RegistryStore.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Measures writing a generated plan to memory and reading the same plan back from a file. Both
// benchmarks share one fixture, which makes the plan and exports it to a temporary folder on first
// use. The export only needs the plan in memory; the import only needs the file, and fills a new
// project on each pass.
constexpr int kTasks = 10000;

// Phases of nine tasks, each task following the one before, with two
// resources on every fourth task.
std::unique_ptr<CProjectData> MakePlan()
{
    auto project = std::make_unique<CProjectData>();
    CProjectData& p = *project;
    p.Summary().SetDate(FieldId::ProjectStart, COleDateTime(2025, 3, 3, 8, 0, 0));
    for (int r = 1; r <= 12; ++r)
        p.Resources().Add(r, r, QStringLiteral("Crew %1").arg(r), QStringLiteral("C%1").arg(r), QString());
    for (int i = 1; i <= kTasks; ++i) {
        // Tasks 1, 11, 21 and so on are phases at level 1; the nine after each, such as 2 to 10,
        // are at level 2.
        const bool phase = i % 10 == 1;
        const int row = p.AddTask(i, CTaskKey(static_cast<std::uint32_t>(i)), phase ? 1 : 2);
        CTaskFieldValues& task = *p.GetTask(row);
        // The comma and quotes give the writer and reader characters that delimited text must
        // handle specially.
        task.SetText(FieldId::Name, QStringLiteral("Step %1, \"as planned\"").arg(i));
        task.SetText(FieldId::Text1, QStringLiteral("Lot %1").arg(i % 37));
        task.SetDuration(
            FieldId::Duration,
            static_cast<std::uint32_t>(CPackedDuration((i % 5 + 1) * 480, DurationUnit::Days).Packed()));
        // Links end at tasks whose number ends in 3 to 9. The lag cycles with i % 3: task 5 gets 2
        // * 480 = 960.
        if (!phase && i % 10 > 2)
            p.AddLink(CTaskKey(static_cast<std::uint32_t>(i - 1)), CTaskKey(static_cast<std::uint32_t>(i)),
                      LinkType::FinishToStart, CPackedDuration(i % 3 * 480, DurationUnit::Days).Packed());
        // Task 8 gets "9[50%]" and "2". Both numbers stay within the 12 resources added above, and
        // being 5 apart modulo 12 they never coincide.
        if (!phase && i % 4 == 0)
            task.SetText(FieldId::TaskResourceInfo, QStringLiteral("%1[50%]").arg(i % 12 + 1) +
                                                        AssignmentSeparator() +
                                                        QString::number((i + 5) % 12 + 1));
    }
    return project;
}

struct SMpxFixture
{
    SMpxFixture()
    {
        project = MakePlan();
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        MpxWriteFile(*project, buffer, {}, MpxFileVersion::Version4, 9, false);
        path = folder.filePath(QStringLiteral("plan.mpx"));
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(buffer.data());
    }

    QTemporaryDir folder;
    // Declared after folder because it uses its path; it is also destroyed before the folder is
    // removed.
    CScopedRegistryRoot registry{folder.path()};
    std::unique_ptr<CProjectData> project;
    QString path;
};

SMpxFixture& MpxFixture()
{
    // Built on the first call, which both benchmarks make before their timed loop, so either can
    // run alone.
    static SMpxFixture fixture;
    return fixture;
}

void BM_MpxExport(benchmark::State& state)
{
    CProjectData& project = *MpxFixture().project;
    for (auto _ : state) {
        // A new buffer each pass keeps "bytes" the size of one export, not a running total.
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        benchmark::DoNotOptimize(MpxWriteFile(project, buffer, {}, MpxFileVersion::Version4, 9, false));
        state.counters["bytes"] = static_cast<double>(buffer.size());
    }
}
BENCHMARK(BM_MpxExport)->Unit(benchmark::kMillisecond);

void BM_MpxImport(benchmark::State& state)
{
    const QString& path = MpxFixture().path;
    for (auto _ : state) {
        CProjectData project;
        CReadContext report;
        // The count must be 10,001, one more than MakePlan adds. SkipWithError does not leave the
        // loop body, so the line below still runs.
        if (!ImportMpxFile(project, path, report) || project.GetTaskCount() != kTasks + 1)
            state.SkipWithError("the exported file did not read back");
        benchmark::DoNotOptimize(project.GetLinkCount());
    }
}
BENCHMARK(BM_MpxImport)->Unit(benchmark::kMillisecond);

} // namespace
