/*
 * Edits the column list of a task sheet and converts it to and from XML. Indexes are checked
 * before the list is touched, so a bad one changes nothing. Numbers are clamped to the same limits
 * whether they come from SetWidth or from a file. A default SSheetColumn is the common measure:
 * ReadColumn starts from one, and WriteXml leaves out what equals it.
 */
#include "styles/SheetColumns.h"

#include "styles/StyleAttributes.h"

#include "model/xml/XmlReader.h"
#include "model/xml/XmlWriter.h"

#include <algorithm>

namespace {

constexpr QStringView kAlignWords[] = {u"left", u"center", u"right"}; // by ColumnAlign
// Widths and format codes are 16-bit values in the file's origin.
constexpr int kMaxWidth = 32767, kMaxFormat = 0xFFFF;

} // namespace

void CSheetColumns::SetWidth(int index, int width)
{
    // A negative width becomes 0, which makes the column's width automatic again; 40000 becomes
    // 32767.
    if (SSheetColumn* column = At(index))
        column->width = std::clamp(width, 0, kMaxWidth);
}

int CSheetColumns::FindField(int field) const
{
    const auto found =
        std::find_if(m_columns.begin(), m_columns.end(), [field](const SSheetColumn& c) { return c.field == field; });
    return found == m_columns.end() ? -1 : static_cast<int>(found - m_columns.begin());
}

bool CSheetColumns::Insert(int index)
{
    // An index equal to the count is allowed and appends the column.
    if (index < 0 || index > GetCount())
        return false;
    SSheetColumn column;
    // Differs from a default column, whose values stand right, so WriteXml always states
    // "aligndata" for a column left like this.
    column.dataAlign = ColumnAlign::Left;
    m_columns.insert(m_columns.begin() + index, column);
    return true;
}

bool CSheetColumns::Remove(int index)
{
    if (!IsIndex(index))
        return false;
    m_columns.erase(m_columns.begin() + index);
    return true;
}

void CSheetColumns::Move(int& target, std::vector<int>& indexes, bool copy)
{
    // Cleaning comes first because the steps below rely on valid, rising and distinct indexes: a
    // repeated one would copy its column twice and then erase a neighbour too.
    std::erase_if(indexes, [this](int index) { return !IsIndex(index); });
    std::sort(indexes.begin(), indexes.end());
    indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
    // Done before the empty test, so the caller gets a valid target back even when nothing moves.
    target = std::clamp(target, 0, GetCount());
    if (indexes.empty())
        return;

    std::vector<SSheetColumn> block;
    // The columns are copied out before any is erased, since erasing shifts the ones behind.
    block.reserve(indexes.size());
    for (int index : indexes)
        block.push_back(m_columns[static_cast<size_t>(index)]);
    // Moving columns 1 and 3 of five to 4: both stand before the target, so it drops to 2, the
    // order becomes 0, 2, 1, 3, 4 and the list {2, 3}. A listed column at the target itself is not
    // counted.
    if (!copy) {
        // Columns removed before the target pull it forward.
        const auto before = std::lower_bound(indexes.begin(), indexes.end(), target) - indexes.begin();
        // Erasing from the highest index down keeps the lower ones valid.
        for (auto it = indexes.rbegin(); it != indexes.rend(); ++it)
            m_columns.erase(m_columns.begin() + *it);
        target -= static_cast<int>(before);
    }
    m_columns.insert(m_columns.begin() + target, block.begin(), block.end());
    for (size_t i = 0; i < indexes.size(); ++i)
        indexes[i] = target + static_cast<int>(i);
}

void CSheetColumns::WriteXml(CXmlWriter& writer, bool all) const
{
    const SSheetColumn read; // what a "column" with only "field" reads as
    writer.StartElement(u"columns");
    writer.CloseStartTag(false);
    for (const SSheetColumn& column : m_columns) {
        writer.StartElement(u"column");
        WriteFieldAttribute(writer, u"field", column.field);
        if (all || column.title != read.title)
            writer.WriteAttribute(u"title", column.title);
        if (all || column.format != read.format)
            writer.WriteIntAttribute(u"format", column.format);
        if (all || column.titleAlign != read.titleAlign)
            writer.WriteEnumAttribute(u"aligntitle", static_cast<int>(column.titleAlign), kAlignWords);
        if (all || column.dataAlign != read.dataAlign)
            writer.WriteEnumAttribute(u"aligndata", static_cast<int>(column.dataAlign), kAlignWords);
        if (all || column.width != read.width)
            writer.WriteIntAttribute(u"width", column.width);
        writer.CloseStartTag(true);
    }
    writer.EndElement(u"columns");
}

void CSheetColumns::ReadColumn(CXmlReader& reader)
{
    SSheetColumn column;
    // The warning is for a name that is stated but unknown; a column without "field" keeps its
    // default field silently.
    if (reader.GetAttribute(u"field") && !ReadFieldAttribute(reader, u"field", column.field))
        reader.Warning(QStringLiteral("Unknown field \"%1\" in a task sheet column; it shows the ID")
                           .arg(*reader.GetAttribute(u"field")));
    reader.GetStringAttribute(u"title", column.title);
    // A format of 70000 is kept as 65535, a negative one as 0.
    if (reader.GetIntAttribute(u"format", column.format))
        column.format = std::clamp(column.format, 0, kMaxFormat);
    // The word's place in kAlignWords is cast to ColumnAlign, so the two must keep the same order.
    const auto readAlign = [&reader](QStringView name, ColumnAlign& align) {
        int word = 0;
        if (reader.GetEnumAttribute(name, word, kAlignWords))
            align = static_cast<ColumnAlign>(word);
    };
    readAlign(u"aligntitle", column.titleAlign);
    readAlign(u"aligndata", column.dataAlign);
    if (reader.GetIntAttribute(u"width", column.width))
        column.width = std::clamp(column.width, 0, kMaxWidth);
    m_columns.push_back(column);
}
