/*
 * Changes a grid's structure and contents through its row, column, cell and sort calls, then reads
 * back counts, texts, heights, states and positions. The expectations fix the return values as
 * well: an inserted index or -1, and true or false for the rest. Two tests use a grid that fails
 * while making cells, to check what remains when a change breaks off halfway and that the same
 * call succeeds afterwards.
 */
#include "GridTestSupport.h"

#include "grid/GridCellCombo.h"
#include "platform/UiServices.h"

#include <new>

#include <gtest/gtest.h>

TEST(GridRows, InsertColumnAppendsAtTheCountAndRefusesHeadings)
{
    auto grid = MakeTestGrid(3, 2, 1, 1);
    EXPECT_EQ(grid->InsertColumn(QStringLiteral("Name"), DT_LEFT, 2), 2);
    EXPECT_EQ(grid->GetColumnCount(), 3);
    EXPECT_EQ(grid->GetItemText(0, 2), QStringLiteral("Name"));
    // Four characters of 7 pixels, plus 28.
    EXPECT_EQ(grid->GetColumnWidth(2), 28 + 28);
    // Position 0 is a heading column and 9 lies beyond the three columns, so both are refused.
    EXPECT_EQ(grid->InsertColumn(QStringLiteral("x"), DT_LEFT, 0), -1);
    EXPECT_EQ(grid->InsertColumn(QStringLiteral("x"), DT_LEFT, 9), -1);
    // Unlike a column, a row is not accepted at a position equal to the count; -1 is the way to
    // append it.
    EXPECT_EQ(grid->InsertRow(QStringLiteral("r"), 3), -1);
    EXPECT_EQ(grid->InsertRow(QStringLiteral("r"), -1), 3);
    EXPECT_EQ(grid->GetItemText(3, 0), QStringLiteral("r"));
    EXPECT_EQ(grid->InsertRow(QString(), 0), -1);
}

TEST(GridRows, InsertingAboveTheFocusKeepsTheFocusedContent)
{
    auto grid = MakeTestGrid(4, 3, 1, 1);
    grid->SetItemText(2, 1, QStringLiteral("here"));
    grid->SetFocusCell(2, 1);
    // Inserting clears the selection and the focus first.
    EXPECT_EQ(grid->InsertRow(QStringLiteral("new"), 1), 1);
    EXPECT_EQ(grid->GetItemText(3, 1), QStringLiteral("here"));
    QRect rect;
    ASSERT_TRUE(grid->GetCellRect(3, 1, rect));
    // The heading is 19 high, the new row 27 and the former row 1 is 19, so the moved row starts
    // at y 65.
    EXPECT_EQ(rect.top(), 19 + 27 + 19);
}

TEST(GridRows, DeleteMovesTheFocusAndLowersHeadingCounts)
{
    auto grid = MakeTestGrid(5, 5, 2, 2);
    // Column 0 is one of the two heading columns, so their number drops along with it.
    EXPECT_TRUE(grid->DeleteColumn(0));
    EXPECT_EQ(grid->GetFixedColumnCount(), 1);
    EXPECT_TRUE(grid->DeleteRow(4));
    EXPECT_EQ(grid->GetRowCount(), 4);
    // Four rows are left, numbered 0 to 3, so the same index is now out of range.
    EXPECT_FALSE(grid->DeleteRow(4));
    EXPECT_TRUE(grid->DeleteAllCells());
    EXPECT_EQ(grid->GetRowCount(), 0);
    EXPECT_EQ(grid->GetFixedRowCount(), 0);
}

TEST(GridRows, HeadingCountsSetAndClearTheFixedBits)
{
    auto grid = MakeTestGrid(3, 3, 0, 0);
    grid->SetItemBkColour(1, 1, GridRgb(5, 5, 5));
    // Asking for more heading rows than there are rows adds the missing ones, from 3 to 5.
    EXPECT_TRUE(grid->SetFixedRowCount(5));
    EXPECT_EQ(grid->GetRowCount(), 5);
    // Both bits of the mask are set on a heading cell, even though the grid has no heading
    // columns.
    EXPECT_EQ(grid->GetItemState(1, 1) & 0x30u, 0x30u);
    EXPECT_TRUE(grid->SetFixedRowCount(1));
    EXPECT_EQ(grid->GetItemState(1, 1) & 0x30u, 0u);
    // Turning a heading row back into a body row resets the cell's background, so the colour set
    // above is gone.
    EXPECT_EQ(grid->GetCell(1, 1)->GetBackClr(), kClrDefault);
}

