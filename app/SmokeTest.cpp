#include "app/SmokeTest.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QWidget>

#include <cstdio>

namespace {

constexpr int kDeadlineMs = 30000;

// Started while the program is loaded, before main runs.
QElapsedTimer StartedTimer()
{
    QElapsedTimer timer;
    timer.start();
    return timer;
}
const QElapsedTimer g_sinceStart = StartedTimer();

} // namespace

CSmokeTest::CSmokeTest(QWidget& mainWindow) : m_mainWindow(mainWindow)
{
    qApp->installEventFilter(this);
    m_deadline.setSingleShot(true);
    QObject::connect(&m_deadline, &QTimer::timeout, this, [this] {
        std::fprintf(stderr, "Tessival smoke test: the main window was not painted in time.\n");
        m_mainWindow.close();
    });
    m_deadline.start(kDeadlineMs);
}

CSmokeTest::~CSmokeTest()
{
    qApp->removeEventFilter(this);
}

bool CSmokeTest::eventFilter(QObject* watched, QEvent* event)
{
    if (!m_painted && event->type() == QEvent::Paint && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == &m_mainWindow) {
        m_painted = true;
        m_deadline.stop();
        std::printf("Tessival smoke test: the main window came up and was painted %lld ms after the start.\n",
                    static_cast<long long>(g_sinceStart.elapsed()));
        std::fflush(stdout);
        QTimer::singleShot(0, &m_mainWindow, [this] { m_mainWindow.close(); });
    }
    return QObject::eventFilter(watched, event);
}
