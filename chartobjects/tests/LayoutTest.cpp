#include "chartobjects/ConnectionPoint.h"
#include "chartobjects/StyleSet.h"
#include "chartobjects/TreeChildAlign.h"
#include "chartobjects/TreeItem.h"
#include "chartobjects/TreeListMode.h"
#include "chartobjects/TreeParentAlign.h"

#include "RecordingDC.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <set>
#include <vector>

namespace {

// Lengths in twips equal logical units at 1440 units per inch.
struct LayoutFixture : ::testing::Test
{
    CStyleSet styles;
    CTreeItem parent{"P", nullptr};

    LayoutFixture()
    {
        styles.Default();
        styles.SetResolution(1440);
        parent.OpenItem(false);
        Size(parent, 100, 40);
    }
    void Size(CTreeItem& item, int w, int h)
    {
        item.SetColWidths({w});
        item.SetRowHeights({h});
        item.BoxSizeSet(styles);
    }
    CTreeItem* Child(int w, int h)
    {
        CTreeItem* child = parent.CreateChild("c");
        Size(*child, w, h);
        parent.OpenItem(false);
        return child;
    }
};

TEST_F(LayoutFixture, OneCentredChildGetsAStraightStem)
{
    CTreeItem* child = Child(60, 40);
    CTreeItem::LayoutTree(parent, styles);
    EXPECT_EQ(child->GetBox(), (CChartRect{0, 0, 60, 40}));
    // The parent sits the child stem (180) above the child, centred over it.
    EXPECT_EQ(parent.GetBox(), (CChartRect{-20, -220, 80, -180}));
    EXPECT_EQ(child->GetConnectSpacedExtent().top, 0);
    EXPECT_EQ(parent.GetConnectSpacedExtent().bottom, 0);
    EXPECT_EQ(parent.GetTreeSpacedExtent(), (CChartRect{-20, -220, 80, 40}));
}

TEST_F(LayoutFixture, ChildrenInARowUnderACentredParent)
{
    CTreeItem* first = Child(60, 40);
    CTreeItem* second = Child(60, 40);
    CTreeItem::LayoutTree(parent, styles);
    EXPECT_EQ(first->GetBox(), (CChartRect{0, 0, 60, 40}));
    EXPECT_EQ(second->GetBox(), (CChartRect{240, 0, 300, 40}));
    // The margin to subordinates (360) apart; the bar halfway, where the stems start.
    EXPECT_EQ(parent.GetBox(), (CChartRect{100, -400, 200, -360}));
    EXPECT_EQ(parent.GetConnectSpacedExtent().bottom, -180);
    EXPECT_EQ(second->GetConnectSpacedExtent().top, -180);
}

TEST_F(LayoutFixture, ParentAlignmentCodes)
{
    Child(60, 40);
    Child(60, 40);
    struct Row
    {
        TreeParentAlign code;
        int left;
    };
    for (const Row r : {Row{TreeParentAlign::First, 0}, Row{TreeParentAlign::Centre, 100},
                        Row{TreeParentAlign::Last, 200}}) {
        parent.SetAlignCodeP(r.code);
        CTreeItem::LayoutTree(parent, styles);
        EXPECT_EQ(parent.GetBox().left, r.left) << int(r.code);
    }
}

// A short child beside a tall one (whose box top is the row's line) puts the
// part of itself its code names on that line: its branch is 260 high (its
// box 40, the stem 180, its own child's box 40).
TEST_F(LayoutFixture, ChildAlignmentCodes)
{
    CTreeItem* tall = Child(60, 80);
    CTreeItem* shortOne = Child(60, 40);
    CTreeItem* grandchild = shortOne->CreateChild("g");
    Size(*grandchild, 60, 40);
    shortOne->OpenItem(false);
    shortOne->SetMarginAlign(30);
    struct Row
    {
        const char* name;
        TreeChildAlign code;
        int top; // of the short child's box, against the tall child's
    };
    const Row rows[] = {
        {"box near", TreeChildAlign::BoxNear, 0},
        {"box centre", TreeChildAlign::BoxCentre, -20},
        {"box far", TreeChildAlign::BoxFar, -40},
        {"branch near", TreeChildAlign::BranchNear, 0},
        {"branch centre", TreeChildAlign::BranchCentre, -130},
        {"branch far", TreeChildAlign::BranchFar, -260},
        {"box near offset", TreeChildAlign::BoxNearOffset, 30},
        {"out of the set", TreeChildAlign(7), 0},
    };
    for (const Row& r : rows) {
        shortOne->SetAlignCodeC(r.code);
        CTreeItem::LayoutTree(parent, styles);
        EXPECT_EQ(shortOne->GetBox().top - tall->GetBox().top, r.top) << r.name;
    }
}

// Aligned connectors put the parent's connect-out point (its centre here) on
// a child's connect-in point instead of its box's edge or centre on the row's.
TEST_F(LayoutFixture, AlignedConnectorsMeetTheChildren)
{
    Child(60, 40);
    Child(60, 40);
    Child(60, 40);
    parent.SetAlignConnectors(true);
    struct Row
    {
        const char* name;
        TreeParentAlign code;
        int centre;
    };
    const Row rows[] = {
        {"first", TreeParentAlign::First, 30},
        {"centre: the child nearest the middle", TreeParentAlign::Centre, 270},
        {"last", TreeParentAlign::Last, 510},
    };
    for (const Row& r : rows) {
        parent.SetAlignCodeP(r.code);
        CTreeItem::LayoutTree(parent, styles);
        const CChartRect box = parent.GetBox();
        EXPECT_EQ((box.left + box.right) / 2, r.centre) << r.name;
    }
}

TEST_F(LayoutFixture, StretchedAndSurroundingParents)
{
    CTreeItem* first = Child(60, 40);
    CTreeItem* second = Child(60, 40);
    // Stretched: as wide as the children's boxes, then centred over them.
    parent.SetAlignCodeP(TreeParentAlign::Stretch);
    CTreeItem::LayoutTree(parent, styles);
    EXPECT_EQ(parent.GetBox(), (CChartRect{0, -400, 300, -360}));
    EXPECT_EQ(parent.GetColWidths(), (std::vector<int>{300}));
    EXPECT_EQ(second->GetBox(), (CChartRect{240, 0, 300, 40}));

    // Surrounding: the parent's cell grows round the children, which stay where they are.
    Size(parent, 100, 40);
    parent.SetAlignCodeP(TreeParentAlign::Surround);
    CTreeItem::LayoutTree(parent, styles);
    EXPECT_EQ(first->GetBox(), (CChartRect{0, 0, 60, 40}));
    EXPECT_EQ(parent.GetBox(), (CChartRect{0, 0, 300, 40}));
    EXPECT_EQ(parent.GetTreeSpacedExtent(), parent.GetBox());
}

// A grid without cells has none to grow round the children: the parent
// keeps its size and stands centred on them, its tree holding them.
TEST_F(LayoutFixture, ASurroundingParentWithoutCellsCentresOnItsChildren)
{
    Child(60, 40);
    Child(60, 40);
    styles.GetGrid(0)->SetSize(0, 0);
    parent.SetAlignCodeP(TreeParentAlign::Surround);
    CTreeItem::LayoutTree(parent, styles);
    EXPECT_EQ(parent.GetBox(), (CChartRect{100, 0, 200, 40}));
    EXPECT_EQ(parent.GetTreeSpacedExtent(), (CChartRect{0, 0, 300, 40}));
}

TEST_F(LayoutFixture, AChildOfTheThirdRunKeepsItsPlace)
{
    CTreeItem* placed = Child(60, 40);
    CTreeItem* free = Child(60, 40);
    free->ShiftBranch({500, 500});
    free->SetPositionCategory(PositionCategory::Free);
    CTreeItem::LayoutTree(parent, styles);
    EXPECT_EQ(free->GetBox(), (CChartRect{500, 500, 560, 540}));
    EXPECT_EQ(placed->GetBox(), (CChartRect{0, 0, 60, 40}));
    CTreeItem::ItemList list;
    int first[3];
    int last[3];
    parent.SortChildren(list, first, last);
    EXPECT_EQ(list, (CTreeItem::ItemList{placed, free}));
    EXPECT_EQ(first[2], 1);
    EXPECT_EQ(last[1], 1);
}

TEST_F(LayoutFixture, UnrelatedBandsSqueezeByNothing)
{
    CTreeItem* a = Child(60, 40);
    CTreeItem* b = Child(60, 40);
    b->ShiftBranch({0, 100});
    CTreeItem::ItemList list{a, b};
    for (CTreeItem* item : list) {
        item->SetConnectSpacedExtent(item->GetBox());
        item->SetTreeSpacedExtent(item->GetBox());
    }
    CTreeItem::Squeeze(TreeOrientation::Down, list, 0, 2, 1440);
    // No gap constrains b: it moves a further margin before (180) away, never by an "infinite" one.
    EXPECT_EQ(b->GetBox(), (CChartRect{180, 100, 240, 140}));
}

TEST(LayoutTables, EffectiveChildAlignment)
{
    using A = TreeChildAlign;
    using E = ChildCrossAlign;
    EXPECT_EQ(CTreeItem::GetEffectiveCAlign(A::BoxNear, TreeOrientation::Down), E::BoxTop);
    EXPECT_EQ(CTreeItem::GetEffectiveCAlign(A::BoxNearOffset, TreeOrientation::Up), E::BoxBottomOffset);
    EXPECT_EQ(CTreeItem::GetEffectiveCAlign(A::BranchNear, TreeOrientation::Right), E::TreeLeft);
    // An orientation past the four reads as the last, a code past the set as the near box edge.
    EXPECT_EQ(CTreeItem::GetEffectiveCAlign(A::BranchFar, TreeOrientation(7)), E::TreeLeft);
    EXPECT_EQ(CTreeItem::GetEffectiveCAlign(A(9), TreeOrientation::Up), E::BoxBottom);
}

} // namespace

