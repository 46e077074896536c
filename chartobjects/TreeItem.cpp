/*
 * Keeps chart items in a tree of raw links and walks, hides, connects and hit-tests them. An item
 * points to its parent, its neighbours and its first and last child, and deletes its children when
 * it dies, so moving an item means Unlink first and new links second. Items of a tree can share
 * one borrowed recursive mutex, which SetLock hands down whenever a branch is attached. There are
 * two walking orders: NextInBranch reaches hidden and closed-off items too, while FindNext and
 * FindPrev follow what is shown. Load rebuilds a tree from an archive once CheckStoredTree has
 * accepted its links.
 */
#include "chartobjects/TreeItem.h"

#include "chartobjects/StyleSet.h"

#include <QRecursiveMutex>

#include <string>
#include <vector>

const CChartClass CTreeItem::classRecord = {"CTreeItem", 0x80000000, &CItem::classRecord,
                                            [] { return static_cast<CChartObject*>(new CTreeItem); }};

namespace {

// Holds the tree's mutex for a scope. Unlock reads the item's lock pointer again at the end, so
// guard an item whose lock stays the same meanwhile: AddChild guards the new parent and LinkAfter
// the sibling, not the item being moved.
class TreeLock
{
public:
    explicit TreeLock(const CTreeItem& item) : m_item(item) { m_item.Lock(); }
    ~TreeLock() { m_item.Unlock(); }
    TreeLock(const TreeLock&) = delete;
    TreeLock& operator=(const TreeLock&) = delete;

private:
    const CTreeItem& m_item;
};

// The next item of branch's subtree in pre-order after item, or none.
CTreeItem* NextInBranch(const CTreeItem* item, const CTreeItem* branch)
{
    if (item->GetFirstChild())
        return item->GetFirstChild();
    // The climb stops at branch, so the siblings of branch are not returned, and for a childless
    // branch the loop does not even start. With a null branch, as TrueNext passes, it runs on past
    // the topmost item and takes in siblings at root level.
    while (item && item != branch) {
        if (item->GetNextSib())
            return item->GetNextSib();
        item = item->GetParent();
    }
    return nullptr;
}

// Whether item lies on the parent chain of below; only an item with children
// can, which spares the walk when a fresh item is attached.
bool IsAncestorLink(const CTreeItem* item, const CTreeItem* below)
{
    return item->HasChildren() && below->IsDescendant(item);
}

} // namespace

// The mutex is borrowed: nothing here deletes it, so it must outlive the items that hold it.
CTreeItem::CTreeItem(const char* text, QRecursiveMutex* lock) : CItem(text), m_lock(lock) {}

CTreeItem::~CTreeItem()
{
    // Detaching first means that the parent and the neighbours no longer point here, so an item
    // may be deleted without being removed from its parent beforehand.
    Unlink();
    DeleteChildren();
}

const CChartClass* CTreeItem::GetRuntimeClass() const
{
    return &classRecord;
}

void CTreeItem::Lock() const
{
    // A tree without a mutex simply goes unlocked. The mutex has to be recursive because guarded
    // methods nest, as when OpenItem calls CloseItem on its children.
    if (m_lock)
        m_lock->lock();
}

void CTreeItem::Unlock() const
{
    if (m_lock)
        m_lock->unlock();
}

CTreeItem* CTreeItem::CreateChild(const char* text)
{
    // The new item belongs to the tree once it is linked; the returned pointer is for use, not for
    // deleting as a separate object.
    auto* item = new CTreeItem(text, m_lock);
    AddChild(item, false);
    return item;
}

CTreeItem* CTreeItem::CreateSib(const char* text)
{
    auto* item = new CTreeItem(text, m_lock);
    item->LinkAfter(this);
    return item;
}

void CTreeItem::AppendChild(CTreeItem* item)
{
    // Overwrites the item's old links without a look at them and takes no lock, so the caller must
    // have unlinked the item and hold the mutex, as AddChild does.
    item->m_parent = this;
    item->m_prev = m_lastChild;
    item->m_next = nullptr;
    if (m_lastChild)
        m_lastChild->m_next = item;
    else
        m_firstChild = item;
    m_lastChild = item;
}

void CTreeItem::PrependChild(CTreeItem* item)
{
    item->m_parent = this;
    item->m_next = m_firstChild;
    item->m_prev = nullptr;
    if (m_firstChild)
        m_firstChild->m_prev = item;
    else
        m_lastChild = item;
    m_firstChild = item;
}

