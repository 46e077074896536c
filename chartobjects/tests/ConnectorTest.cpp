/*
 * Compares, in order, the pen selections and strokes a tree connector sends to a recording device
 * context with lists of strings, so reordering strokes fails a test even if the picture stays the
 * same. The fixture cases place boxes by hand and call the connector directly. A sizing case
 * checks where connection points fall in a box, and the last case runs layout first and then draws
 * through the parent item.
 */
#include "chartobjects/Connector.h"
#include "chartobjects/ConnectionPoint.h"
#include "chartobjects/StyleSet.h"
#include "chartobjects/TreeItem.h"
#include "chartobjects/TreeListMode.h"
#include "chartobjects/TreeParentAlign.h"

#include "RecordingDC.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Both connection points go to the box's centre, so expected coordinates follow from the box
// alone: {50, 0, 150, 40} gives 100,20.
void PlaceBox(CTreeItem& item, const CChartRect& box)
{
    item.SetBoxes(box, box, box);
    item.SetConnectIn(box.Centre());
    item.SetConnectOut(box.Centre());
}

// A parent over two children, the bar 30 units below the parent.
struct DropStemFixture : ::testing::Test
{
    CStyleSet styles;
    CRecordingDC dc;
    // Must stay declared before left and right, whose initialisers create children on it.
    CTreeItem parent{"P", nullptr};
    CTreeItem* left = parent.CreateChild("L");
    CTreeItem* right = parent.CreateChild("R");

    DropStemFixture()
    {
        PlaceBox(parent, {50, 0, 150, 40});
        PlaceBox(*left, {0, 100, 60, 140});
        PlaceBox(*right, {140, 100, 200, 140});
    }
    void Draw(int path, const std::vector<CTreeItem*>& children)
    {
        // The 70 is the bar's level, between the parent's bottom at 40 and the children's tops at
        // 100.
        parent.GetConnector().Draw(dc, {0, 0}, styles, TreeOrientation::Down, path, 70, {&parent}, children);
    }
};

TEST_F(DropStemFixture, DrawsStemChildLinesAndBar)
{
    Draw(CConnector::DropStem, {left, right});
    const std::vector<std::string> expected = {
        "Pen 0 1 000000", "MoveTo 100,20", "LineTo 100,70", // out of the parent
        "Pen 0 1 000000", "MoveTo 30,70",  "LineTo 30,120", // into each child
        "Pen 0 1 000000", "MoveTo 170,70", "LineTo 170,120",
        "Pen 0 1 000000", "MoveTo 30,70",  "LineTo 170,70", // the bar
    };
    EXPECT_EQ(dc.drawn, expected);
}

TEST_F(DropStemFixture, ASingleChildUnderTheStemHasNoBar)
{
    // Centred on x = 100, right under the parent's stem, so a bar would run from 100 to 100.
    PlaceBox(*left, {70, 100, 130, 140});
    Draw(CConnector::DropStem, {left});
    const std::vector<std::string> expected = {
        "Pen 0 1 000000", "MoveTo 100,20", "LineTo 100,70",
        "Pen 0 1 000000", "MoveTo 100,70", "LineTo 100,120",
    };
    EXPECT_EQ(dc.drawn, expected);
}

TEST_F(DropStemFixture, OtherPaths)
{
    Draw(CConnector::Diagonals, {left});
    EXPECT_EQ(dc.drawn, (std::vector<std::string>{"Pen 0 1 000000", "MoveTo 100,20", "LineTo 30,120"}));
    dc.drawn.clear();
    // The diagonal starts at the stem's end, 100,70, and is recorded before the stem itself.
    Draw(CConnector::DiagonalStem, {left});
    EXPECT_EQ(dc.drawn, (std::vector<std::string>{"Pen 0 1 000000", "MoveTo 100,70", "LineTo 30,120",
                                                  "Pen 0 1 000000", "MoveTo 100,20", "LineTo 100,70"}));
    dc.drawn.clear();
    // The child's centre, x = 140, lies within the parent's 50 to 150, so the direct line is
    // vertical at 140 instead of starting from the parent's centre.
    PlaceBox(*right, {110, 100, 170, 140});
    Draw(CConnector::Direct, {right});
    EXPECT_EQ(dc.drawn, (std::vector<std::string>{"Pen 0 1 000000", "MoveTo 140,20", "LineTo 140,120"}));
    dc.drawn.clear();
    Draw(CConnector::NoPath, {left, right});
    EXPECT_TRUE(dc.drawn.empty());
}

TEST(TreeItemSizing, ConnectionPointsFollowTheBox)
{
    CStyleSet styles;
    styles.Default();
    styles.SetOrientation(TreeOrientation::Right);
    CTreeItem item;
    item.SetColWidths({100});
    item.SetRowHeights({40});
    item.SetConnectionCodeOut(ConnectionPoint::FarEdge);
    item.BoxSizeSet(styles);
    EXPECT_EQ(item.GetConnectIn(), (CChartPoint{50, 20}));
    // The far edge of a box 40 high is 39, the last unit inside it.
    EXPECT_EQ(item.GetConnectOut(), (CChartPoint{50, 39}));
}

} // namespace

namespace {

// Two listed children laid out under a parent hang from one trunk: the trunk
// runs from the bar to the farther entry and no bar is drawn (the stem point
// lies on the trunk).
TEST(ListedConnectors, TwoListedChildrenShareOneTrunk)
{
    CStyleSet styles;
    styles.Default();
    // At 1440 units per inch a twip is one logical unit, so margins appear unscaled in the
    // expected strokes.
    styles.SetResolution(1440);
    CTreeItem parent("P", nullptr);
    auto size = [&styles](CTreeItem& item, int w, int h) {
        item.SetColWidths({w});
        item.SetRowHeights({h});
        item.BoxSizeSet(styles);
    };
    size(parent, 100, 40);
    for (int i = 0; i < 2; ++i) {
        CTreeItem* child = parent.CreateChild("c");
        child->SetListMode(TreeListMode::StemNear);
        size(*child, 60, 40);
    }
    // A closed parent has no shown children, so it is opened before the layout.
    parent.OpenItem(false);
    CTreeItem::LayoutTree(parent, styles);
    CRecordingDC dc;
    parent.DrawConnectors(dc, styles);
    // The children's boxes start at y = 0 and y = 220, so their entries are at 20 and 240, and the
    // trunk ends at 240.
    const std::vector<std::string> expected = {
        "Pen 0 1 000000", "MoveTo -180,-200", "LineTo -180,0", // out of the parent to the bar's level
        "Pen 0 1 000000", "MoveTo -180,20",   "LineTo 0,20",   // into each child from the side
        "Pen 0 1 000000", "MoveTo -180,240",  "LineTo 0,240",
        "Pen 0 1 000000", "MoveTo -180,0",    "LineTo -180,240", // the one trunk
    };
    EXPECT_EQ(dc.drawn, expected);

    // A surrounding parent and a connector without a path draw nothing.
    for (int variant = 0; variant < 2; ++variant) {
        CRecordingDC none;
        if (variant == 0)
            parent.SetAlignCodeP(TreeParentAlign::Surround);
        else
            parent.GetConnector().SetPath(CConnector::NoPath);
        parent.DrawConnectors(none, styles);
        EXPECT_TRUE(none.drawn.empty()) << variant;
        // Restores the alignment so that in the second pass only the missing path can keep the
        // drawing empty.
        parent.SetAlignCodeP(TreeParentAlign::Centre);
    }
}

} // namespace
