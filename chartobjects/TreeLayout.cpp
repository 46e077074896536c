// The tree layout: each parent's shown children in a row, squeezed together
// as far as their shapes allow, the parent then placed over them.
#include "chartobjects/ConnectionPoint.h"
#include "chartobjects/PainterDC.h"
#include "chartobjects/StyleSet.h"
#include "chartobjects/TreeChildAlign.h"
#include "chartobjects/TreeItem.h"
#include "chartobjects/TreeListMode.h"
#include "chartobjects/TreeParentAlign.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

namespace {

// No gap found: the pair does not constrain each other.
constexpr std::int64_t noGap = INT64_MAX / 4;

struct Factors
{
    // q[0], q[1] and q[2] split the item's extent across the row into a low part [q[0], q[1]] and
    // a high part [q[1], q[2]]. q[3] is the along-the-row edge of the low part and q[4] that of
    // the high part, so an outline is two stacked slabs: the box's side and, towards the parent,
    // the thin line to its connect-in point.
    int q[5];
};

// Gap along the row between a later item (factors l) and an earlier one (e), or noGap.
std::int64_t SqueezeGap(const int* l, const int* e)
{
    // Ranges that merely touch count as overlapping here and in the tests below, so two outlines
    // meeting on one line still constrain each other.
    if (!(e[2] >= l[0] && l[2] >= e[0]))
        return noGap;
    // Each pair of slabs that share a stretch across the row gives one candidate, later edge minus
    // earlier edge, and the least wins. With l = {0, 10, 30, 50, 40} and e = {0, 10, 30, 20, 35},
    // low against low gives 30, high against high 5, low against high 15 and high against low 20,
    // so the gap is 5. A negative result means the outlines overlap.
    std::int64_t g = (e[1] < l[0] || l[1] < e[0]) ? noGap : std::int64_t(l[3]) - e[3];
    if (e[2] >= l[1] && l[2] >= e[1])
        g = std::min<std::int64_t>(g, std::int64_t(l[4]) - e[4]);
    // Given the overlap established at the top, l[1] < e[1] already implies that the later high
    // slab meets the earlier low one. Otherwise the later low slab meets the earlier high one, and
    // equal split lines make both crossings count.
    if (l[1] < e[1]) {
        g = std::min<std::int64_t>(g, std::int64_t(l[4]) - e[3]);
    } else {
        g = std::min<std::int64_t>(g, std::int64_t(l[3]) - e[4]);
        if (e[1] >= l[1])
            g = std::min<std::int64_t>(g, std::int64_t(l[4]) - e[3]);
    }
    return g;
}

// The items of item's branch in visible order.
template <typename Visit> void ForBranch(CTreeItem* item, Visit visit)
{
    // The end is looked up once before the walk, so visit may move items but must not relink,
    // hide, open or close them.
    const CTreeItem* end = item->FindNextAfterBranch();
    for (CTreeItem* it = item; it && it != end; it = CTreeItem::FindNext(it))
        visit(*it);
}

// Turns a distance along the row into a point: x for the Down and Up kinds, y for the others,
// which relies on Down and Up coming first in the enumeration. The 64-bit distance is held to half
// the int range before it is narrowed, which leaves room to add ordinary coordinates to it.
CChartPoint Along(TreeOrientation kind, std::int64_t by)
{
    const int clamped = int(std::clamp<std::int64_t>(by, INT_MIN / 2, INT_MAX / 2));
    return kind <= TreeOrientation::Up ? CChartPoint{clamped, 0} : CChartPoint{0, clamped};
}

} // namespace

// Translates an alignment given relative to the parent into a concrete side. Near is the side
// facing the parent, so it is BoxTop when the tree grows down and BoxBottom when it grows up; a
// code outside the enumeration is treated as BoxNear.
ChildCrossAlign CTreeItem::GetEffectiveCAlign(TreeChildAlign code, TreeOrientation kind)
{
    using enum ChildCrossAlign;
    // By orientation (down, up, right, left), then by child alignment code.
    static constexpr ChildCrossAlign table[4][7] = {
        {BoxTop, BoxCentre, BoxBottom, TreeTop, TreeCentre, TreeBottom, BoxTopOffset},
        {BoxBottom, BoxCentre, BoxTop, TreeBottom, TreeCentre, TreeTop, BoxBottomOffset},
        {BoxLeft, BoxCentre, BoxRight, TreeLeft, TreeCentre, TreeRight, BoxLeftOffset},
        {BoxRight, BoxCentre, BoxLeft, TreeRight, TreeCentre, TreeLeft, BoxRightOffset},
    };
    const auto row = std::size_t(ClampedOrientation(kind));
    if (code < TreeChildAlign::BoxNear || code > TreeChildAlign::BoxNearOffset)
        return table[row][0];
    return table[row][std::size_t(code)];
}

