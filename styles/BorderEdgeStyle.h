#pragma once

#include "styles/AttributeStyle.h"

#include "lumtree/LumTreeBoxCodes.h"
#include "lumtree/LumTreeTypes.h"

class CLumTreeCtrl;

// One side of a box's outline with its decorative shape: a "triangle" edge
// of depth 25% on the left side points a quarter of the box's width out of
// it. Element "border_edge".
class CBorderEdgeStyle : public CAttributeStyle
{
public:
    enum Attr { Shape, Width, Style, Depth, Color, BkColor, AttrCount };
    static const CRuntimeClass kRuntimeClass;

    CBorderEdgeStyle();
    const CRuntimeClass& GetRuntimeClass() const override { return kRuntimeClass; }
    void CopyFrom(const CStyleObject& other) override { CopyFromSame(*this, other); }

    // The stored shape number as its code, and back.
    LtEdgeShape GetShape() const { return static_cast<LtEdgeShape>(Value(Shape)); }
    void SetShape(LtEdgeShape shape) { SetValue(Shape, static_cast<int>(shape)); }

    // Sends the edge to one side of a chart item; false when the control refuses.
    bool ApplyToItem(LumTreeHandle item, const CLumTreeCtrl& chart, LtSide side) const;
    // Takes the edge of one side of a chart item; false, unchanged, when the control refuses.
    bool ReadFromItem(LumTreeHandle item, const CLumTreeCtrl& chart, LtSide side);
    // Reads the item's edge, lets the values it shares with oldStyle follow
    // newStyle, and sends it back. A refused read skips the item: false,
    // nothing sent, this style unchanged.
    bool ReplaceOnItem(LumTreeHandle item, const CLumTreeCtrl& chart, LtSide side,
                       const CBorderEdgeStyle& oldStyle, const CBorderEdgeStyle& newStyle);
};
