#pragma once

#include "model/project/TaskKey.h"

#include <cstdint>
#include <vector>

// A number (a row, a record's place) for each task key. The keys of a chart
// mostly run in one dense block (1001, 1002, ...): those sit in a plain array
// by their distance from the block's first key, four bytes a key, found
// without a search and next to their neighbours in memory, which matters at
// 100,000 tasks where a scattered table misses the cache on every lookup.
// Keys far from the block (other projects' keys, odd ids) go to a flat
// table with open addressing and linear probing, at most three quarters
// full, eight bytes an entry. The no-task key is never stored.
class CTaskKeyIndex
{
public:
    // Empties the index, keeping room for count keys.
    void Reset(int count);
    void Clear();
    // Adds the key with its number unless the key is there already; false
    // when it was (the first number stays) or the key is no task's.
    bool Insert(CTaskKey key, int number);
    // The key's number; -1 when the key is not there.
    int Find(CTaskKey key) const
    {
        const std::uint32_t offset = key.Value() - m_base;
        if (offset < m_dense.size() && m_dense[offset] != kAbsent)
            return m_dense[offset];
        if (m_spreadCount == 0)
            return -1;
        const int number = FindSpread(key.Value());
        return number == kAbsent ? -1 : number;
    }
    bool Contains(CTaskKey key) const { return Find(key) >= 0; }

private:
    static constexpr std::int32_t kAbsent = INT32_MIN;
    struct SSlot
    {
        std::uint32_t key = CTaskKey::kNone;
        std::int32_t number = -1;
    };
    size_t SlotOf(std::uint32_t key) const
    {
        // Fibonacci hashing spreads keys that arrive in patterns.
        return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> m_shift);
    }
    // The key's number in the table; kAbsent when it is not there.
    int FindSpread(std::uint32_t key) const;
    // The entry of a key in the dense array, extending the array when the
    // key lies just past it; null for a key that goes to the table.
    std::int32_t* DenseEntry(std::uint32_t key);
    bool InsertSpread(std::uint32_t key, int number);
    void Grow(size_t capacity);

    // Numbers of the keys m_base, m_base + 1, ...; kAbsent where none.
    std::vector<std::int32_t> m_dense;
    std::uint32_t m_base = 0;
    int m_denseCount = 0;
    std::vector<SSlot> m_slots; // a power of two in size, or empty
    int m_spreadCount = 0;
    int m_shift = 64;
};
