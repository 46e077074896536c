/*
 * Condenses a task's flags, first set flag and percent complete into one key that holds a box
 * style for each border policy, and reads the styles back. OfTask takes the flag word once, has
 * three helpers pick a style each and hands the results to Pack. Part undoes Pack's shifts, and
 * the progress marks build on Part. These marks compare ranges of style numbers, so they depend on
 * the order of the BoxStyle enumeration.
 */
#include "model/fields/BorderKey.h"

#include "model/fields/FieldIds.h"
#include "model/fields/FieldKind.h"
#include "model/project/TaskFieldValues.h"

namespace {

constexpr int kPartBits = 6;
constexpr std::uint32_t kPartMask = (1u << kPartBits) - 1;
// Shift of each policy's part, by policy.
constexpr int kPartShift[] = {2 * kPartBits, kPartBits, 0};

// The flags a key reads, as bits of the record's flag word, looked up once:
// a chart's fill and a schedule's refresh ask every task they show.
struct SKeyFlags
{
    std::uint64_t external, critical, milestone;
};

const SKeyFlags& KeyFlags()
{
    static const SKeyFlags flags = [] {
        const auto bit = [](int field) {
            const int slot = CTaskFieldValues::ValueSlotOf(field, FieldKind::Flag);
            // A field without a flag slot gets an empty mask, so testing for it always fails.
            return slot >= 0 ? std::uint64_t{1} << slot : std::uint64_t{0};
        };
        return SKeyFlags{bit(FieldId::ExternalTask), bit(FieldId::Critical), bit(FieldId::Milestone)};
    }();
    return flags;
}

int CriticalPathStyle(std::uint64_t flags, bool summary)
{
    using namespace BoxStyle;
    // External is tested first and wins over summary, critical and milestone.
    if ((flags & KeyFlags().external) != 0)
        return ExternalTask;
    const bool critical = (flags & KeyFlags().critical) != 0;
    // Summary goes before milestone: a task that is both gets a summary style.
    if (summary)
        return critical ? CriticalSummary : NoncriticalSummary;
    if ((flags & KeyFlags().milestone) != 0)
        return critical ? CriticalMilestone : NoncriticalMilestone;
    return critical ? CriticalTask : NoncriticalTask;
}

int FlagStyle(const CTaskFieldValues& task, bool summary)
{
    using namespace BoxStyle;
    const int flag = task.GetFirstSetFlag(); // 1-20, 0 none
    // "Flag3" gives 9 - 1 + 3 = 11.
    if (flag > 0)
        return FirstFlag - 1 + flag;
    return summary ? NoFlagSummary : NoFlagTask;
}

int ProgressStyle(const CTaskFieldValues& task, std::uint64_t flags, bool summary)
{
    using namespace BoxStyle;
    const int percent = task.GetPercent(FieldId::PercentComplete);
    // Only exactly 100 counts as completed; any other value above 0 is in progress.
    if (summary)
        return percent <= 0 ? NotStartedSummary : percent == 100 ? CompletedSummary : InProgressSummary;
    // Milestones have no in-progress style, so 1 percent already selects the completed one.
    if ((flags & KeyFlags().milestone) != 0)
        return percent < 1 ? NotStartedMilestone : CompletedMilestone;
    return percent <= 0 ? NotStartedTask : percent == 100 ? CompletedTask : InProgressTask;
}

} // namespace

CBorderKey CBorderKey::Pack(bool summary, int criticalPath, int flags, int progress)
{
    const int parts[] = {criticalPath, flags, progress};
    std::uint32_t value = summary ? kSummaryBit : 0;
    // Masking before the shift keeps an oversized style out of its neighbour's bits and the
    // summary bit.
    for (int policy = 0; policy < BoxStyle::PolicyCount; ++policy)
        value |= (static_cast<std::uint32_t>(parts[policy]) & kPartMask) << kPartShift[policy];
    return CBorderKey(value);
}

CBorderKey CBorderKey::OfTask(const CTaskFieldValues& task, bool summary)
{
    const std::uint64_t flags = task.HeldSlots(FieldKind::Flag);
    return Pack(summary, CriticalPathStyle(flags, summary), FlagStyle(task, summary),
                ProgressStyle(task, flags, summary));
}

int CBorderKey::Part(int policy) const
{
    if (policy < 0 || policy >= BoxStyle::PolicyCount)
        policy = BoxStyle::CriticalPath;
    return static_cast<int>((m_value >> kPartShift[policy]) & kPartMask);
}

bool CBorderKey::IsStarted() const
{
    const int progress = Part(BoxStyle::Progress);
    // Styles 29 to 31 mean not started; every other part counts as started, including the 0 of key
    // 0.
    return progress < BoxStyle::NotStartedTask || progress > BoxStyle::NotStartedSummary;
}

bool CBorderKey::IsCompleted() const
{
    const int progress = Part(BoxStyle::Progress);
    return progress >= BoxStyle::CompletedTask && progress <= BoxStyle::CompletedSummary;
}