namespace {
// Starts below the heading rows, which sorting leaves in place.
std::vector<QString> ColumnTexts(CGridCtrl& grid, int col)
{
    std::vector<QString> texts;
    for (int row = grid.GetFixedRowCount(); row < grid.GetRowCount(); ++row)
        texts.push_back(grid.GetItemText(row, col));
    return texts;
}
} // namespace

TEST(GridRows, SortingMovesWholeRowsWithTheirHeights)
{
    auto grid = MakeTestGrid(4, 2, 1, 0);
    const char* letters[] = {"b", "a", "c"};
    for (int row = 1; row <= 3; ++row) {
        grid->SetItemText(row, 0, QString::fromLatin1(letters[row - 1]));
        // The second column holds each row's first position and the heights are 10, 20 and 30, so
        // a row that moved only in part would show. Descending order puts c, from row 3, on top
        // with its height of 30.
        grid->SetItemText(row, 1, QString::number(row));
        grid->SetRowHeight(row, 10 * row);
    }
    EXPECT_TRUE(grid->SortItems(0, false));
    EXPECT_EQ(ColumnTexts(*grid, 0), (std::vector<QString>{"c", "b", "a"}));
    EXPECT_EQ(ColumnTexts(*grid, 1), (std::vector<QString>{"3", "1", "2"}));
    EXPECT_EQ(grid->GetRowHeight(1), 30);
    EXPECT_EQ(grid->GetSortColumn(), 0);
    EXPECT_TRUE(grid->SortItems(0, true));
    EXPECT_EQ(ColumnTexts(*grid, 0), (std::vector<QString>{"a", "b", "c"}));
    // Column 2 does not exist and the sort fails, yet it is still recorded as the sort column.
    EXPECT_FALSE(grid->SortItems(2, true));
    EXPECT_EQ(grid->GetSortColumn(), 2);
}

TEST(GridRows, SortingAVirtualGridIsRefused)
{
    auto grid = MakeTestGrid(0, 0, 0, 0);
    grid->SetVirtualMode(true);
    grid->SetRowCount(5);
    grid->SetColumnCount(2);
    EXPECT_FALSE(grid->SortItems(0, true));
}

TEST(GridRows, NextItemFindsTheFirstSelectedCellInRowOrder)
{
    auto grid = MakeTestGrid(5, 4, 1, 1);
    grid->SetSelectedRange(3, 2, 4, 3);
    // The selected block is rows 3 to 4 by columns 2 to 3. From (3, 2) the flags 0x802 lead to the
    // next cell in the row, and from (4, 2) the flags 0x102 lead to the row above. With 0x002
    // alone nothing is found, although cells are selected.
    EXPECT_EQ(grid->GetNextItem(CellId(-1, -1), 0xE02), CellId(3, 2));
    EXPECT_EQ(grid->GetNextItem(CellId(3, 2), 0x802), CellId(3, 3));
    EXPECT_EQ(grid->GetNextItem(CellId(4, 2), 0x102), CellId(3, 2));
    EXPECT_EQ(grid->GetNextItem(CellId(1, 1), 0x002), CellId(-1, -1));
}

TEST(GridRows, CellTypeChangeKeepsTheProperties)
{
    auto grid = MakeTestGrid(3, 3, 1, 1);
    grid->SetItemText(1, 1, QStringLiteral("keep"));
    EXPECT_TRUE(grid->SetCellType(1, 1, &CGridCellCombo::kRuntimeClass));
    // The cell is now an object of another class, so a pointer taken before the change must not be
    // used; the cell is fetched again.
    auto* combo = dynamic_cast<CGridCellCombo*>(grid->GetCell(1, 1));
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->GetText(), QStringLiteral("keep"));
    EXPECT_FALSE(grid->SetCellType(1, 1, &CGridCellBase::kRuntimeClass));
    // The refused change leaves the combo cell in place.
    EXPECT_NE(dynamic_cast<CGridCellCombo*>(grid->GetCell(1, 1)), nullptr);
}

