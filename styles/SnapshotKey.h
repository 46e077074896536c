#pragma once

#include <cstdint>

// The key under which an undoable action keeps snapshots of view styles:
// the state before its change under its key, the state after it under
// the key's successor (After()). A "Format Chart" action that allocated
// key 6 reinstates 6 on Undo and 7 on Redo.
//
// Keys come from one counter that steps by two and never wraps, so the
// pairs of two actions never meet. Key 0 is none; Allocate never gives it.
class CSnapshotKey
{
public:
    constexpr CSnapshotKey() = default; // none
    constexpr explicit CSnapshotKey(std::uint64_t value) : m_value(value) {}
    // A fresh even key for a new action.
    static CSnapshotKey Allocate();

    constexpr std::uint64_t Value() const { return m_value; }
    constexpr bool IsNone() const { return m_value == 0; }
    // The key of the state after the change.
    constexpr CSnapshotKey After() const { return CSnapshotKey(m_value + 1); }

    friend constexpr bool operator==(CSnapshotKey a, CSnapshotKey b) { return a.m_value == b.m_value; }
    friend constexpr bool operator!=(CSnapshotKey a, CSnapshotKey b) { return a.m_value != b.m_value; }

private:
    std::uint64_t m_value = 0;
};
