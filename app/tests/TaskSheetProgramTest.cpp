// The task sheet in the program: the View menu's Task Sheet turns the
// window into a sheet of the chart's tasks (undoably, as a view switch),
// and the sheet shows the sample's tasks as rows.
#include "app/CommandIds.h"
#include "app/EntryBar.h"
#include "app/MainFrame.h"
#include "app/ProgramDocument.h"
#include "app/ViewBar.h"
#include "app/tests/AppFixture.h"
#include "app/tests/FileDialogAnswers.h"
#include "charts/lumtreeview/ChartCommands.h"
#include "charts/print/PrintPreview.h"
#include "charts/sheet/ProjectTaskSheetView.h"
#include "charts/tree/ProjectVOKView.h"
#include "document/ViewUpdateHint.h"
#include "model/fields/BoxStyles.h"
#include "model/fields/FieldIds.h"
#include "model/format/Colors.h"
#include "model/project/ProjectData.h"
#include "platform/InstalledService.h"
#include "platform/gui/MDIChildWnd.h"
#include "platform/gui/PrintDevice.h"
#include "styles/TaskSheetDialogs.h"
#include "styles/TaskSheetViewStyle.h"
#include "styles/ViewList.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QScrollBar>

namespace {

class TaskSheetProgramTest : public ChartApp
{
protected:
    CProjectTaskSheetView* Sheet() const { return dynamic_cast<CProjectTaskSheetView*>(ActiveView()); }
    // A new chart shown as its task sheet; null when it did not open.
    CProjectTaskSheetView* NewChartsSheet()
    {
        Start({});
        CMainFrame& main = *GetMainFrame();
        if (!main.ExecuteCommand(Cmd::FileNew))
            return nullptr;
        chart = dynamic_cast<CProgramDocument*>(main.GetActiveDocument());
        if (chart == nullptr)
            return nullptr;
        main.ExecuteCommand(Cmd::TaskSheetView);
        return Sheet();
    }
    // The columns of a new chart's sheet a plan is typed into.
    struct SPlanColumns
    {
        int name, duration, predecessors;
    };
    SPlanColumns PlanColumns() const
    {
        const CTaskSheetViewStyle& style = Sheet()->CurrentStyle();
        return {style.FindColumnOfField(FieldId::Name), style.FindColumnOfField(FieldId::Duration),
                style.FindColumnOfField(FieldId::Predecessors)};
    }
    // A value typed into a cell through the entry bar, ended with Enter.
    void Type(int row, int column, const QString& text)
    {
        Sheet()->Grid()->SetFocusCell(row, column);
        GetMainFrame()->EntryBar()->Edit()->setText(text);
        GetMainFrame()->ExecuteCommand(Cmd::EntryOk);
    }

