// Fetching a plan into a chart through the stand-in Microsoft Project: the
// plan's tasks travel as one text export through a table, so the time grows
// with the tasks, never with their square.
#include "bench/LargePlanXml.h"
#include "document/DocumentLink.h"
#include "model/calendar/Calendar.h"
#include "model/project/ProjectData.h"
#include "msproject/link/CalendarTransfer.h"
#include "msproject/link/LinkServices.h"
#include "msproject/link/MSProjectApp.h"
#include "msproject/link/MSProjectLink.h"
#include "msproject/link/MSProjectObject.h"
#include "msproject/server/MSProjectServer.h"
#include "platform/InstalledService.h"
#include "platform/LocaleInfo.h"
#include "platform/RegistryStore.h"
#include "platform/UiServices.h"
#include "platform/automation/ObjectRegistry.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// range(1): 1 for a plan with a current date (the chart stays linked), 0
// for one without (the chart stands on its own: the plan's calendar and a
// second whole fetch with every field the version exchanges).
void BM_FetchPlan(benchmark::State& state)
{
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    CScopedRegistryRoot registry(config.path());
    CFixedLocaleInfo locale = CFixedLocaleInfo::UsEnglish();
    const CScopedLocaleInfo scope(locale);
    CRecordingUiServices ui;
    RegisterMSProjectServer(AutomationRegistry());
    const CServiceScope modelLink(SetMSProjectLink, &MSProjectModelLink());
    const CServiceScope documentLink(SetDocumentLink, &MSProjectDocumentLink());
    SetupMSProject(false, true);
    CMSProjectApp running; // Microsoft Project keeps the plan open between fetches
    running.Connect(QStringLiteral("12.0"));
    const QString path = config.filePath(QStringLiteral("Large.xml"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(LargePlanXml(static_cast<int>(state.range(0)), state.range(1) != 0));
    file.close();
    for (auto _ : state) {
        CProjectData model;
        if (!OpenDataSource(model, path, QStringLiteral("12.0"), QString()) ||
            model.GetTaskCount() != state.range(0) + 1)
            state.SkipWithError("the plan was not fetched whole");
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_FetchPlan)
    ->Args({1000, 1})
    ->Args({10000, 1})
    ->Args({1000, 0})
    ->Args({10000, 0})
    ->Unit(benchmark::kMillisecond);

// A chart that stands on its own reads the plan's calendar over the
// project's span, one period a day: the time grows with the days.
void BM_ReadPlanCalendar(benchmark::State& state)
{
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    CScopedRegistryRoot registry(config.path());
    CRecordingUiServices ui;
    RegisterMSProjectServer(AutomationRegistry());
    CMSProjectApp running;
    running.Connect(QStringLiteral("12.0"));
    const QString path = config.filePath(QStringLiteral("Large.xml"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(LargePlanXml(10));
    file.close();
    running.OpenPlan(path, false, true, false);
    CMSProjectApp plan;
    plan.AttachProject(running.GetActiveProject(), running.Version());
    CMSProjectObject calendar(plan.GetCalendar(), plan.Version());
    // A day off a month, as holidays come.
    CCalendar holidays;
    for (int month = 1; month <= 12; ++month)
        holidays.SetExceptionRange(COleDateTime(2026, month, 15, 0, 0, 0), COleDateTime::Null(), {});
    WriteCalendarToProject(holidays, calendar);
    const COleDateTime first(2026, 1, 1, 0, 0, 0);
    const COleDateTime last = AddDays(first, 365.0 * static_cast<double>(state.range(0)));
    for (auto _ : state) {
        CCalendar read;
        ReadCalendarFromProject(read, calendar, first, last);
        if (read.GetExceptionCount() != holidays.GetExceptionCount())
            state.SkipWithError("the holidays did not arrive");
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ReadPlanCalendar)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->Complexity();

} // namespace
