#pragma once

#include <QObject>
#include <QTimer>

class QWidget;

// "--smoke-test": the program starts as usual and ends by itself once its
// main window has been painted, so that a headless run shows that it comes
// up (exit code 0) or not (exit code 3 when nothing was painted in time).
class CSmokeTest : public QObject
{
public:
    explicit CSmokeTest(QWidget& mainWindow);
    ~CSmokeTest() override;

    bool Passed() const { return m_painted; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Closes the main window, and ends the program even when it stays open.
    void End();

    QWidget& m_mainWindow; // not owned: the main frame outlives the test
    bool m_painted = false;
    QTimer m_deadline;
};