// A stable counting sort: one pass counts, the second fills, so siblings keep their order inside a
// run. Children A, B, C with categories 1, 0, 0 give the list B, C, A with first = {0, 2, 3} and
// last = {2, 3, 3}; an empty run has first equal to last. Hidden children are left out altogether.
void CTreeItem::SortChildren(ItemList& list, int first[3], int last[3]) const
{
    int counts[3] = {0, 0, 0};
    // Categories beyond Free, which only background items tell apart, are clamped to Free and so
    // land in run 2 instead of indexing past the arrays.
    auto category = [](const CTreeItem* c) {
        return static_cast<std::size_t>(
            std::clamp(c->GetPositionCategory(), PositionCategory::FirstRun, PositionCategory::Free));
    };
    for (CTreeItem* c = m_firstChild; c; c = c->m_next)
        if (!c->IsHidden())
            ++counts[category(c)];
    list.assign(std::size_t(counts[0] + counts[1] + counts[2]), nullptr);
    int next[3] = {0, counts[0], counts[0] + counts[1]};
    for (int k = 0; k < 3; ++k) {
        first[k] = next[k];
        last[k] = next[k] + counts[k];
    }
    for (CTreeItem* c = m_firstChild; c; c = c->m_next)
        if (!c->IsHidden())
            list[std::size_t(next[category(c)]++)] = c;
}

// Describes the item's outline for SqueezeGap. A later item reports the edge facing back along the
// row (left or top), an earlier one the edge facing forward (right or bottom), so that later minus
// earlier is the free space between them. Down and Right put the connect-in line in the low slab
// and the box in the high one; Up and the default case swap them, because there the parent lies on
// the high side.
void CTreeItem::GetSqueezeFactors(TreeOrientation kind, bool later, int q[5]) const
{
    const CChartRect& c = m_connectExtent;
    const CChartRect& box = GetBox();
    // For a listed later item, the Down and Up cases move the split line to the end of the connect
    // extent. The slab holding the connect-in line shrinks to nothing, and the full extent counts
    // as solid. Run placeholders are affected too, since their mode is not Across.
    const bool listedLater = later && IsListed();
    switch (kind) {
    case TreeOrientation::Down:
        q[0] = c.top, q[1] = listedLater ? c.top : box.top, q[2] = c.bottom, q[3] = m_connectIn.x;
        q[4] = later ? c.left : c.right;
        break;
    case TreeOrientation::Up:
        q[0] = c.top, q[1] = listedLater ? c.bottom : box.bottom, q[2] = c.bottom;
        q[3] = later ? c.left : c.right, q[4] = m_connectIn.x;
        break;
    case TreeOrientation::Right:
        q[0] = c.left, q[1] = box.left, q[2] = c.right, q[3] = m_connectIn.y;
        q[4] = later ? c.top : c.bottom;
        break;
    default:
        q[0] = c.left, q[1] = box.right, q[2] = c.right;
        q[3] = later ? c.top : c.bottom, q[4] = m_connectIn.y;
        break;
    }
}

namespace {

// Where an item sits across its row: the offset that puts the chosen edge or
// centre of its box (inner rectangle) or tree-spaced extent on the line 0.
enum class CrossRef {
    BoxLow,
    BoxCentre,
    BoxHigh,
    TreeLow,
    TreeCentre,
    TreeHigh,
    BoxLowAligned,
    BoxHighAligned
};

// Returns the move that brings the chosen reference to 0. For a box from 10 to 30 with align 5,
// BoxCentre gives -20 and BoxHigh -30; BoxLowAligned gives -5, leaving the low edge at 5, and
// BoxHighAligned gives -35, leaving the high edge at -5. Halves are truncated towards zero.
int CrossOffset(CrossRef ref, int boxLow, int boxHigh, int treeLow, int treeHigh, int align)
{
    switch (ref) {
    case CrossRef::BoxCentre:
        return -(boxLow + boxHigh) / 2;
    case CrossRef::BoxHigh:
        return -boxHigh;
    case CrossRef::TreeLow:
        return -treeLow;
    case CrossRef::TreeCentre:
        return -(treeLow + treeHigh) / 2;
    case CrossRef::TreeHigh:
        return -treeHigh;
    case CrossRef::BoxLowAligned:
        return align - boxLow;
    case CrossRef::BoxHighAligned:
        return -align - boxHigh;
    default:
        return -boxLow;
    }
}

// Only the top and bottom alignments have a meaning for a row running along x; BoxTop and whatever
// belongs to the other axis end at the low edge of the box.
CrossRef AcrossRef(ChildCrossAlign effective)
{
    switch (effective) {
    case ChildCrossAlign::BoxCentre:
        return CrossRef::BoxCentre;
    case ChildCrossAlign::BoxBottom:
        return CrossRef::BoxHigh;
    case ChildCrossAlign::TreeTop:
        return CrossRef::TreeLow;
    case ChildCrossAlign::TreeCentre:
        return CrossRef::TreeCentre;
    case ChildCrossAlign::TreeBottom:
        return CrossRef::TreeHigh;
    case ChildCrossAlign::BoxTopOffset:
        return CrossRef::BoxLowAligned;
    case ChildCrossAlign::BoxBottomOffset:
        return CrossRef::BoxHighAligned;
    default:
        return CrossRef::BoxLow;
    }
}

// The counterpart of AcrossRef for a row running down y, where left and right are the sides to
// choose from.
CrossRef DownRef(ChildCrossAlign effective)
{
    switch (effective) {
    case ChildCrossAlign::BoxCentre:
        return CrossRef::BoxCentre;
    case ChildCrossAlign::BoxRight:
        return CrossRef::BoxHigh;
    case ChildCrossAlign::TreeCentre:
        return CrossRef::TreeCentre;
    case ChildCrossAlign::TreeLeft:
        return CrossRef::TreeLow;
    case ChildCrossAlign::TreeRight:
        return CrossRef::TreeHigh;
    case ChildCrossAlign::BoxLeftOffset:
        return CrossRef::BoxLowAligned;
    case ChildCrossAlign::BoxRightOffset:
        return CrossRef::BoxHighAligned;
    default:
        return CrossRef::BoxLow;
    }
}

} // namespace