    CRecordingUiServices ui;
};

bool NearColour(QRgb pixel, QColor colour)
{
    return std::abs(qRed(pixel) - colour.red()) <= 8 && std::abs(qGreen(pixel) - colour.green()) <= 8 &&
           std::abs(qBlue(pixel) - colour.blue()) <= 8;
}

int CountNear(const QImage& image, const QRect& rect, QColor colour)
{
    int count = 0;
    for (int y = std::max(0, rect.top()); y <= std::min(image.height() - 1, rect.bottom()); ++y)
        for (int x = std::max(0, rect.left()); x <= std::min(image.width() - 1, rect.right()); ++x)
            count += NearColour(image.pixel(x, y), colour) ? 1 : 0;
    return count;
}

TEST_F(TaskSheetProgramTest, TheViewMenuTurnsTheWindowIntoASheetAndUndoTurnsItBack)
{
    StartOn({CopyOfSample()});
    ASSERT_NE(dynamic_cast<CProjectVOKView*>(ActiveView()), nullptr);
    GetMainFrame()->ExecuteCommand(Cmd::TaskSheetView);
    ASSERT_NE(Sheet(), nullptr);
    EXPECT_TRUE(chart->IsTaskSheetCurrent());
    EXPECT_EQ(chart->GetViewList().GetCurrentViewName(), QStringLiteral("Task Sheet"));
    const CProjectData& project = chart->GetProject();
    EXPECT_EQ(Sheet()->GetTaskRowCount(), project.GetTaskCount() - 1) << "every task but the project's own";
    const int name = Sheet()->CurrentStyle().FindColumnOfField(FieldId::Name);
    EXPECT_EQ(Sheet()->Grid()->GetItemText(1, name), project.FormatTaskFieldAt(1, FieldId::Name, 0));

    GetMainFrame()->ExecuteCommand(Cmd::EditUndo);
    EXPECT_NE(dynamic_cast<CProjectVOKView*>(ActiveView()), nullptr);
    GetMainFrame()->ExecuteCommand(Cmd::EditRedo);
    EXPECT_NE(Sheet(), nullptr);

    // The Views bar lists the sheet with the tree charts and steps to it.
    QComboBox* combo = GetMainFrame()->ViewBar()->Combo();
    ASSERT_TRUE(WaitFor([&] { return combo->findText(QStringLiteral("Task Sheet")) >= 0; }));
    ASSERT_TRUE(WaitFor([&] { return combo->currentText() == QStringLiteral("Task Sheet"); }));
    GetMainFrame()->ExecuteCommand(Cmd::NextView); // after the last: the first
    EXPECT_NE(dynamic_cast<CProjectVOKView*>(ActiveView()), nullptr);
    ASSERT_TRUE(WaitFor([&] { return combo->currentText() == QStringLiteral("Overview"); }));
    GetMainFrame()->ExecuteCommand(Cmd::PreviousView);
    EXPECT_NE(Sheet(), nullptr);
}

TEST_F(TaskSheetProgramTest, ScreenshotOfTheSampleSheet)
{
    StartOn({CopyOfSample()});
    GetMainFrame()->ExecuteCommand(Cmd::TaskSheetView);
    CProjectTaskSheetView* sheet = Sheet();
    ASSERT_NE(sheet, nullptr);
    CMyGridCtrl& grid = *sheet->Grid();
    GetMainFrame()->resize(900, 600);
    GetMainFrame()->show();
    GetMainFrame()->MDIGetActive()->showMaximized();
    ASSERT_TRUE(WaitFor([&] { return grid.viewport()->width() > 400 && grid.viewport()->height() > 200; }));
    grid.SetFocusCell(2, 1);
    const QImage image = grid.RenderToImage().convertToFormat(QImage::Format_RGB32);
    image.save(QStringLiteral("task_sheet.png"));
    ASSERT_FALSE(image.isNull());

    // The heading row: the face colour with the column titles in dark text.
    const CGridPalette& palette = grid.Palette();
    QRect heading;
    ASSERT_TRUE(grid.GetCellRect(0, 1, heading));
    EXPECT_GT(CountNear(image, heading.adjusted(2, 2, -2, -2), ToQColor(palette.btnFace)), heading.width());
    EXPECT_GT(CountNear(image, heading, Qt::black), 10) << "the title's text";
    // Task rows: text on white; the summary rows of the sample show the
    // outline symbols at their indent in the name column.
    const int nameColumn = sheet->CurrentStyle().FindColumnOfField(FieldId::Name);
    QRect nameCell;
    ASSERT_TRUE(grid.GetCellRect(1, nameColumn, nameCell));
    EXPECT_GT(CountNear(image, nameCell, Qt::white), nameCell.width());
    EXPECT_GT(CountNear(image, nameCell, Qt::black), 10);
    // Rows past the last task are empty.
    grid.SetScrollPos32(SB_VERT, grid.verticalScrollBar()->maximum());
    const QImage end = grid.RenderToImage().convertToFormat(QImage::Format_RGB32);
    QRect empty;
    ASSERT_TRUE(grid.GetCellRect(grid.GetRowCount() - 1, nameColumn, empty));
    EXPECT_EQ(CountNear(end, empty.adjusted(1, 1, -1, -1), Qt::black), 0);
}

// The Column Definition dialog as the user fills it: a column of one field.
class CColumnAnswer : public CTaskSheetDialogs
{
public:
    explicit CColumnAnswer(int field) : m_field(field) {}
    bool EditColumn(SSheetColumn& column, bool& automaticWidth) override
    {
        column.field = m_field;
        column.width = 120;
        automaticWidth = false;
        return true;
    }
    bool EditTextStyles(int&, TextStyles&, const QStringList&) override { return false; }

private:
    int m_field;
    CServiceScope<CTaskSheetDialogs> m_installed{SetTaskSheetDialogs, this}; // in force while this lives
};

// What a plan is, as the tests compare plans: per task its name, level,
// duration, predecessors and scheduled dates as the sheet shows them.
QStringList PlanOf(const CProjectData& project)
{
    QStringList plan;
    for (int i = 1; i < project.GetTaskCount(); ++i) {
        QStringList fields;
        for (const int field :
             {FieldId::Name, FieldId::Duration, FieldId::Predecessors, FieldId::Start, FieldId::Finish})
            fields << project.FormatTaskFieldAt(i, field, 0);
        plan << QString::number(project.GetOutlineLevel(i)) + QLatin1Char('|') +
                    fields.join(QLatin1Char('|'));
    }
    return plan;
}

TEST_F(TaskSheetProgramTest, APlanTypedIntoTheSheetSavesAndReopensTheSame)
{
    CProjectTaskSheetView* sheet = NewChartsSheet();
    ASSERT_NE(sheet, nullptr);
    CMainFrame& main = *GetMainFrame();
    CMyGridCtrl& grid = *sheet->Grid();
    const SPlanColumns columns = PlanColumns();
    const int name = columns.name, duration = columns.duration, predecessors = columns.predecessors;
    ASSERT_GT(predecessors, duration);
    const auto type = [this](int row, int col, const QString& text) { Type(row, col, text); };

    const QStringList names{"Plan", "Order", "Build", "Paint", "Hand over"};
    for (int row = 1; row <= 5; ++row) {
        type(row, name, names[row - 1]);
        type(row, duration, QStringLiteral("%1d").arg(row));
    }
    const CProjectData& project = chart->GetProject();
    ASSERT_EQ(project.GetTaskCount(), 6) << ui.LastMessage().toStdString();
    EXPECT_EQ(grid.GetItemText(4, name), QStringLiteral("Paint"));
    type(2, predecessors, QStringLiteral("1"));
    type(3, predecessors, QStringLiteral("2"));
    ASSERT_EQ(project.FormatTaskFieldAt(3, FieldId::Predecessors, 0), QStringLiteral("2"));
    // Linked tasks start after their predecessors; the others at the start.
    EXPECT_EQ(project.FormatTaskFieldAt(4, FieldId::Start, 0),
              project.FormatTaskFieldAt(1, FieldId::Start, 0));
    EXPECT_NE(project.FormatTaskFieldAt(2, FieldId::Start, 0),
              project.FormatTaskFieldAt(1, FieldId::Start, 0));
    EXPECT_NE(project.FormatTaskFieldAt(3, FieldId::Start, 0),
              project.FormatTaskFieldAt(2, FieldId::Start, 0));

    grid.SetSelectedRange(4, 1, 5, grid.GetColumnCount() - 1);
    grid.SetFocusCell(4, name);
    main.ExecuteCommand(Cmd::Indent);
    EXPECT_EQ(project.GetOutlineLevel(4), 2);
    EXPECT_EQ(project.GetOutlineLevel(5), 2);
    const QStringList typed = PlanOf(project);

    main.ExecuteCommand(Cmd::EditUndo);
    EXPECT_EQ(project.GetOutlineLevel(4), 1);
    main.ExecuteCommand(Cmd::EditRedo);
    EXPECT_EQ(PlanOf(project), typed);
    EXPECT_EQ(sheet->GetTaskRowCount(), 5);

    FileDialogAnswers dialogs;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("typed.vok"));
    dialogs.path = path;
    ASSERT_TRUE(main.ExecuteCommand(Cmd::FileSaveAs));
    ASSERT_TRUE(QFile::exists(path)) << ui.LastMessage().toStdString();
    main.ExecuteCommand(Cmd::FileClose);
    dialogs.path = path;
    ASSERT_TRUE(main.ExecuteCommand(Cmd::FileOpen));
    auto* reopened = dynamic_cast<CProgramDocument*>(main.GetActiveDocument());
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(PlanOf(reopened->GetProject()), typed);
}

