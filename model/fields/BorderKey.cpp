#include "model/fields/BorderKey.h"

#include "model/fields/FieldIds.h"
#include "model/project/TaskFieldValues.h"

namespace {

constexpr int kPartBits = 6;
constexpr std::uint32_t kPartMask = (1u << kPartBits) - 1;
// Shift of each policy's part, by policy.
constexpr int kPartShift[] = {2 * kPartBits, kPartBits, 0};

int CriticalPathStyle(const CTaskFieldValues& task, bool summary)
{
    using namespace BoxStyle;
    if (task.GetFlag(FieldId::ExternalTask))
        return ExternalTask;
    const bool critical = task.GetFlag(FieldId::Critical);
    if (summary)
        return critical ? CriticalSummary : NoncriticalSummary;
    if (task.GetFlag(FieldId::Milestone))
        return critical ? CriticalMilestone : NoncriticalMilestone;
    return critical ? CriticalTask : NoncriticalTask;
}

int FlagStyle(const CTaskFieldValues& task, bool summary)
{
    using namespace BoxStyle;
    const int flag = task.GetFirstSetFlag(); // 1-20, 0 none
    if (flag > 0)
        return FirstFlag - 1 + flag;
    return summary ? NoFlagSummary : NoFlagTask;
}

int ProgressStyle(const CTaskFieldValues& task, bool summary)
{
    using namespace BoxStyle;
    const int percent = task.GetPercent(FieldId::PercentComplete);
    if (summary)
        return percent <= 0 ? NotStartedSummary : percent == 100 ? CompletedSummary : InProgressSummary;
    if (task.GetFlag(FieldId::Milestone))
        return percent < 1 ? NotStartedMilestone : CompletedMilestone;
    return percent <= 0 ? NotStartedTask : percent == 100 ? CompletedTask : InProgressTask;
}

} // namespace

CBorderKey CBorderKey::Pack(bool summary, int criticalPath, int flags, int progress)
{
    const int parts[] = {criticalPath, flags, progress};
    std::uint32_t value = summary ? kSummaryBit : 0;
    for (int policy = 0; policy < BoxStyle::PolicyCount; ++policy)
        value |= (static_cast<std::uint32_t>(parts[policy]) & kPartMask) << kPartShift[policy];
    return CBorderKey(value);
}

CBorderKey CBorderKey::OfTask(const CTaskFieldValues& task, bool summary)
{
    return Pack(summary, CriticalPathStyle(task, summary), FlagStyle(task, summary), ProgressStyle(task, summary));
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
    return progress < BoxStyle::NotStartedTask || progress > BoxStyle::NotStartedSummary;
}

bool CBorderKey::IsCompleted() const
{
    const int progress = Part(BoxStyle::Progress);
    return progress >= BoxStyle::CompletedTask && progress <= BoxStyle::CompletedSummary;
}
