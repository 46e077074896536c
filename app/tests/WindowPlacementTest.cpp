/*
 * Checks how a stored window placement is judged, used at start and written back at close. A table
 * runs records through the two judging functions without any window. The later tests store a
 * record under "Settings" and then start the program, in that order, because the record has to be
 * there when the frame is first shown.
 */
#include "app/MainFrame.h"
#include "app/WindowPlacement.h"
#include "app/tests/AppFixture.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

// Right and bottom are one past the last pixel, so they come from the width and height, not from
// QRect::right(), which is one less: {100, 80, 800, 600} gives right 900 and bottom 680.
CWindowPlacement Record(int showCmd, int flags, QRect normal)
{
    CWindowPlacement placement;
    placement.showCmd = showCmd;
    placement.flags = flags;
    placement.left = normal.left();
    placement.top = normal.top();
    placement.right = normal.left() + normal.width();
    placement.bottom = normal.top() + normal.height();
    return placement;
}

struct PlacementCase {
    const char* name;
    CWindowPlacement placement;
    bool usable;
    // Looked at only when usable is true.
    bool maximized;
};

const QSize kScreen(1280, 1024);

// A corner on the screen is enough: -700 + 800 and -500 + 600 leave 100 by 100 pixels showing,
// while -900 + 800 ends at -100, off the left edge. Show commands 0 to 3 are accepted, and of
// these only 3 means maximised.
const PlacementCase kCases[] = {
    {"Normal", Record(1, 0, {100, 80, 800, 600}), true, false},
    {"Maximised", Record(3, 2, {100, 80, 800, 600}), true, true},
    {"PartlyOnScreen", Record(1, 0, {-700, -500, 800, 600}), true, false},
    {"MinimisedStartsNormally", Record(2, 0, {100, 80, 800, 600}), true, false},
    {"HiddenStartsNormally", Record(0, 0, {100, 80, 800, 600}), true, false},
    {"NothingStored", CWindowPlacement(), false, false},
    {"WhollyOffScreen", Record(1, 0, {2000, 1500, 800, 600}), false, false},
    {"LeftOfTheScreen", Record(3, 0, {-900, 0, 800, 600}), false, false},
    {"ShowCommandOutOfRange", Record(12, 0, {100, 80, 800, 600}), false, false},
    {"NegativeShowCommand", Record(-1, 0, {100, 80, 800, 600}), false, false},
    {"FlagsOutOfRange", Record(1, 256, {100, 80, 800, 600}), false, false},
    {"EmptyRectangle", Record(1, 0, {100, 80, 0, 0}), false, false},
};

class Placement : public ::testing::TestWithParam<PlacementCase>
{
};

TEST_P(Placement, IsUsedOnlyWhenSoundAndNeverStartsHidden)
{
    const PlacementCase& c = GetParam();
    EXPECT_EQ(IsPlacementUsable(c.placement, kScreen), c.usable);
    if (c.usable) {
        EXPECT_EQ(PlacementShowsMaximized(c.placement), c.maximized);
    }
}

// Names each case after its table entry; googletest wants such names unique, made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Cases, Placement, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

using PlacementAtStart = StartedApp;

TEST_F(PlacementAtStart, ABadRecordGivesAMaximisedWindow)
{
    // Sound in every field but its position, so only that can cause the fallback.
    CWindowPlacement offScreen = Record(1, 0, {5000, 5000, 640, 480});
    WriteWindowPlacement(QStringLiteral("Settings"), offScreen);
    Start();
    EXPECT_TRUE(GetMainFrame()->isMaximized());
    EXPECT_TRUE(GetMainFrame()->isVisible());
}

TEST_F(PlacementAtStart, AStoredMinimisedWindowStartsNormallyWhereItWas)
{
    WriteWindowPlacement(QStringLiteral("Settings"), Record(2, 0, {40, 30, 500, 400}));
    Start();
    CMainFrame* frame = GetMainFrame();
    EXPECT_FALSE(frame->isMinimized());
    EXPECT_FALSE(frame->isMaximized());
    EXPECT_TRUE(frame->isVisible());
    // The size proves that the stored rectangle was used and not a default one.
    EXPECT_EQ(frame->geometry().size(), QSize(500, 400));
}

TEST_F(PlacementAtStart, ThePlacementIsSavedWhenTheFrameCloses)
{
    WriteWindowPlacement(QStringLiteral("Settings"), Record(1, 0, {40, 30, 500, 400}));
    Start();
    // Differs from the stored 500 by 400, so a record left as it was would fail below.
    GetMainFrame()->resize(520, 410);
    GetMainFrame()->close();
    const CWindowPlacement saved = ReadWindowPlacement(QStringLiteral("Settings"));
    EXPECT_EQ(saved.showCmd, CWindowPlacement::kShowNormal);
    EXPECT_EQ(saved.NormalRect().size(), QSize(520, 410));
    // What is written at close must itself pass the check for a usable record.
    EXPECT_TRUE(IsPlacementUsable(saved, QGuiApplication::primaryScreen()->geometry().size()));
}

} // namespace
