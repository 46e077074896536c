/*
 * Exercises focus, range selection and cell editing on small grids with one heading row and one
 * heading column. The tests drive the grid through its public calls and compare two views of the
 * result: the cells that Selected lists and the notes that CRecordingOwner collects. Because notes
 * pile up over a test, some tests clear them before the step they want to judge.
 */
#include "GridTestSupport.h"

#include <gtest/gtest.h>

namespace {
// Selected cells of the grid, row by row, as "r,c" strings.
std::vector<QString> Selected(CGridCtrl& grid)
{
    // Cells come out row by row, so expected lists must be written in that same order.
    std::vector<QString> cells;
    for (int row = 0; row < grid.GetRowCount(); ++row)
        for (int col = 0; col < grid.GetColumnCount(); ++col)
            if (grid.IsCellSelected(row, col))
                cells.push_back(QStringLiteral("%1,%2").arg(row).arg(col));
    return cells;
}
} // namespace

// A focus on heading cell 0,0 moves to 1,1, the first cell past the headings, and the note carries
// the clamped position.
TEST(GridSelection, FocusIsClampedAndReported)
{
    CRecordingOwner owner;
    auto grid = MakeTestGrid(4, 4, 1, 1);
    grid->SetOwner(&owner, 3);
    grid->SetFocusCell(0, 0);
    EXPECT_EQ(grid->GetFocusCell(), CellId(1, 1));
    EXPECT_EQ(owner.NotesWith(GridNotifyFocusChanged),
              (std::vector<CRecordingOwner::Note>{{GridNotifyFocusChanged, 1, 1}}));
    EXPECT_TRUE(grid->GetItemState(1, 1) & GridCellFocused);
    // Setting the focus where it already is sends no second note.
    grid->SetFocusCell(1, 1);
    EXPECT_EQ(owner.NotesWith(GridNotifyFocusChanged).size(), 1u);
    // The position -1,-1 takes the focus away: the state bit goes, and the number of notes stays
    // at one.
    grid->SetFocusCell(-1, -1);
    EXPECT_FALSE(grid->GetItemState(1, 1) & GridCellFocused);
    EXPECT_EQ(owner.NotesWith(GridNotifyFocusChanged).size(), 1u);
}