void CTreeItem::AddChild(CTreeItem* item, bool first)
{
    // Attaching an item below itself would make a cycle that nothing frees.
    if (!item || item == this || IsAncestorLink(item, this))
        return;
    TreeLock guard(*this);
    // Must come before the new links are written: it repairs the old neighbours, and it also
    // allows a child of this very parent to be moved to the other end.
    item->Unlink();
    if (first)
        PrependChild(item);
    else
        AppendChild(item);
    // Unlink cleared the item's lock, and the branch below it may come from another tree, so the
    // whole branch takes over this tree's mutex.
    item->SetLock(m_lock);
}

void CTreeItem::AddChildAfter(CTreeItem* item, CTreeItem* other)
{
    // If other is not a child of this item it gives no position, and the new item goes to the end;
    // AddChildBefore falls back to the front instead.
    if (other && other->m_parent == this)
        item->LinkAfter(other);
    else
        AddChild(item, false);
}

void CTreeItem::AddChildBefore(CTreeItem* item, CTreeItem* other)
{
    if (other && other->m_parent == this)
        item->LinkBefore(other);
    else
        AddChild(item, true);
}

void CTreeItem::LinkAfter(CTreeItem* other)
{
    if (!other || other == this || IsAncestorLink(this, other))
        return;
    TreeLock guard(*other);
    // Has to precede the reading of other's links. If this item already follows other,
    // other->m_next would still be this item, and it would end up linked to itself.
    Unlink();
    m_parent = other->m_parent;
    m_prev = other;
    m_next = other->m_next;
    // With no next sibling this item is the new last child. At root level there is no parent and
    // so no end pointer to move.
    if (m_next)
        m_next->m_prev = this;
    else if (m_parent)
        m_parent->m_lastChild = this;
    other->m_next = this;
    SetLock(other->m_lock);
}

void CTreeItem::LinkBefore(CTreeItem* other)
{
    if (!other || other == this || IsAncestorLink(this, other))
        return;
    TreeLock guard(*other);
    Unlink();
    m_parent = other->m_parent;
    m_next = other;
    m_prev = other->m_prev;
    if (m_prev)
        m_prev->m_next = this;
    else if (m_parent)
        m_parent->m_firstChild = this;
    other->m_prev = this;
    SetLock(other->m_lock);
}

void CTreeItem::Unlink()
{
    if (!m_parent && !m_prev && !m_next) {
        m_lock = nullptr;
        return;
    }
    // The item gives up its lock here: hold the mutex itself, not through the item.
    QRecursiveMutex* held = m_lock;
    if (held)
        held->lock();
    // The neighbours are joined past this item; at an end of the list the parent's end pointer
    // moves instead. For an only child both ends become null.
    if (m_prev)
        m_prev->m_next = m_next;
    else if (m_parent && m_parent->m_firstChild == this)
        m_parent->m_firstChild = m_next;
    if (m_next)
        m_next->m_prev = m_prev;
    else if (m_parent && m_parent->m_lastChild == this)
        m_parent->m_lastChild = m_prev;
    m_prev = m_next = m_parent = nullptr;
    m_lock = nullptr;
    if (held)
        held->unlock();
}

void CTreeItem::RemoveChild(CTreeItem* item)
{
    if (IsParent(item))
        item->Unlink();
}

void CTreeItem::DeleteChildren()
{
    TreeLock guard(*this);
    // Deepest first, walking back up: no recursion however deep the tree.
    CTreeItem* item = m_firstChild;
    while (item) {
        if (item->m_firstChild) {
            item = item->m_firstChild;
            continue;
        }
        CTreeItem* parent = item->m_parent;
        // The guard above already holds the mutex, so the destructor of the item need not take it
        // again.
        item->m_lock = nullptr;
        delete item;
        // The destructor has unlinked the item, so the parent's first child is now its next
        // sibling. If A below this item has children B and C, the order is B, back to A, C, back
        // to A, and then A itself, childless by now.
        item = parent == this ? m_firstChild : parent;
    }
}

void CTreeItem::SetLock(QRecursiveMutex* lock)
{
    for (CTreeItem* item = this; item; item = NextInBranch(item, this))
        item->m_lock = lock;
}

void CTreeItem::SetSelectStateBranch(bool on)
{
    TreeLock guard(*this);
    for (CTreeItem* item = this; item; item = NextInBranch(item, this))
        item->SetSelectState(on);
}

