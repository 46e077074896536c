/*
 * Lays a progress bar over a pane of the status bar, to the right of the pane's text. Create has
 * to succeed first; without it the setters and Clear do nothing. The bar starts hidden, is shown
 * by SetPos, OffsetPos or SetStep, and is hidden again by Clear.
 */
#include "app/ProgressBar.h"

#include "platform/StringTable.h"

#include <QFontMetrics>
#include <QLabel>
#include <QStatusBar>

#include <algorithm>

namespace {

} // namespace

// Example: pane (0, 0, 200, 20), text 40, space 4, 50 percent. The margin is 8, so left is 56;
// half of the remaining 144 is cut, so right is 128; a tenth of the height goes at top and bottom.
// The result is x 56, y 2, width 72, height 16.
QRect ProgressBarRect(const QRect& pane, int textWidth, int spaceWidth, int percent)
{
    const int margin = 2 * spaceWidth;
    int left = pane.left();
    int right = pane.left() + pane.width();
    int top = pane.top();
    int bottom = pane.top() + pane.height();
    if (textWidth > 0)
        left += textWidth + 2 * margin;
    right -= (100 - percent) * (right - left) / 100;
    right = std::max(right, left);
    const int shrink = (bottom - top) / 10;
    top += shrink;
    bottom -= shrink;
    return QRect(left, top, right - left, bottom - top);
}

bool CProgressBar::Create(QStatusBar* statusBar, QLabel* pane, bool isFirstPane, const QString& text, int percent,
                          int maximum, bool smooth)
{
    if (!statusBar || !pane)
        return false;
    setParent(statusBar);
    setTextVisible(false);
    (void)smooth; // Qt's bars fill continuously already
    // Set before SetRange and Layout, which return at once while IsCreated() is false.
    m_statusBar = statusBar;
    m_pane = pane;
    m_isFirstPane = isFirstPane;
    m_percent = std::clamp(percent, 0, 100);
    m_text = text;
    m_savedPaneText = pane->text();
    SetRange(0, maximum, 1);
    Layout();
    hide();
    return true;
}

void CProgressBar::SetRange(int low, int high, int step)
{
    if (!IsCreated())
        return;
    setRange(low, high);
    m_step = step;
}

void CProgressBar::SetText(const QString& text)
{
    if (!IsCreated())
        return;
    m_text = text;
    Layout();
    RepaintNow();
}

void CProgressBar::SetPos(int position)
{
    if (!IsCreated())
        return;
    ShowBar();
    // QProgressBar ignores values outside its range, hence the clamp: 120 in a range of 0 to 100
    // becomes 100.
    setValue(std::clamp(position, minimum(), maximum()));
    RepaintNow();
}

void CProgressBar::OffsetPos(int delta)
{
    if (!IsCreated())
        return;
    ShowBar();
    setValue(std::clamp(value() + delta, minimum(), maximum()));
    RepaintNow();
}

void CProgressBar::SetStep(int step)
{
    if (!IsCreated())
        return;
    ShowBar();
    m_step = step;
}

void CProgressBar::Clear()
{
    if (!IsCreated())
        return;
    hide();
    m_pane->setText(m_isFirstPane ? LoadResourceString(StringId::Idle) : m_savedPaneText);
    m_pane->repaint();
    m_statusBar->repaint();
}

void CProgressBar::ShowBar()
{
    if (!isHidden())
        return;
    // Shown first, because Layout writes the text into the pane only while the bar is not hidden.
    show();
    Layout();
}

void CProgressBar::RepaintNow()
{
    // repaint() paints at once without waiting for the event loop, so progress shows during long
    // work.
    m_pane->repaint();
    if (!isHidden())
        repaint();
}

void CProgressBar::Layout()
{
    if (!IsCreated())
        return;
    if (!isHidden() && m_pane->text() != m_text)
        m_pane->setText(m_text);
    const QFontMetrics metrics(m_statusBar->font());
    const int textWidth = m_text.isEmpty() ? 0 : metrics.horizontalAdvance(m_text);
    const QRect rect = ProgressBarRect(m_pane->geometry(), textWidth, metrics.horizontalAdvance(QLatin1Char(' ')),
                                       m_percent);
    if (rect != m_lastRect) {
        m_lastRect = rect;
        setGeometry(rect);
    }
    raise();
}
