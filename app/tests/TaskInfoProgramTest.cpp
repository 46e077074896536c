// Task Information in the program's window: the tree chart opens it on the
// box the user is on, by Enter, by a double-click and by the menu, and a
// sheet closed with OK writes what the user changed and nothing more, so
// that Undo gives back the chart as it was saved, to the byte.
#include "app/CommandIds.h"
#include "app/EntryBar.h"
#include "app/tests/FileDialogAnswers.h"
#include "app/tests/WindowUserFixture.h"
#include "charts/lumtreeview/LumTreeView.h"
#include "charts/sheet/MyGridCtrl.h"
#include "charts/sheet/ProjectTaskSheetView.h"
#include "dialogs/taskinfo/TaskInfoGeneralPage.h"
#include "dialogs/taskinfo/TaskInfoSheet.h"
#include "document/tests/DocumentTestSupport.h"
#include "lumtree/LumTreeChart.h"
#include "lumtree/LumTreeMessages.h"
#include "model/fields/FieldIds.h"
#include "model/fields/FieldStyles.h"
#include "model/format/PackedDuration.h"
#include "model/project/ProjectData.h"
#include "styles/TaskSheetViewStyle.h"

#include <QFile>
#include <QLineEdit>
#include <QMouseEvent>

namespace {

// Tasks of the sample: 2 "Choose the new office", 3 "Sign the lease".
constexpr int kChooseOffice = 2, kSignLease = 3;

class TaskInfoProgramTest : public WindowUserTest
{
protected:
    // The sample opened with File Open, the keyboard in its tree chart.
    void OpenSample()
    {
        ShowWindow(1600, 800);
        FileDialogAnswers dialogs;
        path = CopyOfSample();
        dialogs.path = path;
        ASSERT_TRUE(frame->ExecuteCommand(Cmd::FileOpen));
        TakeOpenedChart();
        ASSERT_NE(ChartView(), nullptr);
        ChartView()->ChartWindow()->setFocus();
    }

    QString Text(int row, int field) const
    {
        return chart->GetProject().FormatTaskFieldAt(row, field, FieldStyle::Plain);
    }

    // What the keys or clicks of trigger open: the Task Information sheet,
    // in which the user types a new name over the old one and presses
    // Enter. Its title; empty when no sheet came up.
    QString RenameInSheet(const std::function<void()>& trigger, const QString& name)
    {
        QString title;
        InModal(trigger, [&](QDialog& dialog) {
            auto* sheet = dynamic_cast<CTaskInfoSheet*>(&dialog);
            ASSERT_NE(sheet, nullptr);
            title = sheet->windowTitle();
            QLineEdit* edit = sheet->GeneralPage().Edit(CTaskInfoGeneralPage::NameEdit);
            ASSERT_EQ(QApplication::focusWidget(), edit) << "the sheet opens in the name";
            Press(Qt::Key_A, QString(), Qt::ControlModifier);
            Type(name + QLatin1Char('\n'));
            EXPECT_FALSE(dialog.isVisible()) << "Enter is OK";
        });
        QApplication::setActiveWindow(frame);
        return title;
    }

    // The chart as File Save writes it.
    QByteArray Saved()
    {
        EXPECT_TRUE(frame->ExecuteCommand(Cmd::FileSave));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }

