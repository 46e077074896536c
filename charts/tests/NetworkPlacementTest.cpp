/*
 * Checks how PositionBoxes turns tasks and links into boxes at rows and columns. Each test fills
 * an SLayoutInput, passes it in with a CNetworkLayoutGrid and reads boxes, bands or groups back
 * out of that grid. The input goes in by non-const reference and can come back changed: saved
 * cells are used up. The order of grid.boxes is a result in its own right, and some tests compare
 * it. Small tests spell out the expected cells, while the generated sample networks are held to
 * general rules, such as no two boxes in one cell.
 */
#include "charts/networklayout/NetworkPlacement.h"
#include "charts/networklayout/NetworkLayoutSamples.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <tuple>
#include <vector>

using namespace netlayout;

namespace {

// The band date is set equal to the start, so in the band tests a task lands in the band that
// holds its start. A task made with kNoDate therefore has no band date either.
SLayoutTask Task(int uid, double start, double finish)
{
    SLayoutTask task;
    task.uid = uid;
    task.start = start;
    task.finish = finish;
    task.bandDate = start;
    return task;
}

// Keys the cells by uid because the order of grid.boxes need not be the order of the tasks. The
// cells are chart-wide ones from GlobalRow and GlobalColumn, so a box in a later group shows the
// rows stacked above it.
std::map<int, std::pair<int, int>> CellsByUid(const CNetworkLayoutGrid& grid)
{
    std::map<int, std::pair<int, int>> cells;
    for (const SLayoutBox& box : grid.boxes)
        cells[box.uid] = {grid.GlobalRow(box), grid.GlobalColumn(box)};
    return cells;
}

using Cell = std::pair<int, int>;

} // namespace

TEST(NetworkPlacement, UnlinkedTasksFollowTheirPreviousTask)
{
    SLayoutInput input;
    // Task 2 starts on day 2, just as task 1 finishes, and moves one column right. Task 3 starts
    // on day 3, before task 2 finishes on day 4, so it keeps column 1 and goes down to row 1.
    input.tasks = {Task(1, 0, 2), Task(2, 2, 4), Task(3, 3, 5)};
    CNetworkLayoutGrid grid;
    PositionBoxes(grid, input);
    const auto cells = CellsByUid(grid);
    EXPECT_EQ(cells.at(1), Cell(0, 0));
    EXPECT_EQ(cells.at(2), Cell(0, 1)) << "starts at the previous finish: next column";
    EXPECT_EQ(cells.at(3), Cell(1, 1)) << "starts inside the previous task: one row below";
}