// The text styles dialog as the user fills it: critical tasks in red.
class CRedCriticalAnswer : public CTaskSheetDialogs
{
public:
    bool EditColumn(SSheetColumn&, bool&) override { return false; }
    bool EditTextStyles(int& policy, TextStyles& styles, const QStringList&) override
    {
        policy = BoxStyle::CriticalPath;
        styles[BoxStyle::CriticalTask].SetFontColor(MakeRgb(255, 0, 0));
        return true;
    }

private:
    CServiceScope<CTaskSheetDialogs> m_installed{SetTaskSheetDialogs, this}; // in force while this lives
};

// A duration typed on the schedule the last edit kept, which makes a branch
// critical: its rows take the critical tasks' text style at once, as a whole
// redraw of the sheet shows them, and a task off the path keeps its own.
TEST_F(TaskSheetProgramTest, ADurationThatMakesABranchCriticalRepaintsItsRowsInTheCriticalStyle)
{
    CProjectTaskSheetView* sheet = NewChartsSheet();
    ASSERT_NE(sheet, nullptr);
    CMainFrame& main = *GetMainFrame();
    CMyGridCtrl& grid = *sheet->Grid();
    const SPlanColumns columns = PlanColumns();
    const int name = columns.name, duration = columns.duration, predecessors = columns.predecessors;
    ASSERT_GT(predecessors, duration);
    // Build (5d) after Plan, beside Order then Fit (1d each), both before
    // Hand over; Tidy stands alone.
    const struct
    {
        const char* name;
        const char* duration;
        const char* predecessors;
    } rows[] = {{"Plan", "1d", ""}, {"Build", "5d", "1"},       {"Order", "1d", "1"},
                {"Fit", "1d", "3"}, {"Hand over", "1d", "2,4"}, {"Tidy", "1d", ""}};
    for (int row = 1; row <= 6; ++row) {
        Type(row, name, QString::fromLatin1(rows[row - 1].name));
        Type(row, duration, QString::fromLatin1(rows[row - 1].duration));
    }
    for (int row = 1; row <= 6; ++row)
        if (*rows[row - 1].predecessors != 0)
            Type(row, predecessors, QString::fromLatin1(rows[row - 1].predecessors));
    const CProjectData& project = chart->GetProject();
    ASSERT_EQ(project.GetLinkCount(), 5) << ui.LastMessage().toStdString();
    {
        CRedCriticalAnswer answer;
        ASSERT_TRUE(main.ExecuteCommand(Cmd::FormatTextStyles));
    }
    main.resize(900, 600);
    main.show();
    main.MDIGetActive()->showMaximized();
    ASSERT_TRUE(WaitFor([&] { return grid.viewport()->width() > 400 && grid.viewport()->height() > 200; }));
    // Red text, its edges blended into the white.
    const auto redIn = [&grid, name, predecessors](const QImage& image, int row) {
        QRect first, last;
        if (!grid.GetCellRect(row, name, first) || !grid.GetCellRect(row, predecessors, last))
            return -1;
        const QRect cells = first.united(last).intersected(image.rect());
        int count = 0;
        for (int y = cells.top(); y <= cells.bottom(); ++y)
            for (int x = cells.left(); x <= cells.right(); ++x) {
                const QRgb pixel = image.pixel(x, y);
                count += qRed(pixel) > 160 && qGreen(pixel) < 110 && qBlue(pixel) < 110 ? 1 : 0;
            }
        return count;
    };
    // The focus frame stands on an empty row, apart from the tasks' texts.
    const auto render = [&grid, name] {
        grid.SetFocusCell(10, name);
        return grid.RenderToImage().convertToFormat(QImage::Format_RGB32);
    };
    const QImage before = render();
    EXPECT_GT(redIn(before, 2), 10) << "Build is critical";
    EXPECT_EQ(redIn(before, 3), 0) << "Order has slack";

    // The first edit keeps its schedule, the second is redone on it.
    Type(3, duration, QStringLiteral("2d"));
    Type(3, duration, QStringLiteral("4d"));
    ASSERT_NE(project.ScheduleChangedRows(), nullptr) << "redone on the kept schedule";
    ASSERT_TRUE(project.GetTask(4)->GetFlag(FieldId::Critical));
    const QImage after = render();
    after.save(QStringLiteral("critical_branch.png"));
    for (const int row : {1, 2, 3, 4, 5})
        EXPECT_GT(redIn(after, row), 10) << "row " << row << " is critical";
    EXPECT_EQ(redIn(after, 6), 0) << "Tidy keeps its slack";
    EXPECT_EQ(grid.GetItemText(3, duration), QStringLiteral("4d"));

    // Every row as the sheet draws it when every task's look is taken again.
    chart->UpdateAllViews(nullptr, Hint::Reformat);
    EXPECT_EQ(render(), after);
}

