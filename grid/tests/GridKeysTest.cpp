/*
 * These tests check how keys move the focus cell, extend or collapse the selection, empty a cell
 * and scroll the view. Most call the grid's OnKeyDown directly with a VK_ code and modifier bits,
 * which needs neither a window nor the keyboard focus. Only the Tab test sends real Qt key events,
 * because there the question is which widget gets the focus next.
 */
#include "GridTestSupport.h"

#include <QApplication>
#include <QKeyEvent>

#include <gtest/gtest.h>

namespace {
struct KeyCase
{
    const char* name;
    CellId start;
    int key;
    unsigned modifiers;
    CellId expected;
};
} // namespace

// 6 rows x 5 columns, one heading row and column; row 3 and column 3 hidden.
TEST(GridKeys, KeyTable)
{
    // With row and column 3 hidden, the cells that can be reached are rows 1, 2, 4, 5 and columns
    // 1, 2, 4. Tab runs through them row by row, from (1, 4) to (2, 1). All rows fit into the 400
    // pixels, so paging cannot scroll and goes to the first or last row.
    const KeyCase cases[] = {
        {"down", {1, 1}, VK_DOWN, 0, {2, 1}},
        {"down skips hidden rows", {2, 1}, VK_DOWN, 0, {4, 1}},
        {"down at the last row stays", {5, 1}, VK_DOWN, 0, {5, 1}},
        {"up stops at the first non-fixed row", {1, 1}, VK_UP, 0, {1, 1}},
        {"right skips hidden columns", {1, 2}, VK_RIGHT, 0, {1, 4}},
        {"left", {1, 2}, VK_LEFT, 0, {1, 1}},
        {"tab wraps to the next row", {1, 4}, VK_TAB, 0, {2, 1}},
        {"tab at the very end passes on", {5, 4}, VK_TAB, 0, {5, 4}},
        {"shift tab wraps back", {2, 1}, VK_TAB, GridKeyShift, {1, 4}},
        {"home", {4, 4}, VK_HOME, 0, {4, 1}},
        {"ctrl home", {4, 4}, VK_HOME, GridKeyCtrl, {1, 1}},
        {"ctrl end", {1, 1}, VK_END, GridKeyCtrl, {5, 4}},
        {"page down without scrolling goes to the last row", {1, 1}, VK_NEXT, 0, {5, 1}},
        {"page up without scrolling goes to the first row", {4, 1}, VK_PRIOR, 0, {1, 1}},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        CRecordingOwner owner;
        auto grid = MakeTestGrid(6, 5, 1, 1, QSize(600, 400));
        grid->SetOwner(&owner, 1);
        grid->SetRowHeight(3, 0);
        grid->SetColumnWidth(3, 0);
        grid->SetFocusCell(c.start);
        // Placing the focus may itself notify the owner; after this only notices caused by the key
        // are left.
        owner.notes.clear();
        grid->OnKeyDown(c.key, c.modifiers);
        EXPECT_EQ(grid->GetFocusCell(), c.expected);
        // The owner hears of a focus change exactly when the cell differs: a key that stays put,
        // such as Down on the last row, must be silent.
        EXPECT_EQ(owner.NotesWith(GridNotifyFocusChanged).empty(), c.start == c.expected);
    }
}

TEST(GridKeys, ShiftExtendsAndPlainKeysCollapse)
{
    auto grid = MakeTestGrid(6, 5, 1, 1, QSize(600, 400));
    grid->SetFocusCell(1, 1);
    // The fixed corner of the selection. Shift+Down and Shift+Right take the focus to (2, 2),
    // selecting the block from (1, 1); the plain Down then leaves only (3, 2).
    grid->SetSelectionStart(CellId(1, 1));
    grid->OnKeyDown(VK_DOWN, GridKeyShift);
    grid->OnKeyDown(VK_RIGHT, GridKeyShift);
    EXPECT_TRUE(grid->IsCellSelected(1, 1));
    EXPECT_TRUE(grid->IsCellSelected(2, 2));
    grid->OnKeyDown(VK_DOWN, 0);
    EXPECT_FALSE(grid->IsCellSelected(1, 1));
    EXPECT_TRUE(grid->IsCellSelected(3, 2));
}

