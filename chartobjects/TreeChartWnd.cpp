/*
 * Keeps a tree of boxes, the links between them and one background box, and measures, places,
 * draws and navigates them. CalculateAllItemSizes gives boxes their sizes, PositionAllVisibleItems
 * then lays out the shown ones and fits the chart rectangle and its pages round them, and DoDraw
 * paints the result. These passes walk the boxes through FirstVisibleItem and NextVisibleItem, so
 * the focus item, the root's visibility and no-draw boxes are dealt with in one place. In network
 * mode the host places the boxes: layout leaves them where they are, and links take the place of
 * connectors.
 */
#include "chartobjects/TreeChartWnd.h"

#include "chartobjects/PainterDC.h"

#include <QImage>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <climits>
#include <cstdlib>

CTreeChartWnd::CTreeChartWnd(QWidget* parent) : CChartWnd(parent)
{
    m_styles.Default();
    // A quarter of an inch, as the resolution is in units per inch: 144 / 4 = 36. SetResolution
    // works it out again for a new resolution.
    const int padding = m_styles.GetResolution() / 4;
    View().SetChartPadding({padding, padding});
}

CTreeChartWnd::~CTreeChartWnd() = default;

// The new box is neither measured nor placed here: that takes CalculateAllItemSizes and then
// PositionAllVisibleItems. A null parent deletes the present tree, so pointers to its boxes become
// invalid.
CTreeItem* CTreeChartWnd::InsertItem(const char* text, CTreeItem* parent, CTreeItem* after)
{
    if (!parent) {
        // The new root replaces the whole old tree.
        DeleteItem(nullptr);
        m_root = std::make_unique<CTreeItem>(text, nullptr);
        // The host starts its new tree from the root: it is the current item.
        m_current = m_root.get();
        return m_root.get();
    }
    // Only the root is held by m_root; a child is handed to its parent as a raw pointer.
    auto* item = new CTreeItem(text, parent->GetLock());
    parent->AddChildAfter(item, after);
    parent->SetOpenState(true);
    return item;
}

CTreeItem* CTreeChartWnd::InsertItem(int where, CTreeItem* parent, CTreeItem* after, const char* text)
{
    // Only FirstChild and LastChild are handled here, and they ignore after. With another value,
    // or with no parent, the other overload does the work.
    if (!parent || (where != FirstChild && where != LastChild))
        return InsertItem(text, parent, after);
    auto* item = new CTreeItem(text, parent->GetLock());
    parent->AddChild(item, where == FirstChild);
    parent->SetOpenState(true);
    return item;
}

// Deletes item with its whole branch; null stands for the root and so for the entire tree. The
// window's own pointers into the branch are cleared before the boxes go, because they are raw and
// would dangle.
void CTreeChartWnd::DeleteItem(CTreeItem* item)
{
    if (!item)
        item = m_root.get();
    if (!item)
        return;
    // Null is never in the branch, so unset pointers and the free ends of links pass through these
    // tests unharmed.
    auto inBranch = [item](const CTreeItem* other) {
        return other && (other == item || other->IsDescendant(item));
    };
    if (inBranch(m_current))
        m_current = nullptr;
    // Dropping the focus first shows again what it hid: nothing could un-hide it later.
    if (inBranch(m_focus))
        SetFocusItem(nullptr);
    if (inBranch(m_secondItem))
        m_secondItem = nullptr;
    // A link goes when either end lies in the branch, since it would otherwise point at a deleted
    // box. Pointers that AddLink returned for such links become invalid as well.
    std::erase_if(m_links, [&](const std::unique_ptr<CLink>& link) {
        return inBranch(link->From()) || inBranch(link->To());
    });
    // Read before the deletion, because item no longer exists when the layout needs its parent.
    CTreeItem* parent = item->GetParent();
    if (item == m_root.get())
        m_root.reset();
    else
        delete item;
    // The chart closes up round the gap, its parent staying where it stood on the screen.
    PositionAllVisibleItems(parent);
}

// The window owns the link. Each link is a separate heap object, so the returned pointer stays
// good while m_links grows, until DeleteItem drops the link. Either end may be null:
// UpdateChartRect treats that as a free end.
CLink* CTreeChartWnd::AddLink(CTreeItem* from, CTreeItem* to)
{
    m_links.push_back(std::make_unique<CLink>());
    m_links.back()->SetFrom(from);
    m_links.back()->SetTo(to);
    return m_links.back().get();
}

namespace {
// Measures in logical units: a plain image measures fonts as they are drawn.
template <typename Measure> void TreeChartMeasure(int resolution, Measure measure)
{
    QImage scratch(1, 1, QImage::Format_RGB32);
    QPainter painter(&scratch);
    CPainterDC dc(painter, resolution, resolution);
    // The DC, the painter and the image end with this call, so measure must not keep a pointer to
    // the DC.
    measure(dc);
}
} // namespace

void CTreeChartWnd::CalculateAllItemSizes()
{
    // An empty tree still goes on when a background is in use, because the background is sized in
    // the same pass.
    if (!m_root && !IsBackgroundInUse())
        return;
    TreeChartMeasure(m_styles.GetResolution(), [this](CChartDC& dc) { CalculateAllItemSizes(dc); });
}

