#include "styles/ArrowStyle.h"

#include "lumtree/LumTreeRecords.h"

namespace {

constexpr QStringView kStyleWords[] = {u"none",
                                       u"circle",
                                       u"off_circle",
                                       u"square",
                                       u"off_square",
                                       u"rotate_square",
                                       u"off_rotate_square",
                                       u"square_diamond",
                                       u"off_square_diamond",
                                       u"outline",
                                       u"off_outline",
                                       u"thin",
                                       u"off_thin",
                                       u"fat",
                                       u"off_fat",
                                       u"delta",
                                       u"off_delta",
                                       u"diamond",
                                       u"off_diamond"};

using A = CArrowStyle;
constexpr StyleAttribute kAttributes[] = {
    {u"style", StyleValue::Enum, A::Style, kStyleWords},
    {u"size", StyleValue::Length, A::Size},
    {u"color", StyleValue::Color, A::Color},
    {u"bkcolor", StyleValue::Color, A::BkColor},
};
constexpr int kDefaults[A::AttrCount] = {0, 144, 0, 0};
constexpr CAttributeStyle::Layout kLayout{u"arrow", kAttributes, kDefaults};

} // namespace

const CRuntimeClass CArrowStyle::kRuntimeClass{"CArrowStyle", CRuntimeClass::kSchemaVersionable,
                                               &CreateRuntimeObject<CArrowStyle>};

CArrowStyle::CArrowStyle() : CAttributeStyle(kLayout) {}

void CArrowStyle::FillArrowRecord(LumTreeArrow& record) const
{
    record.style = Value(Style);
    record.size = Value(Size);
    record.color = Value(Color);
    record.background = Value(BkColor);
}

void CArrowStyle::TakeArrowRecord(const LumTreeArrow& record)
{
    SetValue(Style, record.style);
    SetValue(Size, record.size);
    SetValue(Color, record.color);
    SetValue(BkColor, record.background);
}
