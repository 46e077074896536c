#pragma once

#include <cstdint>

// Basic values of the chart control's message interface.
//
// A message carries two parameters and answers one result, as a window
// message does: wParam is an unsigned machine word, lParam and the result
// are signed machine words, so a pointer fits in either. Item handles are
// 32-bit values that the control issues; a handle travelling in lParam is
// taken from its low 32 bits, so 0xFFFF0000 and -65536 name the same thing.

using LtWParam = std::uintptr_t;
using LtLParam = std::intptr_t;
using LtResult = std::intptr_t;

// An item handle; 0 is "no item".
using LumTreeHandle = std::uint32_t;

// Pseudo-handles of the insert record and of "delete all".
constexpr LumTreeHandle LTI_ROOT = 0xFFFF0000u; // parent: the top level; also "every item"
constexpr LumTreeHandle LTI_LAST = 0xFFFF0002u; // insert after: after the last child
constexpr LumTreeHandle LTI_FIRST = 0xFFFF0001u; // insert after: before the first child

// Colours are RGB with red in the low byte (0x0000FF is red).
using LtColor = std::int32_t;
constexpr LtColor LT_COLOR_NONE = -1;                                      // nothing is painted
constexpr LtColor LT_COLOR_DEFAULT = static_cast<LtColor>(0xFF000000u);   // the control's own choice

// Chart units per inch: chart lengths are twips.
constexpr int LT_UNITS_PER_INCH = 1440;

constexpr LumTreeHandle HandleFromParam(LtLParam value)
{
    return static_cast<LumTreeHandle>(static_cast<std::uintptr_t>(value) & 0xFFFFFFFFu);
}

// A rectangle as the records carry it: right and bottom are exclusive.
struct LumTreeRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
};

struct LumTreePoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
};
