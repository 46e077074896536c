/*
 * Keeps the keys in order in an array and their occurrences in a hash, and each change must update
 * both. Membership is answered from the hash alone.
 */
#include "model/project/KeyList.h"

#include <algorithm>

void CKeyList::Clear()
{
    m_keys.clear();
    m_counts.clear();
}

void CKeyList::Append(CTaskKey key)
{
    m_keys.push_back(key);
    ++m_counts[key];
}

void CKeyList::AppendUnique(CTaskKey key)
{
    if (!Contains(key))
        Append(key);
}

bool CKeyList::RemoveFirst(CTaskKey key)
{
    if (!Contains(key))
        return false;
    m_keys.erase(std::find(m_keys.begin(), m_keys.end(), key));
    // A count of 0 must leave the hash, because Contains asks whether the key is present, not how
    // often.
    if (--m_counts[key] == 0)
        m_counts.remove(key);
    return true;
}

void CKeyList::RemoveFirstOfEach(const std::vector<CTaskKey>& keys)
{
    QHash<CTaskKey, int> toRemove;
    for (CTaskKey key : keys)
        if (Contains(key))
            ++toRemove[key];
    if (toRemove.isEmpty())
        return;
    // Each key has a budget of removals, used up from the front: taking A once from A, B, A leaves
    // B, A. The budget is captured by reference, so copies of the test share it.
    const auto end = std::remove_if(m_keys.begin(), m_keys.end(), [&](CTaskKey key) {
        const auto it = toRemove.find(key);
        if (it == toRemove.end() || *it == 0)
            return false;
        --*it;
        return true;
    });
    m_keys.erase(end, m_keys.end());
    Rebuild();
}

void CKeyList::Rebuild()
{
    m_counts.clear();
    for (CTaskKey key : m_keys)
        ++m_counts[key];
}
