#include "lumtree/Navigator.h"

#include "lumtree/Chart.h"
#include "lumtree/LumTreeMessages.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <span>

namespace {

// How deep a shown item stands: in a tree chart among the shown boxes (a
// hidden top item does not count), in a network chart in the outline.
int LevelOf(CLtChart& chart, int slot)
{
    if (!chart.IsNetwork())
        return chart.Layout().tree.DepthOf(slot);
    int depth = 0;
    for (int p = chart.items.ParentOf(slot); p >= 0; p = chart.items.ParentOf(p))
        ++depth;
    return depth;
}

// The shown item of the same level after (or before) `slot` in display order.
int OnLevel(CLtChart& chart, int slot, bool forward)
{
    const CLtChartLayout& layout = chart.Layout();
    if (!layout.IsShown(slot))
        return -1;
    const std::vector<int>& order = layout.shownSlots;
    auto at = std::find(order.begin(), order.end(), slot);
    int depth = LevelOf(chart, slot);
    if (forward) {
        for (auto it = at + 1; it != order.end(); ++it)
            if (LevelOf(chart, *it) == depth)
                return *it;
    } else {
        for (auto it = at; it != order.begin();) {
            --it;
            if (LevelOf(chart, *it) == depth)
                return *it;
        }
    }
    return -1;
}

// The child an arrow key into a branch moves to: the first one shown (in a
// network chart a child the program did not place is passed over).
int ChildInto(CLtChart& chart, int slot)
{
    const CLtChartLayout& layout = chart.Layout();
    if (!layout.IsShown(slot))
        return -1;
    if (!chart.IsNetwork()) {
        const std::span<const int> children = layout.tree.ChildrenOf(slot);
        return children.empty() ? -1 : children.front();
    }
    for (int c = chart.items.Node(slot).firstChild; c >= 0; c = chart.items.Node(c).nextSibling)
        if (layout.IsShown(c))
            return c;
    return -1;
}

// Where a box stands for the arrow keys: the point it was placed at. A box
// is placed by its centre with half its width to the left (rounded down),
// so that boxes of one column share the centre whatever their widths;
// QRect::center() would move a box of even width half a unit to the left
// of one of odd width and make a box straight above count as beside it.
QPoint StandsAt(const CLtChartLayout& layout, int slot)
{
    const QRect& body = layout.body[static_cast<size_t>(slot)];
    return {body.left() + body.width() / 2, body.top() + body.height() / 2};
}

// The shown box nearest in a screen direction: its centre must lie beyond the start box's centre that way;
// distance across the direction counts twice.
int Nearest(CLtChart& chart, int slot, ScreenDirection direction)
{
    const CLtChartLayout& layout = chart.Layout();
    if (!layout.IsShown(slot))
        return -1;
    QPoint from = StandsAt(layout, slot);
    int best = -1;
    long long bestScore = LLONG_MAX;
    for (int s : layout.shownSlots) {
        if (s == slot)
            continue;
        QPoint to = StandsAt(layout, s);
        long long dx = to.x() - from.x();
        long long dy = to.y() - from.y();
        const bool horizontal = direction == ScreenDirection::Left || direction == ScreenDirection::Right;
        long long along = direction == ScreenDirection::Left    ? -dx
                          : direction == ScreenDirection::Right ? dx
                          : direction == ScreenDirection::Up    ? -dy
                                                                : dy;
        long long across = horizontal ? std::llabs(dy) : std::llabs(dx);
        if (along <= 0)
            continue;
        long long score = along + 2 * across;
        if (score < bestScore) {
            bestScore = score;
            best = s;
        }
    }
    return best;
}

// A branch holds a collapsed box, or a box Show only Summary Tasks left out:
// it is not fully expanded.
bool HoldsCollapsed(const CLtItemStore& items, int slot)
{
    const CLtNode& top = items.Node(slot);
    if (top.collapsed && top.firstChild >= 0)
        return true;
    for (int s = items.NextPreOrder(slot); s >= 0 && items.IsAncestorOf(slot, s); s = items.NextPreOrder(s))
        if ((items.Node(s).collapsed && items.Node(s).firstChild >= 0) || items.HiddenByShowOnly(s))
            return true;
    return false;
}

} // namespace

