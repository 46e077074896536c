/*
 * Fills and empties the handle index, choosing array or hash map for each handle and counting both
 * in m_count.
 */
#include "lumtree/HandleIndex.h"

void CLtHandleIndex::Reset(LumTreeHandle next)
{
    m_base = next;
    m_dense.clear();
    m_spread.clear();
    m_count = 0;
}

void CLtHandleIndex::Insert(LumTreeHandle handle, int slot)
{
    // Unsigned: with base 100, handle 2 gives 4294967198, far past the array, so it goes to the
    // map.
    const std::uint32_t offset = handle - m_base;
    if (offset < m_dense.size() && m_dense[offset] == kAbsent) {
        m_dense[offset] = slot;
    } else if (offset >= m_dense.size() && offset - m_dense.size() <= kMostSkipped) {
        m_dense.resize(std::size_t{offset} + 1, kAbsent);
        m_dense[offset] = slot;
    } else {
        m_spread.emplace(handle, slot);
    }
    ++m_count;
}

void CLtHandleIndex::Erase(LumTreeHandle handle)
{
    const std::uint32_t offset = handle - m_base;
    if (offset < m_dense.size() && m_dense[offset] != kAbsent) {
        m_dense[offset] = kAbsent;
        --m_count;
    } else if (m_spread.erase(handle) != 0) {
        --m_count;
    }
}
