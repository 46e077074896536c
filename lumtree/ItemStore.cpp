/*
 * Keeps the item tree as a vector of nodes linked by slot number, with a handle index and a
 * selection list beside it. Insert appends a node and LinkAfter joins it to its siblings; Delete
 * unlinks a branch and blanks its slots, so the other slots keep their numbers until DeleteAll.
 * SetFields never writes to a shared record but points the node at another one. A node's selected
 * flag and its place in the selection list must change together, as Select and Delete rely on it.
 */
#include "lumtree/ItemStore.h"

#include "lumtree/ItemFields.h"
#include "lumtree/LumTreeMessages.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <string_view>

namespace {

bool IsPseudoHandle(LumTreeHandle handle)
{
    return handle == 0 || handle == LTI_ROOT || handle == LTI_FIRST || handle == LTI_LAST;
}

// The fields a node shares run from heightGroup to collate without a gap;
// the reserved ones among them are 0 in every record, as nothing sets them.
static_assert(offsetof(LumTreeItem, collate) - offsetof(LumTreeItem, heightGroup) ==
                  17 * sizeof(std::int32_t),
              "the shared fields lie side by side");

std::string_view SharedFieldBytes(const LumTreeItem& fields)
{
    // The view covers the record's own bytes without copying them, so the record must outlive it.
    constexpr std::size_t first = offsetof(LumTreeItem, heightGroup);
    constexpr std::size_t end = offsetof(LumTreeItem, collate) + sizeof(std::int32_t);
    return std::string_view(reinterpret_cast<const char*>(&fields) + first, end - first);
}

} // namespace

std::size_t LtItemFieldsKey::operator()(const LumTreeItem* fields) const
{
    return std::hash<std::string_view>()(SharedFieldBytes(*fields));
}

bool LtItemFieldsKey::operator()(const LumTreeItem* a, const LumTreeItem* b) const
{
    return SharedFieldBytes(*a) == SharedFieldBytes(*b);
}

const LumTreeItem& DefaultItemFields()
{
    // One object for all untouched nodes, built on first use, so its address can serve as a node's
    // initial pointer.
    static const LumTreeItem fields;
    return fields;
}

const LumTreeBoxFormat& DefaultBoxFormat()
{
    static const LumTreeBoxFormat format;
    return format;
}

const CLtEdges& DefaultEdges()
{
    static const CLtEdges edges;
    return edges;
}

const LumTreeConnector& DefaultConnector()
{
    static const LumTreeConnector connector;
    return connector;
}

CLtItemStore::CLtItemStore()
{
    // The virtual root and the chart-grid item exist from the start; every later item gets slot 2
    // or above.
    m_nodes.resize(2);
    m_handles.Insert(NextHandle(), kChartGridSlot);
    m_nodes[kChartGridSlot].handle = m_lastHandle;
    LumTreeItem grid;
    grid.collate = LTGM::NONE;
    SetFields(kChartGridSlot, grid, LTIF::COLLATE);
}

LumTreeItem CLtItemStore::FieldsOf(int slot) const
{
    const CLtNode& node = Node(slot);
    LumTreeItem fields = *node.fields;
    fields.data = node.data;
    return fields;
}

int CLtItemStore::SetFields(int slot, const LumTreeItem& from, std::uint32_t mask)
{
    // Works on a copy, since other nodes may point at the same record; the changed copy is then
    // interned and only this node's pointer moves.
    LumTreeItem fields = FieldsOf(slot);
    const int affected = CopyItemFields(from, fields, mask);
    CLtNode& node = Node(slot);
    node.data = fields.data;
    // The data is the node's own; what stays is what other nodes may share.
    fields.data = 0;
    node.fields = m_fields.Intern(fields);
    return affected;
}

LumTreeHandle CLtItemStore::NextHandle()
{
    // Contains matters once the counter has wrapped round: a handle still in use is passed over.
    do {
        ++m_lastHandle;
    } while (IsPseudoHandle(m_lastHandle) || m_handles.Contains(m_lastHandle));
    return m_lastHandle;
}

int CLtItemStore::SlotOf(LumTreeHandle handle) const
{
    if (IsPseudoHandle(handle))
        return -1;
    return m_handles.Find(handle);
}

void CLtItemStore::ResetNode(int slot)
{
    m_nodes[static_cast<size_t>(slot)] = CLtNode{};
}

