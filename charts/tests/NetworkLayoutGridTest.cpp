/*
 * Checks the layout grid, its cell map, its list of taken runs and the folding of its groups, all
 * on small data built by hand. A box holds its row within its group and its column within its
 * band; base rows and base columns turn these into places on the whole chart. Several tests share
 * one two-group grid, change or query it, and read boxes by list position. The folding test
 * carries one group list through a chain of steps, so the order of its calls matters.
 */
#include "charts/networklayout/NetworkLayoutGrid.h"
#include "charts/networklayout/NetworkGroupFolding.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <random>
#include <set>

using namespace netlayout;

namespace {

SLayoutBox GridBox(int uid, int group, int band, int row, int column)
{
    SLayoutBox box;
    box.uid = uid;
    box.group = group;
    box.band = band;
    box.row = row;
    box.column = column;
    return box;
}

// Group 10 covers global rows 0 to 2 and group 20 rows 3 and 4; band 1 covers columns 0 and 1,
// band 2 columns 2 and 3. Uids start at 1 but positions at 0, so box 3 is boxes[2].
CNetworkLayoutGrid TwoGroupGrid()
{
    CNetworkLayoutGrid grid;
    grid.groupsShown = true;
    grid.bandsShown = true;
    grid.groups = {SLayoutGroup{10, 0}, SLayoutGroup{20, 0}};
    grid.groups[0].rowCount = 3;
    grid.groups[1].baseRow = 3;
    grid.groups[1].rowCount = 2;
    grid.bands = {SLayoutBand{1, 0, 7, 2, 0}, SLayoutBand{2, 7, 14, 2, 2}};
    grid.boxes = {GridBox(1, 10, 1, 0, 0), GridBox(2, 10, 2, 1, 1), GridBox(3, 20, 1, 1, 0),
                  GridBox(4, 10, 1, 2, 1)};
    grid.rowHeights.assign(5, 10);
    grid.columnWidths.assign(4, 20);
    // The lists are assigned directly, so the indexes are built last, once groups, bands and boxes
    // are in place.
    grid.IndexGroupsAndBands();
    grid.IndexBoxes();
    return grid;
}

} // namespace

TEST(NetworkLayoutGrid, GlobalAddressAddsBaseRowAndColumn)
{
    const CNetworkLayoutGrid grid = TwoGroupGrid();
    EXPECT_EQ(grid.GlobalRow(grid.boxes[2]), 4);
    EXPECT_EQ(grid.GlobalColumn(grid.boxes[1]), 3);
    EXPECT_EQ(grid.GlobalRow(20, -1), 3) << "a negative row counts as 0 beside a base";
    EXPECT_EQ(grid.GlobalRow(99, 5), 5) << "an unknown group leaves the row as it is";
}

TEST(NetworkLayoutGrid, InsertAndDeleteRowsStayInTheirGroup)
{
    CNetworkLayoutGrid grid = TwoGroupGrid();
    // Group, band filter, first row, count. Rows from 1 on move down by 2: box 2 goes from 1 to 3,
    // box 4 from 2 to 4, and box 1 at row 0 stays.
    grid.InsertRows(10, -1, 1, 2);
    EXPECT_EQ(grid.boxes[0].row, 0);
    EXPECT_EQ(grid.boxes[1].row, 3) << "a band filter of -1 moves every band of the group";
    EXPECT_EQ(grid.boxes[3].row, 4);
    EXPECT_EQ(grid.boxes[2].row, 1) << "another group's boxes stay";
    EXPECT_EQ(grid.rowHeights.size(), 7u);
    EXPECT_EQ(grid.rowHeights[1], 0);

    // Continues from the insert above. Box 4 goes back from 4 to 2, and the shared heights shrink
    // from 7 to 5 even though the filter spares band 2.
    grid.DeleteRows(10, 1, 1, 2);
    EXPECT_EQ(grid.boxes[3].row, 2);
    EXPECT_EQ(grid.boxes[1].row, 3) << "the band filter keeps band 2's box";
    EXPECT_EQ(grid.rowHeights.size(), 5u);

    grid.InsertColumns(-1, 1, 1, 1);
    EXPECT_EQ(grid.boxes[3].column, 2);
    EXPECT_EQ(grid.boxes[1].column, 1);
    EXPECT_EQ(grid.columnWidths.size(), 5u);
}

TEST(NetworkLayoutGrid, CellQueriesAndCommonGroup)
{
    const CNetworkLayoutGrid grid = TwoGroupGrid();
    // Takes row, column, group and band, and returns a position in boxes, not a uid.
    EXPECT_EQ(grid.FindBoxAtCell(1, 0, 20, 1), 2);
    EXPECT_EQ(grid.FindBoxAtCell(1, 0, 10, 1), -1);
    EXPECT_FALSE(grid.IsRowEmpty(2, 10));
    EXPECT_TRUE(grid.IsRowEmpty(2, 20));
    EXPECT_TRUE(grid.IsColumnEmpty(0, 2));
    // The two negative answers differ: -2 means the boxes lie in different groups, -1 that none of
    // the uids has a box.
    EXPECT_EQ(grid.GetCommonGroup({1, 4}), 10);
    EXPECT_EQ(grid.GetCommonGroup({1, 3}), -2);
    EXPECT_EQ(grid.GetCommonGroup({77, 78}), -1);
}