// Lays the tree-spaced extents end to end from 0, each separated by the item's own margin before,
// which the first item ignores. Widths 100 and 60 with a margin of 20 start at 0 and 120. Whole
// extents cannot interlock this way; that is left to Squeeze, which starts from these places.
void CTreeItem::PlaceAcross(ItemList& list, int start, int end, TreeOrientation kind, int resolution)
{
    int s = 0;
    for (int i = start; i < end; ++i) {
        CTreeItem& item = *list[std::size_t(i)];
        const int gap = i == start ? 0 : item.GetMarginBefore(resolution);
        const CChartRect& tree = item.m_treeExtent;
        const CChartRect& box = item.GetAlignmentRect();
        const int dy = CrossOffset(AcrossRef(GetEffectiveCAlign(item.m_alignC, kind)), box.top, box.bottom,
                                   tree.top, tree.bottom, item.GetMarginAlign(resolution));
        item.ShiftBranchLater({s + gap - tree.left, dy});
        s += gap + item.m_treeExtent.Width();
    }
}

// Does the same as PlaceAcross with the axes exchanged: heights add up along y and the alignment
// acts on x.
void CTreeItem::PlaceDown(ItemList& list, int start, int end, TreeOrientation kind, int resolution)
{
    int s = 0;
    for (int i = start; i < end; ++i) {
        CTreeItem& item = *list[std::size_t(i)];
        const int gap = i == start ? 0 : item.GetMarginBefore(resolution);
        const CChartRect& tree = item.m_treeExtent;
        const CChartRect& box = item.GetAlignmentRect();
        const int dx = CrossOffset(DownRef(GetEffectiveCAlign(item.m_alignC, kind)), box.left, box.right,
                                   tree.left, tree.right, item.GetMarginAlign(resolution));
        item.ShiftBranchLater({dx, s + gap - tree.top});
        s += gap + item.m_treeExtent.Height();
    }
}

// The item itself moves at once while its descendants lag behind by m_pendingShift. Until the move
// is passed down, only the item's own rectangles may be relied on, not those of its branch.
// Successive moves add up: {30, 0} followed by {-10, 5} leaves {20, 5} pending.
void CTreeItem::ShiftBranchLater(CChartPoint by)
{
    Shift(by);
    m_pendingShift = {m_pendingShift.x + by.x, m_pendingShift.y + by.y};
}

void CTreeItem::PassPendingShift()
{
    if (m_pendingShift == CChartPoint{})
        return;
    // The children the visible order reaches from here take the move on as
    // their own branch's; hidden ones and those of a closed item move whole.
    const bool childrenShown = IsOpen() && !IsHidden();
    // A visible-order walk comes to the shown children later and passes their share on in turn. It
    // never enters hidden children or a closed item's children, so a move left pending there would
    // be lost to the walk.
    for (CTreeItem* child = m_firstChild; child; child = child->m_next) {
        if (childrenShown && !child->IsHidden())
            child->ShiftBranchLater(m_pendingShift);
        else
            child->ShiftBranch(m_pendingShift);
    }
    // Clearing the move makes a second call harmless; without it each later walk would move the
    // children again.
    m_pendingShift = {};
}

// Visible order puts a parent before its children, so each item has received its share from above
// before it hands its own total down. Walking the other way would leave moves stranded one level
// below where they started.
void CTreeItem::SettleBranch(CTreeItem& item)
{
    ForBranch(&item, [](CTreeItem& each) { each.PassPendingShift(); });
}

