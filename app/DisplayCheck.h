#pragma once

#include <QString>

// Before the toolkit starts: whether the window system it would start on
// is there, so that the program can say so itself rather than end in the
// toolkit's abort.

// platform: the platform asked for (QT_QPA_PLATFORM, or the value of a
// "-platform" argument), empty for the default; display, waylandDisplay:
// the DISPLAY and WAYLAND_DISPLAY variables. True when the platform (each
// of a list "a;b") shows windows on a display and neither variable names one.
bool IsDisplayMissing(const QString& platform, const QString& display, const QString& waylandDisplay);

// The platform asked for by the command line's "-platform NAME", else by
// QT_QPA_PLATFORM; empty for the default.
QString RequestedPlatform(int argc, const char* const* argv);

// A platform on which nobody sees the window or answers a message box.
bool IsHeadlessPlatform(const QString& platformName);

// "There is no display to show Tessival's window on." and how to run it.
QString NoDisplayText();

// From here on, a platform that cannot start (a display that does not
// answer) ends the program with NoDisplayText and exitCode in place of the
// toolkit's abort. Undone by the returned object's destruction.
class CNoDisplayGuard
{
public:
    explicit CNoDisplayGuard(int exitCode);
    ~CNoDisplayGuard();
    CNoDisplayGuard(const CNoDisplayGuard&) = delete;
    CNoDisplayGuard& operator=(const CNoDisplayGuard&) = delete;
};
