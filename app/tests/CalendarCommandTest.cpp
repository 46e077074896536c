// Tools > Calendar on the sample chart: the dialog edits a copy of the
// project's calendar; OK makes one undoable step that schedules the chart
// again.
#include "app/CommandIds.h"
#include "app/MainFrame.h"
#include "app/ProgramDocument.h"
#include "app/tests/AppFixture.h"
#include "dialogs/project/CalendarDialog.h"
#include "model/fields/FieldIds.h"
#include "platform/UiServices.h"

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QScrollBar>
#include <QTimer>

#include <functional>

namespace {

// Runs the working-time command on a copy of the sample chart and plays the user in its modal
// dialog. The command does not return while the dialog is open, so each test hands InDialog a
// function that works the dialog and must end it with accept() or reject(). The finish date of
// task 0 then shows whether the chart was scheduled again.
class CalendarCommandTest : public StartedApp
{
protected:
    void SetUp() override
    {
        Start({CopyOfSample()});
        chart = dynamic_cast<CProgramDocument*>(GetMainFrame()->GetActiveDocument());
        ASSERT_NE(chart, nullptr);
    }
    // Runs Tools > Calendar and does what the user does in the dialog.
    void InDialog(const std::function<void(CCalendarDlg&)>& act)
    {
        // Stays false if the command opens no such dialog; without this check a test whose
        // function never ran could pass.
        bool reached = false;
        // Queued before the command, because the dialog's own event loop is what fires the timer.
        QTimer::singleShot(0, [&] {
            if (auto* dialog = dynamic_cast<CCalendarDlg*>(QApplication::activeModalWidget())) {
                reached = true;
                act(*dialog);
            }
        });
        GetMainFrame()->ExecuteCommand(Cmd::WorkingTime);
        EXPECT_TRUE(reached);
    }
    COleDateTime ProjectFinish() const { return chart->GetProject().GetTask(0)->GetDateRef(FieldId::Finish); }

    CProgramDocument* chart = nullptr;
    CRecordingUiServices ui;
};

TEST_F(CalendarCommandTest, WorkingSaturdaysBringTheFinishForwardUndoably)
{
    const COleDateTime finish = ProjectFinish();
    ASSERT_EQ(finish.GetDay(), 23); // Monday 23 September 2024
    // Start from an unmodified chart, so that the flag checked after Cancel and after OK tells
    // about the dialog alone.
    chart->SetModifiedFlag(false);

    // Cancel changes nothing.
    InDialog([](CCalendarDlg& dialog) {
        dialog.WorkingDayBox(6)->click();
        dialog.reject();
    });
    EXPECT_EQ(ProjectFinish(), finish);
    EXPECT_FALSE(chart->IsModified());

    InDialog([](CCalendarDlg& dialog) {
        // Still unchecked: the click before Cancel reached only the dialog's copy.
        EXPECT_FALSE(dialog.WorkingDayBox(6)->isChecked());
        dialog.WorkingDayBox(6)->click();
        dialog.accept();
    });
    EXPECT_TRUE(chart->GetProject().GetCalendar().UsesNormalHours(6));
    EXPECT_LT(ProjectFinish(), finish) << "sixteen working days end sooner";
    // GetDayOfWeek counts from Sunday as 1, so 5 is Thursday.
    EXPECT_EQ(ProjectFinish().GetDayOfWeek(), 5) << "Thursday 19 September";
    EXPECT_TRUE(chart->IsModified());
    EXPECT_EQ(chart->GetUndoDescription(), QStringLiteral("Undo Calendar"));

    GetMainFrame()->ExecuteCommand(Cmd::EditUndo);
    EXPECT_EQ(ProjectFinish(), finish);
    EXPECT_FALSE(chart->GetProject().GetCalendar().UsesNormalHours(6));
    GetMainFrame()->ExecuteCommand(Cmd::EditRedo);
    EXPECT_LT(ProjectFinish(), finish);
}

TEST_F(CalendarCommandTest, ScreenshotOnTheSampleChart)
{
    InDialog([](CCalendarDlg& dialog) {
        dialog.resize(680, 430);
        // 24288 + 9 - 22801 = 1496, on a scale where January 1900 is 0.
        dialog.MonthBar()->setValue(2024 * 12 + 9 - 22801); // the move's month
        dialog.SelectDay(16);
        QCoreApplication::processEvents();
        const QImage shot = dialog.grab().toImage();
        shot.save(
            QStringLiteral("tessival-calendar-sample.png")); // beside the tests, under build/, to look at
        EXPECT_EQ(dialog.MonthTitle()->text(), QStringLiteral("September 2024"));
        EXPECT_EQ(dialog.MonthGrid()->GetItemText(0, 0), QStringLiteral("Sun"));
        EXPECT_FALSE(shot.isNull());
        // Ends the dialog's event loop; the command could not return otherwise.
        dialog.reject();
    });
}

} // namespace