TEST(NetworkLayoutGrid, SetBoxPositionsAndRemapIds)
{
    CNetworkLayoutGrid grid = TwoGroupGrid();
    // Uids, rows and columns run in parallel. Uid 77 has no box and is passed over; box 2's row of
    // -1 also cancels its column of 3.
    grid.SetBoxPositions({1, 2, 77}, {5, -1, 0}, {6, 3, 0});
    EXPECT_EQ(grid.boxes[0].row, 5);
    EXPECT_EQ(grid.boxes[0].column, 6);
    EXPECT_EQ(grid.boxes[1].row, 1) << "a row of -1 leaves the box where it is";
    EXPECT_EQ(grid.boxes[1].column, 1);

    // Renaming one pair after the other would turn 1 into 3 and then both 3s into 1. The uid
    // lookup must follow the swap as well.
    grid.RemapBoxTaskIds({1, 3}, {3, 1});
    EXPECT_EQ(grid.boxes[0].uid, 3) << "swapped ids stay apart";
    EXPECT_EQ(grid.boxes[2].uid, 1);
    EXPECT_EQ(grid.FindBox(3), 0);
}

TEST(NetworkLayoutGrid, BoxCellSnapshotsForUndo)
{
    CNetworkLayoutGrid grid = TwoGroupGrid();
    grid.boxes[1].critical = true;
    using SBoxCell = CNetworkLayoutGrid::SBoxCell;
    // A cell reads uid, row, column, group, band. Rows stay local, so box 3 gives 1 and not its
    // global 4, and the unknown 77 keeps its slot in the answer.
    EXPECT_EQ(grid.GetBoxCells({3, 77, 2}),
              (std::vector<SBoxCell>{{3, 1, 0, 20, 1}, {77, -1, -1, -1, -1}, {2, 1, 1, 10, 2}}))
        << "a task without a box has no cell";
    const std::vector<SBoxCell> all = grid.GetAllBoxCells();
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[3], (SBoxCell{4, 2, 1, 10, 1})) << "in list order";
    EXPECT_EQ(grid.CountCritical(), 1);
}

