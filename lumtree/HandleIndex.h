#pragma once

#include "lumtree/LumTreeTypes.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

// The slot of each item by its handle. Handles are issued one after
// another, so those issued since the index was last emptied sit in one
// array by their distance from the first of them: four bytes an item, where
// a node-based hash map took some forty at 100,000 boxes. Any other handle
// (an item kept through the emptying, one issued after the counter wrapped
// round) goes to a hash map beside it.
class CLtHandleIndex
{
public:
    // Empties the index; handles from next on are kept in the array.
    void Reset(LumTreeHandle next);
    // Room for that many more handles in the array.
    void Reserve(std::size_t more) { m_dense.reserve(m_dense.size() + more); }
    // Adds a handle that the index does not hold.
    void Insert(LumTreeHandle handle, int slot);
    // Removes the handle; nothing when the index does not hold it.
    void Erase(LumTreeHandle handle);
    // The handle's slot; -1 when the index does not hold it.
    int Find(LumTreeHandle handle) const
    {
        const std::uint32_t offset = handle - m_base;
        if (offset < m_dense.size() && m_dense[offset] != kAbsent)
            return m_dense[offset];
        if (m_spread.empty())
            return -1;
        const auto found = m_spread.find(handle);
        return found == m_spread.end() ? -1 : found->second;
    }
    bool Contains(LumTreeHandle handle) const { return Find(handle) >= 0; }
    int Count() const { return m_count; }

private:
    static constexpr std::int32_t kAbsent = -1;
    // A handle this far past the array's end or nearer extends it (the
    // pseudo-handles are never issued and leave a gap of three).
    static constexpr std::uint32_t kMostSkipped = 8;

    LumTreeHandle m_base = 1;
    std::vector<std::int32_t> m_dense; // slot of handle m_base + i; kAbsent where none
    std::unordered_map<LumTreeHandle, int> m_spread;
    int m_count = 0;
};
