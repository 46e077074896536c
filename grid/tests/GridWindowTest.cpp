/*
 * Checks the grid's sizes, its refusal of bad arguments and the way colours reach its default
 * cells. The expected numbers follow from the fixed measurer in the test support: 7 pixels a
 * character, 13 a line and a margin of 7. The last test also changes the palette of the whole
 * application and puts it back at its end.
 */
#include "GridTestSupport.h"

#include <QApplication>
#include <QPalette>

#include <gtest/gtest.h>

// The virtual size is the sum over all rows and columns: 5 x 19 = 95 high and 3 x 98 = 294 wide.
TEST(GridWindow, NewRowsAndColumnsTakeTheDefaultCellSizes)
{
    auto grid = MakeTestGrid(5, 3, 0, 0);
    for (int row = 0; row < 5; ++row)
        EXPECT_EQ(grid->GetRowHeight(row), 19);
    for (int col = 0; col < 3; ++col)
        EXPECT_EQ(grid->GetColumnWidth(col), 98);
    EXPECT_EQ(grid->GetVirtualHeight(), 95);
    EXPECT_EQ(grid->GetVirtualWidth(), 294);
}

TEST(GridWindow, AGridWithoutOwnerIsAnsweredZero)
{
    auto grid = MakeTestGrid(2, 2, 0, 0);
    EXPECT_EQ(grid->SendMessageToParent(1, 1, NM_CLICK), 0);
}

// Refused calls return false and leave the old values in place. Index 3 is one past the end of a 3
// x 3 grid, and the size getters answer -1 for such an index.
TEST(GridWindow, SizesRefuseBadArguments)
{
    auto grid = MakeTestGrid(3, 3, 1, 1);
    EXPECT_FALSE(grid->SetRowHeight(1, -1));
    EXPECT_EQ(grid->GetRowHeight(1), 19);
    EXPECT_FALSE(grid->SetColumnWidth(3, 10));
    EXPECT_EQ(grid->GetColumnWidth(-1), -1);
    EXPECT_EQ(grid->GetRowHeight(3), -1);
    EXPECT_FALSE(grid->SetRowCount(-1));
    EXPECT_FALSE(grid->SetColumnCount(-2));
    EXPECT_FALSE(grid->SetFixedRowCount(-1));
    EXPECT_EQ(grid->GetRowCount(), 3);
    auto empty = MakeTestGrid(0, 0, 0, 0);
    EXPECT_EQ(empty->GetVirtualWidth(), 0);
    EXPECT_EQ(empty->GetFixedColumnWidth(), 0);
}

// Style 1 measures the heading rows and style 2 the others. The cell 2,1 needs just 42, so under
// style 2 the default width of 98 wins.
TEST(GridWindow, AutoSizeMeasuresTheRowsItsStyleNames)
{
    auto grid = MakeTestGrid(3, 3, 1, 0);
    grid->SetItemText(0, 1, QStringLiteral("Heading text")); // 12 chars: 84 + 4 x 7
    grid->SetItemText(2, 1, QStringLiteral("ab"));           // 14 + 28
    // A column of width 0 counts as hidden: sizing it is refused below, and sizing the whole grid
    // leaves it at 0.
    grid->SetColumnWidth(2, 0);
    EXPECT_TRUE(grid->AutoSizeColumn(1, 1));
    EXPECT_EQ(grid->GetColumnWidth(1), 112);
    EXPECT_TRUE(grid->AutoSizeColumn(1, 2));
    // Non-heading rows only: the widest is the empty cell's default size.
    EXPECT_EQ(grid->GetColumnWidth(1), 98);
    EXPECT_FALSE(grid->AutoSizeColumn(2));
    grid->AutoSizeColumns();
    grid->AutoSize();
    EXPECT_EQ(grid->GetColumnWidth(2), 0);
    EXPECT_EQ(grid->GetColumnWidth(1), 112);
    // One line of 13 plus a margin of 7 above and below.
    EXPECT_EQ(grid->GetRowHeight(2), 27);
}

TEST(GridWindow, CellTextExtentOfAMissingCellIsNothing)
{
    auto grid = MakeTestGrid(2, 2, 0, 0);
    EXPECT_EQ(grid->GetCellTextExtent(5, 0, QStringLiteral("x")), QSize(0, 0));
    // Six characters are 42 wide, with four margins of 7 across and two down.
    EXPECT_EQ(grid->GetCellTextExtent(0, 0, QStringLiteral("Xy1234")), QSize(42 + 28, 13 + 14));
}

// The colour set on one default cell must outlive both a grid palette and a desktop change, while
// the cells without a colour of their own follow each change.
TEST(GridWindow, PaletteChangeKeepsColoursTheApplicationSet)
{
    auto grid = MakeTestGrid(2, 2, 1, 1);
    grid->GetDefaultCell(true, false)->SetBackClr(GridRgb(1, 2, 3));
    CGridPalette palette = grid->Palette();
    palette.btnFace = GridRgb(10, 10, 10);
    palette.window = GridRgb(20, 20, 20);
    grid->SetPalette(palette);
    EXPECT_EQ(grid->GetDefaultCell(true, false)->GetBackClr(), GridRgb(1, 2, 3));
    EXPECT_EQ(grid->GetDefaultCell(false, true)->GetBackClr(), GridRgb(10, 10, 10));
    EXPECT_EQ(grid->GetDefaultCell(false, false)->GetBackClr(), GridRgb(20, 20, 20));

    // A change of the desktop's colours reaches the grid by itself.
    const QPalette before = QApplication::palette();
    QPalette changed = before;
    changed.setColor(QPalette::Base, QColor(30, 40, 50));
    QApplication::setPalette(changed);
    // Lets pending events run before the new colours are read.
    QCoreApplication::processEvents();
    EXPECT_EQ(grid->GetDefaultCell(false, false)->GetBackClr(), GridRgb(30, 40, 50));
    EXPECT_EQ(grid->GetDefaultCell(true, false)->GetBackClr(), GridRgb(1, 2, 3));
    // The palette belongs to the whole process, so without this later tests would start with the
    // changed colours.
    QApplication::setPalette(before);
}
