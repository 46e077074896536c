// The dialogs of the project and the program through the program's own
// commands: Properties, Chart Settings, Resources, and Options, whose
// settings outlive the program.
#include "app/CommandIds.h"
#include "app/MainFrame.h"
#include "app/ProgramDocument.h"
#include "app/tests/AppFixture.h"
#include "charts/sheet/ProjectTaskSheetView.h"
#include "dialogs/options/OptionsSheet.h"
#include "dialogs/project/ProjectPropertiesSheet.h"
#include "dialogs/project/ResourcesDialog.h"
#include "dialogs/taskinfo/TaskInfoCommand.h"
#include "dialogs/taskinfo/TaskInfoSheet.h"
#include "model/fields/FieldIds.h"
#include "platform/InstalledService.h"
#include "platform/UiServices.h"
#include "platform/gui/MDIChildWnd.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>

namespace {

// Each test drives a command through the main frame and answers the dialog it opens from a runner,
// a callback that gets the sheet or dialog and returns its result, so no test waits for a user.
class ProjectDialogsTest : public ChartApp
{
protected:
    CRecordingUiServices ui;
};

TEST_F(ProjectDialogsTest, PropertiesAndChartSettingsOpenTheSheetOnTheirPages)
{
    StartOnSample();
    // Both commands open the same sheet and differ only in the page it starts on.
    const struct
    {
        int command;
        int page;
    } cases[] = {{Cmd::FileProperties, 0}, {Cmd::ChartSettings, 1}};
    for (const auto& c : cases) {
        // No page has index -1, so the comparison below also fails if the command never reaches
        // the runner.
        int page = -1;
        QString caption;
        ProjectPropertiesRunner runner = [&](CProjectPropertiesSheet& sheet) {
            sheet.show();
            // Page and caption are read before SetActivePage(0), which would otherwise hide on
            // which page the command opened the sheet.
            page = sheet.GetActiveIndex();
            caption = sheet.windowTitle();
            sheet.SetActivePage(0);
            qobject_cast<QLineEdit*>(sheet.SummaryPage().Control(CSummaryInfoPage::ManagerEdit))
                ->setText(QStringLiteral("Dana Whitfield"));
            sheet.accept();
            return sheet.result();
        };
        // The scope is given the runner's address, so the runner is declared first and outlives
        // it. Each pass of the loop installs its own.
        CServiceScope<ProjectPropertiesRunner> running(SetProjectPropertiesRunner, &runner);
        EXPECT_TRUE(GetMainFrame()->ExecuteCommand(c.command));
        EXPECT_EQ(page, c.page);
        EXPECT_EQ(caption, chart->GetTitle() + QStringLiteral(" Properties"));
    }
    EXPECT_EQ(chart->GetProject().Summary().GetText(FieldId::ProjectManager),
              QStringLiteral("Dana Whitfield"));
    // The first pass enters the manager and makes one history entry. The second confirms the same
    // name and must add none, so the single undo below is enough to empty the field again.
    EXPECT_EQ(chart->GetHistory().GetCount(), 1) << "the second OK changed nothing";
    GetMainFrame()->ExecuteCommand(Cmd::EditUndo);
    EXPECT_EQ(chart->GetProject().Summary().GetText(FieldId::ProjectManager), QString());
}

TEST_F(ProjectDialogsTest, ResourcesCommandStoresTheTableAndMarksTheChartModified)
{
    StartOnSample();
    ResourcesDialogRunner runner = [](CResourcesDlg& dialog) {
        dialog.show();
        CGridCtrl& grid = dialog.GridCtrl();
        grid.SetFocusCell(1, 1);
        // The edit is handed to the grid directly, as row 1, column 1, without typing into a cell.
        // That row holds the resource with ID 1, which is looked up in the table afterwards.
        grid.OnEditCell(1, 1, QStringLiteral("Dana W."));
        dialog.accept();
        return dialog.result();
    };
    CServiceScope<ResourcesDialogRunner> running(SetResourcesDialogRunner, &runner);
    EXPECT_TRUE(GetMainFrame()->ExecuteCommand(Cmd::Resources));
    const CResourceTable& table = chart->GetProject().Resources();
    EXPECT_EQ(table.At(table.FindByID(1)).name, QStringLiteral("Dana W."));
    EXPECT_TRUE(chart->IsModified());
}

TEST_F(ProjectDialogsTest, AnOptionsChangeSurvivesARestart)
{
    Start();
    OptionsSheetRunner change = [](COptionsSheet& sheet) {
        sheet.show();
        sheet.ViewsPage().Combo(COptionsViewsPage::SaveViewsCombo)->setCurrentIndex(1);
        sheet.accept();
        return sheet.result();
    };
    CServiceScope<OptionsSheetRunner> changing(SetOptionsSheetRunner, &change);
    // The setting must start out different, or the checks after the change and after the restart
    // would pass without proving anything.
    ASSERT_NE(app->Settings().saveViews, ViewSaving::DoNotSave);
    EXPECT_TRUE(GetMainFrame()->ExecuteCommand(Cmd::ToolsOptions));
    EXPECT_EQ(app->Settings().saveViews, ViewSaving::DoNotSave);
    // The restart happens within this process: the application object ends and is destroyed, and
    // the next Start() has to get the choice from what was stored.
    app->ExitInstance();
    app.reset();

    Start();
    EXPECT_EQ(app->Settings().saveViews, ViewSaving::DoNotSave);
    int seen = -1;
    OptionsSheetRunner look = [&seen](COptionsSheet& sheet) {
        sheet.show();
        seen = sheet.ViewsPage().Combo(COptionsViewsPage::SaveViewsCombo)->currentIndex();
        // Rejecting leaves the settings alone, as this second visit only reads the combo box.
        sheet.reject();
        return sheet.result();
    };
    // This scope opens while the first is still alive, so the looking runner takes over from the
    // changing one until the test ends.
    CServiceScope<OptionsSheetRunner> looking(SetOptionsSheetRunner, &look);
    GetMainFrame()->ExecuteCommand(Cmd::ToolsOptions);
    EXPECT_EQ(seen, 1) << "the sheet shows what was chosen before the restart";
}

TEST_F(ProjectDialogsTest, TaskInformationOnAnEmptyRowOfTheTaskSheetAddsTheTask)
{
    StartOnSample();
    GetMainFrame()->ExecuteCommand(Cmd::TaskSheetView);
    CMDIChildWnd* frame = GetMainFrame()->MDIGetActive();
    // A missing child frame and a view of another kind both end as null, so the one assertion
    // below covers both.
    auto* sheetView = frame ? dynamic_cast<CProjectTaskSheetView*>(frame->GetActiveView()) : nullptr;
    ASSERT_NE(sheetView, nullptr);
    CProjectData& project = chart->GetProject();
    const int tasks = project.GetTaskCount();
    // Row 0 is the header and tasks start at row 1: with 14 task rows, the first empty row is 15.
    sheetView->Grid()->SetFocusCell(sheetView->GetTaskRowCount() + 1, 1); // the first empty row
    QString title;
    CTaskInfoSheetService::Runner runner = [&title](CTaskInfoSheet& sheet) {
        sheet.show();
        title = sheet.windowTitle();
        sheet.GeneralPage()
            .Edit(CTaskInfoGeneralPage::NameEdit)
            ->setText(QStringLiteral("Hand over the keys"));
        sheet.accept();
        return sheet.result();
    };
    CServiceScope<CTaskInfoSheetService::Runner> running(CTaskInfoSheetService::SetRunner, &runner);
    GetMainFrame()->ExecuteCommand(Cmd::TaskInformation);
    // Tasks count from 0, so the old count is both the ID and the index of the new task: with 14
    // tasks, at 0 to 13, the new one is 14.
    EXPECT_EQ(title, QStringLiteral("Task Information (ID: %1)").arg(tasks));
    ASSERT_EQ(project.GetTaskCount(), tasks + 1);
    EXPECT_EQ(project.FormatTaskFieldAt(tasks, FieldId::Name, 0), QStringLiteral("Hand over the keys"));
    // Only the name was entered, so the duration is the one a new task starts with.
    EXPECT_EQ(project.FormatTaskFieldAt(tasks, FieldId::Duration, 0), QStringLiteral("1d"));
    // Adding the task and naming it count as one step, which a single undo takes back.
    GetMainFrame()->ExecuteCommand(Cmd::EditUndo);
    EXPECT_EQ(project.GetTaskCount(), tasks);
}

} // namespace