void CTreeItem::HideSiblings(bool hide)
{
    // Goes by the sibling links and not by the parent's list, so it also works for items at root
    // level, which have no parent.
    const CTreeItem* first = this;
    while (first->m_prev)
        first = first->m_prev;
    for (CTreeItem* sib = const_cast<CTreeItem*>(first); sib; sib = sib->m_next)
        if (sib != this)
            sib->SetHiddenState(hide);
}

void CTreeItem::SetNonBranchHidden(bool hide)
{
    TreeLock guard(*this);
    // Hiding the siblings at each level up to the root leaves this branch and its line of
    // ancestors. Their own hidden flags are not touched, so an ancestor hidden before stays
    // hidden.
    for (CTreeItem* item = this; item; item = item->m_parent)
        item->HideSiblings(hide);
}

int CTreeItem::OpenItem(bool closeChildren)
{
    if (!HasChildren())
        return 0;
    TreeLock guard(*this);
    SetOpenState(true);
    for (CTreeItem* child = m_firstChild; child; child = child->m_next) {
        child->SetHiddenState(false);
        // Closing each child as well leaves exactly one level showing below this item, whatever
        // was open further down.
        if (closeChildren)
            child->CloseItem();
    }
    return 1;
}

int CTreeItem::CloseItem()
{
    if (!HasChildren())
        return 0;
    TreeLock guard(*this);
    SetOpenState(false);
    // The children keep their hidden flags; the open flag alone cuts them off. Shrinking both
    // extents to the box keeps FindItem from searching this branch where the children used to be,
    // without waiting for a new layout.
    m_treeExtent = GetBox();
    m_connectExtent = GetBox();
    return 1;
}

void CTreeItem::OpenChildren(bool force)
{
    TreeLock guard(*this);
    for (CTreeItem* item = this; item; item = NextInBranch(item, this)) {
        // A leaf is left alone unless force is set, and then it counts as open as soon as it gets
        // children. The starting item's own hidden flag stays as it is.
        if (item->HasChildren() || force)
            item->SetOpenState(true);
        if (item != this)
            item->SetHiddenState(false);
    }
}

void CTreeItem::CloseChildren(bool force)
{
    TreeLock guard(*this);
    for (CTreeItem* item = this; item; item = NextInBranch(item, this))
        if (item->HasChildren() || force)
            item->SetOpenState(false);
}

CTreeItem* CTreeItem::GetRoot()
{
    CTreeItem* item = this;
    while (item->m_parent)
        item = item->m_parent;
    return item;
}

int CTreeItem::GetLevel() const
{
    int level = 0;
    for (const CTreeItem* item = m_parent; item; item = item->m_parent)
        ++level;
    return level;
}

int CTreeItem::GetNChildren() const
{
    TreeLock guard(*this);
    int n = 0;
    for (const CTreeItem* child = m_firstChild; child; child = child->m_next)
        ++n;
    return n;
}

int CTreeItem::GetNDescendants() const
{
    TreeLock guard(*this);
    int n = 0;
    // Starts at the item after this one, so the item itself is not counted; hidden descendants
    // are.
    for (const CTreeItem* item = NextInBranch(this, this); item; item = NextInBranch(item, this))
        ++n;
    return n;
}

bool CTreeItem::IsDescendant(const CTreeItem* item) const
{
    if (!item)
        return false;
    // Starts at the parent, so an item is not its own descendant.
    for (const CTreeItem* p = m_parent; p; p = p->m_parent)
        if (p == item)
            return true;
    return false;
}

CTreeItem* CTreeItem::FindFirstChild() const
{
    // Children count as shown when this item is itself visible and open; FindFirstNonHiddenChild
    // leaves out the test for open.
    if (IsHidden() || !IsOpen())
        return nullptr;
    return FindFirstNonHiddenChild();
}

CTreeItem* CTreeItem::FindFirstNonHiddenChild() const
{
    if (IsHidden())
        return nullptr;
    for (CTreeItem* child = m_firstChild; child; child = child->m_next)
        if (!child->IsHidden())
            return child;
    return nullptr;
}

CTreeItem* CTreeItem::FindFirstHiddenChild() const
{
    if (IsHidden())
        return nullptr;
    for (CTreeItem* child = m_firstChild; child; child = child->m_next)
        if (child->IsHidden())
            return child;
    return nullptr;
}

CTreeItem* CTreeItem::FindNextSib() const
{
    for (CTreeItem* sib = m_next; sib; sib = sib->m_next)
        if (!sib->IsHidden())
            return sib;
    return nullptr;
}

