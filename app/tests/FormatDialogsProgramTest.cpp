// The view styles' format dialogs in the program: each command of the
// Format menu opens its real dialog on the sample chart, and OK changes the
// chart as one step that Edit Undo takes back and Edit Redo makes again.
#include "app/CommandIds.h"
#include "app/MainFrame.h"
#include "app/ProgramDocument.h"
#include "app/tests/AppFixture.h"
#include "charts/ProjectVOKView.h"
#include "dialogs/BoxLayoutDialog.h"
#include "dialogs/CommandDialogs.h"
#include "lumtree/LumTreeChart.h"
#include "platform/UiServices.h"
#include "platform/gui/MDIChildWnd.h"
#include "styles/VOKViewStyle.h"

#include <QCheckBox>

#include <functional>

namespace {

class FormatDialogsProgramTest : public StartedApp
{
protected:
    void SetUp() override
    {
        Start({CopyOfSample()});
        chart = dynamic_cast<CProgramDocument*>(GetMainFrame()->GetActiveDocument());
        ASSERT_NE(chart, nullptr);
    }
    ~FormatDialogsProgramTest() override { SetCommandDialogRunner({}); }
    CProjectVOKView* TreeView() const
    {
        CMDIChildWnd* frame = GetMainFrame()->MDIGetActive();
        return frame != nullptr ? dynamic_cast<CProjectVOKView*>(frame->GetActiveView()) : nullptr;
    }
    // The next dialog of the kind is answered by act, which presses OK or Cancel.
    template <class Dialog> void Answer(std::function<void(Dialog&)> act)
    {
        SetCommandDialogRunner([this, act](CDataDialog& shown) {
            auto* dialog = dynamic_cast<Dialog*>(&shown);
            if (dialog == nullptr)
                return int(QDialog::Rejected);
            ++count;
            dialog->show();
            act(*dialog);
            const int result = dialog->isVisible() ? int(QDialog::Rejected) : dialog->result();
            dialog->hide();
            return result;
        });
    }

    CProgramDocument* chart = nullptr;
    CRecordingUiServices ui;
    int count = 0;
};

TEST_F(FormatDialogsProgramTest, TaskBoxesDialogChangesTheChartUndoably)
{
    CProjectVOKView* view = TreeView();
    ASSERT_NE(view, nullptr);
    const CGridStyle before = view->CurrentStyle().Grid(1);
    Answer<CBoxesDlg>([](CBoxesDlg& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Task Boxes"));
        dialog.SelectRange(0, 0);
        dialog.BoldCheck()->click();
        dialog.accept();
    });
    GetMainFrame()->ExecuteCommand(Cmd::FormatTaskBoxes);
    EXPECT_EQ(count, 1);
    EXPECT_TRUE(ui.messages.empty());
    const CGridStyle after = view->CurrentStyle().Grid(1);
    EXPECT_FALSE(after.IsEqual(before));
    EXPECT_NE(after.GetCell(0)->Font().IsBold(), before.GetCell(0)->Font().IsBold());
    EXPECT_EQ(chart->GetUndoDescription(), QStringLiteral("Undo Format Task Boxes"));

    GetMainFrame()->ExecuteCommand(Cmd::EditUndo);
    EXPECT_TRUE(view->CurrentStyle().Grid(1).IsEqual(before));
    GetMainFrame()->ExecuteCommand(Cmd::EditRedo);
    EXPECT_TRUE(view->CurrentStyle().Grid(1).IsEqual(after));

    // Cancel changes nothing and leaves no step.
    Answer<CBoxesDlg>([](CBoxesDlg& dialog) {
        dialog.BoldCheck()->click();
        dialog.reject();
    });
    GetMainFrame()->ExecuteCommand(Cmd::FormatSummaryBoxes);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(chart->GetUndoDescription(), QStringLiteral("Undo Format Task Boxes"));
}

} // namespace
