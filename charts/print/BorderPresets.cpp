#include "charts/print/BorderPresets.h"

#include "styles/BorderStyle.h"

#include "lumtree/LumTreeBoxCodes.h"
#include "lumtree/LumTreeStyleRecords.h"

#include <array>

namespace {

using Edge = CBorderEdgeStyle;
using Border = CBorderStyle;

constexpr int kRaisedDepth = 51;
constexpr int kSideDepth = 102;
constexpr std::array<int, 3> kWidths{0, 30, 40};
constexpr std::array<LtShadowDirection, 4> kShadowDirections{
    LtShadowDirection::BottomRight, LtShadowDirection::TopRight, LtShadowDirection::BottomLeft,
    LtShadowDirection::TopLeft};
constexpr std::array<int, 3> kShadowDepths{45, 60, 90};
// The edge shapes of the side presets, six presets each from 6 on.
constexpr std::array<LtEdgeShape, 4> kSideShapes{LtEdgeShape::Rectangle, LtEdgeShape::Fillet,
                                                 LtEdgeShape::CurvedRectangle, LtEdgeShape::Triangle};
// The sides each of a group's six presets draws: left and right, left,
// right, top and bottom, top, bottom (as edge bits, a side's number its bit).
constexpr std::array<unsigned, 6> kSideEdges{0b1010, 0b0010, 0b1000, 0b0101, 0b0001, 0b0100};

template <class Value, std::size_t N> int IndexOf(const std::array<Value, N>& values, Value value)
{
    for (std::size_t i = 0; i < N; ++i)
        if (values[i] == value)
            return static_cast<int>(i);
    return -1;
}

void SetPresetIndex(Border& style, int preset)
{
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
    case -3:
        style.SetValue(Border::Style, LTLS::NONE);
        style.SetValue(Border::Width, 0);
        return;
    case 0:
    case 1:
        style.SetValue(Border::Style, preset == 0 ? LTLS::SOLID : LTLS::DOT);
        return;
    case 2:
        style.SetShape(LtBoxShape::CurvedRectangle);
        style.SetValue(Border::Style, LTLS::SOLID);
        return;
    case 3:
        raised(LtBoxShape::DoubleRectangle, LTLS::SOLID);
        return;
    case 4:
        raised(LtBoxShape::DoubleRectangle, LTLS::DOT);
        return;
    case 5:
        raised(LtBoxShape::DoubleCurvedRectangle, LTLS::SOLID);
        return;
    default:
        break;
    }
    if (preset < 6 || preset > 29)
        return;
    style.SetValue(Border::Style, LTLS::SOLID);
    const int group = (preset - 6) / 6;
    const unsigned edges = kSideEdges[static_cast<std::size_t>((preset - 6) % 6)];
    for (const LtSide side : kLtSides)
        if ((edges >> SideIndex(side)) & 1u) {
            style.Edge(side).SetShape(kSideShapes[static_cast<std::size_t>(group)]);
            style.Edge(side).SetValue(Edge::Depth, kSideDepth);
        }
}

int PresetIndexOf(const Border& style)
{
    switch (style.GetShape()) {
    case LtBoxShape::CurvedRectangle:
        return 2;
    case LtBoxShape::DoubleCurvedRectangle:
        return 5;
    case LtBoxShape::DoubleRectangle:
        return style.Value(Border::Style) == LTLS::DOT ? 4 : 3;
    default:
        break;
    }
    if (style.Value(Border::Style) == LTLS::NONE)
        return -3;
    for (std::size_t group = 0; group < kSideShapes.size(); ++group) {
        unsigned edges = 0;
        for (const LtSide side : kLtSides)
            if (style.Edge(side).GetShape() == kSideShapes[group])
                edges |= 1u << SideIndex(side);
        if (edges == 0)
            continue;
        // Left and right before top and bottom, each pair before its single sides.
        for (std::size_t i = 0; i < kSideEdges.size(); ++i)
            if ((edges & kSideEdges[i]) == kSideEdges[i])
                return 6 + static_cast<int>(group) * 6 + static_cast<int>(i);
    }
    return style.Value(Border::Style) == LTLS::DOT ? 1 : 0;
}

} // namespace

void SetBorderPreset(CBorderStyle& style, const SBorderPreset& preset)
{
    if (preset.preset != -1)
        SetPresetIndex(style, preset.preset);
    if (preset.width >= 0 && preset.width < static_cast<int>(kWidths.size())) {
        const int width = kWidths[static_cast<std::size_t>(preset.width)];
        style.SetValue(Border::Width, width);
        for (const LtSide side : kLtSides)
            style.Edge(side).SetValue(Edge::Width, width);
    }
    if (preset.shadow != -1) {
        const bool shadow = preset.shadow >= 0 && preset.shadow < 12;
        style.SetShadowDirection(shadow ? kShadowDirections[static_cast<std::size_t>(preset.shadow / 3)]
                                        : LtShadowDirection::None);
        style.SetValue(Border::ShadowDepth,
                       shadow ? kShadowDepths[static_cast<std::size_t>(preset.shadow % 3)] : 0);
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
    preset.width = IndexOf(kWidths, style.Value(Border::Width));
    const LtShadowDirection direction = style.GetShadowDirection();
    const int group = IndexOf(kShadowDirections, direction);
    const int depth = IndexOf(kShadowDepths, style.Value(Border::ShadowDepth));
    preset.shadow = direction == LtShadowDirection::None ? -3
                    : group >= 0 && depth >= 0           ? group * 3 + depth
                                                         : -1;
    const int color = style.Value(Border::Color);
    bool sameColor = true;
    bool sameBackground = true;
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

void GatherBorderPreset(SBorderPreset& gathered, const SBorderPreset& next)
{
    auto index = [](int& value, int other) {
        if (value != other)
            value = -1;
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
