#pragma once

#include "charts/networklayout/NetworkPlacement.h"

#include <cstdint>

// Generated layout inputs of given shapes, for the layout's property tests
// and its benchmark. Tasks run one day each from day 1000.
namespace netlayout {

enum class ESampleShape {
    Chain,     // each task follows the one before (finish-to-start)
    FanIn,     // 300 predecessors (or fewer) link to one closing milestone, the rest unlinked
    Unlinked,  // no links
    Banded,    // grouped by summaries of 10 and banded by weeks; chains inside each group
    Generated, // summaries of 10, two finish-to-start links per task to earlier tasks
};

// A project of count tasks of the shape; seed varies dates and links.
SLayoutInput MakeSampleNetwork(ESampleShape shape, int count, std::uint32_t seed);

} // namespace netlayout
