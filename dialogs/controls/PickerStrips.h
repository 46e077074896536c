#pragma once

#include <QImage>

// The image strips of the format dialogs' image pickers, drawn rather than
// loaded: each image is 23 by 17 pixels, side by side in one strip.
constexpr int kPickerStripWidth = 23;
constexpr int kPickerStripHeight = 17;

// The box outlines of the border presets in their order: plain, dashed,
// rounded, raised, raised dashed and double, then four groups of six that
// draw single sides (left and right, left, right, top and bottom, top,
// bottom).
QImage BorderShapeStrip();
constexpr int kBorderShapeColumns = 6;
// The shadows: four directions (lower right, lower left, upper right,
// upper left), each in three depths.
QImage BorderShadowStrip();
constexpr int kBorderShadowColumns = 3;
