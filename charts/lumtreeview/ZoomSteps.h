#pragma once

#include "lumtree/LumTreeMessages.h"

#include <array>
#include <optional>

// The zoom percentages of the chart views. Zoom In and Zoom Out walk the
// steps: from 110 % Zoom In goes to 125 % and Zoom Out to 100 %; a
// percentage between steps (a fit mode's, a typed one) steps to the next
// one in the table.
inline constexpr std::array<int, 10> kZoomSteps = {200, 150, 125, 100, 75, 50, 25, 20, 15, 10};
// The fixed choices of the Zoom dialog and of the context menu, in choice order.
inline constexpr std::array<int, 5> kZoomChoices = {200, 100, 75, 50, 25};

// The first step larger than percent; none at 200 % and above.
std::optional<int> ZoomInStep(int percent);
// The first step smaller than percent; none at 10 % and below.
std::optional<int> ZoomOutStep(int percent);

// A zoom as the control takes it: an LTZM mode, with the percentage of a
// fixed zoom (the fit modes with 100).
struct SZoom
{
    int mode = LTZM::FIXED;
    int percent = 100;
    bool operator==(const SZoom&) const = default;
};

// The Zoom dialog's choices: the fixed percentages in the order of
// kZoomChoices, the fit modes, and a percentage of the user's own.
namespace ZoomChoice {
constexpr int Percent200 = 0, Percent100 = 1, Percent75 = 2, Percent50 = 3, Percent25 = 4;
constexpr int FitHeight = 5, FitWidth = 6, FitChart = 7, Custom = 8;
} // namespace ZoomChoice

// The Zoom dialog's choice for a zoom.
int ZoomChoiceOf(const SZoom& zoom);
// The zoom of a dialog choice; the percentage counts for Custom only.
// None for a choice outside them.
std::optional<SZoom> ZoomOfChoice(int choice, int percent);
