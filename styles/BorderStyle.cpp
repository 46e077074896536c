/*
 * Joins a box's outline values with its four edge styles and moves the whole between the style and
 * a chart item. The edges are the base class's sub-styles, so comparing, writing, resetting and
 * replacing reach them without code here; only the transfers to and from the control go through
 * the sides one by one. Each side is a separate call besides the outline's, so a read can fail
 * halfway and is gathered in a copy first.
 */
#include "styles/BorderStyle.h"

#include "lumtree/LumTreeStyleRecords.h"
#include "lumtreectrl/LumTreeCtrl.h"

namespace {

constexpr QStringView kBorderShapeWords[] = {u"rect", u"curved_rect", u"ellipse", u"double_rect",
                                             u"double_curved_rect"};
constexpr QStringView kBorderShadowWords[] = {u"none", u"bottom_left", u"bottom_right", u"top_left",
                                              u"top_right"};
// A name's index here is the index Child() takes into m_edges, while Edge() goes through
// SideIndex(); both must give the same edge, or it would be stored under another side's name.
constexpr QStringView kBorderSideIds[] = {u"top", u"left", u"bottom", u"right"}; // by LtSide

using B = CBorderStyle;
constexpr StyleAttribute kBorderAttributes[] = {
    {u"shape", StyleValue::Enum, B::Shape, kBorderShapeWords},
    {u"width", StyleValue::Length, B::Width},
    {u"style", StyleValue::Enum, B::Style, kLineStyleWords},
    {u"shdir", StyleValue::Enum, B::ShadowDir, kBorderShadowWords},
    {u"shdepth", StyleValue::Length, B::ShadowDepth},
    {u"shcolor", StyleValue::Color, B::ShadowColor},
    {u"color", StyleValue::Color, B::Color},
    {u"bkcolor", StyleValue::Color, B::BkColor},
};
// Follows the enum, where Color comes before ShadowColor, not the rows above, where shcolor
// precedes color.
constexpr int kBorderDefaults[B::AttrCount] = {0, 0, 0, 0, 0, 0, 0, 0xFFFFFF};
constexpr CAttributeStyle::Layout kBorderLayout{u"border", kBorderAttributes, kBorderDefaults, u"border_edge",
                                                kBorderSideIds};

} // namespace

const CRuntimeClass CBorderStyle::kRuntimeClass{"CBorderStyle", CRuntimeClass::kSchemaVersionable,
                                                &CreateRuntimeObject<CBorderStyle>};

CBorderStyle::CBorderStyle() : CAttributeStyle(kBorderLayout) {}

void CBorderStyle::Reset(bool withLine)
{
    // The defaults come first because they set Style too and would undo the line style chosen
    // below.
    SetDefaults();
    if (!withLine)
        SetValue(Style, LTLS::NONE);
}

bool CBorderStyle::IsEdgeDepthDifferent(const CBorderStyle& other) const
{
    // Only depths count: sides that differ in width, shape or colour alone answer false.
    for (const LtSide side : kLtSides)
        if (Edge(side).Value(CBorderEdgeStyle::Depth) != other.Edge(side).Value(CBorderEdgeStyle::Depth))
            return true;
    return false;
}

bool CBorderStyle::ApplyToItem(LumTreeHandle item, const CLumTreeCtrl& chart) const
{
    for (const LtSide side : kLtSides)
        Edge(side).ApplyToItem(item, chart, side);
    LumTreeBoxFormat format;
    format.mask = LTBF::ALL;
    format.shape = GetShape();
    format.width = Value(Width);
    format.style = Value(Style);
    format.shadowDepth = Value(ShadowDepth);
    format.shadowDir = GetShadowDirection();
    format.color = Value(Color);
    format.shadowColor = Value(ShadowColor);
    format.fill = Value(BkColor);
    return chart.SetItemFormat(item, format);
}

bool CBorderStyle::ReadFromItem(LumTreeHandle item, const CLumTreeCtrl& chart)
{
    LumTreeBoxFormat format;
    format.mask = LTBF::ALL;
    if (!chart.GetItemFormat(item, format))
        return false;
    // If the third side is refused, two edges have already been read; they are in the copy, which
    // is dropped, so this style never holds a mix of two items.
    CBorderStyle read(*this);
    for (const LtSide side : kLtSides)
        if (!read.Edge(side).ReadFromItem(item, chart, side))
            return false;
    read.SetShape(format.shape);
    read.SetValue(Width, format.width);
    read.SetValue(Style, format.style);
    read.SetValue(ShadowDepth, format.shadowDepth);
    read.SetShadowDirection(format.shadowDir);
    read.SetValue(Color, format.color);
    read.SetValue(ShadowColor, format.shadowColor);
    read.SetValue(BkColor, format.fill);
    *this = read;
    return true;
}

bool CBorderStyle::ReplaceOnItem(LumTreeHandle item, const CLumTreeCtrl& chart, const CBorderStyle& oldStyle,
                                 const CBorderStyle& newStyle)
{
    return ReplaceOnChartItem(*this, item, chart, oldStyle, newStyle);
}
