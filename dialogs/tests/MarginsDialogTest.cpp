/*
 * Drives the margins dialog through its four edits, and through the prompt that can replace it.
 * Margins are twips in the order left, right, top, bottom, with -1 for a margin that is not set
 * and shows as an empty edit. A test fills m_margins, brings it into the edits with LoadData or
 * show, types or steps, and reads the result back after StoreData or accept.
 */
#include "dialogs/boxlayout/MarginsDialog.h"
#include "dialogs/controls/StepEdit.h"
#include "platform/InstalledService.h"
#include "platform/LocaleInfo.h"
#include "platform/UiServices.h"

#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

class MarginsDialogTest : public testing::Test
{
protected:
    MarginsDialogTest() : m_locale(CFixedLocaleInfo::UsEnglish()), m_scope(m_locale) {}

    static QString TextOf(CMarginsDlg& dialog, int id) { return dialog.Edit(id)->Text(); }

    CFixedLocaleInfo m_locale;
    CScopedLocaleInfo m_scope;
};

TEST_F(MarginsDialogTest, LoadsStoresAndLeavesUnsetMarginsEmpty)
{
    CMarginsDlg dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Margins"));
    EXPECT_EQ(dialog.m_margins, SCellMargins{});
    dialog.m_margins = {-1, -1, -1, -1};
    ASSERT_TRUE(dialog.LoadData());
    for (int id :
         {CMarginsDlg::LeftEdit, CMarginsDlg::RightEdit, CMarginsDlg::TopEdit, CMarginsDlg::BottomEdit})
        EXPECT_EQ(TextOf(dialog, id), QString()) << id;
    ASSERT_TRUE(dialog.StoreData());
    EXPECT_EQ(dialog.m_margins, (SCellMargins{-1, -1, -1, -1}));

    dialog.m_margins = {144, 0, 72, -1};
    ASSERT_TRUE(dialog.LoadData());
    // There are 1440 twips to an inch, so 144 is shown as 0.1".
    EXPECT_EQ(TextOf(dialog, CMarginsDlg::LeftEdit), QStringLiteral("0.1\""));
    dialog.Edit(CMarginsDlg::RightEdit)->SetText(QStringLiteral("2 pt"));
    dialog.Edit(CMarginsDlg::BottomEdit)->SetText(QStringLiteral("0.05in"));
    ASSERT_TRUE(dialog.StoreData());
    // Any unit can be typed: 2 pt is 2 * 20 = 40 twips and 0.05in is 0.05 * 1440 = 72. The top was
    // not touched and keeps its 72.
    EXPECT_EQ(dialog.m_margins, (SCellMargins{144, 40, 72, 72}));
}

TEST_F(MarginsDialogTest, ArrowsStepAndStopAtZero)
{
    CMarginsDlg dialog;
    dialog.m_margins = {14, 0, 0, 0};
    ASSERT_TRUE(dialog.LoadData());
    CStepEdit* left = dialog.Edit(CMarginsDlg::LeftEdit);
    left->stepBy(-1);
    // One step is 14 twips, so the first already reaches 0 and the second has to stay there.
    left->stepBy(-1);
    ASSERT_TRUE(dialog.StoreData());
    EXPECT_EQ(dialog.m_margins.left, 0);
    left->SetText(QStringLiteral("2 pt"));
    left->stepBy(1);
    // 40 twips plus 14 are 54, and 54 / 20 is 2.7.
    EXPECT_EQ(left->Text(), QStringLiteral("2.7pt")); // 14 twips, in the unit typed
}

TEST_F(MarginsDialogTest, RefusesWhatIsNotALength)
{
    CRecordingUiServices ui;
    CMarginsDlg dialog;
    // The top starts at 31 and 1.5 pt is 30, so the final check can tell a parsed edit from one
    // left alone.
    dialog.m_margins = {10, 20, 31, 40};
    dialog.show();
    dialog.Edit(CMarginsDlg::TopEdit)->SetText(QStringLiteral("wide"));
    dialog.accept();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.LastMessage(), QStringLiteral("Invalid Measurement"));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.RefusedControlId(), CMarginsDlg::TopEdit);
    EXPECT_EQ(dialog.Edit(CMarginsDlg::TopEdit)->Text(), QStringLiteral("wide"));
    dialog.Edit(CMarginsDlg::TopEdit)->SetText(QStringLiteral("1.5 pt"));
    dialog.accept();
    EXPECT_FALSE(dialog.isVisible());
    // Margins shown rounded ("0.01\"" for 10 twips) and left alone stay exact.
    EXPECT_EQ(dialog.m_margins, (SCellMargins{10, 20, 30, 40}));
}

TEST_F(MarginsDialogTest, ThePromptCanStandInForTheDialog)
{
    CellMarginsPrompt prompt = [](SCellMargins& margins) {
        margins.top = 99;
        return true;
    };
    // The prompt is handed over by address and has to outlive this scope.
    CServiceScope<CellMarginsPrompt> prompting(SetCellMarginsPrompt, &prompt);
    SCellMargins margins{1, 2, 3, 4};
    EXPECT_TRUE(PromptCellMargins(margins));
    EXPECT_EQ(margins, (SCellMargins{1, 2, 99, 4}));
}

} // namespace
