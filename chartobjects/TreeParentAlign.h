#pragma once

// Where a parent box stands over its row of children: over the first, the
// centre or the last of them; stretched as wide (high) as the row and
// centred; or surrounding the whole row, its background holding the children
// and no connector drawn.
enum class TreeParentAlign {
    First = 0,
    Centre = 1,
    Last = 2,
    Stretch = 3,
    Surround = 4,
};
