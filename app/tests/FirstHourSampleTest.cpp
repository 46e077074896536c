// What a new user met on the sample chart, in the program's window: the
// chart opens on its top left, every show command brings back what it
// names, the task sheet takes keys as a planner types them and looks like
// one sheet, and the dialogs fit their values and close with Escape.
#include "app/CommandIds.h"
#include "app/MainFrame.h"
#include "app/ProgramDocument.h"
#include "app/tests/FileDialogAnswers.h"
#include "app/tests/WindowUserFixture.h"
#include "charts/lumtreeview/ChartCommands.h"
#include "charts/lumtreeview/LumTreeView.h"
#include "charts/print/PageInfo.h"
#include "charts/sheet/MyGridCtrl.h"
#include "charts/sheet/ProjectTaskSheetView.h"
#include "dialogs/commands/CommandDialogs.h"
#include "dialogs/controls/StepEdit.h"
#include "dialogs/print/PageSetupDialog.h"
#include "dialogs/taskinfo/TaskInfoGeneralPage.h"
#include "dialogs/taskinfo/TaskInfoSheet.h"
#include "grid/GridCell.h"
#include "model/fields/FieldIds.h"
#include "model/project/ProjectData.h"
#include "platform/InstalledService.h"
#include "platform/StringTable.h"
#include "platform/gui/MDIChildWnd.h"
#include "platform/gui/PrintDevice.h"
#include "styles/SheetCellStyle.h"
#include "styles/TaskSheetViewStyle.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

namespace {

class FirstHourSampleTest : public WindowUserTest
{
protected:
    // The program with its window active at width x 800, the sample opened
    // with File Open as the user opens it.
    void OpenSample(int width = 1600)
    {
        ShowWindow(width, 800);
        FileDialogAnswers dialogs;
        dialogs.path = CopyOfSample();
        ASSERT_TRUE(frame->ExecuteCommand(Cmd::FileOpen));
        TakeOpenedChart();
    }
    // The status bar's count of tasks shown, as "14 Tasks".
    QString TaskCount()
    {
        frame->UpdateCommandUI();
        return frame->PaneText(1);
    }
    // The sample's task sheet with the keyboard in it, and its name column.
    CProjectTaskSheetView* SampleSheet(int& nameColumn)
    {
        OpenSample();
        CProjectTaskSheetView* sheet = ShowSheet();
        if (sheet != nullptr) {
            nameColumn = sheet->CurrentStyle().FindColumnOfField(FieldId::Name);
            sheet->Grid()->setFocus();
        }
        return sheet;
    }
    // A click into a cell of the sheet's grid, in the middle of its text.
    void ClickCell(CMyGridCtrl& grid, int row, int col)
    {
        QRect rect;
        ASSERT_TRUE(grid.GetCellRect(row, col, rect));
        const QPointF at(rect.left() + 20, rect.center().y());
        QWidget* viewport = grid.viewport();
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, at, viewport->mapToGlobal(at), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                              Qt::NoModifier);
            QApplication::sendEvent(viewport, &event);
        }
    }
};

// The sample opens on its top left, whatever the window's width: the
// leftmost box and the topmost are in sight, none cut at the window's edge.
TEST_F(FirstHourSampleTest, AChartOpensShowingItsTopLeft)
{
    for (const int width : {1066, 1600}) {
        SCOPED_TRACE(width);
        OpenSample(width);
        CLumTreeView* view = ChartView();
        ASSERT_NE(view, nullptr);
        const CProjectData& project = chart->GetProject();
        int left = INT_MAX, top = INT_MAX;
        for (int task = 0; task < project.GetTaskCount(); ++task) {
            LumTreeRect box;
            if (view->Chart().GetPartRect(view->ItemOfTask(task), LTPART::BOX, box)) {
                left = std::min(left, box.left);
                top = std::min(top, box.top);
            }
        }
        EXPECT_GE(left, 0) << "the leftmost box begins inside the window";
        EXPECT_LT(left, 100);
        EXPECT_GE(top, 0);
        frame->ExecuteCommand(Cmd::FileClose);
        app->ExitInstance();
        app.reset();
    }
}