int CLtItemStore::Insert(LumTreeHandle parent, LumTreeHandle insertAfter)
{
    // LTI_ROOT is a pseudo-handle that SlotOf would refuse, so it is mapped here. A parent of 0 is
    // refused.
    int parentSlot = parent == LTI_ROOT ? kRootSlot : SlotOf(parent);
    if (parentSlot < 0 || parentSlot == kChartGridSlot)
        return -1;
    // -1 stands for "before the first child". Inserting last under a parent without children ends
    // up with it too.
    int afterSlot = -1;
    if (insertAfter == LTI_LAST || insertAfter == 0) {
        afterSlot = m_nodes[static_cast<size_t>(parentSlot)].lastChild;
    } else if (insertAfter != LTI_FIRST) {
        afterSlot = SlotOf(insertAfter);
        // The item to insert after must be a child of this very parent.
        if (afterSlot < 0 || m_nodes[static_cast<size_t>(afterSlot)].parent != parentSlot)
            return -1;
    }
    // New nodes go at the end, and a deleted slot is not filled again.
    int slot = static_cast<int>(m_nodes.size());
    m_nodes.emplace_back();
    // Taken after the append, which may move the nodes; the parent and sibling are held as slots
    // and stay good.
    CLtNode& node = m_nodes.back();
    node.handle = NextHandle();
    m_handles.Insert(node.handle, slot);
    LinkAfter(slot, parentSlot, afterSlot);
    return slot;
}

void CLtItemStore::LinkAfter(int slot, int parent, int after)
{
    CLtNode& node = Node(slot);
    CLtNode& p = Node(parent);
    node.parent = parent;
    node.prevSibling = after;
    // Must be read before the previous sibling's link is turned to the new slot below, or the rest
    // of the row would be lost.
    node.nextSibling = after < 0 ? p.firstChild : Node(after).nextSibling;
    if (node.prevSibling >= 0)
        Node(node.prevSibling).nextSibling = slot;
    else
        p.firstChild = slot;
    if (node.nextSibling >= 0)
        Node(node.nextSibling).prevSibling = slot;
    else
        p.lastChild = slot;
    ++p.childCount;
}

void CLtItemStore::Unlink(int slot)
{
    CLtNode& node = Node(slot);
    CLtNode& p = Node(node.parent);
    if (node.prevSibling >= 0)
        Node(node.prevSibling).nextSibling = node.nextSibling;
    else
        p.firstChild = node.nextSibling;
    if (node.nextSibling >= 0)
        Node(node.nextSibling).prevSibling = node.prevSibling;
    else
        p.lastChild = node.prevSibling;
    --p.childCount;
    // The links to children stay, so a branch comes off in one piece.
    node.parent = node.prevSibling = node.nextSibling = -1;
}

void CLtItemStore::Reserve(int more)
{
    if (more <= 0)
        return;
    const std::size_t count = m_nodes.size() + static_cast<std::size_t>(more);
    m_nodes.reserve(count);
    m_handles.Reserve(static_cast<std::size_t>(more));
}

void CLtItemStore::DeleteAll()
{
    // Set aside so that clearing the vector does not take its handle, text and formats along.
    CLtNode chartGrid = std::move(m_nodes[kChartGridSlot]);
    m_nodes.clear();
    m_nodes.resize(2);
    m_nodes[kChartGridSlot] = std::move(chartGrid);
    // The handles issued from now on go to the index's array; the
    // chart-grid item's, older, beside it.
    m_handles.Reset(m_lastHandle + 1);
    m_handles.Insert(m_nodes[kChartGridSlot].handle, kChartGridSlot);
    m_selection.clear();
    current = 0;
    focusRoot = 0;
    m_showOnlyActive = false;
}

bool CLtItemStore::Delete(LumTreeHandle handle)
{
    int slot = SlotOf(handle);
    if (slot < 0 || slot == kChartGridSlot)
        return false;
    // Finds the first item after the branch, or -1 when the branch ends the tree.
    int end = NextPreOrder(slot);
    while (end >= 0 && IsAncestorOf(slot, end))
        end = NextPreOrder(end);
    // Collected before anything is reset, because ResetNode wipes the links that the walk follows.
    std::vector<int> branch;
    for (int s = slot; s >= 0 && s != end; s = NextPreOrder(s))
        branch.push_back(s);
    Unlink(slot);
    for (int s : branch) {
        LumTreeHandle h = Node(s).handle;
        m_handles.Erase(h);
        if (current == h)
            current = 0;
        if (focusRoot == h)
            focusRoot = 0;
        if (Node(s).selected)
            m_selection.erase(std::find(m_selection.begin(), m_selection.end(), h));
        // Leaves handle 0 and no links, so tree walks no longer come here.
        ResetNode(s);
    }
    return true;
}