// A link typed between a task and a summary above it loops through the
// outline (the summary's dates are its tasks'): it is refused with the
// message of every other loop. A link that stood before the task was
// indented below its predecessor stays, and Undo brings it back.
TEST_F(TaskSheetProgramTest, ALinkToTheTasksOwnSummaryIsRefusedAsALoopIs)
{
    CProjectTaskSheetView* sheet = NewChartsSheet();
    ASSERT_NE(sheet, nullptr);
    CMainFrame& main = *GetMainFrame();
    CMyGridCtrl& grid = *sheet->Grid();
    const int name = sheet->CurrentStyle().FindColumnOfField(FieldId::Name);
    const int predecessors = sheet->CurrentStyle().FindColumnOfField(FieldId::Predecessors);
    const auto type = [this](int row, int col, const QString& text) { Type(row, col, text); };
    const auto indent = [&](int row) {
        grid.SetSelectedRange(row, 1, row, grid.GetColumnCount() - 1);
        grid.SetFocusCell(row, name);
        main.ExecuteCommand(Cmd::Indent);
    };
    const QStringList names{"Move", "Pack", "Drive"};
    for (int row = 1; row <= 3; ++row)
        type(row, name, names[row - 1]);
    const CProjectData& project = chart->GetProject();
    ASSERT_EQ(project.GetTaskCount(), 4) << ui.LastMessage().toStdString();
    type(3, predecessors, QStringLiteral("1")); // Drive after Move, while both stand alone
    indent(2);
    indent(3);
    ASSERT_EQ(project.GetOutlineLevel(2), 2);
    ASSERT_EQ(project.GetOutlineLevel(3), 2);
    const auto predecessorsOf = [&](int row) {
        return project.FormatTaskFieldAt(row, FieldId::Predecessors, 0);
    };
    ASSERT_EQ(predecessorsOf(3), QStringLiteral("1")) << "indenting keeps the link";

    // Either way round, a new link to one's own summary is refused.
    for (const auto& [row, text] : {std::pair{2, QStringLiteral("1")}, std::pair{1, QStringLiteral("2")}}) {
        SCOPED_TRACE(text.toStdString());
        ui.messages.clear();
        type(row, predecessors, text);
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.LastMessage(), QStringLiteral("Invalid Dependency"));
        EXPECT_EQ(predecessorsOf(row), QString());
    }
    // As a loop of two is.
    type(2, predecessors, QStringLiteral("3"));
    ui.messages.clear();
    type(3, predecessors, QStringLiteral("1,2"));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.LastMessage(), QStringLiteral("Invalid Dependency"));
    EXPECT_EQ(predecessorsOf(3), QStringLiteral("1"));

    // The link that stood before the indent goes and comes back with Undo.
    ui.messages.clear();
    type(2, predecessors, QString());
    type(3, predecessors, QStringLiteral("1,2"));
    EXPECT_EQ(predecessorsOf(3), QStringLiteral("1,2")) << ui.LastMessage().toStdString();
    type(3, predecessors, QString());
    EXPECT_EQ(predecessorsOf(3), QString());
    main.ExecuteCommand(Cmd::EditUndo);
    EXPECT_EQ(predecessorsOf(3), QStringLiteral("1,2"));
    main.ExecuteCommand(Cmd::EditUndo);
    EXPECT_EQ(predecessorsOf(3), QStringLiteral("1"));
    main.ExecuteCommand(Cmd::EditRedo);
    EXPECT_EQ(predecessorsOf(3), QStringLiteral("1,2"));
    // Such a link, once it stands, is scheduled as a loop is: without it, and said.
    for (const auto& message : ui.messages)
        EXPECT_TRUE(message.text.startsWith(QStringLiteral("The links of these tasks form a loop: 1, 3.")))
            << message.text.toStdString();
}

