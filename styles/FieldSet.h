#pragma once

#include "platform/RuntimeClass.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

// A packed field id: the field number in bits 0-8 (0 to 511), a flag in
// bit 9, the format code from bit 10. Field 14 with format 3 and the flag
// is 0xE0E. For a cell the flag says that its label follows the value.
std::uint32_t MakeFieldId(int field, int format, bool flag);
inline int FieldNumberOf(std::uint32_t id)
{
    return static_cast<int>(id & 0x1FF);
}
inline int FieldFormatOf(std::uint32_t id)
{
    return static_cast<int>(id >> 10);
}
inline bool FieldFlagOf(std::uint32_t id)
{
    return (id & 0x200) != 0;
}

// What a view shows of a task, entry by entry: each entry a packed field id
// and a title. Cells register their field here and keep the entry's index;
// the chart shows the texts of a task entry by entry. Two cells showing
// "Duration" in the same format with the same label share one entry; a
// different label makes a new one.
class CFieldSet : public CObject
{
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass& GetRuntimeClass() const override { return kRuntimeClass; }

    // The index of the entry with the same packed id and the same title
    // (case counts); when there is none, a new entry's index.
    int AddField(int field, int format, const QString& title, bool flag);
    void RemoveAll();
    int GetSize() const { return static_cast<int>(m_ids.size()); }

    // The parts of an entry; 0, no flag and an empty title for an index
    // outside the set.
    std::uint32_t GetFieldId(int index) const;
    int GetFieldNumber(int index) const { return FieldNumberOf(GetFieldId(index)); }
    int GetFieldFormat(int index) const { return FieldFormatOf(GetFieldId(index)); }
    bool GetFieldFlag(int index) const { return FieldFlagOf(GetFieldId(index)); }
    const QString& GetTitle(int index) const;
    QString GetTitleAt(int index) const { return GetTitle(index); }

private:
    bool Contains(int index) const { return index >= 0 && index < GetSize(); }

    std::vector<std::uint32_t> m_ids;
    QStringList m_titles; // one per id
};