void CTreeChartWnd::CalculateAllItemSizes(CChartDC& dc)
{
    // The order matters: fonts must exist before their heights are taken, and the heights must be
    // known before SetSizes fits boxes to their text. The fonts are released again at the end;
    // DoDraw makes its own.
    m_styles.CreateFonts();
    m_styles.InitialiseFontHeights(dc);
    // A network sizes what it shows; a tree sizes every box, ready for opening.
    std::vector<CItem*> items;
    if (IsNetworkMode())
        for (CTreeItem* item = FirstVisibleItem(); item; item = NextVisibleItem(item))
            items.push_back(item);
    else
        for (CTreeItem* item = m_root.get(); item; item = CTreeItem::TrueNext(item))
            items.push_back(item);
    CItem::SetSizes(&dc, m_styles, items);
    for (CItem* item : items) {
        // The cast is sound because both loops above put nothing but CTreeItem pointers in the
        // list.
        auto* treeItem = static_cast<CTreeItem*>(item);
        treeItem->BoxSizeSet(m_styles);
        // Both extents start as the bare box. AdjustForPageBreaks, for one, later widens the tree
        // extent to take in the children.
        treeItem->SetTreeSpacedExtent(treeItem->GetBox());
        treeItem->SetConnectSpacedExtent(treeItem->GetBox());
    }
    SizeBackground(dc);
    m_styles.DestroyFonts();
}

void CTreeChartWnd::CalculateNetworkDiagramBackgroundSize()
{
    if (!IsBackgroundInUse())
        return;
    TreeChartMeasure(m_styles.GetResolution(),
                     [this](CChartDC& dc) { CalculateNetworkDiagramBackgroundSize(dc); });
}

// Same font steps as CalculateAllItemSizes, but only the background is measured, so the tree's
// boxes keep their sizes.
void CTreeChartWnd::CalculateNetworkDiagramBackgroundSize(CChartDC& dc)
{
    m_styles.CreateFonts();
    m_styles.InitialiseFontHeights(dc);
    SizeBackground(dc);
    m_styles.DestroyFonts();
}

void CTreeChartWnd::SizeBackground(CChartDC& dc)
{
    if (!IsBackgroundInUse())
        return;
    // The background stays where the host put it; only its size follows its text.
    const CChartPoint corner = m_backgroundItem.GetBox().TopLeft();
    CItem::SetSizes(&dc, m_styles, {&m_backgroundItem});
    ResizeBackground(corner);
    m_backgroundItem.SetTreeSpacedExtent(m_backgroundItem.GetBox());
    m_backgroundItem.SetConnectSpacedExtent(m_backgroundItem.GetBox());
    // These copies hold the sizes as measured. GrowBackground changes the box's own widths and
    // heights but leaves the copies alone.
    m_savedColWidths = m_backgroundItem.GetColWidths();
    m_savedRowHeights = m_backgroundItem.GetRowHeights();
}

// BoxSizeSet rebuilds the box from its columns and rows, and the shift then puts its top left back
// on corner. If the box comes out at (90, 50) and corner is (100, 50), it moves by (10, 0).
void CTreeChartWnd::ResizeBackground(CChartPoint corner)
{
    m_backgroundItem.BoxSizeSet(m_styles);
    const CChartPoint origin = m_backgroundItem.GetBox().TopLeft();
    m_backgroundItem.Shift({corner.x - origin.x, corner.y - origin.y});
}

namespace {
// A size grown by more, kept within 0 and int's range however large the pages.
int TreeChartGrown(int size, int more)
{
    return int(std::clamp<long long>(static_cast<long long>(size) + more, 0, INT_MAX));
}
} // namespace

// Adds width to one column and height to one row, then rebuilds the box with its top left fixed. A
// zero amount or an index out of range leaves that direction alone, and callers pass -1 for this
// purpose.
void CTreeChartWnd::GrowBackground(int column, int width, int row, int height)
{
    std::vector<int> widths = m_backgroundItem.GetColWidths();
    std::vector<int> heights = m_backgroundItem.GetRowHeights();
    if (width != 0 && column >= 0 && column < int(widths.size()))
        widths[std::size_t(column)] = TreeChartGrown(widths[std::size_t(column)], width);
    if (height != 0 && row >= 0 && row < int(heights.size()))
        heights[std::size_t(row)] = TreeChartGrown(heights[std::size_t(row)], height);
    m_backgroundItem.SetColWidths(widths);
    m_backgroundItem.SetRowHeights(heights);
    ResizeBackground(m_backgroundItem.GetBox().TopLeft());
}

// Stores the value without a layout or a repaint: boxes move at the next PositionAllVisibleItems.
int CTreeChartWnd::SetOrientation(int orientation)
{
    m_styles.SetOrientation(TreeOrientation(orientation));
    return 1;
}

int CTreeChartWnd::SetShowDiagonals(int show)
{
    m_styles.SetShowDiagonals(show != 0);
    update();
    return 1;
}

// The view gets the value read back from the style set, which raises anything below 1 to 1, so the
// two cannot disagree. The boxes are not measured again here: their sizes stay in the old units
// until CalculateAllItemSizes runs.
int CTreeChartWnd::SetResolution(int resolution)
{
    m_styles.SetResolution(resolution);
    View().SetResolution(m_styles.GetResolution());
    const int padding = m_styles.GetResolution() / 4;
    View().SetChartPadding({padding, padding});
    return 1;
}

bool CTreeChartWnd::IsBackgroundInUse() const
{
    // Relies on the order of the enumerators: the background categories must form one unbroken run
    // from BackgroundOverFirst to BackgroundUnderLast. DoDraw splits the same run into text over
    // and text under the boxes.
    const PositionCategory category = m_backgroundItem.GetPositionCategory();
    return IsNetworkMode() && category >= PositionCategory::BackgroundOverFirst &&
           category <= PositionCategory::BackgroundUnderLast;
}

// Returns item itself if it may be drawn, else the next drawable box, or null when the order runs
// out. Outside network mode the no-draw flag is ignored.
CTreeItem* CTreeChartWnd::SkipNoDraw(CTreeItem* item) const
{
    while (IsNetworkMode() && item && item->IsNoDraw())
        item = CTreeItem::FindNext(item);
    return item;
}

