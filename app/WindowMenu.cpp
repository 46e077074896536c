/*
 * Keeps a menu's window entries in step with an MDI area by rebuilding them on the menu's
 * aboutToShow signal. Entries carry a property mark, so a refill removes its own earlier ones and
 * leaves the menu's other commands alone. Each entry's handler holds a guarded pointer, since its
 * window may be gone by the time the entry is chosen.
 */
#include "app/WindowMenu.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>

namespace {

const char* const kListEntry = "tessivalWindowListEntry";
constexpr int kNumbered = 9;

void RefillWindowList(QMenu& menu, QMdiArea& area)
{
    for (QAction* action : menu.actions())
        if (action->property(kListEntry).toBool()) {
            menu.removeAction(action);
            delete action;
        }
    const QList<QMdiSubWindow*> windows = area.subWindowList();
    if (windows.isEmpty())
        return;
    menu.addSeparator()->setProperty(kListEntry, true);
    for (int i = 0; i < windows.size(); ++i) {
        QPointer<QMdiSubWindow> window = windows[i];
        const QString title = window->windowTitle().replace(QLatin1Char('&'), QLatin1String("&&"));
        // The title is filled in last, so a "%1" inside it is not taken for a placeholder.
        QAction* action =
            menu.addAction(i < kNumbered ? QStringLiteral("&%1 %2").arg(i + 1).arg(title) : title);
        action->setProperty(kListEntry, true);
        action->setCheckable(true);
        // With no active window, as when the program has lost focus, the area's current one is
        // checked.
        action->setChecked(window == area.activeSubWindow() ||
                           (!area.activeSubWindow() && window == area.currentSubWindow()));
        QObject::connect(action, &QAction::triggered, &area, [&area, window] {
            if (!window)
                return;
            if (window->isMinimized())
                window->showNormal();
            area.setActiveSubWindow(window);
        });
    }
}

} // namespace

void AttachWindowList(QMenu& menu, QMdiArea& area)
{
    QObject::connect(&menu, &QMenu::aboutToShow, &area, [&menu, &area] { RefillWindowList(menu, area); });
}
