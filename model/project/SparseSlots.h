#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>

// The number of set bits, inline: without the popcnt instruction among the
// build's targets, std::popcount is a call into the compiler's library,
// and a task's every value read counts bits.
constexpr int CountSetBits(std::uint64_t bits)
{
    bits -= (bits >> 1) & 0x5555555555555555ull;
    bits = (bits & 0x3333333333333333ull) + ((bits >> 2) & 0x3333333333333333ull);
    bits = (bits + (bits >> 4)) & 0x0F0F0F0F0F0F0F0Full;
    return static_cast<int>((bits * 0x0101010101010101ull) >> 56);
}

// Up to 64 numbered values of which most hold their default: only the others
// are kept, in slot order, in one heap block of exactly their number. A task
// with a start and a finish among its 48 date slots keeps two dates.
//
// A value is found by counting the present slots below it (one count of bits), so
// reads cost the same as an array's; adding or dropping a slot copies the
// block. Slots outside 0-63 are never present and ignored when set.
template <class T> class CSparseSlots
{
public:
    static constexpr int kMaxSlots = 64;

    CSparseSlots() = default;
    CSparseSlots(const CSparseSlots& other) { *this = other; }
    CSparseSlots(CSparseSlots&& other) noexcept = default;
    CSparseSlots& operator=(CSparseSlots&& other) noexcept = default;
    CSparseSlots& operator=(const CSparseSlots& other)
    {
        if (this != &other) {
            std::unique_ptr<T[]> values = Allocate(other.Count());
            std::copy(other.m_values.get(), other.m_values.get() + other.Count(), values.get());
            m_values = std::move(values);
            m_present = other.m_present;
        }
        return *this;
    }

    // The value of a slot, or nullptr when the slot holds its default.
    const T* Find(int slot) const { return Has(slot) ? &m_values[IndexOf(slot)] : nullptr; }

    void Set(int slot, const T& value)
    {
        if (!IsSlot(slot))
            return;
        if (Has(slot)) {
            m_values[IndexOf(slot)] = value;
            return;
        }
        const int count = Count();
        const int at = IndexOf(slot);
        std::unique_ptr<T[]> values = Allocate(count + 1);
        std::move(m_values.get(), m_values.get() + at, values.get());
        values[at] = value;
        std::move(m_values.get() + at, m_values.get() + count, values.get() + at + 1);
        m_values = std::move(values);
        m_present |= Bit(slot);
    }

    // Sets several slots at once, as Set on each in turn would, with one
    // allocation for the new ones instead of one each.
    void SetMany(const int* slots, const T* values, int count)
    {
        std::uint64_t added = 0;
        for (int i = 0; i < count; ++i)
            if (IsSlot(slots[i]))
                added |= Bit(slots[i]);
        added &= ~m_present;
        if (added != 0) {
            const std::uint64_t present = m_present | added;
            std::unique_ptr<T[]> grown = Allocate(CountSetBits(present));
            for (std::uint64_t rest = m_present; rest != 0; rest &= rest - 1) {
                const int slot = std::countr_zero(rest);
                grown[static_cast<size_t>(CountSetBits(present & (Bit(slot) - 1)))] =
                    std::move(m_values[static_cast<size_t>(IndexOf(slot))]);
            }
            m_values = std::move(grown);
            m_present = present;
        }
        for (int i = 0; i < count; ++i)
            if (IsSlot(slots[i]))
                m_values[static_cast<size_t>(IndexOf(slots[i]))] = values[i];
    }

    // Returns the slot to its default.
    void Remove(int slot)
    {
        if (!Has(slot))
            return;
        const int count = Count();
        const int at = IndexOf(slot);
        std::unique_ptr<T[]> values = Allocate(count - 1);
        std::move(m_values.get(), m_values.get() + at, values.get());
        std::move(m_values.get() + at + 1, m_values.get() + count, values.get() + at);
        m_values = std::move(values);
        m_present &= ~Bit(slot);
    }

    void Clear()
    {
        m_values.reset();
        m_present = 0;
    }

    int Count() const { return CountSetBits(m_present); }
    // Whether the slot holds a value of its own.
    bool Has(int slot) const { return IsSlot(slot) && (m_present & Bit(slot)) != 0; }
    // Bit n set: slot n holds a value of its own.
    std::uint64_t Present() const { return m_present; }

private:
    static bool IsSlot(int slot) { return slot >= 0 && slot < kMaxSlots; }
    static std::uint64_t Bit(int slot) { return std::uint64_t{1} << slot; }
    static std::unique_ptr<T[]> Allocate(int count) { return count ? std::make_unique<T[]>(count) : nullptr; }

    int IndexOf(int slot) const { return CountSetBits(m_present & (Bit(slot) - 1)); }

    std::uint64_t m_present = 0;   // bit n set: slot n holds a value of its own
    std::unique_ptr<T[]> m_values; // owned; Count() values in slot order
};
