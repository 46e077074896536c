#pragma once

#include <QHashFunctions>

#include <cstdint>

// The 32-bit unique id of a task in a chart that may hold tasks of several
// projects. The low 22 bits are the task's id within its own project, the top
// 10 bits the key base of the project it comes from, as the plan's own keys
// carry it (0 for the chart's own project). Key 0x00400005 is task 5 of the
// project with key base 0x00400000; two keys belong to the same project when
// their top 10 bits agree.
//
// Edge cases: key 0 is the chart's top task, so "no task" is kNone (all bits
// set), never 0. Dependency texts may only name keys that are at least 1 as a
// signed number (`IsReferable`): neither the top task, nor none, nor a key
// with its top bit set.
class CTaskKey
{
public:
    static constexpr std::uint32_t kIdBits = 22;
    static constexpr std::uint32_t kIdMask = (1u << kIdBits) - 1; // 4194303, the largest id
    static constexpr std::uint32_t kBaseMask = ~kIdMask;
    static constexpr std::uint32_t kNone = 0xFFFFFFFFu;

    constexpr CTaskKey() = default; // none
    constexpr explicit CTaskKey(std::uint32_t value) : m_value(value) {}
    // The key of task id in the project of keyBase (the base's low bits and
    // the id's high bits are dropped).
    static constexpr CTaskKey FromParts(std::uint32_t keyBase, std::uint32_t id)
    {
        return CTaskKey((keyBase & kBaseMask) | (id & kIdMask));
    }
    static constexpr CTaskKey None() { return CTaskKey(); }

    constexpr std::uint32_t Value() const { return m_value; }
    constexpr std::uint32_t Id() const { return m_value & kIdMask; }
    constexpr std::uint32_t KeyBase() const { return m_value & kBaseMask; }
    // The project part: the top 10 bits as a number 0-1023.
    constexpr std::uint32_t ProjectPart() const { return m_value >> kIdBits; }
    constexpr bool IsNone() const { return m_value == kNone; }
    constexpr bool IsReferable() const { return static_cast<std::int32_t>(m_value) >= 1; }
    constexpr bool SameProject(CTaskKey other) const { return ((m_value ^ other.m_value) >> kIdBits) == 0; }
    // The key of another task of the same project.
    constexpr CTaskKey WithId(std::uint32_t id) const { return FromParts(m_value, id); }

    friend constexpr bool operator==(CTaskKey a, CTaskKey b) { return a.m_value == b.m_value; }
    friend constexpr bool operator!=(CTaskKey a, CTaskKey b) { return a.m_value != b.m_value; }
    friend constexpr bool operator<(CTaskKey a, CTaskKey b) { return a.m_value < b.m_value; }

private:
    std::uint32_t m_value = kNone;
};

inline size_t qHash(CTaskKey key, size_t seed = 0) noexcept
{
    return qHash(key.Value(), seed);
}
