// Fetching a plan into a chart through the stand-in Microsoft Project: the
// plan's tasks travel as one text export through a table, so the time grows
// with the tasks, never with their square.
#include "bench/LargePlanXml.h"
#include "model/project/ProjectData.h"
#include "msproject/link/LinkServices.h"
#include "msproject/link/MSProjectApp.h"
#include "msproject/server/MSProjectServer.h"
#include "platform/LocaleInfo.h"
#include "platform/RegistryStore.h"
#include "platform/UiServices.h"
#include "platform/automation/ObjectRegistry.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

void BM_FetchPlan(benchmark::State& state)
{
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    CScopedRegistryRoot registry(config.path());
    CFixedLocaleInfo locale = CFixedLocaleInfo::UsEnglish();
    const CScopedLocaleInfo scope(locale);
    CRecordingUiServices ui;
    RegisterMSProjectServer(AutomationRegistry());
    InstallMSProjectLink();
    SetupMSProject(false, true);
    CMSProjectApp running; // Microsoft Project keeps the plan open between fetches
    running.Connect(QStringLiteral("12.0"));
    const QString path = config.filePath(QStringLiteral("Large.xml"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(LargePlanXml(static_cast<int>(state.range(0)), true));
    file.close();
    for (auto _ : state) {
        CProjectData model;
        if (!OpenDataSource(model, path, QStringLiteral("12.0"), QString()) ||
            model.GetTaskCount() != state.range(0) + 1)
            state.SkipWithError("the plan was not fetched whole");
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_FetchPlan)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

} // namespace
