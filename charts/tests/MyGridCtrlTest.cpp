#include "charts/sheet/MyGridCtrl.h"
#include "grid/GridCellCombo.h"
#include "grid/tests/GridTestSupport.h"

#include <QScrollBar>

#include <gtest/gtest.h>

namespace {

// Rows 19 high, columns 98 wide, one heading row and one heading column.
struct SSheetGrid
{
    SSheetGrid() : grid(MakeTestGrid<CMyGridCtrl>(8, 4, 1, 1))
    {
        grid->SetOwner(&owner, 100);
        grid->SetHeaderSort(false);
        grid->SetDragStartHandler([this](int mode, QPoint point) { drags.push_back({mode, point}); });
    }
    static QPoint RowHeading(int row) { return {10, 19 * row + 9}; }
    static QPoint ColumnHeading(int col) { return {98 * col + 40, 9}; }
    static QPoint Cell(int row, int col) { return {98 * col + 40, 19 * row + 9}; }

    CRecordingOwner owner;
    std::unique_ptr<CMyGridCtrl> grid;
    std::vector<std::pair<int, QPoint>> drags;
};

TEST(MyGridCtrlTest, APressOnAFullySelectedRowHeadingStartsARowDrag)
{
    SSheetGrid sheet;
    CMyGridCtrl& grid = *sheet.grid;
    grid.OnLButtonDown(SSheetGrid::RowHeading(2), 0);
    grid.OnMouseMove(SSheetGrid::RowHeading(4), true);
    grid.OnLButtonUp(SSheetGrid::RowHeading(4));
    ASSERT_EQ(grid.FullySelectedRows(), (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(grid.CursorAt(SSheetGrid::RowHeading(3)), Qt::SizeAllCursor);
    EXPECT_EQ(grid.CursorAt(SSheetGrid::RowHeading(6)), Qt::ArrowCursor);

    const QPoint press = SSheetGrid::RowHeading(3);
    grid.OnLButtonDown(press, 0);
    EXPECT_EQ(grid.GetMouseMode(), GridMouseRowDragPending);
    grid.OnMouseMove(press + QPoint(1, 1), true); // still inside the small square
    EXPECT_TRUE(sheet.drags.empty());
    grid.OnMouseMove(press + QPoint(3, 0), true);
    ASSERT_EQ(sheet.drags.size(), 1u);
    EXPECT_EQ(sheet.drags.front(), std::make_pair(int(GridMouseRowDragPending), press));
    grid.OnLButtonUp(press + QPoint(3, 0));

    // An unselected row's heading selects that row instead.
    grid.OnLButtonDown(SSheetGrid::RowHeading(6), 0);
    grid.OnLButtonUp(SSheetGrid::RowHeading(6));
    EXPECT_EQ(grid.FullySelectedRows(), (std::vector<int>{6}));
    EXPECT_EQ(sheet.drags.size(), 1u);
}

TEST(MyGridCtrlTest, AFullySelectedColumnHeadingStartsAColumnDrag)
{
    SSheetGrid sheet;
    CMyGridCtrl& grid = *sheet.grid;
    grid.OnLButtonDown(SSheetGrid::ColumnHeading(2), 0);
    grid.OnLButtonUp(SSheetGrid::ColumnHeading(2));
    ASSERT_EQ(grid.FullySelectedColumns(), (std::vector<int>{2}));
    grid.OnLButtonDown(SSheetGrid::ColumnHeading(2), 0);
    grid.OnMouseMove(SSheetGrid::ColumnHeading(2) + QPoint(0, 5), true);
    ASSERT_EQ(sheet.drags.size(), 1u);
    EXPECT_EQ(sheet.drags.front().first, GridMouseColumnDragPending);
}

TEST(MyGridCtrlTest, DoubleClicksReportCellsAndColumnFits)
{
    SSheetGrid sheet;
    CMyGridCtrl& grid = *sheet.grid;
    grid.OnLButtonDblClk(SSheetGrid::Cell(3, 2));
    EXPECT_EQ(sheet.owner.NotesWith(NM_DBLCLK), (std::vector<CRecordingOwner::Note>{{NM_DBLCLK, 3, 2}}));

    grid.SetItemText(2, 1, QStringLiteral("a rather long text for the column"));
    const QPoint border(196, 9); // the right edge of column 1
    grid.OnMouseMove(border, false);
    ASSERT_EQ(grid.GetMouseMode(), GridMouseOverColDivide);
    grid.OnLButtonDblClk(border);
    EXPECT_GT(grid.GetColumnWidth(1), 98);
    EXPECT_EQ(sheet.owner.NotesWith(GridNotifyColumnWidthChanged),
              (std::vector<CRecordingOwner::Note>{{GridNotifyColumnWidthChanged, 1, 1}}));
}

TEST(MyGridCtrlTest, AColumnBorderDragReportsTheResizedColumnOnce)
{
    SSheetGrid sheet;
    CMyGridCtrl& grid = *sheet.grid;
    const QPoint border(196, 9);
    // A click on the border without moving changes nothing.
    grid.OnMouseMove(border, false);
    grid.OnLButtonDown(border, 0);
    grid.OnLButtonUp(border);
    EXPECT_TRUE(sheet.owner.NotesWith(GridNotifyColumnWidthChanged).empty());

    grid.OnMouseMove(border, false);
    grid.OnLButtonDown(border, 0);
    grid.OnMouseMove(border + QPoint(30, 0), true);
    grid.OnLButtonUp(border + QPoint(30, 0));
    EXPECT_EQ(sheet.owner.NotesWith(GridNotifyColumnWidthChanged),
              (std::vector<CRecordingOwner::Note>{{GridNotifyColumnWidthChanged, 0, 1}}));
    EXPECT_EQ(grid.GetColumnWidth(1), 128);
}

TEST(MyGridCtrlTest, RowsGrowToTheirWrappedTextAndHiddenRowsStay)
{
    SSheetGrid sheet;
    CMyGridCtrl& grid = *sheet.grid;
    ASSERT_TRUE(grid.SetCellType(2, 1, &CGridCellIndented::kRuntimeClass));
    grid.SetItemFormat(2, 1, DT_WORDBREAK | DT_NOPREFIX);
    grid.SetColumnWidth(1, 60);
    grid.SetItemText(2, 1, QStringLiteral("one two three four five six"));
    EXPECT_TRUE(grid.AutoSizeRow(2));
    EXPECT_GE(grid.GetRowHeight(2), 3 * CFixedMeasurer::kLineHeight);
    grid.SetRowHeight(4, 0);
    EXPECT_FALSE(grid.AutoSizeRow(4));
    EXPECT_EQ(grid.GetRowHeight(4), 0);
}

TEST(MyGridCtrlTest, DragScrollingStepsOneLineUntilTheEnd)
{
    auto grid = MakeTestGrid<CMyGridCtrl>(60, 3, 1, 1);
    const int bottom = 0x100; // vertical request towards the end, no horizontal one
    int steps = 0;
    while (grid->ScrollForDrag(bottom | 0x02, true) && steps < 1000)
        ++steps;
    EXPECT_GT(steps, 0);
    EXPECT_EQ(grid->GetScrollPos32(SB_VERT), grid->verticalScrollBar()->maximum());
    EXPECT_FALSE(grid->ScrollForDrag(bottom | 0x02, false));
    EXPECT_TRUE(grid->ScrollForDrag(0x02, false)) << "upwards it can go";
}

TEST(MyGridCtrlTest, TheKeptEditTextIsTheValidatedOne)
{
    SSheetGrid sheet;
    EXPECT_TRUE(sheet.grid->ValidateCellEdit(2, 2, QStringLiteral("3 days")));
    EXPECT_EQ(sheet.grid->GetKeptEditText(), QStringLiteral("3 days"));
}

} // namespace
