#include "charts/lumtreeview/ZoomSteps.h"

#include <algorithm>

namespace {

constexpr int kFitChoiceBase = static_cast<int>(kZoomChoices.size()); // the choice of LTZM::FITHEIGHT
constexpr int kCustomChoice = kFitChoiceBase + 3;

} // namespace

std::optional<int> ZoomInStep(int percent)
{
    const auto step =
        std::find_if(kZoomSteps.rbegin(), kZoomSteps.rend(), [&](int s) { return s > percent; });
    return step != kZoomSteps.rend() ? std::optional<int>(*step) : std::nullopt;
}

std::optional<int> ZoomOutStep(int percent)
{
    const auto step = std::find_if(kZoomSteps.begin(), kZoomSteps.end(), [&](int s) { return s < percent; });
    return step != kZoomSteps.end() ? std::optional<int>(*step) : std::nullopt;
}

int ZoomChoiceOf(const SZoom& zoom)
{
    if (zoom.mode >= LTZM::FITHEIGHT && zoom.mode <= LTZM::FITCHART)
        return kFitChoiceBase + zoom.mode - LTZM::FITHEIGHT;
    const auto fixed = std::find(kZoomChoices.begin(), kZoomChoices.end(), zoom.percent);
    return fixed != kZoomChoices.end() ? static_cast<int>(fixed - kZoomChoices.begin()) : kCustomChoice;
}

std::optional<SZoom> ZoomOfChoice(int choice, int percent)
{
    if (choice < 0 || choice > kCustomChoice)
        return std::nullopt;
    if (choice < kFitChoiceBase)
        return SZoom{LTZM::FIXED, kZoomChoices[static_cast<std::size_t>(choice)]};
    if (choice < kCustomChoice)
        return SZoom{choice - kFitChoiceBase + LTZM::FITHEIGHT, 100};
    return SZoom{LTZM::FIXED, percent};
}
