// The clipboard commands of a chart linked to a plan go through the plan:
// when the plan cannot be reached they say so and change nothing (the
// tasks stay, the history stays).
#include "charts/network/ProjectNetworkView.h"
#include "charts/sheet/ProjectTaskSheetView.h"
#include "charts/tests/WbsEditTestSupport.h"
#include "document/ClipboardFormats.h"
#include "document/DocumentLink.h"
#include "model/fields/FieldIds.h"
#include "platform/CmdTarget.h"
#include "platform/UiServices.h"
#include "styles/ViewList.h"
#include "styles/ViewStyle.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <functional>

namespace {

// Tasks from a plan on the clipboard, as the plan puts them there.
void PutPlanTasksOnTheClipboard()
{
    auto data = std::make_unique<QMimeData>();
    data->setData(ClipboardFormatMime(EClipboardFormat::Dara), QByteArray("plan tasks"));
    // The clipboard takes ownership of the data, hence the release.
    QGuiApplication::clipboard()->setMimeData(data.release());
}

// The base fixture supplies a chart with tasks; this one links its document to a plan that can't
// be reached and checks that refused commands leave no trace.
class LinkedChartEditTest : public WbsEditTest
{
protected:
    LinkedChartEditTest()
    {
        // An edit in the history first: a refused command must leave it.
        document.GetProject().SetCurrentRow(1);
        // Made before the link path is set, so that it is an ordinary edit of an unlinked chart
        // and leaves an entry in the history.
        EXPECT_TRUE(
            document.EditTaskField(document.GetTopTaskIndex(), FieldId::Name, QStringLiteral("Survey")));
        document.GetProject().SetLinkPath(QStringLiteral("C:\\plans\\Bridge.mpp"));
    }

    // Goes by row and includes the top task, so a removed, added, renamed or moved task shows as a
    // difference.
    QStringList Names() const
    {
        QStringList names;
        const CProjectData& project = document.GetProject();
        for (int i = 0; i < project.GetTaskCount(); ++i)
            names << project.FormatTaskFieldAt(i, FieldId::Name, 0);
        return names;
    }

