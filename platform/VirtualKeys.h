#pragma once

// Key codes that views, the grid and the entry field pass between them:
// the virtual-key numbers of the keys the program handles itself.
enum : int {
    VK_LBUTTON = 1,
    VK_TAB = 9,
    VK_RETURN = 13,
    VK_ESCAPE = 27,
    VK_PRIOR = 33,
    VK_NEXT = 34,
    VK_END = 35,
    VK_HOME = 36,
    VK_LEFT = 37,
    VK_UP = 38,
    VK_RIGHT = 39,
    VK_DOWN = 40,
    VK_DELETE = 46,
    VK_F2 = 113,
};
