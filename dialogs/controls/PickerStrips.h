#pragma once

#include <QImage>

// The image strips of the format dialogs' image pickers, drawn rather than
// loaded: each image is 23 by 17 pixels, side by side in one strip.
constexpr int kPickerStripWidth = 23;
constexpr int kPickerStripHeight = 17;

// The box outlines of the border presets (BorderOutline) in their order.
QImage BorderShapeStrip();
constexpr int kBorderShapeColumns = 6;
// The shadows (BorderShadow) in their order: four directions, each in
// three depths.
QImage BorderShadowStrip();
constexpr int kBorderShadowColumns = 3;