void CTreeItem::Squeeze(TreeOrientation kind, ItemList& list, int start, int end, int resolution)
{
    // One member has none to come nearer to.
    if (end - start < 2)
        return;
    // Each member's branch as earlier factors, kept in step as members move,
    // with the largest along-the-row value among them: every gap to a later
    // item is at least the later item's smaller value less that, so a branch
    // that cannot come nearer than the nearest gap so far need not be walked.
    struct Branch
    {
        // One entry for each shown item of the member's branch, so that squeezing compares whole
        // subtrees and a small branch can slide under a neighbour's overhang.
        std::vector<Factors> factors;
        std::int64_t reach = 0;
    };
    std::vector<Branch> earlier(std::size_t(std::max(0, end - start)));
    auto collect = [&](int i) {
        Branch& branch = earlier[std::size_t(i - start)];
        branch.factors.clear();
        // A quarter of the 64-bit range stands in for minus infinity, so subtracting it from a
        // coordinate does not overflow.
        branch.reach = INT64_MIN / 4;
        // Read whole: the moves left pending are made on the way down.
        ForBranch(list[std::size_t(i)], [&](CTreeItem& item) {
            item.PassPendingShift();
            Factors f;
            item.GetSqueezeFactors(kind, false, f.q);
            branch.factors.push_back(f);
            branch.reach = std::max<std::int64_t>(branch.reach, std::max(f.q[3], f.q[4]));
        });
    };
    if (start < end)
        collect(start);
    for (int i = start + 1; i < end; ++i) {
        // Each member is fitted against all members before it, not just its neighbour, because a
        // deep branch further back may stick out below a shallow neighbour. d is the least gap
        // found, k the member that caused it, and e the least gap to the immediate neighbour.
        CTreeItem& member = *list[std::size_t(i)];
        const int m = member.GetMarginBefore(resolution);
        std::int64_t d = noGap;
        std::int64_t e = noGap;
        int k = start;
        ForBranch(&member, [&](CTreeItem& later) {
            later.PassPendingShift();
            Factors l;
            later.GetSqueezeFactors(kind, true, l.q);
            // The bound at work: with least = 200 and a branch reach of 150, no gap to that branch
            // can be below 50, so once d is 50 or less its items need not be compared.
            const std::int64_t least = std::min(l.q[3], l.q[4]);
            for (int j = i - 1; j >= start; --j) {
                const Branch& branch = earlier[std::size_t(j - start)];
                // The nearest neighbour's gaps are all wanted; a farther one only when it could be nearer.
                if (j != i - 1 && least - branch.reach >= d)
                    continue;
                for (const Factors& f : branch.factors) {
                    const std::int64_t g = SqueezeGap(l.q, f.q);
                    // The strict comparison keeps the first member found on a tie, and the loop
                    // starts with the nearest, so for one later item equal gaps are credited to
                    // the closer member.
                    if (g < d) {
                        d = g;
                        k = j;
                    }
                    if (j == i - 1)
                        e = std::min(e, g);
                }
            }
        });
        // Nothing in the way: the member keeps its place, moved by no "infinite" gap.
        if (d == noGap)
            d = 0;
        // After this move the least gap equals the margin: with m = 20, a gap of 50 pulls the
        // member back by 30 and a gap of 5 pushes it on by 15.
        if (m != d)
            member.ShiftBranchLater(Along(kind, m - d));
        // When a farther member k held this one back, the neighbour is left with e - d of extra
        // space on one side only. The members between share it out. With k = 0, i = 3, d = 10 and
        // e = 40, the step is 10, so members 1 and 2 move by 10 and 20 and each of the three gaps
        // grows by 10. An unconstrained neighbour has no meaningful e and is left alone.
        if (k != i - 1 && e != noGap) {
            const std::int64_t step = (e - d) / (i - k);
            for (int n = k + 1; n < i; ++n) {
                list[std::size_t(n)]->ShiftBranchLater(Along(kind, step * (n - k)));
                // The stored factors are absolute positions, so a moved member has to be read
                // again before the next one is compared with it.
                collect(n);
            }
        }
        // Read only after the member has its final place for this round; the next members are
        // measured against it.
        collect(i);
    }
}

int CTreeItem::GetMinimumMarginAlign(const ItemList& list, int start, int end, int resolution)
{
    // Without this an empty range would return INT_MAX, which callers add to stems and distances.
    if (start >= end)
        return 0;
    int least = INT_MAX;
    for (int i = start; i < end; ++i)
        least = std::min(least, list[std::size_t(i)]->GetMarginAlign(resolution));
    return least;
}

int CTreeItem::GetMinimumChildMarginAlign(int resolution, bool skipListed) const
{
    if (!IsOpen())
        return 0;
    int least = INT_MAX;
    for (const CTreeItem* child = FindFirstChild(); child; child = child->FindNextSib())
        if (!skipListed || !child->IsListed())
            least = std::min(least, child->GetMarginAlign(resolution));
    // INT_MAX surviving the loop means that no child was counted, either for lack of shown ones or
    // because skipListed passed over them all.
    return least == INT_MAX ? 0 : least;
}

void CTreeItem::GetGroupRects(const ItemList& list, int start, int end, CChartRect* inner, CChartRect* outer,
                              CChartRect* tree)
{
    // Outputs are emptied first, so an empty range yields empty rectangles and nothing the caller
    // left in them joins the union.
    for (CChartRect* r : {inner, outer, tree})
        if (r)
            *r = {};
    for (int i = start; i < end; ++i) {
        const CTreeItem& item = *list[std::size_t(i)];
        if (inner)
            inner->Unite(item.GetAlignmentRect());
        if (outer)
            outer->Unite(item.GetBox());
        if (tree)
            tree->Unite(item.m_treeExtent);
    }
}

