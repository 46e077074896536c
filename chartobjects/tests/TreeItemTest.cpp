/*
 * Tests single tree items without a window: walking and linking, open, hidden and selected states,
 * connection points, the shared lock and hit testing. Most walks are compared as strings of item
 * names, so an expected order can be read straight from the tree drawn above the fixture. The
 * fixture sets open and hidden states once, and later steps within a test build on what earlier
 * ones left behind. The remaining tests build their own trees or items because they need a chain,
 * set boxes or a mutex.
 */
#include "chartobjects/TreeItem.h"
#include "chartobjects/ConnectionPoint.h"

#include <gtest/gtest.h>

#include <QRecursiveMutex>

#include <string>
#include <thread>
#include <vector>

namespace {

// R
// +- A (closed) -- A1
// +- B (hidden)
// +- C (open) -- C1
struct SmallTree : ::testing::Test
{
    // Members are initialised in the order of declaration, so each parent has to stand before its
    // children.
    CTreeItem root{"R", nullptr};
    CTreeItem* a = root.CreateChild("A");
    CTreeItem* a1 = a->CreateChild("A1");
    CTreeItem* b = root.CreateChild("B");
    CTreeItem* c = root.CreateChild("C");
    CTreeItem* c1 = c->CreateChild("C1");

    SmallTree()
    {
        root.OpenItem(false);
        c->OpenItem(false);
        b->SetHiddenState(true);
    }

    // Follows any step function until it gives null. Each name is followed by a blank, so the
    // expected strings end with one too.
    template <typename Step> static std::string Walk(CTreeItem* from, Step step)
    {
        std::string names;
        for (CTreeItem* item = from; item; item = step(item))
            names += item->GetText() + " ";
        return names;
    }
};

TEST_F(SmallTree, VisibleOrderSkipsClosedAndHiddenItems)
{
    EXPECT_EQ(Walk(&root, CTreeItem::FindNext), "R A C C1 ");
    EXPECT_EQ(Walk(&root, CTreeItem::TrueNext), "R A A1 B C C1 ");
    // Walking back takes two more arguments, so a lambda fits it to the single one that Walk
    // passes.
    EXPECT_EQ(Walk(c1, [](CTreeItem* i) { return CTreeItem::FindPrev(i, nullptr, true); }), "C1 C A R ");
    // With false the top item itself is not returned, so nothing lies before its first child.
    EXPECT_EQ(CTreeItem::FindPrev(a, &root, false), nullptr);
    // Positions count visible items from 0 at the root: R is 0, A is 1, C is 2 and C1 is 3. An
    // item below a closed one has no position and gives -1.
    EXPECT_EQ(CTreeItem::FindPos(2, &root, true), c);
    EXPECT_EQ(CTreeItem::FindPos(9, &root, true), nullptr);
    EXPECT_EQ(c1->GetItemPos(&root, true), 3);
    EXPECT_EQ(a1->GetItemPos(&root, true), -1);
    EXPECT_EQ(CTreeItem::FindLast(&root), c1);
    // Passes over A1, which belongs to the branch, and over B, which is hidden.
    EXPECT_EQ(a->FindNextAfterBranch(), c);
}

TEST_F(SmallTree, LinkingKeepsBothDirectionsInStep)
{
    auto* first = new CTreeItem("F", nullptr);
    // Without a sibling to go by, before means the first place and after means the last.
    root.AddChildBefore(first, nullptr);
    auto* last = new CTreeItem("L", nullptr);
    root.AddChildAfter(last, nullptr);
    EXPECT_EQ(root.GetFirstChild(), first);
    EXPECT_EQ(root.GetLastChild(), last);
    EXPECT_EQ(Walk(&root, CTreeItem::TrueNext), "R F A A1 B C C1 L ");
    a->Unlink();
    EXPECT_EQ(first->GetNextSib(), b);
    EXPECT_FALSE(a->HasParent());
    // A brings its child A1 along, and true puts it ahead of C1.
    c->AddChild(a, true);
    EXPECT_EQ(Walk(&root, CTreeItem::TrueNext), "R F B C A A1 C1 L ");
    // An item is never attached below itself.
    a1->AddChild(c, false);
    EXPECT_EQ(c->GetParent(), &root);
    // F, B, C, A, A1, C1 and L; the root does not count itself.
    EXPECT_EQ(root.GetNDescendants(), 7);
    EXPECT_EQ(c1->GetLevel(), 2);
    EXPECT_TRUE(c1->IsDescendant(&root));
    EXPECT_TRUE(root.IsAncestor(a1));
}

TEST_F(SmallTree, OpenCloseAndStateOperations)
{
    EXPECT_EQ(a1->CloseItem(), 0);
    // Opens the whole branch and also reveals hidden items such as B, but an item without
    // children, such as A1, does not become open.
    root.OpenChildren(false);
    EXPECT_TRUE(a->IsOpen());
    EXPECT_FALSE(b->IsHidden());
    EXPECT_FALSE(a1->IsOpen());
    root.CloseChildren(true);
    EXPECT_FALSE(a1->IsOpen());
    EXPECT_FALSE(root.IsOpen());
    // The root opens alone: C was closed by the call before and stays so.
    EXPECT_EQ(root.OpenItem(true), 1);
    EXPECT_FALSE(c->IsOpen());

    // Hides what lies off the path to C1: A and B go, while its parent C stays.
    c1->SetNonBranchHidden(true);
    EXPECT_TRUE(a->IsHidden());
    EXPECT_TRUE(b->IsHidden());
    EXPECT_FALSE(c->IsHidden());
    c->SetSelectStateBranch(true);
    EXPECT_TRUE(c1->IsSelected());
    c->SetNoDraw(false);
    EXPECT_FALSE(c->IsNoDraw());
    // Once set, the flag holds: passing false afterwards does not clear it.
    c->SetNoDraw(true);
    c->SetNoDraw(false);
    EXPECT_TRUE(c->IsNoDraw());
}

TEST(TreeItemCollapse, KeepsOnlyTheDeepestLevel)
{
    CTreeItem root("R", nullptr);
    CTreeItem* l1 = root.CreateChild("1");
    CTreeItem* l2 = l1->CreateChild("2");
    CTreeItem* l3 = l2->CreateChild("3");
    CTreeItem* l4 = l3->CreateChild("4");
    l4->CreateChild("5");
    root.OpenChildren(false);
    l1->SetOpenState(true);
    std::vector<CTreeItem*> open;
    // Items 1 to 4 are all open, but only 4 is collected, as its child 5 is a leaf and the others
    // have open items below them.
    root.FindCollapseableDescendants(true, open);
    EXPECT_EQ(open, std::vector<CTreeItem*>{l4});
}

TEST(TreeItemGeometry, ConnectionPointsAndStems)
{
    CTreeItem item;
    // The box is 200 wide and 40 high. Up and Down place the point along the width, Left and Right
    // along the height; a tenth is then 20 or 4, giving 100 + 20 = 120 and 50 + 4 = 54. The far
    // edge is 299 or 89, because right and bottom lie just outside the box. An unknown code or
    // orientation gives the centre.
    item.SetBoxes({100, 50, 300, 90}, {100, 50, 300, 90}, {100, 50, 300, 90});
    using C = ConnectionPoint;
    struct Row
    {
        ConnectionPoint code;
        TreeOrientation orientation;
        CChartPoint point;
    };
    using O = TreeOrientation;
    const O outside = O(9);
    const Row rows[] = {
        {C::Centre, O::Down, {200, 70}},    {C::Centre, O::Left, {200, 70}},
        {C::NearEdge, O::Down, {100, 70}},  {C::NearTenth, O::Up, {120, 70}},
        {C::FarTenth, O::Down, {280, 70}},  {C::FarEdge, O::Up, {299, 70}},
        {C::NearEdge, O::Right, {200, 50}}, {C::NearTenth, O::Left, {200, 54}},
        {C::FarTenth, O::Right, {200, 86}}, {C::FarEdge, O::Left, {200, 89}},
        {C(7), O::Down, {200, 70}},         {C::NearEdge, outside, {200, 70}},
    };
    for (const Row& r : rows)
        EXPECT_EQ(item.ConPoint(r.code, r.orientation), r.point) << int(r.code) << "/" << int(r.orientation);

    // A negative stem is a percentage of the margin to the subordinates: 50 percent of 360 is 180.
    // At 1440 units per inch a twip is one unit; at 144 the margin is 36 units, of which 18 are
    // answered.
    item.SetChildStem(-50);
    item.SetMarginToSubords(360);
    EXPECT_EQ(item.GetChildAbsStem(1440), 180);
    EXPECT_EQ(item.GetMarginBefore(144), 18);
}

TEST(TreeItemLock, LinkingUnderALockedTreeLeavesTheMutexFree)
{
    // Declared outside the inner block so that it outlives the tree holding a pointer to it.
    QRecursiveMutex mutex;
    {
        CTreeItem root("R", &mutex);
        CTreeItem* a = root.CreateChild("A");
        a->CreateChild("A1");
        EXPECT_EQ(a->GetFirstChild()->GetLock(), &mutex);
        // A branch that leaves the tree gives up the tree's lock, and attaching it again hands the
        // lock to the descendants as well.
        a->Unlink();
        EXPECT_EQ(a->GetLock(), nullptr);
        root.AddChild(a, false);
        EXPECT_EQ(a->GetFirstChild()->GetLock(), &mutex);
        root.Store();
        EXPECT_EQ(root.GetNDescendants(), 2);
    }
    // The mutex is recursive: only another thread sees whether it was left held.
    bool free = false;
    std::thread other([&] {
        free = mutex.tryLock();
        // Only a lock that was gained may be released, and by the thread that holds it.
        if (free)
            mutex.unlock();
    });
    // Joining first makes the other thread's write to free visible here.
    other.join();
    EXPECT_TRUE(free);
}

} // namespace

