/*
 * Checks that AfxMessageBox and UiServices() reach a CRecordingUiServices while one is in scope,
 * and a console service when none is. The recorder keeps the boxes and hands out prepared answers,
 * while a CMessageWatch only tells whether a box was shown. The last test checks string lookup by
 * id.
 */
#include "platform/UiServices.h"
#include "platform/StringTable.h"

#include <gtest/gtest.h>

namespace {

TEST(UiServices, RecordingServiceSeesMessagesAndAnswers)
{
    CRecordingUiServices ui;
    // One answer for two boxes: the first takes YES, and the second, with none left, gets OK.
    ui.answers = {ID::YES};
    EXPECT_EQ(AfxMessageBox(112, MB::YESNO), ID::YES);
    EXPECT_EQ(AfxMessageBox(QStringLiteral("second"), MB::OKCANCEL), ID::OK);
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[0].text, QStringLiteral("Invalid Duration"));
    EXPECT_EQ(ui.messages[1].type, MB::OKCANCEL);
    {
        CWaitCursor wait;
        CWaitCursor nested;
        EXPECT_EQ(ui.waitCursorDepth, 2);
    }
    EXPECT_EQ(ui.waitCursorDepth, 0);
}

TEST(UiServices, ConsoleServiceNeverAnswersYes)
{
    ASSERT_EQ(&UiServices(), &UiServices());
    // No recorder lives in this test, so each box gets its declining answer.
    EXPECT_EQ(UiServices().MessageBox(QStringLiteral("Save changes?"), MB::YESNO), ID::NO);
    EXPECT_EQ(UiServices().MessageBox(QStringLiteral("Go on?"), MB::OKCANCEL), ID::CANCEL);
}

TEST(UiServices, AMessageWatchSeesTheBoxesShownWhileItLives)
{
    CRecordingUiServices ui;
    AfxMessageBox(QStringLiteral("before"));
    // Starts after the first box, so only the one shown in the inner scope may turn it true.
    const CMessageWatch outer;
    EXPECT_FALSE(outer.AnyShown()) << "a box shown before the watch";
    {
        const CMessageWatch inner;
        ui.answers = {ID::YES};
        UiServices().SetStatusText(QStringLiteral("Saving"));
        EXPECT_FALSE(inner.AnyShown()) << "status texts are no message boxes";
        EXPECT_EQ(AfxMessageBox(QStringLiteral("inside"), MB::YESNO), ID::YES) << "answered as ever";
        EXPECT_TRUE(inner.AnyShown());
    }
    EXPECT_TRUE(outer.AnyShown());
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[1].text, QStringLiteral("inside"));
    EXPECT_EQ(ui.statusTexts, std::vector<QString>{QStringLiteral("Saving")});
}

TEST(StringTable, KnownAndUnknownIds)
{
    EXPECT_EQ(LoadResourceString(106), QStringLiteral("Invalid Date or Time"));
    EXPECT_TRUE(LoadResourceString(1).isEmpty());
}

} // namespace
