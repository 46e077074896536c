/*
 * Keeps a grid cell's look as an integer array indexed by Attr, plus a font and a label, and moves
 * it between XML and the chart. The same four attribute tables drive WriteXml and Begin, so one
 * row serves both directions. Before a cell goes to a chart, ResolveFields and ResolveFont must
 * turn its fields and font into indexes in the view's sets. FillCellRecord then copies those
 * indexes with the plain values into the record that ApplyToItem sends.
 */
#include "styles/CellStyle.h"

#include "model/fields/FieldIds.h"
#include "styles/FieldSet.h"
#include "styles/FontSet.h"
#include "styles/StyleAttributes.h"
#include "styles/UsedFields.h"

#include "lumtree/LumTreeStyleRecords.h"
#include "lumtreectrl/LumTreeCtrl.h"
#include "model/xml/XmlReader.h"
#include "model/xml/XmlWriter.h"

namespace {

using S = CCellStyle;

constexpr QStringView kTypeWords[] = {u"text", u"wraptext", u"multicelltext"};
constexpr QStringView kHAlignWords[] = {u"left", u"center", u"right"};
constexpr QStringView kVAlignWords[] = {u"top", u"center", u"bottom"};
constexpr QStringView kBarEdgeWords[] = {u"top", u"left", u"bottom", u"right"};

// The attributes in writing order, in four runs around the font, the label,
// the spans and the stretch flag.
constexpr StyleAttribute kCellHead[] = {
    {u"field", StyleValue::Field, S::Field},
    {u"format", StyleValue::Integer, S::Format},
    {u"type", StyleValue::Enum, S::Type, kTypeWords},
    {u"halign", StyleValue::Enum, S::HAlign, kHAlignWords},
    {u"valign", StyleValue::Enum, S::VAlign, kVAlignWords},
};
constexpr StyleAttribute kCellColors[] = {
    {u"color", StyleValue::Color, S::Color},
    {u"bkcolor", StyleValue::Color, S::BkColor},
};
// The sides run left, right, top, bottom here but top, left, bottom, right in Attr. That works
// because each row names its own attribute, so row position sets only the writing order.
constexpr StyleAttribute kCellBody[] = {
    {u"lafter", StyleValue::YesNo, S::LabelAfter},
    {u"left_p", StyleValue::Length, S::PadLeft},
    {u"right_p", StyleValue::Length, S::PadRight},
    {u"top_p", StyleValue::Length, S::PadTop},
    {u"bottom_p", StyleValue::Length, S::PadBottom},
    {u"left_w", StyleValue::Length, S::EdgeWidthLeft},
    {u"right_w", StyleValue::Length, S::EdgeWidthRight},
    {u"top_w", StyleValue::Length, S::EdgeWidthTop},
    {u"bottom_w", StyleValue::Length, S::EdgeWidthBottom},
    {u"left_s", StyleValue::Enum, S::EdgeStyleLeft, kLineStyleWords},
    {u"right_s", StyleValue::Enum, S::EdgeStyleRight, kLineStyleWords},
    {u"top_s", StyleValue::Enum, S::EdgeStyleTop, kLineStyleWords},
    {u"bottom_s", StyleValue::Enum, S::EdgeStyleBottom, kLineStyleWords},
    {u"left_c", StyleValue::Color, S::EdgeColorLeft},
    {u"right_c", StyleValue::Color, S::EdgeColorRight},
    {u"top_c", StyleValue::Color, S::EdgeColorTop},
    {u"bottom_c", StyleValue::Color, S::EdgeColorBottom},
    {u"barfield", StyleValue::Field, S::BarField},
    {u"barcolor", StyleValue::Color, S::BarColor},
    {u"baredge", StyleValue::Enum, S::BarEdge, kBarEdgeWords},
};
constexpr StyleAttribute kCellTail[] = {
    {u"charlen", StyleValue::Integer, S::CharLen},
};

// Values are matched to Attr by position alone: the first row fills indexes 0 to 11, so PadTop,
// index 12, gets the first 20. An attribute added to the enum needs its value at the same place
// here; otherwise later defaults shift and the last one silently becomes 0.
constexpr std::array<int, S::AttrCount> kCellDefaults = {
    0,          1,          1,          233,        0, 0, -1, 0, 0, 1, 0, 0, // Type ... CharLen
    20,         20,         20,         20,                                  // padding
    0,          0,          0,          0,                                   // edge widths
    LTLS::NONE, LTLS::NONE, LTLS::NONE, LTLS::NONE,                          // edge styles
    0,          0,          0,          0,                                   // edge colours
};

// The chart and legend pseudo-fields show nothing of a task where the view blanks them.
bool IsSpecialField(int field)
{
    // Both ends count, so any id numbered between the two is special as well.
    return field >= FieldId::Chart && field <= FieldId::LegendFields;
}

} // namespace

const CRuntimeClass CCellStyle::kRuntimeClass{"CCellStyle", CRuntimeClass::kSchemaVersionable,
                                              &CreateRuntimeObject<CCellStyle>};

CCellStyle::CCellStyle() : m_values(kCellDefaults) {}

void CCellStyle::SetDefaults()
{
    // The derived indexes are reset too, so a cell that was just read or reset has to be resolved
    // again before it goes to a chart.
    m_values = kCellDefaults;
    m_font.SetDefaults();
    m_label.clear();
    m_textIndex = -1;
    m_fontIndex = 0;
    m_barIndex = -1;
}

