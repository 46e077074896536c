#pragma once

#include "styles/AttributeStyle.h"
#include "styles/LineStyle.h"

#include "lumtree/LumTreeLineCodes.h"
#include "lumtree/LumTreeTypes.h"

#include <array>

class CLumTreeCtrl;

// The connector lines between a box and its children in the tree chart: a
// "dropstem" path runs a stem down from the parent ("out" line), a bar
// along the children ("common" line) and a drop into each child ("in"
// line), with "rightangle" corners rounded by crsize. Element "connector"
// with "line" children "in", "out" and "common" (in that order, as in the
// chart's record).
class CConnectorStyle : public CAttributeStyle
{
public:
    enum Attr { Path, CornerStyle, CornerSize, AttrCount };
    enum Line { Out, Common, In };
    static const CRuntimeClass kRuntimeClass;

    CConnectorStyle();
    CConnectorStyle(const CConnectorStyle& other) = default;
    CConnectorStyle& operator=(const CConnectorStyle& other) = default;
    const CRuntimeClass& GetRuntimeClass() const override { return kRuntimeClass; }
    void CopyFrom(const CStyleObject& other) override { CopyFromSame(*this, other); }

    // The stored path and corner numbers as their codes, and back.
    LtConnectorPath GetPath() const { return static_cast<LtConnectorPath>(Value(Path)); }
    void SetPath(LtConnectorPath path) { SetValue(Path, static_cast<int>(path)); }
    LtCornerStyle GetCornerStyle() const { return static_cast<LtCornerStyle>(Value(CornerStyle)); }
    void SetCornerStyle(LtCornerStyle style) { SetValue(CornerStyle, static_cast<int>(style)); }

    CLineStyle& GetLine(Line line) { return m_lines[line]; }
    const CLineStyle& GetLine(Line line) const { return m_lines[line]; }

    bool ApplyToItem(LumTreeHandle item, const CLumTreeCtrl& chart) const;
    // False, unchanged, when the control refuses.
    bool ReadFromItem(LumTreeHandle item, const CLumTreeCtrl& chart);
    // A refused read skips the item: false, nothing sent, this style unchanged.
    bool ReplaceOnItem(LumTreeHandle item, const CLumTreeCtrl& chart, const CConnectorStyle& oldStyle,
                       const CConnectorStyle& newStyle);

protected:
    CAttributeStyle* Child(int index) override;

private:
    std::array<CLineStyle, 3> m_lines; // Out, Common, In
};
