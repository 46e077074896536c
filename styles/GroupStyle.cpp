/*
 * Holds the grouping settings of the network chart and their XML form. The numeric settings share
 * one array indexed by the Attr enum, and the attribute tables tie each XML name to its slot, so
 * writing and reading run over the same tables. Null names and header cells are kept beside that
 * array and handled separately. Header cells have no number in the XML: they are matched by their
 * order alone.
 */
#include "styles/GroupStyle.h"

#include "styles/NetworkGroupNode.h"
#include "styles/StyleAttributes.h"

#include "lumtree/LumTreeStyleRecords.h"
#include "model/fields/FieldIds.h"
#include "model/xml/XmlReader.h"
#include "model/xml/XmlWriter.h"

namespace {

using G = CGroupStyle;

// A word's position is its stored value, so both lists must keep the order of GroupByKind and
// Order: "use" is 2, which is AsFound.
constexpr QStringView kGroupByWords[] = {u"outline", u"fields"};
constexpr QStringView kOrderWords[] = {u"ascending", u"descending", u"use"};

constexpr StyleAttribute kGroupFlags[] = {
    {u"show", StyleValue::YesNo, G::Show},
    {u"obscure", StyleValue::YesNo, G::Obscure},
    {u"hideempty", StyleValue::YesNo, G::HideEmpty},
    {u"milestones", StyleValue::YesNo, G::Milestones},
    {u"groupby", StyleValue::Enum, G::GroupBy, kGroupByWords},
};
// Per level: its field and its order, each followed by the level's null name.
constexpr StyleAttribute kGroupLevels[G::kLevelCount][2] = {
    {{u"field0", StyleValue::Field, G::Field0}, {u"order0", StyleValue::Enum, G::Order0, kOrderWords}},
    {{u"field1", StyleValue::Field, G::Field1}, {u"order1", StyleValue::Enum, G::Order1, kOrderWords}},
    {{u"field2", StyleValue::Field, G::Field2}, {u"order2", StyleValue::Enum, G::Order2, kOrderWords}},
};
constexpr QStringView kNullNameAttributes[G::kLevelCount] = {u"nullname0", u"nullname1", u"nullname2"};

// Both arrays below follow the order of Attr, not that of the attribute tables; a new Attr needs
// an entry at the same place in each.
constexpr std::array<int, G::AttrCount> kGroupDefaults = {
    0, G::ByOutline, 0, 0, 0, FieldId::ResourceNames, FieldRange::Blank, FieldRange::Blank, 0, 0, 0};
// What counts as not worth writing.
constexpr std::array<int, G::AttrCount> kGroupEmpty = {
    0, 0, 0, 0, 0, FieldRange::Blank, FieldRange::Blank, FieldRange::Blank, 0, 0, 0};

constexpr int kHeaderBackground = 0xE0FFFF;
constexpr int kHeaderLeftPadding = 180;

// The cell's general defaults must be set first, or they would overwrite the header values. Only
// the top and bottom edges are made solid; the other two keep the cell's defaults.
void SetHeaderCellDefaults(CCellStyle& cell)
{
    cell.SetDefaults();
    cell.SetHAlign(LtAlign::Start);
    cell.SetValue(CCellStyle::PadLeft, kHeaderLeftPadding);
    cell.SetValue(CCellStyle::PadTop, 0);
    cell.SetValue(CCellStyle::PadBottom, 0);
    cell.SetValue(CCellStyle::BkColor, kHeaderBackground);
    cell.SetValue(CCellStyle::EdgeStyleTop, LTLS::SOLID);
    cell.SetValue(CCellStyle::EdgeStyleBottom, LTLS::SOLID);
}

} // namespace

const CRuntimeClass CGroupStyle::kRuntimeClass{"CGroupStyle", CRuntimeClass::kSchemaVersionable,
                                               &CreateRuntimeObject<CGroupStyle>};

CGroupStyle::CGroupStyle()
{
    // The value array has no initializer of its own, so this call gives it its first contents.
    SetDefaults();
}

void CGroupStyle::SetDefaults()
{
    m_values = kGroupDefaults;
    m_nullNames.fill(QStringLiteral("none"));
    for (CCellStyle& cell : m_cells)
        SetHeaderCellDefaults(cell);
}

bool CGroupStyle::operator==(const CGroupStyle& other) const
{
    // The count of cells read is left out, as it belongs to a parse and not to the style.
    return m_values == other.m_values && m_nullNames == other.m_nullNames && m_cells == other.m_cells;
}

void CGroupStyle::SetNullName(int level, const QString& name)
{
    if (level >= 0 && level < kLevelCount)
        m_nullNames[static_cast<std::size_t>(level)] = name;
}

QString CGroupStyle::GetGroupLabel(const CNetworkGroupNode& node) const
{
    if (Value(GroupBy) == ByOutline || node.id == CNetworkGroupNode::kMilestonesId || !node.name.isEmpty())
        return node.name;
    // At level 1 this gives the second null name; a level outside the range falls back to the
    // first.
    return GetNullName(node.level);
}

bool CGroupStyle::WriteXml(CXmlWriter& writer, bool all) const
{
    // An empty base means there is nothing to compare with, so every value is written. Otherwise a
    // default style still writes field0, because its default field differs from the blank one in
    // kGroupEmpty.
    const std::span<const int> base = all ? std::span<const int>() : std::span<const int>(kGroupEmpty);
    writer.StartElement(ElementName());
    WriteStyleValues(writer, kGroupFlags, m_values, base);
    for (int level = 0; level < kLevelCount; ++level) {
        const auto index = static_cast<std::size_t>(level);
        WriteStyleValues(writer, kGroupLevels[index], m_values, base);
        if (all || !m_nullNames[index].isEmpty())
            writer.WriteAttribute(kNullNameAttributes[index], m_nullNames[index]);
    }
    writer.CloseStartTag(false);
    // All ten cells are written in full whatever the caller passed, since leaving one out would
    // shift the later ones on reading. They span one row and one column and carry no stretch flag.
    for (const CCellStyle& cell : m_cells)
        cell.WriteXml(writer, 1, 1, -1, true);
    return writer.EndElement(ElementName());
}

void CGroupStyle::Begin(CXmlReader& reader)
{
    PushSelf(reader);
    // Without this reset a second read into the same object would go on counting from the last one
    // and skip its cells.
    m_cellsRead = 0;
    ReadStyleValues(reader, kGroupFlags, m_values);
    for (int level = 0; level < kLevelCount; ++level) {
        const auto index = static_cast<std::size_t>(level);
        ReadStyleValues(reader, kGroupLevels[index], m_values);
        reader.GetStringAttribute(kNullNameAttributes[index], m_nullNames[index]);
    }
}

void CGroupStyle::OnStartElement(CXmlReader& reader, QStringView name)
{
    if (!IsChildStart(reader) || name != u"cell")
        return;
    if (m_cellsRead < kCellCount)
        m_cells[static_cast<std::size_t>(m_cellsRead)].Begin(reader);
    // Counts on past the tenth cell, so further ones never start over at the first.
    ++m_cellsRead;
}
