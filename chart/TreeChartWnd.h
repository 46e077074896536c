#pragma once

// A chart window that owns a tree of items, its cross links and its style
// set, sizes and places the boxes and draws the whole chart. A host fills the
// style set, inserts items, calls SizeItems and PositionItems and overrides
// SelectItem. Deleting an item also forgets it as the current or focus item
// and drops the links that end at it.

#include "chart/ChartWnd.h"
#include "chart/Link.h"
#include "chart/StyleSet.h"
#include "chart/TreeItem.h"

#include <memory>
#include <vector>

class CTreeChartWnd : public CChartWnd
{
public:
    explicit CTreeChartWnd(QWidget* parent = nullptr);
    ~CTreeChartWnd() override;

    CStyleSet& GetStyleSet() { return m_styles; }
    CTreeItem* GetRoot() const { return m_root.get(); }
    CTreeItem* GetCurrentItem() const { return m_current; }
    CTreeItem* GetFocusItem() const { return m_focus; }
    void SetCurrentItem(CTreeItem* item) { m_current = item; }
    void SetFocusItem(CTreeItem* item) { m_focus = item; }

    // A new item after after (or last) under parent; with no parent it
    // becomes the root and the old tree is freed.
    CTreeItem* InsertItem(const char* text, CTreeItem* parent, CTreeItem* after = nullptr);
    // Destroys item and its branch; none destroys the whole tree.
    void DeleteItem(CTreeItem* item);
    CLink* AddLink(CTreeItem* from, CTreeItem* to);
    int NumLinks() const { return int(m_links.size()); }

    void SizeItems();
    void PositionItems();
    void DoDraw(CChartDC& dc, const CChartRect& rect) override;
    virtual void SelectItem(CTreeItem*) {}

private:
    void DrawConnectors(CChartDC& dc, CTreeItem& item);
    void DrawBox(CChartDC& dc, const CTreeItem& item);

    CStyleSet m_styles;
    std::unique_ptr<CTreeItem> m_root;           // owned, with its tree
    std::vector<std::unique_ptr<CLink>> m_links; // owned
    CTreeItem* m_current = nullptr;              // not owned
    CTreeItem* m_focus = nullptr;                // not owned
};
