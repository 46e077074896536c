// Writes a chart with our own document code:
//
//   make_chart --sample office-move.vok   the repository's sample chart
//   make_chart --tasks 10000 big.vok      a generated chart of that many rows
//   make_chart --tasks 10000 --two-links big.vok
//                                         the same with twice as many links as rows
//   make_chart --views app/views          the views and page layouts the program ships
//
// Settings and formats are kept away from the user's (an empty settings
// folder, U.S. English), so the same command always writes the same file.
// The sample is saved as the program saves a chart shown in its window, so
// that opening and saving it in the program gives the same file.
#include "charts/print/ChartDocumentParts.h"
#include "charts/print/PrintStyle.h"
#include "charts/tree/ProjectVOKView.h"
#include "document/DocumentParts.h"
#include "document/ProjectDocument.h"
#include "model/project/ProjectData.h"
#include "platform/InstalledService.h"
#include "platform/LocaleInfo.h"
#include "platform/RegistryStore.h"
#include "samples/SampleCharts.h"
#include "samples/ShippedViews.h"

#include <QApplication>

#include <cstdio>

namespace {

bool WriteSampleChart(const QString& path)
{
    CProjectDocument document;
    if (!document.OnNewDocument())
        return false;
    BuildSampleProject(document.GetProject());
    SetSampleViews(document.GetViewList());
    // It prints as a new chart prints: with the program's page layouts (the
    // titled "Default" first) and the page setup a new chart has.
    if (auto* layouts = dynamic_cast<CPrintStyleList*>(&document.GetPageLayouts())) {
        layouts->RemoveAll();
        AddShippedPageLayouts(*layouts);
        layouts->EnsureDefault();
    }
    // The views print with the layouts the chart has, as after opening it.
    document.GetViewList().ResolvePageLayouts(
        [&document](const QString& name) { return document.GetPageLayouts().FindLayoutName(name); });
    CProjectVOKView view;
    view.AttachDocument(&document);
    view.OnInitialUpdate();
    return document.SaveFile(path, false, false, 0, false);
}

} // namespace

int main(int argc, char** argv)
{
    // The chart window needs no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    const bool sample = arguments.size() == 2 && arguments[0] == QLatin1String("--sample");
    const bool shipped = arguments.size() == 2 && arguments[0] == QLatin1String("--views");
    const bool twoLinks = arguments.size() == 4 && arguments[2] == QLatin1String("--two-links");
    bool countRead = false;
    const int tasks = (arguments.size() == 3 || twoLinks) && arguments[0] == QLatin1String("--tasks")
                          ? arguments[1].toInt(&countRead)
                          : 0;
    if (!sample && !shipped && (!countRead || tasks < 1)) {
        std::fprintf(stderr,
                     "usage: make_chart --sample FILE | --tasks N [--two-links] FILE (N at least 1) | "
                     "--views FOLDER\n");
        return 2;
    }
    const GeneratedLinks links = twoLinks ? GeneratedLinks::TwoPerTask : GeneratedLinks::NextAndSeventh;
    const CScopedRegistryRoot settings;
    // The page setup and page layouts as the program keeps them.
    CChartDocumentParts parts;
    const CServiceScope partsScope(SetDocumentPartsFactory, &parts);
    CFixedLocaleInfo usEnglish = CFixedLocaleInfo::UsEnglish();
    CScopedLocaleInfo locale(usEnglish);
    const QString path = arguments.back();
    const bool written =
        shipped ? WriteShippedViews(path)
        : sample
            ? WriteSampleChart(path)
            : WriteNewChart(
                  path,
                  [tasks, links](CProjectData& project) { BuildGeneratedProject(project, tasks, links); },
                  SetGeneratedViews);
    return written ? 0 : 1;
}