int CLtItemStore::ParentOf(int slot) const
{
    int parent = Node(slot).parent;
    return parent == kRootSlot ? -1 : parent;
}

int CLtItemStore::NextPreOrder(int slot) const
{
    const CLtNode& node = Node(slot);
    if (node.firstChild >= 0)
        return node.firstChild;
    // Without children, the walk climbs until some level has a next sibling. In A with children B
    // and C, and D under B, the order is A, B, D, C: from D it climbs to B and takes C. The root
    // and the chart-grid item end the climb.
    for (int s = slot; s > kRootSlot && s != kChartGridSlot; s = Node(s).parent)
        if (Node(s).nextSibling >= 0)
            return Node(s).nextSibling;
    return -1;
}

int CLtItemStore::PrevPreOrder(int slot) const
{
    const CLtNode& node = Node(slot);
    if (node.prevSibling < 0)
        return ParentOf(slot);
    // The item before is the deepest last descendant of the previous sibling, or that sibling
    // itself when it has no children.
    int s = node.prevSibling;
    while (Node(s).lastChild >= 0)
        s = Node(s).lastChild;
    return s;
}

int CLtItemStore::LastPreOrder() const
{
    int s = m_nodes[kRootSlot].lastChild;
    if (s < 0)
        return -1;
    while (Node(s).lastChild >= 0)
        s = Node(s).lastChild;
    return s;
}

bool CLtItemStore::IsAncestorOf(int ancestor, int slot) const
{
    // Starts at the parent, so an item does not count as its own ancestor.
    for (int s = ParentOf(slot); s >= 0; s = ParentOf(s))
        if (s == ancestor)
            return true;
    return false;
}

std::int32_t CLtItemStore::StateOf(int slot) const
{
    const CLtNode& node = Node(slot);
    // These two bits come from the node's flags, not from the stored bits.
    std::int32_t state = node.stateBits & ~(LTIS::EXPANDED | LTIS::SELECTED);
    if (!node.collapsed)
        state |= LTIS::EXPANDED;
    if (node.selected)
        state |= LTIS::SELECTED;
    return state;
}

void CLtItemStore::SetState(int slot, std::int32_t state)
{
    CLtNode& node = Node(slot);
    node.stateBits = state & ~(LTIS::EXPANDED | LTIS::SELECTED);
    node.collapsed = (state & LTIS::EXPANDED) == 0;
    // Goes through Select so that the selection list follows the flag.
    Select(slot, (state & LTIS::SELECTED) != 0);
}

void CLtItemStore::Select(int slot, bool on)
{
    CLtNode& node = Node(slot);
    // Selecting twice must not list the handle twice, and the erase below needs the handle to be
    // there.
    if (node.selected == on)
        return;
    node.selected = on;
    if (on)
        m_selection.push_back(node.handle);
    else
        m_selection.erase(std::find(m_selection.begin(), m_selection.end(), node.handle));
}

void CLtItemStore::ClearSelection()
{
    for (LumTreeHandle h : m_selection)
        Node(SlotOf(h)).selected = false;
    m_selection.clear();
}

void CLtItemStore::ShowBranch(int slot)
{
    if (!m_showOnlyActive)
        return;
    // Marks what lies below the item, not the item itself.
    for (int s = NextPreOrder(slot); s >= 0 && IsAncestorOf(slot, s); s = NextPreOrder(s))
        Node(s).showOnly = true;
    // A single item still unmarked anywhere in the tree keeps the restriction going.
    for (int s = FirstTopLevel(); s >= 0; s = NextPreOrder(s))
        if (!Node(s).showOnly)
            return;
    m_showOnlyActive = false;
}

void CLtItemStore::SetShowOnly(const LumTreeHandle* items, int count)
{
    for (CLtNode& node : m_nodes)
        node.showOnly = false;
    m_showOnlyActive = false;
    if (items == nullptr || count <= 0)
        return;
    for (int i = 0; i < count; ++i) {
        int slot = SlotOf(items[i]);
        // Unknown handles and the chart-grid item are skipped; if nothing else is listed, the
        // restriction stays off and all boxes show.
        if (slot >= 0 && slot != kChartGridSlot) {
            Node(slot).showOnly = true;
            m_showOnlyActive = true;
        }
    }
}
