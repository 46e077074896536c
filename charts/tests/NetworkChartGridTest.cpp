#include "charts/network/NetworkChartGrid.h"

#include <gtest/gtest.h>

using namespace netlayout;

namespace {

CNetworkLayoutGrid ChartGridFixture(bool groups, bool bands)
{
    CNetworkLayoutGrid grid;
    grid.groupsShown = groups;
    grid.bandsShown = bands;
    if (groups) {
        grid.groups = {SLayoutGroup{1, 0}, SLayoutGroup{2, 1}, SLayoutGroup{3, 1}};
        grid.groups[1].rowCount = 3;
        grid.groups[2].hidden = true;
    }
    if (bands) {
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
        int position;
        bool emptyBands;
        std::size_t rows;
        std::size_t columns;
        int firstColumnCount;
        int mode;
    };
    const Case cases[] = {
        {"neither: one cell spans the chart", false, false, 0, false, 1, 1, 7, 0},
        {"groups only: heading and content rows", true, false, 0, false, 4, 1, 7, 4},
        {"bands only, headings at both ends", false, true, 2, false, 3, 1, 2, 4},
        {"both, empty bands kept", true, true, 0, true, 5, 2, 2, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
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
    EXPECT_EQ(BuildChartGrid(folded, 0, false, true, true).rows.size(), 1u) << "never without a row";
}

TEST(NetworkChartGrid, GroupAtYFindsHeadingsAndContent)
{
    const SChartGrid chart = BuildChartGrid(ChartGridFixture(true, true), 0, false, false, false);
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
        EXPECT_EQ(GroupAtY(chart, heights, 0, y), c.group);
        EXPECT_EQ(y, c.yAfter);
    }
}

TEST(NetworkChartGrid, ConnectorLabelLimit)
{
    EXPECT_EQ(LimitLabel(QString(), true, 5), QStringLiteral(" "));
    EXPECT_EQ(LimitLabel(QStringLiteral("Foundation"), true, 4), QStringLiteral("Foun..."));
    EXPECT_EQ(LimitLabel(QStringLiteral("Foundation"), false, 4), QStringLiteral("Foundation"));
    EXPECT_EQ(LimitLabel(QStringLiteral("Foundation"), true, 0), QStringLiteral("..."));
    EXPECT_EQ(LimitLabel(QStringLiteral("Foundation"), true, -3), QStringLiteral("..."));
}
