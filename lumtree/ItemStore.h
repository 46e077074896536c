#pragma once

#include "lumtree/HandleIndex.h"
#include "lumtree/LumTreeRecords.h"
#include "lumtree/LumTreeStyleRecords.h"
#include "lumtree/SharedValues.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// A box's four edges: top, left, bottom, right.
struct CLtEdges
{
    LumTreeEdgeFormat side[4];
};

// An item's fields compared and hashed by the ones a node shares (from
// heightGroup to collate): the record has padding, and fields (mask,
// handle, state, text, data) that a node does not share.
struct LtItemFieldsKey
{
    std::size_t operator()(const LumTreeItem* fields) const;
    bool operator()(const LumTreeItem* a, const LumTreeItem* b) const;
};

// What a node holds before anything sets its fields, border, edges or connector.
const LumTreeItem& DefaultItemFields();
const LumTreeBoxFormat& DefaultBoxFormat();
const CLtEdges& DefaultEdges();
const LumTreeConnector& DefaultConnector();

// One item of the chart: its place in the tree, its text and fields, and
// the formats set on it alone (border, four edges, connector, cell sizes).
// What most boxes share is held through the store, once for all of them,
// and the members are ordered to leave no padding: a chart keeps one node a
// task.
struct CLtNode {
    LumTreeHandle handle = 0; // 0: a deleted slot
    int parent = -1;          // slot; the virtual root for top-level items
    int firstChild = -1;
    int lastChild = -1;
    int prevSibling = -1;
    int nextSibling = -1;
    int childCount = 0;
    std::int32_t data = 0; // the item's own value (LTIF::DATA), apart from its shared fields

    QString text;
    // Every field but mask, item, state, text and data; shared, set through the store.
    const LumTreeItem* fields = &DefaultItemFields();
    const LumTreeBoxFormat* format = &DefaultBoxFormat();    // shared; set through the store
    const CLtEdges* edges = &DefaultEdges();                 // shared; set through the store
    const LumTreeConnector* connector = &DefaultConnector(); // shared; set through the store
    // Fixed cell sizes set by LTM_SETITEMBOX, null for none: few boxes have them.
    std::unique_ptr<std::vector<LumTreeItemBox>> cellSizes;

    std::int32_t stateBits = 0; // bits other than expanded and selected, kept as set
    int minWidth = 0;           // a frame's size set by LTM_ADJUSTFRAMERECT / LTM_GROWFRAME
    int minHeight = 0;
    LumTreePoint center; // network mode: where LTM_SETITEMPOS placed the box
    bool placed = false;
    bool collapsed = false;
    bool selected = false;
    bool showOnly = false;
};

// The tree of items with stable handles, the current item, the focused
// branch, the selection (in the order items were selected), the collapsed
// branches and the show-only set.
//
// Slots index the nodes; slot 0 is the virtual root whose children are the
// top-level items, slot 1 the chart-grid item, which lies outside the tree
// and survives "delete all". Handles are issued from a counter that never
// repeats a handle of the control's lifetime (short of 2^32 inserts) and
// never issues 0, LTI_ROOT, LTI_FIRST or LTI_LAST, so a stale handle
// never names a new item.
class CLtItemStore
{
public:
    static constexpr int kRootSlot = 0;
    static constexpr int kChartGridSlot = 1;

    CLtItemStore();

    // Inserts a node; returns its slot, -1 when parent or insertAfter is unknown.
    int Insert(LumTreeHandle parent, LumTreeHandle insertAfter);
    // Room for that many more nodes, so that filling a chart moves none.
    void Reserve(int more);
    void DeleteAll();
    // Deletes one item with its branch; false when the handle is unknown.
    bool Delete(LumTreeHandle handle);

    int SlotOf(LumTreeHandle handle) const; // -1 when unknown (0 and pseudo-handles included)
    LumTreeHandle HandleOf(int slot) const { return slot >= 0 ? m_nodes[static_cast<size_t>(slot)].handle : 0; }
    CLtNode& Node(int slot) { return m_nodes[static_cast<size_t>(slot)]; }
    const CLtNode& Node(int slot) const { return m_nodes[static_cast<size_t>(slot)]; }
    int SlotCount() const { return static_cast<int>(m_nodes.size()); }
    int ItemCount() const { return m_handles.Count() - 1; } // without the chart-grid item

    // Tree walks over every item (collapsed or not); -1 when none.
    int FirstTopLevel() const { return m_nodes[kRootSlot].firstChild; }
    int ParentOf(int slot) const; // -1 for a top-level item
    int NextPreOrder(int slot) const;
    int PrevPreOrder(int slot) const;
    int LastPreOrder() const;
    bool IsAncestorOf(int ancestor, int slot) const;

    // State bits as a get reports them; a set applies expanded and selected too.
    std::int32_t StateOf(int slot) const;
    void SetState(int slot, std::int32_t state);

    // Current item, focused branch (0 none), top item shown.
    LumTreeHandle current = 0;
    LumTreeHandle focusRoot = 0;
    bool showRoot = true;

    // Selection in selection order.
    void Select(int slot, bool on);
    void ClearSelection();
    const std::vector<LumTreeHandle>& Selection() const { return m_selection; }

    // A node's fields, as a get reports them (its data included); a set
    // copies the masked fields and answers what they affect (bit 0 size,
    // bit 1 layout).
    LumTreeItem FieldsOf(int slot) const;
    int SetFields(int slot, const LumTreeItem& from, std::uint32_t mask);

    // A node's border, edges and connector, kept once for all nodes that share them.
    void SetFormat(int slot, const LumTreeBoxFormat& format) { Node(slot).format = m_formats.Intern(format); }
    void SetEdges(int slot, const CLtEdges& edges) { Node(slot).edges = m_edges.Intern(edges); }
    void SetConnector(int slot, const LumTreeConnector& connector)
    {
        Node(slot).connector = m_connectors.Intern(connector);
    }

    // Show-only set; an empty list ends the restriction.
    void SetShowOnly(const LumTreeHandle* items, int count);
    bool ShowOnlyActive() const { return m_showOnlyActive; }
    // Whether a box is kept out of sight by the show-only set.
    bool HiddenByShowOnly(int slot) const { return m_showOnlyActive && !Node(slot).showOnly; }
    // An expanded branch shows every box below it again: the restriction
    // ends once nothing is kept out any more.
    void ShowBranch(int slot);

private:
    void Unlink(int slot);
    void LinkAfter(int slot, int parent, int after); // after -1: first child
    LumTreeHandle NextHandle();
    void ResetNode(int slot);

    // Before the nodes, which point into them.
    CLtSharedValues<LumTreeItem, LtItemFieldsKey> m_fields;
    CLtSharedValues<LumTreeBoxFormat> m_formats;
    CLtSharedValues<CLtEdges> m_edges;
    CLtSharedValues<LumTreeConnector> m_connectors;
    std::vector<CLtNode> m_nodes;
    CLtHandleIndex m_handles;
    std::vector<LumTreeHandle> m_selection;
    LumTreeHandle m_lastHandle = 0;
    bool m_showOnlyActive = false;
};
