#include "charts/lumtreeview/ZoomSteps.h"

#include <algorithm>

namespace {

constexpr int kFitChoiceBase = static_cast<int>(kZoomChoices.size()); // choice of fit mode 1
constexpr int kCustomChoice = kFitChoiceBase + 3;

} // namespace

std::optional<int> ZoomInStep(int percent)
{
    const auto step = std::find_if(kZoomSteps.rbegin(), kZoomSteps.rend(), [&](int s) { return s > percent; });
    return step != kZoomSteps.rend() ? std::optional<int>(*step) : std::nullopt;
}

std::optional<int> ZoomOutStep(int percent)
{
    const auto step = std::find_if(kZoomSteps.begin(), kZoomSteps.end(), [&](int s) { return s < percent; });
    return step != kZoomSteps.end() ? std::optional<int>(*step) : std::nullopt;
}

int ZoomChoiceOf(const SZoom& zoom)
{
    if (zoom.mode >= 1 && zoom.mode <= 3)
        return kFitChoiceBase - 1 + zoom.mode;
    const auto fixed = std::find(kZoomChoices.begin(), kZoomChoices.end(), zoom.percent);
    return fixed != kZoomChoices.end() ? static_cast<int>(fixed - kZoomChoices.begin()) : kCustomChoice;
}

std::optional<SZoom> ZoomOfChoice(int choice, int percent)
{
    if (choice < 0 || choice > kCustomChoice)
        return std::nullopt;
    if (choice < kFitChoiceBase)
        return SZoom{0, kZoomChoices[static_cast<std::size_t>(choice)]};
    if (choice < kCustomChoice)
        return SZoom{choice - kFitChoiceBase + 1, 100};
    return SZoom{0, percent};
}
