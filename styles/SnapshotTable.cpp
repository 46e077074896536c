/*
 * Keeps snapshot bytes in the order they were added and searches them from the front.
 */
#include "styles/SnapshotTable.h"

#include <algorithm>
#include <utility>

std::vector<CSnapshotTable::Entry>::const_iterator CSnapshotTable::FindEntry(CSnapshotKey key) const
{
    return std::find_if(m_entries.begin(), m_entries.end(),
                        [key](const Entry& entry) { return entry.key == key; });
}

const QByteArray* CSnapshotTable::Find(CSnapshotKey key) const
{
    const auto found = FindEntry(key);
    return found == m_entries.end() ? nullptr : &found->bytes;
}

void CSnapshotTable::Append(CSnapshotKey key, QByteArray bytes)
{
    m_entries.push_back({key, std::move(bytes)});
}

bool CSnapshotTable::Remove(CSnapshotKey key)
{
    const auto found = FindEntry(key);
    if (found == m_entries.end())
        return false;
    // Only this entry goes; a later one under the same key is then what Find returns, so two
    // commits need two removals.
    m_entries.erase(found);
    return true;
}