LumTreeHandle NextItem(CLtChart& chart, int code, LumTreeHandle from)
{
    CLtItemStore& items = chart.items;
    int slot = items.SlotOf(from);
    bool inTree = slot >= 0 && slot != CLtItemStore::kChartGridSlot;
    auto handle = [&](int s) { return s >= 0 ? items.HandleOf(s) : 0; };
    switch (code) {
    case LTGN::ROOT:
        return handle(items.FirstTopLevel());
    case LTGN::FIRSTDISPLAY: {
        // The first box shown: a hidden top item is never the start.
        const std::vector<int>& shown = chart.Layout().shownSlots;
        return shown.empty() ? 0 : handle(shown.front());
    }
    case LTGN::NEXTSIBLING:
        return inTree ? handle(items.Node(slot).nextSibling) : 0;
    case LTGN::PARENT:
        return inTree ? handle(items.ParentOf(slot)) : 0;
    case LTGN::FIRSTCHILD:
        return inTree ? handle(items.Node(slot).firstChild) : 0;
    case LTGN::NEXTONLEVEL:
    case LTGN::PREVONLEVEL:
        return inTree ? handle(OnLevel(chart, slot, code == LTGN::NEXTONLEVEL)) : 0;
    case LTGN::CURRENT:
        return items.current;
    case LTGN::FOCUSROOT:
        return items.focusRoot;
    case LTGN::CHILDINTO:
        return inTree ? handle(ChildInto(chart, slot)) : 0;
    case LTGN::NEARESTLEFT:
    case LTGN::NEARESTRIGHT:
    case LTGN::NEARESTUP:
    case LTGN::NEARESTDOWN:
        return inTree
                   ? handle(Nearest(chart, slot, static_cast<ScreenDirection>(code - LTGN::NEARESTLEFT + 1)))
                   : 0;
    case LTGN::NEXTDISPLAY:
        return inTree ? handle(items.NextPreOrder(slot)) : 0;
    case LTGN::PREVDISPLAY:
        return inTree ? handle(items.PrevPreOrder(slot)) : 0;
    case LTGN::HASCOLLAPSED:
        return inTree && HoldsCollapsed(items, slot) ? 1 : 0;
    case LTGN::FIRSTSELECTED:
        return items.Selection().empty() ? 0 : items.Selection().front();
    case LTGN::NEXTSELECTED: {
        const std::vector<LumTreeHandle>& sel = items.Selection();
        auto it = std::find(sel.begin(), sel.end(), from);
        return it == sel.end() || it + 1 == sel.end() ? 0 : *(it + 1);
    }
    case LTGN::CHARTGRID:
        return items.HandleOf(CLtItemStore::kChartGridSlot);
    default:
        return 0;
    }
}

TreeMove LogicalMove(int orientation, bool listed, ScreenDirection direction)
{
    using enum TreeMove;
    // By orientation, then not listed or listed, then left, right, up, down.
    static constexpr TreeMove kMoves[4][2][4] = {
        {{PreviousSibling, NextSibling, Parent, Child}, {Parent, Child, PreviousSibling, NextSibling}},
        {{PreviousSibling, NextSibling, Child, Parent}, {Parent, Child, PreviousSibling, NextSibling}},
        {{Parent, Child, PreviousSibling, NextSibling}, {PreviousSibling, NextSibling, Parent, Child}},
        {{Child, Parent, PreviousSibling, NextSibling}, {PreviousSibling, NextSibling, Parent, Child}},
    };
    const int index = static_cast<int>(direction);
    if (index < 1 || index > 4)
        return None;
    const int row =
        orientation >= LTOR::TOPBOTTOM && orientation <= LTOR::RIGHTLEFT ? orientation : LTOR::TOPBOTTOM;
    return kMoves[row][listed ? 1 : 0][index - 1];
}
