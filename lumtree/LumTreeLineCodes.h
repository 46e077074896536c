#pragma once

#include <cstdint>

// The closed sets of codes the connector and dependency line records carry,
// each the record's 32-bit number, so a code converts exactly to and from
// the number a style stores (static_cast both ways).

// How a parent's connector reaches its children: None (or a number outside
// the set) draws no connector; DropStem drops a stem to a bar over the
// children and a stem from the bar into each; Diagonal runs straight to
// each child; DiagonalStem drops the parent's stem to the bar, then runs
// straight; Independent gives each child a stem of its own above it.
enum class LtConnectorPath : std::int32_t {
    None = 0,
    DropStem = 1,
    Diagonal = 2,
    DiagonalStem = 3,
    Independent = 4,
};

// How a line turns its corners: square, cut across, or rounded; any other
// number is square.
enum class LtCornerStyle : std::int32_t { RightAngle = 0, Diagonal = 1, Curve = 2 };

// The head at a line's end: none, then each shape followed by its hollow
// ("off") form, filled with white. A number past the last draws no head.
enum class LtArrowHead : std::int32_t {
    None = 0,
    Circle = 1,
    OffCircle = 2,
    Square = 3,
    OffSquare = 4,
    RotatedSquare = 5,
    OffRotatedSquare = 6,
    SquareDiamond = 7,
    OffSquareDiamond = 8,
    Outline = 9,
    OffOutline = 10,
    Thin = 11,
    OffThin = 12,
    Fat = 13,
    OffFat = 14,
    Delta = 15,
    OffDelta = 16,
    Diamond = 17,
    OffDiamond = 18,
};
