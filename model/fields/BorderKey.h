#pragma once

#include "model/fields/BoxStyles.h"
#include "model/fields/ChartBoxKind.h"

#include <cstdint>

class CTaskFieldValues;

// The per-task word that names a task's box style under each border
// policy: bit 31 is set for a summary task, bits 12-17 hold its
// "criticalpath" style (0-6), bits 6-11 its "flags" style (7-28) and bits
// 0-5 its "progress" style (29-36). A critical summary with "Flag3" set,
// half done, is 0x80000000 | 2 << 12 | 11 << 6 | 33.
//
// Key 0 (a record not yet charted) names style 0 under every policy.
class CBorderKey
{
public:
    constexpr CBorderKey() = default;
    constexpr explicit CBorderKey(std::uint32_t value) : m_value(value) {}
    // Each part is kept to its 6 bits.
    static CBorderKey Pack(bool summary, int criticalPath, int flags, int progress);
    // The key of a task from its "External Task", "Critical", "Milestone",
    // first set flag and "% Complete".
    static CBorderKey OfTask(const CTaskFieldValues& task, bool summary);

    constexpr std::uint32_t Value() const { return m_value; }
    constexpr bool IsSummary() const { return (m_value & kSummaryBit) != 0; }
    constexpr ChartBox::Kind BoxKind() const
    {
        return IsSummary() ? ChartBox::SummaryKind : ChartBox::TaskKind;
    }
    // The style the policy selects; the "criticalpath" part for an unknown policy.
    int Part(int policy) const;
    // The progress marks of a chart box, from the "progress" part.
    bool IsStarted() const;
    bool IsCompleted() const;

    constexpr bool operator==(const CBorderKey&) const = default;

private:
    static constexpr std::uint32_t kSummaryBit = 0x80000000u;
    std::uint32_t m_value = 0;
};
