#pragma once

#include "lumtree/LumTreeBoxCodes.h"
#include "lumtree/LumTreeTypes.h"

#include <array>

class CBorderStyle;

// The Border dialog shows a border style as preset choices: an outline
// preset (plain, dashed, rounded, 3-D, double sides...), a width, a shadow
// and four colours. These map the choices onto a style's values and back.
// Example: the outline SidesOutline(LtEdgeShape::Rectangle,
// BorderSides::LeftAndRight) draws a raised edge (depth 102) on the left
// and right sides only; the shadow BorderShadowOf(TopRight, Medium) falls
// up and right at depth 60.
//
// A choice of Kept leaves it as it is (and reads back so when styles
// differ); a colour of kBorderColourKept does the same. A fill of
// kBorderNoFill stands for "none".
constexpr LtColor kBorderColourKept = static_cast<LtColor>(0xFFFEFEFEu);
constexpr LtColor kBorderNoFill = static_cast<LtColor>(0xFF000000u);

// The outline presets in the order the pickers show them: the whole
// outlines, then from FirstSides four groups of six that draw single
// sides, one group for each edge shape of kBorderSideShapes, its six in
// the order of BorderSides.
enum class BorderOutline : int {
    None = -3, // no line
    Kept = -1,
    Plain = 0,
    Dashed = 1,
    Rounded = 2,
    Raised = 3,
    RaisedDashed = 4,
    Double = 5,
    FirstSides = 6,
};
enum class BorderSides : int { LeftAndRight, Left, Right, TopAndBottom, Top, Bottom };
constexpr int kBorderSidesCount = 6;
constexpr std::array<LtEdgeShape, 4> kBorderSideShapes{LtEdgeShape::Rectangle, LtEdgeShape::Fillet,
                                                       LtEdgeShape::CurvedRectangle, LtEdgeShape::Triangle};
constexpr int kBorderOutlineCount = static_cast<int>(BorderOutline::FirstSides) +
                                    static_cast<int>(kBorderSideShapes.size()) * kBorderSidesCount;

// The side preset of an edge shape of kBorderSideShapes (another shape
// gives the first group's).
BorderOutline SidesOutline(LtEdgeShape shape, BorderSides sides);
bool IsSidesOutline(BorderOutline outline);
// What a side preset draws: its edge shape and its sides.
LtEdgeShape SideShapeOf(BorderOutline outline);
BorderSides SidesOf(BorderOutline outline);
bool DrawsSide(BorderSides sides, LtSide side);

// The widths of the style and its edges (0, 30 and 40).
enum class BorderWidth : int { Kept = -1, Thin = 0, Medium = 1, Thick = 2 };
constexpr int kBorderWidthCount = 3;

// The shadows: four directions, each at three depths (45, 60 and 90); any
// other value set removes the shadow.
enum class BorderShadow : int { None = -3, Kept = -1 };
enum class BorderShadowDepth : int { Shallow, Medium, Deep };
constexpr int kBorderShadowCount = 12;
// The directions in the order of the shadow choices.
constexpr std::array<LtShadowDirection, 4> kBorderShadowDirections{
    LtShadowDirection::BottomRight, LtShadowDirection::TopRight, LtShadowDirection::BottomLeft,
    LtShadowDirection::TopLeft};
BorderShadow BorderShadowOf(LtShadowDirection direction, BorderShadowDepth depth);
bool IsShadowChoice(BorderShadow shadow);
// The direction and depth of one of the kBorderShadowCount choices.
LtShadowDirection ShadowDirectionOf(BorderShadow shadow);
BorderShadowDepth ShadowDepthOf(BorderShadow shadow);

struct SBorderPreset
{
    BorderOutline preset = BorderOutline::Kept;
    BorderWidth width = BorderWidth::Kept;
    BorderShadow shadow = BorderShadow::Kept;
    LtColor color = kBorderColourKept;
    LtColor secondColor = kBorderColourKept;
    LtColor edgeBackground = kBorderColourKept;
    LtColor fill = kBorderColourKept;

    bool operator==(const SBorderPreset&) const = default;
};

void SetBorderPreset(CBorderStyle& style, const SBorderPreset& preset);
SBorderPreset GetBorderPreset(const CBorderStyle& style);
// Folds one more style's choices into those gathered so far: a choice that
// differs becomes Kept, a colour that differs kBorderColourKept (mixed).
void GatherBorderPreset(SBorderPreset& gathered, const SBorderPreset& next);