CTreeItem* CTreeChartWnd::FirstVisibleItem() const
{
    if (!m_root)
        return nullptr;
    // With a focus in use the order starts at the focus item instead of at the top of the tree.
    // Both m_focus and m_useFocusItem must be set for this.
    if (m_focus && m_useFocusItem)
        return SkipNoDraw(m_focus);
    return SkipNoDraw(CTreeItem::FindFirst(m_root.get(), m_showRoot));
}

CTreeItem* CTreeChartWnd::NextVisibleItem(const CTreeItem* item) const
{
    return item ? SkipNoDraw(CTreeItem::FindNext(item)) : nullptr;
}

CTreeItem* CTreeChartWnd::PrevVisibleItem(const CTreeItem* item) const
{
    if (!item || !m_root || item == FirstVisibleItem())
        return nullptr;
    // Where the visible order starts before no-draw boxes are passed over:
    // stepping back never goes above it.
    const CTreeItem* start =
        m_focus && m_useFocusItem ? m_focus : CTreeItem::FindFirst(m_root.get(), m_showRoot);
    CTreeItem* prev = CTreeItem::FindPrev(item, m_root.get(), true);
    while (IsNetworkMode() && prev && prev->IsNoDraw())
        prev = prev == start ? nullptr : CTreeItem::FindPrev(prev, m_root.get(), true);
    return prev;
}

CTreeItem* CTreeChartWnd::FirstVisibleSelectedItem() const
{
    CTreeItem* item = FirstVisibleItem();
    while (item && !item->IsSelected())
        item = NextVisibleItem(item);
    return item;
}

CTreeItem* CTreeChartWnd::NextVisibleSelectedItem(const CTreeItem* item) const
{
    CTreeItem* next = NextVisibleItem(item);
    while (next && !next->IsSelected())
        next = NextVisibleItem(next);
    return next;
}

// Walks the visible order until it meets item, so the cost grows with the number of shown boxes. A
// null item gives false.
bool CTreeChartWnd::IsItemVisible(const CTreeItem* item) const
{
    for (const CTreeItem* visible = FirstVisibleItem(); visible; visible = NextVisibleItem(visible))
        if (visible == item)
            return true;
    return false;
}

// Changes only which box is current, and null clears it. The view scrolls if needed to bring the
// box in; its position must therefore be up to date.
void CTreeChartWnd::SelectItem(CTreeItem* item, bool centre)
{
    m_current = item;
    if (item)
        EnsureVisible(item->GetBox(), centre);
    update();
}

void CTreeChartWnd::OpenItem(CTreeItem* item, bool closeChildren)
{
    if (item)
        item->OpenItem(closeChildren);
    // Runs even for a null item, so that a chart with shown boxes does not stay without a current
    // one.
    if (!m_current)
        SelectItem(FirstVisibleItem(), false);
}

void CTreeChartWnd::CloseItem(CTreeItem* item)
{
    if (!item)
        return;
    if (IsNetworkMode()) {
        // Here the box is closed first and the new selection chosen after, because IsNoDraw and
        // the neighbours must reflect the closed state: a neighbour found earlier could be one of
        // the boxes that closing hides.
        const bool inside = m_current && m_current != item && m_current->IsDescendant(item);
        item->CloseItem();
        if (!inside)
            return;
        // A no-draw box cannot hold the selection: its neighbour in the visible order takes it.
        CTreeItem* target = item;
        if (item->IsNoDraw()) {
            // The following box is preferred, then the preceding one. With neither, target is null
            // and the selection is cleared.
            target = NextVisibleItem(item);
            if (!target)
                target = PrevVisibleItem(item);
        }
        SelectItem(target, false);
        return;
    }
    // The selection never stays inside a branch that disappears.
    if (m_current && m_current != item && m_current->IsDescendant(item))
        SelectItem(item, false);
    item->CloseItem();
}

void CTreeChartWnd::OpenBranch(CTreeItem* item)
{
    if (!item)
        return;
    // The boxes are collected before the first is opened, so those that come into view are not
    // opened in the same call. Each call thus goes one level deeper.
    std::vector<CTreeItem*> deepest;
    item->FindCollapseableDescendants(false, deepest);
    for (CTreeItem* closed : deepest)
        closed->OpenItem(true);
}

void CTreeChartWnd::CloseBranch(CTreeItem* item)
{
    if (!item)
        return;
    std::vector<CTreeItem*> deepest;
    item->FindCollapseableDescendants(true, deepest);
    // Goes through the window's CloseItem, not the box's own, so that a selection inside the
    // branch is moved out first.
    for (CTreeItem* open : deepest)
        CloseItem(open);
}

void CTreeChartWnd::OpenAllItems()
{
    if (!m_root)
        return;
    // The focus is lifted while the tree is opened and laid out, because it hides the boxes
    // outside its branch and they would miss the layout. It is put back once the positions are
    // set.
    CTreeItem* focus = m_focus;
    SetFocusItem(nullptr);
    m_root->OpenChildren(false);
    PositionAllVisibleItems();
    SetFocusItem(focus);
    if (!m_current)
        SelectItem(FirstVisibleItem(), false);
}

