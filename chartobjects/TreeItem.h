#pragma once

// A node of the box tree: a box plus its links to parent, siblings and
// children, a state word (open, selected, focus, hidden, no-draw) and the
// placement parameters the tree layout reads. An item owns its children;
// destroying it unlinks it and then destroys its whole subtree (without
// recursing, so a tree thousands of levels deep is safe).
//
// The visible order is pre-order over open items skipping hidden ones: for a
// root R with children A (closed, with child A1) and B, FindNext goes
// R, A, B while TrueNext goes R, A, A1, B.
//
// When a tree carries a lock (a recursive mutex, not owned), linking,
// counting, open/close and serialising hold it.

#include "chartobjects/ChartArchive.h"
#include "chartobjects/ConnectionPoint.h"
#include "chartobjects/Connector.h"
#include "chartobjects/Item.h"
#include "chartobjects/TreeChildAlign.h"
#include "chartobjects/TreeListMode.h"
#include "chartobjects/TreeOrientation.h"
#include "chartobjects/TreeParentAlign.h"

#include <QByteArray>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QRecursiveMutex;

// An item's position category: the run among its siblings in which its
// parent's layout places it, FirstRun then SecondRun; a Free item is not
// moved by that layout (it moves with its parent's branch) and still gets
// its connector. A network diagram's background item reads the category
// as its use: none below BackgroundOverFirst, drawn over the boxes'
// interiors up to BackgroundOverLast, under everything from
// BackgroundUnderFirst to BackgroundUnderLast, none after.
enum class PositionCategory : std::int32_t {
    FirstRun = 0,
    SecondRun = 1,
    Free = 2,
    BackgroundOverFirst = 2,
    BackgroundOverLast = 3,
    BackgroundUnderFirst = 4,
    BackgroundUnderLast = 5,
};

class CTreeItem : public CItem
{
public:
    enum State : std::uint16_t {
        StateOpen = 1,
        StateSelected = 2,
        StateFocus = 4,
        StateHidden = 8,
        StateNoDraw = 16,
    };

    CTreeItem() = default;
    CTreeItem(const char* text, QRecursiveMutex* lock);
    ~CTreeItem() override;
    CTreeItem(const CTreeItem&) = delete;
    CTreeItem& operator=(const CTreeItem&) = delete;

    const CChartClass* GetRuntimeClass() const override;
    static const CChartClass classRecord;

    // Linking
    CTreeItem* CreateChild(const char* text);
    CTreeItem* CreateSib(const char* text);
    void AddChild(CTreeItem* item, bool first);
    void AddChildAfter(CTreeItem* item, CTreeItem* other);
    void AddChildBefore(CTreeItem* item, CTreeItem* other);
    void LinkAfter(CTreeItem* other);
    void LinkBefore(CTreeItem* other);
    void Unlink();
    void RemoveChild(CTreeItem* item);
    void DeleteChildren();
    void SetLock(QRecursiveMutex* lock);
    QRecursiveMutex* GetLock() const { return m_lock; }
    void Lock() const;
    void Unlock() const;

    // State
    std::uint16_t GetState() const { return m_state; }
    void SetOpenState(bool on) { SetBit(StateOpen, on); }
    void SetSelectState(bool on) { SetBit(StateSelected, on); }
    void SetFocusState(bool on) { SetBit(StateFocus, on); }
    void SetHiddenState(bool on) { SetBit(StateHidden, on); }
    void SetNoDraw(bool on)
    {
        if (on)
            m_state |= StateNoDraw;
    }
    bool IsOpen() const { return m_state & StateOpen; }
    bool IsSelected() const { return m_state & StateSelected; }
    bool HasFocus() const { return m_state & StateFocus; }
    bool IsHidden() const { return m_state & StateHidden; }
    bool IsNoDraw() const { return m_state & StateNoDraw; }
    void SetSelectStateBranch(bool on);
    void HideSiblings(bool hide);
    void SetNonBranchHidden(bool hide);