    // Runs one command and compares the document before and after. The message recorder is new for
    // each call, so the message it holds comes from this command. CanUndo is checked besides the
    // count, because a command could keep the entries and still move the position among them.
    void ExpectRefused(const char* name, const std::function<void()>& command)
    {
        SCOPED_TRACE(name);
        ASSERT_TRUE(document.IsLinked());
        CRecordingUiServices ui;
        const QStringList before = Names();
        const int actions = document.GetHistory().GetCount();
        command();
        EXPECT_EQ(ui.LastMessage(), MSProjectLinkUnavailableText());
        EXPECT_EQ(Names(), before);
        EXPECT_EQ(document.GetHistory().GetCount(), actions);
        EXPECT_TRUE(document.GetHistory().CanUndo());
    }
};

TEST_F(LinkedChartEditTest, TreeChartClipboardCommandsRefuseWithoutThePlan)
{
    ExpectRefused("copy", [this] {
        MakeCurrent(3);
        Command(ChartCmd::Copy);
    });
    // Cut needs a selected box as well as a current one here, and a refused cut must not clear
    // that selection.
    ExpectRefused("cut", [this] {
        MakeCurrent(3);
        view->Chart().SelectItem(Item(3), true);
        Command(ChartCmd::Cut);
        EXPECT_TRUE(view->Chart().IsItemSelected(Item(3))) << "the selection stays";
    });
    // The plan's tasks have to be on the clipboard, so that the paste has something to refuse.
    PutPlanTasksOnTheClipboard();
    ExpectRefused("paste from the plan", [this] {
        MakeCurrent(2);
        Command(ChartCmd::PasteBefore);
    });
}

// Linked, Paste Subtask takes the plan's tasks too, under a current task.
TEST_F(LinkedChartEditTest, PasteSubtaskTakesThePlansTasksUnderACurrentTask)
{
    PutPlanTasksOnTheClipboard();
    // Asks the view as a menu would, with a new CCmdUI each time so that no earlier answer carries
    // over.
    const auto enabled = [this] {
        CCmdUI ui(ChartCmd::PasteSubtask);
        view->OnUpdateCmdUI(ui);
        return ui.IsEnabled();
    };
    MakeCurrent(2);
    EXPECT_TRUE(enabled());
    // No current item means no task to paste under, so the command is disabled although the
    // clipboard still holds tasks.
    view->Chart().SetCurrent(0);
    EXPECT_FALSE(enabled());
    document.GetProject().SetLinkPath(QString()); // unlinked: the chart's own tasks only
    MakeCurrent(2);
    EXPECT_FALSE(enabled());
}

TEST_F(LinkedChartEditTest, NetworkChartClipboardCommandsRefuseWithoutThePlan)
{
    CViewStyle& networkStyle = document.GetViewList().AddNewView(CViewList::NetworkChart);
    // The new style has to be current before the view is made, since OnInitialUpdate is what sets
    // the view up from the document.
    document.GetViewList().SetCurrentViewName(networkStyle.GetName());
    auto network = std::make_unique<CProjectNetworkView>();
    network->resize(800, 600);
    network->AttachDocument(&document);
    network->OnInitialUpdate();
    // Tasks 2 and 4 have no subtasks: each has its box.
    const auto box = [&](int id) {
        return network->ItemOfTask(document.GetProject().FindTaskIndex(TestKey(id)));
    };
    // If task 4 had no box, the commands below would run on item 0 and prove nothing about a
    // refusal.
    ASSERT_NE(box(4), 0u);
    ExpectRefused("copy", [&] {
        network->Chart().SetCurrent(box(4));
        network->OnCmdMsg(ChartCmd::Copy);
    });
    ExpectRefused("cut", [&] {
        network->Chart().SetCurrent(box(4));
        network->Chart().SelectItem(box(4), true);
        network->OnCmdMsg(ChartCmd::Cut);
        EXPECT_TRUE(network->Chart().IsItemSelected(box(4))) << "the selection stays";
    });
    PutPlanTasksOnTheClipboard();
    ExpectRefused("paste from the plan", [&] {
        network->Chart().SetCurrent(box(2));
        network->OnCmdMsg(ChartCmd::PasteBefore);
    });
}

// The sheet works on rows instead of boxes and has command IDs of its own, but must refuse with
// the same message.
TEST_F(LinkedChartEditTest, TaskSheetClipboardCommandsRefuseWithoutThePlan)
{
    CViewStyle& sheetStyle = document.GetViewList().AddDefaultTaskSheetView();
    document.GetViewList().SetCurrentViewName(sheetStyle.GetName());
    auto sheet = std::make_unique<CProjectTaskSheetView>();
    sheet->resize(800, 600);
    sheet->AttachDocument(&document);
    sheet->OnInitialUpdate();
    CMyGridCtrl& grid = *sheet->Grid();
    // Selecting from column 1 to the last column counts as selecting the full row. The assertion
    // makes sure of it, because copy and cut are meant to be tried on whole tasks here.
    const auto selectRow = [&grid](int row) {
        grid.SetFocusCell(row, 1);
        grid.SetSelectedRange(row, 1, row, grid.GetColumnCount() - 1);
        ASSERT_EQ(grid.FullySelectedRows(), std::vector<int>{row});
    };
    ExpectRefused("copy", [&] {
        selectRow(2);
        sheet->OnCmdMsg(SheetCmd::EditCopy);
    });
    ExpectRefused("cut", [&] {
        selectRow(2);
        sheet->OnCmdMsg(SheetCmd::EditCut);
    });
    PutPlanTasksOnTheClipboard();
    ExpectRefused("paste from the plan", [&] {
        // Paste gets just a focus cell, with no new row selection: the cell says where the tasks
        // would go.
        grid.SetFocusCell(2, 1);
        sheet->OnCmdMsg(SheetCmd::EditPasteBefore);
    });
}

} // namespace
