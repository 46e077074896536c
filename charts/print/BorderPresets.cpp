/*
 * Translates between a border style and a compact preset of outline, width, shadow and colours
 * that a user can choose from. Writing a preset changes just the parts that are not marked as
 * kept, and reading a style back looks its values up in the same tables that writing uses.
 * Outlines drawn on some sides, and shadows, are each packed into one number from a group and a
 * position within it, so table order and enum order must agree. Presets read from several styles
 * can be folded into one in which every differing part becomes kept.
 */
#include "charts/print/BorderPresets.h"

#include "styles/BorderStyle.h"

#include "lumtree/LumTreeBoxCodes.h"
#include "lumtree/LumTreeStyleRecords.h"

#include <algorithm>
#include <array>

namespace {

using Edge = CBorderEdgeStyle;
using Border = CBorderStyle;

constexpr int kRaisedDepth = 51;
constexpr int kSideDepth = 102;
// Indexed by BorderWidth, in both directions: choice 1 writes 30, and a stored 30 reads back as
// choice 1.
constexpr std::array<int, kBorderWidthCount> kWidths{0, 30, 40};
// Indexed by BorderShadowDepth. The number of entries is also the stride of the BorderShadow
// numbering, so adding a depth renumbers the shadows of every direction after the first.
constexpr std::array<int, 3> kShadowDepths{45, 60, 90};
// The sides each of BorderSides draws, as edge bits (a side's number its bit).
constexpr std::array<unsigned, kBorderSidesCount> kSideEdges{0b1010, 0b0010, 0b1000, 0b0101, 0b0001, 0b0100};

// Returns the first match, or -1 when the value is not in the table; callers must handle -1 before
// using it as an index.
template <class Value, std::size_t N> int IndexOf(const std::array<Value, N>& values, Value value)
{
    for (std::size_t i = 0; i < N; ++i)
        if (values[i] == value)
            return static_cast<int>(i);
    return -1;
}

// Negative for outlines numbered before FirstSides, which IsSidesOutline relies on to reject them.
int SidesIndex(BorderOutline outline)
{
    return static_cast<int>(outline) - static_cast<int>(BorderOutline::FirstSides);
}

void SetPresetIndex(Border& style, BorderOutline preset)
{
    // Every side is cleared first, and the box made a plain rectangle, so that nothing of an
    // earlier outline survives and is read back by PresetIndexOf.
    for (const LtSide side : kLtSides) {
        style.Edge(side).SetShape(LtEdgeShape::None);
        style.Edge(side).SetValue(Edge::Depth, 0);
    }
    style.SetShape(LtBoxShape::Rectangle);
    auto raised = [&style](LtBoxShape shape, int lineStyle) {
        style.SetShape(shape);
        style.SetValue(Border::Style, lineStyle);
        for (const LtSide side : kLtSides)
            style.Edge(side).SetValue(Edge::Depth, kRaisedDepth);
    };
    switch (preset) {
    case BorderOutline::None:
        style.SetValue(Border::Style, LTLS::NONE);
        style.SetValue(Border::Width, 0);
        return;
    case BorderOutline::Plain:
    case BorderOutline::Dashed:
        style.SetValue(Border::Style, preset == BorderOutline::Plain ? LTLS::SOLID : LTLS::DOT);
        return;
    case BorderOutline::Rounded:
        style.SetShape(LtBoxShape::CurvedRectangle);
        style.SetValue(Border::Style, LTLS::SOLID);
        return;
    case BorderOutline::Raised:
        raised(LtBoxShape::DoubleRectangle, LTLS::SOLID);
        return;
    case BorderOutline::RaisedDashed:
        raised(LtBoxShape::DoubleRectangle, LTLS::DOT);
        return;
    case BorderOutline::Double:
        raised(LtBoxShape::DoubleCurvedRectangle, LTLS::SOLID);
        return;
    default:
        break;
    }
    // Any other value ends here as a rectangle without side shapes, its line style untouched. The
    // check also keeps SideShapeOf and SidesOf within their range.
    if (!IsSidesOutline(preset))
        return;
    style.SetValue(Border::Style, LTLS::SOLID);
    const BorderSides sides = SidesOf(preset);
    for (const LtSide side : kLtSides)
        if (DrawsSide(sides, side)) {
            style.Edge(side).SetShape(SideShapeOf(preset));
            style.Edge(side).SetValue(Edge::Depth, kSideDepth);
        }
}

// The box shape decides first, then a missing line, then the side shapes, and last the line style.
// The order matters: a style without a line reads as None even if its sides still carry shapes.
BorderOutline PresetIndexOf(const Border& style)
{
    switch (style.GetShape()) {
    case LtBoxShape::CurvedRectangle:
        return BorderOutline::Rounded;
    case LtBoxShape::DoubleCurvedRectangle:
        return BorderOutline::Double;
    case LtBoxShape::DoubleRectangle:
        return style.Value(Border::Style) == LTLS::DOT ? BorderOutline::RaisedDashed : BorderOutline::Raised;
    default:
        break;
    }
    if (style.Value(Border::Style) == LTLS::NONE)
        return BorderOutline::None;
    // The first shape found on any side wins; sides drawn with another shape are ignored. Sides
    // that match no choice exactly are reduced to the first one they contain: bits 0b0111 lack the
    // pair 0b1010 but contain 0b0010, so the result is choice 1.
    for (const LtEdgeShape shape : kBorderSideShapes) {
        unsigned edges = 0;
        for (const LtSide side : kLtSides)
            if (style.Edge(side).GetShape() == shape)
                edges |= 1u << SideIndex(side);
        if (edges == 0)
            continue;
        // Left and right before top and bottom, each pair before its single sides.
        for (std::size_t i = 0; i < kSideEdges.size(); ++i)
            if ((edges & kSideEdges[i]) == kSideEdges[i])
                return SidesOutline(shape, static_cast<BorderSides>(i));
    }
    return style.Value(Border::Style) == LTLS::DOT ? BorderOutline::Dashed : BorderOutline::Plain;
}

} // namespace