TEST(GridRows, SetItemWithoutMaskStillMarksModified)
{
    auto grid = MakeTestGrid(3, 3, 1, 1);
    grid->SetModified(false);
    GridItem item;
    item.row = 1;
    item.col = 2;
    // No field is to be copied, but the call still succeeds and marks both the cell and the grid
    // as modified.
    item.mask = 0;
    EXPECT_TRUE(grid->SetItem(item));
    EXPECT_TRUE(grid->GetItemState(1, 2) & GridCellModified);
    EXPECT_TRUE(grid->GetModified());
    grid->SetModified(false, -1, -1);
    EXPECT_FALSE(grid->GetItemState(1, 2) & GridCellModified);
}

namespace {

// A grid whose cells run out of memory after a number of them.
class CShortOfMemoryGrid : public CGridCtrl
{
public:
    int cellsLeft = 1000;
    std::unique_ptr<CGridCellBase> CreateCell(int row, int col) override
    {
        // The count is tested before it is lowered: with 2 left, two cells are made and the third
        // throws. It goes on below zero, so a test has to set it again before the next attempt.
        if (cellsLeft-- <= 0)
            throw std::bad_alloc();
        return CGridCtrl::CreateCell(row, col);
    }
};

} // namespace

TEST(GridRows, RunningOutOfMemorySaysSoAndKeepsTheRowsMade)
{
    CRecordingUiServices ui;
    CShortOfMemoryGrid grid;
    // There are no rows yet, so setting the columns makes no cells and uses up none of the count.
    ASSERT_TRUE(grid.SetColumnCount(4));
    grid.cellsLeft = 10; // two rows and a half
    EXPECT_FALSE(grid.SetRowCount(5));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages.front().text, QStringLiteral("Out of memory."));
    // Rows 0 and 1 take eight of the ten cells and row 2 fails at its third, so that row is
    // dropped and two complete ones stay.
    EXPECT_EQ(grid.GetRowCount(), 2);
    EXPECT_NE(grid.GetCell(1, 3), nullptr);
    EXPECT_EQ(grid.GetRowHeight(1), grid.GetDefaultCell(false, false)->GetHeight());
    grid.cellsLeft = 1000;
    EXPECT_TRUE(grid.SetRowCount(5)) << "and goes on once memory is there";
    EXPECT_EQ(grid.GetRowCount(), 5);
}

// Inserting a row or a column that runs out of memory says so and leaves
// the grid as it was: no half-made row, no column missing cells.
TEST(GridRows, AnInsertThatRunsOutOfMemoryChangesNothing)
{
    CRecordingUiServices ui;
    CShortOfMemoryGrid grid;
    ASSERT_TRUE(grid.SetRowCount(3));
    ASSERT_TRUE(grid.SetColumnCount(4));
    grid.SetItemText(1, 2, QStringLiteral("kept"));
    // The new row needs four cells and the new column three, one a row. With two left, both fail
    // after part of their cells have been made.
    grid.cellsLeft = 2;
    EXPECT_EQ(grid.InsertRow(QStringLiteral("new"), 1), -1);
    grid.cellsLeft = 2;
    EXPECT_EQ(grid.InsertColumn(QStringLiteral("new"), 0, 1), -1);
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages.back().text, QStringLiteral("Out of memory."));
    EXPECT_EQ(grid.GetRowCount(), 3);
    EXPECT_EQ(grid.GetColumnCount(), 4);
    EXPECT_EQ(grid.GetItemText(1, 2), QStringLiteral("kept"));
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col)
            EXPECT_NE(grid.GetCell(row, col), nullptr) << row << "," << col;
    grid.cellsLeft = 1000;
    EXPECT_EQ(grid.InsertRow(QStringLiteral("new"), 1), 1) << "and goes on once memory is there";
    EXPECT_EQ(grid.InsertColumn(QStringLiteral("new"), 0, 1), 1);
    // The cell was at (1, 2); a row inserted at 1 and a column inserted at 1 move it to (2, 3).
    EXPECT_EQ(grid.GetItemText(2, 3), QStringLiteral("kept"));
}