TEST_F(TaskSheetProgramTest, InsertColumnNeverGoesIntoTheHeadingColumn)
{
    StartOn({CopyOfSample()});
    GetMainFrame()->ExecuteCommand(Cmd::TaskSheetView);
    CProjectTaskSheetView* sheet = Sheet();
    ASSERT_NE(sheet, nullptr);
    const CColumnAnswer answer(FieldId::Finish);
    const int columns = sheet->CurrentStyle().GetColumnCount();
    sheet->Grid()->SetFocusCell(1, 0);
    sheet->OnInsertColumn(0); // on the heading column: after it
    const CTaskSheetViewStyle& style = sheet->CurrentStyle();
    ASSERT_EQ(style.GetColumnCount(), columns + 1);
    EXPECT_EQ(style.GetColumnField(0), FieldId::Id);
    EXPECT_EQ(style.GetColumnField(1), FieldId::Finish);
    EXPECT_EQ(sheet->Grid()->GetColumnCount(), columns + 1);
    EXPECT_EQ(chart->GetUndoDescription(), QStringLiteral("Undo Format Columns"));
    GetMainFrame()->ExecuteCommand(Cmd::EditUndo);
    EXPECT_EQ(Sheet()->CurrentStyle().GetColumnCount(), columns);

    Sheet()->OnHideColumns(2);
    EXPECT_EQ(Sheet()->CurrentStyle().GetColumnCount(), columns - 1);
    Sheet()->OnHideColumns(0);
    EXPECT_EQ(Sheet()->CurrentStyle().GetColumnCount(), columns - 1) << "the heading column stays";
}