TEST(NetworkPlacement, LinkTypesPlaceTheSuccessor)
{
    // One predecessor and one successor joined by a single link. The type numbers follow the case
    // names: 0 is finish-to-finish, 1 finish-to-start, 2 start-to-finish and 3 start-to-start.
    struct Case
    {
        const char* name;
        int type;
        double start;
        double finish;
        Cell successor;
    };
    // The predecessor runs from day 0 to day 4.
    const Case cases[] = {
        {"finish-to-start: next column", 1, 4, 6, {0, 1}},
        {"finish-to-finish after the finish: next column", 0, 5, 6, {0, 1}},
        {"finish-to-finish overlapping, finishing later: below, next column", 0, 1, 6, {1, 1}},
        {"finish-to-finish overlapping, finishing no later: below", 0, 1, 3, {1, 0}},
        {"start-to-start overlapping: below", 3, 1, 3, {1, 0}},
        {"start-to-finish: next column", 2, 0, 2, {0, 1}},
        {"undated successor: next column", 0, kNoDate, kNoDate, {0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SLayoutInput input;
        input.tasks = {Task(1, 0, 4), Task(2, c.start, c.finish)};
        // With just this link, the successor's cell depends on the link type and the two date
        // ranges alone. For type 0 and dates 1 to 6, the successor overlaps days 0 to 4 and
        // finishes later, so it goes one down and one right, to (1, 1).
        input.links = {{1, 2, c.type}};
        CNetworkLayoutGrid grid;
        PositionBoxes(grid, input);
        const auto cells = CellsByUid(grid);
        EXPECT_EQ(cells.at(1), Cell(0, 0));
        EXPECT_EQ(cells.at(2), c.successor);
    }
}

// Chains begin in the order their first boxes arrive, a dated box before
// the first later one: an undated chain that came first stays first.
TEST(NetworkPlacement, UndatedBoxesKeepTheirArrivalOrder)
{
    SLayoutInput input;
    // Three chains of two: 1 to 2 undated, 3 to 4 from day 5 and 5 to 6 from day 3. The dated
    // chains swap places by start, but neither passes the undated one, so from the top the rows
    // hold chains 1, 5 and 3.
    input.tasks = {Task(1, kNoDate, kNoDate),
                   Task(2, kNoDate, kNoDate),
                   Task(3, 5, 6),
                   Task(4, 6, 7),
                   Task(5, 3, 4),
                   Task(6, 4, 5)};
    input.links = {{1, 2, 1}, {3, 4, 1}, {5, 6, 1}};
    CNetworkLayoutGrid grid;
    PositionBoxes(grid, input);
    const auto cells = CellsByUid(grid);
    EXPECT_LT(cells.at(1).first, cells.at(5).first) << "the undated chain came first";
    EXPECT_LT(cells.at(5).first, cells.at(3).first) << "the chain starting on day 3 before the one on day 5";
}

// A box whose predecessor starts later waits for the next pass over the
// list; boxes in a loop of links never come and follow the chains in their
// order by start.
TEST(NetworkPlacement, WaitingBoxesComeInLaterPasses)
{
    struct Case
    {
        const char* name;
        std::vector<SLayoutTask> tasks;
        std::vector<SLayoutLink> links;
        std::vector<int> order; // uids of the box list
    };
    // In the first case the order by start is 2, 1, 3. Box 2 finds its predecessor 1 not yet
    // placed and waits, 1 and 3 go in, and the next pass adds 2. In the second, 1 and 2 wait for
    // each other for ever, so they follow 3 and 4, with 2 first because it starts on day 2 and 1
    // on day 5.
    const Case cases[] = {
        {"the early successor comes after its later sibling",
         {Task(1, 3, 4), Task(2, 1, 2), Task(3, 4, 5)},
         {{1, 2, 1}, {1, 3, 1}},
         {1, 3, 2}},
        {"a loop follows the chains",
         {Task(1, 5, 6), Task(2, 2, 3), Task(3, 9, 10), Task(4, 10, 11)},
         {{1, 2, 1}, {2, 1, 1}, {3, 4, 1}},
         {3, 4, 2, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SLayoutInput input;
        input.tasks = c.tasks;
        input.links = c.links;
        CNetworkLayoutGrid grid;
        PositionBoxes(grid, input);
        std::vector<int> order;
        for (const SLayoutBox& box : grid.boxes)
            order.push_back(box.uid);
        // Compares the whole list, so a missing or repeated box fails here as well as a misplaced
        // one.
        EXPECT_EQ(order, c.order);
    }
}

// Many boxes that wait for the first box of a long chain go in after its
// second successor, each after the one before it: a long run of
// insertions at one place in the chain.
TEST(NetworkPlacement, BoxesWaitingForTheHeadOfALongChainFollowInArrivalOrder)
{
    SLayoutInput input;
    std::vector<int> order;
    // The chain: uids 1 to 101, each starting the day its predecessor finishes. Its links go in
    // before those of the waiting boxes.
    for (int i = 0; i < 101; ++i) {
        input.tasks.push_back(Task(i + 1, i, i + 1));
        if (i > 0)
            input.links.push_back({i, i + 1, 1});
    }
    // These 300 boxes start on day -1, before their predecessor's day 0, which is what makes them
    // wait although that predecessor heads the chain.
    for (int j = 0; j < 300; ++j) {
        input.tasks.push_back(Task(1001 + j, -1, 0));
        input.links.push_back({1, 1001 + j, 1});
    }
    // The expected list is 1, 2, 3, then 1001 to 1300, then 4 to 101: 401 boxes, with the late
    // ones in the middle of the chain rather than at its end.
    for (int uid = 1; uid <= 3; ++uid)
        order.push_back(uid);
    for (int j = 0; j < 300; ++j)
        order.push_back(1001 + j);
    for (int uid = 4; uid <= 101; ++uid)
        order.push_back(uid);
    CNetworkLayoutGrid grid;
    PositionBoxes(grid, input);
    std::vector<int> laid;
    for (const SLayoutBox& box : grid.boxes)
        laid.push_back(box.uid);
    EXPECT_EQ(laid, order);
}

TEST(NetworkPlacement, TakenCellSendsTheOverlapToTheNextColumn)
{
    // 2 and 3 both overlap 1 and finish no later; 3 finds the cell below 1 taken.
    SLayoutInput input;
    // Tasks 2 and 3 have the same dates and the same kind of link, so both want cell (1, 0). The
    // first takes it; the second stays in row 1 and moves right to (1, 1) instead of going further
    // down.
    input.tasks = {Task(1, 0, 4), Task(2, 1, 3), Task(3, 1, 3)};
    input.links = {{1, 2, 3}, {1, 3, 3}};
    CNetworkLayoutGrid grid;
    PositionBoxes(grid, input);
    const auto cells = CellsByUid(grid);
    EXPECT_EQ(cells.at(2), Cell(1, 0));
    EXPECT_EQ(cells.at(3), Cell(1, 1));
}

TEST(NetworkPlacement, ExcludedSummaryAndSavedBoxes)
{
    SLayoutInput input;
    // Tasks 3 and 4 are the ones kept off the chart: index 2 is uid 3, marked excluded, and index
    // 3 is uid 4, marked summary. The link from 2 to 3 then leads to a task without a box.
    input.tasks = {Task(1, 0, 1), Task(2, 1, 2), Task(3, 2, 3), Task(4, 0, 3)};
    input.tasks[2].excluded = true;
    input.tasks[3].summary = true;
    input.links = {{1, 2, 1}, {2, 3, 1}};
    // A saved entry is uid, row, column. It outranks the link from 1 to 2, which on its own would
    // put task 2 in the column after task 1.
    input.saved = {{2, 5, 7}};
    CNetworkLayoutGrid grid;
    const SLayoutResult result = PositionBoxes(grid, input);
    EXPECT_EQ(result.hiddenUids, (std::vector<int>{3, 4}));
    const auto cells = CellsByUid(grid);
    // Stops the test here when the number of boxes is wrong, before the lookup below, which throws
    // for a missing uid.
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(cells.at(2), Cell(5, 7)) << "a saved cell is taken as it is";
    EXPECT_TRUE(input.saved.empty()) << "saved cells are consumed";
}

TEST(NetworkPlacement, TimeBandsOfCountTwo)
{
    SLayoutInput input;
    // Bands are two units of one day wide and counted from day 10. Days 10 and 11 make band 1, 12
    // and 13 band 3, 14 and 15 band 5; backwards, 8 and 9 make band -2, 6 and 7 band -4, 4 and 5
    // band -6.
    input.settings.bandsShown = true;
    input.settings.bandRangeStart = 10;
    input.settings.bandUnit = 1;
    input.settings.bandCount = 2;
    input.tasks = {Task(1, 5, 6), Task(2, 10, 11), Task(3, 15, 16), Task(4, kNoDate, kNoDate)};
    CNetworkLayoutGrid grid;
    PositionBoxes(grid, input);
    std::vector<int> ids;
    for (const SLayoutBand& band : grid.bands)
        ids.push_back(band.id);
    // Ids step by the band count and pass over 0. Bands -4, -2 and 3 hold no box but are there all
    // the same, so the bands run without a hole from the first used to the last.
    EXPECT_EQ(ids, (std::vector<int>{-6, -4, -2, 1, 3, 5}));
    std::map<int, int> bandOf;
    for (const SLayoutBox& box : grid.boxes)
        bandOf[box.uid] = box.band;
    EXPECT_EQ(bandOf[1], -6);
    EXPECT_EQ(bandOf[2], 1);
    EXPECT_EQ(bandOf[3], 5);
    EXPECT_EQ(bandOf[4], 1) << "an undated box takes band 1";
}

TEST(NetworkPlacement, MonthBandsFollowTheCalendar)
{
    // Day numbers of 1, 31 January, 1 and 29 February and 1 March 2024.
    const double jan1 = 45292, jan31 = 45322, feb1 = 45323, feb29 = 45351, mar1 = 45352;
    // Adding a month keeps the day of the month where it can: 31 January plus one month is cut
    // back to 29 February, not carried over into March.
    EXPECT_EQ(AddCalendarMonths(jan31, 1), feb29) << "the month's last day at most";
    EXPECT_EQ(AddCalendarMonths(mar1 + 0.5, -2), jan1 + 0.5) << "the time of day stays";
    // A three-month period holding 29 February begins on 1 January. A date that already begins its
    // period, as 1 March does, comes back unchanged.
    EXPECT_EQ(CalendarPeriodStart(feb29, 3), jan1);
    EXPECT_EQ(CalendarPeriodStart(mar1, 1), mar1);

    SLayoutInput input;
    input.settings.bandsShown = true;
    input.settings.bandRangeStart = jan1;
    // An average month is about 30.44 days, so two of them end near day 60.87 after 1 January. 1
    // March is 60 days after it and would still count as the second month; bandMonths makes the
    // calendar decide instead.
    input.settings.bandUnit = 365.2425 / 12; // what an average month would be
    input.settings.bandMonths = 1;
    input.settings.bandCount = 1;
    input.tasks = {Task(1, jan31, jan31), Task(2, feb1, feb1), Task(3, feb29, feb29), Task(4, mar1, mar1)};
    CNetworkLayoutGrid grid;
    PositionBoxes(grid, input);
    std::map<int, int> bandOf;
    for (const SLayoutBox& box : grid.boxes)
        bandOf[box.uid] = box.band;
    EXPECT_EQ(bandOf[1], 1) << "January";
    EXPECT_EQ(bandOf[2], 2) << "February";
    EXPECT_EQ(bandOf[3], 2) << "February's last day";
    EXPECT_EQ(bandOf[4], 3) << "March, where an average month would still be February";
    ASSERT_EQ(grid.bands.size(), 3u);
    // A band ends where the next one starts, and that shared date belongs to the later band: 1
    // March is the end of band 2 and yet task 4 is in band 3.
    EXPECT_EQ(grid.bands[1].start, feb1);
    EXPECT_EQ(grid.bands[1].end, mar1);
}

TEST(NetworkPlacement, BandCountsAreBounded)
{
    SLayoutInput input;
    input.settings.bandsShown = true;
    input.settings.bandCount = 0;         // taken as 1
    input.settings.bandUnit = 1.0 / 1440; // minutes
    input.settings.maxBands = 100;
    // The starts lie 3650 days apart, which at one band a minute would ask for more than five
    // million bands. The limit of 100 has to hold, with a message saying so, and the far task must
    // still be given one of the bands that were made.
    input.tasks = {Task(1, 0, 1), Task(2, 3650, 3651)};
    CNetworkLayoutGrid grid;
    const SLayoutResult result = PositionBoxes(grid, input);
    EXPECT_EQ(grid.bands.size(), 100u);
    EXPECT_FALSE(result.message.isEmpty());
    for (const SLayoutBox& box : grid.boxes)
        EXPECT_NE(grid.FindBand(box.band), nullptr) << "every box gets a band that exists";
}

TEST(NetworkPlacement, GroupsStackTheirRows)
{
    SLayoutInput input;
    input.settings.groupsShown = true;
    input.groups = {SLayoutGroup{100, 0}, SLayoutGroup{200, 0}, SLayoutGroup{300, 0}};
    // Task 2 starts on day 1, inside task 1, so group 100 needs two rows. Group 200 has no task
    // and adds none, and group 300 starts at row 2, where task 3 in its own row 0 gets the
    // chart-wide row 2.
    input.tasks = {Task(1, 0, 2), Task(2, 1, 3), Task(3, 0, 2)};
    input.tasks[0].group = 100;
    input.tasks[1].group = 100;
    input.tasks[2].group = 300;
    CNetworkLayoutGrid grid;
    PositionBoxes(grid, input);
    EXPECT_EQ(grid.groups[0].rowCount, 2);
    EXPECT_EQ(grid.groups[1].rowCount, 0);
    EXPECT_EQ(grid.groups[2].baseRow, 2) << "an empty group adds no rows";
    EXPECT_EQ(CellsByUid(grid).at(3), Cell(2, 0));
}

TEST(NetworkPlacement, LockedPassKeepsMovedBoxes)
{
    SLayoutInput input = MakeSampleNetwork(ESampleShape::Generated, 200, 7);
    CNetworkLayoutGrid grid;
    PositionBoxes(grid, input);
    // The user moves some boxes to free cells far out, then locks.
    int column = 500;
    // Every seventh box gets a column of its own from 500 up, so no two moved boxes can meet.
    for (std::size_t i = 0; i < grid.boxes.size(); i += 7)
        grid.boxes[i].column = column++;
    // The columns were written straight into the boxes, so the index is built again before the
    // grid goes back into PositionBoxes.
    grid.IndexBoxes();
    std::map<int, std::tuple<int, int, int, int>> before;
    for (const SLayoutBox& box : grid.boxes)
        before[box.uid] = {box.group, box.band, box.row, box.column};
    input.settings.locked = true;
    // A new task gives the locked pass something to place: it must add exactly this box to the
    // filled grid and leave the others alone.
    input.tasks.push_back(Task(5000, 1000, 1001));
    PositionBoxes(grid, input);
    for (const SLayoutBox& box : grid.boxes) {
        // The new box has no entry in the cells noted before, and looking it up would throw.
        if (box.uid == 5000)
            continue;
        EXPECT_EQ(before.at(box.uid), std::make_tuple(box.group, box.band, box.row, box.column)) << box.uid;
    }
    EXPECT_EQ(grid.boxes.size(), before.size() + 1);
}

TEST(NetworkPlacement, LayoutSelectedMovesOnlyTheChosenBoxes)
{
    SLayoutInput input = MakeSampleNetwork(ESampleShape::Generated, 120, 3);
    CNetworkLayoutGrid grid;
    PositionBoxes(grid, input);
    std::map<int, std::tuple<int, int, int, int>> before;
    for (const SLayoutBox& box : grid.boxes)
        before[box.uid] = {box.group, box.band, box.row, box.column};
    // Holds uids rather than positions, so the choice stays valid even if the call reorders the
    // boxes. Boxes 40 and 41 are neighbours in the list, 5 stands apart.
    const std::vector<int> chosen = {grid.boxes[5].uid, grid.boxes[40].uid, grid.boxes[41].uid};
    LayoutTasks(grid, input, chosen);
    std::set<std::tuple<int, int, int, int>> cells;
    for (const SLayoutBox& box : grid.boxes) {
        // The insertion reports false for a cell already in the set, so a chosen box that lands on
        // another box fails here. Whether a chosen box moves at all is left open.
        EXPECT_TRUE(cells.insert({box.group, box.band, box.row, box.column}).second);
        if (std::find(chosen.begin(), chosen.end(), box.uid) == chosen.end()) {
            EXPECT_EQ(before.at(box.uid), std::make_tuple(box.group, box.band, box.row, box.column))
                << box.uid;
        }
    }
}

TEST(NetworkPlacement, RandomProjectsKeepTheLayoutRules)
{
    const ESampleShape shapes[] = {ESampleShape::Chain, ESampleShape::FanIn, ESampleShape::Unlinked,
                                   ESampleShape::Banded, ESampleShape::Generated};
    for (std::uint32_t seed = 1; seed <= 300; ++seed) {
        const ESampleShape shape = shapes[seed % 5];
        SLayoutInput input = MakeSampleNetwork(shape, 20 + static_cast<int>(seed % 60), seed);
        // The shape repeats every 5 seeds and the arrangement every 10, so each shape meets both
        // arrangements, 30 times each. Seed 7, for example, gives shape 2 with 27 tasks and
        // arrangement 1.
        input.settings.arrangement = static_cast<NetworkArrangement>(seed / 5 % 2);
        const bool banded = input.settings.bandsShown;
        CNetworkLayoutGrid grid;
        PositionBoxes(grid, input);
        grid.IndexBoxes();
        SCOPED_TRACE(seed);
        // Chart-wide cells are compared here, so boxes of different groups or bands must not meet
        // either.
        std::set<std::pair<int, int>> taken;
        for (const SLayoutBox& box : grid.boxes) {
            ASSERT_GE(box.row, 0);
            ASSERT_GE(box.column, 0);
            EXPECT_TRUE(taken.insert({grid.GlobalRow(box), grid.GlobalColumn(box)}).second)
                << "two boxes share a cell at uid " << box.uid;
        }
        // In a banded chart the date also has a say in the column, so the left-to-right rule below
        // is checked without bands only.
        if (banded)
            continue;
        // A successor whose links all run finish-to-start always takes a
        // column right of its rightmost predecessor; other link types may
        // stand it below an overlapping one.
        std::set<int> otherTypes;
        for (const SLayoutLink& link : input.links) {
            if (link.type != 1)
                otherTypes.insert(link.successor);
        }
        for (const SLayoutLink& link : input.links) {
            if (otherTypes.contains(link.successor))
                continue;
            // FindBox gives a position in grid.boxes, negative when the task has no box. The list
            // is in order of placement, which is why comparing two positions tells which end was
            // placed first.
            const int from = grid.FindBox(link.predecessor);
            const int to = grid.FindBox(link.successor);
            if (from < 0 || to < 0 || link.type != 1)
                continue;
            const SLayoutBox& predecessor = grid.boxes[static_cast<std::size_t>(from)];
            const SLayoutBox& successor = grid.boxes[static_cast<std::size_t>(to)];
            // Placed before its successor (not a loop): a column to its left.
            if (from < to) {
                EXPECT_LT(predecessor.column, successor.column)
                    << link.predecessor << " -> " << link.successor;
            }
        }
    }
}
