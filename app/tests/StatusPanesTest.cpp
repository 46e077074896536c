#include "app/MainFrame.h"
#include "app/tests/AppFixture.h"
#include "platform/InstalledService.h"
#include "platform/KeyLocks.h"

namespace {

using StatusPanes = AppEnvironment;

// The frame's idle update, which refreshes the panes, on demand.
class CIdleFrame : public CMainFrame
{
public:
    using CMainFrame::OnIdle;
};

// The caps, num and scroll lock panes follow the lock keys: their text
// while the lock is on, empty while it is off.
TEST_F(StatusPanes, LockKeyPanesFollowTheLocks)
{
    SKeyLocks locks;
    KeyLockReader reader = [&] { return locks; };
    CServiceScope<KeyLockReader> reading(SetKeyLockReader, &reader);
    CIdleFrame frame;
    ASSERT_TRUE(frame.LoadFrame());
    constexpr int kCaps = 4, kNum = 5, kScroll = 6; // after the text, tasks, zoom and link panes
    frame.OnIdle();
    for (int pane : {kCaps, kNum, kScroll})
        EXPECT_TRUE(frame.PaneText(pane).isEmpty()) << pane;
    locks.caps = true;
    locks.scroll = true;
    frame.OnIdle();
    EXPECT_EQ(frame.PaneText(kCaps), QStringLiteral("CAP"));
    EXPECT_TRUE(frame.PaneText(kNum).isEmpty());
    EXPECT_EQ(frame.PaneText(kScroll), QStringLiteral("SCRL"));
    locks = {false, true, false};
    frame.OnIdle();
    EXPECT_TRUE(frame.PaneText(kCaps).isEmpty());
    EXPECT_EQ(frame.PaneText(kNum), QStringLiteral("NUM"));
}

// A blank status text returns to the idle text, which is the message the
// document stored last while there is one.
TEST_F(StatusPanes, ABlankStatusTextShowsTheStoredMessage)
{
    CMainFrame frame;
    ASSERT_TRUE(frame.LoadFrame());
    frame.SetStatusText({});
    EXPECT_EQ(frame.PaneText(CMainFrame::kTextPane), QStringLiteral("Ready"));
    frame.SetMessageTextIfChanged(QStringLiteral("12 Tasks linked"));
    frame.SetStatusText(QStringLiteral("Saving 'plan.vok'"));
    EXPECT_EQ(frame.PaneText(CMainFrame::kTextPane), QStringLiteral("Saving 'plan.vok'"));
    frame.SetStatusText({});
    EXPECT_EQ(frame.PaneText(CMainFrame::kTextPane), QStringLiteral("12 Tasks linked"));
    frame.SetMessageTextIfChanged({});
    frame.SetStatusText({});
    EXPECT_EQ(frame.PaneText(CMainFrame::kTextPane), QStringLiteral("Ready"));
}

} // namespace
