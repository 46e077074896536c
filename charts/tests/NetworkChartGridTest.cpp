/*
 * Checks the functions that turn a network layout into the chart's grid of heading and content
 * rows, and the lookups that place points and rectangles on that grid. One fixture supplies the
 * layout, BuildChartGrid makes an SChartGrid from it, and the lookups take that grid with
 * hand-written row heights and column widths. No view is opened, so positions are plain sums. The
 * heights and widths must match the chart's rows and columns entry for entry.
 */
#include "charts/networklayout/NetworkChartGrid.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace netlayout;

namespace {

// Each flag fills its part of the layout independently, so one fixture serves the four
// combinations. The box in column 6 makes the layout seven columns wide (0 to 6) when there are no
// bands.
CNetworkLayoutGrid ChartGridFixture(bool groups, bool bands)
{
    CNetworkLayoutGrid grid;
    grid.groupsShown = groups;
    grid.bandsShown = bands;
    if (groups) {
        grid.groups = {SLayoutGroup{1, 0}, SLayoutGroup{2, 1}, SLayoutGroup{3, 1}};
        grid.groups[1].rowCount = 3;
        // A hidden group gets no rows, so two visible groups remain for the row counts below.
        grid.groups[2].hidden = true;
    }
    if (bands) {
        // The first band takes two layout columns and the second none. The second therefore has a
        // chart column when empty bands are kept and is dropped otherwise.
        grid.bands = {SLayoutBand{1, 0, 7, 2, 0}, SLayoutBand{2, 7, 14, 0, 2}};
    }
    SLayoutBox box;
    box.row = 4;
    box.column = 6;
    grid.boxes = {box};
    return grid;
}

} // namespace