namespace {

TEST_F(LayoutFixture, FiveChildrenListedInTwoColumnsSplitThreeAndTwo)
{
    std::vector<CTreeItem*> children;
    for (int i = 0; i < 5; ++i) {
        children.push_back(Child(60, 40));
        children.back()->SetListMode(TreeListMode::TwoColumns);
    }
    CTreeItem::LayoutTree(parent, styles);
    const int leftColumn = children[0]->GetBox().left;
    const int rightColumn = children[2]->GetBox().left;
    EXPECT_EQ(children[1]->GetBox().left, leftColumn);
    EXPECT_EQ(children[3]->GetBox().left, rightColumn);
    EXPECT_EQ(children[4]->GetBox().left, rightColumn);
    EXPECT_LT(leftColumn, rightColumn);
    // Stacked: each below the one before.
    EXPECT_LT(children[0]->GetBox().bottom, children[1]->GetBox().top);
    EXPECT_LT(children[3]->GetBox().bottom, children[4]->GetBox().top);
    // The parent sits above both columns.
    EXPECT_LT(parent.GetBox().bottom, children[0]->GetBox().top);
}

} // namespace

namespace {

// Two listed children of 60 x 40 stack down a trunk beside them: on the near
// (left) side or on the far side; the parent's connection
// point 10 % in from that side lies on the trunk.
TEST_F(LayoutFixture, ListedChildrenHangFromATrunkOnTheirSide)
{
    struct Row
    {
        const char* name;
        TreeListMode listMode;
        CChartRect parentBox;
        int trunk;
    };
    const Row rows[] = {
        {"near side", TreeListMode::StemNear, {-190, -220, -90, -180}, -180},
        {"far side", TreeListMode::StemFar, {150, -220, 250, -180}, 240},
    };
    for (const Row& r : rows) {
        CTreeItem* first = Child(60, 40);
        CTreeItem* second = Child(60, 40);
        first->SetListMode(r.listMode);
        second->SetListMode(r.listMode);
        CTreeItem::LayoutTree(parent, styles);
        EXPECT_EQ(first->GetBox(), (CChartRect{0, 0, 60, 40})) << r.name;
        // The second a margin before (180) below the first.
        EXPECT_EQ(second->GetBox(), (CChartRect{0, 220, 60, 260})) << r.name;
        EXPECT_EQ(parent.GetBox(), r.parentBox) << r.name;
        EXPECT_EQ(parent.GetConnectOut().x, r.trunk) << r.name;
        const CChartRect& reach = first->GetConnectSpacedExtent();
        EXPECT_EQ(r.listMode == TreeListMode::StemNear ? reach.left : reach.right, r.trunk) << r.name;
        // The placeholder is gone: the parent still has just its two children.
        EXPECT_EQ(parent.GetNChildren(), 2) << r.name;
        parent.DeleteChildren();
    }
}

// The shown children's connect-spaced extents with the box, the margin aligns
// of the shown children, and the unions over a range of groups.
TEST_F(LayoutFixture, GroupRectsAndChildMarginAligns)
{
    CTreeItem* first = Child(60, 40);
    CTreeItem* second = Child(80, 20);
    second->SetListMode(TreeListMode::StemNear);
    first->SetMarginAlign(144);
    second->SetMarginAlign(72);
    CTreeItem::LayoutTree(parent, styles);
    EXPECT_EQ(parent.GetMinimumChildMarginAlign(1440, false), 72);
    EXPECT_EQ(parent.GetMinimumChildMarginAlign(1440, true), 144);
    CChartRect connections;
    parent.GetConnectionsExtent(connections);
    CChartRect expected = parent.GetAlignmentRect();
    expected.Unite(first->GetConnectSpacedExtent());
    expected.Unite(second->GetConnectSpacedExtent());
    EXPECT_EQ(connections, expected);

    CTreeItem::ItemList list{first, second};
    CChartRect outer;
    CChartRect tree{1, 2, 3, 4}; // emptied first
    CTreeItem::GetGroupRects(list, 1, 2, nullptr, &outer, &tree);
    EXPECT_EQ(outer, second->GetBox());
    EXPECT_EQ(tree, second->GetTreeSpacedExtent());
    CTreeItem::ShiftGroup(list, {10, -5});
    EXPECT_EQ(second->GetBox().TopLeft(), (CChartPoint{outer.left + 10, outer.top - 5}));

    // Closed, the item has no connections and no shown children.
    parent.CloseItem();
    parent.GetConnectionsExtent(connections);
    EXPECT_TRUE(connections.IsEmpty());
    EXPECT_EQ(parent.GetMinimumChildMarginAlign(1440, false), 0);
}

} // namespace

