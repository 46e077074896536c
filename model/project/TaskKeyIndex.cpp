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

} // namespace

void CTaskKeyIndex::Reset(int count)
{
    const size_t capacity = TaskKeyIndexCapacity(count);
    if (capacity == m_slots.size()) {
        std::fill(m_slots.begin(), m_slots.end(), SSlot());
    } else {
        m_slots.assign(capacity, SSlot());
        m_shift = 64 - std::countr_zero(capacity);
    }
    m_count = 0;
}

void CTaskKeyIndex::Clear()
{
    m_slots = {};
    m_count = 0;
    m_shift = 64;
}

bool CTaskKeyIndex::Insert(CTaskKey key, int number)
{
    if (key.IsNone())
        return false;
    if (static_cast<size_t>(m_count + 1) * 4 > m_slots.size() * 3)
        Grow(TaskKeyIndexCapacity(m_count + 1));
    const size_t mask = m_slots.size() - 1;
    for (size_t i = SlotOf(key.Value());; i = (i + 1) & mask) {
        SSlot& slot = m_slots[i];
        if (slot.key == key.Value())
            return false;
        if (slot.key == CTaskKey::kNone) {
            slot = {key.Value(), number};
            ++m_count;
            return true;
        }
    }
}

int CTaskKeyIndex::Find(CTaskKey key) const
{
    if (m_slots.empty() || key.IsNone())
        return -1;
    const size_t mask = m_slots.size() - 1;
    for (size_t i = SlotOf(key.Value());; i = (i + 1) & mask) {
        const SSlot& slot = m_slots[i];
        if (slot.key == key.Value())
            return slot.number;
        if (slot.key == CTaskKey::kNone)
            return -1;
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
