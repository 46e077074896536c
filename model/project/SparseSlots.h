#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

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
// with a start and a finish among its 48 date slots keeps two dates. Values
// small and plain enough to fit the block's pointer (two packed durations,
// one date) are kept in its place instead, with no block: a task's few
// values otherwise cost a heap block each, more in the heap's own
// bookkeeping than in themselves.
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
    CSparseSlots(CSparseSlots&& other) noexcept
        : m_present(std::exchange(other.m_present, 0)), m_store(other.m_store)
    {
    }
    ~CSparseSlots() { Release(); }
    CSparseSlots& operator=(CSparseSlots&& other) noexcept
    {
        if (this != &other)
            Adopt(other.m_store, std::exchange(other.m_present, 0));
        return *this;
    }
    CSparseSlots& operator=(const CSparseSlots& other)
    {
        if (this != &other) {
            Store copy = NewStore(other.m_present);
            std::copy(other.Values(), other.Values() + other.Count(), ValuesOf(copy, other.m_present));
            Adopt(copy, other.m_present);
        }
        return *this;
    }

    // The value of a slot, or nullptr when the slot holds its default.
    const T* Find(int slot) const { return Has(slot) ? &Values()[IndexOf(slot)] : nullptr; }
    T* Find(int slot) { return Has(slot) ? &Values()[IndexOf(slot)] : nullptr; }
    // The values held, in slot order: slot s's is at the count of Present()
    // bits below s. For a writer of many slots, which finds the block once.
    T* Data() { return Values(); }

    void Set(int slot, const T& value)
    {
        if (!IsSlot(slot))
            return;
        if (Has(slot)) {
            Values()[IndexOf(slot)] = value;
            return;
        }
        const int count = Count();
        const int at = IndexOf(slot);
        const std::uint64_t present = m_present | Bit(slot);
        Store grown = NewStore(present);
        T* const from = Values();
        T* const to = ValuesOf(grown, present);
        std::move(from, from + at, to);
        to[at] = value;
        std::move(from + at, from + count, to + at + 1);
        Adopt(grown, present);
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
            Store grown = NewStore(present);
            T* const to = ValuesOf(grown, present);
            T* const from = Values();
            for (std::uint64_t rest = m_present; rest != 0; rest &= rest - 1) {
                const int slot = std::countr_zero(rest);
                to[static_cast<size_t>(CountSetBits(present & (Bit(slot) - 1)))] =
                    std::move(from[static_cast<size_t>(IndexOf(slot))]);
            }
            Adopt(grown, present);
        }
        T* const to = Values();
        for (int i = 0; i < count; ++i)
            if (IsSlot(slots[i]))
                to[static_cast<size_t>(IndexOf(slots[i]))] = values[i];
    }

    // Holds exactly the slots of `present` (bit n: slot n), with one
    // allocation at most: the values of slots held before stay, slots new
    // to it hold T() and the others are dropped.
    void Reshape(std::uint64_t present)
    {
        if (present == m_present)
            return;
        Store shaped = NewStore(present);
        T* const to = ValuesOf(shaped, present);
        T* const from = Values();
        for (std::uint64_t rest = m_present & present; rest != 0; rest &= rest - 1) {
            const int slot = std::countr_zero(rest);
            to[static_cast<size_t>(CountSetBits(present & (Bit(slot) - 1)))] =
                std::move(from[static_cast<size_t>(IndexOf(slot))]);
        }
        Adopt(shaped, present);
    }

    // Returns the slot to its default.
    void Remove(int slot)
    {
        if (!Has(slot))
            return;
        const int count = Count();
        const int at = IndexOf(slot);
        const std::uint64_t present = m_present & ~Bit(slot);
        Store shrunk = NewStore(present);
        T* const from = Values();
        T* const to = ValuesOf(shrunk, present);
        std::move(from, from + at, to);
        std::move(from + at + 1, from + count, to + at);
        Adopt(shrunk, present);
    }

    void Clear() { Adopt(Store{}, 0); }

    int Count() const { return CountSetBits(m_present); }
    // Whether the slot holds a value of its own.
    bool Has(int slot) const { return IsSlot(slot) && (m_present & Bit(slot)) != 0; }
    // Bit n set: slot n holds a value of its own.
    std::uint64_t Present() const { return m_present; }

private:
    // How many values fit where the block's pointer goes.
    static constexpr int kInPlace = std::is_trivially_copyable_v<T> ? int(sizeof(T*) / sizeof(T)) : 0;
    using InPlace = std::conditional_t<(kInPlace > 0), T, char>;
    // The values' block, or up to kInPlace values themselves.
    union Store {
        Store() : block(nullptr) {}
        T* block;
        InPlace values[kInPlace > 0 ? kInPlace : 1];
    };

    static bool IsSlot(int slot) { return slot >= 0 && slot < kMaxSlots; }
    static std::uint64_t Bit(int slot) { return std::uint64_t{1} << slot; }
    // Whether the values of these slots fit in place: no more than
    // kInPlace bits set (each turn clears the lowest; no count of bits, as
    // every read asks).
    static bool FitsInPlace(std::uint64_t present)
    {
        for (int i = 0; i < kInPlace; ++i)
            present &= present - 1;
        return present == 0;
    }
    static Store NewStore(std::uint64_t present)
    {
        Store store;
        if (!FitsInPlace(present))
            store.block = new T[static_cast<size_t>(CountSetBits(present))]();
        return store;
    }
    // Where the values of `present` are in a store that holds them.
    static T* ValuesOf(Store& store, std::uint64_t present)
    {
        if constexpr (kInPlace > 0) {
            if (FitsInPlace(present))
                return store.values;
        }
        return store.block;
    }

    T* Values() { return ValuesOf(m_store, m_present); }
    const T* Values() const { return ValuesOf(const_cast<Store&>(m_store), m_present); }
    // Frees the block of the values held now.
    void Release()
    {
        if (!FitsInPlace(m_present))
            delete[] m_store.block;
    }
    // Takes the store, holding the values of `present`, in place of the
    // present one.
    void Adopt(const Store& store, std::uint64_t present)
    {
        Release();
        m_store = store;
        m_present = present;
    }

    int IndexOf(int slot) const { return CountSetBits(m_present & (Bit(slot) - 1)); }

    std::uint64_t m_present = 0; // bit n set: slot n holds a value of its own
    Store m_store;               // owned; Count() values in slot order
};
