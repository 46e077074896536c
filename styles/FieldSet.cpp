/*
 * Stores packed ids and titles in two parallel lists, which grow and empty together so that one
 * index serves both. Entries are appended and not reordered, so an index stays good until
 * RemoveAll.
 */
#include "styles/FieldSet.h"

const CRuntimeClass CFieldSet::kRuntimeClass{"CFieldSet", CRuntimeClass::kSchemaVersionable,
                                             &CreateRuntimeObject<CFieldSet>};

std::uint32_t MakeFieldId(int field, int format, bool flag)
{
    // The mask keeps the field number out of the flag and format bits, so 512 would pack as 0.
    return (static_cast<std::uint32_t>(field) & 0x1FF) | (flag ? 0x200u : 0u) |
           static_cast<std::uint32_t>(format) << 10;
}

int CFieldSet::AddField(int field, int format, const QString& title, bool flag)
{
    const std::uint32_t id = MakeFieldId(field, format, flag);
    for (int i = 0; i < GetSize(); ++i)
        if (m_ids[static_cast<size_t>(i)] == id && m_titles[i] == title)
            return i;
    m_ids.push_back(id);
    m_titles.append(title);
    return GetSize() - 1;
}

void CFieldSet::RemoveAll()
{
    m_ids.clear();
    m_titles.clear();
}

std::uint32_t CFieldSet::GetFieldId(int index) const
{
    return Contains(index) ? m_ids[static_cast<size_t>(index)] : 0;
}

const QString& CFieldSet::GetTitle(int index) const
{
    // A static empty string gives the returned reference something lasting to refer to; a
    // reference into the list should not be kept across AddField or RemoveAll.
    static const QString none;
    return Contains(index) ? m_titles[index] : none;
}