CTreeItem* CTreeItem::FindPrevSib() const
{
    for (CTreeItem* sib = m_prev; sib; sib = sib->m_prev)
        if (!sib->IsHidden())
            return sib;
    return nullptr;
}

CTreeItem* CTreeItem::FindNext(const CTreeItem* item)
{
    if (!item)
        return nullptr;
    // Pre-order over what is shown: down into an open item first, otherwise past its whole branch.
    // A hidden item's children are passed over with it.
    if (item->IsOpen() && !item->IsHidden())
        if (CTreeItem* child = item->FindFirstNonHiddenChild())
            return child;
    return item->FindNextAfterBranch();
}

CTreeItem* CTreeItem::FindNextAfterBranch() const
{
    for (const CTreeItem* item = this; item; item = item->m_parent)
        if (CTreeItem* sib = item->FindNextSib())
            return sib;
    return nullptr;
}

CTreeItem* CTreeItem::FindPrev(const CTreeItem* item, const CTreeItem* stop, bool inclusive)
{
    while (item) {
        if (CTreeItem* prev = item->FindPrevSib()) {
            // The item shown just before is the last one of the previous sibling's branch. If that
            // sibling is open with children C and D, and D is hidden, the walk steps back from D
            // to C and goes on down from C.
            while (prev->IsOpen()) {
                CTreeItem* last = prev->m_lastChild;
                while (last && last->IsHidden())
                    last = last->m_prev;
                if (!last)
                    break;
                prev = last;
            }
            return prev;
        }
        CTreeItem* parent = item->m_parent;
        // The walk ends at the root, or below stop unless inclusive allows stop itself as the
        // answer. A hidden parent is no answer either, and the search goes on from there.
        if (!parent || (parent == stop && !inclusive))
            return nullptr;
        if (!parent->IsHidden())
            return parent;
        item = parent;
    }
    return nullptr;
}

CTreeItem* CTreeItem::TrueNext(const CTreeItem* item)
{
    return item ? NextInBranch(item, nullptr) : nullptr;
}

CTreeItem* CTreeItem::FindFirst(CTreeItem* item, bool inclusive)
{
    if (item && inclusive && !item->IsHidden())
        return item;
    return FindNext(item);
}

CTreeItem* CTreeItem::FindLast(CTreeItem* item)
{
    CTreeItem* last = item;
    // Runs to the end of the whole shown order, not of item's branch, because FindNext climbs
    // beyond it. With nothing after item, item itself is returned.
    for (CTreeItem* next = FindNext(item); next; next = FindNext(next))
        last = next;
    return last;
}

CTreeItem* CTreeItem::FindPos(int n, CTreeItem* item, bool inclusive)
{
    CTreeItem* found = FindFirst(item, inclusive);
    for (int i = 0; i < n && found; ++i)
        found = FindNext(found);
    // Positions count from 0, so 0 gives the first item found; a negative n or one past the end
    // gives none. GetItemPos is the reverse, with -1 for an item the walk does not meet.
    return n < 0 ? nullptr : found;
}

int CTreeItem::GetItemPos(CTreeItem* item, bool inclusive) const
{
    int pos = 0;
    for (CTreeItem* found = FindFirst(item, inclusive); found; found = FindNext(found), ++pos)
        if (found == this)
            return pos;
    return -1;
}

void CTreeItem::FindCollapseableDescendants(bool open, std::vector<CTreeItem*>& list)
{
    list.clear();
    int deepest = -1;
    // The first item shown after this branch bounds the walk; when there is none, the walk ends by
    // itself.
    const CTreeItem* end = FindNextAfterBranch();
    for (CTreeItem* item = this; item && item != end; item = FindNext(item)) {
        if (!item->HasChildren() || item->IsOpen() != open)
            continue;
        const int level = item->GetLevel();
        // A deeper match throws away the shallower ones, so the list ends up with one level.
        // Matches at levels 1, 2, 2 and 1 leave the two at level 2.
        if (level > deepest) {
            list.clear();
            deepest = level;
        }
        if (level == deepest)
            list.push_back(item);
    }
}

int CTreeItem::GetChildAbsStem(int resolution) const
{
    // Zero or more is a length in twips, 1440 to the inch: 720 at a resolution of 96 gives 48.
    if (m_childStem >= 0)
        return MulDiv(m_childStem, resolution, 1440);
    // A negative value is a percentage of the margin to the subordinates. With a margin of 720 at
    // 96, which is 48, a stem of -50 gives 48 * -50 / -100 = 24.
    return MulDiv(m_marginToSubords, resolution, 1440) * m_childStem / -100;
}

