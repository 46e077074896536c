#pragma once

// A chart window that owns a tree of items, its cross links and its style
// set, sizes and places the boxes and draws the whole chart. A host fills the
// style set, inserts items, calls SizeItems and PositionItems and overrides
// SelectItem. Deleting an item also forgets it as the current or focus item
// and drops the links that end at it.
//
// In network mode the host places every box itself: the window sizes the
// shown boxes, draws no connectors, passes over boxes marked no-draw and can
// draw a background box (a grid of bands or headings) behind the boxes or
// with its cells over their interiors, as its PositionCategory says.
// Fitting such a chart to whole pages widens the background's last column
// and heightens its last row that the row-stretch list lets grow, so the
// background always fills the printed pages.

#include "chartobjects/ChartPen.h"
#include "chartobjects/ChartWnd.h"
#include "chartobjects/Link.h"
#include "chartobjects/StyleSet.h"
#include "chartobjects/TreeItem.h"

#include <cstdint>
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
    // Shows only item's branch and the line up to the root; none shows everything again.
    void SetFocusItem(CTreeItem* item);
    int SetOrientation(int orientation);
    int SetShowDiagonals(int show);
    // Resolution of the style set and the window, with a padding of a quarter inch.
    int SetResolution(int resolution);

    // The order items are drawn, hit and navigated in.
    CTreeItem* FirstVisibleItem() const;
    CTreeItem* NextVisibleItem(const CTreeItem* item) const;
    CTreeItem* PrevVisibleItem(const CTreeItem* item) const;
    CTreeItem* FirstVisibleSelectedItem() const;
    CTreeItem* NextVisibleSelectedItem(const CTreeItem* item) const;
    bool IsItemVisible(const CTreeItem* item) const;

    void OpenItem(CTreeItem* item, bool closeChildren);
    void CloseItem(CTreeItem* item);
    // One level more (fewer) of item's branch shown.
    void OpenBranch(CTreeItem* item);
    void CloseBranch(CTreeItem* item);
    void OpenAllItems();
    // Only the listed items and their ancestors stay shown; none shows and opens every item.
    void SetVisible(const std::vector<CTreeItem*>* items);

    // The item whose box holds point (logical units), or none.
    CTreeItem* DetectItem(CChartPoint point);
    enum Direction { Left = 0, Right = 1, Up = 2, Down = 3 };
    // The visible item nearest item in direction: distance plus 5 x misalignment, lowest wins.
    CTreeItem* FindNearestItem(const CTreeItem* item, int direction) const;

    void CalculateAllItemSizes();
    void CalculateAllItemSizes(CChartDC& dc);
    // Sizes the background alone (when it is in use) and saves its column widths and row heights.
    void CalculateNetworkDiagramBackgroundSize();
    void CalculateNetworkDiagramBackgroundSize(CChartDC& dc);
    const std::vector<std::int32_t>& GetSavedBackgroundRowHeights() const { return m_savedRowHeights; }
    const std::vector<std::int32_t>& GetSavedBackgroundColWidths() const { return m_savedColWidths; }
    // Lays out every visible item and fits the chart to its pages; with an
    // item that item keeps its place on the screen.
    void PositionAllVisibleItems(CTreeItem* item = nullptr);
    void UpdateChartRect(bool keepOrigin);
    // clip is in drawing coordinates: chart coordinates plus shift.
    void DrawPageBreaks(CChartDC& dc, const CChartRect& clip, CChartPoint shift = {}) const;
    void StretchChartForPageBreaks();
    // Moves boxes that a page break would cut onto the next page.
    void AdjustForPageBreaks();
    int GetVisibleItemCount() const { return m_visibleCount; }

    // A new item after after (or last) under parent; with no parent it
    // becomes the root and the old tree is freed.
    CTreeItem* InsertItem(const char* text, CTreeItem* parent, CTreeItem* after = nullptr);
    enum Where { FirstChild = 0, LastChild = 1, AfterItem = 2 };
    // With a parent: where places the new item first, last or (any other
    // value) after after.
    CTreeItem* InsertItem(int where, CTreeItem* parent, CTreeItem* after, const char* text);
    // Destroys item and its branch; none destroys the whole tree.
    void DeleteItem(CTreeItem* item);
    CLink* AddLink(CTreeItem* from, CTreeItem* to);
    void DeleteLinks() { m_links.clear(); }
    int NumLinks() const { return int(m_links.size()); }

    void SizeItems() { CalculateAllItemSizes(); }
    void PositionItems() { PositionAllVisibleItems(); }
    using CChartWnd::DoDraw;
    void DoDraw(CChartDC& dc, const CChartRect& rect, CChartPoint shift, bool screen) override;
    // Makes item current and scrolls it into view; a host overrides it to learn of selection changes.
    virtual void SelectItem(CTreeItem* item, bool centre = false);

    bool IsNetworkMode() const { return m_windowMode == NetworkMode; }
    // The background takes part in sizing, layout, drawing and page fitting.
    bool IsBackgroundInUse() const;
    // Kept for the host; cleared with the root (and with its own branch), otherwise untouched.
    CTreeItem* GetSecondItem() const { return m_secondItem; }
    void SetSecondItem(CTreeItem* item) { m_secondItem = item; }

    // Set by the host.
    enum WindowMode { TreeMode = 0, NetworkMode = 1 };
    int m_windowMode = TreeMode;
    // Below the boxes of a network diagram or with its cells over their
    // interiors, as its PositionCategory says.
    CTreeItem m_backgroundItem;
    // Per row of the background's grid: non-zero when the row may take the
    // extra height that fitting to pages adds.
    std::vector<std::int32_t> m_rowStretch;
    // The host's own lists; the window only keeps them.
    std::vector<std::int32_t> m_hostArray1;
    std::vector<std::int32_t> m_hostArray2;
    std::vector<std::int32_t> m_hostArray3;
    bool m_useFocusItem = true;
    bool m_showRoot = true;
    // Text is drawn a logical unit smaller than it was measured, so it never
    // touches the cell edges when rounding on a printer makes it wider.
    bool m_reducedFonts = false;
    int m_linkLabelFont = -1;
    bool m_printPageBreaks = false;
    bool m_adjustForPageBreaks = false;
    // Printable page sizes in twips: the first page column (row), the further ones and the last.
    int m_firstPageWidth = 0;
    int m_firstPageHeight = 0;
    int m_pageWidth = 0;
    int m_pageHeight = 0;
    int m_lastPageWidth = 0;
    int m_lastPageHeight = 0;
    ChartColor m_pageBreakColour = 0;
    int m_pageBreakPenStyle = ChartPen::None; // None: no page breaks
    int m_pageBreakPenWidth = 0; // logical units
    // Where the chart stands on the pages that hold it, along each axis: at
    // their start (the far end grows), centred, or against their far edge.
    enum PageAlignment : int { AtPageStart = 0, CentredOnPages = 1, AtFarEdge = 2 };
    int m_horizontalPageAlignment = AtPageStart;
    int m_verticalPageAlignment = AtPageStart;