// The old focus gives up its hiding before the new one starts, so at most one box hides the rest
// of the tree. Changing m_focus directly would leave boxes hidden; DeleteItem therefore comes
// through here too. Null just ends the focus.
void CTreeChartWnd::SetFocusItem(CTreeItem* item)
{
    if (m_focus) {
        m_focus->SetNonBranchHidden(false);
        m_focus->SetFocusState(false);
    }
    m_focus = item;
    if (!item)
        return;
    // True also when nothing is current. The test below depends on that: it reads m_current only
    // when outside is false.
    const bool outside = !m_current || (m_current != item && !m_current->IsDescendant(item));
    item->SetFocusState(true);
    item->SetNonBranchHidden(true);
    // In a network the selection goes to the branch's first drawn box: a no-draw box cannot show it.
    if (IsNetworkMode() && (outside || m_current->IsNoDraw()))
        SelectItem(SkipNoDraw(item), false);
    else if (outside)
        SelectItem(item, false);
}

// With null, the whole tree is opened and no box is hidden here. With a list, each box is first
// hidden, then the listed ones and all their ancestors are shown again: listing a grandchild of
// the root also shows its parent and the root. An empty list leaves everything hidden.
void CTreeChartWnd::SetVisible(const std::vector<CTreeItem*>* items)
{
    if (!m_root)
        return;
    SetFocusItem(nullptr);
    m_root->SetHiddenState(false);
    m_root->OpenChildren(false);
    if (items) {
        for (CTreeItem* item = m_root.get(); item; item = CTreeItem::TrueNext(item))
            item->SetHiddenState(true);
        for (CTreeItem* listed : *items)
            for (CTreeItem* up = listed; up; up = up->GetParent())
                up->SetHiddenState(false);
        // A parent left without a shown child is closed: it has nothing to open onto.
        for (CTreeItem* item = m_root.get(); item; item = CTreeItem::TrueNext(item))
            if (item->HasChildren() && !item->FindFirstNonHiddenChild())
                item->SetOpenState(false);
    }
    // IsItemVisible catches what the flags miss, such as a box that is not hidden itself but lies
    // below a closed one.
    if (!m_current || m_current->IsHidden() || (IsNetworkMode() && m_current->IsNoDraw()) ||
        !IsItemVisible(m_current))
        SelectItem(FirstVisibleItem(), false);
}

CTreeItem* CTreeChartWnd::DetectItem(CChartPoint point)
{
    // The host places a network's boxes anywhere: no tree extent bounds a branch.
    if (IsNetworkMode()) {
        // Where boxes overlap, the first in the visible order wins.
        for (CTreeItem* item = FirstVisibleItem(); item; item = NextVisibleItem(item))
            if (item->GetBox().Contains(point))
                return item;
        return nullptr;
    }
    // When the root is not shown, the first visible box is one of several at the top level, so its
    // siblings' branches have to be searched too.
    CTreeItem* first = FirstVisibleItem();
    for (CTreeItem* item = first; item; item = item->FindNextSib())
        if (CTreeItem* hit = item->FindItem(point))
            return hit;
    return nullptr;
}

// Finds the box to move to from item with an arrow direction; anything but Left, Right or Up
// counts as Down. The lowest score wins. Going right from a box centred on (100, 100) and spanning
// 80 to 120 vertically, a box level with it whose left is 300 scores 200. One at left 200 spanning
// 120 to 140 does not overlap, is 30 off centre and scores 100 + 5 x 30 = 250, so the farther,
// aligned box is chosen.
CTreeItem* CTreeChartWnd::FindNearestItem(const CTreeItem* item, int direction) const
{
    if (!item)
        return nullptr;
    const CChartRect& from = item->GetBox();
    const CChartPoint centre = from.Centre();
    CTreeItem* best = nullptr;
    long long bestScore = 0;
    for (CTreeItem* other = FirstVisibleItem(); other; other = NextVisibleItem(other)) {
        if (other == item)
            continue;
        const CChartRect& box = other->GetBox();
        const CChartPoint c = box.Centre();
        long long distance = 0;
        long long misalignment = 0;
        if (direction == Left || direction == Right) {
            // A candidate must lie wholly beyond the centre of item, not beyond its edge, so a box
            // that partly overlaps item can still be reached.
            if (direction == Left ? box.right >= centre.x : box.left <= centre.x)
                continue;
            distance = direction == Left ? centre.x - box.right : box.left - centre.x;
            const bool overlap = box.top < from.bottom && from.top < box.bottom;
            misalignment = overlap ? 0 : std::abs(c.y - centre.y);
        } else {
            if (direction == Up ? box.bottom >= centre.y : box.top <= centre.y)
                continue;
            distance = direction == Up ? centre.y - box.bottom : box.top - centre.y;
            const bool overlap = box.left < from.right && from.left < box.right;
            misalignment = overlap ? 0 : std::abs(c.x - centre.x);
        }
        const long long score = distance + 5 * misalignment;
        // Only a strictly lower score replaces the best, so on a tie the earlier box in the
        // visible order stays.
        if (!best || score < bestScore) {
            best = other;
            bestScore = score;
        }
    }
    return best;
}