// Packs shape and sides into one outline: shape 1 with sides 3 is FirstSides + kBorderSidesCount +
// 3, from which division gives back 1 and the remainder 3. A shape not in the table counts as the
// first.
BorderOutline SidesOutline(LtEdgeShape shape, BorderSides sides)
{
    const int group = std::max(0, IndexOf(kBorderSideShapes, shape));
    return static_cast<BorderOutline>(static_cast<int>(BorderOutline::FirstSides) +
                                      group * kBorderSidesCount + static_cast<int>(sides));
}

bool IsSidesOutline(BorderOutline outline)
{
    return SidesIndex(outline) >= 0 && static_cast<int>(outline) < kBorderOutlineCount;
}

// Valid only for an outline that IsSidesOutline accepts; the same holds for SidesOf.
LtEdgeShape SideShapeOf(BorderOutline outline)
{
    return kBorderSideShapes[static_cast<std::size_t>(SidesIndex(outline) / kBorderSidesCount)];
}

BorderSides SidesOf(BorderOutline outline)
{
    return static_cast<BorderSides>(SidesIndex(outline) % kBorderSidesCount);
}

bool DrawsSide(BorderSides sides, LtSide side)
{
    return ((kSideEdges[static_cast<std::size_t>(sides)] >> SideIndex(side)) & 1u) != 0;
}

// With three depths, direction 2 and depth 1 give 2 * 3 + 1 = 7; 7 / 3 and 7 % 3 recover them. An
// unlisted direction falls back to the first, so GetBorderPreset checks for that beforehand.
BorderShadow BorderShadowOf(LtShadowDirection direction, BorderShadowDepth depth)
{
    const int group = std::max(0, IndexOf(kBorderShadowDirections, direction));
    return static_cast<BorderShadow>(group * static_cast<int>(kShadowDepths.size()) +
                                     static_cast<int>(depth));
}

bool IsShadowChoice(BorderShadow shadow)
{
    return static_cast<int>(shadow) >= 0 && static_cast<int>(shadow) < kBorderShadowCount;
}

LtShadowDirection ShadowDirectionOf(BorderShadow shadow)
{
    return kBorderShadowDirections[static_cast<std::size_t>(static_cast<int>(shadow) / kShadowDepths.size())];
}

BorderShadowDepth ShadowDepthOf(BorderShadow shadow)
{
    return static_cast<BorderShadowDepth>(static_cast<std::size_t>(shadow) % kShadowDepths.size());
}

