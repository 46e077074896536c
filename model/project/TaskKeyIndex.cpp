#include "model/project/TaskKeyIndex.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace {

// The smallest power of two that holds count keys at most three quarters full.
size_t TaskKeyIndexCapacity(int count)
{
    const size_t needed = static_cast<size_t>(count > 0 ? count : 0) * 4 / 3 + 1;
    return std::max<size_t>(std::bit_ceil(needed), 16);
}

// The dense block starts this far below its first key, for the keys a
// chart numbers just before it (the top task's 0 before 1001, ...).
constexpr std::uint32_t kKeyIndexRoomBelow = 1024;
// How far the dense block may run past twice its keys: gaps in a chart's
// numbering cost four bytes a missing key, a key far away costs nothing.
constexpr std::uint32_t kKeyIndexGapAllowance = 4096;

} // namespace

void CTaskKeyIndex::Reset(int count)
{
    m_dense.clear();
    m_dense.reserve(static_cast<size_t>(std::max(count, 0)));
    m_base = 0;
    m_denseCount = 0;
    if (m_spreadCount > 0)
        std::fill(m_slots.begin(), m_slots.end(), SSlot());
    m_spreadCount = 0;
}

void CTaskKeyIndex::Clear()
{
    m_dense = {};
    m_base = 0;
    m_denseCount = 0;
    m_slots = {};
    m_spreadCount = 0;
    m_shift = 64;
}

bool CTaskKeyIndex::Insert(CTaskKey key, int number)
{
    if (key.IsNone())
        return false;
    std::int32_t* entry = DenseEntry(key.Value());
    if (entry == nullptr)
        return InsertSpread(key.Value(), number);
    // The block may have grown over a key that went to the table before.
    if (*entry != kAbsent || (m_spreadCount > 0 && FindSpread(key.Value()) != kAbsent))
        return false;
    *entry = number;
    ++m_denseCount;
    return true;
}

std::int32_t* CTaskKeyIndex::DenseEntry(std::uint32_t key)
{
    if (m_dense.empty() && m_denseCount == 0)
        m_base = key - std::min(key, kKeyIndexRoomBelow);
    const std::uint32_t offset = key - m_base; // keys below the block wrap to far away
    if (offset < m_dense.size())
        return &m_dense[offset];
    const std::uint64_t limit = 2 * (std::uint64_t(m_denseCount) + 1) + kKeyIndexGapAllowance;
    if (offset >= limit)
        return nullptr;
    m_dense.resize(std::size_t(offset) + 1, kAbsent);
    return &m_dense[offset];
}

int CTaskKeyIndex::FindSpread(std::uint32_t key) const
{
    if (m_slots.empty())
        return kAbsent;
    const size_t mask = m_slots.size() - 1;
    for (size_t i = SlotOf(key);; i = (i + 1) & mask) {
        const SSlot& slot = m_slots[i];
        if (slot.key == key)
            return slot.number;
        if (slot.key == CTaskKey::kNone)
            return kAbsent;
    }
}

bool CTaskKeyIndex::InsertSpread(std::uint32_t key, int number)
{
    if (static_cast<size_t>(m_spreadCount + 1) * 4 > m_slots.size() * 3)
        Grow(TaskKeyIndexCapacity(m_spreadCount + 1));
    const size_t mask = m_slots.size() - 1;
    for (size_t i = SlotOf(key);; i = (i + 1) & mask) {
        SSlot& slot = m_slots[i];
        if (slot.key == key)
            return false;
        if (slot.key == CTaskKey::kNone) {
            slot = {key, number};
            ++m_spreadCount;
            return true;
        }
    }
}

void CTaskKeyIndex::Grow(size_t capacity)
{
    std::vector<SSlot> old = std::exchange(m_slots, std::vector<SSlot>(capacity));
    m_shift = 64 - std::countr_zero(capacity);
    const size_t mask = capacity - 1;
    for (const SSlot& slot : old) {
        if (slot.key == CTaskKey::kNone)
            continue;
        size_t i = SlotOf(slot.key);
        while (m_slots[i].key != CTaskKey::kNone)
            i = (i + 1) & mask;
        m_slots[i] = slot;
    }
}
