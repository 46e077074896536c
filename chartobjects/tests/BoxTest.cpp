/*
 * Checks how a chart box gets its size, from text to finished rectangle. The first tests take the
 * steps singly: text is split into fields and lines, and a grid shares out spare or missing width
 * among its columns. The fixture then joins them, with a style set's grid and fonts measured
 * against a recording device, so that items can be sized and their rectangles compared with exact
 * numbers. The style set has to be ready before an item is sized.
 */
#include "chartobjects/BoxText.h"
#include "chartobjects/Grid.h"
#include "chartobjects/Item.h"
#include "chartobjects/StyleSet.h"

#include "RecordingDC.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

TEST(BoxText, FieldsAndLines)
{
    // Tabs part the fields and a newline parts lines within one; the text after the carriage
    // return is not among the lines expected of field 1.
    const std::string text = "Task\tStart\nEnd\r(late)\t";
    EXPECT_EQ(BoxFieldLines(text, 0), (std::vector<std::string_view>{"Task"}));
    EXPECT_EQ(BoxFieldLines(text, 1), (std::vector<std::string_view>{"Start", "End"}));
    // The closing tab still opens a field, which yields one empty line, whereas an index past the
    // last field or below zero yields no lines at all.
    EXPECT_EQ(BoxFieldLines(text, 2), (std::vector<std::string_view>{""}));
    EXPECT_TRUE(BoxFieldLines(text, 3).empty());
    EXPECT_TRUE(BoxFieldLines(text, -1).empty());
}

TEST(GridSizes, StretchAndShrink)
{
    CGrid grid;
    grid.SetSize(1, 3);
    struct Row
    {
        const char* name;
        int stretchy; // column flagged stretchy, -1 none
        bool shrink;
        int first, last, amount;
        std::vector<int> result;
    };
    // In the first row, 10 units raise the 10 to 20, and the other 15 are split 7 and 8 between
    // the two columns now equal, giving 27 and 28. In the stretchy shrink, column 1 gives up all
    // its 20 first and column 0 the remaining 5.
    const Row rows[] = {
        {"evens the smallest first", -1, false, 0, 2, 25, {27, 28, 30}},
        {"only stretchy columns", 2, false, 0, 2, 5, {10, 20, 35}},
        {"single member", -1, false, 1, 1, 5, {10, 25, 30}},
        {"empty range takes nothing", -1, false, 2, 1, 5, {10, 20, 30}},
        {"range outside the grid", -1, false, 5, 9, 5, {10, 20, 30}},
        {"shrink stretchy first", 1, true, 0, 2, 25, {5, 0, 30}},
        {"shrink single member", -1, true, 0, 0, 4, {6, 20, 30}},
    };
    for (const Row& r : rows) {
        // The rows share one grid and rely on this call to drop the flag an earlier row set.
        grid.SetSize(1, 3);
        if (r.stretchy >= 0)
            grid.SetColFlags(r.stretchy, CGrid::Stretchy);
        std::vector<int> sizes{10, 20, 30};
        if (r.shrink)
            grid.Shrink(r.first, r.last, r.amount, sizes, false);
        else
            grid.Stretch(r.first, r.last, r.amount, sizes, false);
        EXPECT_EQ(sizes, r.result) << r.name;
    }
}

// Equal sizes share the amount with the remainder going to the later members.
TEST(GridSizes, StretchingGivesTheRemainderToTheLaterMembers)
{
    CGrid grid;
    grid.SetSize(1, 3);
    for (const auto& [amount, result] :
         {std::pair{25, std::vector<int>{25, 25, 25}}, std::pair{12, std::vector<int>{20, 21, 21}}}) {
        // Ten units first bring the 10 level with the others. Of 25, that leaves 15, or 5 each; of
        // 12, it leaves 2, which go to the last two columns.
        std::vector<int> sizes{10, 20, 20};
        grid.Stretch(0, 2, amount, sizes, false);
        EXPECT_EQ(sizes, result) << amount;
    }
    CCell cell;
    cell.SetPadding(1, 2, 3, 4);
    EXPECT_EQ(
        (std::vector<int>{cell.GetPadTop(), cell.GetPadLeft(), cell.GetPadBottom(), cell.GetPadRight()}),
        (std::vector<int>{1, 2, 3, 4}));
}

