#include "styles/SymbolPlacement.h"

#include <algorithm>

namespace {

constexpr int kSize = 9;
constexpr int kOutsideGap = 10; // from the box edge to the far side of a square before it
constexpr int kAfterGap = 2;    // from the box edge to a square after it
constexpr int kInsideStep = 10; // from one symbol of a row to the next

// The sides in the order of SymbolPosition, three positions each: at the
// start, the centre and the end of the side.
enum class SymbolSide { Left, Right, Above, Below };
enum class SymbolSlot { Start, Centre, End };
constexpr int kPositionsPerSide = 3;
static_assert(SymbolPosition::RightTop == kPositionsPerSide &&
              SymbolPosition::Count == 4 * kPositionsPerSide);

// The start, centre or end of a side running from `low` to `high`.
int AlongSide(SymbolSlot slot, int low, int high)
{
    switch (slot) {
    case SymbolSlot::Start:
        return low;
    case SymbolSlot::Centre:
        return (low + high - 8) / 2;
    case SymbolSlot::End:
        break;
    }
    return high - 8;
}

} // namespace

SymbolRect PlaceSymbolRect(int position, const SymbolRect& box)
{
    int left = 0;
    int top = 0;
    if (position < 0) {
        left = box.left + 2 + kInsideStep * (-position - 1);
        top = AlongSide(SymbolSlot::Centre, box.top, box.bottom);
    } else {
        if (position >= SymbolPosition::Count)
            position = SymbolPosition::BottomRight;
        const auto side = static_cast<SymbolSide>(position / kPositionsPerSide);
        const auto slot = static_cast<SymbolSlot>(position % kPositionsPerSide);
        switch (side) {
        case SymbolSide::Left:
            left = box.left - kOutsideGap;
            top = AlongSide(slot, box.top, box.bottom);
            break;
        case SymbolSide::Right:
            left = box.right + kAfterGap;
            top = AlongSide(slot, box.top, box.bottom);
            break;
        case SymbolSide::Above:
            top = box.top - kOutsideGap;
            left = AlongSide(slot, box.left, box.right);
            break;
        case SymbolSide::Below:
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