void CTreeItem::ShiftGroup(const ItemList& list, CChartPoint offset)
{
    // Unlike the layout's own moves, these leave nothing pending on the listed items, so no
    // settling has to follow.
    for (CTreeItem* item : list)
        item->ShiftBranch(offset);
}

void CTreeItem::GetConnectionsExtent(CChartRect& rect) const
{
    rect = {};
    if (!IsOpen() || !FindFirstChild())
        return;
    rect = GetAlignmentRect();
    for (const CTreeItem* child = FindFirstChild(); child; child = child->FindNextSib())
        rect.Unite(child->GetConnectSpacedExtent());
}

// Works in three steps whose order matters: put the members in a plain row or stack, extend their
// connect extents towards the parent, then squeeze. Squeeze reads the connect extents, so the room
// for the lines must be in them by then.
void CTreeItem::Arrange(ItemList& list, int start, int end, TreeListMode listMode, TreeParentAlign align,
                        const CStyleSet& styleSet)
{
    const int res = styleSet.GetResolution();
    const TreeOrientation orientation = ClampedOrientation(styleSet.GetOrientation());
    const bool horizontal = GrowsVertically(orientation);
    // kind names the side the connecting lines come from, not the tree's direction. A list in a
    // tree that grows down is stacked along y with its lines coming from the left, which is the
    // geometry of a tree growing right, hence the Right factors in Squeeze.
    TreeOrientation kind = orientation;
    if (listMode == TreeListMode::Across) {
        if (horizontal)
            PlaceAcross(list, start, end, kind, res);
        else
            PlaceDown(list, start, end, kind, res);
    } else {
        // A list stacks across the tree's own direction; a parent standing at the last end reverses it.
        const bool reversed = align == TreeParentAlign::Last;
        if (horizontal) {
            kind = reversed ? TreeOrientation::Left : TreeOrientation::Right;
            PlaceDown(list, start, end, kind, res);
        } else {
            kind = reversed ? TreeOrientation::Up : TreeOrientation::Down;
            PlaceAcross(list, start, end, kind, res);
        }
    }
    if (align != TreeParentAlign::Surround) {
        const int stem = GetChildAbsStem(res) + GetMinimumMarginAlign(list, start, end, res);
        if (stem > 0) {
            // All members get the same edge on the parent's side, measured from the outermost one:
            // tops of 10 and 25 with a stem of 15 both become -5. The strip in which the
            // connectors run is thus part of each outline.
            CChartRect u;
            for (int i = start; i < end; ++i)
                u.Unite(list[std::size_t(i)]->m_connectExtent);
            for (int i = start; i < end; ++i) {
                CChartRect& c = list[std::size_t(i)]->m_connectExtent;
                switch (kind) {
                case TreeOrientation::Down:
                    c.top = u.top - stem;
                    break;
                case TreeOrientation::Up:
                    c.bottom = u.bottom + stem;
                    break;
                case TreeOrientation::Right:
                    c.left = u.left - stem;
                    break;
                default:
                    c.right = u.right + stem;
                    break;
                }
            }
        }
    }
    Squeeze(kind, list, start, end, res);
}

