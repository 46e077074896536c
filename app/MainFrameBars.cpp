// The main frame's menus and toolbars: built from the command and toolbar
// tables, docked in their default places, and their docking saved.
#include "app/MainFrame.h"

#include "app/BarState.h"
#include "app/CommandIcons.h"
#include "app/CommandIds.h"
#include "app/CommandTable.h"
#include "app/EntryBar.h"
#include "app/ToolbarTable.h"
#include "app/ViewBar.h"
#include "app/WindowMenu.h"
#include "platform/Profile.h"

#include <QAction>
#include <QComboBox>
#include <QFontInfo>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>

#include <functional>

namespace {

// SaveBarState writes under this entry name and LoadBarState reads from it, so changing the name
// loses the docking users have saved.
const QString kBarStateEntry = QStringLiteral("BarState");
// Goes into saveState and is checked by restoreState, which refuses a state saved with another
// number. Raise it when older docking must no longer be applied, and LoadBarState then returns
// false.
constexpr int kWindowStateVersion = 1;
constexpr int kMaxControlFontPixels = 12;

// The bars offered on the toolbars' and status bar's context menu.
constexpr int kContextBars[] = {Cmd::BarViews, Cmd::BarOutline, Cmd::BarEdit, Cmd::BarArrange, Cmd::BarMSProject};

} // namespace

QFont ClampedControlFont(const QFont& systemFont)
{
    QFont font = systemFont;
    font.setWeight(QFont::Normal);
    // QFontInfo gives the size really used, while a font set in points reports a pixel size of -1
    // by itself. A 16 pixel font comes back at 12, an 11 pixel one keeps its size.
    if (QFontInfo(font).pixelSize() > kMaxControlFontPixels)
        font.setPixelSize(kMaxControlFontPixels);
    return font;
}

void CMainFrame::CreateMenus()
{
    // Menus by their full path in the command table. A menu is made when an entry first names it,
    // so the table's order is also the order of menus and items.
    std::map<QString, QMenu*> menus;
    std::function<QMenu*(const QString&)> menuOf = [&](const QString& path) {
        if (QMenu* made = menus[path])
            return made;
        const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
        const QString title = path.mid(slash + 1);
        // A path with a slash makes its parent menu first, by recursion: "A/B" has its slash at 1,
        // so the title is "B" and menuOf("A") finds or makes the menu that holds it.
        QMenu* menu = slash < 0 ? menuBar()->addMenu(title) : menuOf(path.left(slash))->addMenu(title);
        QObject::connect(menu, &QMenu::aboutToShow, this, [this] { OnIdle(); });
        menus[path] = menu;
        return menu;
    };
    for (const CommandEntry& entry : CommandTable()) {
        QAction* action = nullptr;
        // An entry with id 0 has no action. With a menu it becomes a separator there; without one
        // it adds nothing.
        if (entry.id != 0) {
            action = new QAction(QString::fromUtf8(entry.text), this);
            action->setStatusTip(CommandStatusPrompt(entry));
            action->setToolTip(CommandToolTip(entry));
            action->setIconText(CommandToolTip(entry));
            if (entry.shortcut)
                action->setShortcut(QKeySequence(QString::fromLatin1(entry.shortcut)));
            action->setIcon(CommandIcon(entry, *style()));
            action->setCheckable(entry.checkable);
            action->setIconVisibleInMenu(false);
            RegisterCommandAction(entry.id, action);
            // Shortcuts of commands on no menu still work in the frame.
            if (!entry.menu)
                addAction(action);
        }
        if (!entry.menu)
            continue;
        QMenu* menu = menuOf(QString::fromUtf8(entry.menu));
        if (action)
            menu->addAction(action);
        else
            menu->addSeparator();
    }
    // The lookup gives null when the table has no menu of this exact path, ampersand included, and
    // then no window list is attached.
    if (QMenu* window = menus[QStringLiteral("&Window")])
        AttachWindowList(*window, *MdiArea());
}

