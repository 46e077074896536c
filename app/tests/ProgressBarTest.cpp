#include "app/MainFrame.h"
#include "app/ProgressBar.h"
#include "app/tests/AppFixture.h"

#include <QStatusTipEvent>

namespace {

struct LayoutCase {
    const char* name;
    QRect pane;
    int textWidth;
    int spaceWidth;
    int percent;
    QRect bar;
};

const LayoutCase kLayouts[] = {
    // No text: from the pane's left edge, 40 % of its width; a tenth of the
    // height off at the top and at the bottom.
    {"NoText", {0, 0, 500, 20}, 0, 4, 40, {0, 2, 200, 16}},
    // Text: it and two margins of two spaces each come first.
    {"Text", {10, 0, 500, 20}, 84, 4, 40, {10 + 84 + 16, 2, 160, 16}},
    {"WholeWidth", {0, 0, 300, 30}, 0, 3, 100, {0, 3, 300, 24}},
    {"NoWidth", {0, 0, 300, 30}, 0, 3, 0, {0, 3, 0, 24}},
    // The share is truncated: (100 - 33) * 301 / 100 = 201.67 → 201 off.
    {"Truncated", {0, 0, 301, 10}, 0, 2, 33, {0, 1, 100, 8}},
    // A text wider than the pane leaves no room, never a negative width.
    {"TextWiderThanPane", {0, 0, 100, 20}, 200, 4, 40, {216, 2, 0, 16}},
};

class ProgressLayout : public ::testing::TestWithParam<LayoutCase>
{
};

TEST_P(ProgressLayout, BarFollowsItsTextInThePane)
{
    const LayoutCase& c = GetParam();
    EXPECT_EQ(ProgressBarRect(c.pane, c.textWidth, c.spaceWidth, c.percent), c.bar);
}

INSTANTIATE_TEST_SUITE_P(Cases, ProgressLayout, ::testing::ValuesIn(kLayouts),
                         [](const auto& info) { return std::string(info.param.name); });

using StatusServices = StartedApp;

TEST_F(StatusServices, ALongOperationReportsThroughTextAndBar)
{
    Start();
    CMainFrame* frame = GetMainFrame();
    CProgressBar& bar = frame->ProgressBar();
    ASSERT_TRUE(bar.IsCreated());
    EXPECT_TRUE(bar.isHidden());

    UiServices().SetStatusText(QStringLiteral("Positioning boxes"));
    EXPECT_EQ(frame->PaneText(CMainFrame::kTextPane), QStringLiteral("Positioning boxes"));
    UiServices().ProgressSetRange(0, 50, 1);
    UiServices().ProgressSetPos(0);
    EXPECT_FALSE(bar.isHidden());
    UiServices().ProgressSetText(QStringLiteral("Opening 'plan.vok'"));
    EXPECT_EQ(frame->PaneText(CMainFrame::kTextPane), QStringLiteral("Opening 'plan.vok'"));
    EXPECT_GT(bar.geometry().left(), 0); // after the text
    UiServices().ProgressOffsetPos(60);
    EXPECT_EQ(bar.value(), 50); // kept in range
    UiServices().ProgressClear();
    EXPECT_TRUE(bar.isHidden());
    EXPECT_EQ(frame->PaneText(CMainFrame::kTextPane), QStringLiteral("Ready"));
    UiServices().SetStatusText(QString());
    EXPECT_EQ(frame->PaneText(CMainFrame::kTextPane), QStringLiteral("Ready"));
}

TEST_F(StatusServices, TheStoredMessageIsTheIdleTextUntilCleared)
{
    Start();
    CMainFrame* frame = GetMainFrame();
    frame->SetMessageTextIfChanged(QStringLiteral("12 Tasks selected"));
    EXPECT_EQ(frame->PaneText(CMainFrame::kTextPane), QStringLiteral("12 Tasks selected"));
    EXPECT_EQ(frame->GetMessageString(), QStringLiteral("12 Tasks selected"));
    // Fly-by help shows over it and gives way to it again.
    QStatusTipEvent flyBy(QStringLiteral("Create a new chart"));
    QCoreApplication::sendEvent(frame, &flyBy);
    EXPECT_EQ(frame->PaneText(CMainFrame::kTextPane), QStringLiteral("Create a new chart"));
    QStatusTipEvent gone{QString()};
    QCoreApplication::sendEvent(frame, &gone);
    EXPECT_EQ(frame->PaneText(CMainFrame::kTextPane), QStringLiteral("12 Tasks selected"));
    frame->SetMessageTextIfChanged(QString());
    EXPECT_EQ(frame->PaneText(CMainFrame::kTextPane), QStringLiteral("Ready"));
}

} // namespace
