#pragma once

#include "styles/AttributeStyle.h"
#include "styles/BorderEdgeStyle.h"

#include "lumtree/LumTreeBoxCodes.h"
#include "lumtree/LumTreeTypes.h"

#include <array>

class CLumTreeCtrl;

// The outline of a chart box: shape, line, shadow and fill, and its four
// sides as border edges. A "curved_rect"
// border of width 1pt with shdir "bottom_right" and shdepth 3pt draws a
// rounded box with its shadow 3pt down and right. Element "border" with
// four "border_edge" children "top", "left", "bottom", "right".
class CBorderStyle : public CAttributeStyle
{
public:
    enum Attr { Shape, Width, Style, ShadowDir, ShadowDepth, Color, ShadowColor, BkColor, AttrCount };
    static const CRuntimeClass kRuntimeClass;

    CBorderStyle();
    CBorderStyle(const CBorderStyle& other) = default;
    CBorderStyle& operator=(const CBorderStyle& other) = default;
    const CRuntimeClass& GetRuntimeClass() const override { return kRuntimeClass; }
    void CopyFrom(const CStyleObject& other) override { CopyFromSame(*this, other); }

    // The stored shape and shadow numbers as their codes, and back.
    LtBoxShape GetShape() const { return static_cast<LtBoxShape>(Value(Shape)); }
    void SetShape(LtBoxShape shape) { SetValue(Shape, static_cast<int>(shape)); }
    LtShadowDirection GetShadowDirection() const { return static_cast<LtShadowDirection>(Value(ShadowDir)); }
    void SetShadowDirection(LtShadowDirection direction) { SetValue(ShadowDir, static_cast<int>(direction)); }

    CBorderEdgeStyle& Edge(LtSide side) { return m_edges[SideIndex(side)]; }
    const CBorderEdgeStyle& Edge(LtSide side) const { return m_edges[SideIndex(side)]; }

    // Defaults; without a line the outline's style is "null". Page layouts
    // use it for their border.
    void Reset(bool withLine);
    // True when the depth of some side differs from other's: the chart must
    // then lay out again, since the box's extent changed.
    bool IsEdgeDepthDifferent(const CBorderStyle& other) const;

    // The four edges, then the outline; answers the outline's message.
    bool ApplyToItem(LumTreeHandle item, const CLumTreeCtrl& chart) const;
    // The outline and its four edges; false, unchanged, when the control
    // refuses any of them, so a refused item never passes on the values
    // of the item read before.
    bool ReadFromItem(LumTreeHandle item, const CLumTreeCtrl& chart);
    // Reads the item's border, lets what it shares with oldStyle (edges
    // included) follow newStyle, and sends it back. A refused read skips
    // the item: false, nothing sent, this style unchanged.
    bool ReplaceOnItem(LumTreeHandle item, const CLumTreeCtrl& chart, const CBorderStyle& oldStyle,
                       const CBorderStyle& newStyle);

protected:
    CAttributeStyle* Child(int index) override { return &m_edges[static_cast<size_t>(index)]; }

private:
    std::array<CBorderEdgeStyle, 4> m_edges;
};
