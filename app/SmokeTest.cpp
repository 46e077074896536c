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
        End();
    });
    m_deadline.start(kDeadlineMs);
}

CSmokeTest::~CSmokeTest()
{
    qApp->removeEventFilter(this);
}

void CSmokeTest::End()
{
    // A chart that asks to be saved is answered Cancel, which keeps the
    // window open: the check ends all the same.
    if (!m_mainWindow.close())
        QCoreApplication::exit();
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
        QTimer::singleShot(0, &m_mainWindow, [this] { End(); });
    }
    return QObject::eventFilter(watched, event);
}