// Builds the bars in table order and files them by id, without docking them. Buttons share the
// actions that CommandAction finds, so the commands must be registered before this runs. A false
// return leaves the bars made so far as children of the frame.
bool CMainFrame::CreateToolBars()
{
    for (const ToolbarEntry& entry : ToolbarTable()) {
        const QString title = QString::fromUtf8(entry.title);
        QToolBar* bar = nullptr;
        if (entry.id == Cmd::BarViews)
            bar = m_viewBar = new CViewBar(title);
        else if (entry.id == Cmd::BarEdit)
            bar = m_entryBar = new CEntryBar(title, this);
        else
            bar = new QToolBar(title);
        bar->setParent(this);
        // saveState and restoreState recognise a toolbar by its object name, so the name must be
        // unique and stay the same from run to run. The bar's id serves as that name.
        bar->setObjectName(QString::number(entry.id));
        bar->setAllowedAreas(entry.allowedAreas);
        for (int id : entry.buttons) {
            if (id == 0)
                bar->addSeparator();
            else if (id == Cmd::ViewComboPlace && m_viewBar == bar)
                m_viewBar->AddViewCombo();
            else if (id == Cmd::EntryFieldPlace && m_entryBar == bar)
                m_entryBar->AddEntryField();
            else if (QAction* action = CommandAction(id))
                bar->addAction(action);
            else
                return false; // a button without a command
        }
        m_toolBars[entry.id] = bar;
    }
    // Both bars are required: the connection below uses the view bar at once, and the table alone
    // decides whether they were made.
    if (!m_viewBar || !m_entryBar)
        return false;
    // The activated signal comes from the user's choice and not from a change made by code, so
    // refilling or selecting in the combo does not switch views.
    QObject::connect(m_viewBar->Combo(), &QComboBox::activated, this, [this] { ExecuteCommand(Ctl::ViewCombo); });
    AddBarToggles();
    return true;
}

void CMainFrame::DockToolBars()
{
    // First row: Standard, Microsoft Project, Arrange; second row: Edit,
    // Outline, Views.
    for (int id : {Cmd::BarStandard, Cmd::BarMSProject, Cmd::BarArrange})
        addToolBar(Qt::TopToolBarArea, m_toolBars[id]);
    // Starts the second row; without it the next three bars would join the first one.
    addToolBarBreak(Qt::TopToolBarArea);
    for (int id : {Cmd::BarEdit, Cmd::BarOutline, Cmd::BarViews})
        addToolBar(Qt::TopToolBarArea, m_toolBars[id]);
}

void CMainFrame::AddBarToggles()
{
    for (const auto& [id, bar] : m_toolBars) {
        // A structured binding cannot be captured by a lambda before C++20, so the pointer is
        // copied into a plain variable. The bar's id doubles as the id of the command that shows
        // or hides it.
        QToolBar* toggled = bar;
        OnCommand(id, [toggled] { toggled->setVisible(!toggled->isVisible()); });
        OnUpdateCommand(id, [toggled](CCmdUI& ui) { ui.SetCheck(toggled->isVisible()); });
    }
    // The status bar is looked up when the command runs, not now, so it may be created after the
    // toggles are registered.
    OnCommand(Cmd::BarStatus, [this] { m_statusBar->setVisible(!m_statusBar->isVisible()); });
    OnUpdateCommand(Cmd::BarStatus, [this](CCmdUI& ui) { ui.SetCheck(m_statusBar->isVisible()); });
}

// The caller takes over the menu; the status bar's handler deletes it after use. The actions are
// the shared ones, so deleting the menu leaves them alone.
QMenu* CMainFrame::createPopupMenu()
{
    auto* menu = new QMenu(this);
    for (int id : kContextBars)
        if (QAction* action = CommandAction(id))
            menu->addAction(action);
    UpdateCommandUI();
    return menu;
}

QToolBar* CMainFrame::ToolBar(int id) const
{
    const auto it = m_toolBars.find(id);
    return it == m_toolBars.end() ? nullptr : it->second;
}

std::vector<int> CMainFrame::BarIds() const
{
    // The ids come out in ascending order, as the map keeps them, and not in the table's order.
    std::vector<int> ids;
    for (const auto& entry : m_toolBars)
        ids.push_back(entry.first);
    return ids;
}

void CMainFrame::SaveBarState(const QString& section)
{
    WriteProfileBinary(section, kBarStateEntry, BarState::Encode(BarIds(), saveState(kWindowStateVersion)));
}

bool CMainFrame::LoadBarState(const QString& section)
{
    QByteArray data;
    QByteArray windowState;
    // Decoding gets the present bar ids, so that a state naming other bars is refused before Qt
    // changes the docking.
    if (!GetProfileBinary(section, kBarStateEntry, data) || !BarState::Decode(data, BarIds(), windowState))
        return false;
    return restoreState(windowState, kWindowStateVersion);
}