// Each case starts again from the cells 1,1 to 2,2 plus the single cell 3,3, and then applies one
// range.
TEST(GridSelection, RangeTable)
{
    struct Case
    {
        const char* name;
        CCellRange range;
        bool select;
        std::vector<QString> expected;
    };
    // Ranges read as first row, first column, last row, last column. With 4 rows the last valid
    // row is 3, so 4 is out of range; the whole range is then dropped, not cut down, and the
    // starting selection goes too.
    const Case cases[] = {
        {"rectangle", {1, 1, 2, 2}, true, {"1,1", "1,2", "2,1", "2,2"}},
        {"clamped into the cells", {0, 0, 1, 1}, true, {"1,1"}},
        {"maximum row at the count selects nothing", {1, 1, 4, 2}, true, {}},
        {"empty range deselects all", {-1, -1, -1, -1}, true, {}},
        {"deselect a part", {1, 1, 1, 2}, false, {"2,1", "2,2", "3,3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto grid = MakeTestGrid(4, 4, 1, 1);
        grid->SetSelectedRange(1, 1, 2, 2);
        grid->SetItemState(3, 3, GridCellSelected);
        // Keeping the selection first gives the deselection something to subtract from: the five
        // starting cells less 1,1 and 1,2 leave 2,1, 2,2 and 3,3.
        if (!c.select)
            grid->KeepSelectionAsPrevious();
        grid->SetSelectedRange(c.range, false, c.select);
        std::vector<QString> expected;
        for (const QString& cell : c.expected)
            expected.push_back(cell);
        EXPECT_EQ(Selected(*grid), expected);
    }
}

// The selected bit read from a cell must follow the selection both ways, set on cells that enter
// it and cleared on cells that leave.
TEST(GridSelection, StoredCellsMirrorTheSelection)
{
    auto grid = MakeTestGrid(4, 4, 1, 1);
    grid->SetSelectedRange(1, 1, 2, 2);
    EXPECT_TRUE(grid->GetItemState(2, 2) & GridCellSelected);
    grid->SetSelectedRange(3, 3, 3, 3);
    EXPECT_FALSE(grid->GetItemState(2, 2) & GridCellSelected);
    EXPECT_TRUE(grid->GetItemState(3, 3) & GridCellSelected);
}

TEST(GridSelection, PreviousSelectionStaysWhileExtending)
{
    auto grid = MakeTestGrid(6, 6, 1, 1);
    grid->SetSelectedRange(1, 1, 1, 1);
    grid->KeepSelectionAsPrevious();
    grid->SetSelectedRange(3, 3, 4, 4);
    EXPECT_TRUE(grid->IsCellSelected(1, 1));
    EXPECT_TRUE(grid->IsCellSelected(4, 4));
    // Single-row list mode does not re-apply it.
    grid->SetListMode(true);
    // Although the start is in row 2, selecting to row 5 takes row 5 alone, and the kept cell 1,1
    // disappears from the result.
    grid->SetSingleRowSelection(true);
    grid->SetSelectionStart(CellId(2, 1));
    grid->SelectRows(CellId(5, 2));
    EXPECT_EQ(Selected(*grid), (std::vector<QString>{"5,1", "5,2", "5,3", "5,4", "5,5"}));
}

TEST(GridSelection, SelectAllNotifiesAroundTheChange)
{
    CRecordingOwner owner;
    auto grid = MakeTestGrid(3, 3, 1, 1);
    grid->SetOwner(&owner, 3);
    grid->SetFocusCell(1, 1);
    // Setting the focus sends a note of its own, which would spoil the count of two below.
    owner.notes.clear();
    grid->SelectAllNotify();
    ASSERT_EQ(owner.notes.size(), 2u);
    EXPECT_EQ(owner.notes[0].code, GridNotifySelChanging);
    EXPECT_EQ(owner.notes[1], (CRecordingOwner::Note{GridNotifySelChanged, 1, 1}));
    EXPECT_EQ(Selected(*grid), (std::vector<QString>{"1,1", "1,2", "2,1", "2,2"}));
}

// Three attempts at the same edit: refused when it ends, refused when it begins, then accepted. A
// negative answer refuses, and the old text must survive both refusals.
TEST(GridSelection, EditsAskTheOwner)
{
    CRecordingOwner owner;
    auto grid = MakeTestGrid(3, 3, 1, 1);
    grid->SetOwner(&owner, 3);
    grid->SetItemText(1, 1, QStringLiteral("old"));
    owner.endAnswer = -1;
    grid->OnEditCell(1, 1, QStringLiteral("new"));
    EXPECT_EQ(grid->GetItemText(1, 1), QStringLiteral("old"));
    owner.endAnswer = 0;
    owner.beginAnswer = -1;
    grid->OnEditCell(1, 1, QStringLiteral("new"));
    EXPECT_EQ(grid->GetItemText(1, 1), QStringLiteral("old"));
    owner.beginAnswer = 0;
    grid->OnEditCell(1, 1, QStringLiteral("new"));
    EXPECT_EQ(grid->GetItemText(1, 1), QStringLiteral("new"));
    EXPECT_TRUE(grid->GetItemState(1, 1) & GridCellModified);
    // A read-only cell changes nothing and sends nothing.
    grid->SetItemState(1, 2, GridCellReadOnly);
    // The edits above left their own notes, so the list is emptied to prove that the read-only
    // cell adds none.
    owner.notes.clear();
    grid->OnEditCell(1, 2, QStringLiteral("x"));
    EXPECT_TRUE(owner.notes.empty());
}