namespace {

// The deepest box holding the point is the hit, found level by level down a chain.
TEST(TreeItemHits, FindItemAnswersTheDeepestBoxHoldingThePoint)
{
    constexpr int depth = 1000;
    CTreeItem root("root", nullptr);
    CTreeItem* deepest = &root;
    for (int i = 0; i < depth; ++i)
        deepest = deepest->CreateChild("x");
    root.OpenChildren(false);
    const CChartRect everything{0, 0, 1000, 1000};
    for (CTreeItem* item = &root; item; item = CTreeItem::TrueNext(item)) {
        // Each extent covers the whole area, so the search cannot stop early and has to go down
        // all 1000 levels.
        item->SetTreeSpacedExtent(everything);
        // Every box but the deepest lies apart from the point.
        const CChartRect box = item == deepest ? CChartRect{10, 10, 20, 20} : CChartRect{500, 500, 510, 510};
        item->SetBoxes(box, box, box);
    }
    EXPECT_EQ(root.FindItem({15, 15}), deepest);
    // The deepest box that holds the point wins over its ancestors'.
    EXPECT_EQ(root.FindItem({505, 505}), deepest->GetParent());
    // Inside the tree's extent but in no box, so the search goes down the chain and still finds
    // nothing.
    EXPECT_EQ(root.FindItem({900, 900}), nullptr);
    EXPECT_EQ(root.FindItem({5000, 5000}), nullptr); // outside the tree
}

} // namespace
