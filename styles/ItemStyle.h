#pragma once

#include "styles/AttributeStyle.h"

#include "lumtree/LumTreeTypes.h"

class CLumTreeCtrl;
struct LumTreeItem;

// How one chart box is placed in the tree: its height and width groups
// (boxes of one group >= 0 share their size), where connectors come in and
// go out, how the box aligns over its children, its list mode, stem and
// spacing lengths and its position category. A box with listmode
// "stemleft" and stem 50% lists its children down a stem at the middle of
// its left half. Element "item".
//
// The chart's box kind (the item record's field of mask 0x200) is kept
// from the last read but never written, compared or sent.
class CItemStyle : public CAttributeStyle
{
public:
    enum Attr {
        HeightGroup,
        WidthGroup,
        ConnectorIn,
        ConnectorOut,
        ConnectorAlign,
        ListMode,
        ParentAlign,
        ChildAlign,
        Stem,
        Drop,
        Before,
        Adjust,
        PosCategory,
        AttrCount
    };
    static const CRuntimeClass kRuntimeClass;

    CItemStyle();
    const CRuntimeClass& GetRuntimeClass() const override { return kRuntimeClass; }
    // The thirteen persistent values; the box kind stays.
    void CopyFrom(const CStyleObject& other) override;

    int GetChartExtra() const { return m_chartExtra; }

    bool ApplyToItem(LumTreeHandle item, const CLumTreeCtrl& chart) const;
    // The thirteen values into a record of the control's, their bits added
    // to its mask (a box inserted with its style).
    void FillRecord(LumTreeItem& record) const;
    // The thirteen values and the box kind; false, unchanged, when the control refuses.
    bool ReadFromItem(LumTreeHandle item, const CLumTreeCtrl& chart);
    // A refused read skips the item: false, nothing sent, this style unchanged.
    bool ReplaceOnItem(LumTreeHandle item, const CLumTreeCtrl& chart, const CItemStyle& oldStyle,
                       const CItemStyle& newStyle);

private:
    int m_chartExtra = 0;
};
