#pragma once

// How a run of sibling boxes stands under its parent: across the page, listed
// down a stem on the near or the far side, or split into two such lists, one
// each side. The layout's stand-in for a whole listed run has a mode of its
// own, so that it never joins the run next to it.
enum class TreeListMode {
    Across = 0,
    StemNear = 1,
    StemFar = 2,
    TwoColumns = 3,
    RunStandIn = 4,
};