// Lays out the shown boxes and refits the chart. An item already on the screen keeps its place
// there; one that was off it is scrolled into view. Boxes must have their sizes first.
void CTreeChartWnd::PositionAllVisibleItems(CTreeItem* item)
{
    // Where the item stood on the screen, so that it can stay there.
    const CChartRect& visible = View().GetVisibleRect();
    const bool keep = item && Meets(item->GetBox(), visible);
    const CChartPoint offset =
        keep ? CChartPoint{item->GetBox().left - visible.left, item->GetBox().top - visible.top}
             : CChartPoint{};
    if (IsNetworkMode()) {
        // The host placed the boxes: only the chart's extent and its pages follow them.
        const CChartPoint position = visible.TopLeft();
        // The view's position is copied before the chart rectangle changes and set again after, so
        // that a new extent does not scroll the network.
        UpdateChartRect(false);
        SetViewPosition(position);
        if (IsBackgroundInUse() || m_pageBreakPenStyle != ChartPen::None)
            StretchChartForPageBreaks();
    } else {
        CTreeItem::ItemList order;
        for (CTreeItem* shown = FirstVisibleItem(); shown; shown = NextVisibleItem(shown))
            order.push_back(shown);
        // Bottom-up: each subtree is complete before its parent moves it.
        CTreeItem::LayoutShown(order, m_styles);
        // Has to come before both page steps: they take the chart's left and top as the start of
        // the first page. Stretching comes last, since moving boxes off the breaks can make the
        // chart larger.
        UpdateChartRect(false);
        if (m_adjustForPageBreaks)
            AdjustForPageBreaks();
        if (m_pageBreakPenStyle != ChartPen::None)
            StretchChartForPageBreaks();
    }
    // Moves the view by as much as the box moved. A box at left 500 in a view starting at 300 has
    // offset 200; if the layout puts it at 650, the view goes to 450.
    if (keep)
        SetViewPositionEx({item->GetBox().left - offset.x, item->GetBox().top - offset.y});
    else if (item)
        EnsureVisible(item->GetBox(), false);
    update();
}

// Makes the chart rectangle the union of what is shown and recounts the shown boxes. With
// keepOrigin the old left and top stay, which AdjustForPageBreaks needs: a moved origin would
// carry the breaks back into the boxes just cleared of them.
void CTreeChartWnd::UpdateChartRect(bool keepOrigin)
{
    const CChartRect previous = View().GetChartRect();
    CChartRect chart;
    m_visibleCount = 0;
    for (CTreeItem* item = FirstVisibleItem(); item; item = NextVisibleItem(item)) {
        chart.Unite(item->ClaimedRect(m_styles.GetResolution()));
        chart.Unite(item->GetTreeSpacedExtent());
        ++m_visibleCount;
    }
    // A link with a free end stands on its own: its boxed label belongs to the chart.
    for (const auto& link : m_links)
        if (!link->From() || !link->To())
            chart.Unite(link->ArrowLabelRect());
    if (IsBackgroundInUse())
        chart.Unite(m_backgroundItem.ClaimedRect(m_styles.GetResolution()));
    if (keepOrigin) {
        chart.left = previous.left;
        chart.top = previous.top;
    }
    SetChartRect(chart);
}

void CTreeChartWnd::DrawPageBreaks(CChartDC& dc, const CChartRect& clip, CChartPoint shift) const
{
    if (m_pageBreakPenStyle == ChartPen::None)
        return;
    // The clip arrives in shifted coordinates, so the chart is shifted to match. DoDraw
    // accordingly passes drawClip and not its own clip, from which the shift has been taken out.
    CChartRect chart = View().GetChartRect();
    chart.Offset(shift.x, shift.y);
    const int res = m_styles.GetResolution();
    dc.SetPen(m_pageBreakPenStyle, m_pageBreakPenWidth,
              m_styles.GetColorSet().GetColor(m_pageBreakColour, true));
    auto vertical = [&](int x) {
        if (x < clip.left || x > clip.right)
            return;
        dc.MoveTo({x, std::max(chart.top, clip.top)});
        dc.LineTo({x, std::min(chart.bottom, clip.bottom)});
    };
    auto horizontal = [&](int y) {
        if (y < clip.top || y > clip.bottom)
            return;
        dc.MoveTo({std::max(chart.left, clip.left), y});
        dc.LineTo({std::min(chart.right, clip.right), y});
    };
    vertical(chart.left);
    vertical(chart.right);
    horizontal(chart.top);
    horizontal(chart.bottom);
    // Page sizes are in twips, 1440 to the inch: 12240 at resolution 144 becomes 1224 units. The
    // loops below count in 64 bits, so a step past the last break cannot overflow.
    const int firstWidth = MulDiv(m_firstPageWidth, res, 1440);
    const int width = MulDiv(m_pageWidth, res, 1440);
    const int firstHeight = MulDiv(m_firstPageHeight, res, 1440);
    const int height = MulDiv(m_pageHeight, res, 1440);
    // A page of no size (or one too large to convert) would never step past the chart.
    if (firstWidth > 0 && width > 0)
        for (long long x = chart.left + static_cast<long long>(firstWidth); x < chart.right; x += width)
            vertical(int(x));
    if (firstHeight > 0 && height > 0)
        for (long long y = chart.top + static_cast<long long>(firstHeight); y < chart.bottom; y += height)
            horizontal(int(y));
}

namespace {
struct TreeChartPageSpan
{
    int span = 0;
    int pages = 1;
};

// The smallest span of whole pages that holds length: one page spans
// first + last - further, n pages first + last + (n - 2) x further.
TreeChartPageSpan TreeChartPagesFor(int length, int first, int further, int last)
{
    // With first 900, further 1000 and last 800, one page holds 700, as both reductions fall on
    // the same page; two pages hold 1700. A length of 1800 needs more = (100 + 999) / 1000 = 1
    // further page, giving a span of 2700 on 3 pages.
    long long span = static_cast<long long>(first) + last - further;
    int pages = 1;
    if (span < length) {
        span = static_cast<long long>(first) + last;
        pages = 2;
        // further is positive, so this ends; a span past int's range is cut off.
        if (span < length) {
            const long long more = (length - span + further - 1) / further;
            span += more * further;
            // Capped at INT_MAX - 2 because pages is already 2 here.
            pages += int(std::min<long long>(more, INT_MAX - 2));
        }
    }
    return {int(std::clamp<long long>(span, INT_MIN, INT_MAX)), pages};
}
} // namespace

