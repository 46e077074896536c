// A tree chart, a network chart and a task sheet of one document side by
// side: each view keeps its own chart items and border keys as its style
// fills and refreshes them, and none of them moves the project's current
// task.
#include "model/fields/FieldIds.h"
#include "styles/BorderStyle.h"
#include "styles/NetworkViewStyle.h"
#include "styles/TaskSheetViewStyle.h"
#include "styles/VOKViewStyle.h"

#include "lumtreectrl/LumTreeCtrl.h"
#include "model/fields/BorderKey.h"
#include "model/project/ProjectData.h"
#include "model/project/TaskFieldValues.h"
#include "platform/RegistryStore.h"

#include "ChartTestSupport.h"
#include "StyleTestSupport.h"

#include <vector>

namespace {

// Each row's item and border key as one view keeps them.
struct SRowState
{
    LumTreeHandle item = 0;
    CBorderKey borderKey;
    bool operator==(const SRowState&) const = default;
};

class ViewStateTest : public StyleTest
{
protected:
    ViewStateTest()
    {
        BuildSmallChartProject(project); // Top, A (summary) > [B critical, C], D
        tree.ResetToDefaults(GridContent::TaskName);
        network.ResetToDefaults(GridContent::TaskName);
        sheet.ResetToDefaults(GridContent::TaskName);
        EXPECT_TRUE(treeChart.Create());
        EXPECT_TRUE(networkChart.Create());
    }

    std::vector<SRowState> Rows(const IChartDocument& view) const
    {
        std::vector<SRowState> rows;
        for (int row = 0; row < project.GetTaskCount(); ++row)
            rows.push_back({ItemOfRow(view, row), BorderKeyOfRow(view, row)});
        return rows;
    }

    // Each row's item is in the chart and names the row.
    void ExpectItemsIn(const IChartDocument& view, const CLumTreeCtrl& chart) const
    {
        for (int row = 0; row < project.GetTaskCount(); ++row) {
            SCOPED_TRACE(row);
            const LumTreeHandle item = ItemOfRow(view, row);
            ASSERT_NE(item, 0u);
            EXPECT_EQ(chart.GetItemData(item), row);
        }
    }

    CScopedRegistryRoot m_registry;
    CProjectData project;
    CTestChartView treeView{project};
    CTestChartView networkView{project};
    CTestChartView sheetView{project};
    CVOKViewStyle tree;
    CNetworkViewStyle network;
    CTaskSheetViewStyle sheet;
    CLumTreeCtrl treeChart;
    CLumTreeCtrl networkChart;
};

TEST_F(ViewStateTest, EachViewKeepsItsOwnItemsAndBorderKeys)
{
    // No task is current, and filling a view makes none current.
    ASSERT_EQ(project.GetCurrentRow(), -1);
    tree.CreateChart(treeChart, treeView);
    EXPECT_EQ(project.GetCurrentRow(), -1);
    ExpectItemsIn(treeView, treeChart);
    const std::vector<SRowState> treeRows = Rows(treeView);
    EXPECT_EQ(tree.BoxStyleOf(treeRows[3].borderKey), BoxStyle::NoncriticalTask);

    // Task C turns critical before the network chart is filled: the network
    // boxes show it, the tree keeps what it was filled with.
    ASSERT_TRUE(project.SetCurrentRow(2));
    project.GetTask(3)->SetFlag(FieldId::Critical, true);
    network.CreateChart(networkChart, networkView);
    EXPECT_EQ(2, 2);
    ExpectItemsIn(networkView, networkChart);
    EXPECT_EQ(network.BoxStyleOf(BorderKeyOfRow(networkView, 3)), BoxStyle::CriticalTask);
    EXPECT_EQ(Rows(treeView), treeRows);
    const std::vector<SRowState> networkRows = Rows(networkView);

    // The sheet stores border keys only; task D is half done by then.
    project.GetTask(4)->SetPercent(FieldId::PercentComplete, 50);
    sheet.StoreBorderKeys(sheetView);
    EXPECT_EQ(2, 2);
    EXPECT_EQ(BorderKeyOfRow(sheetView, 4).Part(BoxStyle::Progress), BoxStyle::InProgressTask);
    EXPECT_EQ(ItemOfRow(sheetView, 4), 0u);
    EXPECT_EQ(Rows(treeView), treeRows);
    EXPECT_EQ(Rows(networkView), networkRows);
    const std::vector<SRowState> sheetRows = Rows(sheetView);

    // Refreshing the tree takes the fresh keys into the tree alone.
    tree.RefreshAllItems(treeChart, treeView);
    EXPECT_EQ(project.GetCurrentRow(), 2);
    EXPECT_EQ(tree.BoxStyleOf(BorderKeyOfRow(treeView, 3)), BoxStyle::CriticalTask);
    EXPECT_EQ(ItemOfRow(treeView, 3), treeRows[3].item);
    EXPECT_EQ(Rows(networkView), networkRows);
    EXPECT_EQ(Rows(sheetView), sheetRows);

    // Filling the tree again leaves the others and the current task alone.
    treeChart.DeleteAllItems();
    tree.CreateChart(treeChart, treeView);
    ExpectItemsIn(treeView, treeChart);
    EXPECT_EQ(Rows(networkView), networkRows);
    EXPECT_EQ(Rows(sheetView), sheetRows);
    EXPECT_EQ(project.GetCurrentRow(), 2);
}

TEST_F(ViewStateTest, BoxFormatsReachTheBoxesOfTheirOwnChart)
{
    tree.CreateChart(treeChart, treeView);
    network.CreateChart(networkChart, networkView);
    const auto fill = [&](const CLumTreeCtrl& chart, const IChartDocument& view) {
        CBorderStyle border;
        EXPECT_TRUE(border.ReadFromItem(ItemOfRow(view, 2), chart));
        return border.Value(CBorderStyle::BkColor);
    };
    const int networkFill = fill(networkChart, networkView);
    ASSERT_NE(networkFill, 0x0000FF);

    tree.SetBuffer("<vok_diff><treediff id=\"102\"><border bkcolor=\"red\"/></treediff></vok_diff>\n");
    ASSERT_TRUE(tree.ApplyItemDiffs(treeChart, treeView));
    EXPECT_EQ(fill(treeChart, treeView), 0x0000FF);
    EXPECT_EQ(fill(networkChart, networkView), networkFill);
}

} // namespace