namespace {

// A parent stretched over its children never narrows by itself; measured
// afresh it starts again from its text and takes the children's width.
TEST_F(LayoutFixture, RemeasuringAStretchedParentStartsFromItsText)
{
    styles.GetGrid(0)->GetCell(0)->SetField(0);
    parent.SetAlignCodeP(TreeParentAlign::Stretch);
    CTreeItem* first = Child(300, 40);
    CTreeItem* second = Child(300, 40);
    CTreeItem::LayoutTree(parent, styles);
    EXPECT_EQ(parent.GetAlignmentRect().Width(), 780); // 300, the margin before (180), 300
    for (CTreeItem* child : {first, second}) {
        Size(*child, 60, 40);
        child->PlaceSubTree(styles, false);
    }
    parent.PlaceSubTree(styles, false);
    EXPECT_EQ(parent.GetAlignmentRect().Width(), 780);
    parent.PlaceSubTree(styles, true);
    EXPECT_EQ(parent.GetAlignmentRect().Width(), 300);
    EXPECT_FALSE(styles.GetFont(0)->IsCreated()); // made for measuring only
}

} // namespace

namespace {

// Boxes measured from their text through the fixed measurer (a ten-point
// font at 144 units per inch: lines 20 high, characters 10 wide, 2 added
// round the text) and then laid out: a centred parent over a row of three.
TEST(LayoutFromText, BoxesMeasuredFromTheirTextAreLaidOut)
{
    CStyleSet styles;
    styles.Default();
    styles.GetGrid(0)->GetCell(0)->SetField(0);
    CTreeItem root("Board", nullptr);
    CTreeItem* north = root.CreateChild("North");
    CTreeItem* south = root.CreateChild("South");
    CTreeItem* plant = root.CreateChild("Plant\nTools");
    root.OpenItem(false);
    CRecordingDC dc;
    styles.CreateFonts();
    styles.InitialiseFontHeights(dc);
    CItem::SetSizes(&dc, styles, {&root, north, south, plant});
    CTreeItem::LayoutTree(root, styles);
    struct Row
    {
        const CTreeItem* item;
        CChartRect box;
    };
    // Margins at 144 units per inch: 18 between boxes, 36 to the children, the bar 18 above them.
    const Row rows[] = {
        {&root, {70, -56, 122, -36}},
        {north, {0, 0, 52, 20}},
        {south, {70, 0, 122, 20}},
        {plant, {140, 0, 192, 40}},
    };
    for (const Row& r : rows)
        EXPECT_EQ(r.item->GetBox(), r.box) << r.item->GetText();
    EXPECT_EQ(root.GetConnectSpacedExtent().bottom, -18);
    EXPECT_EQ(plant->GetConnectSpacedExtent().top, -18);
    EXPECT_EQ(root.GetTreeSpacedExtent(), (CChartRect{0, -56, 192, 40}));
}

} // namespace

