#pragma once

#include "lumtree/LumTreeTypes.h"

class CBorderStyle;

// The Border dialog shows a border style as preset choices: an outline
// preset (plain, dashed, rounded, 3-D, double sides...), a width, a shadow
// and four colours. These map the choices onto a style's values and back.
// Example: preset 6 draws a raised edge (a Rectangle edge, depth 102) on
// the left and right sides only; shadow choice 4 falls TopRight at depth 60.
//
// An index of -1 leaves a choice as it is (and reads back as mixed when
// styles differ); a colour of kBorderColourKept does the same. A fill of
// kBorderNoFill stands for "none".
constexpr LtColor kBorderColourKept = static_cast<LtColor>(0xFFFEFEFEu);
constexpr LtColor kBorderNoFill = static_cast<LtColor>(0xFF000000u);

struct SBorderPreset
{
    int preset = -1; // -3 (no line), 0 to 29
    int width = -1;  // 0, 1, 2
    int shadow = -1; // 0 to 11; -3 (read) or any other value (set): no shadow
    LtColor color = kBorderColourKept;
    LtColor secondColor = kBorderColourKept;
    LtColor edgeBackground = kBorderColourKept;
    LtColor fill = kBorderColourKept;

    bool operator==(const SBorderPreset&) const = default;
};

void SetBorderPreset(CBorderStyle& style, const SBorderPreset& preset);
SBorderPreset GetBorderPreset(const CBorderStyle& style);
// Folds one more style's choices into those gathered so far: an index that
// differs becomes -1, a colour that differs kBorderColourKept (mixed).
void GatherBorderPreset(SBorderPreset& gathered, const SBorderPreset& next);
