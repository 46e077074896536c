/*
 * Finds out about a missing display in two stages. IsDisplayMissing judges by strings alone,
 * without connecting to anything, while CNoDisplayGuard covers a start that fails later by taking
 * over Qt's message handler. The handler's state is kept in two file-wide variables, so two guards
 * must not overlap.
 */
#include "app/DisplayCheck.h"

#include <QStringList>
#include <QtGlobal>

#include <algorithm>

#include <cstdio>
#include <cstdlib>

namespace {

QtMessageHandler g_previousHandler = nullptr;
int g_noDisplayExitCode = 1;

void NoDisplayHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type != QtFatalMsg) {
        if (g_previousHandler)
            g_previousHandler(type, context, message);
        return;
    }
    // Returning from a fatal message would let Qt abort, so the process ends here; _Exit runs no
    // destructors or exit handlers.
    std::fprintf(stderr, "%s\n", qPrintable(NoDisplayText()));
    std::fflush(stderr);
    std::_Exit(g_noDisplayExitCode);
}

} // namespace

bool IsDisplayMissing(const QString& platform, const QString& display, const QString& waylandDisplay)
{
    // Only the window-system platforms need a display; the default is one
    // of them. A list of platforms is tried in order.
    if (!display.isEmpty() || !waylandDisplay.isEmpty())
        return false;
    // An empty platform splits into one empty name, which counts as needing a display.
    // "xcb;offscreen" gives false, because offscreen can start without one.
    const QStringList choices = platform.split(QLatin1Char(';'));
    return std::all_of(choices.begin(), choices.end(), [](const QString& choice) {
        // Drops platform arguments after the colon.
        const QString name = choice.section(QLatin1Char(':'), 0, 0);
        return name.isEmpty() || name == QLatin1String("xcb") || name.startsWith(QLatin1String("wayland"));
    });
}

QString RequestedPlatform(int argc, const char* const* argv)
{
    for (int i = 1; i + 1 < argc; ++i)
        if (qstrcmp(argv[i], "-platform") == 0 || qstrcmp(argv[i], "--platform") == 0)
            return QString::fromLocal8Bit(argv[i + 1]);
    return qEnvironmentVariable("QT_QPA_PLATFORM");
}

bool IsHeadlessPlatform(const QString& platformName)
{
    return platformName == QLatin1String("offscreen") || platformName == QLatin1String("minimal");
}

QString NoDisplayText()
{
    return QStringLiteral(
        "Tessival: there is no display to show its window on (neither DISPLAY nor WAYLAND_DISPLAY names one "
        "that answers).\n"
        "Run it under a virtual display:  xvfb-run bash scripts/start.sh\n"
        "or check it headless:            QT_QPA_PLATFORM=offscreen build/app/tessival --smoke-test FILE");
}

CNoDisplayGuard::CNoDisplayGuard(int exitCode)
{
    // Set before the handler that reads it is installed.
    g_noDisplayExitCode = exitCode;
    g_previousHandler = qInstallMessageHandler(NoDisplayHandler);
}

CNoDisplayGuard::~CNoDisplayGuard()
{
    qInstallMessageHandler(g_previousHandler);
    g_previousHandler = nullptr;
}