// The children stay where Arrange put them and the parent moves to them: along the row by target
// minus reference, across it to the required distance. The groups may be real children or
// placeholders for whole runs. It expects the parent's two extents to have been reset to its box.
void CTreeItem::PositionParent(ItemList& groups, int start, int end, const CStyleSet& styleSet)
{
    if (start >= end)
        return;
    const int res = styleSet.GetResolution();
    const TreeOrientation orientation = ClampedOrientation(styleSet.GetOrientation());
    const bool horizontal = GrowsVertically(orientation);
    CChartRect t;
    CChartRect a;
    GetGroupRects(groups, start, end, &a, nullptr, &t);
    if (m_alignP == TreeParentAlign::Surround) {
        // The parent's background cell holds the whole row of children.
        SurroundRect(t, styleSet, 0, true);
        m_treeExtent = GetBox();
        m_connectExtent = GetBox();
        return;
    }
    if (m_alignP == TreeParentAlign::Stretch) {
        // As wide (high) as its children's boxes, then placed like a centred parent.
        const CChartPoint corner = GetBox().TopLeft();
        if (horizontal)
            StretchWidth(a.Width(), styleSet);
        else
            StretchHeight(a.Height(), styleSet);
        SetHeight(GetAlignmentRect().Height(), styleSet);
        // Re-sizing puts the box at the origin; it goes back where it stood.
        Shift({corner.x - GetBox().left, corner.y - GetBox().top});
        m_connectExtent = GetBox();
        m_treeExtent.Unite(GetBox());
    }
    // Stretched boxes otherwise sit centred.
    const TreeParentAlign p = m_alignP == TreeParentAlign::Stretch ? TreeParentAlign::Centre : m_alignP;
    const CChartRect& box = GetAlignmentRect();
    auto along = [&](CChartPoint pt) { return horizontal ? pt.x : pt.y; };
    auto low = [&](const CChartRect& r) { return horizontal ? r.left : r.top; };
    auto high = [&](const CChartRect& r) { return horizontal ? r.right : r.bottom; };
    // The parent's own coordinate that is to land on target. For a centred box from 0 to 40 it is
    // 20; with child boxes spanning 100 to 300 the target is 200, and the parent moves by 180.
    int reference = m_alignConnectors             ? along(m_connectOut)
                    : p == TreeParentAlign::First ? low(box)
                    : p == TreeParentAlign::Last  ? high(box)
                                                  : (low(box) + high(box)) / 2;
    const int count = end - start;
    bool direct = false;
    int target = 0;
    if (m_alignConnectors) {
        const int firstIn = along(groups[std::size_t(start)]->m_connectIn);
        const int lastIn = along(groups[std::size_t(end - 1)]->m_connectIn);
        if (count == 1) {
            target = firstIn;
            direct = true;
        } else if (p == TreeParentAlign::Last) {
            target = lastIn;
        } else if (p == TreeParentAlign::Centre && count == 2) {
            // Two children have no middle one, so the parent aims between them; the line is direct
            // only when both connect-in points coincide.
            target = (firstIn + lastIn) / 2;
            direct = firstIn == lastIn;
        } else if (p == TreeParentAlign::Centre) {
            // With three or more children the parent lines up with the one nearest the middle, not
            // with the middle itself. Connect-in points 0, 30 and 100 have the midpoint 50, so the
            // target is 30; on a tie the earlier child wins.
            const int mean = (firstIn + lastIn) / 2;
            target = firstIn;
            for (int i = start; i < end; ++i) {
                const int c = along(groups[std::size_t(i)]->m_connectIn);
                if (std::abs(c - mean) < std::abs(target - mean))
                    target = c;
            }
        } else {
            target = firstIn;
        }
    } else {
        target = p == TreeParentAlign::First  ? low(a)
                 : p == TreeParentAlign::Last ? high(a)
                                              : (low(a) + high(a)) / 2;
        direct = count == 1 && p == TreeParentAlign::Centre && m_codeIn == ConnectionPoint::Centre &&
                 groups[std::size_t(start)]->m_codeIn == ConnectionPoint::Centre;
    }
    // Normally the parent's extent reaches margin minus stem towards the children, and theirs
    // reach a stem towards it: a margin of 360 and a stem of 180 give 180 from each side, which
    // closes the gap.
    const int margin = GetMarginToSubords(res);
    const int stem = GetChildAbsStem(res);
    int distance = margin;
    int extension = margin - stem;
    // A straight line needs no bend, so the parent comes as close as one stem. The children give
    // back the stem that Arrange added and the parent's extent covers that stretch instead;
    // otherwise the same space would be claimed twice.
    if (direct) {
        for (int i = start; i < end; ++i) {
            CChartRect& c = groups[std::size_t(i)]->m_connectExtent;
            switch (orientation) {
            case TreeOrientation::Down:
                c.top += stem;
                break;
            case TreeOrientation::Up:
                c.bottom -= stem;
                break;
            case TreeOrientation::Right:
                c.left += stem;
                break;
            default:
                c.right -= stem;
                break;
            }
        }
        distance = stem;
        extension = stem;
    }
    distance += GetMinimumMarginAlign(groups, start, end, res);
    // Measured from the facing edges of the children's tree extents and the parent's. Growing down
    // with t.top = 0, a distance of 24 and the parent's bottom at 40, it is -64, and the bottom
    // lands at -24.
    int across = 0;
    switch (orientation) {
    case TreeOrientation::Down:
        across = (t.top - distance) - m_treeExtent.bottom;
        break;
    case TreeOrientation::Up:
        across = (t.bottom + distance) - m_treeExtent.top;
        break;
    case TreeOrientation::Right:
        across = (t.left - distance) - m_treeExtent.right;
        break;
    default:
        across = (t.right + distance) - m_treeExtent.left;
        break;
    }
    Shift(horizontal ? CChartPoint{target - reference, across} : CChartPoint{across, target - reference});
    switch (orientation) {
    case TreeOrientation::Down:
        m_connectExtent.bottom += extension;
        break;
    case TreeOrientation::Up:
        m_connectExtent.top -= extension;
        break;
    case TreeOrientation::Right:
        m_connectExtent.right += extension;
        break;
    default:
        m_connectExtent.left -= extension;
        break;
    }
}