// Hiding a column is one "Format Columns" step: Edit Undo brings the
// column back with its title and width, and the sheet draws it again.
TEST_F(TaskSheetProgramTest, UndoBringsAHiddenColumnBackAsItWas)
{
    StartOn({CopyOfSample()});
    GetMainFrame()->ExecuteCommand(Cmd::TaskSheetView);
    CMyGridCtrl& grid = *Sheet()->Grid();
    GetMainFrame()->resize(900, 600);
    GetMainFrame()->show();
    GetMainFrame()->MDIGetActive()->showMaximized();
    ASSERT_TRUE(WaitFor([&] { return grid.viewport()->width() > 400 && grid.viewport()->height() > 200; }));
    const auto headings = [this] {
        CMyGridCtrl& shown = *Sheet()->Grid();
        QStringList titles;
        for (int col = 0; col < shown.GetColumnCount(); ++col)
            titles.append(shown.GetItemText(0, col) + QLatin1Char('/') +
                          QString::number(shown.GetColumnWidth(col)));
        return titles;
    };
    const QStringList before = headings();
    ASSERT_GT(before.size(), 3);

    Sheet()->OnHideColumns(2);
    EXPECT_EQ(headings().size(), before.size() - 1);
    EXPECT_EQ(chart->GetUndoDescription(), QStringLiteral("Undo Format Columns"));
    GetMainFrame()->ExecuteCommand(Cmd::EditUndo);
    EXPECT_EQ(headings(), before);
    EXPECT_EQ(chart->GetRedoDescription(), QStringLiteral("Redo Format Columns"));

    CMyGridCtrl& shown = *Sheet()->Grid();
    const QImage image = shown.RenderToImage().convertToFormat(QImage::Format_RGB32);
    image.save(QStringLiteral("sheet_column_back.png"));
    QRect heading;
    ASSERT_TRUE(shown.GetCellRect(0, 2, heading));
    EXPECT_GT(CountNear(image, heading, Qt::black), 10) << "the column's title is drawn again";

    GetMainFrame()->ExecuteCommand(Cmd::EditRedo);
    EXPECT_EQ(headings().size(), before.size() - 1);
}

// No printer installed: the job asks for a PDF file, answered here.
class CPdfOnlyPrinting : public CPrintDialogs
{
public:
    explicit CPdfOnlyPrinting(QString path) : m_path(std::move(path)) {}
    QString DefaultPrinterName() override { return {}; }
    bool IsPrinterInstalled(const QString&) override { return false; }
    bool CanShowDialogs() override { return true; }
    bool ShowPrintDialog(QPrinter&, int, int&, int&) override { return false; }
    bool ChoosePdfFile(const QString&, QString& path) override
    {
        path = m_path;
        return true;
    }

private:
    QString m_path;
    CServiceScope<CPrintDialogs> m_installed{SetPrintDialogs, this}; // in force while this lives
};

