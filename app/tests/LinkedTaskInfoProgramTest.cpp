// Task Information in a chart opened from a plan, as the user has it in
// the program's window: the values typed into the dialog go to the plan,
// and Undo and Redo give chart and plan exactly what they held, with what
// the plan worked out from the edit (a typed start's constraint, the
// progress of a percentage).
#include "app/tests/FileDialogAnswers.h"
#include "app/tests/PlanFileFixture.h"
#include "app/tests/WindowUserFixture.h"
#include "charts/sheet/MyGridCtrl.h"
#include "dialogs/taskinfo/TaskInfoGeneralPage.h"
#include "dialogs/taskinfo/TaskInfoSheet.h"
#include "document/tests/DocumentTestSupport.h"
#include "model/fields/FieldIds.h"
#include "model/project/ProjectData.h"
#include "msproject/link/MSProjectApp.h"
#include "msproject/server/MSProjectServer.h"
#include "msproject/server/Plan.h"
#include "msproject/server/TaskFields.h"
#include "platform/automation/ObjectRegistry.h"

#include <QDialog>
#include <QFile>
#include <QLineEdit>

#include <memory>
#include <string>
#include <utility>

namespace {

class LinkedTaskInfoProgramTest : public WindowUserTest
{
protected:
    // The chart as saved now.
    QByteArray Saved()
    {
        const QString path = folder.filePath(QStringLiteral("state.vok"));
        EXPECT_TRUE(chart->SaveFile(path, false, false, 0, false));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }
    // The plan open in the running Microsoft Project; null, said, without.
    static std::shared_ptr<CPlan> RunningPlan()
    {
        DispatchPtr object;
        AutomationRegistry().GetActiveObject(QStringLiteral("MSProject.Application"), object);
        const auto server = std::dynamic_pointer_cast<CMSProjectServer>(object);
        std::shared_ptr<CPlan> plan = server != nullptr ? server->ActivePlan() : nullptr;
        EXPECT_NE(plan, nullptr) << "no plan is open in Microsoft Project";
        return plan;
    }
    // Sow's values in the running Microsoft Project's plan, as the plan
    // answers them, one "field=value" a line.
    static std::string PlanValues()
    {
        const std::shared_ptr<CPlan> plan = RunningPlan();
        if (plan == nullptr)
            return "no plan";
        const CPlanElement* sow = plan->TaskByUniqueId(3);
        if (sow == nullptr)
            return "no Sow";
        std::string values;
        for (const int field : {FieldId::Start, FieldId::Finish, FieldId::ConstraintType,
                                FieldId::ConstraintDate, FieldId::PercentComplete, FieldId::ActualStart,
                                FieldId::ActualDuration, FieldId::RemainingDuration}) {
            const SPlanTaskField& spec = *TaskFieldOfMember(TaskFieldMember(field));
            values += std::to_string(field) + '=' + GetTaskFieldText(*plan, *sow, spec).toStdString() + '\n';
        }
        return values;
    }

    CPlanSettingsScope planSettings{folder, app};
};

TEST_F(LinkedTaskInfoProgramTest, TaskInformationUndoesAndRedoesInChartAndPlan)
{
    ShowWindow(1400, 800);
    ASSERT_TRUE(SetupMSProject(false, true));
    // The user keeps Microsoft Project running beside the charts.
    CMSProjectApp running;
    ASSERT_TRUE(running.Connect(QStringLiteral("12.0")));
    const QString planPath = folder.filePath(QStringLiteral("Garden.xml"));
    QFile plan(planPath);
    ASSERT_TRUE(plan.open(QIODevice::WriteOnly));
    plan.write(kGardenPlan);
    plan.close();
    FileDialogAnswers answers;
    answers.path = planPath;
    ASSERT_TRUE(frame->ExecuteCommand(Cmd::FileOpen));
    TakeOpenedChart();
    ASSERT_TRUE(chart->IsLinked());
    // Microsoft Project calculates the plan, and the user fetches it again
    // with its project's dates.
    ASSERT_NE(RunningPlan(), nullptr);
    ASSERT_TRUE(RunningPlan()->Calculate());
    frame->ExecuteCommand(Cmd::RefreshAndReset);
    frame->ExecuteCommand(Cmd::FetchProjectInfo);
    CProjectTaskSheetView* sheet = ShowSheet();
    ASSERT_NE(sheet, nullptr);
    CMyGridCtrl& grid = *sheet->Grid();
    const CProjectData& project = chart->GetProject();
    const int sow = project.FindTaskIndex(CTaskKey(3));
    ASSERT_GT(sow, 0);
    grid.setFocus();
    grid.SetFocusCell(sow, sheet->CurrentStyle().FindColumnOfField(FieldId::Name));

    const QByteArray before = Saved();
    const std::string planBefore = PlanValues();
    QCoreApplication::processEvents(); // the sheet laid out in its window
    const QImage shownBefore = grid.RenderToImage();
    // Sow starts a week later and is half done.
    ASSERT_TRUE(InModalDialog(Cmd::TaskInformation, [&](QDialog& dialog) {
        auto* info = dynamic_cast<CTaskInfoSheet*>(&dialog);
        ASSERT_NE(info, nullptr);
        const CTaskInfoGeneralPage& page = info->GeneralPage();
        for (const auto& [id, typed] : {std::pair{CTaskInfoGeneralPage::StartEdit, "3/11/26"},
                                        std::pair{CTaskInfoGeneralPage::PercentEdit, "50"}}) {
            QLineEdit* edit = page.Edit(id);
            ASSERT_NE(edit, nullptr);
            edit->setFocus(); // a click into the edit
            edit->selectAll();
            Type(QString::fromLatin1(typed));
        }
        Press(Qt::Key_Return);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }));
    EXPECT_TRUE(ui.messages.empty()) << ui.LastMessage().toStdString();
    const QByteArray after = Saved();
    const std::string planAfter = PlanValues();
    const QImage shownAfter = grid.RenderToImage();
    EXPECT_EQ(project.FormatTaskFieldAt(sow, FieldId::Start, 0), QStringLiteral("3/11/2026"));
    EXPECT_EQ(project.FormatTaskFieldAt(sow, FieldId::PercentComplete, 0), QStringLiteral("50%"));
    EXPECT_NE(planAfter.find("=Start No Earlier Than\n"), std::string::npos) << "the plan holds Sow there";
    EXPECT_EQ(project.FormatTaskFieldAt(sow, FieldId::ConstraintType, 0),
              QStringLiteral("Start No Earlier Than"))
        << "the chart shows what the plan holds";
    EXPECT_NE(planAfter, planBefore);
    EXPECT_NE(shownAfter, shownBefore);

    for (const bool undo : {true, false, true}) {
        SCOPED_TRACE(undo ? "Undo" : "Redo");
        frame->ExecuteCommand(undo ? Cmd::EditUndo : Cmd::EditRedo);
        ExpectSameFile(Saved(), undo ? before : after);
        EXPECT_EQ(PlanValues(), undo ? planBefore : planAfter);
        EXPECT_EQ(grid.RenderToImage(), undo ? shownBefore : shownAfter) << "the sheet shows what it showed";
    }
    grid.RenderToImage().save(QStringLiteral("linked_task_info_undone.png")); // beside the tests, to look at
    EXPECT_TRUE(ui.messages.empty()) << ui.LastMessage().toStdString();
}

} // namespace