// Enlarges the chart rectangle to a whole number of pages in each direction and places the chart
// on them by the alignments. The boxes themselves do not move.
void CTreeChartWnd::StretchChartForPageBreaks()
{
    const int res = m_styles.GetResolution();
    const int w1 = MulDiv(m_firstPageWidth, res, 1440);
    const int w = MulDiv(m_pageWidth, res, 1440);
    const int wl = MulDiv(m_lastPageWidth, res, 1440);
    const int h1 = MulDiv(m_firstPageHeight, res, 1440);
    const int h = MulDiv(m_pageHeight, res, 1440);
    const int hl = MulDiv(m_lastPageHeight, res, 1440);
    // Pages of no size (or of a size too large to convert) cannot be counted.
    if (w1 <= 0 || w <= 0 || h1 <= 0 || h <= 0 || wl < 0 || hl < 0)
        return;
    CChartRect chart = View().GetChartRect();
    const TreeChartPageSpan across = TreeChartPagesFor(chart.Width(), w1, w, wl);
    const TreeChartPageSpan down = TreeChartPagesFor(chart.Height(), h1, h, hl);
    int alignX = m_horizontalPageAlignment;
    int alignY = m_verticalPageAlignment;
    // Boxes moved off the breaks sit where the pages start: the chart cannot move under them.
    if (m_adjustForPageBreaks && (across.pages > 1 || down.pages > 1))
        alignX = alignY = AtPageStart;
    // The far end grows by what is added; returns that amount.
    // Worked in 64 bits: pages far larger than the chart must not wrap round.
    auto place = [](int& low, int& high, int span, int alignment) {
        // For low 0, high 1800 and span 2700, 900 is added. AtFarEdge gives -900 to 1800,
        // CentredOnPages -450 to 2250, and otherwise the result is 0 to 2700. Only the last case
        // returns 900; the others return 0, so the background is not grown for them.
        auto fit = [](long long v) { return int(std::clamp<long long>(v, INT_MIN, INT_MAX)); };
        const long long added = static_cast<long long>(span) - (static_cast<long long>(high) - low);
        if (alignment == AtFarEdge)
            low = fit(static_cast<long long>(high) - span);
        else if (alignment == CentredOnPages) {
            low = fit(low - added / 2);
            high = fit(static_cast<long long>(low) + span);
        } else {
            high = fit(static_cast<long long>(low) + span);
            return fit(added);
        }
        return 0;
    };
    const int addedX = place(chart.left, chart.right, across.span, alignX);
    const int addedY = place(chart.top, chart.bottom, down.span, alignY);
    if (IsBackgroundInUse() && (addedX > 0 || addedY > 0)) {
        // The background fills the pages: its last column and its last row that may stretch take the rest.
        int row = -1;
        for (int r = int(m_rowStretch.size()) - 1; r >= 0 && row < 0; --r)
            if (m_rowStretch[std::size_t(r)] != 0)
                row = r;
        const int columns = int(m_backgroundItem.GetColWidths().size());
        // Row 0 is never grown: it is passed on as -1, just as when no row stretches. Without
        // columns the column index is -1 too, and GrowBackground skips it.
        GrowBackground(columns - 1, std::max(0, addedX), row > 0 ? row : -1, std::max(0, addedY));
    }
    SetChartRect(chart);
}

void CTreeChartWnd::DrawConnectors(CChartDC& dc, CTreeItem& item, CChartPoint shift)
{
    item.DrawConnectors(dc, shift, m_styles);
}

// Edges count, so rectangles that merely touch meet: 10 to 20 and 20 to 30 do. A line of no width
// on the clip's border is therefore still drawn.
bool CTreeChartWnd::Meets(const CChartRect& r, const CChartRect& clip) const
{
    return r.left <= clip.right && clip.left <= r.right && r.top <= clip.bottom && clip.top <= r.bottom;
}

CChartRect CTreeChartWnd::ConnectionsExtent(const CTreeItem& item) const
{
    CChartRect extent;
    item.GetConnectionsExtent(extent);
    return extent;
}

