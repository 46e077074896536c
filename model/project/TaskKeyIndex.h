#pragma once

#include "model/project/TaskKey.h"

#include <cstdint>
#include <vector>

// A number (a row, a record's place) for each task key, in one flat array:
// open addressing with linear probing, at most three quarters full. A chart
// of 100,000 tasks keeps two of these, so an entry is eight bytes and no
// node of its own. The no-task key is never stored.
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
    int Find(CTaskKey key) const;
    bool Contains(CTaskKey key) const { return Find(key) >= 0; }

private:
    struct SSlot
    {
        std::uint32_t key = CTaskKey::kNone;
        std::int32_t number = -1;
    };
    size_t SlotOf(std::uint32_t key) const
    {
        // Fibonacci hashing spreads the consecutive keys of a chart.
        return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> m_shift);
    }
    void Grow(size_t capacity);

    std::vector<SSlot> m_slots; // a power of two in size, or empty
    int m_count = 0;
    int m_shift = 64;
};
