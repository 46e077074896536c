/*
 * Checks the zoom rules as plain function calls, without a chart window. One test takes
 * percentages through a step in and a step out; the other turns a zoom into a dialog choice and
 * back, then tries choices outside that round trip.
 */
#include "charts/lumtreeview/ZoomSteps.h"

#include <gtest/gtest.h>

namespace {

struct StepCase
{
    const char* name;
    int percent;
    std::optional<int> in;
    std::optional<int> out;
};

// The percentage need not be a step itself: 37 goes in to 50 and out to 25, and 300 goes out to
// 200. std::nullopt expects no step in that direction.
TEST(ZoomSteps, InAndOutWalkTheTable)
{
    const StepCase cases[] = {
        {"between steps", 110, 125, 100},
        {"on a step", 100, 125, 75},
        {"largest step: no Zoom In", 200, std::nullopt, 150},
        {"smallest step: no Zoom Out", 10, 15, std::nullopt},
        {"above the table", 300, std::nullopt, 200},
        {"below the table", 5, 10, std::nullopt},
        {"fit percentage", 37, 50, 25},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ZoomInStep(c.percent), c.in);
        EXPECT_EQ(ZoomOutStep(c.percent), c.out);
    }
}

TEST(ZoomSteps, DialogChoices)
{
    struct ChoiceCase
    {
        const char* name;
        SZoom zoom;
        int choice;
    };
    const ChoiceCase cases[] = {
        {"fixed 200", {LTZM::FIXED, 200}, ZoomChoice::Percent200},
        {"fixed 25", {LTZM::FIXED, 25}, ZoomChoice::Percent25},
        {"fit height", {LTZM::FITHEIGHT, 100}, ZoomChoice::FitHeight},
        {"fit chart", {LTZM::FITCHART, 100}, ZoomChoice::FitChart},
        {"own percentage", {LTZM::FIXED, 110}, ZoomChoice::Custom},
    };
    for (const ChoiceCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ZoomChoiceOf(c.zoom), c.choice);
        // The percentage is handed back in because Custom carries none of its own: 110 must return
        // as 110.
        EXPECT_EQ(ZoomOfChoice(c.choice, c.zoom.percent), c.zoom);
    }
    EXPECT_EQ(ZoomOfChoice(ZoomChoice::Percent75, 33),
              (SZoom{LTZM::FIXED, 75})); // a fixed choice ignores the percentage
    EXPECT_FALSE(ZoomOfChoice(ZoomChoice::Custom + 1, 100));
    EXPECT_FALSE(ZoomOfChoice(-1, 100));
}

} // namespace
