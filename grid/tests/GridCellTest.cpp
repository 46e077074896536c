/*
 * Checks the cell classes without drawing: what a cell answers with no grid, how unset properties
 * come from the grid's default cell, what Reset and CopyFrom carry over, how text is measured and
 * how cells are created by class name. Each test builds its own cells or grid and shares none with
 * the others.
 */
#include "GridTestSupport.h"

#include "grid/GridCellCombo.h"

#include <gtest/gtest.h>

TEST(GridCell, WithoutAGridTheDefaultsAreNothing)
{
    CGridCell cell;
    EXPECT_EQ(cell.GetFormat(), 0u);
    EXPECT_EQ(cell.GetMargin(), 0);
    EXPECT_EQ(cell.GetFont(), nullptr);
    EXPECT_EQ(cell.GetDefaultCell(), nullptr);
    // Measuring without a grid never reaches for a missing default cell.
    EXPECT_EQ(cell.GetTextExtent(QStringLiteral("abc"), nullptr), QSize(0, 0));
    EXPECT_EQ(cell.GetCellExtent(nullptr), QSize(0, 0));
}

TEST(GridCell, PropertiesFallBackToTheDefaultCell)
{
    auto grid = MakeTestGrid(3, 3, 1, 1);
    CGridCellBase* cell = grid->GetCell(1, 1);
    ASSERT_NE(cell, nullptr);
    // Nothing was set on this cell, so both values come from the default cell.
    EXPECT_EQ(cell->GetFormat(), 0x8824u);
    EXPECT_EQ(cell->GetMargin(), 7);
    cell->SetTextClr(GridRgb(1, 2, 3));
    EXPECT_EQ(cell->GetTextClr(), GridRgb(1, 2, 3));
    // kClrDefault is handed back as it is, not turned into the colour it stands for.
    cell->SetTextClr(kClrDefault);
    EXPECT_EQ(cell->GetTextClr(), kClrDefault);
    GridFont font;
    font.face = QStringLiteral("Mono");
    font.height = 20;
    cell->SetFont(&font);
    EXPECT_FALSE(cell->IsDefaultFont());
    cell->SetFont(nullptr);
    EXPECT_TRUE(cell->IsDefaultFont());
    EXPECT_EQ(cell->GetFont(), grid->GetDefaultCell(false, false)->GetFont());
}

TEST(GridCell, DefaultCellIsReadOnlyAndKeepsItsFontOnNone)
{
    auto grid = MakeTestGrid(1, 1, 0, 0);
    CGridDefaultCell* def = grid->GetDefaultCell(false, false);
    // Clearing the state must not make the default cell editable.
    def->SetState(0);
    EXPECT_TRUE(def->IsReadOnly());
    EXPECT_EQ(def->GetWidth(), 98);
    EXPECT_EQ(def->GetHeight(), 19);
    def->SetFont(nullptr);
    EXPECT_NE(def->GetFont(), nullptr);
    EXPECT_EQ(def->GetHeight(), 19);
    def->SetData(5);
    EXPECT_EQ(def->GetData(), 0);
}

TEST(GridCell, ResetKeepsDataAndCopyFromCopiesEverything)
{
    auto grid = MakeTestGrid(2, 2, 0, 0);
    CGridCellBase* cell = grid->GetCell(0, 0);
    cell->SetText(QStringLiteral("x"));
    cell->SetData(42);
    cell->SetBackClr(GridRgb(9, 9, 9));
    CGridCellCombo combo;
    combo.CopyFrom(*cell);
    EXPECT_EQ(combo.GetText(), QStringLiteral("x"));
    EXPECT_EQ(combo.GetData(), 42);
    EXPECT_EQ(combo.GetBackClr(), GridRgb(9, 9, 9));
    // The copy also takes the source's grid, though combo was made without one.
    EXPECT_EQ(combo.GetGrid(), grid.get());
    cell->Reset();
    EXPECT_EQ(cell->GetData(), 42);
    EXPECT_TRUE(cell->GetText().isEmpty());
    CGridCellIndented indented;
    // Data of 40 must not survive Reset as an indent.
    indented.SetData(40);
    indented.Reset();
    EXPECT_EQ(indented.GetIndent(), 0);
}

TEST(GridCell, TextExtentAddsMarginsAndTurnsForVerticalFonts)
{
    auto grid = MakeTestGrid(2, 2, 0, 0);
    CGridCellBase* cell = grid->GetCell(0, 0);
    cell->SetMargin(2);
    // 3 chars: 21 wide + 4 x 2; 13 high + 2 x 2.
    EXPECT_EQ(cell->GetTextExtent(QStringLiteral("abc"), nullptr), QSize(29, 17));
    // A line feed in a single-line cell is one line.
    EXPECT_EQ(cell->GetTextExtent(QStringLiteral("ab\nc"), nullptr), QSize(36, 17));
    cell->SetFormat(DT_WORDBREAK);
    // Word wrap makes the line feed count: the wider line, ab, is 14 + 8 = 22 wide, and two lines
    // are 26 + 4 = 30 high.
    EXPECT_EQ(cell->GetTextExtent(QStringLiteral("ab\nc"), nullptr), QSize(22, 30));
    cell->SetFormat(DT_SINGLELINE);
    GridFont vertical = *grid->GetGridFont();
    vertical.escapement = 900;
    cell->SetFont(&vertical);
    // The width is now the 17 that was the height. The height of 37 is 8 more than the 29 that was
    // the width, so this is not a plain swap.
    EXPECT_EQ(cell->GetTextExtent(QStringLiteral("abc"), nullptr), QSize(17, 37));
    // Without a text the default cell's size.
    EXPECT_EQ(cell->GetTextExtent(QString(), nullptr), QSize(98, 19));
}

TEST(GridCell, CellsAreCreatedByClassName)
{
    RegisterGridCellClasses();
    for (const char* name : {"CGridCell", "CGridDefaultCell", "CGridCellCombo", "CGridCellIndented"}) {
        SCOPED_TRACE(name);
        auto cell = CreateObjectAs<CGridCellBase>(QString::fromLatin1(name));
        // The assertion ends the test on null, since the next line uses cell.
        ASSERT_NE(cell, nullptr);
        EXPECT_STREQ(cell->GetRuntimeClass().className, name);
    }
    EXPECT_EQ(CreateObjectByName(u"CGridCellBase"), nullptr);
}