CChartPoint CTreeItem::ConPoint(ConnectionPoint code, TreeOrientation orientation) const
{
    const CChartRect& r = GetAlignmentRect();
    const CChartPoint centre = r.Centre();
    if (code == ConnectionPoint::Centre || !IsTreeOrientation(orientation))
        return centre;
    if (GrowsVertically(orientation)) {
        // When the tree grows vertically the points slide along the box's width at mid-height. For
        // a box from 100 to 300 the tenth is 20, so the codes give 100, 120, 280 and 299.
        // Otherwise they slide along its height in the same way.
        const int tenth = MulDiv(r.Width(), 10, 100);
        switch (code) {
        case ConnectionPoint::NearEdge:
            return {r.left, centre.y};
        case ConnectionPoint::NearTenth:
            return {r.left + tenth, centre.y};
        case ConnectionPoint::FarTenth:
            return {r.right - tenth, centre.y};
        case ConnectionPoint::FarEdge:
            return {r.right - 1, centre.y};
        default:
            return centre;
        }
    }
    const int tenth = MulDiv(r.Height(), 10, 100);
    switch (code) {
    case ConnectionPoint::NearEdge:
        return {centre.x, r.top};
    case ConnectionPoint::NearTenth:
        return {centre.x, r.top + tenth};
    case ConnectionPoint::FarTenth:
        return {centre.x, r.bottom - tenth};
    case ConnectionPoint::FarEdge:
        return {centre.x, r.bottom - 1};
    default:
        return centre;
    }
}

void CTreeItem::BoxSizeSet(const CStyleSet& styleSet)
{
    CItem::BoxSizeSet(styleSet);
    const TreeOrientation orientation = styleSet.GetOrientation();
    // The points are stored as coordinates and not as codes, so they must be worked out again
    // whenever the box size or the orientation changes.
    m_connectIn = ConPoint(m_codeIn, orientation);
    m_connectOut = m_codeOut == m_codeIn ? m_connectIn : ConPoint(m_codeOut, orientation);
}

void CTreeItem::Shift(CChartPoint by)
{
    CItem::Shift(by);
    // Extents and connection points are absolute, so they have to travel with the box; otherwise
    // hit-testing and connectors would still use the old place. Children are not moved here;
    // ShiftBranch does that, hidden ones included.
    m_treeExtent.Offset(by.x, by.y);
    m_connectExtent.Offset(by.x, by.y);
    m_connectIn = {m_connectIn.x + by.x, m_connectIn.y + by.y};
    m_connectOut = {m_connectOut.x + by.x, m_connectOut.y + by.y};
}

void CTreeItem::ShiftBranch(CChartPoint by)
{
    for (CTreeItem* item = this; item; item = NextInBranch(item, this))
        item->Shift(by);
}

void CTreeItem::DrawConnectors(CChartDC& dc, const CStyleSet& styleSet)
{
    DrawConnectors(dc, {}, styleSet);
}

void CTreeItem::DrawConnectors(CChartDC& dc, CChartPoint offset, const CStyleSet& styleSet)
{
    // FindFirstChild finds nothing for a closed or hidden item, so such an item draws no
    // connectors.
    if (m_alignP == TreeParentAlign::Surround || m_connector.GetPath() == CConnector::NoPath ||
        !FindFirstChild())
        return;
    ItemList children;
    int first[3];
    int last[3];
    SortChildren(children, first, last);
    const TreeOrientation orientation = styleSet.GetOrientation();
    // The bar runs along the connect-spaced extent's edge on the children's side.
    const CChartRect& c = m_connectExtent;
    const int stem = orientation == TreeOrientation::Down    ? c.bottom
                     : orientation == TreeOrientation::Up    ? c.top
                     : orientation == TreeOrientation::Right ? c.right
                                                             : c.left;
    m_connector.Draw(dc, offset, styleSet, orientation, m_connector.GetPath(), stem, {this}, children);
}

