#include "model/calendar/DateArithmetic.h"

#include "model/format/TimeUnit.h"

#include <algorithm>

namespace {

constexpr long long kMinutesPerDay = 1440;

// A unit is either a fixed number of minutes or a number of months.
struct UnitStep {
    long long minutes;
    int months;
};

const UnitStep kUnitSteps[TimeUnit::Count] = {
    {1, 0},                       // minute
    {60, 0},                      // hour
    {kMinutesPerDay, 0},          // day
    {7 * kMinutesPerDay, 0},      // week: the day is kept, only the time is cut
    {0, 1},                       // month
    {0, 3},                       // quarter
    {0, 6},                       // half year
    {0, 12},                      // year
};

long long FloorDiv(long long a, long long b)
{
    return a / b - (a % b != 0 && (a < 0) != (b < 0));
}

COleDateTime FromMinutes(long long minutes)
{
    const long long days = FloorDiv(minutes, kMinutesPerDay);
    const long long rest = minutes - days * kMinutesPerDay;
    // The time as the date constructor computes it, so that equal dates compare equal.
    return COleDateTime::FromLinearDays(static_cast<double>(days) + static_cast<double>(rest * 60) / 86400.0);
}

// Whole minutes first, so that a span of 1 day, -1 hour and 30 minutes is
// exactly 22.5 hours.
double SpanInDays(long days, int hours, int minutes)
{
    const long long span = days * kMinutesPerDay + hours * 60LL + minutes;
    return static_cast<double>(span) / kMinutesPerDay;
}

} // namespace

COleDateTime AddTimeUnits(const COleDateTime& date, int count, int unitKind)
{
    COleDateTime::Parts parts;
    if (!TimeUnit::IsValid(unitKind) || !date.GetParts(parts))
        return date;
    const UnitStep& step = kUnitSteps[unitKind];
    if (step.months == 0) {
        const long long grain = std::min(step.minutes, kMinutesPerDay);
        const long long timeOfDay = (parts.hour * 60LL + parts.minute) / grain * grain;
        const long long start =
            COleDateTime::DayNumber(parts.year, parts.month, parts.day) * kMinutesPerDay + timeOfDay;
        return FromMinutes(start + count * step.minutes);
    }
    const long long firstMonth = (parts.month - 1) / step.months * step.months;
    const long long months = parts.year * 12LL + firstMonth + static_cast<long long>(count) * step.months;
    const long long year = FloorDiv(months, 12);
    if (year < 100 || year > 9999)
        return COleDateTime::Invalid();
    return COleDateTime(static_cast<int>(year), static_cast<int>(months - year * 12) + 1, 1);
}

void AddDateTimeSpan(COleDateTime& date, long days, int hours, int minutes)
{
    date = AddDays(date, SpanInDays(days, hours, minutes));
}

void SubtractDateTimeSpan(COleDateTime& date, long days, int hours, int minutes)
{
    date = AddDays(date, -SpanInDays(days, hours, minutes));
}