// Condenses a listed run into one unlinked item, so the row above can be arranged and squeezed as
// if the run were a single child. Moving it does not move the members; RemovePlaceholder replays
// its movement on them.
std::unique_ptr<CTreeItem> CTreeItem::MakePlaceholder(ItemList& list, int start, int end,
                                                      const CStyleSet& styleSet, CChartPoint& point,
                                                      bool farSide)
{
    // The run stacks from the end its parent stands at.
    Arrange(list, start, end, farSide ? TreeListMode::StemFar : TreeListMode::StemNear,
            farSide ? TreeParentAlign::Last : TreeParentAlign::First, styleSet);
    const bool horizontal = GrowsVertically(styleSet.GetOrientation());
    const int res = styleSet.GetResolution();
    auto placeholder = std::make_unique<CTreeItem>("", nullptr);
    CChartRect inner;
    CChartRect outer;
    CChartRect tree;
    GetGroupRects(list, start, end, &inner, &outer, &tree);
    CChartRect connect = tree;
    // The union takes each member's extent before it is widened by its margin, so the placeholder
    // does not include the added strip. The widening makes each member's extent cover the piece of
    // line that joins it to the one before.
    for (int i = start; i < end; ++i) {
        CTreeItem& member = *list[std::size_t(i)];
        connect.Unite(member.m_connectExtent);
        if (horizontal)
            member.m_connectExtent.top -= member.GetMarginBefore(res);
        else
            member.m_connectExtent.left -= member.GetMarginBefore(res);
    }
    placeholder->SetBoxes(inner, inner, outer);
    placeholder->m_treeExtent = tree;
    placeholder->m_connectExtent = connect;
    placeholder->m_connectIn = farSide ? CChartPoint{connect.right, connect.top} : connect.TopLeft();
    placeholder->m_connectOut = placeholder->m_connectIn;
    placeholder->m_listMode = TreeListMode::RunStandIn;
    placeholder->m_marginBefore = start < end ? list[std::size_t(start)]->m_marginBefore : 0;
    point = outer.TopLeft();
    return placeholder;
}

void CTreeItem::RemovePlaceholder(ItemList& list, int start, int end, const CStyleSet& styleSet,
                                  CChartPoint point, const CTreeItem& placeholder)
{
    // If the outer corner was at (10, 0) and the placeholder's box now starts at (130, 50), every
    // member's branch moves by (120, 50).
    const CChartPoint moved{placeholder.GetBox().left - point.x, placeholder.GetBox().top - point.y};
    for (int i = start; i < end; ++i)
        list[std::size_t(i)]->ShiftBranchLater(moved);
    if (start >= end)
        return;
    // Arranging the row and placing the parent may have changed the placeholder's edge on the
    // parent's side. The member nearest the parent takes it over: the first when growing down or
    // right, the last otherwise, since runs stack towards higher coordinates. The edge is a final
    // position, so it is set after the members have moved.
    const CChartRect& c = placeholder.m_connectExtent;
    switch (ClampedOrientation(styleSet.GetOrientation())) {
    case TreeOrientation::Down:
        list[std::size_t(start)]->m_connectExtent.top = c.top;
        break;
    case TreeOrientation::Up:
        list[std::size_t(end - 1)]->m_connectExtent.bottom = c.bottom;
        break;
    case TreeOrientation::Right:
        list[std::size_t(start)]->m_connectExtent.left = c.left;
        break;
    default:
        list[std::size_t(end - 1)]->m_connectExtent.right = c.right;
        break;
    }
}

// For placing a single item: its branch is settled straight away, whereas LayoutShown calls
// PlaceOver for each item and settles once at the end.
void CTreeItem::PlaceSubTree(CStyleSet& styleSet, bool remeasure)
{
    PlaceOver(styleSet, remeasure);
    SettleBranch(*this);
}