    // A click (two for a double-click) on the middle of a task's box in
    // the chart shown.
    void ClickBox(int task, bool twice = false)
    {
        CLumTreeView* view = ChartView();
        ASSERT_NE(view, nullptr);
        LumTreeRect box;
        ASSERT_TRUE(view->Chart().GetPartRect(view->ItemOfTask(task), LTPART::BOX, box));
        QWidget* viewport = view->ChartWindow()->viewport();
        const QPointF at((box.left + box.right) / 2.0, (box.top + box.bottom) / 2.0);
        const auto send = [&](QEvent::Type type, Qt::MouseButtons buttons) {
            QMouseEvent event(type, at, viewport->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
            QApplication::sendEvent(viewport, &event);
        };
        send(QEvent::MouseButtonPress, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, Qt::NoButton);
        if (!twice)
            return;
        send(QEvent::MouseButtonDblClick, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, Qt::NoButton);
    }

    QString path;
};

// Down twice goes to "Choose the new office"; Enter, a double-click on a box
// and Edit > Task Information each open that box's task, and OK renames it
// and no other; the network chart's menu does the same.
TEST_F(TaskInfoProgramTest, TheChartsOpenTheCurrentBoxsTask)
{
    OpenSample();
    Press(Qt::Key_Down);
    Press(Qt::Key_Down);
    frame->UpdateCommandUI();
    EXPECT_EQ(frame->EntryBar()->Edit()->text(), QStringLiteral("Choose the new office"));
    const QString projectName = Text(0, FieldId::Name);

    EXPECT_EQ(RenameInSheet([&] { Press(Qt::Key_Return); }, QStringLiteral("Pick the office")),
              QStringLiteral("Task Information (ID: 2)"));
    EXPECT_EQ(Text(kChooseOffice, FieldId::Name), QStringLiteral("Pick the office"));
    EXPECT_EQ(Text(0, FieldId::Name), projectName) << "the project keeps its name";

    // A double-click makes the box current, then opens its task.
    EXPECT_EQ(RenameInSheet([&] { ClickBox(kSignLease, true); }, QStringLiteral("Sign it")),
              QStringLiteral("Task Information (ID: 3)"));
    EXPECT_EQ(Text(kSignLease, FieldId::Name), QStringLiteral("Sign it"));
    EXPECT_EQ(Text(kChooseOffice, FieldId::Name), QStringLiteral("Pick the office"));

    // The menu, after an edit in the task sheet made another row the
    // project's current one.
    CProjectTaskSheetView* sheet = ShowSheet();
    ASSERT_NE(sheet, nullptr);
    CMyGridCtrl& grid = *sheet->Grid();
    grid.SetFocusCell(sheet->GetRowOfTask(5), sheet->CurrentStyle().FindColumnOfField(FieldId::Name));
    grid.setFocus();
    Type(QStringLiteral("Pack\n"));
    ASSERT_EQ(Text(5, FieldId::Name), QStringLiteral("Pack"));
    ASSERT_TRUE(frame->ExecuteCommand(Cmd::NextView)); // the first view, the overview
    ClickBox(kChooseOffice);
    EXPECT_EQ(RenameInSheet([&] { frame->ExecuteCommand(Cmd::TaskInformation); },
                            QStringLiteral("Choose the office")),
              QStringLiteral("Task Information (ID: 2)"));
    EXPECT_EQ(Text(kChooseOffice, FieldId::Name), QStringLiteral("Choose the office"));
    EXPECT_EQ(Text(5, FieldId::Name), QStringLiteral("Pack"));

    ASSERT_TRUE(frame->ExecuteCommand(Cmd::NextView));
    ASSERT_TRUE(frame->ExecuteCommand(Cmd::NextView)); // "Task network"
    ClickBox(kSignLease);
    EXPECT_EQ(
        RenameInSheet([&] { frame->ExecuteCommand(Cmd::TaskInformation); }, QStringLiteral("Sign the lease")),
        QStringLiteral("Task Information (ID: 3)"));
    EXPECT_EQ(Text(kSignLease, FieldId::Name), QStringLiteral("Sign the lease"));
    EXPECT_EQ(Text(kChooseOffice, FieldId::Name), QStringLiteral("Choose the office"));
    EXPECT_EQ(Text(0, FieldId::Name), projectName);
}

// A duration typed more exactly than the chart shows it ("1.0417d" shows
// as "1.04d"): renaming the task in Task Information, from the tree chart
// and from the sheet, changes the name alone, and Undo gives back the
// chart as it was saved, to the byte.
TEST_F(TaskInfoProgramTest, RenamingInTaskInformationLeavesAnExactDurationAndUndoesToTheSavedChart)
{
    OpenSample();
    CProjectData& project = chart->GetProject();
    const auto minutes = [&](int field) {
        return CPackedDuration::FromPacked(project.GetDuration(kSignLease, field)).Amount();
    };
    for (const char* typed : {"1.0417d", "0.2083d"}) {
        SCOPED_TRACE(typed);
        const int exact = QString::fromLatin1(typed) == QLatin1String("1.0417d") ? 500 : 100;
        CProjectTaskSheetView* sheet = ShowSheet();
        ASSERT_NE(sheet, nullptr);
        CMyGridCtrl& grid = *sheet->Grid();
        const int row = sheet->GetRowOfTask(kSignLease);
        grid.SetFocusCell(row, sheet->CurrentStyle().FindColumnOfField(FieldId::Duration));
        grid.setFocus();
        Type(QString::fromLatin1(typed) + QLatin1Char('\n'));
        ASSERT_EQ(minutes(FieldId::Duration), exact);
        EXPECT_EQ(minutes(FieldId::RemainingDuration), exact) << "the remaining duration is as exact";

        // From the sheet: Edit > Task Information on the task's row.
        grid.SetFocusCell(row, sheet->CurrentStyle().FindColumnOfField(FieldId::Name));
        QByteArray saved = Saved();
        EXPECT_EQ(RenameInSheet([&] { frame->ExecuteCommand(Cmd::TaskInformation); }, QStringLiteral("Sign")),
                  QStringLiteral("Task Information (ID: 3)"));
        EXPECT_EQ(Text(kSignLease, FieldId::Name), QStringLiteral("Sign"));
        EXPECT_EQ(minutes(FieldId::Duration), exact) << "a duration the user left alone stays";
        EXPECT_EQ(chart->GetUndoDescription(), QStringLiteral("Undo Task Information"));
        ASSERT_TRUE(frame->ExecuteCommand(Cmd::EditUndo));
        ExpectSameFile(Saved(), saved);

        // From the tree chart: Enter on the task's box, while the task sheet
        // has another row current.
        grid.SetFocusCell(sheet->GetRowOfTask(kChooseOffice),
                          sheet->CurrentStyle().FindColumnOfField(FieldId::Name));
        ASSERT_TRUE(frame->ExecuteCommand(Cmd::NextView)); // the overview
        ClickBox(kSignLease);
        saved = Saved();
        EXPECT_EQ(RenameInSheet([&] { Press(Qt::Key_Return); }, QStringLiteral("Sign")),
                  QStringLiteral("Task Information (ID: 3)"));
        EXPECT_EQ(Text(kSignLease, FieldId::Name), QStringLiteral("Sign"));
        EXPECT_EQ(minutes(FieldId::Duration), exact);
        ASSERT_TRUE(frame->ExecuteCommand(Cmd::EditUndo));
        ExpectSameFile(Saved(), saved);
    }
}

} // namespace