namespace {

// A random tree of boxes with random placement codes, some items hidden,
// closed or not drawn: the same seed builds the same tree.
struct SRandomTree
{
    CStyleSet styles;
    std::unique_ptr<CTreeItem> root = std::make_unique<CTreeItem>("root", nullptr);
    std::vector<CTreeItem*> all{root.get()};

    explicit SRandomTree(unsigned seed)
    {
        std::mt19937 rng(seed);
        const auto pick = [&rng](int n) { return int(rng() % unsigned(n)); };
        styles.Default();
        styles.SetOrientation(TreeOrientation(pick(4)));
        const int count = 2 + pick(60);
        for (int i = 1; i < count; ++i) {
            // Often under the last one made, so that some branches run deep.
            const int under = pick(3) == 0 ? int(all.size()) - 1 : pick(int(all.size()));
            all.push_back(all[std::size_t(under)]->CreateChild("x"));
        }
        for (CTreeItem* item : all) {
            item->SetColWidths({40 + pick(200)});
            item->SetRowHeights({20 + pick(80)});
            item->BoxSizeSet(styles);
            item->SetListMode(pick(3) == 0 ? TreeListMode(pick(4)) : TreeListMode::Across);
            item->SetAlignCodeP(TreeParentAlign(pick(5)));
            item->SetAlignCodeC(TreeChildAlign(pick(7)));
            item->SetAlignConnectors(pick(2) != 0);
            item->SetPositionCategory(pick(4) == 0 ? static_cast<PositionCategory>(pick(3))
                                                   : PositionCategory::FirstRun);
            item->SetConnectionCodeIn(ConnectionPoint(pick(4)));
            item->SetConnectionCodeOut(ConnectionPoint(pick(4)));
            item->SetMarginBefore(pick(400));
            item->SetMarginAlign(pick(3) == 0 ? pick(300) : 0);
            item->SetChildStem(pick(2) != 0 ? pick(300) : -pick(100));
            item->SetMarginToSubords(pick(500));
        }
        root->OpenChildren(false);
        for (CTreeItem* item : all) {
            if (item != root.get() && pick(12) == 0)
                item->SetHiddenState(true);
            if (item->HasChildren() && pick(8) == 0)
                item->SetOpenState(false);
            if (pick(15) == 0)
                item->SetNoDraw(true);
        }
    }

