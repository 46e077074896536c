// The main frame's status bar: the status text with the progress bar, the
// indicator panes, and fly-by help.
#include "app/MainFrame.h"

#include "app/CommandIds.h"
#include "app/ProgressBar.h"
#include "platform/KeyLocks.h"
#include "platform/StringTable.h"

#include <QFontMetrics>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QStatusTipEvent>

#include <memory>

namespace {

struct StatusPane {
    int indicator;       // the update command of the pane; 0 for the text pane
    const char* sizedBy; // the widest text the pane must hold
    const char* text;    // what the pane shows when its update says no more than "enabled"
    bool yields = false; // gives up its width before the window would have to grow
};

// A pane of a fixed width that a narrow window may squeeze, so that it
// never sets the window's smallest width.
class CYieldingPane : public QLabel
{
public:
    CYieldingPane(int width, QWidget* parent) : QLabel(parent), m_width(width) {}
    QSize sizeHint() const override { return {m_width, QLabel::sizeHint().height()}; }
    QSize minimumSizeHint() const override { return {0, QLabel::minimumSizeHint().height()}; }

private:
    int m_width;
};

const StatusPane kPanes[] = {
    {0, "", ""},
    {Cmd::IndicatorTasks, "000000 Tasks (000000 Hidden)", ""},
    {Cmd::IndicatorZoom, "Scale 999%", ""},
    {Cmd::IndicatorLinked, "LINKED", "LINKED"},
    {Cmd::IndicatorCaps, "CAP", "CAP", true},
    {Cmd::IndicatorNum, "NUM", "NUM", true},
    {Cmd::IndicatorScroll, "SCRL", "SCRL", true},
    // A network chart's locked positions and trace.
    {Cmd::IndicatorLock, "LOCK", "", true},
    {Cmd::IndicatorTrace, "TRACE", "", true},
};

} // namespace

bool CMainFrame::CreateStatusBar()
{
    m_statusBar = new QStatusBar(this);
    m_statusBar->setSizeGripEnabled(true);
    const QFontMetrics metrics(m_statusBar->font());
    for (const StatusPane& pane : kPanes) {
        const int width = metrics.horizontalAdvance(QString::fromLatin1(pane.sizedBy)) + 8;
        QLabel* label = pane.yields ? new CYieldingPane(width, m_statusBar) : new QLabel(m_statusBar);
        label->setTextFormat(Qt::PlainText);
        if (pane.indicator == 0) {
            label->setText(LoadResourceString(StringId::Idle));
            m_statusBar->addWidget(label, 1);
        } else {
            label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            label->setAlignment(Qt::AlignCenter);
            if (!pane.yields)
                label->setMinimumWidth(width);
            m_statusBar->addPermanentWidget(label);
        }
        m_panes.push_back(label);
    }
    setStatusBar(m_statusBar);
    m_statusBar->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(m_statusBar, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        std::unique_ptr<QMenu> menu(createPopupMenu());
        menu->exec(m_statusBar->mapToGlobal(at));
    });
    // The bar follows its pane when the status bar is laid out anew.
    m_statusBar->installEventFilter(this);
    return true;
}

bool CMainFrame::CreateProgressBar()
{
    if (m_panes.empty())
        return false;
    const bool created = m_progressBar->Create(m_statusBar, m_panes[kTextPane], true, QString(), 40, 1000, true);
    if (created)
        m_panes[kTextPane]->installEventFilter(this);
    return created;
}

QString CMainFrame::PaneText(int pane) const
{
    return pane >= 0 && pane < int(m_panes.size()) ? m_panes[std::size_t(pane)]->text() : QString();
}

void CMainFrame::ShowPaneText(const QString& text)
{
    if (m_panes.empty())
        return;
    QLabel* pane = m_panes[kTextPane];
    if (pane->text() != text)
        pane->setText(text);
    // Long operations let no events through: paint now.
    pane->repaint();
}

void CMainFrame::SetStatusText(const QString& text)
{
    // The idle text is what the document last reported, else "Ready".
    ShowPaneText(text.isEmpty() ? GetMessageString() : text);
}

void CMainFrame::SetMessageTextIfChanged(const QString& text)
{
    if (text == m_statusMessage)
        return;
    m_statusMessage = text;
    ShowPaneText(GetMessageString());
}

QString CMainFrame::GetMessageString() const
{
    return m_statusMessage.isEmpty() ? LoadResourceString(StringId::Idle) : m_statusMessage;
}

bool CMainFrame::UpdateKeyIndicator(CCmdUI& ui, const SKeyLocks& locks)
{
    switch (ui.Id()) {
    case Cmd::IndicatorCaps:
        ui.Enable(locks.caps);
        return true;
    case Cmd::IndicatorNum:
        ui.Enable(locks.num);
        return true;
    case Cmd::IndicatorScroll:
        ui.Enable(locks.scroll);
        return true;
    default:
        return false;
    }
}

void CMainFrame::UpdateStatusPanes(const CommandChain& chain)
{
    const SKeyLocks locks = ReadKeyLocks();
    for (std::size_t i = 0; i < std::size(kPanes) && i < m_panes.size(); ++i) {
        const StatusPane& pane = kPanes[i];
        if (pane.indicator == 0)
            continue;
        CCmdUI ui(pane.indicator);
        if (!UpdateKeyIndicator(ui, locks))
            RouteUpdate(chain, ui);
        if (!ui.IsHandled())
            continue; // its handler left it as it is
        const QString text =
            !ui.IsEnabled() ? QString() : ui.HasText() ? ui.Text() : QString::fromLatin1(pane.text);
        if (m_panes[i]->text() != text)
            m_panes[i]->setText(text);
    }
}

bool CMainFrame::event(QEvent* event)
{
    // Fly-by help of menus and toolbars goes into the text pane; without
    // one the idle text returns.
    if (event->type() == QEvent::StatusTip) {
        const QString tip = static_cast<QStatusTipEvent*>(event)->tip();
        if (m_progressBar->isHidden())
            ShowPaneText(tip.isEmpty() ? GetMessageString() : tip);
        return true;
    }
    return CMDIFrameWnd::event(event);
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event)
{
    const bool statusLayout = (watched == m_statusBar || (!m_panes.empty() && watched == m_panes[kTextPane])) &&
                              (event->type() == QEvent::Resize || event->type() == QEvent::Move);
    if (statusLayout && m_progressBar->IsCreated())
        m_progressBar->Layout();
    return CMDIFrameWnd::eventFilter(watched, event);
}