TEST(NetworkChartGrid, RowsAndColumnsForEveryCombination)
{
    struct Case
    {
        const char* name;
        bool groups;
        bool bands;
        BandHeadings position;
        bool emptyBands;
        std::size_t rows;
        std::size_t columns;
        int firstColumnCount;
        std::int32_t mode;
    };
    const Case cases[] = {
        {"neither: one cell spans the chart", false, false, BandHeadings::Top, false, 1, 1, 7, LTGM::NONE},
        {"groups only: heading and content rows", true, false, BandHeadings::Top, false, 4, 1, 7,
         LTGM::PLAIN},
        {"bands only, headings at both ends", false, true, BandHeadings::Both, false, 3, 1, 2, LTGM::PLAIN},
        {"both, empty bands kept", true, true, BandHeadings::Top, true, 5, 2, 2, LTGM::PLAIN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The expected row counts are sums: a heading and a content row for each visible group, or
        // a single content row without groups, plus one row for each end with band headings. Bands
        // alone with headings at both ends give 1 + 1 + 1 = 3; two groups under a top heading give
        // 1 + 4 = 5.
        const SChartGrid chart =
            BuildChartGrid(ChartGridFixture(c.groups, c.bands), c.position, c.emptyBands, false, false);
        EXPECT_EQ(chart.rows.size(), c.rows);
        EXPECT_EQ(chart.columns.size(), c.columns);
        EXPECT_EQ(chart.columns[0].layoutColumns, c.firstColumnCount);
        EXPECT_EQ(chart.mode, c.mode);
    }
    CNetworkLayoutGrid folded = ChartGridFixture(true, false);
    for (SLayoutGroup& group : folded.groups)
        group.hidden = true;
    EXPECT_EQ(BuildChartGrid(folded, BandHeadings::Top, false, true, true).rows.size(), 1u)
        << "never without a row";
}

TEST(NetworkChartGrid, GroupAtYFindsHeadingsAndContent)
{
    const SChartGrid chart =
        BuildChartGrid(ChartGridFixture(true, true), BandHeadings::Top, false, false, false);
    // Band heading 20, group 1 heading 10 and content 0, group 2 heading 10 and content 60.
    const std::vector<int> heights = {20, 10, 0, 10, 60};
    struct Case
    {
        const char* name;
        int y;
        int group;
        int yAfter;
    };
    const Case cases[] = {
        {"band heading", 5, -1, 5},          {"first group heading", 25, 0, -1},
        {"second group heading", 35, 1, -1}, {"second group content", 50, 1, 10},
        {"below the last row", 500, 1, 460},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int y = c.y;
        // GroupAtY rewrites y through its reference, so y is copied from the case first. A heading
        // sets it to -1, and content makes it the distance from the top of the content row, 50 -
        // 40 = 10. A point below the grid still counts for the last group, 500 - 40 = 460.
        EXPECT_EQ(GroupAtY(chart, heights, BandHeadings::Top, y), c.group);
        EXPECT_EQ(y, c.yAfter);
    }
}

TEST(NetworkChartGrid, ConnectorLabelLimit)
{
    // An empty label becomes one space. The limit counts the characters kept, not the length of
    // the result, so 4 gives seven characters with the dots; with the flag off the limit is
    // ignored.
    EXPECT_EQ(LimitLabel(QString(), true, 5), QStringLiteral(" "));
    EXPECT_EQ(LimitLabel(QStringLiteral("Foundation"), true, 4), QStringLiteral("Foun..."));
    EXPECT_EQ(LimitLabel(QStringLiteral("Foundation"), false, 4), QStringLiteral("Foundation"));
    EXPECT_EQ(LimitLabel(QStringLiteral("Foundation"), true, 0), QStringLiteral("..."));
    EXPECT_EQ(LimitLabel(QStringLiteral("Foundation"), true, -3), QStringLiteral("..."));
}

TEST(NetworkChartGrid, HeadingCellsCarryLabelsIndentsAndSeparatorLines)
{
    struct Case
    {
        const char* name;
        BandHeadings position;
        bool lastLineBelow; // the last group row's line below
    };
    const Case cases[] = {
        {"band headings at the top", BandHeadings::Top, true},
        {"band headings at both ends", BandHeadings::Both, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CNetworkLayoutGrid grid = ChartGridFixture(true, true);
        const SChartGrid chart = BuildChartGrid(grid, c.position, true, false, false);
        const SGridHeadings headings = BuildGridHeadings(
            chart, grid, [](const SLayoutGroup& group) { return QStringLiteral("G%1").arg(group.id); },
            [](const SLayoutBand& band) { return QStringLiteral("B%1").arg(band.id); });
        // Cells refer to these texts by index. The bottom headings add the band labels a second
        // time at the end instead of sharing the first two.
        EXPECT_EQ(headings.texts,
                  (QStringList{QStringLiteral("B1"), QStringLiteral("B2"), QStringLiteral("G1"),
                               QStringLiteral("G2")} +
                   (c.position == BandHeadings::Both ? QStringList{QStringLiteral("B1"), QStringLiteral("B2")}
                                                     : QStringList{})));
        // The band headings: one cell per band with the band line between them.
        ASSERT_GE(headings.cells.size(), 3u);
        EXPECT_EQ(headings.cells[0].textIndex, 0);
        EXPECT_EQ(headings.lineRight, (std::vector<char>{1, 0})) << "no line after the last band";
        // The first group heading: one cell across both columns, its label
        // indented for level 0, no line above under the band headings.
        const SGridCell& heading = headings.cells[2];
        EXPECT_EQ(heading.kind, EGridRowKind::GroupHeading);
        EXPECT_EQ(heading.row, 1);
        EXPECT_EQ(heading.column, 0);
        EXPECT_EQ(heading.lastColumn, 1);
        EXPECT_EQ(heading.textIndex, 2);
        EXPECT_EQ(heading.indent, 216);
        ASSERT_EQ(headings.rows.size(), chart.rows.size());
        EXPECT_FALSE(headings.rows[1].lineAbove);
        EXPECT_TRUE(headings.rows[1].lineBelow);
        const auto second =
            std::find_if(headings.cells.begin(), headings.cells.end(), [](const SGridCell& cell) {
                return cell.kind == EGridRowKind::GroupHeading && cell.row == 3;
            });
        ASSERT_NE(second, headings.cells.end());
        EXPECT_EQ(second->indent, 144 + 216) << "one level deeper";
        // The last group row is the second group's content: lines only.
        const SGridRowLines& last = headings.rows[4];
        EXPECT_EQ(last.kind, EGridRowKind::GroupContent);
        EXPECT_EQ(last.level, 1);
        EXPECT_TRUE(last.lineAbove);
        EXPECT_EQ(last.lineBelow, c.lastLineBelow);
        EXPECT_FALSE(headings.rows[0].lineAbove || headings.rows[0].lineBelow) << "band headings have none";
        EXPECT_TRUE(std::none_of(headings.cells.begin(), headings.cells.end(), [](const SGridCell& cell) {
            return cell.kind == EGridRowKind::GroupContent;
        })) << "content cells are described by their rows";
    }
}

TEST(NetworkChartGrid, HeaderHitsFindBandAndGroupHeadingsOnly)
{
    const SChartGrid chart =
        BuildChartGrid(ChartGridFixture(true, true), BandHeadings::Top, true, false, false);
    // Band heading 200, group 1 heading 240 and content 0, group 2 heading 240 and content 1200.
    const std::vector<int> heights = {200, 240, 0, 240, 1200};
    const std::vector<int> widths = {2000, 1000};
    struct Case
    {
        const char* name;
        int x;
        int y;
        BandHeadings position;
        EHeaderHit kind;
        int group;
    };
    const Case cases[] = {
        {"band heading at the top", 10, 50, BandHeadings::Top, EHeaderHit::Timeband, -1},
        {"first row with headings at the bottom only", 10, 50, BandHeadings::Bottom, EHeaderHit::None, -1},
        {"first group heading", 2500, 300, BandHeadings::Top, EHeaderHit::Group, 0},
        {"second group heading", 10, 500, BandHeadings::Top, EHeaderHit::Group, 1},
        {"group content", 10, 900, BandHeadings::Top, EHeaderHit::None, -1},
        {"right of the grid", 3000, 300, BandHeadings::Top, EHeaderHit::None, -1},
        {"below the grid", 10, 5000, BandHeadings::Top, EHeaderHit::None, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Unlike GroupAtY, this lookup finds nothing outside the grid, and x = 3000 is already
        // outside because the right edge is exclusive. The position argument decides whether the
        // first row counts as a band heading, so one point hits with Top and misses with Bottom on
        // the same chart.
        const SHeaderHit hit = HeaderAtPoint(chart, heights, widths, c.position, c.x, c.y);
        EXPECT_EQ(hit.kind, c.kind);
        EXPECT_EQ(hit.group, c.group);
    }
    EXPECT_TRUE(IsInTimeBandHeading(chart, heights, BandHeadings::Both, 50));
    EXPECT_FALSE(IsInTimeBandHeading(chart, heights, BandHeadings::Both, 300));

    SGridRect heading;
    ASSERT_TRUE(GroupHeadingRect(chart, heights, widths, 1, heading));
    EXPECT_EQ(heading.top, 440);
    EXPECT_EQ(heading.bottom, 680);
    EXPECT_EQ(heading.right, 3000);
    EXPECT_FALSE(GroupHeadingRect(chart, heights, widths, 2, heading)) << "a hidden group has no heading";
    // The symbol runs from 180 to 324 and so ends before the label of a level 1 heading, which is
    // indented by 360.
    const SGridRect fold = FoldSymbolRect({0, 440, 3000, 680}, 1);
    EXPECT_EQ(fold.left, 144 + 36) << "inside the level's indent";
    EXPECT_EQ(fold.right - fold.left, 144);
    EXPECT_EQ(fold.bottom - fold.top, 144);
    EXPECT_EQ(fold.top, 440 + (240 - 144) / 2) << "centred in the heading";
}
