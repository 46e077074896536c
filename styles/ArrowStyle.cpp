/*
 * Describes an arrow head as four integers: the tables give each value its attribute name, kind
 * and default, and the base class compares, writes and reads them from that. The two record
 * methods copy the same four values to and from the chart's arrow record, so a value added to the
 * enum needs an entry in the tables and a line in both methods.
 */
#include "styles/ArrowStyle.h"

#include "lumtree/LumTreeRecords.h"

namespace {

// A word's position is the stored number, so "delta" is 15; a word put in the middle would shift
// those after it.
constexpr QStringView kArrowStyleWords[] = {
    u"none", // by LtArrowHead
    u"circle",        u"off_circle",        u"square",         u"off_square",
    u"rotate_square", u"off_rotate_square", u"square_diamond", u"off_square_diamond",
    u"outline",       u"off_outline",       u"thin",           u"off_thin",
    u"fat",           u"off_fat",           u"delta",          u"off_delta",
    u"diamond",       u"off_diamond"};

using A = CArrowStyle;
constexpr StyleAttribute kArrowAttributes[] = {
    {u"style", StyleValue::Enum, A::Style, kArrowStyleWords},
    {u"size", StyleValue::Length, A::Size},
    {u"color", StyleValue::Color, A::Color},
    {u"bkcolor", StyleValue::Color, A::BkColor},
};
constexpr int kArrowDefaults[A::AttrCount] = {0, 144, 0, 0};
constexpr CAttributeStyle::Layout kArrowLayout{u"arrow", kArrowAttributes, kArrowDefaults};

} // namespace

const CRuntimeClass CArrowStyle::kRuntimeClass{"CArrowStyle", CRuntimeClass::kSchemaVersionable,
                                               &CreateRuntimeObject<CArrowStyle>};

CArrowStyle::CArrowStyle() : CAttributeStyle(kArrowLayout) {}

void CArrowStyle::FillArrowRecord(LumTreeArrow& record) const
{
    record.style = GetHead();
    record.size = Value(Size);
    record.color = Value(Color);
    record.background = Value(BkColor);
}

void CArrowStyle::TakeArrowRecord(const LumTreeArrow& record)
{
    SetHead(record.style);
    SetValue(Size, record.size);
    SetValue(Color, record.color);
    SetValue(BkColor, record.background);
}
