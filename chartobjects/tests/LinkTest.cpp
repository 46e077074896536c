/*
 * Checks how a link turns its ends, way points and labels into drawing calls. The fixture ties the
 * link's start to an item, leaves the other end free and compares the recorded calls. The path
 * kind decides how the way point list is read: packed points by default, plain x, y pairs for a
 * snake.
 */
#include "chartobjects/Link.h"
#include "chartobjects/StyleSet.h"
#include "chartobjects/TreeItem.h"

#include "RecordingDC.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct LinkFixture : ::testing::Test
{
    CStyleSet styles;
    CRecordingDC dc;
    CTreeItem item;
    CLink link;

    LinkFixture()
    {
        // The centre, 150,120, is where the lines below start.
        const CChartRect box{100, 100, 200, 140};
        item.SetBoxes(box, box, box);
        link.SetFrom(&item);
    }
};

TEST_F(LinkFixture, AFreeEndNeedsItsWayPoint)
{
    // One entry is not enough to place the free end; a second one is.
    link.WayPoints() = {CLink::PackPoint({400, 120})};
    link.Draw(dc, {0, 0}, styles);
    EXPECT_TRUE(dc.drawn.empty());
    link.WayPoints().push_back(CLink::PackPoint({400, 120}));
    link.Draw(dc, {0, 0}, styles);
    EXPECT_EQ(dc.drawn, (std::vector<std::string>{"Pen 0 1 000000", "MoveTo 150,120", "LineTo 400,120"}));
    // The negative x checks that the sign survives packing.
    EXPECT_EQ(CLink::UnpackPoint(CLink::PackPoint({-3, 7})), (CChartPoint{-3, 7}));
}

TEST_F(LinkFixture, ASnakeLeavesTowardsItsFirstWayPoint)
{
    link.SetPath(CLink::Snake);
    link.WayPoints() = {150, 20, 300, 20};
    link.Draw(dc, {0, 0}, styles);
    const std::vector<std::string> expected = {
        "Pen 0 1 000000",
        "MoveTo 150,120",
        "LineTo 150,20",
        "LineTo 300,20",
    };
    EXPECT_EQ(dc.drawn, expected);

    // Half a way point is no way point: the link is drawn straight, and here not at all.
    dc.drawn.clear();
    link.WayPoints() = {150};
    link.Draw(dc, {0, 0}, styles);
    EXPECT_TRUE(dc.drawn.empty());
}

TEST_F(LinkFixture, LabelsAreDrawnAtTheirPlaces)
{
    link.SetFrom(nullptr);
    link.SetLabel("late");
    link.SetLabelPos({5, 6});
    link.SetArrowLabel("ab");
    link.ArrowLabelRect() = {0, 0, 40, 30};
    link.Draw(dc, {10, 10}, styles);
    // Both places are shifted by the 10,10 passed to Draw: 5,6 becomes 15,16. With both ends free
    // no line appears.
    const std::vector<std::string> expected = {
        "Text 15,16 late 0 000000",     "Pen 0 1 000000",         "Brush FFFFFF",
        "RoundRect 10,10..50,40 30 30", "Text 30,20 ab 6 000000",
    };
    EXPECT_EQ(dc.drawn, expected);
}

} // namespace
