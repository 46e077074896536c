// The small command dialogs in the program: Go To, Zoom, Trace, Task
// Dependency, the Planning Wizard and Column Definition, each reached from
// its command on the sample chart and answered as the user would.
#include "app/CommandIds.h"
#include "app/MainFrame.h"
#include "app/ProgramDocument.h"
#include "app/ViewBar.h"
#include "app/tests/AppFixture.h"
#include "app/tests/CommandDialogAnswers.h"
#include "app/tests/NetworkViewSupport.h"
#include "charts/lumtreeview/ChartCommands.h"
#include "charts/lumtreeview/ZoomSteps.h"
#include "charts/network/NetworkChartLayout.h"
#include "charts/network/NetworkDialogs.h"
#include "charts/network/ProjectNetworkView.h"
#include "charts/sheet/ProjectTaskSheetView.h"
#include "charts/sheet/TaskSheetEditing.h"
#include "charts/tree/ProjectVOKView.h"
#include "dialogs/commands/CommandDialogs.h"
#include "dialogs/controls/StepEdit.h"
#include "dialogs/format/ChartFormatDialogs.h"
#include "document/DocumentApp.h"
#include "model/fields/FieldIds.h"
#include "model/project/ProjectData.h"
#include "model/project/TaskLink.h"
#include "platform/UiServices.h"
#include "platform/gui/MDIChildWnd.h"
#include "styles/NetworkViewStyle.h"
#include "styles/TaskSheetViewStyle.h"
#include "styles/TimebandStyle.h"
#include "styles/VOKViewStyle.h"
#include "styles/ViewList.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>

namespace {

// Starts each test on the sample chart and answers the dialogs its commands open. An answer has to
// be set before the command runs, because the dialog is shown and closed inside the command. A
// later Answer replaces the earlier one but doesn't reset count, so the expected counts add up
// over a test.
class CommandDialogsProgramTest : public ChartApp, protected CommandDialogAnswers
{
protected:
    void SetUp() override { StartOnSample(); }
    CProjectNetworkView* ShowNetwork() { return ShowNetworkOfSample(*GetMainFrame(), *chart); }
    // Goes from the current item to its task and on to the task's id, which is the number typed
    // into Go To.
    int CurrentId(const CLumTreeView& view) const
    {
        return chart->GetProject().GetTaskID(view.TaskOfItem(view.GetCurrentItem()));
    }