// Paints from back to front, so the order of the blocks decides what covers what: background, page
// breaks, shadows, links, connectors, box interiors, text, then highlights and edges. The
// background's text comes either before the boxes or after their interiors, depending on its
// category.
void CTreeChartWnd::DoDraw(CChartDC& dc, const CChartRect& drawClip, CChartPoint shift, bool screen)
{
    if (!m_root)
        return;
    // Every drawing call adds the shift.
    const CChartPoint none = shift;
    // Boxes are stored without the shift, so the clip is moved back to be compared with them: a
    // shift of 50 turns a clip starting at 200 into one starting at 150.
    CChartRect clip = drawClip;
    clip.Offset(-none.x, -none.y);
    const int res = m_styles.GetResolution();
    // Each font exists only while what uses it is drawn.
    auto withFont = [&](int index, const auto& draw) {
        // Null only when the style set holds no fonts, and then draw is not called at all.
        CFontSpec* font = m_styles.GetFont(index);
        if (!font)
            return;
        font->Create(res, m_reducedFonts);
        const CFontSpec* before = dc.SelectFont(font);
        draw();
        // The former font goes back into the DC before Release, so that the DC is not left with a
        // released font selected.
        dc.SelectFont(before);
        font->Release();
    };
    const bool background = IsBackgroundInUse();
    const PositionCategory category = m_backgroundItem.GetPositionCategory();
    // Copied before the last column is widened for the screen and put back at the end. Without
    // this, each repaint would add to the width left by the one before.
    const std::vector<int> columns = m_backgroundItem.GetColWidths();
    bool widened = false;
    if (background) {
        // On the screen the background runs on to the window's right edge.
        const long long beyond =
            static_cast<long long>(View().GetVisibleRect().right) - View().GetChartRect().right;
        if (screen && beyond > 0 && !columns.empty()) {
            widened = true;
            GrowBackground(int(columns.size()) - 1, int(std::min<long long>(beyond, INT_MAX)), -1, 0);
        }
        if (Meets(m_backgroundItem.ClaimedRect(res), clip)) {
            m_backgroundItem.DrawBorderInterior(dc, none, m_styles);
            // Text of the under categories is painted now, so the boxes cover it. For the over
            // categories it waits until the boxes' own text is drawn.
            if (category >= PositionCategory::BackgroundUnderFirst)
                for (int f = 0; f < m_styles.NumFonts(); ++f)
                    withFont(f, [&] { m_backgroundItem.DrawCells(dc, none, m_styles, f); });
        }
    }
    if (screen || m_printPageBreaks)
        DrawPageBreaks(dc, drawClip, none);
    for (CTreeItem* item = FirstVisibleItem(); item; item = NextVisibleItem(item))
        if (Meets(item->ClaimedRect(res), clip))
            item->DrawShadow(dc, none, m_styles);
    auto drawLinks = [&] {
        for (const auto& link : m_links)
            link->Draw(dc, none, m_styles);
    };
    // Links share one label font, selected once for all of them. A negative index means that they
    // are drawn without selecting one.
    if (m_linkLabelFont >= 0 && !m_links.empty())
        withFont(m_linkLabelFont, drawLinks);
    else
        drawLinks();
    // A network's lines are its links: boxes there have no connectors.
    if (!IsNetworkMode())
        for (CTreeItem* item = FirstVisibleItem(); item; item = NextVisibleItem(item))
            if (Meets(ConnectionsExtent(*item), clip))
                DrawConnectors(dc, *item, none);
    for (CTreeItem* item = FirstVisibleItem(); item; item = NextVisibleItem(item))
        if (Meets(item->GetBox(), clip))
            item->DrawBorderInterior(dc, none, m_styles);
    // Font by font, so each is made and selected once for the whole chart.
    const bool backgroundOver = background && category <= PositionCategory::BackgroundOverLast &&
                                Meets(m_backgroundItem.ClaimedRect(res), clip);
    for (int f = 0; f < m_styles.NumFonts(); ++f)
        withFont(f, [&] {
            for (CTreeItem* item = FirstVisibleItem(); item; item = NextVisibleItem(item))
                if (Meets(item->GetBox(), clip))
                    item->DrawCells(dc, none, m_styles, f);
            if (backgroundOver)
                m_backgroundItem.DrawCells(dc, none, m_styles, f);
        });
    // Edges follow all the interiors and text, so neither paints over them. The highlight belongs
    // to the screen: other output does not show the selection.
    for (CTreeItem* item = FirstVisibleItem(); item; item = NextVisibleItem(item)) {
        if (!Meets(item->GetBox(), clip))
            continue;
        if (screen && item->IsSelected())
            item->ToggleHighlight(dc, none, m_styles);
        item->DrawBorderEdge(dc, none, m_styles);
    }
    if (background) {
        // A last row that stretches runs on past the chart on the screen: its frame would cut it off.
        const CGrid* grid = m_styles.GetGrid(m_backgroundItem.GetGridStyle());
        const bool openBottom = screen && grid && grid->NumRows() > 0 &&
                                (grid->GetRowFlags(grid->NumRows() - 1) & CGrid::Stretchy);
        if (!openBottom && Meets(m_backgroundItem.ClaimedRect(res), clip))
            m_backgroundItem.DrawBorderEdge(dc, none, m_styles);
        // Must wait until the frame is drawn, since the frame follows the widened box.
        if (widened) {
            m_backgroundItem.SetColWidths(columns);
            ResizeBackground(m_backgroundItem.GetBox().TopLeft());
        }
    }
}

void CTreeChartWnd::wheelEvent(QWheelEvent* event)
{
    if (!(event->modifiers() & Qt::ShiftModifier)) {
        CChartWnd::wheelEvent(event);
        return;
    }
    // Shift+wheel over a box shows one level more (forward) or fewer of its branch, keeping it still.
    CTreeItem* item = DetectItem(ToLogical(ClientPixel(event->position())));
    if (!item)
        return;
    if (event->angleDelta().y() > 0)
        OpenBranch(item);
    else
        CloseBranch(item);
    // In a tree a new layout is enough, because CalculateAllItemSizes has measured closed branches
    // as well.
    PositionAllVisibleItems(item);
}

