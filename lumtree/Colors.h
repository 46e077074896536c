#pragma once

#include "lumtree/LumTreeTypes.h"

#include <QColor>

// Colours as the chart draws them. A value is RGB with red in the low
// byte; LT_COLOR_NONE paints nothing and LT_COLOR_DEFAULT takes the role's
// default (black lines and text, white fills).
//
// Monochrome drawing paints lines, text and solid marks (shadows, filled
// arrow heads) black unless they are white, and fills white, so a box stays
// readable on a one-bit page. Grey drawing keeps each colour's brightness.
enum class LtColorRole { Line, Fill, Solid };

struct CLtColorMode {
    int mode = 0; // LTDM

    bool IsNone(LtColor c) const { return c == LT_COLOR_NONE; }
    QColor operator()(LtColor c, LtColorRole role) const;
};

QColor FromRgb(LtColor c);