    // Open and close
    int OpenItem(bool closeChildren);
    int CloseItem();
    void OpenChildren(bool force);
    void CloseChildren(bool force);

    // Queries
    CTreeItem* GetParent() const { return m_parent; }
    CTreeItem* GetFirstChild() const { return m_firstChild; }
    CTreeItem* GetLastChild() const { return m_lastChild; }
    CTreeItem* GetNextSib() const { return m_next; }
    CTreeItem* GetPrevSib() const { return m_prev; }
    CTreeItem* GetRoot();
    int GetLevel() const;
    int GetNChildren() const;
    int GetNDescendants() const;
    bool HasChildren() const { return m_firstChild; }
    bool IsTerminal() const { return !m_firstChild; }
    bool HasParent() const { return m_parent; }
    bool IsParent(const CTreeItem* item) const { return item && item->m_parent == this; }
    bool IsLinked() const { return m_prev || m_next; }
    bool IsDescendant(const CTreeItem* item) const;
    bool IsAncestor(const CTreeItem* item) const { return item && item->IsDescendant(this); }
    bool HasVisibleChildren() const { return FindFirstChild(); }
    bool IsListed() const { return m_listMode != TreeListMode::Across; }

    // Traversal
    CTreeItem* FindFirstChild() const;
    CTreeItem* FindFirstNonHiddenChild() const;
    CTreeItem* FindFirstHiddenChild() const;
    CTreeItem* FindNextSib() const;
    CTreeItem* FindPrevSib() const;
    static CTreeItem* FindNext(const CTreeItem* item);
    static CTreeItem* FindPrev(const CTreeItem* item, const CTreeItem* stop, bool inclusive);
    static CTreeItem* TrueNext(const CTreeItem* item);
    CTreeItem* FindNextAfterBranch() const;
    static CTreeItem* FindFirst(CTreeItem* item, bool inclusive);
    static CTreeItem* FindLast(CTreeItem* item);
    static CTreeItem* FindPos(int n, CTreeItem* item, bool inclusive);
    int GetItemPos(CTreeItem* item, bool inclusive) const;
    void FindCollapseableDescendants(bool open, std::vector<CTreeItem*>& list);

    // Placement parameters (lengths in twips)
    PositionCategory GetPositionCategory() const { return m_positionCategory; }
    void SetPositionCategory(PositionCategory c) { m_positionCategory = c; }
    TreeListMode GetListMode() const { return m_listMode; }
    void SetListMode(TreeListMode m) { m_listMode = m; }
    TreeParentAlign GetAlignCodeP() const { return m_alignP; }
    void SetAlignCodeP(TreeParentAlign c) { m_alignP = c; }
    TreeChildAlign GetAlignCodeC() const { return m_alignC; }
    void SetAlignCodeC(TreeChildAlign c) { m_alignC = c; }
    // Whether the parent's connect-out point lines up with its children's
    // connect-in points rather than its box with their row.
    bool GetAlignConnectors() const { return m_alignConnectors; }
    void SetAlignConnectors(bool on) { m_alignConnectors = on; }
    ConnectionPoint GetConnectionCodeIn() const { return m_codeIn; }
    void SetConnectionCodeIn(ConnectionPoint c) { m_codeIn = c; }
    ConnectionPoint GetConnectionCodeOut() const { return m_codeOut; }
    void SetConnectionCodeOut(ConnectionPoint c) { m_codeOut = c; }
    int GetChildStem() const { return m_childStem; }
    void SetChildStem(int twips) { m_childStem = twips; }
    int GetMarginToSubords() const { return m_marginToSubords; }
    void SetMarginToSubords(int twips) { m_marginToSubords = twips; }
    int GetMarginBefore() const { return m_marginBefore; }
    void SetMarginBefore(int twips) { m_marginBefore = twips; }
    int GetMarginAlign() const { return m_marginAlign; }
    void SetMarginAlign(int twips) { m_marginAlign = twips; }
    int GetMarginToSubords(int resolution) const { return MulDiv(m_marginToSubords, resolution, 1440); }
    int GetMarginBefore(int resolution) const { return MulDiv(m_marginBefore, resolution, 1440); }
    int GetMarginAlign(int resolution) const { return MulDiv(m_marginAlign, resolution, 1440); }
    // A negative stem is that percentage of the margin to subordinates.
    int GetChildAbsStem(int resolution) const;

