/*
 * Writes a tree view as a "vok_view" element and reads it back, using one attribute table for both
 * directions. WriteXml puts all attributes into the start tag, then the child elements, then the
 * differences if they are wanted. Reading is driven by the parser: Begin takes the attributes and
 * makes the view the current handler, OnStartElement passes each direct child to the part it
 * belongs to, and OnEndElement hands the parser back and completes the view.
 */
#include "styles/VOKViewStyle.h"

#include "model/fields/BoxStyles.h"
#include "model/xml/XmlReader.h"
#include "model/xml/XmlWriter.h"
#include "styles/StyleAttributes.h"
#include "styles/SymbolPlacement.h"

#include <span>

// Reading and writing "vok_view".

namespace {

using V = StyleValue;
using Vok = CVOKViewStyle;

// The own attributes in writing order; the base's attributes stand
// between them (see WriteXml), so the table is written in three runs.
const StyleAttribute kVokAttributes[] = {
    {u"borderpolicy", V::Enum, Vok::BorderPolicy, BoxStyle::kPolicyWords},
    {u"orient", V::Enum, Vok::Orientation, kChartOrientWords},
    {u"progress", V::YesNo, Vok::ProgressMarks},
    // "projectsummary"
    {u"outlinesymbols", V::YesNo, Vok::OutlineSymbols},
    {u"outlinesymbolpos", V::Enum, Vok::OutlineSymbolPos, SymbolPosition::kWords},
    {u"hyperlinksymbols", V::YesNo, Vok::HyperlinkSymbols},
    {u"hyperlinksymbolpos", V::Enum, Vok::HyperlinkSymbolPos, SymbolPosition::kWords},
    {u"field", V::Field, Vok::ChartField},
    {u"htmlLink", V::Field, Vok::HtmlLink},
    {u"htmlTooltip", V::Field, Vok::HtmlTooltip},
    {u"htmlStatus", V::Field, Vok::HtmlStatus},
    // "description"
    {u"bkcolor", V::Color, Vok::Background},
};
// The runs take 3, 8 and 1 entries from positions 0, 3 and 11, twelve in all, which is
// SettingCount. An entry added to the table changes the length of its run and the start of the
// runs after it; otherwise an attribute is left out or lands in the wrong place.
const std::span<const StyleAttribute> kBeforeSummary{kVokAttributes, 3};
const std::span<const StyleAttribute> kBeforeDescription{kVokAttributes + 3, 8};
const std::span<const StyleAttribute> kAfterDescription{kVokAttributes + 11, 1};

constexpr QStringView kVokKindIds[] = {u"summary", u"task"}; // by box kind

void WriteText(CXmlWriter& writer, QStringView name, const QString& text, bool all)
{
    if (all || !text.isEmpty())
        writer.WriteAttribute(name, text);
}

} // namespace

bool CVOKViewStyle::WriteXml(CXmlWriter& writer, QStringView name, bool includeDifferences,
                             bool allAttributes) const
{
    // A fresh style supplies the values to compare with. It has to live until the end of the
    // function, because base and the pointers passed to the child styles refer into it.
    const CVOKViewStyle defaults;
    // An empty base means that there is nothing to compare with, as the null pointers do for the
    // child styles below.
    const std::span<const int> base = allAttributes ? std::span<const int>() : std::span<const int>(defaults.m_values);
    writer.StartElement(u"vok_view");
    if (!name.isEmpty())
        writer.WriteAttribute(u"id", name);
    WriteText(writer, u"pagelayout", GetPageLayoutName(), allAttributes);
    WriteStyleValues(writer, kBeforeSummary, m_values, base);
    if (allAttributes || GetProjectSummary())
        writer.WriteBoolAttribute(u"projectsummary", GetProjectSummary());
    WriteStyleValues(writer, kBeforeDescription, m_values, base);
    WriteText(writer, u"description", GetDescription(), allAttributes);
    WriteStyleValues(writer, kAfterDescription, m_values, base);
    // Attributes can stand only in the start tag, so every attribute of the view is written before
    // this call and every child element after it.
    writer.CloseStartTag(false);

    m_connector.WriteXml(writer, {}, allAttributes ? nullptr : &defaults.m_connector);
    for (std::size_t kind = 0; kind < m_items.size(); ++kind)
        m_items[kind].WriteXml(writer, kVokKindIds[kind], allAttributes ? nullptr : &defaults.m_items[kind]);
    m_borders.WriteXml(writer, allAttributes);
    for (std::size_t kind = 0; kind < m_grids.size(); ++kind)
        m_grids[kind].WriteXml(writer, kVokKindIds[kind], allAttributes);
    if (includeDifferences)
        WriteBuffer(writer);
    return writer.EndElement(u"vok_view");
}

void CVOKViewStyle::Begin(CXmlReader& reader)
{
    // From here on the parser's events come to this view, until OnEndElement pops it again.
    reader.PushHandler(*this);
    m_reader.Begin(reader);
    StartDiffCaptures();
    // View files are written without an id, so a view read from one is "Unknown" until the import
    // names it after the file.
    SetName(reader.GetAttribute(u"id").value_or(QStringLiteral("Unknown")));
    QString text;
    if (reader.GetStringAttribute(u"pagelayout", text))
        SetPageLayoutName(text);
    // Each of these values is set only when its attribute is there; a missing one leaves the
    // view's present value.
    bool summary = false;
    if (reader.GetBoolAttribute(u"projectsummary", summary))
        SetProjectSummary(summary);
    if (reader.GetStringAttribute(u"description", text))
        SetDescription(text);
    ReadStyleValues(reader, kVokAttributes, m_values);
}

void CVOKViewStyle::OnStartElement(CXmlReader& reader, QStringView name)
{
    // Without this test a "border" inside some unknown element would be taken for one of the
    // view's own.
    if (!m_reader.IsChild(reader))
        return;
    if (name == GetDiffElementName()) {
        CaptureDiffElement(reader, name);
        return;
    }
    if (name == u"border") {
        m_borders.BeginBorder(reader);
        return;
    }
    // The table points to members of this object, so it is built here for each child. "item" and
    // "grid" stand in it twice and are told apart by their id.
    const SViewChild children[] = {
        {u"connector", {}, &m_connector},
        {u"item", kVokKindIds[SummaryKind], &m_items[SummaryKind]},
        {u"item", kVokKindIds[TaskKind], &m_items[TaskKind]},
        {u"grid", kVokKindIds[SummaryKind], &m_grids[SummaryKind]},
        {u"grid", kVokKindIds[TaskKind], &m_grids[TaskKind]},
    };
    m_reader.StartChild(reader, name, children);
}

void CVOKViewStyle::OnEndElement(CXmlReader& reader, QStringView name)
{
    if (name != u"vok_view" || !m_reader.IsOwnEnd(reader))
        return;
    reader.PopHandler();
    m_reader.End();
    FinishDiffCaptures();
    // Every box kind shows at least one field.
    for (CGridStyle& grid : m_grids)
        if (grid.GetCellCount() == 0)
            grid.Reset(GridContent::TaskName);
    // This comes last, since the reset above may have replaced the fields it works from.
    UpdateDerivedData();
}
