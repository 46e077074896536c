/*
 * Holds the six values of one border side and moves them between the style and a chart item
 * through an edge format with every field selected. ReplaceOnItem uses the style itself as scratch
 * space: it is filled from the item, adjusted and sent back, so after a successful read it holds
 * that item's values and no longer its own.
 */
#include "styles/BorderEdgeStyle.h"

#include "lumtreectrl/LumTreeCtrl.h"

namespace {

constexpr QStringView kEdgeShapeWords[] = {u"none",    u"rect",         u"curved_rect",  u"curve",
                                           u"fillet",  u"triangle",     u"rising_slope", u"falling_slope",
                                           u"cracker", u"split_cracker"};

using E = CBorderEdgeStyle;
// A value is found by the enum index in its row, not by the row's position, so the rows only set
// the writing order.
constexpr StyleAttribute kEdgeAttributes[] = {
    {u"shape", StyleValue::Enum, E::Shape, kEdgeShapeWords},
    {u"width", StyleValue::Length, E::Width},
    {u"style", StyleValue::Enum, E::Style, kLineStyleWords},
    {u"depth", StyleValue::Size, E::Depth},
    {u"color", StyleValue::Color, E::Color},
    {u"bkcolor", StyleValue::Color, E::BkColor},
};
// By enum index: shape 0 is "none", and only the fill colour is not 0.
constexpr int kEdgeDefaults[E::AttrCount] = {0, 0, 0, 0, 0, 0xFFFFFF};
constexpr CAttributeStyle::Layout kEdgeLayout{u"border_edge", kEdgeAttributes, kEdgeDefaults};

} // namespace

const CRuntimeClass CBorderEdgeStyle::kRuntimeClass{"CBorderEdgeStyle", CRuntimeClass::kSchemaVersionable,
                                                    &CreateRuntimeObject<CBorderEdgeStyle>};

CBorderEdgeStyle::CBorderEdgeStyle() : CAttributeStyle(kEdgeLayout) {}

bool CBorderEdgeStyle::ApplyToItem(LumTreeHandle item, const CLumTreeCtrl& chart, LtSide side) const
{
    LumTreeEdgeFormat edge;
    edge.mask = LTEF::ALL;
    edge.shape = GetShape();
    edge.width = Value(Width);
    edge.style = Value(Style);
    edge.depth = Value(Depth);
    edge.color = Value(Color);
    edge.fill = Value(BkColor);
    return chart.SetItemEdge(item, side, edge);
}

bool CBorderEdgeStyle::ReadFromItem(LumTreeHandle item, const CLumTreeCtrl& chart, LtSide side)
{
    LumTreeEdgeFormat edge;
    edge.mask = LTEF::ALL;
    // Nothing is stored before the control has answered, which keeps the style unchanged on a
    // refusal.
    if (!chart.GetItemEdge(item, side, edge))
        return false;
    SetShape(edge.shape);
    SetValue(Width, edge.width);
    SetValue(Style, edge.style);
    SetValue(Depth, edge.depth);
    SetValue(Color, edge.color);
    SetValue(BkColor, edge.fill);
    return true;
}

bool CBorderEdgeStyle::ReplaceOnItem(LumTreeHandle item, const CLumTreeCtrl& chart, LtSide side,
                                     const CBorderEdgeStyle& oldStyle, const CBorderEdgeStyle& newStyle)
{
    // The side goes along as the extra argument, so the edge is read from and sent back to the
    // same side.
    return ReplaceOnChartItem(*this, item, chart, oldStyle, newStyle, side);
}
