#include "styles/SymbolPlacement.h"

#include <algorithm>

namespace {

constexpr int kSize = 9;
constexpr int kOutsideGap = 10; // from the box edge to the far side of a square before it
constexpr int kAfterGap = 2;    // from the box edge to a square after it
constexpr int kInsideStep = 10; // from one symbol of a row to the next

// The start, centre or end of a side running from `low` to `high`.
int AlongSide(int slot, int low, int high)
{
    switch (slot) {
    case 0:
        return low;
    case 1:
        return (low + high - 8) / 2;
    default:
        return high - 8;
    }
}

} // namespace

SymbolRect PlaceSymbolRect(int position, const SymbolRect& box)
{
    int left = 0;
    int top = 0;
    if (position < 0) {
        left = box.left + 2 + kInsideStep * (-position - 1);
        top = AlongSide(1, box.top, box.bottom);
    } else {
        if (position >= SymbolPosition::Count)
            position = SymbolPosition::BottomRight;
        const int side = position / 3;
        const int slot = position % 3;
        switch (side) {
        case 0: // left
            left = box.left - kOutsideGap;
            top = AlongSide(slot, box.top, box.bottom);
            break;
        case 1: // right
            left = box.right + kAfterGap;
            top = AlongSide(slot, box.top, box.bottom);
            break;
        case 2: // above
            top = box.top - kOutsideGap;
            left = AlongSide(slot, box.left, box.right);
            break;
        default: // below
            top = box.bottom + kAfterGap;
            left = AlongSide(slot, box.left, box.right);
            break;
        }
    }
    return {left, top, left + kSize, top + kSize};
}

int SymbolReach(int position)
{
    // A row inside the box runs on past a narrow box's right edge.
    if (position < 0)
        return 2 + kInsideStep * (-position - 1) + kSize;
    return std::max(kOutsideGap, kAfterGap + kSize);
}
