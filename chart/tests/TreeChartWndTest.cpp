/*
 * Builds a small two-branch chart in a window and checks it through pixels, rectangles and
 * pointers. The host's constructor sets up the cell, items, link and border before it sizes and
 * places the boxes, because the sizes come from those settings. Both tests start from that
 * finished chart.
 */
#include "chart/TreeChartWnd.h"

#include "RecordingDC.h"

#include <gtest/gtest.h>

#include <QImage>

#include <string>

namespace {

// The example host: a small organisation chart.
class ExampleHost : public CTreeChartWnd
{
public:
    ExampleHost()
    {
        // One cell showing field 0, with a little room round the text.
        CCell& cell = *GetStyleSet().GetGrid(0)->GetCell(0);
        cell.SetField(0);
        cell.SetPadding(60, 90, 60, 90);
        CTreeItem* root = InsertItem("Board", nullptr);
        CTreeItem* sales = InsertItem("Sales", root);
        InsertItem("North", sales);
        InsertItem("South", sales);
        CTreeItem* works = InsertItem("Works", root);
        InsertItem("Plant\nTools", works);
        AddLink(sales, works);
        // A shadowed box with a tab on top, to show the border drawing.
        CBorder& board = root->GetBorder();
        board.SetShadowDirection(2);
        board.SetShadowDepth(60);
        board.SetShadowColor(0x808080);
        board.GetEdge(CBorderEdge::Top).SetShape(8);
        board.GetEdge(CBorderEdge::Top).SetDepth(90);
        SizeItems();
        PositionItems();
    }
    void SelectItem(CTreeItem* item, int centre) override
    {
        CTreeChartWnd::SelectItem(item, centre);
        selected = item;
    }
    CTreeItem* selected = nullptr;
};

TEST(TreeChartWnd, TheExampleHostDrawsItsChart)
{
    ExampleHost host;
    host.resize(640, 360);
    host.SetZoom(CChartView::FitAll, 100);
    const QImage shot = host.grab().toImage();
    ASSERT_FALSE(shot.isNull());
    // Every second pixel is sampled each way, so a 640 by 360 shot gives 57,600 samples, of which
    // more than 50 must not be white. A blank white shot counts 0 and fails.
    int inked = 0;
    for (int y = 0; y < shot.height(); y += 2)
        for (int x = 0; x < shot.width(); x += 2)
            if (shot.pixelColor(x, y) != Qt::white)
                ++inked;
    EXPECT_GT(inked, 50);
    shot.save("chart_example_host.png");

    // Boxes do not overlap after layout.
    const CTreeItem* root = host.GetRoot();
    const CTreeItem* sales = root->GetFirstChild();
    const CTreeItem* works = root->GetLastChild();
    EXPECT_LT(sales->GetTreeSpacedExtent().right, works->GetTreeSpacedExtent().left);
    EXPECT_GT(sales->GetBox().Width(), 40);
    EXPECT_LT(root->GetBox().bottom, sales->GetBox().top);
}

TEST(TreeChartWnd, DeletingForgetsCurrentFocusAndLinks)
{
    ExampleHost host;
    CTreeItem* sales = host.GetRoot()->GetFirstChild();
    CTreeItem* north = sales->GetFirstChild();
    // The current item sits below the one to be deleted and the focus is that item itself, so both
    // ways of belonging to the branch are tried.
    host.SetCurrentItem(north);
    host.SetFocusItem(sales);
    host.DeleteItem(sales);
    EXPECT_EQ(host.GetCurrentItem(), nullptr);
    EXPECT_EQ(host.GetFocusItem(), nullptr);
    // The one link runs from sales to works; it goes although works stays in the tree.
    EXPECT_EQ(host.NumLinks(), 0);
    EXPECT_EQ(host.GetRoot()->GetNChildren(), 1);

    CTreeItem* works = host.GetRoot()->GetFirstChild();
    host.SetCurrentItem(works);
    // Replacing the root frees works with the old tree, so the current item set just before has to
    // be forgotten as well.
    CTreeItem* root = host.InsertItem("New board", nullptr);
    EXPECT_EQ(host.GetRoot(), root);
    EXPECT_EQ(host.GetCurrentItem(), nullptr);

    host.DeleteItem(nullptr);
    EXPECT_EQ(host.GetRoot(), nullptr);
    CRecordingDC dc;
    host.DoDraw(dc, {0, 0, 1000, 1000});
    EXPECT_TRUE(dc.drawn.empty());
}

} // namespace
