#pragma once

// Where a chart stands on its pages along one axis. Page layouts keep it as
// a code, saved as it is: 1 the near edge (left or top), 2 the far edge
// (right or bottom); any other code centres the chart.
enum class PagePlacement { Centred = 0, Near = 1, Far = 2 };

constexpr PagePlacement PagePlacementOf(int code)
{
    if (code == static_cast<int>(PagePlacement::Near))
        return PagePlacement::Near;
    if (code == static_cast<int>(PagePlacement::Far))
        return PagePlacement::Far;
    return PagePlacement::Centred;
}

constexpr int PlacementCode(PagePlacement placement)
{
    return static_cast<int>(placement);
}

// Where a length of `size` starts in `room` under a placement code.
constexpr int PlacedOffset(int code, int room, int size)
{
    switch (PagePlacementOf(code)) {
    case PagePlacement::Near:
        return 0;
    case PagePlacement::Far:
        return room - size;
    case PagePlacement::Centred:
        break;
    }
    return (room - size) / 2;
}
