/*
 * Checks the way back from a pixel to a logical cell: which group, band, row and column a point
 * belongs to, and whether it lies inside a real cell. One fixture holds everything the lookup
 * needs, from the chart grid with its heading rows to the routed sizes and box centres. Its
 * numbers depend on each other, so a changed height or width needs matching centres and expected
 * cells.
 */
#include "charts/networklayout/NetworkCellAtPoint.h"

#include <gtest/gtest.h>

using namespace netlayout;

namespace {

// Two shown groups (two rows and one) and a closed one; bands of two
// columns, none (left out of the chart grid) and one. Box 1 stands in the
// first group's first cell, box 2 in the second group's, third band.
struct SCellFixture
{
    CNetworkLayoutGrid grid;
    SChartGrid chartGrid;
    // In order: the band heading, then heading and content of group 10, heading and content of
    // group 20, and the heading of the closed group. The tops are therefore 0, 100, 150, 550, 600
    // and 800, and the chart ends at 850. The columns start at 0 and 600 and end at 900.
    std::vector<int> rowHeights = {100, 50, 400, 50, 200, 50};
    std::vector<int> columnWidths = {600, 300};
    SRoutingResult routing;
    std::unordered_map<int, SBoxSize> sizes = {{1, {100, 40, 0, 0}}, {2, {100, 40, 0, 0}}};

    SCellFixture()
    {
        grid.groupsShown = true;
        grid.bandsShown = true;
        SLayoutGroup first{10, 0};
        first.rowCount = 2;
        SLayoutGroup second{20, 0};
        second.rowCount = 1;
        second.baseRow = 2;
        SLayoutGroup closed{30, 0};
        closed.contentShown = false;
        closed.closed = true;
        closed.baseRow = 3;
        grid.groups = {first, second, closed};
        // The last two numbers are a band's column count and its first column in the whole layout.
        // Band 3 starts at 2 because band 1 has two columns and band 2 has none.
        grid.bands = {SLayoutBand{1, 0, 7, 2, 0}, SLayoutBand{2, 7, 14, 0, 2}, SLayoutBand{3, 14, 21, 1, 2}};
        SLayoutBox box;
        box.uid = 1;
        box.group = 10;
        box.band = 1;
        box.row = 0;
        box.column = 0;
        grid.boxes.push_back(box);
        // The same local box is changed and added again, so box 2 keeps row 0 and column 0,
        // counted within its own group and band.
        box.uid = 2;
        box.group = 20;
        box.band = 3;
        grid.boxes.push_back(box);
        grid.IndexGroupsAndBands();
        grid.IndexBoxes();
        chartGrid = BuildChartGrid(grid, BandHeadings::Top, false, false, false);
        SChartGeometry& g = routing.geometry;
        g.heights = {200, 200, 200};
        g.widths = {300, 300, 300};
        g.defaultHeight = 200;
        g.defaultWidth = 300;
        // The middles of the cells: box 1's cell spans x 0 to 300 and y 150 to 350, box 2's x 600
        // to 900 and y 600 to 800.
        routing.centres = {{1, {150, 250}}, {2, {750, 700}}};
    }

    // Puts the lookup together on each call, so changes a test makes to the fixture take effect.
    SCellAtPoint At(int x, int y) const
    {
        const SCellLookup lookup{grid,    chartGrid, rowHeights,        columnWidths,
                                 routing, sizes,     BandHeadings::Top, false};
        return CellAtPoint(lookup, x, y);
    }
};

} // namespace

TEST(NetworkCellAtPoint, PointsFindTheirGroupBandRowAndColumn)
{
    const SCellFixture fixture;
    ASSERT_EQ(fixture.chartGrid.rows.size(), 6u);
    ASSERT_EQ(fixture.chartGrid.columns.size(), 2u) << "the band without columns has no grid column";
    struct Case
    {
        const char* name;
        int x;
        int y;
        int group;
        int band;
        int row;
        int column;
        bool inside;
    };
    // Box 1 covers x 100 to 200 and y 230 to 270. The point y = 300 is still within the first 200
    // of the group, but past the box, so it means the next row; x = 250 means the next column in
    // the same way. At x = 1000 the offset in band 3 is 400, which at 300 a column gives column 1,
    // one past its only column, and so not inside.
    const Case cases[] = {
        {"the band heading has no row", 10, 50, -1, 1, -1, 0, false},
        {"on the first box", 100, 160, 10, 1, 0, 0, true},
        {"below the first box: the next row", 100, 300, 10, 1, 1, 0, true},
        {"right of the first box: the next column", 250, 160, 10, 1, 0, 1, true},
        {"the first group's second row", 100, 400, 10, 1, 1, 0, true},
        {"the second group in the third band", 700, 650, 20, 3, 0, 0, true},
        {"a closed group's heading has no row", 100, 820, 30, 1, -1, 0, false},
        {"below the chart: the last heading's group", 100, 1500, 30, 1, -1, 0, false},
        {"right of the chart: a column past the band's", 1000, 160, 10, 3, 0, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SCellAtPoint cell = fixture.At(c.x, c.y);
        EXPECT_EQ(cell.group, c.group);
        EXPECT_EQ(cell.band, c.band);
        EXPECT_EQ(cell.row, c.row);
        EXPECT_EQ(cell.column, c.column);
        EXPECT_EQ(cell.inside, c.inside);
    }
    const SCellAtPoint cell = fixture.At(700, 650);
    EXPECT_EQ(cell.x, 100) << "from the cell's left";
    EXPECT_EQ(cell.y, 50) << "from the cell's top";
}

TEST(NetworkCellAtPoint, WithoutGroupsOrBandsRowsAndColumnsRunOnPastTheChart)
{
    SCellFixture fixture;
    fixture.grid.groupsShown = false;
    fixture.grid.bandsShown = false;
    fixture.grid.boxes[0].group = fixture.grid.boxes[0].band = -1;
    fixture.grid.boxes[1].group = fixture.grid.boxes[1].band = -1;
    fixture.grid.boxes[1].row = 2;
    fixture.grid.boxes[1].column = 2;
    // Both boxes got new keys above, and the index still knows them by the old ones.
    fixture.grid.IndexBoxes();
    const SCellAtPoint inside = fixture.At(650, 450);
    EXPECT_EQ(inside.row, 2);
    EXPECT_EQ(inside.column, 2);
    EXPECT_TRUE(inside.inside);
    // Beyond the three known rows and columns the defaults carry on: 1300 is 700 past 600, giving
    // 3 + 3 = 6 at 200 a row, and 2000 is 1100 past 900, giving 3 + 3 = 6 at 300 a column.
    const SCellAtPoint past = fixture.At(2000, 1300);
    EXPECT_EQ(past.row, 6) << "at the default height past the rows";
    EXPECT_EQ(past.column, 6);
    EXPECT_FALSE(past.inside);
}
