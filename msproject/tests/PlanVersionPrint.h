#pragma once

#include "model/project/PlanVersion.h"

#include <ostream>

// A version in test messages as its row number ("version 8").
inline std::ostream& operator<<(std::ostream& out, PlanVersion version)
{
    return out << "version " << PlanVersionRow(version);
}