void SetBorderPreset(CBorderStyle& style, const SBorderPreset& preset)
{
    if (preset.preset != BorderOutline::Kept)
        SetPresetIndex(style, preset.preset);
    // Runs after the outline so that a chosen width replaces the 0 that the None outline sets. An
    // index outside the table leaves all widths alone.
    if (const int index = static_cast<int>(preset.width); index >= 0 && index < kBorderWidthCount) {
        const int width = kWidths[static_cast<std::size_t>(index)];
        style.SetValue(Border::Width, width);
        for (const LtSide side : kLtSides)
            style.Edge(side).SetValue(Edge::Width, width);
    }
    if (preset.shadow != BorderShadow::Kept) {
        // A value that is neither kept nor a numbered choice removes the shadow: no direction and
        // depth 0.
        const bool shadow = IsShadowChoice(preset.shadow);
        style.SetShadowDirection(shadow ? ShadowDirectionOf(preset.shadow) : LtShadowDirection::None);
        style.SetValue(Border::ShadowDepth,
                       shadow ? kShadowDepths[static_cast<std::size_t>(ShadowDepthOf(preset.shadow))] : 0);
    }
    if (preset.color != kBorderColourKept) {
        style.SetValue(Border::Color, static_cast<int>(preset.color));
        for (const LtSide side : kLtSides)
            style.Edge(side).SetValue(Edge::Color, static_cast<int>(preset.color));
    }
    if (preset.secondColor != kBorderColourKept)
        style.SetValue(Border::ShadowColor, static_cast<int>(preset.secondColor));
    if (preset.edgeBackground != kBorderColourKept)
        for (const LtSide side : kLtSides)
            style.Edge(side).SetValue(Edge::BkColor, static_cast<int>(preset.edgeBackground));
    if (preset.fill != kBorderColourKept)
        style.SetValue(Border::BkColor, preset.fill == kBorderNoFill ? -1 : static_cast<int>(preset.fill));
}

SBorderPreset GetBorderPreset(const CBorderStyle& style)
{
    SBorderPreset preset;
    preset.preset = PresetIndexOf(style);
    // A width missing from the table gives -1, which SetBorderPreset skips.
    preset.width = static_cast<BorderWidth>(IndexOf(kWidths, style.Value(Border::Width)));
    const LtShadowDirection direction = style.GetShadowDirection();
    const int group = IndexOf(kBorderShadowDirections, direction);
    const int depth = IndexOf(kShadowDepths, style.Value(Border::ShadowDepth));
    // Without a direction the stored depth does not matter. A listed direction with an unlisted
    // depth, such as 50, reads as kept rather than being rounded to a neighbour.
    preset.shadow = direction == LtShadowDirection::None ? BorderShadow::None
                    : group >= 0 && depth >= 0
                        ? BorderShadowOf(direction, static_cast<BorderShadowDepth>(depth))
                        : BorderShadow::Kept;
    const int color = style.Value(Border::Color);
    bool sameColor = true;
    bool sameBackground = true;
    // The line colour must agree between the box and all its sides, but the background only among
    // the sides, because the box's own background is the fill.
    for (const LtSide side : kLtSides) {
        sameColor = sameColor && style.Edge(side).Value(Edge::Color) == color;
        sameBackground = sameBackground && style.Edge(side).Value(Edge::BkColor) ==
                                               style.Edge(LtSide::Top).Value(Edge::BkColor);
    }
    preset.color = sameColor ? static_cast<LtColor>(color) : -1;
    preset.secondColor = static_cast<LtColor>(style.Value(Border::ShadowColor));
    preset.edgeBackground =
        sameBackground ? static_cast<LtColor>(style.Edge(LtSide::Top).Value(Edge::BkColor)) : -1;
    const int fill = style.Value(Border::BkColor);
    preset.fill = fill == -1 ? kBorderNoFill : static_cast<LtColor>(fill);
    return preset;
}

// Start from the first style's preset and fold in the others. Once a part is kept it stays so,
// whatever follows: widths 30, 40, 30 end as kept.
void GatherBorderPreset(SBorderPreset& gathered, const SBorderPreset& next)
{
    // The second parameter is taken by value so that its type is the plain enum, whose Kept can be
    // named; the first is a reference.
    auto index = [](auto& value, auto other) {
        if (value != other)
            value = decltype(other)::Kept;
    };
    auto colour = [](LtColor& value, LtColor other) {
        if (value != other)
            value = kBorderColourKept;
    };
    index(gathered.preset, next.preset);
    index(gathered.width, next.width);
    index(gathered.shadow, next.shadow);
    colour(gathered.color, next.color);
    colour(gathered.secondColor, next.secondColor);
    colour(gathered.edgeBackground, next.edgeBackground);
    colour(gathered.fill, next.fill);
}
