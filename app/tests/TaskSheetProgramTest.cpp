// The task sheet in the program: the View menu's Task Sheet turns the
// window into a sheet of the chart's tasks (undoably, as a view switch),
// and the sheet shows the sample's tasks as rows.
#include "app/CommandIds.h"
#include "app/EntryBar.h"
#include "app/MainFrame.h"
#include "app/ProgramDocument.h"
#include "app/tests/AppFixture.h"
#include "charts/ProjectVOKView.h"
#include "charts/sheet/ProjectTaskSheetView.h"
#include "model/fields/FieldIds.h"
#include "model/project/ProjectData.h"
#include "platform/gui/MDIChildWnd.h"
#include "styles/TaskSheetViewStyle.h"
#include "styles/ViewList.h"

#include <QDir>
#include <QImage>
#include <QScrollBar>

namespace {

class TaskSheetProgramTest : public StartedApp
{
protected:
    void StartOn(const QStringList& arguments)
    {
        Start(arguments);
        chart = dynamic_cast<CProgramDocument*>(GetMainFrame()->GetActiveDocument());
        ASSERT_NE(chart, nullptr);
    }
    QWidget* ActiveView() const
    {
        CMDIChildWnd* frame = GetMainFrame()->MDIGetActive();
        return frame != nullptr ? dynamic_cast<QWidget*>(frame->GetActiveView()) : nullptr;
    }
    CProjectTaskSheetView* Sheet() const { return dynamic_cast<CProjectTaskSheetView*>(ActiveView()); }

    CProgramDocument* chart = nullptr;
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
    image.save(QDir(QString::fromStdString(testing::TempDir())).filePath(QStringLiteral("task_sheet.png")));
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

} // namespace
