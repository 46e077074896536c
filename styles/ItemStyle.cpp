/*
 * Carries one box's placement values between the style and the chart's item record. The tables
 * give each value its attribute name and type, its default and its record field; the last two go
 * by place in CItemStyle::Attr, so a value added or moved there must move in them too. ApplyToItem
 * writes through FillRecord and the control's SetItem, while ReadFromItem runs the same field
 * table the other way and takes the box kind as well.
 */
#include "styles/ItemStyle.h"

#include "lumtreectrl/LumTreeCtrl.h"

#include <cstdint>

namespace {

// By the chart control's codes: LTCP, LTAR, LTSA and LTAM.
constexpr QStringView kConnectorWords[] = {u"edge1", u"inneredge1", u"center", u"inneredge2", u"edge2"};
constexpr QStringView kListWords[] = {u"none", u"stemleft", u"stemright", u"stemcenter"};
constexpr QStringView kParentAlignWords[] = {u"topleft", u"center", u"bottomright", u"stretch", u"surround"};
constexpr QStringView kChildAlignWords[] = {u"box_nearest",    u"box_center",    u"box_furthest",
                                            u"branch_nearest", u"branch_center", u"branch_furthest",
                                            u"independent"};
constexpr QStringView kCategoryWords[] = {u"normal", u"collate", u"assistant", u"partner"};

using I = CItemStyle;
// The rows need not follow Attr, since each names its own value: poscategory is third here but the
// last value of the enum.
constexpr StyleAttribute kItemAttributes[] = {
    {u"htgrp", StyleValue::Integer, I::HeightGroup},
    {u"wdgrp", StyleValue::Integer, I::WidthGroup},
    {u"poscategory", StyleValue::Enum, I::PosCategory, kCategoryWords},
    {u"conin", StyleValue::Enum, I::ConnectorIn, kConnectorWords},
    {u"conout", StyleValue::Enum, I::ConnectorOut, kConnectorWords},
    {u"palign", StyleValue::Enum, I::ParentAlign, kParentAlignWords},
    {u"calign", StyleValue::Enum, I::ChildAlign, kChildAlignWords},
    {u"stem", StyleValue::Size, I::Stem},
    {u"drop", StyleValue::Length, I::Drop},
    {u"before", StyleValue::Length, I::Before},
    {u"adjust", StyleValue::Length, I::Adjust},
    {u"conalign", StyleValue::YesNo, I::ConnectorAlign},
    {u"listmode", StyleValue::Enum, I::ListMode, kListWords},
};
// By place in Attr: both groups are -1, so a new box shares its size with no other, then come Stem
// -50, Drop 360 and Before 180.
constexpr int kItemDefaults[I::AttrCount] = {
    -1, -1, LTCP::CENTRE, LTCP::CENTRE, 0, LTAR::ACROSS, LTSA::CENTRE, LTAM::BOXNEAREST, -50, 360, 180, 0, 0};
constexpr CAttributeStyle::Layout kItemLayout{u"item", kItemAttributes, kItemDefaults};

// The record's field for each value, in the order of the values.
constexpr std::int32_t LumTreeItem::*kRecordFields[I::AttrCount] = {
    &LumTreeItem::heightGroup,  &LumTreeItem::widthGroup,     &LumTreeItem::connectorIn,
    &LumTreeItem::connectorOut, &LumTreeItem::connectorAlign, &LumTreeItem::arrangement,
    &LumTreeItem::summaryAlign, &LumTreeItem::alignMode,      &LumTreeItem::stem,
    &LumTreeItem::drop,         &LumTreeItem::siblingOffset,  &LumTreeItem::levelOffset,
    &LumTreeItem::collate};

// Thirteen bits are set, as many as there are fields above. The box kind's 0x200 is not among
// them, so writing never touches it and only kGetMask asks for it.
constexpr std::uint32_t kSetMask = 0x081FF980;
constexpr std::uint32_t kGetMask = kSetMask | LTIF::BOXKIND;

} // namespace

const CRuntimeClass CItemStyle::kRuntimeClass{"CItemStyle", CRuntimeClass::kSchemaVersionable,
                                              &CreateRuntimeObject<CItemStyle>};

CItemStyle::CItemStyle() : CAttributeStyle(kItemLayout) {}

void CItemStyle::CopyFrom(const CStyleObject& other)
{
    // Put back after the copy, so this style keeps its own box kind whatever CopyFromSame does to
    // the member.
    const int extra = m_chartExtra;
    CopyFromSame(*this, other);
    m_chartExtra = extra;
}

bool CItemStyle::ApplyToItem(LumTreeHandle item, const CLumTreeCtrl& chart) const
{
    LumTreeItem record;
    record.item = item;
    FillRecord(record);
    return chart.SetItem(record);
}

void CItemStyle::FillRecord(LumTreeItem& record) const
{
    // Added with |= so that bits the caller has set for other fields of the record survive.
    record.mask |= kSetMask;
    for (int i = 0; i < AttrCount; ++i)
        record.*kRecordFields[i] = Value(i);
}

bool CItemStyle::ReadFromItem(LumTreeHandle item, const CLumTreeCtrl& chart)
{
    LumTreeItem record;
    record.mask = kGetMask;
    record.item = item;
    // Returning before the first SetValue is what leaves the style unchanged on a refusal.
    if (!chart.GetItem(record))
        return false;
    for (int i = 0; i < AttrCount; ++i)
        SetValue(i, record.*kRecordFields[i]);
    m_chartExtra = record.boxKind;
    return true;
}

bool CItemStyle::ReplaceOnItem(LumTreeHandle item, const CLumTreeCtrl& chart, const CItemStyle& oldStyle,
                               const CItemStyle& newStyle)
{
    return ReplaceOnChartItem(*this, item, chart, oldStyle, newStyle);
}