void CTreeItem::PlaceOver(CStyleSet& styleSet, bool remeasure)
{
    if (remeasure && (m_alignP == TreeParentAlign::Stretch || m_alignP == TreeParentAlign::Surround)) {
        // Stretched and surrounding boxes start again from their text's own size.
        QImage scratch(1, 1, QImage::Format_RGB32);
        QPainter painter(&scratch);
        CPainterDC dc(painter, styleSet.GetResolution(), styleSet.GetResolution());
        styleSet.InitialiseDC(dc);
        // Fonts the window made for drawing stay; the ones made here go again.
        std::vector<bool> made;
        // Recorded before CreateFonts, after which fonts that existed already could no longer be
        // told from those made here.
        for (int f = 0; f < styleSet.NumFonts(); ++f)
            made.push_back(styleSet.GetFont(f)->IsCreated());
        styleSet.CreateFonts();
        styleSet.InitialiseFontHeights(dc);
        const CChartPoint corner = GetBox().TopLeft();
        SetSize(&dc, styleSet);
        Shift({corner.x - GetBox().left, corner.y - GetBox().top});
        for (int f = 0; f < styleSet.NumFonts(); ++f)
            if (!made[std::size_t(f)])
                styleSet.GetFont(f)->Release();
    }
    // Extents start afresh from the box, so repeated layouts do not accumulate the previous one's
    // space. For an item without shown children this is the whole result.
    m_treeExtent = GetBox();
    m_connectExtent = GetBox();
    if (!FindFirstChild())
        return;
    ItemList list;
    int first[3];
    int last[3];
    SortChildren(list, first, last);
    // Runs 0 and 1 are placed; run 2 keeps its place beside the parent.
    struct Group
    {
        int start = 0;
        int end = 0;
        bool listed = false;
        TreeListMode listMode = TreeListMode::Across;
        bool secondHalf = false;
        std::unique_ptr<CTreeItem> placeholder;
        CChartPoint point;
    };
    std::vector<Group> runs;
    auto addRun = [&runs](int start, int end, bool listed, TreeListMode listMode, bool secondHalf) {
        Group& run = runs.emplace_back();
        run.start = start;
        run.end = end;
        run.listed = listed;
        run.listMode = listMode;
        run.secondHalf = secondHalf;
    };
    const int runEnd = last[1];
    // Splits the row into runs: an unlisted child stands alone, while neighbours with the same
    // list mode are taken together, even across the border between position categories 0 and 1.
    for (int i = first[0]; i < runEnd;) {
        CTreeItem* child = list[std::size_t(i)];
        if (!child->IsListed()) {
            addRun(i, i + 1, false, TreeListMode::Across, false);
            ++i;
            continue;
        }
        int j = i + 1;
        while (j < runEnd && list[std::size_t(j)]->m_listMode == child->m_listMode)
            ++j;
        const int n = j - i;
        // Two columns share the children with the odd one going to the second: five become 2 and
        // 3. A single child cannot be split and forms one ordinary run.
        if (child->m_listMode == TreeListMode::TwoColumns && n / 2 > 0) {
            addRun(i, i + n / 2, true, TreeListMode::TwoColumns, false);
            addRun(i + n / 2, j, true, TreeListMode::TwoColumns, true);
        } else {
            addRun(i, j, true, child->m_listMode, false);
        }
        i = j;
    }
    if (runs.empty())
        return;
    const bool savedAlign = m_alignConnectors;
    bool allListed = true;
    bool lastFar = false;
    ItemList groups;
    for (std::size_t g = 0; g < runs.size(); ++g) {
        Group& run = runs[g];
        if (!run.listed) {
            allListed = false;
            groups.push_back(list[std::size_t(run.start)]);
            continue;
        }
        const bool pairFollows =
            g + 1 < runs.size() && runs[g + 1].secondHalf && runs[g + 1].start == run.end;
        // The first of two columns has its lines on the far side and the second on the near side,
        // so both hang from one line running between them.
        const bool farSide = run.listMode == TreeListMode::StemFar ||
                             (run.listMode == TreeListMode::TwoColumns && !run.secondHalf && pairFollows);
        run.placeholder = MakePlaceholder(list, run.start, run.end, styleSet, run.point, farSide);
        // The second column gets no margin, as a gap would separate it from the line it shares
        // with the first; other runs use this parent's own margin.
        run.placeholder->m_marginBefore = run.secondHalf ? 0 : m_marginBefore;
        lastFar = farSide;
        groups.push_back(run.placeholder.get());
    }
    const bool onlyPair =
        runs.size() == 2 && runs[0].listMode == TreeListMode::TwoColumns && runs[1].secondHalf;
    const int n = int(groups.size());
    Arrange(groups, 0, n, TreeListMode::Across, m_alignP, styleSet);
    const TreeOrientation orientation = styleSet.GetOrientation();
    // When every run is a list, the lines leave the parent near one end of its box, the end being
    // chosen by the last run, and connector alignment is forced for PositionParent. The item's own
    // setting is put back right after that call.
    if (allListed) {
        m_connectOut =
            ConPoint(lastFar ? ConnectionPoint::FarTenth : ConnectionPoint::NearTenth, orientation);
        m_alignConnectors = true;
    } else {
        m_connectOut = m_codeIn == m_codeOut ? m_connectIn : ConPoint(m_codeOut, orientation);
        if (onlyPair)
            m_alignConnectors = true;
    }
    PositionParent(groups, 0, n, styleSet);
    m_alignConnectors = savedAlign;
    // Connect extents are included so that the next level up keeps clear of the connecting lines
    // as well as the boxes.
    for (CTreeItem* g : groups) {
        m_treeExtent.Unite(g->m_treeExtent);
        m_treeExtent.Unite(g->m_connectExtent);
    }
    for (Group& run : runs)
        if (run.placeholder)
            RemovePlaceholder(list, run.start, run.end, styleSet, run.point, *run.placeholder);
}

void CTreeItem::LayoutTree(CTreeItem& root, CStyleSet& styleSet)
{
    ItemList shown;
    for (CTreeItem* item = CTreeItem::FindFirst(&root, true); item; item = CTreeItem::FindNext(item))
        shown.push_back(item);
    LayoutShown(shown, styleSet);
}

void CTreeItem::LayoutShown(const ItemList& shown, CStyleSet& styleSet)
{
    // Visible order has parents first, so going backwards meets every child before its parent;
    // PlaceOver depends on the children's extents being complete.
    for (auto it = shown.rbegin(); it != shown.rend(); ++it)
        (*it)->PlaceOver(styleSet, false);
    // Every move left pending lies in the branch of an item placed here
    // whose parent was not: settling those branches makes every move.
    ItemList placed(shown);
    // A sorted copy allows the parent lookup by binary search, while shown keeps the visible
    // order.
    std::sort(placed.begin(), placed.end());
    // For a whole tree R, A, B only R qualifies, and its walk reaches the other two. Given just A
    // and its child, A is settled because R was not placed.
    for (CTreeItem* item : shown)
        if (!std::binary_search(placed.begin(), placed.end(), item->GetParent()))
            SettleBranch(*item);
}
