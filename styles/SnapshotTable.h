#pragma once

#include "styles/SnapshotKey.h"

#include <QByteArray>

#include <vector>

// The difference texts a view style keeps for undoable actions, by key.
// Keys need not be unique (an action may commit twice under one key):
// lookups and removals take the first entry with the key.
class CSnapshotTable
{
public:
    // The bytes of the first entry with the key; null when none.
    const QByteArray* Find(CSnapshotKey key) const;
    void Append(CSnapshotKey key, QByteArray bytes);
    // Removes the first entry with the key; false when there is none.
    bool Remove(CSnapshotKey key);
    void Clear() { m_entries.clear(); }
    int Count() const { return static_cast<int>(m_entries.size()); }

private:
    struct Entry
    {
        CSnapshotKey key;
        QByteArray bytes;
    };
    std::vector<Entry>::const_iterator FindEntry(CSnapshotKey key) const;

    std::vector<Entry> m_entries;
};
