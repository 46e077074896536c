#pragma once

#include <QRect>
#include <QSize>
#include <QString>

class QWidget;

// The main window's remembered placement: the ten values "wp.showCmd",
// "wp.flags", "wp.ptMinPosition.x/.y", "wp.ptMaxPosition.x/.y", "wp.left",
// "wp.right", "wp.top" and "wp.bottom" of a settings section ("Settings").
// The normal rectangle's right and bottom lie just outside it.
//
// A fresh record (show command 12, flags 511) is out of range on purpose:
// a section that holds nothing leaves it so, and it is rejected.
struct CWindowPlacement {
    // Show commands.
    static constexpr int kHide = 0, kShowNormal = 1, kShowMinimized = 2, kShowMaximized = 3, kMinimize = 6,
                         kShowMinNoActive = 7, kForceMinimize = 11;

    int length = 44;
    int flags = 511;
    int showCmd = 12;
    int minX = 0, minY = 0;
    int maxX = 0, maxY = 0;
    int left = 0, top = 0, right = 0, bottom = 0;

    QRect NormalRect() const { return QRect(left, top, right - left, bottom - top); }
};

// Usable when the show command is 0-11, the flags 0-255 and the normal
// rectangle meets the screen (0, 0, screen width, screen height).
bool IsPlacementUsable(const CWindowPlacement& placement, const QSize& screen);
// How a usable record shows the window: maximised, or normal. A record that
// says hidden or minimised shows it normally: a start must show the window.
bool PlacementShowsMaximized(const CWindowPlacement& placement);

// Reads the record of a section; values not stored keep the fresh record's.
CWindowPlacement ReadWindowPlacement(const QString& section);
bool WriteWindowPlacement(const QString& section, const CWindowPlacement& placement);

// The window's placement now (its normal rectangle even while maximised).
CWindowPlacement PlacementOf(const QWidget& window);
// Applies a stored record to the window and shows it; false, with the
// window untouched, when the record is not usable.
bool RestoreWindowPlacement(const QString& section, QWidget& window);
bool SaveWindowPlacement(const QString& section, const QWidget& window);