    // Placement results
    const CChartRect& GetTreeSpacedExtent() const { return m_treeExtent; }
    void SetTreeSpacedExtent(const CChartRect& r) { m_treeExtent = r; }
    const CChartRect& GetConnectSpacedExtent() const { return m_connectExtent; }
    void SetConnectSpacedExtent(const CChartRect& r) { m_connectExtent = r; }
    CChartPoint GetConnectIn() const { return m_connectIn; }
    void SetConnectIn(CChartPoint p) { m_connectIn = p; }
    CChartPoint GetConnectOut() const { return m_connectOut; }
    void SetConnectOut(CChartPoint p) { m_connectOut = p; }

    CConnector& GetConnector() { return m_connector; }
    const CConnector& GetConnector() const { return m_connector; }

    CChartPoint ConPoint(ConnectionPoint code, TreeOrientation orientation) const;
    // Sizes the box, then places the connect-in and connect-out points.
    void BoxSizeSet(const CStyleSet& styleSet) override;
    void Shift(CChartPoint by);
    void ShiftBranch(CChartPoint by);
    CTreeItem* FindItem(CChartPoint point);

    // Tree layout: places this item over its shown children, each child's
    // subtree being placed already (the window runs it bottom-up).
    using ItemList = std::vector<CTreeItem*>;
    // With remeasure a stretched or surrounding parent is first
    // measured afresh at its text's natural size, its fonts made for the
    // purpose and released again.
    void PlaceSubTree(CStyleSet& styleSet, bool remeasure);
    // The shown children in runs by position category; run k is [first[k], last[k]).
    void SortChildren(ItemList& list, int first[3], int last[3]) const;
    static void Squeeze(TreeOrientation kind, ItemList& list, int start, int end, int resolution);
    void GetSqueezeFactors(TreeOrientation kind, bool later, int q[5]) const;
    void PositionParent(ItemList& groups, int start, int end, const CStyleSet& styleSet);
    static ChildCrossAlign GetEffectiveCAlign(TreeChildAlign code, TreeOrientation kind);
    static int GetMinimumMarginAlign(const ItemList& list, int start, int end, int resolution);
    // The smallest margin align of the shown children of an open item (0 when none), listed ones skipped on
    // request.
    int GetMinimumChildMarginAlign(int resolution, bool skipListed) const;
    // Unions over a range of inner boxes, outer boxes and tree-spaced extents; each output is optional.
    static void GetGroupRects(const ItemList& list, int start, int end, CChartRect* inner, CChartRect* outer,
                              CChartRect* tree);
    // Moves every listed branch by offset.
    static void ShiftGroup(const ItemList& list, CChartPoint offset);
    // The inner box united with the shown children's connect-spaced extents; empty unless open with children.
    void GetConnectionsExtent(CChartRect& rect) const;
    // The lines to the shown children, in runs by position category; none
    // when the box surrounds its children or the connector draws no path.
    void DrawConnectors(CChartDC& dc, const CStyleSet& styleSet);
    void DrawConnectors(CChartDC& dc, CChartPoint offset, const CStyleSet& styleSet);
    // Lays out every shown item of root's tree, from the last in visible order back to the first.
    static void LayoutTree(CTreeItem& root, CStyleSet& styleSet);
    // Lays out the shown items of a tree, given in visible order, from the
    // last back to the first: each branch is placed once, whatever its depth.
    static void LayoutShown(const ItemList& shown, CStyleSet& styleSet);

