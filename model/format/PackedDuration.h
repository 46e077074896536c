#pragma once

// The unit codes of a packed duration. Working units count working time (a
// day is hours-per-day hours); elapsed units count calendar time (a day is
// 1440 minutes). Elapsed code = working code + 6.
namespace DurationUnit {
constexpr int Minutes = 0, Hours = 1, Days = 2, Weeks = 3, Months = 4, Percent = 5;
constexpr int ElapsedMinutes = 6, ElapsedHours = 7, ElapsedDays = 8, ElapsedWeeks = 9, ElapsedMonths = 10;
constexpr int ElapsedOffset = 6;
constexpr int Count = 11; // codes 0-10; 11-15 fit the bits but name no unit

constexpr bool IsValid(int unit) { return unit >= 0 && unit < Count; }
constexpr bool IsElapsed(int unit) { return unit >= ElapsedMinutes && unit < Count; }
} // namespace DurationUnit

// A task duration or a link lag in one 32-bit value: the unit code in bits
// 0-3, an estimated flag in bit 4 (shown as a trailing "?") and a signed
// amount in bits 5-31. The amount is always minutes (whole percent for unit
// 5); the unit only says how it was typed and how it is shown, so 2 days at
// 8 hours a day is amount 960, unit 2.
//
// Edge cases: the amount is read with an arithmetic shift, so negative lags
// survive; the constructor saturates the amount at +-kMaxAmount (67108863,
// the largest amount a user may type) and stores a unit outside 0-10 as
// minutes, which keeps the amount's meaning. A packed value from elsewhere
// may still carry unit codes 11-15: readers check `DurationUnit::IsValid`.
class CPackedDuration
{
public:
    static constexpr int kMaxAmount = 67108863;

    constexpr CPackedDuration() = default; // 0 minutes
    constexpr CPackedDuration(int amount, int unit, bool estimated = false)
        : m_packed(Pack(Saturate(amount), DurationUnit::IsValid(unit) ? unit : DurationUnit::Minutes, estimated))
    {
    }
    static constexpr CPackedDuration FromPacked(int packed)
    {
        CPackedDuration duration;
        duration.m_packed = packed;
        return duration;
    }

    constexpr int Packed() const { return m_packed; }
    constexpr int Amount() const { return m_packed >> 5; }
    constexpr int Unit() const { return m_packed & 0xF; }
    constexpr bool IsEstimated() const { return (m_packed & 0x10) != 0; }
    constexpr bool HasAmount() const { return Amount() != 0; }
    constexpr bool IsElapsed() const { return DurationUnit::IsElapsed(Unit()); }

    static constexpr int Saturate(long long amount)
    {
        return amount > kMaxAmount ? kMaxAmount : amount < -kMaxAmount ? -kMaxAmount : static_cast<int>(amount);
    }

private:
    static constexpr int Pack(int amount, int unit, bool estimated)
    {
        return static_cast<int>(static_cast<unsigned>(amount) << 5) | (estimated ? 0x10 : 0) | unit;
    }

    int m_packed = 0;
};

// A minute typed in working days: the smallest positive working duration,
// with which a date is snapped to a working start or finish where no task's
// own duration is at hand.
inline constexpr CPackedDuration kWorkingSnapDuration{1, DurationUnit::Days};
