#pragma once

#include "model/project/TaskKey.h"

#include <QHash>

#include <vector>

// An ordered list of task keys (selected, marked, collapsed or hidden tasks)
// that answers "is this key in it" without walking the list, so a view can
// ask for every row it paints. A key may stand in the list more than once;
// removal takes its first occurrence.
class CKeyList
{
public:
    int Count() const { return static_cast<int>(m_keys.size()); }
    bool IsEmpty() const { return m_keys.empty(); }
    const std::vector<CTaskKey>& Keys() const { return m_keys; }
    bool Contains(CTaskKey key) const { return m_counts.contains(key); }

    void Clear();
    void Append(CTaskKey key);
    void AppendUnique(CTaskKey key);
    // Removes the first occurrence; false when the key is not in the list.
    bool RemoveFirst(CTaskKey key);
    // Removes, for each key given, its first remaining occurrence, in one
    // pass over the list.
    void RemoveFirstOfEach(const std::vector<CTaskKey>& keys);

private:
    void Rebuild();

    std::vector<CTaskKey> m_keys;
    QHash<CTaskKey, int> m_counts; // occurrences per key
};