TEST(NetworkLayoutGrid, RowAtYWalksHeightsThenTheDefault)
{
    CNetworkLayoutGrid grid;
    // Tops lie at 0, 10 and 30, and the listed rows end at 60. Beyond that each row is 5 high, so
    // y 1000 is (1000 - 60) / 5 = 188 rows past row 3, which is row 191.
    grid.rowHeights = {10, 20, 30};
    grid.defaultRowHeight = 5;
    struct Case
    {
        const char* name;
        int y;
        int row;
        int top;
    };
    const Case cases[] = {
        {"first row", 0, 0, 0},
        {"bottom edge belongs below", 10, 1, 10},
        {"last row", 59, 2, 30},
        {"past the end: default heights", 62, 3, 60},
        {"far past the end", 1000, 191, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int top = -1;
        int bottom = -1;
        EXPECT_EQ(grid.RowAtY(c.y, 0, 100000, &top, &bottom), c.row);
        EXPECT_EQ(top, c.top);
        EXPECT_LE(top, c.y);
        EXPECT_GT(bottom, c.y);
    }
    grid.defaultRowHeight = 0;
    EXPECT_EQ(grid.RowAtY(500, 0, 100000), 3) << "a default height of 0 ends the walk";
    EXPECT_EQ(grid.ColumnAtX(5, 0, 3), 0) << "no widths at all";
}

TEST(NetworkLayoutGrid, CellKeysKeepWholeGroupIdsAndRows)
{
    CCellMap map;
    // Two inserted projects' groups share their low 16 bits.
    map.Enter({0x10005, 1, 0, 0}, 1);
    EXPECT_EQ(map.Lookup({0x20005, 1, 0, 0}), -1);
    EXPECT_EQ(map.Lookup({0x10005, 1, 0, 0}), 1);
    // Keys read group, band, row, column. Cut to 16 bits, row 70000 would become 4464 and share
    // that row's key.
    map.Enter({7, 1, 70000, 2}, 2);
    EXPECT_EQ(map.Lookup({7, 1, 70000 - 65536, 2}), -1) << "rows past 16 bits stay apart";
    map.Enter({7, 1, 3, 2}, 3);
    EXPECT_EQ(map.FindBoxAbove({7, 1, 9, 2}), 3);
    EXPECT_EQ(map.FindBoxLeft({7, 1, 3, 9}), 3);
    EXPECT_FALSE(map.IsRowEmpty(7, 3));
    map.Remove({7, 1, 3, 2}, 3);
    EXPECT_TRUE(map.IsRowEmpty(7, 3));
}

TEST(NetworkLayoutGrid, MoveBoxToRowClosesTheRowItLeft)
{
    CNetworkLayoutGrid grid;
    grid.boxes = {GridBox(1, -1, -1, 0, 0), GridBox(2, -1, -1, 1, 1), GridBox(3, -1, -1, 2, 0)};
    grid.rowHeights.assign(3, 0);
    CCellMap map;
    grid.FillCellMap(map, grid.boxes.size());
    // The 1 is a list position. Box 2 leaves row 1 empty, so box 3 moves up from row 2 to 1, and
    // the map must report it there too.
    grid.MoveBoxToRow(map, 1, 0, false);
    EXPECT_EQ(grid.boxes[1].row, 0);
    EXPECT_EQ(grid.boxes[2].row, 1) << "the emptied row 1 is closed";
    EXPECT_EQ(map.Lookup({-1, -1, 1, 0}), 2);

    grid.MoveBoxToRow(map, 2, 4, true);
    EXPECT_EQ(grid.boxes[2].row, 4) << "locked: no gap closing";
}

// A column's taken rows kept as runs answer every question as the rows one
// by one would: places taken and freed in a random order, runs joined and
// split, asked at every place around them.
TEST(NetworkLayoutGrid, TakenRunsAnswerAsTheirPlacesOneByOne)
{
    std::mt19937 random(11);
    CTakenRuns runs;
    std::set<int> places;
    for (int step = 0; step < 4000; ++step) {
        // Places run from -2 to 37. Repeated inserts and erasing a place that is not taken both
        // occur and must do no harm.
        const int place = static_cast<int>(random() % 40) - 2;
        if (random() % 3 == 0) {
            runs.Erase(place);
            places.erase(place);
        } else {
            runs.Insert(place);
            places.insert(place);
        }
        for (int at = -4; at <= 42; ++at) {
            int free = at;
            while (places.contains(free))
                ++free;
            ASSERT_EQ(runs.FirstFreeFrom(at), free) << "step " << step << " at " << at;
            const auto next = places.lower_bound(at);
            // Only places strictly before the asked one count: with 0, 1, 2 and 5 taken, asking at
            // 5 gives 2. A taken -2 is reported as -1, the same as no place at all.
            const int before = next == places.begin() ? -1 : std::max(*std::prev(next), -1);
            ASSERT_EQ(runs.NearestBefore(at), before) << "step " << step << " at " << at;
        }
    }
}

TEST(NetworkGroupFolding, OpenCloseAndFocus)
{
    // Project > (Design > Drafts), Build
    GroupList groups = {SLayoutGroup{1, 0}, SLayoutGroup{2, 1}, SLayoutGroup{3, 2}, SLayoutGroup{4, 1}};
    // The tree is a flat list in outline order, addressed by position, not id. A branch ends
    // before the next node of the same or a lower level: from position 1 it takes in 2 but not 3.
    EXPECT_EQ(LastNodeOfBranch(groups, 0), 3);
    EXPECT_EQ(LastNodeOfBranch(groups, 1), 2);
    EXPECT_EQ(LastNodeOfBranch(groups, 2), 2) << "a node without sub-groups";
    EXPECT_EQ(DirectSubGroups(groups, 0), (std::vector<int>{1, 3}));

    CloseGroup(groups, 1);
    EXPECT_TRUE(groups[1].closed);
    EXPECT_FALSE(groups[2].headerShown);
    EXPECT_TRUE(groups[1].IsFolded());

    groups[2].closed = true;
    OpenGroup(groups, 1);
    EXPECT_TRUE(groups[1].contentShown);
    EXPECT_TRUE(groups[2].headerShown);
    EXPECT_FALSE(groups[2].contentShown) << "a closed sub-group shows only its heading";

    FocusOnGroup(groups, 1);
    EXPECT_EQ(FindFocusedGroup(groups), 1);
    EXPECT_FALSE(groups[0].headerShown);
    EXPECT_FALSE(groups[3].contentShown);
    EXPECT_EQ(ClearFocus(groups), 1);
    EXPECT_EQ(FindFocusedGroup(groups), -1);
    EXPECT_TRUE(groups[0].headerShown);
    EXPECT_TRUE(groups[3].contentShown);
    EXPECT_EQ(ClearFocus(groups), -1);

    // With its one sub-group omitted, group 1 can be marked omitted too. That flag is reset by
    // hand before the parent's hidden mark is cleared.
    groups[2].omitted = true;
    MarkEmptyGroup(groups, 1, true);
    EXPECT_TRUE(groups[1].omitted);
    groups[1].omitted = false;
    groups[0].hiddenContent = true;
    ClearHiddenMark(groups, 0);
    EXPECT_FALSE(groups[0].hiddenContent);
}
