// Reading and writing "nd_view".
#include "styles/NetworkViewStyle.h"

#include "styles/StyleAttributes.h"
#include "styles/SymbolPlacement.h"

#include "model/xml/XmlReader.h"
#include "model/xml/XmlWriter.h"

namespace {

using N = CNetworkViewStyle;

constexpr QStringView kArrangementWords[] = {u"TopDownFromLeft", u"TopDownCriticalFirst"};

// Writing order, around "projectsummary" and "description".
constexpr StyleAttribute kNetworkHead[] = {
    {u"borderpolicy", StyleValue::Enum, N::BorderPolicy, BoxStyle::kPolicyWords},
    {u"orient", StyleValue::Enum, N::Orient, kChartOrientWords},
    {u"progress", StyleValue::YesNo, N::Progress},
    {u"arrangement", StyleValue::Enum, N::Arrangement, kArrangementWords},
};
// The three tables serve both directions: WriteXml goes through them with its own attributes in
// between, and Begin reads the same three. A setting added to one of them is therefore both
// written and read.
constexpr StyleAttribute kNetworkMiddle[] = {
    {u"outlinesymbols", StyleValue::YesNo, N::OutlineSymbols},
    {u"outlinesymbolpos", StyleValue::Enum, N::OutlineSymbolPos, SymbolPosition::kWords},
    {u"hyperlinksymbols", StyleValue::YesNo, N::HyperlinkSymbols},
    {u"hyperlinksymbolpos", StyleValue::Enum, N::HyperlinkSymbolPos, SymbolPosition::kWords},
    {u"field", StyleValue::Field, N::Field},
    {u"htmlLink", StyleValue::Field, N::HtmlLink},
    {u"htmlTooltip", StyleValue::Field, N::HtmlTooltip},
    {u"htmlStatus", StyleValue::Field, N::HtmlStatus},
};
constexpr StyleAttribute kNetworkTail[] = {
    {u"bkcolor", StyleValue::Color, N::BkColor},
    {u"vspacing", StyleValue::Length, N::VSpacing},
    {u"hspacing", StyleValue::Length, N::HSpacing},
};

constexpr QStringView kNetworkItemIds[] = {u"summary", u"task"}; // by box kind

} // namespace

// Writes the attributes first and the children after them. The two flags are independent:
// allAttributes decides whether values equal to the defaults are written too, includeDifferences
// whether group nodes, positions and the buffered differences go along.
bool CNetworkViewStyle::WriteXml(CXmlWriter& writer, QStringView name, bool includeDifferences,
                                 bool allAttributes) const
{
    const CNetworkViewStyle defaults;
    // An empty base leaves nothing to compare with, so all values are written; otherwise they are
    // compared with those of a newly made style. The span only points into defaults, which must
    // stay alive until the last table is written.
    const std::span<const int> base = allAttributes ? std::span<const int>() : std::span<const int>(defaults.m_values);
    writer.StartElement(u"nd_view");
    // The test is for null, not for empty: an empty name that is not null still writes an "id".
    if (!name.isNull())
        writer.WriteAttribute(u"id", name);
    if (!GetPageLayoutName().isEmpty())
        writer.WriteAttribute(u"pagelayout", GetPageLayoutName());
    WriteStyleValues(writer, kNetworkHead, m_values, base);
    // Every style this program writes shows the project summary.
    writer.WriteBoolAttribute(u"projectsummary", true);
    WriteStyleValues(writer, kNetworkMiddle, m_values, base);
    if (!GetDescription().isEmpty())
        writer.WriteAttribute(u"description", GetDescription());
    WriteStyleValues(writer, kNetworkTail, m_values, base);
    // Ends the attributes but keeps the element open for its children, so a further attribute has
    // to be written above this line.
    writer.CloseStartTag(false);
    WriteChildren(writer, includeDifferences, allAttributes);
    return writer.EndElement(u"nd_view");
}

void CNetworkViewStyle::WriteChildren(CXmlWriter& writer, bool includeDifferences, bool all) const
{
    const CItemStyle defaultItem;
    // The task item is written before the summary item. Reading does not depend on this order,
    // because OnStartElement tells the two apart by their id.
    m_items[TaskKind].WriteXml(writer, kNetworkItemIds[TaskKind], all ? nullptr : &defaultItem);
    m_items[SummaryKind].WriteXml(writer, kNetworkItemIds[SummaryKind], all ? nullptr : &defaultItem);
    m_borders.WriteXml(writer, all);
    // The task grid is the one grid that is written, and the one OnStartElement reads back.
    m_grids[TaskKind].WriteXml(writer, kNetworkItemIds[TaskKind], all);
    const CDependencyStyle defaultDependencies;
    m_dependencies.WriteXml(writer, {}, all ? nullptr : &defaultDependencies);
    m_groups.WriteXml(writer, all);
    // A style without group nodes writes no empty "grps" element.
    if (includeDifferences && !m_groupNodes.empty()) {
        writer.StartElement(u"grps");
        writer.CloseStartTag(false);
        for (const auto& node : m_groupNodes)
            node->WriteXml(writer, all);
        writer.EndElement(u"grps");
    }
    m_timeband.WriteXml(writer, all);
    if (includeDifferences) {
        WritePositions(writer);
        WriteBuffer(writer);
    }
}

