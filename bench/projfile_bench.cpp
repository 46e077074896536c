// The project element of a chart file: writing and reading a generated
// project of 10,000 tasks and 20,000 links, scheduled, as a chart is saved
// and opened. Reading is measured with the schedule calculation that ends
// it, and without (the same text marked as linked to a plan, which is not
// scheduled on opening).
#include "model/fields/FieldIds.h"
#include "model/format/PackedDuration.h"
#include "model/project/ProjectData.h"
#include "model/project/ProjectElementText.h"
#include "model/project/ResourceTable.h"
#include "model/xml/ReadContext.h"
#include "platform/RegistryStore.h"
#include "platform/UiServices.h"

#include <QSet>

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

namespace {

constexpr int kTasks = 10000, kLinks = 20000;
constexpr int kStream = 200, kGroup = 10;

int Days(int days)
{
    return CPackedDuration(days * 480, DurationUnit::Days).Packed();
}

// Row 0 the top task, then groups of a summary and ten tasks. Links run
// forward within streams of 200 tasks, of every type with lags in days,
// percent and elapsed hours; tasks carry names, durations, work, costs, a
// date, a number, a flag, a text and resources, as real plans do.
std::unique_ptr<CProjectData> Generate()
{
    std::mt19937 random(20240304);
    auto project = std::make_unique<CProjectData>();
    CProjectData& p = *project;
    p.Summary().SetDate(FieldId::ProjectStart, COleDateTime(2024, 3, 4, 8, 0, 0));
    for (int r = 1; r <= 20; ++r)
        p.Resources().Add(0, 0, QStringLiteral("Resource %1").arg(r), QStringLiteral("R%1").arg(r),
                          QStringLiteral("Team %1").arg(r % 4));
    std::vector<int> leaves;
    for (int i = 1; i < kTasks; ++i) {
        const bool summary = (i - 1) % (kGroup + 1) == 0;
        const int row = p.AddTask(i, CTaskKey(static_cast<std::uint32_t>(i)), summary ? 1 : 2);
        CTaskFieldValues& task = *p.GetTask(row);
        task.SetText(FieldId::Name, QStringLiteral("Task %1 of the generated plan").arg(i));
        if (summary)
            continue;
        leaves.push_back(i);
        task.SetDuration(FieldId::Duration, static_cast<std::uint32_t>(Days(static_cast<int>(random() % 10) + 1)));
        task.SetWork(
            FieldId::Work,
            static_cast<std::uint32_t>(
                CPackedDuration(static_cast<int>(random() % 80) * 60, DurationUnit::Hours).Packed()));
        task.SetCost(FieldId::FixedCost, COleCurrency(static_cast<long>(random() % 100000), 2500));
        task.SetNumber(FieldId::Number1, static_cast<double>(random() % 1000) / 8);
        task.SetText(FieldId::Text1, QStringLiteral("Supplier %1").arg(random() % 50));
        task.SetFlag(FieldId::Flag1, random() % 3 == 0);
        task.SetDate(FieldId::Date1, COleDateTime(2024, 1 + static_cast<int>(random() % 12), 10, 8, 0, 0));
        task.SetPercent(FieldId::PercentComplete, static_cast<int>(random() % 101));
        task.SetText(FieldId::TaskResourceInfo, QStringLiteral("%1[50%]%2%3")
                                                    .arg(random() % 20 + 1)
                                                    .arg(AssignmentSeparator())
                                                    .arg(random() % 20 + 1));
    }
    QSet<quint64> pairs;
    const int lags[] = {0, Days(1), Days(-1), CPackedDuration(50, DurationUnit::Percent).Packed(),
                        CPackedDuration(120, DurationUnit::ElapsedHours).Packed()};
    while (p.GetLinkCount() < kLinks) {
        const int to = static_cast<int>(random() % leaves.size());
        const int place = to % kStream;
        if (place == 0)
            continue;
        const int from = to - 1 - static_cast<int>(random() % static_cast<unsigned>(std::min(place, 150)));
        const quint64 pair = (quint64(leaves[from]) << 32) | static_cast<quint32>(leaves[to]);
        if (pairs.contains(pair))
            continue;
        pairs.insert(pair);
        p.AddLink(CTaskKey(static_cast<std::uint32_t>(leaves[from])), CTaskKey(static_cast<std::uint32_t>(leaves[to])),
                  static_cast<int>(random() % 4), lags[random() % 5]);
    }
    p.CalculateSchedule(false);
    return project;
}

// The settings registry in a folder of its own, message boxes recorded, and
// the generated project with its text, made once.
struct SFixture
{
    SFixture()
    {
        project = Generate();
        text = WriteProjectElementText(*project);
        // Marked as linked: read whole, but not scheduled.
        linkedText = text;
        linkedText.replace("\t<resources>", "\t<DataSource path=\"C:\\plans\\a.mpp\"/>\n\t<resources>");
    }

    CScopedRegistryRoot registry;
    CRecordingUiServices ui;
    std::unique_ptr<CProjectData> project;
    QByteArray text;
    QByteArray linkedText;
};

SFixture& Fixture()
{
    static SFixture fixture;
    return fixture;
}

void BM_WriteProjectElement(benchmark::State& state)
{
    SFixture& fixture = Fixture();
    for (auto _ : state)
        benchmark::DoNotOptimize(WriteProjectElementText(*fixture.project));
    state.SetBytesProcessed(state.iterations() * fixture.text.size());
    state.counters["tasks"] = fixture.project->GetTaskCount();
    state.counters["links"] = fixture.project->GetLinkCount();
}
BENCHMARK(BM_WriteProjectElement)->Unit(benchmark::kMillisecond);

void ReadText(benchmark::State& state, const QByteArray& text, bool scheduled)
{
    for (auto _ : state) {
        CProjectData project;
        CReadContext context;
        if (!ReadProjectElementText(project, text, context) || !context.Messages().empty() ||
            project.GetLinkCount() != kLinks || project.IsLinked() == scheduled)
            state.SkipWithError("the generated project did not read back cleanly");
        benchmark::DoNotOptimize(project.GetTaskCount());
    }
    state.SetBytesProcessed(state.iterations() * text.size());
}

void BM_ReadProjectElementAndSchedule(benchmark::State& state)
{
    ReadText(state, Fixture().text, true);
}
BENCHMARK(BM_ReadProjectElementAndSchedule)->Unit(benchmark::kMillisecond);

void BM_ReadProjectElementOnly(benchmark::State& state)
{
    ReadText(state, Fixture().linkedText, false);
}
BENCHMARK(BM_ReadProjectElementOnly)->Unit(benchmark::kMillisecond);

} // namespace
