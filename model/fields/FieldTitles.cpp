/*
 * Keeps the titles given to fields and box styles in two tables of parallel id and title lists,
 * one pair per project object and one application-wide default object. Box-style calls first map
 * the index to a flag field: a mapped index goes to the field table, any other to the box-style
 * table. Changing a flag field's title therefore changes its box style's title too. Readers that
 * need something to show fall back to the catalogue or box-style name when the stored title is
 * empty.
 */
#include "model/fields/FieldTitles.h"

#include "model/fields/BoxStyles.h"
#include "model/project/ProjectLocale.h"

#include <limits>

namespace {

// Goes through the mapping for each of the 20 styles because the flag ids are not contiguous:
// Flag10 is 81 but Flag11 is 174.
template <class Visit> void ForEachFlagField(Visit visit)
{
    for (int index = BoxStyle::FirstFlag; index < BoxStyle::FirstFlag + 20; ++index)
        visit(BoxStyle::FlagFieldOf(index));
}

// Ids are kept in 16 bits; without this test 65537 would be stored as 1 and take over another
// field's title.
bool IsStorableId(int id)
{
    return id >= 0 && id <= std::numeric_limits<std::uint16_t>::max();
}

} // namespace

int CFieldTitles::CTable::Find(int id) const
{
    for (std::size_t i = 0; i < m_ids.size(); ++i)
        if (m_ids[i] == id)
            return static_cast<int>(i);
    return -1;
}

QString CFieldTitles::CTable::Get(int id) const
{
    const int position = Find(id);
    return position >= 0 ? m_titles[position] : QString();
}

void CFieldTitles::CTable::Set(int id, const QString& title)
{
    if (!IsStorableId(id))
        return;
    const int position = Find(id);
    if (position >= 0) {
        m_titles[position] = title;
        return;
    }
    m_ids.push_back(static_cast<std::uint16_t>(id));
    m_titles.append(title);
}

void CFieldTitles::CTable::Remove(int id)
{
    const int position = Find(id);
    if (position < 0)
        return;
    // Both lists must lose the same position, or every later id would pair with its neighbour's
    // title.
    m_ids.erase(m_ids.begin() + position);
    m_titles.removeAt(position);
}

void CFieldTitles::CTable::Clear()
{
    m_ids.clear();
    m_titles.clear();
}

int CFieldTitles::CTable::IdAt(int position) const
{
    return position >= 0 && position < Count() ? m_ids[static_cast<std::size_t>(position)] : -1;
}

QString CFieldTitles::CTable::TitleAt(int position) const
{
    return position >= 0 && position < Count() ? m_titles[position] : QString();
}

void CFieldTitles::CopyDefaults()
{
    m_fields = DefaultFieldTitles().m_fields;
}

QString CFieldTitles::GetColumnTitle(int index) const
{
    const int field = MapCustomColumnToField(index);
    return field >= 0 ? GetTitle(field) : m_columns.Get(index);
}

void CFieldTitles::SetColumnTitle(int index, const QString& title)
{
    // Only the 37 box styles have titles; an index from a file may be anything.
    if (index < 0 || index >= 37)
        return;
    // Index 12 maps to field 75, so its title lands in the field table and the box-style table
    // gets no entry for it.
    const int field = MapCustomColumnToField(index);
    if (field >= 0)
        SetTitle(field, title);
    else
        m_columns.Set(index, title);
}

QString CFieldTitles::GetColumnDisplayTitle(int index) const
{
    const int field = MapCustomColumnToField(index);
    if (field >= 0)
        return GetFieldTitle(this, field);
    const QString title = m_columns.Get(index);
    return title.isEmpty() ? BoxStyle::Name(index) : title;
}

void CFieldTitles::ClearColumnTitles()
{
    m_columns.Clear();
    ForEachFlagField([this](int field) { Remove(field); });
}

void CFieldTitles::CopyDefaultColumnTitles()
{
    const CFieldTitles& defaults = DefaultFieldTitles();
    m_columns = defaults.m_columns;
    ForEachFlagField([&](int field) {
        const QString title = defaults.GetTitle(field);
        // An absent default reads as empty text; storing that would add an entry with no title to
        // the table, so the project's own entry is removed instead.
        if (title.isEmpty())
            Remove(field);
        else
            SetTitle(field, title);
    });
}

int MapCustomColumnToField(int index)
{
    return BoxStyle::FlagFieldOf(index);
}

QString GetFieldTitle(const CFieldTitles* titles, int field)
{
    if (titles != nullptr) {
        const QString title = titles->GetTitle(field);
        if (!title.isEmpty())
            return title;
    }
    return GetFieldTable().GetFieldNameRef(field);
}

CFieldTitles& DefaultFieldTitles()
{
    // Created empty on the first call and shared by every later one, so changes through the
    // returned reference are seen by all callers.
    static CFieldTitles defaults;
    return defaults;
}

QString GetDefaultFieldTitle(int field)
{
    return DefaultFieldTitles().GetTitle(field);
}

void SetDefaultFieldTitle(int field, const QString& title)
{
    DefaultFieldTitles().SetTitle(field, title);
}

void RemoveDefaultFieldTitle(int field)
{
    DefaultFieldTitles().Remove(field);
}

void ClearDefaultFieldTitles()
{
    DefaultFieldTitles().Clear();
}

QString GetDefaultColumnTitle(int index)
{
    return DefaultFieldTitles().GetColumnTitle(index);
}

void SetDefaultColumnTitle(int index, const QString& title)
{
    DefaultFieldTitles().SetColumnTitle(index, title);
}

void ClearDefaultColumnTitles()
{
    DefaultFieldTitles().ClearColumnTitles();
}
