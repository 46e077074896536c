#include "app/DisplayCheck.h"
#include "app/HugePageRestart.h"
#include "app/ProjectChartApp.h"

#include <QApplication>

#include <cstdio>
#include <memory>

int main(int argc, char** argv)
{
    RestartOnHugePagesForLargeCharts(argc, argv);
    if (IsDisplayMissing(RequestedPlatform(argc, argv), qEnvironmentVariable("DISPLAY"),
                         qEnvironmentVariable("WAYLAND_DISPLAY"))) {
        std::fprintf(stderr, "%s\n", qPrintable(NoDisplayText()));
        return CProjectChartApp::kExitNoDisplay;
    }
    // A display that is named but does not answer ends in the toolkit's
    // start; the guard turns its abort into the program's own message.
    auto guard = std::make_unique<CNoDisplayGuard>(CProjectChartApp::kExitNoDisplay);
    QApplication application(argc, argv);
    guard.reset();
    QApplication::setApplicationName(QStringLiteral("Tessival"));
    QApplication::setOrganizationName(QStringLiteral("Quorvane"));
    QApplication::setApplicationVersion(QStringLiteral(TESSIVAL_VERSION));
    CProjectChartApp app(QApplication::arguments().mid(1));
    app.SetUnattended(IsHeadlessPlatform(QGuiApplication::platformName()));
    return app.Run();
}