// After Show only Summary Tasks each show command brings back what it
// names: Show Subtasks a phase's tasks, on the project's box everything,
// Show All Subtasks every task; the status bar counts them.
TEST_F(FirstHourSampleTest, EveryShowCommandBringsBackWhatItNames)
{
    OpenSample();
    CLumTreeView* view = ChartView();
    ASSERT_NE(view, nullptr);
    const CProjectData& project = chart->GetProject();
    ASSERT_EQ(TaskCount(), QStringLiteral("14 Tasks"));
    const auto summariesOnly = [&] {
        frame->ExecuteCommand(ChartCmd::ShowSummaryOnly);
        ASSERT_EQ(TaskCount(), QStringLiteral("4 Tasks (10 Hidden)"));
    };
    const struct
    {
        const char* name;
        int current; // the task whose box is current, -1 for none
        int command;
        const char* shown;
    } cases[] = {
        {"Show All Subtasks", 1, ChartCmd::ShowAllSubtasks, "14 Tasks"},
        {"Show Subtasks on a phase", 1, ChartCmd::ShowSubtasks, "7 Tasks (7 Hidden)"},
        {"Show Subtasks on the project's box", 0, ChartCmd::ShowSubtasks, "14 Tasks"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        summariesOnly();
        view->Chart().SetCurrent(view->ItemOfTask(c.current));
        frame->ExecuteCommand(c.command);
        EXPECT_EQ(TaskCount(), QString::fromUtf8(c.shown));
    }
    // The phase's tasks came back under it, the others stayed out.
    summariesOnly();
    view->Chart().SetCurrent(view->ItemOfTask(5));
    frame->ExecuteCommand(ChartCmd::ShowSubtasks);
    EXPECT_EQ(TaskCount(), QStringLiteral("8 Tasks (6 Hidden)"));
    EXPECT_EQ(project.GetOutlineLevel(6), 2);
}

// The task sheet takes keys as a planner types them: Tab moves to the next
// cell of the same row, typing after a click into the current cell
// replaces its text, and a value the field refuses stays in the cell's
// editor, selected, until it is mended.
TEST_F(FirstHourSampleTest, TheSheetTakesKeysAsAPlannerTypesThem)
{
    int name = -1;
    CProjectTaskSheetView* sheet = SampleSheet(name);
    ASSERT_NE(sheet, nullptr);
    CMyGridCtrl& grid = *sheet->Grid();
    const int duration = sheet->CurrentStyle().FindColumnOfField(FieldId::Duration);
    const CProjectData& project = chart->GetProject();
    grid.SetFocusCell(2, name);

    // A capital typed with Shift, then Tab: the next cell of the same row.
    Type(QStringLiteral("Choose"));
    Press(Qt::Key_Tab);
    EXPECT_EQ(grid.GetFocusCell(), CellId(2, duration));
    EXPECT_EQ(project.FormatTaskFieldAt(2, FieldId::Name, 0), QStringLiteral("Choose"));
    EXPECT_TRUE(grid.hasFocus());

    // A click into the current cell, then "3d": the text is replaced.
    ClickCell(grid, 2, duration);
    ASSERT_TRUE(grid.IsEditingFocusCell());
    Type(QStringLiteral("3d"));
    Press(Qt::Key_Return);
    EXPECT_EQ(project.FormatTaskFieldAt(2, FieldId::Duration, 0), QStringLiteral("3d"));
    EXPECT_EQ(grid.GetFocusCell(), CellId(3, duration));

    // "three weeks" is no duration: it says so and stays to be mended.
    Type(QStringLiteral("three weeks"));
    Press(Qt::Key_Return);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.LastMessage(), QStringLiteral("Invalid Duration"));
    ASSERT_TRUE(grid.IsEditingFocusCell());
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->selectedText(), QStringLiteral("three weeks"));
    EXPECT_EQ(grid.GetFocusCell(), CellId(3, duration));
    Type(QStringLiteral("3w"));
    Press(Qt::Key_Return);
    EXPECT_EQ(project.FormatTaskFieldAt(3, FieldId::Duration, 0), QStringLiteral("3w"));
    EXPECT_EQ(grid.GetFocusCell(), CellId(4, duration));
    EXPECT_EQ(ui.messages.size(), 1u);
}

