#include "model/schedule/ScheduleNode.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

// A task's extra fields travel with its node: copies (the engine runs its
// passes again on copies of the nodes) and nodes set alike share them, yet
// a write to one leaves the others as they were; a node whose extra fields
// are all at their defaults reads them as such.
TEST(ScheduleNode, NodesShareExtraFieldsUntilOneWrites)
{
    CScheduleNode node;
    EXPECT_FALSE(node.HasExtra());
    EXPECT_EQ(node.Extra(), CScheduleNodeExtra());
    node.EditExtra().percentComplete = 40;
    node.EditExtra().fixedCost = COleCurrency(250, 0);

    std::vector<CScheduleNode> copies(2, node);
    copies[0].EditExtra().percentComplete = 90;
    EXPECT_EQ(node.Extra().percentComplete, 40);
    EXPECT_EQ(copies[1].Extra().percentComplete, 40);

    copies[1] = copies[0];
    copies[0].EditExtra().fixedCost = COleCurrency();
    EXPECT_EQ(copies[1].Extra().percentComplete, 90);
    EXPECT_EQ(copies[1].Extra().fixedCost, COleCurrency(250, 0));

    CScheduleNode alike;
    alike.SetExtra(node.Extra(), &node);
    EXPECT_EQ(&alike.Extra(), &node.Extra()) << "the same fields are held once";
    alike.EditExtra().work = 8;
    EXPECT_EQ(node.Extra().work, 0);
    CScheduleNodeExtra other = node.Extra();
    other.actualWork = 4;
    alike.SetExtra(other, &node);
    EXPECT_EQ(alike.Extra().actualWork, 4);
    EXPECT_EQ(node.Extra().actualWork, 0);

    // Set again to the fields it holds, a node keeps sharing them.
    CScheduleNode again = node;
    again.SetExtra(node.Extra());
    EXPECT_EQ(&again.Extra(), &node.Extra());

    CScheduleNode moved = std::move(copies[1]);
    EXPECT_EQ(moved.Extra().fixedCost, COleCurrency(250, 0));
    moved.SetExtra(CScheduleNodeExtra());
    EXPECT_FALSE(moved.HasExtra());
}
