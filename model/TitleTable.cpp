/*
 * Keeps titles by key in an unsorted list that is searched from the front, and lets a field
 * without a title fall back to its catalogue name.
 */
#include "model/TitleTable.h"

#include "model/FieldTable.h"

#include <algorithm>

std::vector<CTitleTable::SEntry>::iterator CTitleTable::Find(int key)
{
    return std::find_if(m_entries.begin(), m_entries.end(), [key](const SEntry& entry) { return entry.key == key; });
}

QString CTitleTable::GetTitle(int key) const
{
    for (const SEntry& entry : m_entries)
        if (entry.key == key)
            return entry.title;
    return {};
}

void CTitleTable::SetTitle(int key, const QString& title)
{
    // An entry with an empty title would read like a missing one, yet make two tables compare
    // unequal.
    if (title.isEmpty()) {
        Remove(key);
        return;
    }
    const auto found = Find(key);
    if (found != m_entries.end())
        found->title = title;
    else
        m_entries.push_back({key, title});
}

void CTitleTable::Remove(int key)
{
    const auto found = Find(key);
    if (found != m_entries.end())
        m_entries.erase(found);
}

QString GetFieldTitle(const CTitleTable* titles, int field)
{
    // Without a table the field counts as untitled.
    const QString title = titles ? titles->GetTitle(field) : QString();
    return title.isEmpty() ? FieldNameOf(field) : title;
}
