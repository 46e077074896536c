// Writes a chart with our own document code:
//
//   make_chart --sample office-move.vok   the repository's sample chart
//   make_chart --tasks 10000 big.vok      a generated chart of that many rows
//
// Settings and formats are kept away from the user's (an empty settings
// folder, U.S. English), so the same command always writes the same file.
#include "model/ProjectData.h"
#include "platform/LocaleInfo.h"
#include "platform/RegistryStore.h"
#include "samples/SampleCharts.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    const bool sample = arguments.size() == 2 && arguments[0] == QLatin1String("--sample");
    bool countRead = false;
    const int tasks = arguments.size() == 3 && arguments[0] == QLatin1String("--tasks")
                          ? arguments[1].toInt(&countRead)
                          : 0;
    if (!sample && (!countRead || tasks < 1)) {
        std::fprintf(stderr, "usage: make_chart --sample FILE | --tasks N FILE (N at least 1)\n");
        return 2;
    }
    QTemporaryDir settings;
    SetRegistryRoot(settings.path());
    CFixedLocaleInfo usEnglish = CFixedLocaleInfo::UsEnglish();
    CScopedLocaleInfo locale(usEnglish);
    const QString path = arguments.back();
    const bool written = sample ? WriteNewChart(path, BuildSampleProject)
                                : WriteNewChart(path, [tasks](CProjectData& project) {
                                      BuildGeneratedProject(project, tasks);
                                  });
    SetRegistryRoot({});
    return written ? 0 : 1;
}
