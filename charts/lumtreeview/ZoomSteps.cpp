#include "charts/lumtreeview/ZoomSteps.h"

#include <algorithm>

namespace {

static_assert(ZoomChoice::FitHeight == static_cast<int>(kZoomChoices.size()));
static_assert(ZoomChoice::FitChart - ZoomChoice::FitHeight == LTZM::FITCHART - LTZM::FITHEIGHT);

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
        return ZoomChoice::FitHeight + zoom.mode - LTZM::FITHEIGHT;
    const auto fixed = std::find(kZoomChoices.begin(), kZoomChoices.end(), zoom.percent);
    return fixed != kZoomChoices.end() ? static_cast<int>(fixed - kZoomChoices.begin()) : ZoomChoice::Custom;
}

std::optional<SZoom> ZoomOfChoice(int choice, int percent)
{
    if (choice < 0 || choice > ZoomChoice::Custom)
        return std::nullopt;
    if (choice < ZoomChoice::FitHeight)
        return SZoom{LTZM::FIXED, kZoomChoices[static_cast<std::size_t>(choice)]};
    if (choice < ZoomChoice::Custom)
        return SZoom{choice - ZoomChoice::FitHeight + LTZM::FITHEIGHT, 100};
    return SZoom{LTZM::FIXED, percent};
}
