#pragma once

// The head at a line's end: none, then each figure followed by its "off"
// form. From the outline on, an off form stands its head off the box; the
// off forms before it draw as their plain ones, and the outline itself is
// drawn only in its off form, an open V. A number outside the set draws no
// head.
enum class ArrowStyle : int {
    None = 0,
    Circle = 1,
    OffCircle = 2,
    Square = 3,
    OffSquare = 4,
    TurnedSquare = 5,
    OffTurnedSquare = 6,
    Diamond = 7,
    OffDiamond = 8,
    Outline = 9,
    OffOutline = 10,
    Triangle = 11,
    OffTriangle = 12,
    WideTriangle = 13,
    OffWideTriangle = 14,
    Barbed = 15,
    OffBarbed = 16,
    LongDiamond = 17,
    OffLongDiamond = 18,
};
