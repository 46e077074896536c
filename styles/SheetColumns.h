#pragma once

#include "model/fields/FieldIds.h"

#include <QString>
#include <QStringView>

#include <vector>

class CXmlReader;
class CXmlWriter;

// Where a sheet column's title or values stand in their cells; a view file
// keeps it as a word ("left", "center", "right").
enum class ColumnAlign { Left = 0, Centre = 1, Right = 2 };

// One column of a task sheet: the field it shows, its own title (empty:
// the field's title), the format code of its values, how title and values
// align and its width (0: none of its own; the sheet fits it to its
// content and stores the fitted width back).
struct SSheetColumn
{
    int field = FieldId::Id;
    QString title;
    int format = 0;
    ColumnAlign titleAlign = ColumnAlign::Centre;
    ColumnAlign dataAlign = ColumnAlign::Right;
    int width = 0;

    bool operator==(const SSheetColumn&) const = default;
};

// The columns of a task sheet in display order. Every access by index
// answers a fallback outside the list and changes nothing: a sheet asking
// for column 9 of three gets field 233 (" (Blank)"), format 0, width 0.
//
// The element is "columns" with one empty "column" per column: "field" by
// name always, the others when all is set or they differ from what a
// "column" without them reads as (no title, format 0, title centred,
// values right, width 0).
class CSheetColumns
{
public:
    int GetCount() const { return static_cast<int>(m_columns.size()); }
    bool IsIndex(int index) const { return index >= 0 && index < GetCount(); }
    const SSheetColumn* At(int index) const { return IsIndex(index) ? &m_columns[static_cast<size_t>(index)] : nullptr; }
    SSheetColumn* At(int index) { return IsIndex(index) ? &m_columns[static_cast<size_t>(index)] : nullptr; }
    void Append(const SSheetColumn& column) { m_columns.push_back(column); }
    void Clear() { m_columns.clear(); }
    bool operator==(const CSheetColumns&) const = default;

    int GetField(int index) const { return IsIndex(index) ? At(index)->field : FieldRange::Blank; }
    int GetFormat(int index) const { return IsIndex(index) ? At(index)->format : 0; }
    int GetWidth(int index) const { return IsIndex(index) ? At(index)->width : 0; }
    void SetWidth(int index, int width);
    bool HasAutomaticWidth(int index) const { return GetWidth(index) < 1; }
    ColumnAlign GetTitleAlign(int index) const
    {
        return IsIndex(index) ? At(index)->titleAlign : ColumnAlign::Centre;
    }
    ColumnAlign GetDataAlign(int index) const
    {
        return IsIndex(index) ? At(index)->dataAlign : ColumnAlign::Right;
    }
    // The own title; empty outside the list.
    QString GetTitle(int index) const { return IsIndex(index) ? At(index)->title : QString(); }
    // The first column showing the field, or -1.
    int FindField(int field) const;

    // A new column at the index (the end included: index == count): field
    // 23, values left, the rest as a read column without attributes.
    // Other indexes are ignored (false).
    bool Insert(int index);
    bool Remove(int index);
    // Moves (or copies) the listed columns as one block, in ascending
    // order, to stand before the column at target. The list is sorted and
    // cleaned of repeats and of indexes outside the columns first, and the
    // target is kept within 0 to count; then target and list are rewritten
    // to where the block stands: target, target + 1, ...
    // Moving columns 1 and 3 of five to 0 gives 1, 3, 0, 2, 4 and {0, 1}.
    void Move(int& target, std::vector<int>& indexes, bool copy);

    void WriteXml(CXmlWriter& writer, bool all) const;
    // A "column" start tag read into a new column appended to the list. A
    // field name the catalogue does not know is reported as a warning and
    // the column shows field 23.
    void ReadColumn(CXmlReader& reader);

private:
    std::vector<SSheetColumn> m_columns;
};
