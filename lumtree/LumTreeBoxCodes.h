#pragma once

#include <cstddef>
#include <cstdint>

// The closed sets of codes a box's records carry: the border's shape and
// its shadow's direction, the ornament on each side, how a cell lays out
// its text, where it aligns it and which edge its percentage bar grows
// from. Each is the record's 32-bit number, so a code converts exactly to
// and from the number a style stores (static_cast both ways); a number
// outside the set is kept as it came and drawn as each type says.

// The sides of a box or of a cell. Edges are kept in arrays indexed by the
// side's number, an edge record's part code is that number + 1, and view
// files name them "top", "left", "bottom", "right" in this order.
enum class LtSide : std::int32_t { Top = 0, Left = 1, Bottom = 2, Right = 3 };

inline constexpr LtSide kLtSides[] = {LtSide::Top, LtSide::Left, LtSide::Bottom, LtSide::Right};

constexpr std::size_t SideIndex(LtSide side)
{
    return static_cast<std::size_t>(side);
}

// The part code of a side's edge record (LTM_GETITEMEDGE), and back.
constexpr std::int32_t EdgePartOf(LtSide side)
{
    return static_cast<std::int32_t>(side) + 1;
}
constexpr LtSide SideOfEdgePart(std::int32_t part)
{
    return static_cast<LtSide>(part - 1);
}

// The outline of a box; a number outside the set draws a rectangle.
enum class LtBoxShape : std::int32_t {
    Rectangle = 0,
    CurvedRectangle = 1,
    Ellipse = 2,
    DoubleRectangle = 3,
    DoubleCurvedRectangle = 4,
};

// True for the shapes drawn as two outlines with a band between them.
constexpr bool IsDoubleShape(LtBoxShape shape)
{
    return shape == LtBoxShape::DoubleRectangle || shape == LtBoxShape::DoubleCurvedRectangle;
}

// Where a box's shadow falls; None, or a number outside the set, casts none.
enum class LtShadowDirection : std::int32_t {
    None = 0,
    BottomLeft = 1,
    BottomRight = 2,
    TopLeft = 3,
    TopRight = 4,
};

// The ornament standing out from one side of a box; None (or a negative
// number) draws nothing, a number past SplitCracker draws a cracker.
enum class LtEdgeShape : std::int32_t {
    None = 0,
    Rectangle = 1,
    CurvedRectangle = 2,
    Curve = 3,
    Fillet = 4,
    Triangle = 5,
    RisingSlope = 6,
    FallingSlope = 7,
    Cracker = 8,
    SplitCracker = 9,
};

// How a cell shows its text: one line cut to the cell's character length,
// lines wrapped at that length, or one line running on across the empty
// cells after it.
enum class LtCellType : std::int32_t {
    Text = 0,
    WrappedText = 1,
    SpanningText = 2,
};

// Where a cell's text sits along one axis of its cell: Start is the left
// across and the top down, End the right across and the bottom down; any
// other number centres it. Both axes store the same numbers.
enum class LtAlign : std::int32_t { Start = 0, Centre = 1, End = 2 };

// The edge of its cell a percentage bar grows from; any other number grows
// it from the left.
enum class LtBarEdge : std::int32_t { Top = 0, Left = 1, Bottom = 2, Right = 3 };
