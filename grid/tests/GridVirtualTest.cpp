/*
 * Checks the grid's virtual mode, in which cell contents are requested from the owner, or from a
 * callback, when they are needed. MakeVirtualGrid attaches a recording owner, switches the mode on
 * and then sets the counts. The tests then read cells and inspect the recorded requests and cache
 * hints. Selection is tested separately, since it has to work although no cells are stored.
 */
#include "GridTestSupport.h"

#include "grid/GridCellCombo.h"

#include <gtest/gtest.h>

namespace {
// The mode is switched before the counts are set, because switching resets them to zero.
std::unique_ptr<CGridCtrl> MakeVirtualGrid(CRecordingOwner& owner, int rows, int cols)
{
    auto grid = MakeTestGrid(0, 0, 0, 0);
    grid->SetOwner(&owner, 7);
    grid->SetVirtualMode(true);
    grid->SetRowCount(rows);
    grid->SetColumnCount(cols);
    grid->SetFixedRowCount(1);
    grid->SetFixedColumnCount(1);
    return grid;
}
} // namespace

// Starts from a filled 3 x 3 grid to show that switching drops its rows and columns, ends editing
// and leaves the automatic sizing on style 1, the heading rows.
TEST(GridVirtual, SwitchingClearsCellsAndEditing)
{
    auto grid = MakeTestGrid(3, 3, 1, 1);
    grid->SetVirtualMode(true);
    EXPECT_EQ(grid->GetRowCount(), 0);
    EXPECT_EQ(grid->GetColumnCount(), 0);
    EXPECT_FALSE(grid->IsEditable());
    EXPECT_EQ(grid->GetAutoSizeStyle(), 1);
}

// The focused cell carries 0x01, a heading row cell 0x30 and a heading column cell 0x50. The
// corner belongs to both headings and carries their union, 0x30 | 0x50 = 0x70.
TEST(GridVirtual, RequestsCarryTheStateBits)
{
    CRecordingOwner owner;
    auto grid = MakeVirtualGrid(owner, 5, 4);
    grid->SetFocusCell(2, 2);
    struct Case
    {
        int row;
        int col;
        unsigned state;
    } cases[] = {{2, 2, 0x01}, {0, 1, 0x30}, {0, 0, 0x70}, {3, 0, 0x50}, {3, 3, 0x00}};
    for (const Case& c : cases) {
        // Emptied for each case, so that one read of a cell is seen to cause exactly one request.
        owner.requests.clear();
        grid->GetItemState(c.row, c.col);
        ASSERT_EQ(owner.requests.size(), 1u);
        EXPECT_EQ(owner.requests[0].state, c.state) << c.row << "," << c.col;
        EXPECT_EQ(owner.requests[0].mask, unsigned(-1));
    }
}

TEST(GridVirtual, TheOwnerChoosesComboOrIndentedCells)
{
    CRecordingOwner owner;
    auto grid = MakeVirtualGrid(owner, 5, 4);
    owner.fill = [](GridItem& item) {
        item.text = QStringLiteral("t%1").arg(item.row);
        item.textColour = GridRgb(1, 2, 3);
        // The owner's answer picks the cell's class: row 2 asks for a combo, and row 3 without the
        // bit comes back as an indented cell.
        if (item.row == 2)
            item.state |= GridCellUseCombo;
    };
    EXPECT_NE(dynamic_cast<CGridCellCombo*>(grid->GetCell(2, 1)), nullptr);
    EXPECT_NE(dynamic_cast<CGridCellIndented*>(grid->GetCell(3, 1)), nullptr);
    EXPECT_EQ(grid->GetItemText(3, 1), QStringLiteral("t3"));
    EXPECT_EQ(grid->GetItemFgColour(3, 1), GridRgb(1, 2, 3));
    // Setters report failure here, as the contents belong to the owner.
    EXPECT_FALSE(grid->SetItemFgColour(3, 1, 0));
    EXPECT_FALSE(grid->SetItemText(3, 1, QStringLiteral("no")));
}

// With a callback set, the owner gets no request at all, and the number 99 given at registration
// comes back with the call.
TEST(GridVirtual, CallbackTakesThePlaceOfTheNotification)
{
    CRecordingOwner owner;
    auto grid = MakeVirtualGrid(owner, 5, 4);
    std::intptr_t seen = 0;
    grid->SetCallbackFunc(
        [&seen](GridDispInfo& info, std::intptr_t value) {
            seen = value;
            info.item.text = QStringLiteral("cb");
        },
        99);
    EXPECT_EQ(grid->GetItemText(1, 1), QStringLiteral("cb"));
    EXPECT_EQ(seen, 99);
    EXPECT_TRUE(owner.requests.empty());
}

TEST(GridVirtual, SelectionIsKeptWithoutCells)
{
    CRecordingOwner owner;
    auto grid = MakeVirtualGrid(owner, 100000, 20);
    // The return value is false as there is no stored cell to change, yet the selection itself
    // does take the row.
    EXPECT_FALSE(grid->SetItemState(70000, 3, GridCellSelected));
    EXPECT_TRUE(grid->IsCellSelected(70000, 3));
    // Rows that share their low 16 bits are different rows.
    EXPECT_FALSE(grid->IsCellSelected(70000 - 65536, 3));
    grid->SetItemState(70000, 3, 0);
    EXPECT_FALSE(grid->IsCellSelected(70000, 3));
    // Selecting all reaches the last cell, 99999,19, but leaves out heading row 0.
    grid->SelectAllCells();
    EXPECT_TRUE(grid->IsCellSelected(99999, 19));
    EXPECT_FALSE(grid->IsCellSelected(0, 5));
}

TEST(GridVirtual, PaintAndAutoSizeAreBracketedByCacheHints)
{
    CRecordingOwner owner;
    auto grid = MakeVirtualGrid(owner, 100, 4);
    grid->RenderToImage();
    // Painting may send more than two hints, so just the first and the last are checked: the first
    // starts at data cell 1,1, and the last is the empty range that closes the bracket.
    ASSERT_GE(owner.hints.size(), 2u);
    EXPECT_EQ(owner.hints.front().minRow, 1);
    EXPECT_EQ(owner.hints.front().minCol, 1);
    EXPECT_EQ(owner.hints.back(), CCellRange());
    owner.hints.clear();
    grid->AutoSizeColumn(2);
    // Sizing one column sends exactly two hints. The first covers row 0 of column 2 alone, since
    // virtual mode sizes by the heading rows.
    ASSERT_EQ(owner.hints.size(), 2u);
    EXPECT_EQ(owner.hints[0], CCellRange(0, 2, 0, 2));
}
