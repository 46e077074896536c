/*
 * Converts between a widget's geometry, a placement record and the integers of a settings section.
 * Saving takes the record from the window and writes it; restoring reads it, checks it against the
 * primary screen and only then touches the window. Both directions walk one table of names and
 * fields, so a value is read under the same name it was written with.
 */
#include "app/WindowPlacement.h"

#include "platform/Profile.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {

struct PlacementValue {
    const char* name;
    int CWindowPlacement::*field;
};

const PlacementValue kValues[] = {
    {"wp.showCmd", &CWindowPlacement::showCmd},   {"wp.flags", &CWindowPlacement::flags},
    {"wp.ptMinPosition.x", &CWindowPlacement::minX}, {"wp.ptMinPosition.y", &CWindowPlacement::minY},
    {"wp.ptMaxPosition.x", &CWindowPlacement::maxX}, {"wp.ptMaxPosition.y", &CWindowPlacement::maxY},
    {"wp.left", &CWindowPlacement::left},         {"wp.right", &CWindowPlacement::right},
    {"wp.top", &CWindowPlacement::top},           {"wp.bottom", &CWindowPlacement::bottom},
};

QSize PrimaryScreenSize()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize();
}

} // namespace

bool IsPlacementUsable(const CWindowPlacement& placement, const QSize& screen)
{
    if (placement.showCmd < 0 || placement.showCmd > 11 || placement.flags < 0 || placement.flags > 255)
        return false;
    // Partial overlap is enough: on a screen 1920 wide, a rectangle from 1900 to 2100 still meets
    // it if their heights overlap too.
    return placement.NormalRect().intersects(QRect(QPoint(0, 0), screen));
}

bool PlacementShowsMaximized(const CWindowPlacement& placement)
{
    return placement.showCmd == CWindowPlacement::kShowMaximized;
}

CWindowPlacement ReadWindowPlacement(const QString& section)
{
    CWindowPlacement placement;
    for (const PlacementValue& value : kValues)
        placement.*value.field =
            GetProfileInt(section, QString::fromLatin1(value.name), placement.*value.field);
    return placement;
}

bool WriteWindowPlacement(const QString& section, const CWindowPlacement& placement)
{
    bool written = true;
    // The write comes before "&& written", so one failure does not stop the remaining values from
    // being tried.
    for (const PlacementValue& value : kValues)
        written = WriteProfileInt(section, QString::fromLatin1(value.name), placement.*value.field) && written;
    return written;
}

CWindowPlacement PlacementOf(const QWidget& window)
{
    CWindowPlacement placement;
    placement.flags = 0;
    placement.showCmd = window.isMaximized()   ? CWindowPlacement::kShowMaximized
                        : window.isMinimized() ? CWindowPlacement::kShowMinimized
                                               : CWindowPlacement::kShowNormal;
    placement.minX = placement.minY = placement.maxX = placement.maxY = -1;
    // A window without a valid normal geometry is recorded by its present one.
    const QRect normal = window.normalGeometry().isValid() ? window.normalGeometry() : window.geometry();
    placement.left = normal.left();
    placement.top = normal.top();
    // Left plus width, not QRect::right(), which is one less: left 100 and width 800 give 900,
    // from which NormalRect() gets 800 back.
    placement.right = normal.left() + normal.width();
    placement.bottom = normal.top() + normal.height();
    return placement;
}

bool RestoreWindowPlacement(const QString& section, QWidget& window)
{
    const CWindowPlacement placement = ReadWindowPlacement(section);
    if (!IsPlacementUsable(placement, PrimaryScreenSize()))
        return false;
    // Set before maximising, so that the window has this rectangle to return to when it is
    // restored.
    window.setGeometry(placement.NormalRect());
    if (PlacementShowsMaximized(placement))
        window.showMaximized();
    else
        window.showNormal();
    return true;
}

bool SaveWindowPlacement(const QString& section, const QWidget& window)
{
    return WriteWindowPlacement(section, PlacementOf(window));
}