TEST(GridKeys, MovingBelowTheViewScrollsTheFocusIntoView)
{
    auto grid = MakeTestGrid(100, 3, 1, 1);
    grid->SetFocusCell(1, 1);
    for (int i = 0; i < 30; ++i)
        grid->OnKeyDown(VK_DOWN, 0);
    // Thirty steps from row 1 end on row 31, far below what the view showed at first, so the grid
    // has to scroll along.
    EXPECT_EQ(grid->GetFocusCell(), CellId(31, 1));
    EXPECT_TRUE(grid->IsCellVisible(31, 1));
    grid->OnKeyDown(VK_HOME, GridKeyCtrl);
    EXPECT_EQ(grid->GetScrollPos32(SB_VERT), 0);
}

TEST(GridKeys, DeleteEmptiesTheFocusCellUnlessRefused)
{
    CRecordingOwner owner;
    auto grid = MakeTestGrid(3, 3, 1, 1);
    grid->SetOwner(&owner, 1);
    grid->SetItemText(1, 1, QStringLiteral("abc"));
    grid->SetFocusCell(1, 1);
    // Delete asks the owner just as the start of an edit does, so the same refusal keeps the text.
    owner.beginAnswer = -1;
    grid->OnKeyDown(VK_DELETE, 0);
    EXPECT_EQ(grid->GetItemText(1, 1), QStringLiteral("abc"));
    owner.beginAnswer = 0;
    grid->OnKeyDown(VK_DELETE, 0);
    EXPECT_TRUE(grid->GetItemText(1, 1).isEmpty());
}

TEST(GridKeys, CtrlAOrAnEndedEditMoveOn)
{
    auto grid = MakeTestGrid(4, 4, 1, 1);
    grid->SetFocusCell(1, 1);
    grid->OnKeyDown('A', GridKeyCtrl);
    EXPECT_TRUE(grid->IsCellSelected(3, 3));
    // The end of an edit is handed to the grid without any editor. The item's data carries the key
    // that ended it: VK_RETURN stores the text and moves the focus from (1, 1) to (2, 1).
    GridDispInfo info;
    info.item.row = 1;
    info.item.col = 1;
    info.item.text = QStringLiteral("typed");
    info.item.data = VK_RETURN;
    grid->OnEndInPlaceEdit(info);
    EXPECT_EQ(grid->GetItemText(1, 1), QStringLiteral("typed"));
    EXPECT_EQ(grid->GetFocusCell(), CellId(2, 1));
}

TEST(GridKeys, TabStaysInTheGridUntilItsLastCell)
{
    QWidget dialog;
    auto* grid = new CGridCtrl(3, 3, 1, 1, &dialog);
    // Created after the grid, so it follows it in Qt's tab order; without StrongFocus it would not
    // take the focus from Tab.
    auto* next = new QWidget(&dialog);
    next->setFocusPolicy(Qt::StrongFocus);
    dialog.setAttribute(Qt::WA_DontShowOnScreen);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    grid->setFocus();
    grid->SetFocusCell(1, 1);
    const auto press = [grid](Qt::Key key, Qt::KeyboardModifiers modifiers) {
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(grid, &event);
    };
    press(Qt::Key_Tab, Qt::NoModifier);
    EXPECT_EQ(grid->GetFocusCell(), CellId(1, 2));
    EXPECT_TRUE(grid->hasFocus());
    // Ctrl+Tab leaves the grid from any cell, while plain Tab does so only on the last one, (2,
    // 2), and then keeps the focus cell as it is.
    press(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_TRUE(next->hasFocus());
    grid->setFocus();
    grid->SetFocusCell(2, 2);
    press(Qt::Key_Tab, Qt::NoModifier);
    EXPECT_EQ(grid->GetFocusCell(), CellId(2, 2));
    EXPECT_TRUE(next->hasFocus());
}

TEST(GridKeys, PageDownMovesByTheRowsTheViewMoved)
{
    auto grid = MakeTestGrid(100, 3, 1, 1);
    grid->SetFocusCell(2, 1);
    grid->OnKeyDown(VK_NEXT, 0);
    // The top row was 1 before, so this is the number of rows the view moved. The focus moves by
    // the same number and keeps its place in the view, and Page Up brings it back to row 2.
    const int moved = grid->GetTopLeftNonFixedCell().row - 1;
    EXPECT_GT(moved, 0);
    EXPECT_EQ(grid->GetFocusCell(), CellId(2 + moved, 1));
    grid->OnKeyDown(VK_PRIOR, 0);
    EXPECT_EQ(grid->GetFocusCell(), CellId(2, 1));
}