bool CCellStyle::IsEqual(const CStyleObject& other) const
{
    return IsEqualSame(*this, other);
}

bool CCellStyle::operator==(const CCellStyle& other) const
{
    return m_values == other.m_values && m_font == other.m_font && m_label == other.m_label;
}

void CCellStyle::SetEdge(LtSide side, int style, int width, int color)
{
    // Relies on the style, width and colour groups of Attr each following the order of LtSide: a
    // side numbered 1 reaches EdgeStyleLeft, EdgeWidthLeft and EdgeColorLeft.
    SetValue(EdgeStyleTop + static_cast<int>(side), style);
    SetValue(EdgeWidthTop + static_cast<int>(side), width);
    SetValue(EdgeColorTop + static_cast<int>(side), color);
}

bool CCellStyle::WriteXml(CXmlWriter& writer, int rowspan, int colspan, int stretch, bool all) const
{
    // An empty base leaves nothing to compare with, which is how all makes the tables write every
    // attribute.
    const std::span<const int> base = all ? std::span<const int>() : std::span<const int>(kCellDefaults);
    writer.StartElement(ElementName());
    WriteStyleValues(writer, kCellHead, m_values, base);
    m_font.WriteXml(writer, all);
    WriteStyleValues(writer, kCellColors, m_values, base);
    if (all || !m_label.isEmpty())
        writer.WriteAttribute(u"label", m_label);
    WriteStyleValues(writer, kCellBody, m_values, base);
    if (all || rowspan >= 2)
        writer.WriteIntAttribute(u"rowspan", rowspan);
    if (all || colspan >= 2)
        writer.WriteIntAttribute(u"colspan", colspan);
    // A stretch of 0 is written as false only with all, and -1 suppresses the attribute even then.
    if (stretch >= 0 && (all || stretch > 0))
        writer.WriteBoolAttribute(u"stretch", stretch > 0);
    WriteStyleValues(writer, kCellTail, m_values, base);
    return writer.CloseStartTag(true);
}

void CCellStyle::Begin(CXmlReader& reader)
{
    PushSelf(reader);
    SetDefaults();
    // The spans and the stretch flag are not read here, since the cell has no member for them;
    // WriteXml gets them as arguments.
    ReadStyleValues(reader, kCellHead, m_values);
    m_font.ReadXml(reader);
    ReadStyleValues(reader, kCellColors, m_values);
    reader.GetStringAttribute(u"label", m_label);
    ReadStyleValues(reader, kCellBody, m_values);
    ReadStyleValues(reader, kCellTail, m_values);
}

void CCellStyle::ResolveFields(CFieldSet& fields, bool blankSpecial)
{
    // Without blankSpecial a special field is added like any other. Format, label and label side
    // go along with the field, so after changing one of them this must run again, as SetValue and
    // SetLabel leave the index alone.
    if (blankSpecial && IsSpecialField(Value(Field)))
        m_textIndex = -1;
    else
        m_textIndex = fields.AddField(Value(Field), Value(Format), m_label, Value(LabelAfter) != 0);
    m_barIndex = Value(BarField) != 0 ? fields.AddField(Value(BarField), 0, QString(), false) : -1;
}

void CCellStyle::ResolveFont(CFontSet& fonts)
{
    m_fontIndex = fonts.FindOrAddFont(m_font.GetFaceName(), m_font.GetSize(), m_font.GetStyle());
}

void CCellStyle::CollectUsedFields(std::vector<int>& fields) const
{
    // Special fields are left out here whatever ResolveFields was told about blanking them.
    if (!IsSpecialField(Value(Field)))
        AddUsedField(fields, Value(Field));
    if (Value(BarField) != 0)
        AddUsedField(fields, Value(BarField));
}

void CCellStyle::FillCellRecord(LumTreeCellRecord& record, int row, int column) const
{
    record.row = row;
    record.column = column;
    // Text, font and bar indexes are taken as they stand; on a cell never resolved they are -1, 0
    // and -1.
    record.textIndex = m_textIndex;
    record.type = GetType();
    record.hAlign = GetHAlign();
    record.vAlign = GetVAlign();
    record.font = m_fontIndex;
    record.fill = Value(BkColor);
    record.color = Value(Color);
    record.barColor = Value(BarColor);
    record.barIndex = m_barIndex;
    record.barEdge = GetBarEdge();
    record.padTop = Value(PadTop);
    record.padLeft = Value(PadLeft);
    record.padBottom = Value(PadBottom);
    record.padRight = Value(PadRight);
    record.charLength = Value(CharLen);
    // The pointers must stand in the order SideIndex counts the sides, or an edge would land on
    // the wrong side of the record.
    LumTreeCellEdge* edges[] = {&record.top, &record.left, &record.bottom, &record.right};
    for (const LtSide side : kLtSides)
        *edges[SideIndex(side)] = {GetEdgeColor(side), GetEdgeWidth(side), GetEdgeStyle(side)};
}

bool CCellStyle::ApplyToItem(int grid, int row, int column, const CLumTreeCtrl& chart) const
{
    LumTreeCellRecord record;
    FillCellRecord(record, row, column);
    return chart.SetGridCell(grid, record);
}
