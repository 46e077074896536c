/*
 * Moves a line's color, style, width and two arrow heads between the style, the control's line
 * record and a "line" element. The record functions handle the three values themselves and leave
 * each end to its CArrowStyle. The two static functions work on separate values but use the same
 * attribute table, so both forms of a line share one element format.
 */
#include "styles/LineStyle.h"

#include "lumtree/LumTreeStyleRecords.h"
#include "model/xml/XmlWriter.h"

namespace {

// In the order of CLineStyle::End, which also indexes the arrows.
constexpr QStringView kEndIds[] = {u"from", u"to"};

using L = CLineStyle;
constexpr StyleAttribute kLineAttributes[] = {
    {u"style", StyleValue::Enum, L::Style, kLineStyleWords},
    {u"width", StyleValue::Length, L::Width},
    {u"color", StyleValue::Color, L::Color},
};
constexpr int kLineDefaults[L::AttrCount] = {0, 0, 0};
constexpr CAttributeStyle::Layout kLineLayout{u"line", kLineAttributes, kLineDefaults, u"arrow", kEndIds};

} // namespace

const CRuntimeClass CLineStyle::kRuntimeClass{"CLineStyle", CRuntimeClass::kSchemaVersionable,
                                              &CreateRuntimeObject<CLineStyle>};

CLineStyle::CLineStyle() : CAttributeStyle(kLineLayout) {}

void CLineStyle::FillLineRecord(LumTreeLineFormat& record) const
{
    record.color = Value(Color);
    record.style = Value(Style);
    record.width = Value(Width);
    Arrow(From).FillArrowRecord(record.fromArrow);
    Arrow(To).FillArrowRecord(record.toArrow);
}

void CLineStyle::TakeLineRecord(const LumTreeLineFormat& record)
{
    SetValue(Color, record.color);
    SetValue(Style, record.style);
    SetValue(Width, record.width);
    Arrow(From).TakeArrowRecord(record.fromArrow);
    Arrow(To).TakeArrowRecord(record.toArrow);
}

bool CLineStyle::WriteLineElement(CXmlWriter& writer, int style, int width, int color, QStringView id)
{
    writer.StartElement(kLineLayout.element);
    if (!id.isNull())
        writer.WriteAttribute(u"id", id);
    // In Attr order, not in the order of the parameters: the attribute table finds each value by
    // its Attr index.
    const int values[AttrCount] = {color, style, width};
    WriteStyleValues(writer, kLineAttributes, values);
    return writer.CloseStartTag(true);
}

void CLineStyle::ReadLineAttributes(const CXmlReader& reader, int& style, int& width, int& color)
{
    // Filled with the caller's values first, so an attribute that is not read hands back what came
    // in.
    int values[AttrCount] = {color, style, width};
    ReadStyleValues(reader, kLineAttributes, values);
    color = values[Color];
    style = values[Style];
    width = values[Width];
}
