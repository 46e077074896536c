#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QTransform>

// The isotropic mapping of a device context: logical coordinates (the
// window) onto device coordinates (the viewport) with one scale on both
// axes. Of the two scales the extents ask for, the smaller wins; the
// viewport keeps its origin and its extent shrinks on the other axis, signs
// kept. Example: a window of 2000 x 1000 chart units onto a viewport of
// 400 x 400 pixels maps at 0.2 both ways, so the chart fills 400 x 200
// pixels from the viewport's origin.
//
// A window extent of 0 on either axis maps nothing sensibly: the mapping is
// then one to one (scale 1), so a degenerate page never divides by zero.
struct SIsotropicMapping
{
    QPoint windowOrg;
    QSize windowExt{1, 1};
    QPoint viewportOrg;
    QSize viewportExt{1, 1};

    // The device units per logical unit on each axis (equal in size, each
    // with its own sign).
    double ScaleX() const;
    double ScaleY() const;
    // The viewport extent in force: the one asked for, shrunk on one axis.
    QSize MappedViewportExt() const;
    // Logical to device coordinates, for a QPainter.
    QTransform Transform() const;
    QPoint ToDevice(const QPoint& logical) const;
    // The device rectangle of a logical one, normalised.
    QRect ToDevice(const QRect& logical) const;
};
