#pragma once

#include <QProgressBar>
#include <QRect>
#include <QString>

class QLabel;
class QStatusBar;

// Where the progress bar goes in its status pane. The label comes first,
// then the bar, which takes percent of what is left:
//
//   | Opening 'plan.vok'  [=========       ]                  |
//     text + 2 margins    percent of the rest
//
// margin is twice a space's width; the bar keeps a tenth of the pane's
// height free above and below. textWidth 0 means no label.
QRect ProgressBarRect(const QRect& pane, int textWidth, int spaceWidth, int percent);

// The status bar's progress bar: long operations report through it in the
// order set range, set position 0 (shows the bar), set text, step..., clear.
// Each change repaints at once: a long operation lets no events through.
// Every operation does nothing before Create.
class CProgressBar : public QProgressBar
{
public:
    CProgressBar() = default;

    // Puts the bar into a pane (its label shows the text) and hides it.
    bool Create(QStatusBar* statusBar, QLabel* pane, bool isFirstPane, const QString& text, int percent,
                int maximum, bool smooth);
    bool IsCreated() const { return m_pane != nullptr; }

    void SetRange(int low, int high, int step);
    void SetText(const QString& text);
    void SetPos(int position);
    void OffsetPos(int delta);
    void SetStep(int step);
    // Hides the bar; the first pane shows "Ready" again, another pane the
    // text it had when the bar was made.
    void Clear();
    // Places the bar by its text and pane.
    void Layout();

    const QString& Text() const { return m_text; }
    int Step() const { return m_step; }

private:
    void ShowBar();
    // A long operation lets no events through: paint now.
    void RepaintNow();

    QStatusBar* m_statusBar = nullptr; // not owned
    QLabel* m_pane = nullptr;          // not owned: a pane of the status bar
    bool m_isFirstPane = true;
    int m_percent = 40;
    int m_step = 1;
    QString m_text;
    QString m_savedPaneText;
    QRect m_lastRect;
};
