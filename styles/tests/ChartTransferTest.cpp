// Styles sent to the items of a hidden chart control and read back from it.
#include "styles/BorderStyle.h"
#include "styles/ConnectorStyle.h"
#include "styles/FieldSet.h"
#include "styles/FontSet.h"
#include "styles/GridStyle.h"
#include "styles/ItemStyle.h"

#include "lumtreectrl/LumTreeCtrl.h"
#include "model/format/Colors.h"
#include "platform/Profile.h"
#include "platform/tests/RegistryFixture.h"

#include "StyleTestSupport.h"

namespace {

using B = CBorderStyle;
using E = CBorderEdgeStyle;
using I = CItemStyle;
using C = CConnectorStyle;
using S = CCellStyle;

// Styles go to a chart control and the tests check what arrived there. Border, connector and item
// styles are read back into a second style object and compared with IsEqual, while grids and fonts
// are checked in the chart window's own tables. The three builder functions return the same value
// on each call, so a test calls them again for the expected value instead of keeping a copy. The
// handle below belongs to neither item of the fixture, and reads and replacements on it must
// return false.
constexpr LumTreeHandle kNoItem = 0xDEAD;

// Gives each test its own chart with two items, so that a style sent to one can be checked for not
// reaching the other.
class ChartTransfer : public StyleTest
{
protected:
    ChartTransfer()
    {
        // EXPECT rather than ASSERT, because ASSERT returns from the function on failure and a
        // constructor can't contain that return.
        EXPECT_TRUE(chart.Create());
        root = chart.InsertItem(LTIF::TEXT | LTIF::DATA, QStringLiteral("Project"), 0);
        // Needs the handle from the line before as its parent, so the order of the two insertions
        // matters.
        task = chart.InsertItem(LTIF::TEXT | LTIF::DATA, QStringLiteral("Design"), 1, root);
    }