CTreeItem* CTreeItem::FindItem(CChartPoint point)
{
    // Extents prune the search, here and for each child below, so a box that sticks out of an
    // ancestor's tree-spaced extent is not found there.
    if (!m_treeExtent.Contains(point))
        return nullptr;
    // Depth first without recursion, so a tree of any depth is safe: each
    // level keeps the child to try next; a level whose children all missed
    // answers with its own box.
    struct Level
    {
        CTreeItem* item;
        CTreeItem* next;
    };
    std::vector<Level> levels{{this, FindFirstChild()}};
    while (!levels.empty()) {
        Level& level = levels.back();
        if (CTreeItem* child = level.next) {
            // Stored before the push_back below, which may move the vector's elements and leave
            // level dangling.
            level.next = child->FindNextSib();
            if (child->m_treeExtent.Contains(point))
                levels.push_back({child, child->FindFirstChild()});
            continue;
        }
        CTreeItem* item = level.item;
        levels.pop_back();
        // Tested after the children, so where boxes overlap the deeper item wins. A miss returns
        // to the parent's level, which goes on with the next sibling.
        if (item->GetBox().Contains(point))
            return item;
    }
    return nullptr;
}

CChartObject* CTreeItem::StoredReference(int i) const
{
    // The order of the links is a contract: SetStoredReference and the Link enumeration in
    // CheckStoredTree use the same indices, so change all three together.
    CTreeItem* const links[] = {m_prev, m_next, m_parent, m_firstChild, m_lastChild};
    return i >= 0 && i < 5 ? links[i] : nullptr;
}

void CTreeItem::SetStoredReference(int i, CChartObject* obj)
{
    // The archive reads references as tree items only.
    auto* item = static_cast<CTreeItem*>(obj);
    CTreeItem** const links[] = {&m_prev, &m_next, &m_parent, &m_firstChild, &m_lastChild};
    // Writes one side of a link and leaves the other end alone, so the links agree only if the
    // archive's references do, which is what CheckStoredTree makes sure of.
    if (i >= 0 && i < 5)
        *links[i] = item;
}

namespace {

// Why a read archive's items do not form one tree whose links agree both
// ways, or empty when they do. Asked before any item is made.
std::string CheckStoredTree(const CChartArchiveImage& image)
{
    enum Link { Prev, Next, Parent, First, Last };
    constexpr std::uint32_t none = CChartArchiveImage::none;
    const std::uint32_t count = image.ObjectCount();
    std::uint32_t root = 0;
    for (std::uint32_t steps = 0; image.Reference(root, Parent) != none; ++steps) {
        // A chain of parents without a cycle has fewer steps than there are objects, so a longer
        // one must have come round to itself.
        if (steps > count)
            return "The chart archive's tree is its own ancestor.";
        root = image.Reference(root, Parent);
    }
    if (image.Reference(root, Prev) != none || image.Reference(root, Next) != none)
        return "The chart archive holds more than one tree.";
    std::vector<bool> seen(count);
    seen[root] = true;
    std::uint32_t seenCount = 1;
    std::vector<std::uint32_t> pending{root};
    while (!pending.empty()) {
        const std::uint32_t parent = pending.back();
        pending.pop_back();
        std::uint32_t prev = none;
        for (std::uint32_t child = image.Reference(parent, First); child != none;
             child = image.Reference(child, Next)) {
            // Each child must name the parent it was reached from and the sibling before it, and
            // must be new, so no item is taken twice and the walk is bounded by the object count.
            if (image.Reference(child, Parent) != parent || image.Reference(child, Prev) != prev ||
                seen[child])
                return "The chart archive's tree links do not agree.";
            seen[child] = true;
            ++seenCount;
            pending.push_back(child);
            prev = child;
        }
        // For a parent without children prev is still none, so its last child must be none as
        // well.
        if (image.Reference(parent, Last) != prev)
            return "The chart archive's tree links do not agree.";
    }
    // Items that the walk from the root did not reach would belong to no parent, and deleting the
    // root would not free them.
    if (seenCount != count)
        return "The chart archive holds items outside its tree.";
    return {};
}

} // namespace

CTreeItem::LoadResult CTreeItem::Load(const QByteArray& bytes)
{
    LoadResult result;
    CChartLoadResult loaded = LoadChartObjects(bytes, &classRecord, CheckStoredTree);
    if (!loaded.ok) {
        result.message = loaded.message;
        return result;
    }
    // The links were checked before the items were made: the way up ends.
    CTreeItem* root = static_cast<CTreeItem*>(loaded.objects.front());
    // The first object need not be the root, so the climb finds the item whose deletion frees the
    // whole tree.
    while (root->GetParent())
        root = root->GetParent();
    // Points into the tree that result.root owns, so it is valid no longer than that tree.
    result.stored = static_cast<CTreeItem*>(loaded.objects.front());
    result.root.reset(root);
    return result;
}
