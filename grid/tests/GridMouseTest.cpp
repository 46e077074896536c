/*
 * Feeds mouse events straight into a grid's handlers and checks the mode, selection, sizes, scroll
 * position and owner notifications they leave behind. Points are client pixels worked out from the
 * fixed sizes: in an unscrolled grid, column 1 covers x 98 to 195 and row 1 covers y 19 to 37. A
 * gesture is a sequence in which a hover finds a border, a press starts an action, moves with the
 * button down continue it and the release ends it. Each test builds its own grid, so no state
 * passes between them.
 */
#include "GridTestSupport.h"

#include <gtest/gtest.h>

// Rows 19 high, columns 98 wide; one heading row and column.
TEST(GridMouse, ModeTransitions)
{
    // The point decides the case: (195, 5) is the last pixel of column 1 and (10, 36) lies one
    // pixel above the last of row 1, so both count as borders. The other four lie well inside
    // their cells.
    struct Case
    {
        const char* name;
        QPoint hover;
        int afterHover;
        int afterPress;
    } cases[] = {
        {"cell", {150, 50}, GridMouseNothing, GridMouseSelectCells},
        {"column border", {195, 5}, GridMouseOverColDivide, GridMouseSizingCol},
        {"row border", {10, 36}, GridMouseOverRowDivide, GridMouseSizingRow},
        {"column heading", {150, 5}, GridMouseNothing, GridMouseSelectCol},
        {"row heading", {10, 50}, GridMouseNothing, GridMouseSelectRow},
        {"corner", {10, 5}, GridMouseNothing, GridMouseSelectAll},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto grid = MakeTestGrid(6, 4, 1, 1);
        // With header sorting on, a click on the column heading would sort; off, the press selects
        // the column.
        grid->SetHeaderSort(false);
        grid->OnMouseMove(c.hover, false);
        EXPECT_EQ(grid->GetMouseMode(), c.afterHover);
        grid->OnLButtonDown(c.hover, 0);
        EXPECT_EQ(grid->GetMouseMode(), c.afterPress);
        grid->OnLButtonUp(c.hover);
        EXPECT_EQ(grid->GetMouseMode(), GridMouseNothing);
        EXPECT_FALSE(grid->IsSelectionTimerRunning());
    }
}

TEST(GridMouse, DraggingSelectsARectangleAndNotifies)
{
    CRecordingOwner owner;
    auto grid = MakeTestGrid(6, 4, 1, 1);
    grid->SetOwner(&owner, 5);
    // The press is in cell (1, 1). The drag ends at (220, 70), in column 2 (x 196 to 293) and row
    // 3 (y 57 to 75), so rows 1 to 3 are selected and row 4 stays out.
    grid->OnLButtonDown(QPoint(120, 30), 0);
    EXPECT_TRUE(grid->IsSelectionTimerRunning());
    grid->OnMouseMove(QPoint(220, 70), true);
    grid->OnLButtonUp(QPoint(220, 70));
    EXPECT_TRUE(grid->IsCellSelected(1, 1));
    EXPECT_TRUE(grid->IsCellSelected(3, 2));
    EXPECT_FALSE(grid->IsCellSelected(4, 2));
    // The focus stays where the drag began, and the click is reported for that cell too, not for
    // (3, 2) under the release.
    EXPECT_EQ(grid->GetFocusCell(), CellId(1, 1));
    ASSERT_FALSE(owner.NotesWith(NM_CLICK).empty());
    EXPECT_EQ(owner.NotesWith(NM_CLICK).back(), (CRecordingOwner::Note{NM_CLICK, 1, 1}));
    EXPECT_EQ(owner.NotesWith(GridNotifySelChanging).size(), 1u);
    EXPECT_EQ(owner.NotesWith(GridNotifySelChanged).size(), 1u);
}

TEST(GridMouse, ColumnResizeMeasuresFromTheDraggedColumn)
{
    auto grid = MakeTestGrid(6, 4, 1, 1);
    // The press is on the left border of column 2 (x 196), inside column 2:
    // the drag sizes column 1, from column 1's own left edge.
    grid->OnMouseMove(QPoint(197, 5), false);
    grid->OnLButtonDown(QPoint(197, 5), 0);
    EXPECT_EQ(grid->GetResizeIndex(), 1);
    // Column 1 starts at x 98, so a pointer at 160 makes it 62 wide.
    grid->OnMouseMove(QPoint(160, 5), true);
    grid->OnLButtonUp(QPoint(160, 5));
    EXPECT_EQ(grid->GetColumnWidth(1), 160 - 98);
    EXPECT_EQ(grid->GetColumnWidth(2), 98);
}