TEST(GridSizes, MergedMastersStretchTheirRange)
{
    CGrid grid;
    grid.SetSize(2, 3);
    grid.MergeCells(0, 0, 0, 0, 0, 2);
    EXPECT_TRUE(grid.IsMergedAway(1));
    EXPECT_EQ(grid.GetMergeRect(0), (CChartRect{0, 0, 2, 0}));
    std::vector<int> widths;
    // The 500s belong to cells merged away and are ignored. The second row asks for 10, 0 and 5;
    // the master needs 90 across all three, so the missing 75 evens them out at 30 each.
    grid.Normalize({90, 500, 500, 10, 0, 5}, widths, false);
    EXPECT_EQ(widths, (std::vector<int>{30, 30, 30}));
    EXPECT_EQ(grid.EffectiveCellWidth(0, widths), 90);
    EXPECT_EQ(grid.EffectiveCellWidth(2, widths), 0);
}

// A 3 x 3 grid whose middle cell shows field 0; the border's top edge is 14 units deep.
struct BoxSizing : ::testing::Test
{
    CStyleSet styles;
    CRecordingDC dc;

    BoxSizing()
    {
        styles.Default();
        CGrid& grid = *styles.GetGrid(0);
        grid.SetSize(3, 3);
        grid.SetInnerRgn({1, 1, 1, 1});
        grid.GetCell(grid.Index(1, 1))->SetField(0);
        styles.CreateFonts();
        styles.InitialiseFontHeights(dc);
    }
    CItem Box(const char* text)
    {
        CItem item(text);
        // A depth of 144 comes out as 14 units in the sized box.
        item.GetBorder().GetEdge(CBorderEdge::Top).SetDepth(144);
        return item;
    }
};

TEST_F(BoxSizing, SizingTwiceGivesTheSameBox)
{
    CItem item = Box("Hello");
    item.SetSize(&dc, styles);
    EXPECT_EQ(item.GetColWidths(), (std::vector<int>{0, 52, 0}));
    // The height is the 14 of the top edge plus one text line of 20. The alignment rectangle
    // leaves that edge out, while the connector rectangle takes it in.
    EXPECT_EQ(item.GetBox(), (CChartRect{0, 0, 52, 34}));
    EXPECT_EQ(item.GetAlignmentRect(), (CChartRect{0, 14, 52, 34}));
    EXPECT_EQ(item.GetConnectorRect(), (CChartRect{0, 0, 52, 34}));
    item.SetSize(&dc, styles);
    item.BoxSizeSet(styles);
    // Repeated sizing, even without a device, must start from the same figures: adding the edge a
    // second time would make the box 48 high.
    item.SetSize(nullptr, styles);
    EXPECT_EQ(item.GetBox(), (CChartRect{0, 0, 52, 34}));
    EXPECT_EQ(item.GetAlignmentRect(), (CChartRect{0, 14, 52, 34}));
}

TEST_F(BoxSizing, MatchGroupsShareTheLargestSize)
{
    CItem small = Box("Hi");
    CItem large = Box("Hello");
    CItem alone = Box("Hi");
    small.SetWidthMatchGroup(1);
    large.SetWidthMatchGroup(1);
    alone.SetWidthMatchGroup(1);
    alone.SetIgnoreWidthMatch(true);
    // The items are sized in one call because a group's width is known only once its widest member
    // is measured. The third item names the same group but opts out, so it keeps its own 22.
    CItem::SetSizes(&dc, styles, {&small, &large, &alone});
    EXPECT_EQ(small.GetAlignmentRect().Width(), 52);
    EXPECT_EQ(large.GetAlignmentRect().Width(), 52);
    EXPECT_EQ(alone.GetAlignmentRect().Width(), 22);
}

TEST_F(BoxSizing, WordWrapKeepsToTheCharacterLength)
{
    CGrid& grid = *styles.GetGrid(0);
    CCell& cell = *grid.GetCell(grid.Index(1, 1));
    cell.SetType(CCell::Type::WordWrap);
    cell.SetCharLength(6);
    CItem item = Box("aaaa bbbb cc");
    item.SetSize(&dc, styles);
    // Lines "aaaa", "bbbb cc" within 60 units: 70 is wider, so three lines of 40.
    EXPECT_EQ(item.GetAlignmentRect().Width(), 42);
    // Three lines of 20 each.
    EXPECT_EQ(item.GetAlignmentRect().Height(), 60);
}

} // namespace
