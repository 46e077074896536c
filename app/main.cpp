#include "app/DisplayCheck.h"
#include "app/HugePageRestart.h"
#include "app/ProjectChartApp.h"
#include "platform/ProgramHeap.h"

#include <QApplication>

#include <cstdio>
#include <memory>

int main(int argc, char** argv)
{
    RestartOnHugePagesForLargeCharts(argc, argv);
    // One allocator policy for the whole program, set before anything is
    // allocated in earnest: large charts' buffers go back whole when freed.
    SetProgramHeapSettings();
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