TEST(GridMouse, RowResizeNeverGoesNegative)
{
    auto grid = MakeTestGrid(6, 4, 1, 1);
    grid->OnMouseMove(QPoint(10, 37), false);
    grid->OnLButtonDown(QPoint(10, 37), 0);
    EXPECT_EQ(grid->GetResizeIndex(), 1);
    // Row 1 starts at y 19; a release at y 2 would give 2 - 19 = -17, which must end as 0.
    grid->OnLButtonUp(QPoint(10, 2));
    EXPECT_EQ(grid->GetRowHeight(1), 0);
}

TEST(GridMouse, RightClickMovesTheFocusAndStartsNothing)
{
    CRecordingOwner owner;
    auto grid = MakeTestGrid(6, 4, 1, 1);
    grid->SetOwner(&owner, 5);
    grid->OnMouseMove(QPoint(195, 5), false);
    grid->OnRButtonUp(QPoint(195, 5));
    EXPECT_EQ(grid->GetResizeIndex(), -1);
    EXPECT_NE(grid->GetMouseMode(), GridMouseSizingCol);
    // The click is in heading row 0, which the notification reports as it is, while the focus goes
    // to the body cell below it.
    EXPECT_EQ(grid->GetFocusCell(), CellId(1, 1));
    EXPECT_EQ(owner.NotesWith(NM_RCLICK).back(), (CRecordingOwner::Note{NM_RCLICK, 0, 1}));
    // The cells end at x 391 and y 113, so this click hits none and is reported as (-1, -1).
    grid->OnRButtonUp(QPoint(1000, 1000));
    EXPECT_EQ(owner.NotesWith(NM_RCLICK).back(), (CRecordingOwner::Note{NM_RCLICK, -1, -1}));
}

TEST(GridMouse, HeadingClickSortsAndTogglesTheDirection)
{
    auto grid = MakeTestGrid(4, 3, 1, 1);
    grid->SetItemText(1, 1, QStringLiteral("b"));
    grid->SetItemText(2, 1, QStringLiteral("c"));
    grid->SetItemText(3, 1, QStringLiteral("a"));
    grid->OnLButtonDown(QPoint(150, 5), 0);
    grid->OnLButtonUp(QPoint(150, 5));
    EXPECT_EQ(grid->GetItemText(1, 1), QStringLiteral("a"));
    // A second click on the same heading reverses the order, which brings "c" to the top.
    grid->OnLButtonDown(QPoint(150, 5), 0);
    grid->OnLButtonUp(QPoint(150, 5));
    EXPECT_EQ(grid->GetItemText(1, 1), QStringLiteral("c"));
    EXPECT_FALSE(grid->GetSortAscending());
}

TEST(GridMouse, DoubleClickOnABorderAutoSizes)
{
    auto grid = MakeTestGrid(4, 3, 1, 1);
    grid->SetItemText(2, 1, QStringLiteral("a much longer text"));
    grid->OnMouseMove(QPoint(195, 5), false);
    grid->OnLButtonDblClk(QPoint(195, 5));
    // 18 characters of 7 pixels make 126, and 28 more make 154.
    EXPECT_EQ(grid->GetColumnWidth(1), 18 * 7 + 28);
}

TEST(GridMouse, WheelScrollsLines)
{
    auto grid = MakeTestGrid(100, 3, 1, 1);
    grid->OnMouseWheel(-120);
    // The line count is read from the grid, so the expectation holds whatever the setting is.
    EXPECT_EQ(grid->GetScrollPos32(SB_VERT), 19 * grid->GetWheelScrollLines());
    grid->OnMouseWheel(120);
    EXPECT_EQ(grid->GetScrollPos32(SB_VERT), 0);

    // Set to scroll a screen at a time, one notch moves a page: as far as
    // Page Down does, not one line the wrong way.
    grid->SetWheelScrollLines(GridWheelPageScroll);
    grid->OnMouseWheel(-120);
    const int page = grid->GetScrollPos32(SB_VERT);
    grid->SetScrollPos32(SB_VERT, 0);
    grid->OnVScroll(SB_PAGEDOWN);
    EXPECT_EQ(page, grid->GetScrollPos32(SB_VERT));
    EXPECT_GT(page, 19 * 3);
    grid->OnMouseWheel(120);
    EXPECT_EQ(grid->GetScrollPos32(SB_VERT), 0);
    grid->OnMouseWheel(-60); // less than a notch
    EXPECT_EQ(grid->GetScrollPos32(SB_VERT), 0);
}