    // The shown items in visible order, those not drawn passed over as the
    // window passes over them.
    CTreeItem::ItemList Shown() const
    {
        CTreeItem::ItemList shown;
        for (CTreeItem* item = CTreeItem::FindFirst(root.get(), true); item; item = CTreeItem::FindNext(item))
            if (!item->IsNoDraw())
                shown.push_back(item);
        return shown;
    }
};

void ExpectSamePlace(const CTreeItem& a, const CTreeItem& b)
{
    const auto rect = [](const CChartRect& r) { return std::vector<int>{r.left, r.top, r.right, r.bottom}; };
    EXPECT_EQ(rect(a.GetBox()), rect(b.GetBox()));
    EXPECT_EQ(rect(a.GetTreeSpacedExtent()), rect(b.GetTreeSpacedExtent()));
    EXPECT_EQ(rect(a.GetConnectSpacedExtent()), rect(b.GetConnectSpacedExtent()));
    EXPECT_EQ(a.GetConnectIn(), b.GetConnectIn());
    EXPECT_EQ(a.GetConnectOut(), b.GetConnectOut());
}

// Where each item the layout does not reach (hidden, or under a closed
// or hidden item) stands from the top of its unreached branch, which moves
// as one.
std::vector<CChartPoint> UnreachedOffsets(const SRandomTree& tree)
{
    std::set<const CTreeItem*> reached;
    for (CTreeItem* item = CTreeItem::FindFirst(tree.root.get(), true); item;
         item = CTreeItem::FindNext(item))
        reached.insert(item);
    std::vector<CChartPoint> offsets;
    for (const CTreeItem* item : tree.all) {
        if (reached.count(item) != 0)
            continue;
        const CTreeItem* top = item;
        while (top->GetParent() != nullptr && reached.count(top->GetParent()) == 0)
            top = top->GetParent();
        offsets.push_back({item->GetBox().left - top->GetBox().left, item->GetBox().top - top->GetBox().top});
    }
    return offsets;
}

// The layout passes the moves of a branch down once at its end; placing
// item by item, each subtree moved whole before its parent is placed,
// must give every item the same place, and a branch the layout does not
// reach moves as one.
TEST(LayoutProperties, LayingOutOnceEqualsPlacingEachSubtreeWhole)
{
    for (unsigned seed = 1; seed <= 300; ++seed) {
        SCOPED_TRACE(seed);
        SRandomTree once(seed);
        SRandomTree each(seed);
        // Unreached items stand apart from their branch's top first.
        for (SRandomTree* tree : {&once, &each}) {
            std::mt19937 rng(seed);
            for (CTreeItem* item : tree->all)
                item->Shift({int(rng() % 500), int(rng() % 500)});
        }
        const std::vector<CChartPoint> before = UnreachedOffsets(once);
        CTreeItem::LayoutShown(once.Shown(), once.styles);
        EXPECT_EQ(UnreachedOffsets(once), before);
        const CTreeItem::ItemList shown = each.Shown();
        for (auto it = shown.rbegin(); it != shown.rend(); ++it)
            (*it)->PlaceSubTree(each.styles, false);
        ASSERT_EQ(once.all.size(), each.all.size());
        for (std::size_t i = 0; i < once.all.size(); ++i)
            ExpectSamePlace(*once.all[i], *each.all[i]);
        if (HasFailure())
            break;
    }
}

// A chain thousands deep: each box centred under the one before, every
// one the same stem apart, the root's tree extent reaching the last box.
TEST(LayoutProperties, ADeepChainHangsStraight)
{
    CStyleSet styles;
    styles.Default();
    CTreeItem root("root", nullptr);
    root.SetColWidths({200});
    root.SetRowHeights({60});
    root.BoxSizeSet(styles);
    CTreeItem* last = &root;
    for (int depth = 1; depth < 5000; ++depth) {
        last = last->CreateChild("link");
        last->SetColWidths({100 + depth % 5 * 20});
        last->SetRowHeights({40});
        last->BoxSizeSet(styles);
    }
    root.OpenChildren(false);
    CTreeItem::LayoutTree(root, styles);
    const CTreeItem* above = &root;
    const int stem = root.GetFirstChild()->GetBox().top - root.GetBox().bottom;
    ASSERT_GT(stem, 0);
    for (const CTreeItem* item = root.GetFirstChild(); item; item = item->GetFirstChild()) {
        const CChartRect& box = item->GetBox();
        const CChartRect& parentBox = above->GetBox();
        ASSERT_NEAR((box.left + box.right) / 2, (parentBox.left + parentBox.right) / 2, 1);
        ASSERT_EQ(box.top - parentBox.bottom, stem);
        above = item;
    }
    EXPECT_EQ(root.GetTreeSpacedExtent().bottom, last->GetBox().bottom);
}

} // namespace