// Moves boxes that a page break would cut to the far side of it, first across, then down, and
// rebuilds the tree extents afterwards. It needs a finished layout and an up-to-date chart
// rectangle. Without usable page sizes it changes nothing.
void CTreeChartWnd::AdjustForPageBreaks()
{
    const int res = m_styles.GetResolution();
    const int w1 = MulDiv(m_firstPageWidth, res, 1440);
    const int w = MulDiv(m_pageWidth, res, 1440);
    const int h1 = MulDiv(m_firstPageHeight, res, 1440);
    const int h = MulDiv(m_pageHeight, res, 1440);
    if (w1 <= 0 || w <= 0 || h1 <= 0 || h <= 0)
        return;
    // The space left between a break and the box moved past it, a tenth of an inch: 144 / 10 = 14
    // units.
    const int gap = res / 10;
    std::vector<CTreeItem*> items;
    for (CTreeItem* item = FirstVisibleItem(); item; item = NextVisibleItem(item))
        items.push_back(item);
    // A listed box without children claims its stem too.
    auto claimed = [res](const CTreeItem& item) {
        CChartRect r = item.ClaimedRect(res);
        if (item.IsListed() && !item.HasChildren())
            r.Unite(item.GetConnectSpacedExtent());
        return r;
    };
    auto listedLeaf = [](const CTreeItem& item) { return item.IsListed() && !item.HasChildren(); };
    // Whether some member of item's run of listed siblings reaches past x.
    auto runReaches = [&claimed](const CTreeItem& item, int x) {
        // Steps back to the first sibling with the same list mode, then tests the run from there,
        // so the answer is the same for each of its members.
        const CTreeItem* first = &item;
        while (first->GetPrevSib() && first->GetPrevSib()->GetListMode() == item.GetListMode())
            first = first->GetPrevSib();
        for (const CTreeItem* m = first; m && m->GetListMode() == item.GetListMode(); m = m->GetNextSib())
            if (claimed(*m).right > x)
                return true;
        return false;
    };
    // Copied once: the breaks are counted from this left and top however far the boxes move.
    const CChartRect chart = View().GetChartRect();
    // Each break moves boxes by less than a page, so the breaks overtake the chart.
    for (long long x = static_cast<long long>(chart.left) + w1; x < INT_MAX; x += w) {
        const int bx = int(x);
        if (std::none_of(items.begin(), items.end(),
                         [&](const CTreeItem* i) { return claimed(*i).right > bx; }))
            break;
        // Largest distance by which a cut box starts before the break. With a break at 1000, boxes
        // at 960 to 1100 and 900 to 1050 give 100, so with a gap of 14 both move by 114, to 1074
        // and 1014. A box as wide as a page less the gap, or wider, is left out: it would not fit
        // behind the break.
        int overlap = 0;
        for (const CTreeItem* item : items) {
            const CChartRect r = claimed(*item);
            if (r.left < bx && r.right > bx && r.Width() < w - gap)
                overlap = std::max(overlap, bx - r.left);
        }
        if (overlap <= 0)
            continue;
        for (CTreeItem* item : items) {
            const CChartRect r = claimed(*item);
            const bool straddles = r.left < bx && r.right > bx && r.Width() < w - gap;
            // A box that ends before the break but starts within the overlap goes along too, if
            // its parent lies past the break or its list run reaches over it; otherwise it would
            // be left behind by the boxes it belongs with. The parent's box is read as it stands,
            // including a shift already made in this loop.
            const bool beforeNear = r.right <= bx && r.left >= bx - overlap &&
                                    ((item->GetParent() && item->GetParent()->GetBox().left > bx) ||
                                     (item->IsListed() && runReaches(*item, bx)));
            if (r.left >= bx || straddles || beforeNear)
                item->Shift({overlap + gap, 0});
        }
    }
    for (long long y = static_cast<long long>(chart.top) + h1; y < INT_MAX; y += h) {
        const int by = int(y);
        if (std::none_of(items.begin(), items.end(),
                         [&](const CTreeItem* i) { return claimed(*i).bottom > by; }))
            break;
        int overlap = 0;
        for (const CTreeItem* item : items) {
            const CChartRect r = claimed(*item);
            if (r.top < by && r.bottom > by && r.Height() < h - gap)
                overlap = std::max(overlap, by - r.top);
        }
        if (overlap <= 0)
            continue;
        // Siblings already moved along with a cut leaf in this pass. They are skipped when their
        // own turn comes, as they would otherwise move twice.
        std::vector<const CTreeItem*> moved;
        for (CTreeItem* item : items) {
            if (std::find(moved.begin(), moved.end(), item) != moved.end())
                continue;
            const CChartRect r = claimed(*item);
            if (r.top >= by) {
                const CTreeItem* parent = item->GetParent();
                // A listed leaf below the break moves with the rest only if its parent reaches
                // past the break. Otherwise it stays, unless it follows a cut leaf and is moved
                // with that one.
                if (!listedLeaf(*item) || (parent && parent->GetBox().bottom > by))
                    item->Shift({0, overlap + gap});
            } else if (r.bottom > by && r.Height() < h - gap) {
                if (!listedLeaf(*item)) {
                    item->Shift({0, overlap + gap});
                    continue;
                }
                // A list keeps together: the cut box and the leaves after it start on the next page.
                const int by2 = by + gap - r.top;
                // The leaf moves just far enough to start one gap after the break: from 960 with a
                // break at 1000 and a gap of 14 it moves by 54, to 1014, whatever the overlap of
                // other boxes. The leaves after it move by the same 54, which keeps their spacing;
                // the run ends at a sibling with children or another list mode.
                item->Shift({0, by2});
                for (CTreeItem* sib = item->GetNextSib();
                     sib && sib->GetListMode() == item->GetListMode() && !sib->HasChildren();
                     sib = sib->GetNextSib()) {
                    sib->Shift({0, by2});
                    moved.push_back(sib);
                }
            }
        }
    }
    // Tree extents follow the moved boxes, children before their parents.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        CTreeItem& item = **it;
        const CTreeItem* parent = item.GetParent();
        // Boxes at the top of what is shown: the root, the focus item and, when the root is not
        // shown, its children. They count with the bare box, the others with their connector space
        // as well.
        const bool own = &item == m_root.get() || &item == m_focus || (parent == m_root.get() && !m_showRoot);
        CChartRect extent = own ? item.GetBox() : item.GetConnectSpacedExtent();
        for (const CTreeItem* child = item.FindFirstChild(); child; child = child->FindNextSib())
            extent.Unite(child->GetTreeSpacedExtent());
        item.SetTreeSpacedExtent(extent);
    }
    // Keeps the origin, so the page breaks stay where the boxes were just cleared of them.
    UpdateChartRect(true);
}
