// Fetching a plan into a chart through the stand-in Microsoft Project: the
// plan's tasks travel as one text export through a table, so the time grows
// with the tasks, never with their square.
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

// A plan of n tasks in phases of ten, each task linked to the one before,
// with a current date so that the chart stays linked.
QByteArray FetchPlanXml(int n)
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Project "
                     "xmlns=\"http://schemas.microsoft.com/project\"><Name>Large.xml</Name>"
                     "<CurrentDate>2026-03-02T08:00:00</CurrentDate>"
                     "<StartDate>2026-03-02T08:00:00</StartDate><MinutesPerDay>480</MinutesPerDay><Tasks>"
                     "<Task><UID>0</UID><ID>0</ID><Name>Large</Name><OutlineLevel>0</OutlineLevel></Task>";
    for (int i = 1; i <= n; ++i) {
        xml += "<Task><UID>" + QByteArray::number(i) + "</UID><ID>" + QByteArray::number(i) +
               "</ID><Name>Task " + QByteArray::number(i) + "</Name><OutlineLevel>" +
               (i % 10 == 1 ? "1" : "2") +
               "</OutlineLevel><Duration>PT16H0M0S</Duration><DurationFormat>7</DurationFormat>"
               "<Start>2026-03-02T08:00:00</Start><Finish>2026-03-03T17:00:00</Finish>";
        if (i > 1 && i % 10 != 1)
            xml += "<PredecessorLink><PredecessorUID>" + QByteArray::number(i - 1) +
                   "</PredecessorUID><Type>1</Type><LinkLag>0</LinkLag><LagFormat>7</LagFormat></"
                   "PredecessorLink>";
        xml += "</Task>";
    }
    xml += "</Tasks></Project>\n";
    return xml;
}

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
    file.write(FetchPlanXml(static_cast<int>(state.range(0))));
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
