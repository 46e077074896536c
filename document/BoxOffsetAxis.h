#pragma once

// Which of a tree box's two offsets "Position Box" moves: along its
// siblings, or along its level (which frees the box from its row). The
// numbers travel in the BoxMoved hint's count.
enum class BoxOffsetAxis : int {
    Sibling = 0,
    Level = 2,
};