// The sheet looks like one sheet: its cells in the style's font at its
// size, every row (tasks and empty ones, before and after an entry) one
// height, text in the middle of its row, and an editor no taller than the
// row it edits.
TEST_F(FirstHourSampleTest, TheSheetsRowsAreOneHeightWithTheirTextInTheMiddle)
{
    int name = -1;
    CProjectTaskSheetView* sheet = SampleSheet(name);
    ASSERT_NE(sheet, nullptr);
    CMyGridCtrl& grid = *sheet->Grid();
    const CTaskSheetViewStyle& style = sheet->CurrentStyle();
    const int rows = sheet->GetTaskRowCount();
    const auto heights = [&] {
        std::vector<int> all;
        for (int row = 1; row <= rows + 3; ++row)
            all.push_back(grid.GetRowHeight(row));
        return all;
    };
    const int height = grid.GetRowHeight(1);
    EXPECT_EQ(heights(), std::vector<int>(std::size_t(rows + 3), height));

    const CSheetCellStyle& text = style.GetTextStyle(style.GetDefaultTextStyle());
    const GridFont* font = grid.GetCell(2, name)->GetFontObject();
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->height, -text.GetFontHeight());

    // An entry into an empty row keeps every height.
    grid.SetFocusCell(rows + 1, name);
    Type(QStringLiteral("Celebrate"));
    QRect cell;
    ASSERT_TRUE(grid.GetCellRect(rows + 1, name, cell));
    const QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, grid.viewport());
    EXPECT_LE(editor->geometry().height(), cell.height() + 1) << "the editor covers its row only";
    Press(Qt::Key_Return);
    ASSERT_EQ(sheet->GetTaskRowCount(), rows + 1);
    EXPECT_EQ(heights(), std::vector<int>(std::size_t(rows + 3), height));

    // The text's ink stands in the middle of its row.
    grid.EnsureVisible(rows + 1, name);
    const QImage image = grid.RenderToImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_TRUE(grid.GetCellRect(rows + 1, name, cell));
    int inkTop = -1, inkBottom = -1;
    for (int y = cell.top() + 1; y < cell.bottom(); ++y)
        for (int x = cell.left() + 1; x < cell.right(); ++x)
            if (qGray(image.pixel(x, y)) < 100) {
                inkTop = inkTop < 0 ? y : inkTop;
                inkBottom = y;
            }
    ASSERT_GE(inkTop, 0);
    EXPECT_NEAR((inkTop + inkBottom) / 2.0, (cell.top() + cell.bottom()) / 2.0, 2.5);
}

// Task Information shows every value whole, and Escape cancels it and the
// dialogs of grids (Resources, Field Names, Border Names, Calendar); in a
// grid's editor Escape cancels the edit first.
TEST_F(FirstHourSampleTest, DialogsShowTheirValuesWholeAndEscapeCancelsThem)
{
    OpenSample();
    CLumTreeView* view = ChartView();
    ASSERT_NE(view, nullptr);
    view->Chart().SetCurrent(view->ItemOfTask(3)); // "Sign the lease"
    ASSERT_TRUE(InModalDialog(Cmd::TaskInformation, [&](QDialog& dialog) {
        auto* sheet = dynamic_cast<CTaskInfoSheet*>(&dialog);
        ASSERT_NE(sheet, nullptr);
        const CTaskInfoGeneralPage& page = sheet->GeneralPage();
        for (const int id : {CTaskInfoGeneralPage::NameEdit, CTaskInfoGeneralPage::StartEdit,
                             CTaskInfoGeneralPage::FinishEdit, CTaskInfoGeneralPage::DurationEdit}) {
            const QLineEdit* edit = page.Edit(id);
            ASSERT_NE(edit, nullptr);
            EXPECT_FALSE(edit->text().isEmpty());
            EXPECT_GE(edit->contentsRect().width(),
                      QFontMetrics(edit->font()).horizontalAdvance(edit->text()))
                << edit->text().toStdString();
        }
        const auto* combo =
            qobject_cast<const QComboBox*>(page.Control(CTaskInfoGeneralPage::ConstraintTypeCombo));
        ASSERT_NE(combo, nullptr);
        EXPECT_GE(combo->width(), QFontMetrics(combo->font()).horizontalAdvance(combo->currentText()));
        Press(Qt::Key_Escape);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
    }));

    for (const int command : {Cmd::Resources, Cmd::FieldNames, Cmd::BorderNames, Cmd::WorkingTime}) {
        SCOPED_TRACE(command);
        ASSERT_TRUE(InModalDialog(command, [&](QDialog& dialog) {
            auto* grid = dialog.findChild<CGridCtrl*>();
            ASSERT_NE(grid, nullptr);
            grid->setFocus();
            if (grid->IsCellEditable(grid->GetFocusCell())) {
                Type(QStringLiteral("x"));
                ASSERT_TRUE(grid->IsEditingFocusCell());
                Press(Qt::Key_Escape);
                EXPECT_FALSE(grid->IsEditingFocusCell());
                EXPECT_TRUE(dialog.isVisible()) << "the first Escape cancels the edit";
                EXPECT_TRUE(grid->hasFocus());
            }
            Press(Qt::Key_Escape);
            EXPECT_FALSE(dialog.isVisible());
            EXPECT_EQ(dialog.result(), QDialog::Rejected);
        }));
    }
    EXPECT_FALSE(chart->IsModified());
}

