#pragma once

#include "lumtree/Chart.h"
#include "lumtree/LumTreeMessages.h"
#include "lumtree/LumTreeRecords.h"
#include "lumtree/LumTreeStyleRecords.h"
#include "lumtree/LumTreeTypes.h"
#include "lumtree/Viewport.h"

#include <QAbstractScrollArea>
#include <QRect>

#include <functional>
#include <vector>

class QPaintDevice;

// The chart control "LumTreeChart": a window that shows a tree chart (the
// control lays the boxes out) or a network chart (the program places
// them), driven through messages.
//
// Every message has one entry, `SendMessage` (message, wParam, lParam),
// which answers as the message table says, and a typed method of the
// message's name. Records are passed by pointer in the parameters and
// only used during the call. The control tells its owner of a change of
// the current item through the `Notify` signal (LTN::CURRENTCHANGED).
//
// A control that is never shown still measures, lays out and draws: its
// text is measured on the screen's fonts unless LTM_RECALC names a device.
class CLumTreeChart : public QAbstractScrollArea
{
    Q_OBJECT
public:
    static const char* const kClassName; // "LumTreeChart"

    explicit CLumTreeChart(QWidget* parent = nullptr);
    ~CLumTreeChart() override;

    LtResult SendMessage(unsigned message, LtWParam wParam, LtLParam lParam);

    // The child-window id the notification carries.
    void SetControlId(std::intptr_t id) { m_controlId = id; }

    // One typed method per message.
    bool Draw(const LumTreeDrawInfo& info);
    bool GetChartRect(LumTreeRect& rect);
    int GetUnits() const { return LT_UNITS_PER_INCH; }
    bool SetOrientation(int orientation);
    int GetZoom();
    int GetZoomMode() const { return m_view.Mode(); }
    bool SetZoom(int mode, int percent);
    LumTreeHandle InsertItem(const LumTreeInsertItem& insert);
    void ReserveItems(int count) { m_chart.items.Reserve(count); }
    bool DeleteItem(LumTreeHandle item); // LTI_ROOT: every item
    bool GetItem(LumTreeItem& item);
    bool SetItem(const LumTreeItem& item);
    bool SetFontCount(int count, int textPadding);
    bool SetFont(int index, const LumTreeLogFont& font);
    bool SetGridCount(int count);
    bool SetGrid(int grid, const LumTreeGridRecord& record);
    bool SetGridCell(int grid, const LumTreeCellRecord& cell);
    bool SetGridRow(int grid, const LumTreeRowRecord& row);
    bool SetGridColumn(int grid, const LumTreeRowRecord& column);
    bool MergeGridCells(int grid, const LumTreeMergeRecord& merge);
    bool GetItemFormat(LumTreeHandle item, LumTreeBoxFormat& format);
    bool SetItemFormat(LumTreeHandle item, const LumTreeBoxFormat& format);
    bool GetItemEdge(LumTreeHandle item, LumTreeEdgeFormat& edge);
    bool SetItemEdge(LumTreeHandle item, const LumTreeEdgeFormat& edge);
    bool GetItemConnector(LumTreeHandle item, LumTreeConnector& connector);
    bool SetItemConnector(LumTreeHandle item, const LumTreeConnector& connector);
    LumTreeHandle GetNextItem(int code, LumTreeHandle from);
    bool HitTest(LumTreeHitTest& hit);
    bool GetProgressMarks() const { return m_chart.styles.progressMarks; }
    bool SetProgressMarks(bool show);
    bool Outline(int operation, LumTreeHandle item);
    bool GetPartRect(int part, LumTreePartRect& rect);
    bool EnsureVisible(LumTreeHandle item);
    bool SetCurrent(LumTreeHandle item, bool repeated);
    bool GetShowRoot() const { return m_chart.items.showRoot; }
    bool SetShowRoot(bool show);
    bool RedrawItem(int how, LumTreeHandle item);
    bool Scroll(int key, bool doScroll);
    bool ShowOnly(int count, const LumTreeHandle* items);
    bool GetFrameRect(LumTreeHandle item, LumTreeRect& rect);
    bool AdjustFrameRect(LumTreeHandle item, LumTreeRect& rect);
    bool GrowFrame(LumTreeHandle item, const LumTreeFrameGrowth& growth);
    bool SetItemBox(LumTreeHandle item, const LumTreeItemBox& box);
    bool GetItemBox(LumTreeHandle item, LumTreeItemBox& box);
    bool GetChartAttrs(LumTreeChartAttrs& attrs) const;
    bool SetChartAttrs(const LumTreeChartAttrs& attrs);
    bool SetPageLayout(const LumTreePageLayout& layout);
    bool GetPageLayout(LumTreePageLayout& layout) const;
    // Measures on `device` (bit LTRC::SIZES; null: the screen), and measures
    // `item` again alone for the one-item codes; the two never mix.
    bool Recalc(unsigned flags, const QPaintDevice* device, LumTreeHandle item);
    bool SelectItem(bool select, LumTreeHandle item);
    bool AddLine(const LumTreeLine& line);
    bool ClearLines();
    bool SetGridSizes(const LumTreeArrays& sizes);
    bool GetGridSizes(LumTreeArrays& sizes) const;
    bool UpdateGridSizes(const LumTreeArrays& sizes);
    bool SetItemPos(LumTreeHandle item, const LumTreeItemPos& pos);
    bool ClientToChart(LumTreePoint& point);
    bool ChartToClient(LumTreePoint& point);
    bool RestoreViewState(const LumTreeViewState& state);
    bool SaveViewState(LumTreeViewState& state);
    int GetShownCount();
    // The shown items whose boxes, grown by `margin` pixels on every side,
    // meet a client rectangle, in no set order: what a painter over the
    // chart must look at, found through the box index.
    std::vector<LumTreeHandle> ItemsInClientRect(const QRect& client, int margin);

    // The chart behind the window (for drawing helpers and tests).
    CLtChart& Chart() { return m_chart; }

Q_SIGNALS:
    void Notify(const LumTreeNotify& notify);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    // After a change: repaint later; the layout follows when asked for.
    void Changed();
    // Brings layout, fit zoom and scroll bars up to date.
    void SyncView();
    void UpdateScrollBars();
    void ScrollTo(const QPoint& pixels);
    void NotifyCurrent(LumTreeHandle before);
    // Applies a change to a box grid; false for an unknown grid or a refused change.
    bool ChangeGrid(int grid, const std::function<bool(CLtBoxGrid&)>& change);
    int SlotOf(LumTreeHandle item) const { return m_chart.items.SlotOf(item); }
    bool IsTreeItem(int slot) const { return slot >= 0 && slot != CLtItemStore::kChartGridSlot; }

    CLtChart m_chart;
    CLtViewport m_view;
    std::intptr_t m_controlId = 0;
};