    // Each test ends by checking that this stayed empty, so an unexpected message fails it even
    // when the chart ends up right.
    CRecordingUiServices ui;
};

TEST_F(CommandDialogsProgramTest, GoToAndZoomWorkOnTheChart)
{
    auto* view = dynamic_cast<CProjectVOKView*>(ActiveView());
    ASSERT_NE(view, nullptr);
    Answer<CGoToDlg>([](CGoToDlg& dialog) {
        dialog.Edit()->setText(QStringLiteral("4"));
        dialog.accept();
    });
    GetMainFrame()->ExecuteCommand(Cmd::EditGoTo);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(CurrentId(*view), 4);

    // 75 % chosen, then shown as chosen; an own 120 % shows as "Custom:".
    view->Chart().SetZoom(LTZM::FIXED, 100);
    // The chart was just set to 100 %, so the dialog has to open on that choice before 75 % is
    // picked.
    Answer<CZoomDlg>([](CZoomDlg& dialog) {
        EXPECT_TRUE(dialog.ChoiceButton(ZoomChoice::Percent100)->isChecked());
        dialog.ChoiceButton(ZoomChoice::Percent75)->click();
        dialog.accept();
    });
    GetMainFrame()->ExecuteCommand(Cmd::ViewZoom);
    EXPECT_EQ(view->Chart().GetZoom(), 75);
    // The dialog opens on the choice that matches the chart's present zoom of 75, the result of
    // the last answer.
    Answer<CZoomDlg>([](CZoomDlg& dialog) {
        EXPECT_TRUE(dialog.ChoiceButton(ZoomChoice::Percent75)->isChecked());
        dialog.PercentEdit()->SetText(QStringLiteral("120"));
        dialog.ChoiceButton(ZoomChoice::Custom)->click();
        dialog.accept();
    });
    GetMainFrame()->ExecuteCommand(Cmd::ViewZoom);
    EXPECT_EQ(view->Chart().GetZoom(), 120);
    // 120 matches none of the fixed choices, so the dialog falls back to Custom with the number in
    // its field. Cancelling has to leave the zoom alone.
    Answer<CZoomDlg>([](CZoomDlg& dialog) {
        EXPECT_TRUE(dialog.ChoiceButton(ZoomChoice::Custom)->isChecked());
        EXPECT_EQ(dialog.PercentEdit()->Text(), QStringLiteral("120"));
        dialog.reject();
    });
    GetMainFrame()->ExecuteCommand(Cmd::ViewZoom);
    // One Go To and three Zoom dialogs. The cancelled one counts too, because count rises before
    // the answer runs.
    EXPECT_EQ(count, 4);
    EXPECT_EQ(view->Chart().GetZoom(), 120);
    EXPECT_TRUE(ui.messages.empty()) << ui.LastMessage().toStdString();
}

TEST_F(CommandDialogsProgramTest, TraceAndTaskDependencyWorkOnTheNetwork)
{
    CProjectNetworkView* network = ShowNetwork();
    ASSERT_NE(network, nullptr);
    // Makes a root item current, so that the trace has a box to start from.
    network->Chart().SetCurrent(network->Chart().GetNextItem(LTGN::ROOT, 0));
    Answer<CTraceDlg>([](CTraceDlg& dialog) {
        dialog.DirectionButton(TraceDirection::Forwards)->click();
        dialog.LimitCheck()->setChecked(true);
        dialog.CountEdit()->SetText(QStringLiteral("1"));
        dialog.accept();
    });
    // "Trace..." of the Network Layout menu asks and traces.
    QAction* trace = GetMainFrame()->CommandAction(Cmd::Trace);
    ASSERT_NE(trace, nullptr);
    EXPECT_EQ(trace->text(), QStringLiteral("Trace..."));
    // Refreshes the state of the commands after the current box has changed; without it isEnabled
    // could still tell the state from before.
    GetMainFrame()->UpdateCommandUI();
    EXPECT_TRUE(trace->isEnabled());
    // Goes through the menu's action instead of ExecuteCommand, so the link from the menu to the
    // dialog is tested as well.
    trace->trigger();
    EXPECT_EQ(count, 1);
    EXPECT_TRUE(network->IsTracing());
    GetMainFrame()->ExecuteCommand(Cmd::TraceToggle); // a second time ends it
    EXPECT_FALSE(network->IsTracing());

    // A double click on a link line opens its dialog; a new type is one undoable step.
    const auto& lines = network->Layout().LinePoints();
    ASSERT_FALSE(lines.empty());
    // The first segment needs both of its ends for the midpoint below.
    ASSERT_GE(lines[0].size(), 2u);
    // The middle of the line's first segment: ends at (10, 20) and (30, 20) would give (20, 20). A
    // point between the ends keeps clear of the boxes the line joins.
    LumTreePoint onLine{(lines[0][0].x + lines[0][1].x) / 2, (lines[0][0].y + lines[0][1].y) / 2};
    // Converts the point in place, because OnLineDoubleClick is given client coordinates while the
    // layout holds chart coordinates.
    network->Chart().ChartToClient(onLine);
    const CProjectData& project = chart->GetProject();
    // Reads the links afresh at each call and lists their types in link order, so two lists are
    // equal only if each link has its old type again. A link that can't be read is left out.
    const auto types = [&project] {
        std::vector<int> all;
        for (int i = 0; i < project.GetLinkCount(); ++i) {
            CTaskLink link;
            if (project.GetLink(i, link))
                all.push_back(link.type);
        }
        return all;
    };
    const std::vector<int> before = types();
    Answer<CTaskDependencyDlg>([](CTaskDependencyDlg& dialog) {
        // The size is fixed and pending events are handled first, so that the picture and the
        // positions compared below come from a finished layout.
        dialog.resize(460, 150);
        QCoreApplication::processEvents();
        const QImage shot = dialog.grab().toImage();
        // The result of save isn't checked, so a folder that can't be written to doesn't fail the
        // test.
        shot.save(QStringLiteral("tessival-task-dependency-sample.png")); // under build/, to look at
        EXPECT_FALSE(shot.isNull());
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Task Dependency"));
        EXPECT_FALSE(qobject_cast<QLabel*>(dialog.Control(CTaskDependencyDlg::FromCtl))->text().isEmpty());
        EXPECT_FALSE(qobject_cast<QLabel*>(dialog.Control(CTaskDependencyDlg::ToCtl))->text().isEmpty());
        // Also a precondition for the count below: had the link been Start-to-Start already,
        // choosing that type would add none.
        EXPECT_EQ(dialog.TypeCombo()->currentText(), QStringLiteral("Finish-to-Start (FS)"));
        // The lag shows whole, beside the type, both under the two tasks.
        const auto* lag = dialog.LagEdit()->findChild<QLineEdit*>();
        // A failed ASSERT leaves only this lambda. The dialog is then still visible, which the
        // runner reports as cancelled.
        ASSERT_NE(lag, nullptr);
        EXPECT_FALSE(lag->text().isEmpty());
        // The field must be wider than its text by at least 4 pixels: a text of 30 needs 34.
        EXPECT_GE(lag->width(), lag->fontMetrics().horizontalAdvance(lag->text()) + 4);
        const QWidget* to = dialog.Control(CTaskDependencyDlg::ToCtl);
        // Compares with the last pixel row of the lower task: at y 40 and height 20 that row is
        // 59, so the type may start at 60. The next check does the same across, from the type to
        // the lag.
        EXPECT_GT(dialog.TypeCombo()->y(), to->y() + to->height() - 1);
        EXPECT_GT(dialog.LagEdit()->x(), dialog.TypeCombo()->x() + dialog.TypeCombo()->width() - 1);
        EXPECT_LE(dialog.LagEdit()->x() + dialog.LagEdit()->width(), dialog.width());
        EXPECT_TRUE(dialog.LagEdit()->isEnabled());
        // Entry 1 is Start-to-Start, as the count after the dialog shows.
        dialog.TypeCombo()->setCurrentIndex(1);
        dialog.accept();
    });
    EXPECT_TRUE(network->OnLineDoubleClick(QPoint(onLine.x, onLine.y), false, false));
    EXPECT_EQ(count, 2);
    const std::vector<int> after = types();
    // As many links as before: the link changed its type and wasn't added a second time.
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(std::count(after.begin(), after.end(), LinkType::StartToStart),
              std::count(before.begin(), before.end(), LinkType::StartToStart) + 1);
    GetMainFrame()->ExecuteCommand(Cmd::EditUndo);
    EXPECT_EQ(types(), before);

    // "(None)" unlinks the two tasks.
    Answer<CTaskDependencyDlg>([](CTaskDependencyDlg& dialog) {
        dialog.TypeCombo()->setCurrentIndex(CTaskDependencyDlg::kNone);
        EXPECT_FALSE(dialog.LagEdit()->isEnabled());
        dialog.accept();
    });
    // The same point still hits the line, because the undo has put the link back as it was.
    EXPECT_TRUE(network->OnLineDoubleClick(QPoint(onLine.x, onLine.y), false, false));
    // Compared with the count from before both dialogs, which holds because the first change was
    // undone.
    EXPECT_EQ(project.GetLinkCount(), int(before.size()) - 1);
    EXPECT_TRUE(ui.messages.empty()) << ui.LastMessage().toStdString();
}

TEST_F(CommandDialogsProgramTest, PlanningWizardAndColumnDefinitionWorkInTheSheet)
{
    GetMainFrame()->ExecuteCommand(Cmd::TaskSheetView);
    auto* sheet = dynamic_cast<CProjectTaskSheetView*>(ActiveView());
    ASSERT_NE(sheet, nullptr);
    const CProjectData& project = chart->GetProject();
    // Stays -1 if the sample has no summary task, which the assertion below catches. The search
    // leaves out row 0 and stops at its first hit.
    int summary = -1;
    for (int i = 1; i < project.GetTaskCount() && summary < 0; ++i)
        if (project.IsSummaryTask(i))
            summary = i;
    ASSERT_GT(summary, 0);
    const int tasks = project.GetTaskCount();
    // The column is looked up by its field, so the test doesn't depend on the order of the sheet's
    // columns.
    const int nameColumn = sheet->CurrentStyle().FindColumnOfField(FieldId::Name);
    ASSERT_GE(nameColumn, 0);

    // Deleting a summary row asks; "Cancel: don't delete any tasks." keeps it.
    sheet->Grid()->SetFocusCell(summary, nameColumn);
    const QString name = project.FormatTaskFieldAt(summary, FieldId::Name, 0);
    // The name is captured by reference, which works because it lives until the end of the test,
    // past the command that uses it.
    Answer<CPlanningWizardDlg>([&name](CPlanningWizardDlg& dialog) {
        EXPECT_EQ(dialog.ChoiceButton(SummaryDeletion::WithSubtasks)->text(),
                  QStringLiteral("Delete '%1' and its subtasks.").arg(name));
        dialog.ChoiceButton(SummaryDeletion::Nothing)->click();
        dialog.accept();
    });
    GetMainFrame()->ExecuteCommand(Cmd::EditDelete);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(project.GetTaskCount(), tasks);
    // "... but keep its subtasks." takes the summary row alone.
    Answer<CPlanningWizardDlg>([](CPlanningWizardDlg& dialog) {
        dialog.ChoiceButton(SummaryDeletion::KeepSubtasks)->click();
        dialog.accept();
    });
    // The focus is still on the summary row, since the first delete changed nothing.
    GetMainFrame()->ExecuteCommand(Cmd::EditDelete);
    // Exactly one task fewer shows that the subtasks stayed: with three of them, deleting the
    // whole branch would have taken four.
    EXPECT_EQ(project.GetTaskCount(), tasks - 1);
    GetMainFrame()->ExecuteCommand(Cmd::EditUndo);
    EXPECT_EQ(project.GetTaskCount(), tasks);

    // Column Definition on the name column: a new title, undoably.
    sheet = dynamic_cast<CProjectTaskSheetView*>(ActiveView());
    ASSERT_NE(sheet, nullptr);
    // The column matters here, not the row: the dialog has to open on the field of the focused
    // column.
    sheet->Grid()->SetFocusCell(1, nameColumn);
    Answer<CColumnDefinitionDlg>([](CColumnDefinitionDlg& dialog) {
        EXPECT_EQ(dialog.FieldCombo()->currentData().toInt(), FieldId::Name);
        dialog.TitleEdit()->setText(QStringLiteral("Task"));
        dialog.accept();
    });
    GetMainFrame()->ExecuteCommand(SheetCmd::ColumnDefinition);
    // Two wizards and one Column Definition.
    EXPECT_EQ(count, 3);
    EXPECT_EQ(sheet->CurrentStyle().GetColumnTitle(nameColumn, nullptr), QStringLiteral("Task"));
    EXPECT_TRUE(ui.messages.empty()) << ui.LastMessage().toStdString();
}

// The Timescale dialog from its command on the sample's network view: a
// new unit is one undoable change; the dialog as the user sees it.
TEST_F(CommandDialogsProgramTest, TimescaleWorksOnTheNetwork)
{
    CProjectNetworkView* network = ShowNetwork();
    ASSERT_NE(network, nullptr);
    // A copy, not a reference, so that it keeps the old values for the comparison after the undo.
    const CTimebandStyle before = network->CurrentStyle().Timeband();
    Answer<CTimescaleDlg>([](CTimescaleDlg& dialog) {
        QCoreApplication::processEvents();
        const QImage shot = dialog.grab().toImage();
        shot.save(QStringLiteral("tessival-timescale-sample.png")); // under build/, to look at
        EXPECT_FALSE(shot.isNull());
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Timescale"));
        EXPECT_EQ(dialog.Combo(CTimescaleDlg::BandByCtl)->currentText(), QStringLiteral("Start"));
        QComboBox* units = dialog.Combo(CTimescaleDlg::UnitsCtl);
        EXPECT_EQ(units->currentText(), QStringLiteral("Weeks"));
        EXPECT_GT(dialog.Combo(CTimescaleDlg::FormatCtl)->count(), 4) << "the week labels";
        units->setCurrentIndex(3);
        // Qt emits activated only when a user picks an entry, not on setCurrentIndex. Emitting it
        // by hand lets the dialog react as it would to a real choice.
        units->activated(3);
        dialog.accept();
    });
    GetMainFrame()->ExecuteCommand(Cmd::FormatTimescale);
    EXPECT_EQ(count, 1);
    const CTimebandStyle& bands = network->CurrentStyle().Timeband();
    EXPECT_EQ(bands.Value(CTimebandStyle::Units), int(CTimebandStyle::Months));
    // The answer touched only the unit; Format and Show are checked to see what OK stores along
    // with it.
    EXPECT_EQ(bands.Value(CTimebandStyle::Format), 4);
    EXPECT_EQ(bands.Value(CTimebandStyle::Show), 1);
    EXPECT_TRUE(network->HasBands());
    GetMainFrame()->ExecuteCommand(Cmd::EditUndo);
    // Asks the view for its style again, because the undo may have put another style object in
    // place of the one bands refers to.
    EXPECT_TRUE(network->CurrentStyle().Timeband() == before);
    EXPECT_TRUE(ui.messages.empty()) << ui.LastMessage().toStdString();
}

// Format Chart from the Format menu of both charts opens the chart's own
// dialog; OK is one undoable "Format Chart".
TEST_F(CommandDialogsProgramTest, FormatChartWorksOnBothCharts)
{
    auto* tree = dynamic_cast<CProjectVOKView*>(ActiveView());
    ASSERT_NE(tree, nullptr);
    const int orientation = tree->CurrentStyle().Get(CVOKViewStyle::Orientation);
    // The dialog below picks orientation 2. If the sample already had it, OK would change nothing
    // and the undo would prove nothing.
    ASSERT_NE(orientation, 2);
    Answer<CFormatChartDlg>([](CFormatChartDlg& dialog) {
        QCoreApplication::processEvents();
        const QImage shot = dialog.grab().toImage();
        shot.save(QStringLiteral("tessival-format-chart-sample.png")); // under build/, to look at
        EXPECT_FALSE(shot.isNull());
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Format Chart"));
        // The sample's boxes list their tasks down a stem below summaries.
        EXPECT_GE(dialog.Combo(CFormatChartDlg::StyleCtl)->currentIndex(), -1);
        // Measures from the dialog's own top edge, because y() counts from the parent and controls
        // may sit in different groups. A control at 10 in a group at 100 comes out as 110.
        const auto top = [&dialog](const QWidget* widget) {
            return widget->mapTo(&dialog, QPoint(0, 0)).y();
        };
        EXPECT_LT(top(dialog.Combo(CFormatChartDlg::StyleCtl)),
                  top(dialog.Combo(CFormatChartDlg::HeightMatchCtl)));
        EXPECT_LT(top(dialog.Combo(CFormatChartDlg::WidthMatchCtl)),
                  top(dialog.Edit(CFormatChartDlg::StemCtl)));
        EXPECT_GT(top(dialog.ResetAllButton()), top(dialog.Edit(CFormatChartDlg::BeforeTasksCtl)));
        EXPECT_FALSE(dialog.Edit(CFormatChartDlg::BeforeSummaryCtl)->Text().isEmpty());
        dialog.Combo(CFormatChartDlg::OrientationCtl)->setCurrentIndex(2); // Left to Right
        dialog.accept();
    });
    GetMainFrame()->ExecuteCommand(Cmd::FormatChart);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(tree->CurrentStyle().Get(CVOKViewStyle::Orientation), 2);
    QString undo;
    // Read before the undo, while the change is still the next one to be undone.
    chart->GetHistory().GetUndoText(undo);
    EXPECT_EQ(undo, QStringLiteral("Undo Format Chart"));
    GetMainFrame()->ExecuteCommand(Cmd::EditUndo);
    EXPECT_EQ(tree->CurrentStyle().Get(CVOKViewStyle::Orientation), orientation);

    // Same document and same command, but the active view decides which dialog opens: an answer
    // for the wrong kind would be cancelled and leave count at 1.
    CProjectNetworkView* network = ShowNetwork();
    ASSERT_NE(network, nullptr);
    Answer<CFormatNetworkChartDlg>([](CFormatNetworkChartDlg& dialog) {
        // Flipped instead of set, so it is a change whatever the sample starts with.
        dialog.MatchWidthsCheck()->setChecked(!dialog.MatchWidthsCheck()->isChecked());
        dialog.ArrangementCombo()->setCurrentIndex(1);
        dialog.accept();
    });
    GetMainFrame()->ExecuteCommand(Cmd::FormatChart);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(network->CurrentStyle().Value(CNetworkViewStyle::Arrangement), 1);
    chart->GetHistory().GetUndoText(undo);
    EXPECT_EQ(undo, QStringLiteral("Undo Format Chart"));
    GetMainFrame()->ExecuteCommand(Cmd::EditUndo);
    // Back to 0, so the 1 seen above did come from the dialog.
    EXPECT_EQ(network->CurrentStyle().Value(CNetworkViewStyle::Arrangement), 0);
    EXPECT_TRUE(ui.messages.empty()) << ui.LastMessage().toStdString();
}

} // namespace
