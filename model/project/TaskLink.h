#pragma once

#include "model/format/PackedDuration.h"
#include "model/project/LinkType.h"
#include "model/project/TaskKey.h"

#include <cstdint>

// One dependency between two tasks: a finish-to-start link with lag -1d lets
// the successor start a day before its predecessor ends. The lag is a packed
// duration (unit code 5 is a percentage of the predecessor's duration).
// Either end may name a task that is not in the chart (a task of another
// project, or one not fetched yet).
struct CTaskLink
{
    CTaskKey predecessor;
    CTaskKey successor;
    std::int16_t type = LinkType::FinishToStart;
    std::int32_t lag = CPackedDuration(0, DurationUnit::Days).Packed();

    friend bool operator==(const CTaskLink& a, const CTaskLink& b) = default;
};
