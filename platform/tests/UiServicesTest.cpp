#include "platform/StringTable.h"
#include "platform/UiServices.h"

#include <gtest/gtest.h>

namespace {

TEST(UiServices, RecordingServiceSeesMessagesAndAnswers)
{
    CRecordingUiServices ui;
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
    EXPECT_EQ(UiServices().MessageBox(QStringLiteral("Save changes?"), MB::YESNO), ID::NO);
    EXPECT_EQ(UiServices().MessageBox(QStringLiteral("Go on?"), MB::OKCANCEL), ID::CANCEL);
}

TEST(StringTable, KnownAndUnknownIds)
{
    EXPECT_EQ(LoadResourceString(106), QStringLiteral("Invalid Date or Time"));
    EXPECT_TRUE(LoadResourceString(1).isEmpty());
}

} // namespace
