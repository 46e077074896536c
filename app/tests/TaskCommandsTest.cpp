// Task commands of the program's menus: Renumber Tasks orders the subtasks
// of every summary by their start, undoably; Task Information opens the
// sheet on the current task and its changes undo as one step.
#include "app/CommandIds.h"
#include "app/MainFrame.h"
#include "app/ProgramDocument.h"
#include "app/tests/AppFixture.h"
#include "charts/lumtreeview/LumTreeView.h"
#include "dialogs/taskinfo/TaskInfoCommand.h"
#include "dialogs/taskinfo/TaskInfoSheet.h"
#include "document/ViewUpdateHint.h"
#include "model/fields/FieldIds.h"
#include "platform/InstalledService.h"
#include "platform/UiServices.h"
#include "platform/gui/View.h"

#include <QAction>
#include <QCoreApplication>
#include <QImage>
#include <QLineEdit>

namespace {

class TaskCommandsTest : public ChartApp
{
protected:
    void StartOnSample()
    {
        ChartApp::StartOnSample();
        GetMainFrame()->showNormal();
        GetMainFrame()->resize(1100, 700);
    }
    // The chart window as the user sees it once the views have caught up.
    QImage Shot()
    {
        for (int n = 0; n < 5; ++n)
            QCoreApplication::processEvents();
        return GetMainFrame()->GetActiveView()->grab().toImage();
    }
    // Whether the children of every summary stand in order of their start.
    bool InStartOrder() const
    {
        const CProjectData& project = chart->GetProject();
        for (int row = 0; row < project.GetTaskCount(); ++row) {
            for (int child = project.GetFirstChildIndex(row), next = project.NextSiblingIndex(child);
                 child >= 0 && next >= 0; child = next, next = project.NextSiblingIndex(next))
                if (project.GetTask(next)->GetDateRef(FieldId::Start) <
                    project.GetTask(child)->GetDateRef(FieldId::Start))
                    return false;
        }
        return true;
    }

    CRecordingUiServices ui;
};

TEST_F(TaskCommandsTest, RenumberTasksOrdersSubtasksByStartAndUndoes)
{
    StartOnSample();
    CProjectData& project = chart->GetProject();
    // The last task moved to the front, out of its place by date.
    const int last = project.GetTaskCount() - 1;
    ASSERT_TRUE(chart->CopyOrMoveTasks(InsertRelation::Before, {last}, 1, false));
    ASSERT_FALSE(InStartOrder());
    // The views rebuilt from the model, as after any change of the order
    // (the move itself leaves the moved box selected).
    chart->UpdateAllViews(nullptr, Hint::Rebuild);
    const QImage moved = Shot();
    const int movedId = project.GetTaskID(1);

    GetMainFrame()->UpdateCommandUI();
    QAction* renumber = GetMainFrame()->CommandAction(Cmd::RenumberTasks);
    ASSERT_NE(renumber, nullptr);
    EXPECT_TRUE(renumber->isEnabled());
    EXPECT_TRUE(GetMainFrame()->ExecuteCommand(Cmd::RenumberTasks));
    EXPECT_TRUE(InStartOrder());
    EXPECT_EQ(chart->GetUndoDescription(), QStringLiteral("Undo Renumber Tasks"));
    const QImage renumbered = Shot();
    renumbered.save(QStringLiteral("tessival-renumbered.png")); // beside the tests, to look at
    EXPECT_NE(renumbered, moved) << "the boxes stand in their new order";

    GetMainFrame()->ExecuteCommand(Cmd::EditUndo);
    EXPECT_EQ(project.GetTaskID(1), movedId);
    EXPECT_EQ(Shot(), moved) << "Undo shows the chart as it was";
}

TEST_F(TaskCommandsTest, TaskInformationEditsTheCurrentTaskAndUndoes)
{
    StartOnSample();
    CProjectData& project = chart->GetProject();
    // The box the user is on.
    auto* view = dynamic_cast<CLumTreeView*>(GetMainFrame()->GetActiveView());
    ASSERT_NE(view, nullptr);
    view->Chart().SetCurrent(view->ItemOfTask(2));
    const int top = chart->GetTopTaskIndex();
    const QString name = project.FormatTaskFieldAt(2, FieldId::Name, 0);
    QString title;
    CTaskInfoSheetService::Runner runner = [&title](CTaskInfoSheet& sheet) {
        sheet.show();
        title = sheet.windowTitle();
        sheet.GeneralPage().Edit(CTaskInfoGeneralPage::NameEdit)->setText(QStringLiteral("Pick the office"));
        sheet.accept();
        return sheet.result();
    };
    CServiceScope<CTaskInfoSheetService::Runner> running(CTaskInfoSheetService::SetRunner, &runner);
    EXPECT_TRUE(GetMainFrame()->ExecuteCommand(Cmd::TaskInformation));
    EXPECT_EQ(title, QStringLiteral("Task Information (ID: 2)"));
    EXPECT_TRUE(ui.messages.empty()) << ui.LastMessage().toStdString();
    EXPECT_EQ(project.FormatTaskFieldAt(2, FieldId::Name, 0), QStringLiteral("Pick the office"));
    EXPECT_EQ(chart->GetTopTaskIndex(), top) << "the project's current task is as it was";
    GetMainFrame()->ExecuteCommand(Cmd::EditUndo);
    EXPECT_EQ(project.FormatTaskFieldAt(2, FieldId::Name, 0), name);
    GetMainFrame()->ExecuteCommand(Cmd::EditRedo);
    EXPECT_EQ(project.FormatTaskFieldAt(2, FieldId::Name, 0), QStringLiteral("Pick the office"));
}

} // namespace