// Writes the box positions of a locked layout; an unlocked one writes no element at all, so
// reading it back leaves the lock alone.
void CNetworkViewStyle::WritePositions(CXmlWriter& writer) const
{
    if (!m_locked)
        return;
    writer.StartElement(u"positions");
    writer.CloseStartTag(false);
    const auto writePosition = [&](int uid, int row, int column) {
        writer.StartElement(u"pos");
        writer.WriteIntAttribute(u"uid", uid);
        writer.WriteIntAttribute(u"r", row);
        writer.WriteIntAttribute(u"c", column);
        writer.CloseStartTag(true);
    };
    // Saved positions, as read from a file, go before those of the current layout; the layout
    // boxes are written only when none are saved.
    if (!m_savedPositions.empty()) {
        for (const SSavedPosition& position : m_savedPositions)
            writePosition(position.uid, position.row, position.column);
    } else {
        for (const SNetworkLayoutBox& box : m_layoutBoxes) {
            // A negative row or column marks no usable place: a box at row 0, column 0 is written,
            // one at row -1 is left out.
            if (box.row >= 0 && box.column >= 0)
                writePosition(box.uid, box.row, box.column);
        }
    }
    writer.EndElement(u"positions");
}

// Takes over the reader at the "nd_view" start tag and reads its attributes. What it opens here,
// the pushed handler, the child reader and the difference captures, OnEndElement closes at the
// matching end tag.
void CNetworkViewStyle::Begin(CXmlReader& reader)
{
    reader.PushHandler(*this);
    m_reader.Begin(reader);
    StartDiffCaptures();
    // Clears both flags, so that a reading broken off inside "positions" or "grps" cannot make
    // this one start there.
    m_inPositions = m_inGroups = false;
    // Stands as the name when the element has no "id".
    QString text = QStringLiteral("Unknown");
    reader.GetStringAttribute(u"id", text);
    SetName(text);
    if (reader.GetStringAttribute(u"pagelayout", text))
        SetPageLayoutName(text);
    // Starts from the present setting, which stays when the attribute is missing.
    bool summary = GetProjectSummary();
    if (reader.GetBoolAttribute(u"projectsummary", summary))
        SetProjectSummary(summary);
    if (reader.GetStringAttribute(u"description", text))
        SetDescription(text);
    ReadStyleValues(reader, kNetworkHead, m_values);
    ReadStyleValues(reader, kNetworkMiddle, m_values);
    ReadStyleValues(reader, kNetworkTail, m_values);
}

// Sorts each start tag by where the reader stands. Inside "positions" only "pos" counts and inside
// "grps" only "grp"; other names there are passed over. Elsewhere the tag must be a child of the
// view, and goes to the borders, the difference captures or the table of parts.
void CNetworkViewStyle::OnStartElement(CXmlReader& reader, QStringView name)
{
    if (m_inPositions) {
        // An entry without a readable row and column would put its box at
        // 0, 0: it is passed over as one without "uid" is, and locks
        // nothing, since a lock that holds no position would not read back.
        SSavedPosition position;
        if (name == u"pos" && reader.GetIntAttribute(u"uid", position.uid) &&
            reader.GetIntAttribute(u"r", position.row) && reader.GetIntAttribute(u"c", position.column)) {
            // Entries are added in file order, and WritePositions later writes them back in the
            // same order.
            m_savedPositions.push_back(position);
            m_locked = true;
        }
        return;
    }
    if (m_inGroups) {
        if (name == u"grp") {
            m_groupNodes.push_back(std::make_unique<CNetworkGroupNode>());
            m_groupNodes.back()->ReadXml(reader);
        }
        return;
    }
    if (!m_reader.IsChild(reader))
        return;
    if (name == u"positions") {
        m_inPositions = true;
    } else if (name == u"grps") {
        m_inGroups = true;
        // The nodes read from the file replace the present ones, so the list is emptied before the
        // first "grp" arrives.
        FreeGroupNodeList(m_groupNodes);
    } else if (name == u"border") {
        m_borders.BeginBorder(reader);
    } else if (name == GetDiffElementName()) {
        CaptureDiffElement(reader, name);
    } else {
        // Pairs an element name and id with the part that reads it. The id is needed where a name
        // occurs twice, as with the two "item" rows; the rows with an empty id have a name of
        // their own.
        const SViewChild children[] = {
            {u"item", kNetworkItemIds[SummaryKind], &m_items[SummaryKind]},
            {u"item", kNetworkItemIds[TaskKind], &m_items[TaskKind]},
            {u"grid", kNetworkItemIds[TaskKind], &m_grids[TaskKind]},
            {u"dependencies", {}, &m_dependencies},
            {u"group", {}, &m_groups},
            {u"timescale", {}, &m_timeband},
        };
        m_reader.StartChild(reader, name, children);
    }
}

// Leaves the inner lists by clearing their flags, and finishes the style at the end of "nd_view"
// outside both of them.
void CNetworkViewStyle::OnEndElement(CXmlReader& reader, QStringView name)
{
    if (name == u"positions")
        m_inPositions = false;
    else if (name == u"grps")
        m_inGroups = false;
    else if (name == u"nd_view" && !m_inPositions && !m_inGroups) {
        m_reader.End();
        FinishDiffCaptures();
        // A grid that has no cells after reading is reset to show the task name, so no box kind is
        // left with an empty grid. This covers the grids that no element fills as well.
        for (CGridStyle& grid : m_grids) {
            if (grid.GetCellCount() == 0)
                grid.Reset(GridContent::TaskName);
        }
        // Comes last and undoes the PushHandler in Begin, giving the reader back to the handler
        // before this one.
        reader.PopHandler();
    }
}
