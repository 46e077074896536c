/*
 * Scans the bands in order and returns the first match, so gaps between bands give -1 and overlaps
 * go to the earlier band.
 */
#include "styles/TimebandRange.h"

namespace {
constexpr double kShiftDays = 30.0 / 86400.0;
}

int FindTimebandOfDate(std::span<const CTimebandRange> bands, const COleDateTime& date)
{
    if (!date.IsValid())
        return -1;
    const COleDateTime shifted = AddDays(date, kShiftDays);
    for (std::size_t i = 0; i < bands.size(); ++i) {
        if (bands[i].start <= shifted && shifted < bands[i].end)
            return static_cast<int>(i);
    }
    return -1;
}