    // Stored layout: previous, next, parent, first child, last child, then
    // the state without the selected and focus bits.
    int StoredReferenceCount() const override { return 5; }
    CChartObject* StoredReference(int i) const override;
    const CChartClass* StoredReferenceClass(int) const override { return &classRecord; }
    void SetStoredReference(int i, CChartObject* obj) override;
    int StoredWordCount() const override { return 1; }
    std::uint16_t StoredWord(int) const override
    {
        return std::uint16_t(m_state & ~(StateSelected | StateFocus));
    }
    void SetStoredWord(int, std::uint16_t w) override { m_state = w; }
    void BeginStoring() const override { Lock(); }
    void EndStoring() const override { Unlock(); }

    QByteArray Store() const { return StoreChartObjects(*this); }

    struct LoadResult
    {
        std::unique_ptr<CTreeItem> root; // the loaded tree's root
        CTreeItem* stored = nullptr;     // the item that was stored (in root's tree)
        std::string message;             // why the archive was refused
    };
    // Reads a stored tree; one whose links disagree, that holds a cycle or an
    // item outside the tree is refused.
    static LoadResult Load(const QByteArray& bytes);

private:
    void SetBit(std::uint16_t bit, bool on)
    {
        if (on)
            m_state |= bit;
        else
            m_state &= std::uint16_t(~bit);
    }
    void AppendChild(CTreeItem* item);
    void PrependChild(CTreeItem* item);

    // The layout moves a child's branch by moving the child and leaving the
    // move of its own children pending (m_pendingShift), so that a deep
    // branch is not walked again at every level above it: the moves are
    // passed down (SettleBranch) where a branch is read whole and once when
    // the layout ends.
    void ShiftBranchLater(CChartPoint by);
    // Hands the pending move on to the children: a shown child keeps it
    // pending for its own children, any other child's branch moves now.
    void PassPendingShift();
    static void SettleBranch(CTreeItem& item);
    // PlaceSubTree with its children's moves left pending.
    void PlaceOver(CStyleSet& styleSet, bool remeasure);
    void Arrange(ItemList& list, int start, int end, TreeListMode listMode, TreeParentAlign align,
                 const CStyleSet& styleSet);
    static void PlaceAcross(ItemList& list, int start, int end, TreeOrientation kind, int resolution);
    static void PlaceDown(ItemList& list, int start, int end, TreeOrientation kind, int resolution);
    // A stand-in for a run of listed children, arranged as a list; point
    // receives its outer top-left. The caller owns it.
    std::unique_ptr<CTreeItem> MakePlaceholder(ItemList& list, int start, int end, const CStyleSet& styleSet,
                                               CChartPoint& point, bool farSide);
    // Moves the listed children by the placeholder's movement since point.
    void RemovePlaceholder(ItemList& list, int start, int end, const CStyleSet& styleSet, CChartPoint point,
                           const CTreeItem& placeholder);

    QRecursiveMutex* m_lock = nullptr; // not owned
    std::uint16_t m_state = 0;
    CTreeItem* m_prev = nullptr;       // not owned
    CTreeItem* m_next = nullptr;       // not owned
    CTreeItem* m_parent = nullptr;     // not owned
    CTreeItem* m_firstChild = nullptr; // owned, with its siblings
    CTreeItem* m_lastChild = nullptr;  // not owned
    PositionCategory m_positionCategory = PositionCategory::FirstRun;
    CChartRect m_treeExtent;
    CChartRect m_connectExtent;
    CChartPoint m_connectIn;
    CChartPoint m_connectOut;
    CChartPoint m_pendingShift; // the layout's move of the children, not made yet
    ConnectionPoint m_codeIn = ConnectionPoint::Centre;
    ConnectionPoint m_codeOut = ConnectionPoint::Centre;
    CConnector m_connector;
    bool m_alignConnectors = false;
    TreeListMode m_listMode = TreeListMode::Across;
    TreeParentAlign m_alignP = TreeParentAlign::Centre;
    TreeChildAlign m_alignC = TreeChildAlign::BoxNear;
    int m_childStem = 180;
    int m_marginToSubords = 360;
    int m_marginBefore = 180;
    int m_marginAlign = 0;
};
