/*
 * Drives the sheet's grid by calling its mouse and key handlers directly with pixel points
 * computed from fixed row and column sizes. What the grid does is seen in three places: its own
 * state, the notifications gathered by a recording owner, and the drags passed to the drag start
 * handler. Order matters in the mouse tests, because a move over a border or a press on a heading
 * sets the mouse mode that the next call acts on. The lists of fully selected rows and columns are
 * checked most closely, since heading drags depend on them.
 */
#include "charts/sheet/MyGridCtrl.h"
#include "grid/GridCellCombo.h"
#include "grid/tests/GridTestSupport.h"

#include <QScrollBar>

#include <gtest/gtest.h>

namespace {

// Rows 19 high, columns 98 wide, one heading row and one heading column.
struct SSheetGrid
{
    // The counts include the headings: 8 rows and 4 columns leave body rows 1 to 7 and columns 1
    // to 3. The drag handler captures this object's address, so a sheet must stay where it was
    // built. The owner is declared before the grid and thus outlives it.
    SSheetGrid() : grid(MakeTestGrid<CMyGridCtrl>(8, 4, 1, 1))
    {
        grid->SetOwner(&owner, 100);
        grid->SetHeaderSort(false);
        grid->SetDragStartHandler([this](int mode, QPoint point) { drags.push_back({mode, point}); });
    }
    // The points aim at the middle of a row and well away from column borders. Row 2 covers y 38
    // to 56 and gives 47; column 2 covers x 196 to 293 and gives 236. A point near a border would
    // start a resize instead.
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
    // Pressing one heading and moving to another selects the rows between, here 2 to 4. That
    // selection is what turns the next press on one of these headings into a possible drag.
    grid.OnLButtonDown(SSheetGrid::RowHeading(2), 0);
    grid.OnMouseMove(SSheetGrid::RowHeading(4), true);
    grid.OnLButtonUp(SSheetGrid::RowHeading(4));
    ASSERT_EQ(grid.FullySelectedRows(), (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(grid.CursorAt(SSheetGrid::RowHeading(3)), Qt::SizeAllCursor);
    EXPECT_EQ(grid.CursorAt(SSheetGrid::RowHeading(6)), Qt::ArrowCursor);

    const QPoint press = SSheetGrid::RowHeading(3);
    // The press only arms the drag; nothing is reported until the mouse leaves a small square
    // around the press point. A move by 1 stays inside, one by 3 leaves it.
    grid.OnLButtonDown(press, 0);
    EXPECT_EQ(grid.GetMouseMode(), GridMouseRowDragPending);
    grid.OnMouseMove(press + QPoint(1, 1), true); // still inside the small square
    EXPECT_TRUE(sheet.drags.empty());
    grid.OnMouseMove(press + QPoint(3, 0), true);
    ASSERT_EQ(sheet.drags.size(), 1u);
    // The handler gets the point of the press, not the point where the mouse left the square.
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
    // The first click selected the column, so this second press arms a drag instead. Movement down
    // the heading counts as well as movement sideways.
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
    // The move without a button comes first because it sets the mode that the double click acts
    // on. Without it the double click would not be known to mean the border.
    grid.OnMouseMove(border, false);
    ASSERT_EQ(grid.GetMouseMode(), GridMouseOverColDivide);
    grid.OnLButtonDblClk(border);
    EXPECT_GT(grid.GetColumnWidth(1), 98);
    // In this note the row field carries the reason for the change and the column field the
    // column, unlike the double click note above, which holds a real cell.
    EXPECT_EQ(sheet.owner.NotesWith(GridNotifyColumnWidthChanged),
              (std::vector<CRecordingOwner::Note>{{GridNotifyColumnWidthChanged, GridWidthAutoSized, 1}}));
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

    // The release ended the first press, so the border has to be hovered again before the next
    // one.
    grid.OnMouseMove(border, false);
    grid.OnLButtonDown(border, 0);
    grid.OnMouseMove(border + QPoint(30, 0), true);
    grid.OnLButtonUp(border + QPoint(30, 0));
    // One note for the whole drag, however many moves it had. The width follows the mouse: 98 + 30
    // = 128.
    EXPECT_EQ(sheet.owner.NotesWith(GridNotifyColumnWidthChanged),
              (std::vector<CRecordingOwner::Note>{{GridNotifyColumnWidthChanged, GridWidthDragged, 1}}));
    EXPECT_EQ(grid.GetColumnWidth(1), 128);
}

TEST(MyGridCtrlTest, RowsGrowToTheirWrappedTextAndHiddenRowsStay)
{
    SSheetGrid sheet;
    CMyGridCtrl& grid = *sheet.grid;
    ASSERT_TRUE(grid.SetCellType(2, 1, &CGridCellIndented::kRuntimeClass));
    grid.SetItemFormat(2, 1, DT_WORDBREAK | DT_NOPREFIX);
    // At a width of 60 the six words can't fit on two lines, so the row must grow to at least
    // three line heights.
    grid.SetColumnWidth(1, 60);
    grid.SetItemText(2, 1, QStringLiteral("one two three four five six"));
    EXPECT_TRUE(grid.AutoSizeRow(2));
    EXPECT_GE(grid.GetRowHeight(2), 3 * CFixedMeasurer::kLineHeight);
    // A height of 0 means a hidden row. Automatic sizing has to refuse it, or the row would
    // reappear.
    grid.SetRowHeight(4, 0);
    EXPECT_FALSE(grid.AutoSizeRow(4));
    EXPECT_EQ(grid.GetRowHeight(4), 0);
}

TEST(MyGridCtrlTest, DragScrollingStepsOneLineUntilTheEnd)
{
    auto grid = MakeTestGrid<CMyGridCtrl>(60, 3, 1, 1);
    using Scroll = CMyGridCtrl::DragScroll;
    int steps = 0;
    // Each call that returns true has moved one step. The limit of 1000, far above what 60 rows
    // need, keeps a grid that never reports its end from hanging the test.
    while (grid->ScrollForDrag(Scroll::None, Scroll::TowardsEnd, true) && steps < 1000)
        ++steps;
    EXPECT_GT(steps, 0);
    EXPECT_EQ(grid->GetScrollPos32(SB_VERT), grid->verticalScrollBar()->maximum());
    EXPECT_FALSE(grid->ScrollForDrag(Scroll::None, Scroll::TowardsEnd, false));
    EXPECT_TRUE(grid->ScrollForDrag(Scroll::None, Scroll::TowardsStart, false)) << "upwards it can go";
}

// Keyboard selections fill the lists of whole rows and columns at once,
// without anyone asking the grid to look again.
TEST(MyGridCtrlTest, KeyboardSelectionsUpdateTheWholeRowAndColumnListsAtOnce)
{
    // One key press; modifiers is a combination of the GridKey flags, 0 for none.
    struct SKeys
    {
        int key;
        unsigned modifiers;
    };
    struct SCase
    {
        const char* name;
        std::vector<SKeys> keys; // after a click on cell (2, 1)
        std::vector<int> rows;
        std::vector<int> cols;
    };
    // The selection spans from the clicked cell (2, 1) to wherever the keys lead. Shift+Right
    // twice reaches (2, 3): row 2 is whole, but no column is, as the other rows are missing.
    // Shift+Ctrl+End reaches (7, 3), which fills rows 2 to 7 but still no column, because row 1 is
    // left out; only after Ctrl+Home, which starts from (1, 1), are the columns complete. Shift+Up
    // then moves the far corner from row 7 to row 6, so row 7 drops out.
    const SCase cases[] = {
        {"Ctrl+A selects every row and column", {{'A', GridKeyCtrl}}, {1, 2, 3, 4, 5, 6, 7}, {1, 2, 3}},
        {"Shift+Right to the last column fills the row",
         {{VK_RIGHT, GridKeyShift}, {VK_RIGHT, GridKeyShift}},
         {2},
         {}},
        {"Shift+Ctrl+End fills the rows down to the last",
         {{VK_END, GridKeyShift | GridKeyCtrl}},
         {2, 3, 4, 5, 6, 7},
         {}},
        {"Ctrl+Home then Shift+Ctrl+End covers every column",
         {{VK_HOME, GridKeyCtrl}, {VK_END, GridKeyShift | GridKeyCtrl}},
         {1, 2, 3, 4, 5, 6, 7},
         {1, 2, 3}},
        {"a plain arrow after Ctrl+A leaves one cell", {{'A', GridKeyCtrl}, {VK_DOWN, 0}}, {}, {}},
        {"Shift+Up narrows a full selection again",
         {{VK_END, GridKeyShift | GridKeyCtrl}, {VK_UP, GridKeyShift}},
         {2, 3, 4, 5, 6},
         {}},
    };
    for (const SCase& c : cases) {
        // A new sheet for each case, so that no selection carries over. The click gives the grid
        // its focus cell, without which it ignores the keys.
        SSheetGrid sheet;
        CMyGridCtrl& grid = *sheet.grid;
        grid.OnLButtonDown(SSheetGrid::Cell(2, 1), 0);
        grid.OnLButtonUp(SSheetGrid::Cell(2, 1));
        for (const SKeys& keys : c.keys)
            grid.OnKeyDown(keys.key, keys.modifiers);
        EXPECT_EQ(grid.FullySelectedRows(), c.rows) << c.name;
        EXPECT_EQ(grid.FullySelectedColumns(), c.cols) << c.name;
    }
}

TEST(MyGridCtrlTest, AResetOfTheSelectionEmptiesTheLists)
{
    SSheetGrid sheet;
    CMyGridCtrl& grid = *sheet.grid;
    grid.OnKeyDown('A', GridKeyCtrl); // no focus cell yet: the key is not the grid's
    EXPECT_TRUE(grid.FullySelectedRows().empty());
    // Unlike the key, this works without a focus cell. The 7 rows are the 8 of the grid less the
    // heading.
    grid.SelectAllNotify();
    ASSERT_EQ(grid.FullySelectedRows().size(), 7u);
    grid.SetFixedColumnCount(2); // a change of the fixed counts clears the selection
    EXPECT_TRUE(grid.FullySelectedRows().empty());
    EXPECT_TRUE(grid.FullySelectedColumns().empty());
}

// A cell that counts the presses it is told of.
class CPressCountingCell : public CGridCell
{
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass& GetRuntimeClass() const override { return kRuntimeClass; }
    void OnClickDown(QPoint) override { ++s_presses; }
    static int s_presses;
};
int CPressCountingCell::s_presses = 0;
// SetCellType receives only this description, so the creation function in it is what lets the grid
// make such a cell.
const CRuntimeClass CPressCountingCell::kRuntimeClass{"CPressCountingCell", 0,
                                                      &CreateRuntimeObject<CPressCountingCell>};

TEST(MyGridCtrlTest, PressesNeverReachTheClickedCellButStillSelect)
{
    // The plain grid tells its cells; the sheet's grid does not.
    auto plain = MakeTestGrid<CGridCtrl>(8, 4, 1, 1);
    ASSERT_TRUE(plain->SetCellType(3, 2, &CPressCountingCell::kRuntimeClass));
    CPressCountingCell::s_presses = 0;
    plain->OnLButtonDown(SSheetGrid::Cell(3, 2), 0);
    plain->OnLButtonUp(SSheetGrid::Cell(3, 2));
    EXPECT_EQ(CPressCountingCell::s_presses, 1);

    SSheetGrid sheet;
    CMyGridCtrl& grid = *sheet.grid;
    ASSERT_TRUE(grid.SetCellType(3, 2, &CPressCountingCell::kRuntimeClass));
    CPressCountingCell::s_presses = 0;
    grid.OnLButtonDown(SSheetGrid::Cell(3, 2), 0);
    grid.OnLButtonUp(SSheetGrid::Cell(3, 2));
    EXPECT_EQ(CPressCountingCell::s_presses, 0);
    EXPECT_EQ(grid.GetFocusCell(), CellId(3, 2));
    EXPECT_TRUE(grid.IsCellSelected(3, 2));

    // A right press acts as a left one: it selects the row of its heading,
    // and its release ends the press (no mode, no timer) with a right click.
    grid.OnRButtonDown(SSheetGrid::RowHeading(5), 0);
    EXPECT_EQ(CPressCountingCell::s_presses, 0);
    EXPECT_EQ(grid.FullySelectedRows(), (std::vector<int>{5}));
    EXPECT_FALSE(grid.IsRightDrag());
    grid.OnRButtonUp(SSheetGrid::RowHeading(5));
    EXPECT_EQ(grid.GetMouseMode(), GridMouseNothing);
    EXPECT_FALSE(grid.IsSelectionTimerRunning());
    EXPECT_EQ(sheet.owner.NotesWith(NM_RCLICK).back(), (CRecordingOwner::Note{NM_RCLICK, 5, 0}));
    EXPECT_EQ(grid.FullySelectedRows(), (std::vector<int>{5})) << "the release keeps the selection";

    // On a cell the right press starts a selection whose timer the release stops.
    grid.OnRButtonDown(SSheetGrid::Cell(4, 3), 0);
    EXPECT_TRUE(grid.IsSelectionTimerRunning());
    grid.OnRButtonUp(SSheetGrid::Cell(4, 3));
    EXPECT_FALSE(grid.IsSelectionTimerRunning());
    EXPECT_EQ(grid.GetMouseMode(), GridMouseNothing);
    // A right press on the heading of a fully selected row starts a right drag.
    grid.SelectAllNotify();
    grid.OnRButtonDown(SSheetGrid::RowHeading(2), 0);
    EXPECT_EQ(grid.GetMouseMode(), GridMouseRowDragPending);
    EXPECT_TRUE(grid.IsRightDrag());
    // The flag for the left button is false here, yet the drag starts: for a right drag the armed
    // mode decides, not that button.
    grid.OnMouseMove(SSheetGrid::RowHeading(2) + QPoint(0, 5), false);
    ASSERT_EQ(sheet.drags.size(), 1u);
    EXPECT_EQ(sheet.drags.front(), std::make_pair(int(GridMouseRowDragPending), SSheetGrid::RowHeading(2)));
}

TEST(MyGridCtrlTest, TheKeptEditTextIsTheValidatedOne)
{
    SSheetGrid sheet;
    // Validation accepts the text and stores it in the grid, from where it can be read after the
    // edit.
    EXPECT_TRUE(sheet.grid->ValidateCellEdit(2, 2, QStringLiteral("3 days")));
    EXPECT_EQ(sheet.grid->GetKeptEditText(), QStringLiteral("3 days"));
}

} // namespace
