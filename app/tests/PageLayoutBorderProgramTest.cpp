// The page layout's "Border..." in the program opens the one Border dialog
// of the formatting dialogs, with the layout's default border for "Reset".
#include "app/MainFrame.h"
#include "app/ProgramDocument.h"
#include "app/tests/AppFixture.h"
#include "charts/print/PrintStyle.h"
#include "dialogs/commands/CommandDialogs.h"
#include "dialogs/controls/ColorPicker.h"
#include "dialogs/format/BorderDialogs.h"
#include "dialogs/format/StyleTableDialogs.h"
#include "dialogs/print/PageLayoutsDialog.h"
#include "platform/InstalledService.h"
#include "platform/UiServices.h"
#include "platform/gui/MDIFrameWnd.h"

#include <QPushButton>

namespace {

// Drives a page layout dialog from its button to its stored border without a user: an installed
// runner stands in for running the dialog that the click opens, picks a red fill and accepts, and
// the test then reads that colour back from the layout being edited.
class PageLayoutBorderProgramTest : public StartedApp
{
protected:
    CRecordingUiServices ui;
};

TEST_F(PageLayoutBorderProgramTest, BorderOpensTheBorderDialogWithReset)
{
    Start({CopyOfSample()});
    auto* chart = dynamic_cast<CProgramDocument*>(GetMainFrame()->GetActiveDocument());
    ASSERT_NE(chart, nullptr);
    auto& layouts = dynamic_cast<CPrintStyleList&>(chart->GetPageLayouts());
    ASSERT_GT(layouts.GetCount(), 0);
    CPageLayoutDlg edit(*layouts.GetAt(0), nullptr, chart);
    QPushButton* border = nullptr;
    // Found by its caption; with no match the pointer stays null and the assertion below stops the
    // test before the click.
    for (QPushButton* button : edit.findChildren<QPushButton*>())
        if (button->text() == QStringLiteral("Border..."))
            border = button;
    ASSERT_NE(border, nullptr);

    bool resetShown = false;
    CommandDialogRunner runner = [&resetShown](CDataDialog& shown) {
        auto* dialog = dynamic_cast<CBorderDialog*>(&shown);
        // Another kind of dialog is turned down, which leaves resetShown false and fails the test.
        if (dialog == nullptr)
            return int(QDialog::Rejected);
        // Qt counts a child as visible only while its parents are shown, so this comes before
        // asking about the button, and accept(), which hides the dialog, after.
        dialog->show();
        resetShown = dialog->ResetButton()->isVisible();
        dialog->Values().Fill()->OnPopupEnd(PickerEnd::Select, MakeRgb(255, 0, 0), 0);
        dialog->accept();
        return dialog->result();
    };
    // Holds the address of the local runner, so it is declared later and destroyed first.
    CServiceScope<CommandDialogRunner> running(SetCommandDialogRunner, &runner);
    border->click();
    EXPECT_TRUE(resetShown);
    EXPECT_EQ(edit.Working().Border().Value(CBorderStyle::BkColor), static_cast<int>(MakeRgb(255, 0, 0)));
    EXPECT_TRUE(ui.messages.empty()) << ui.LastMessage().toStdString();
}

} // namespace
