#pragma once

// A direction on the screen: an arrow key, an insert command, a drag.
enum class ScreenDirection : int {
    None = 0,
    Left = 1,
    Right = 2,
    Up = 3,
    Down = 4,
};

// A move in the tree that a screen direction makes, by the chart's
// orientation and whether the current box is listed under its parent.
enum class TreeMove : int {
    None = 0,
    PreviousSibling = 1,
    NextSibling = 2,
    Parent = 3,
    Child = 4,
};