TEST_F(TaskSheetProgramTest, FilePrintWritesTheSheetToAPdfWithoutAPrinter)
{
    StartOn({CopyOfSample()});
    GetMainFrame()->ExecuteCommand(Cmd::TaskSheetView);
    ASSERT_NE(Sheet(), nullptr);
    const QString pdf = QDir(folder.path()).filePath(QStringLiteral("sheet.pdf"));
    const CPdfOnlyPrinting printing(pdf);
    GetMainFrame()->ExecuteCommand(Cmd::FilePrint);
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << ui.LastMessage().toStdString();
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    EXPECT_TRUE(bytes.contains("/Type /Page"));
    EXPECT_EQ(Sheet()->Grid()->GetRowCount(), 100) << "the empty rows are back after printing";
    ASSERT_FALSE(ui.statusTexts.empty());
    EXPECT_EQ(ui.statusTexts.back(), QStringLiteral("Printed to %1").arg(QDir::toNativeSeparators(pdf)));
}

TEST_F(TaskSheetProgramTest, FilePrintPreviewShowsTheSheetsPagesAndPrintsThem)
{
    StartOn({CopyOfSample()});
    GetMainFrame()->ExecuteCommand(Cmd::TaskSheetView);
    CProjectTaskSheetView* sheet = Sheet();
    ASSERT_NE(sheet, nullptr);
    const QString pdf = QDir(folder.path()).filePath(QStringLiteral("preview.pdf"));
    const CPdfOnlyPrinting printing(pdf);
    GetMainFrame()->ExecuteCommand(Cmd::FilePrintPreview);
    CPrintPreview* preview = PrintPreviewOf(*sheet);
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->isVisible());
    const int pages = preview->Pages().PageCount();
    EXPECT_TRUE(preview->PageText().startsWith(QStringLiteral("Page 1 of %1").arg(pages)) ||
                preview->PageText().startsWith(QStringLiteral("Pages 1-2 of %1").arg(pages)))
        << preview->PageText().toStdString();
    ASSERT_NE(preview->Action(ChartCmd::FilePageSetup), nullptr);
    EXPECT_FALSE(preview->Action(ChartCmd::FilePageSetup)->isVisible()) << "the sheet has no page setup";

    // The window: grey around a white page on which the sheet is printed.
    preview->resize(700, 800);
    QCoreApplication::processEvents();
    const QImage shot = preview->grab().toImage().convertToFormat(QImage::Format_RGB32);
    shot.save(QStringLiteral("sheet_preview_window.png"));
    const QRect all = shot.rect();
    EXPECT_GT(CountNear(shot, all, Qt::white), all.width() * all.height() / 5) << "the page";
    EXPECT_GT(CountNear(shot, all, QColor(128, 128, 128)), all.width() * 10) << "the grey round it";
    EXPECT_GT(CountNear(shot, all, Qt::black), 200) << "the printed text and lines";

    // Print from the preview: it closes and the sheet goes to the PDF.
    ASSERT_TRUE(preview->RunCommand(ChartCmd::PreviewPrint));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(PrintPreviewOf(*sheet), nullptr);
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << ui.LastMessage().toStdString();
    EXPECT_TRUE(file.readAll().startsWith("%PDF"));
}

// The entry field shows the focus cell's value and keeps it while the
// program is idle (its commands are the sheet's, not the main window's).
TEST_F(TaskSheetProgramTest, TheEntryFieldKeepsTheCellsValueWhileIdle)
{
    StartOn({CopyOfSample()});
    CMainFrame& main = *GetMainFrame();
    main.ExecuteCommand(Cmd::TaskSheetView);
    CProjectTaskSheetView* sheet = Sheet();
    ASSERT_NE(sheet, nullptr);
    const int name = sheet->CurrentStyle().FindColumnOfField(FieldId::Name);
    sheet->Grid()->SetFocusCell(2, name);
    CEntryEdit& entry = *main.EntryBar()->Edit();
    const QString shown = entry.text();
    ASSERT_FALSE(shown.isEmpty());
    ASSERT_FALSE(entry.isReadOnly());
    main.UpdateCommandUI(); // what every idle tick does
    EXPECT_EQ(entry.text(), shown);
    EXPECT_FALSE(entry.isReadOnly());
}

} // namespace
