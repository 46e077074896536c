#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <functional>

// Lets events through until the condition holds; false when the time ran
// out first. For tests whose other side runs in the event loop.
inline bool WaitFor(const std::function<bool()>& condition, int timeoutMs = 10000)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}
