#pragma once

// Which way a tree grows from its root. A stored value outside the four is
// kept as it came: layout reads it as its nearest end, connection points as
// the box's centre.

#include <algorithm>

enum class TreeOrientation : int {
    Down = 0,
    Up = 1,
    Right = 2,
    Left = 3,
};

// Children below or above: their rows run across.
inline bool GrowsVertically(TreeOrientation o)
{
    return o == TreeOrientation::Down || o == TreeOrientation::Up;
}

inline bool IsTreeOrientation(TreeOrientation o)
{
    return o >= TreeOrientation::Down && o <= TreeOrientation::Left;
}

inline TreeOrientation ClampedOrientation(TreeOrientation o)
{
    return std::clamp(o, TreeOrientation::Down, TreeOrientation::Left);
}
