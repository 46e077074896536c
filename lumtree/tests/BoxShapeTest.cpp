// A box's row and column boundaries live in place when they are few and in
// a block of their own when they are many; moving one set onto another must
// leave exactly one block alive (the sanitizer build counts them). Boxes
// that measure alike share one shape: a box made larger takes a shape of
// its own and keeps the one it measured, and the others stay as they were.

#include "lumtree/BoxGrid.h"
#include "lumtree/BoxMeasurer.h"
#include "lumtree/ChartLayout.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

CLtCellBounds BoundsFrom(int first, int count)
{
    CLtCellBounds bounds;
    for (int i = 0; i < count; ++i)
        bounds.push_back(first + i);
    return bounds;
}

TEST(BoxShapeBounds, MovingOntoBoundsOfAnySizeKeepsTheSourcesValues)
{
    struct SCase
    {
        const char* name;
        int targetCount;
        int sourceCount;
    };
    const SCase cases[] = {
        {"few onto few", 2, 3}, {"many onto few", 2, 9}, {"few onto many", 9, 2}, {"many onto many", 9, 12}};
    for (const SCase& c : cases) {
        CLtBoxShape target;
        target.columnX = BoundsFrom(100, c.targetCount);
        CLtBoxShape source;
        source.columnX = BoundsFrom(0, c.sourceCount);
        target = std::move(source);
        ASSERT_EQ(target.columnX.size(), c.sourceCount) << c.name;
        EXPECT_EQ(target.columnX.back(), c.sourceCount - 1) << c.name;
        CLtBoxShape copy;
        copy.columnX = BoundsFrom(50, c.targetCount);
        copy = target;
        EXPECT_EQ(copy.columnX, target.columnX) << c.name;
    }
}

TEST(BoxShapeSharing, AStretchedBoxLeavesTheBoxesThatMeasuredAlike)
{
    CLtChartLayout layout;
    layout.Resize(3);
    CLtBoxShape measured;
    measured.width = measured.naturalWidth = 40;
    measured.height = measured.naturalHeight = 20;
    measured.columnX = BoundsFrom(0, 2);
    measured.rowY = BoundsFrom(0, 2);
    layout.shapes.Set(0, measured);
    layout.shapes.Set(1, measured);
    EXPECT_EQ(&layout.shapes[0], &layout.shapes[1]);

    layout.Stretch(1, CLtBoxGrid(), 60, 30);
    EXPECT_EQ(layout.shapes[1].width, 60);
    EXPECT_EQ(layout.shapes[1].height, 30);
    EXPECT_EQ(layout.Natural(1).width, 40);
    EXPECT_EQ(layout.shapes[0].width, 40);
    EXPECT_EQ(layout.shapes[0].height, 20);
    // A slot never set reads as an empty shape.
    EXPECT_EQ(layout.shapes[2].width, 0);
}

} // namespace
