// A plan whose task works in a calendar of its own, opened in the program's
// window and read once into a chart of its own (the plan keeps no current
// date): Task Information shows the task's calendar, read-only.
#include "app/tests/PlanFileFixture.h"
#include "app/tests/WindowUserFixture.h"
#include "charts/sheet/MyGridCtrl.h"
#include "dialogs/taskinfo/TaskInfoGeneralPage.h"
#include "dialogs/taskinfo/TaskInfoSheet.h"
#include "model/fields/FieldIds.h"
#include "model/project/ProjectData.h"

#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>

namespace {

// The garden plan without its current date, Sow (UID 3) on "Every day".
QByteArray EveryDaySowPlan()
{
    QByteArray xml(kGardenPlan);
    xml.replace("<CurrentDate>2026-03-02T08:00:00</CurrentDate>", "");
    xml.replace("  <Tasks>\n",
                "  <CalendarUID>1</CalendarUID><Calendars>"
                "<Calendar><UID>1</UID><Name>Standard</Name><IsBaseCalendar>1</IsBaseCalendar></Calendar>"
                "<Calendar><UID>3</UID><Name>Every day</Name><IsBaseCalendar>1</IsBaseCalendar><WeekDays>"
                "<WeekDay><DayType>1</DayType><DayWorking>1</DayWorking></WeekDay>"
                "<WeekDay><DayType>7</DayType><DayWorking>1</DayWorking></WeekDay>"
                "</WeekDays></Calendar></Calendars>\n  <Tasks>\n");
    xml.replace("<Duration>PT8H0M0S</Duration><PredecessorLink><PredecessorUID>2</PredecessorUID>",
                "<Duration>PT8H0M0S</Duration><CalendarUID>3</CalendarUID>"
                "<PredecessorLink><PredecessorUID>2</PredecessorUID>");
    return xml;
}

class TaskCalendarProgramTest : public WindowUserTest
{
protected:
    CPlanSettingsScope planSettings{folder, app};
};

TEST_F(TaskCalendarProgramTest, TaskInformationShowsATasksOwnCalendarReadOnly)
{
    ShowWindow(1400, 800);
    ASSERT_TRUE(SetupMSProject(false, true));
    const QString planPath = folder.filePath(QStringLiteral("Garden.xml"));
    QFile plan(planPath);
    ASSERT_TRUE(plan.open(QIODevice::WriteOnly));
    plan.write(EveryDaySowPlan());
    plan.close();
    FileDialogAnswers answers;
    answers.path = planPath;
    ASSERT_TRUE(frame->ExecuteCommand(Cmd::FileOpen));
    TakeOpenedChart();
    ASSERT_FALSE(chart->IsLinked()) << "a plan without a current date is read once";
    CProjectTaskSheetView* sheet = ShowSheet();
    ASSERT_NE(sheet, nullptr);
    CMyGridCtrl& grid = *sheet->Grid();
    const CProjectData& project = chart->GetProject();
    const struct
    {
        std::uint32_t key;
        const char* shown;
        const char* shot; // beside the tests, to look at
    } cases[] = {{3, "Every day", "task_info_own_calendar.png"}, {4, "The project's calendar", nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        const int row = project.FindTaskIndex(CTaskKey(c.key));
        ASSERT_GT(row, 0);
        grid.setFocus();
        grid.SetFocusCell(row, sheet->CurrentStyle().FindColumnOfField(FieldId::Name));
        ASSERT_TRUE(InModalDialog(Cmd::TaskInformation, [&](QDialog& dialog) {
            auto* info = dynamic_cast<CTaskInfoSheet*>(&dialog);
            ASSERT_NE(info, nullptr);
            const CTaskInfoGeneralPage& page = info->GeneralPage();
            auto* calendar = qobject_cast<QLineEdit*>(page.Control(CTaskInfoGeneralPage::CalendarEdit));
            auto* label = qobject_cast<QLabel*>(page.Control(CTaskInfoGeneralPage::CalendarLabel));
            ASSERT_NE(calendar, nullptr);
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(calendar->text(), QString::fromUtf8(c.shown));
            EXPECT_TRUE(calendar->isVisible());
            EXPECT_TRUE(calendar->isReadOnly());
            EXPECT_EQ(label->text(), QStringLiteral("Calendar:"));
            // Structure, once the sheet is laid out: the calendar's row lies
            // below the resources', in the column of the other values, and
            // shows its whole name.
            QCoreApplication::processEvents();
            const QWidget* resources = page.Control(CTaskInfoGeneralPage::ResourceEdit);
            EXPECT_GT(calendar->mapTo(info, QPoint()).y(), resources->mapTo(info, QPoint()).y());
            EXPECT_EQ(calendar->mapTo(info, QPoint()).x(), resources->mapTo(info, QPoint()).x());
            EXPECT_GT(calendar->mapTo(info, QPoint()).x(),
                      label->mapTo(info, QPoint()).x() + label->width() - 1);
            EXPECT_GE(calendar->width(), calendar->fontMetrics().horizontalAdvance(calendar->text()));
            if (c.shot) {
                EXPECT_TRUE(info->grab().toImage().save(QString::fromLatin1(c.shot)));
            }
            // Typing into it changes nothing: Escape closes the sheet.
            calendar->setFocus(); // a click into the edit
            Type(QStringLiteral("x"));
            EXPECT_EQ(calendar->text(), QString::fromUtf8(c.shown));
            Press(Qt::Key_Escape);
            EXPECT_FALSE(dialog.isVisible());
        }));
    }
    EXPECT_TRUE(ui.messages.empty()) << ui.LastMessage().toStdString();
}

} // namespace