protected:
    void wheelEvent(QWheelEvent* event) override;

private:
    void DrawConnectors(CChartDC& dc, CTreeItem& item, CChartPoint shift);
    // Network mode passes over boxes marked no-draw.
    CTreeItem* SkipNoDraw(CTreeItem* item) const;
    void SizeBackground(CChartDC& dc);
    // Re-sizes the background from its column widths and row heights with its top-left at corner.
    void ResizeBackground(CChartPoint corner);
    // Widens column and heightens row of the background (either may be -1) where it stands.
    void GrowBackground(int column, int width, int row, int height);
    bool Meets(const CChartRect& r, const CChartRect& clip) const;
    // The inner box united with the shown children's connect-spaced extents; empty when closed.
    CChartRect ConnectionsExtent(const CTreeItem& item) const;

    int m_visibleCount = 0;

    CStyleSet m_styles;
    std::unique_ptr<CTreeItem> m_root;           // owned, with its tree
    std::vector<std::unique_ptr<CLink>> m_links; // owned
    CTreeItem* m_current = nullptr;              // not owned
    CTreeItem* m_focus = nullptr;                // not owned
    CTreeItem* m_secondItem = nullptr;           // not owned
    std::vector<std::int32_t> m_savedRowHeights;
    std::vector<std::int32_t> m_savedColWidths;
};