namespace {
// An owner that closes the grid when it is told of a click.
class CClosingOwner : public IGridOwner
{
public:
    // Refers to the test's own pointer, so closing the grid also empties the variable the test
    // checks afterwards.
    std::unique_ptr<CGridCtrl>* grid = nullptr;
    int closeOn = 0;
    long OnGridNotify(CGridCtrl&, int code, int, int) override
    {
        // The grid is destroyed while its handler is still on the call stack. Once this callback
        // returns, the grid's code must not touch its own members.
        if (code == closeOn)
            grid->reset();
        return 0;
    }
};
} // namespace

TEST(GridMouse, TheOwnerMayCloseTheGridFromItsHandler)
{
    for (int code : {GridNotifySelChanging, GridNotifySelChanged, NM_CLICK, GridNotifyEndLabelEdit}) {
        SCOPED_TRACE(code);
        auto grid = MakeTestGrid(4, 3, 1, 1);
        CClosingOwner owner;
        owner.grid = &grid;
        owner.closeOn = code;
        grid->SetOwner(&owner, 1);
        if (code == GridNotifyEndLabelEdit) {
            grid->SetFocusCell(1, 1);
            GridDispInfo info;
            info.item.row = 1;
            info.item.col = 1;
            info.item.text = QStringLiteral("new");
            info.item.data = VK_RETURN;
            grid->OnEndInPlaceEdit(info);
        } else {
            // The press alone may already have closed the grid, depending on the code awaited, so
            // the release is sent only to a grid that still exists.
            grid->OnLButtonDown(QPoint(150, 30), 0);
            if (grid)
                grid->OnLButtonUp(QPoint(150, 30));
        }
        EXPECT_EQ(grid, nullptr);
    }
}

TEST(GridMouse, SelectionTimerExtendsPastTheWindowEdge)
{
    auto grid = MakeTestGrid(100, 3, 1, 1);
    grid->OnLButtonDown(QPoint(120, 30), 0);
    const int bottom = grid->ClientRect().bottom();
    // The ticks are called by hand, with no waiting on a real timer. Each moves the focus one row
    // down, from row 1 to row 16 after 15 ticks, and the view scrolls along.
    for (int i = 0; i < 15; ++i)
        grid->OnSelectionTimer(QPoint(120, bottom + 20));
    EXPECT_EQ(grid->GetFocusCell(), CellId(16, 1));
    EXPECT_TRUE(grid->IsCellSelected(1, 1));
    EXPECT_TRUE(grid->IsCellSelected(15, 1));
    EXPECT_GT(grid->GetScrollPos32(SB_VERT), 0);
    grid->OnLButtonUp(QPoint(120, bottom + 20));
    EXPECT_FALSE(grid->IsSelectionTimerRunning());
}

TEST(GridMouse, ABorderDragCountsThePointerOnlyWithinTheClient)
{
    // Column 1 starts at x 98. A release at 20 would give -78 and yields 0; one at 5000 would give
    // 4902 but stops at 303, because the pointer counts no further than the client's edge.
    struct Case
    {
        const char* name;
        QPoint release;
        int width;
    } cases[] = {
        {"past the column's left edge", {20, 5}, 0},
        {"far past the client's right edge", {5000, 5}, 400 - 98 + 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto grid = MakeTestGrid(6, 4, 1, 1);
        const QPoint border(195, 5); // the right edge of column 1
        grid->OnMouseMove(border, false);
        grid->OnLButtonDown(border, 0);
        ASSERT_EQ(grid->GetMouseMode(), GridMouseSizingCol);
        grid->OnMouseMove(c.release, true);
        grid->OnLButtonUp(c.release);
        EXPECT_EQ(grid->GetColumnWidth(1), c.width);
    }
}

TEST(GridMouse, TheOwnerGetsTheGridCommandAfterAReleaseOnACell)
{
    CRecordingOwner owner;
    auto grid = MakeTestGrid(6, 4, 1, 1);
    grid->SetOwner(&owner, 5);
    grid->OnLButtonDown(QPoint(120, 30), 0);
    grid->OnLButtonUp(QPoint(120, 30));
    EXPECT_EQ(owner.commands, 0) << "not from inside the grid's own handler";
    // The command waits in the event queue, so it arrives only once events are processed, after
    // the release handler has returned.
    QCoreApplication::processEvents();
    EXPECT_EQ(owner.commands, 1);

    // The x is still in column 3, but y 190 is below the last row, which ends at 113.
    grid->OnLButtonDown(QPoint(390, 190), 0); // outside the cells
    grid->OnLButtonUp(QPoint(390, 190));
    QCoreApplication::processEvents();
    EXPECT_EQ(owner.commands, 1);
}