    CLumTreeCtrl chart;
    LumTreeHandle root = 0, task = 0;
};

// Sets values on the box as a whole and different ones on two edges. A transfer that mixed up the
// sides or lost the sign of the depth -25 would no longer compare equal.
CBorderStyle SomeBorder()
{
    CBorderStyle border;
    border.SetShape(LtBoxShape::CurvedRectangle);
    border.SetValue(B::Width, 20);
    border.SetShadowDirection(LtShadowDirection::BottomRight);
    border.SetValue(B::ShadowDepth, 60);
    border.SetValue(B::BkColor, 0xFFFF);
    border.Edge(LtSide::Left).SetShape(LtEdgeShape::Triangle);
    border.Edge(LtSide::Left).SetValue(E::Depth, -25);
    border.Edge(LtSide::Right).SetValue(E::Color, 0xFF);
    return border;
}

// Each of the three lines gets a different kind of change (width, arrow head, color), so values
// that land on the wrong line show up in the comparison.
CConnectorStyle SomeConnector()
{
    CConnectorStyle connector;
    connector.SetValue(C::Path, 2);
    connector.SetValue(C::CornerSize, 120);
    connector.GetLine(C::In).SetValue(CLineStyle::Width, 20);
    connector.GetLine(C::Common).Arrow(CLineStyle::To).SetHead(LtArrowHead::Delta);
    connector.GetLine(C::Out).SetValue(CLineStyle::Color, 0xFF0000);
    return connector;
}

// Stem is negative here, so the round trip also covers a signed value.
CItemStyle SomeItem()
{
    CItemStyle item;
    item.SetValue(I::HeightGroup, 2);
    item.SetValue(I::ListMode, LTAR::STEMLEFT);
    item.SetValue(I::Stem, -30);
    item.SetValue(I::Before, 240);
    item.SetValue(I::PosCategory, 1);
    return item;
}

TEST_F(ChartTransfer, SetThenReadBack)
{
    ASSERT_TRUE(SomeBorder().ApplyToItem(task, chart));
    // Starts as a default style, so equality with SomeBorder can come only from what the chart
    // returned.
    CBorderStyle border;
    ASSERT_TRUE(border.ReadFromItem(task, chart));
    EXPECT_TRUE(border.IsEqual(SomeBorder()));

    ASSERT_TRUE(SomeConnector().ApplyToItem(task, chart));
    CConnectorStyle connector;
    ASSERT_TRUE(connector.ReadFromItem(task, chart));
    EXPECT_TRUE(connector.IsEqual(SomeConnector()));

    ASSERT_TRUE(SomeItem().ApplyToItem(task, chart));
    CItemStyle item;
    ASSERT_TRUE(item.ReadFromItem(task, chart));
    EXPECT_TRUE(item.IsEqual(SomeItem()));

    // The other item kept the control's own defaults.
    CBorderStyle untouched;
    ASSERT_TRUE(untouched.ReadFromItem(root, chart));
    EXPECT_FALSE(untouched.IsEqual(SomeBorder()));
}

// The styles start with values other than the defaults. A failed read that reset them or filled
// them in part would therefore be noticed.
TEST_F(ChartTransfer, RefusedReadLeavesTheStyleAsItWas)
{
    CBorderStyle border = SomeBorder();
    CConnectorStyle connector = SomeConnector();
    CItemStyle item = SomeItem();
    // An edge doesn't know its own side, so its read takes the side as an extra argument.
    CBorderEdgeStyle edge = SomeBorder().Edge(LtSide::Left);
    EXPECT_FALSE(border.ReadFromItem(kNoItem, chart));
    EXPECT_FALSE(connector.ReadFromItem(kNoItem, chart));
    EXPECT_FALSE(item.ReadFromItem(kNoItem, chart));
    EXPECT_FALSE(edge.ReadFromItem(kNoItem, chart, LtSide::Left));
    EXPECT_TRUE(border.IsEqual(SomeBorder()));
    EXPECT_TRUE(connector.IsEqual(SomeConnector()));
    EXPECT_TRUE(item.IsEqual(SomeItem()));
    EXPECT_TRUE(edge.IsEqual(SomeBorder().Edge(LtSide::Left)));
}

// Replacing compares the item with the old default value by value: what equals the old default
// takes the new one, what differs stays. The task's width equals the old default and becomes 40,
// while its fill 0xFFFF differs and is kept instead of 0xC0C0C0.
TEST_F(ChartTransfer, ReplaceFollowsTheNewDefaultWhereTheItemSharedTheOld)
{
    const CBorderStyle oldDefault;
    CBorderStyle newDefault;
    newDefault.SetValue(B::Width, 40);
    newDefault.SetValue(B::BkColor, 0xC0C0C0);
    newDefault.Edge(LtSide::Top).SetShape(LtEdgeShape::CurvedRectangle);

    CBorderStyle own = oldDefault;
    own.SetValue(B::BkColor, 0xFFFF); // the item's own fill
    ASSERT_TRUE(own.ApplyToItem(task, chart));
    ASSERT_TRUE(oldDefault.ApplyToItem(root, chart));

    // One object serves several items in a row, as in a loop over a chart, so a refused item in
    // between must leave it unchanged.
    CBorderStyle scratch;
    ASSERT_TRUE(scratch.ReplaceOnItem(task, chart, oldDefault, newDefault));
    // An item the control refuses is skipped: nothing of the item before
    // is carried over, and nothing is sent.
    const CBorderStyle afterTask = scratch;
    EXPECT_FALSE(scratch.ReplaceOnItem(kNoItem, chart, oldDefault, newDefault));
    EXPECT_TRUE(scratch.IsEqual(afterTask));
    ASSERT_TRUE(scratch.ReplaceOnItem(root, chart, oldDefault, newDefault));

    CBorderStyle read;
    ASSERT_TRUE(read.ReadFromItem(task, chart));
    // The new default in everything but the fill that the item had set for itself.
    CBorderStyle expected = newDefault;
    expected.SetValue(B::BkColor, 0xFFFF);
    EXPECT_TRUE(read.IsEqual(expected));
    ASSERT_TRUE(read.ReadFromItem(root, chart));
    EXPECT_TRUE(read.IsEqual(newDefault));

    CItemStyle item;
    const CItemStyle oldItem;
    EXPECT_FALSE(item.ReplaceOnItem(kNoItem, chart, oldItem, SomeItem()));
    // This test has not sent an item style to the task before, so the full change to SomeItem
    // relies on the control's starting values matching a default CItemStyle.
    ASSERT_TRUE(item.ReplaceOnItem(task, chart, oldItem, SomeItem()));
    CItemStyle readItem;
    ASSERT_TRUE(readItem.ReadFromItem(task, chart));
    EXPECT_TRUE(readItem.IsEqual(SomeItem()));

    CConnectorStyle connector;
    EXPECT_FALSE(connector.ReplaceOnItem(kNoItem, chart, CConnectorStyle(), SomeConnector()));
    ASSERT_TRUE(connector.ReplaceOnItem(task, chart, CConnectorStyle(), SomeConnector()));
    CConnectorStyle readConnector;
    ASSERT_TRUE(readConnector.ReadFromItem(task, chart));
    EXPECT_TRUE(readConnector.IsEqual(SomeConnector()));
}

// Here the first argument of ApplyToItem is the index of a box grid, not an item handle.
TEST_F(ChartTransfer, GridGoesToTheChartsBoxGrid)
{
    // Two grids make index 1 valid, which is the one filled and examined below.
    ASSERT_TRUE(chart.SetGridCount(2));
    CGridStyle grid;
    grid.SetSize(2, 3);
    grid.SetDiag(false);
    grid.SetFramedRange({0, 0, 1, 1});
    // Cells are numbered row by row, so in three columns (1, 1) is cell 4 and the merge covers
    // cells 0, 1, 3 and 4. Cell 2, which is styled next, stays outside it.
    grid.MergeRange(0, grid.CellIndex(1, 1), true);
    grid.SetColumnStretch(2, true);
    grid.SetRowStretch(1, true);
    CCellStyle& cell = *grid.GetCell(2);
    cell.SetHAlign(LtAlign::End);
    cell.SetValue(S::BkColor, 0xFFFF);
    cell.SetEdge(LtSide::Bottom, 1, 20, 0xFF);
    CFieldSet fields;
    fields.AddField(14, 0, QString(), false);
    grid.GetCell(2)->SetValue(S::Field, 29);
    // Must follow the choice of field 29, as it turns the cells' fields into entries of the set.
    // Field 14 already holds entry 0, the blank field of cell 0 gets 1 and field 29 gets 2, which
    // are the text indexes expected below.
    grid.ResolveCellFields(fields, true);
    ASSERT_TRUE(grid.ApplyToItem(1, chart));

    const CLtBoxGrid* sent = chart.Window()->Chart().styles.Grid(1);
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(sent->Rows(), 2);
    EXPECT_EQ(sent->Columns(), 3);
    EXPECT_EQ(sent->Record().framedRight, 1);
    EXPECT_EQ(sent->Record().diagonal, 0);
    EXPECT_TRUE(sent->IsOrigin(0, 0));
    // Merged into the block that starts at (0, 0), so this cell is no origin of its own.
    EXPECT_FALSE(sent->IsOrigin(1, 1));
    EXPECT_EQ(sent->LastRow(0, 0), 1);
    EXPECT_EQ(sent->LastColumn(0, 0), 1);
    EXPECT_TRUE(sent->IsColumnStretch(2));
    EXPECT_TRUE(sent->IsRowStretch(1));
    EXPECT_FALSE(sent->IsRowStretch(0));
    const LumTreeCellRecord& record = sent->Cell(0, 2);
    EXPECT_EQ(record.textIndex, 2);
    EXPECT_EQ(record.hAlign, LtAlign::End);
    EXPECT_EQ(record.fill, 0xFFFF);
    EXPECT_EQ(record.bottom.style, 1);
    EXPECT_EQ(record.bottom.width, 20);
    EXPECT_EQ(record.bottom.color, 0xFF);
    EXPECT_EQ(sent->Cell(0, 0).textIndex, 1); // " (Blank)", after the set's own entry 0
}

// The scope takes info in its constructor, so info has to be declared first: members are built in
// that order and destroyed in reverse.
class FontSetTransfer : public RegistryFixture
{
protected:
    CFixedLocaleInfo info = CFixedLocaleInfo::UsEnglish();
    CScopedLocaleInfo scope{info};
};

TEST_F(FontSetTransfer, FontsGoToTheChartWithTheTextPadding)
{
    CLumTreeCtrl chart;
    ASSERT_TRUE(chart.Create());
    CFontSet fonts;
    // An empty set with no padding stored is still a successful transfer, leaving no fonts and a
    // padding of 0.
    ASSERT_TRUE(fonts.ApplyToChart(chart));
    EXPECT_EQ(chart.Window()->Chart().styles.fonts.Count(), 0);
    EXPECT_EQ(chart.Window()->Chart().styles.fonts.TextPadding(), 0);

    // Stored after the set was built and applied once, so the 30 expected below can't come from a
    // value read at that time.
    ASSERT_TRUE(WriteProfileInt(QStringLiteral("Options"), QStringLiteral("TextPad"), 30));
    fonts.AddFont(QStringLiteral("Arial"), -8, 0);
    // The flags come out as weight 700, italic, no underline and strikeout, and the final 2 as an
    // escapement and orientation of 900, in tenths of a degree.
    fonts.AddFont(QString(40, u'z'), -14, CTextFont::PackFontStyle(true, true, false, true, 2));
    ASSERT_TRUE(fonts.ApplyToChart(chart));
    const CLtFontTable& table = chart.Window()->Chart().styles.fonts;
    ASSERT_EQ(table.Count(), 2);
    EXPECT_EQ(table.TextPadding(), 30);
    const LumTreeLogFont& font = table.LogFont(1);
    EXPECT_EQ(font.height, -14);
    EXPECT_EQ(font.weight, 700);
    EXPECT_EQ(font.italic, 1);
    EXPECT_EQ(font.underline, 0);
    EXPECT_EQ(font.strikeOut, 1);
    EXPECT_EQ(font.escapement, 900);
    EXPECT_EQ(font.orientation, 900);
    EXPECT_EQ(font.clipPrecision, 16);
    // The 40 letters are cut to 31, since a Windows logical font has room for 32 characters
    // including the terminator.
    EXPECT_EQ(font.faceName, QString(31, u'z'));
    EXPECT_EQ(table.LogFont(0).weight, 400);
    EXPECT_EQ(table.LogFont(0).escapement, 0);
}

} // namespace