// File Page Setup in the task sheet chooses the printer, the paper and the
// orientation the sheet prints on; the chart's own choices are greyed.
TEST_F(FirstHourSampleTest, PageSetupOfTheSheetChoosesItsPaper)
{
    OpenSample();
    ASSERT_NE(ShowSheet(), nullptr);
    frame->UpdateCommandUI();
    const QAction* action = frame->CommandAction(ChartCmd::FilePageSetup);
    ASSERT_NE(action, nullptr);
    EXPECT_TRUE(action->isEnabled());
    bool shown = false;
    CommandDialogRunner runner = [&shown](CDataDialog& dialog) {
        auto* setup = dynamic_cast<CChartPageSetupDlg*>(&dialog);
        if (setup == nullptr)
            return int(QDialog::Rejected);
        shown = true;
        setup->show();
        EXPECT_FALSE(setup->LayoutChoice()->isEnabled());
        EXPECT_FALSE(setup->ScaleBox()->isEnabled());
        EXPECT_TRUE(setup->PaperSizes()->isEnabled());
        setup->OrientationButtons()->button(SPageSettings::Portrait)->click();
        setup->accept();
        return setup->result();
    };
    CServiceScope<CommandDialogRunner> running(SetCommandDialogRunner, &runner);
    frame->ExecuteCommand(ChartCmd::FilePageSetup);
    EXPECT_TRUE(shown);
    EXPECT_FALSE(IsDefaultPrinterLandscape());
    EXPECT_EQ(dynamic_cast<CPageInfo&>(chart->GetPageSetup()).Settings().orient, SPageSettings::Portrait);
}

// A file that does not open says why once: the reason, without a second,
// general "Unable to open file." after it; with no reason to give, the
// general message alone.
TEST_F(FirstHourSampleTest, AFileThatDoesNotOpenSaysWhyOnce)
{
    ShowWindow(1600, 800);
    const CDocument* before = frame->GetActiveDocument();
    const struct
    {
        const char* name;
        const char* file;
        QByteArray bytes;
        bool reasoned; // a reason of its own, else "Unable to open file."
    } cases[] = {
        {"a text file that is no task list", "notes.txt", "Dear all,\nthe move is on.\n", true},
        {"a plan that does not read", "plan.xml", "<?xml version=\"1.0\"?>\n<Project><Tasks><Task>", true},
        {"a chart cut short", "cut.vok", "<?xml version=\"1.0\"?>\n<project><proj", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = QDir(folder.path()).filePath(QString::fromUtf8(c.file));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.bytes);
        file.close();
        ui.messages.clear();
        FileDialogAnswers dialogs;
        dialogs.path = path;
        frame->ExecuteCommand(Cmd::FileOpen);
        ASSERT_EQ(ui.messages.size(), 1u) << ui.LastMessage().toStdString();
        EXPECT_EQ(ui.LastMessage() != LoadResourceString(StringId::UnableToOpen), c.reasoned)
            << ui.LastMessage().toStdString();
        EXPECT_EQ(frame->GetActiveDocument(), before) << "no chart came of it";
    }
}

} // namespace
