#pragma once

#include "lumtree/LumTreeChart.h"
#include "lumtree/LumTreeMessages.h"
#include "lumtree/LumTreeRecords.h"
#include "lumtree/LumTreeStyleRecords.h"
#include "lumtree/LumTreeTypes.h"

#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>

#include <cstdint>
#include <vector>

class QImage;
class QPainter;
class QPaintDevice;
class QWidget;

// The wrapper of one chart control window ("LumTreeChart"): one small
// operation per message and mask, so that no other code builds the
// control's records by hand, and the tree walks the views share.
//
// Example: after InsertItem(LTIF::TEXT | LTIF::DATA, "Design", 3, root)
// returns h, GetItemData(h) is 3 and GetNextItem(root) is h when h is
// root's first child.
//
// Getters return 0 (or -1 where 0 is a valid answer, as for the item data)
// when the control refuses; the wrapper adds no checks of its own beyond
// never handing out a pointer into the control.
class CLumTreeCtrl
{
public:
    CLumTreeCtrl() = default;
    // Wraps a window that lives elsewhere (a chart view's own window).
    explicit CLumTreeCtrl(CLumTreeChart* window) : m_window(window), m_owned(false) {}
    ~CLumTreeCtrl();
    CLumTreeCtrl(const CLumTreeCtrl&) = delete;
    CLumTreeCtrl& operator=(const CLumTreeCtrl&) = delete;

    // Calls the control library's entry, then creates the window as a child
    // of `parent` (hidden; null: a window of its own, never shown).
    bool Create(QWidget* parent = nullptr);
    CLumTreeChart* Window() const { return m_window.data(); }

    LtResult SendMessage(unsigned message, LtWParam wParam = 0, LtLParam lParam = 0) const;
    template <class T> LtResult SendRecord(unsigned message, LtWParam wParam, T& record) const
    {
        return SendMessage(message, wParam, reinterpret_cast<LtLParam>(&record));
    }

    // Items.
    LumTreeHandle InsertItem(std::uint32_t mask, const QString& text, int data,
                             LumTreeHandle parent = LTI_ROOT, LumTreeHandle after = LTI_LAST,
                             int custom1 = -1, int custom2 = -1, int kind = 0, int textValue1 = 0,
                             int textValue2 = 0, int collate = 0) const;
    // An item with the fields the record's mask names (its text copied):
    // a box and its layout fields in one message.
    LumTreeHandle InsertItem(const LumTreeItem& fields, LumTreeHandle parent = LTI_ROOT,
                             LumTreeHandle after = LTI_LAST) const;
    bool DeleteAllItems() const;
    bool GetItem(LumTreeItem& item) const { return SendRecord(LTM_GETITEM, 0, item) != 0; }
    bool SetItem(LumTreeItem& item) const { return SendRecord(LTM_SETITEM, 0, item) != 0; }
    // The task index; -1 when the control refuses (0 is the project summary task).
    int GetItemData(LumTreeHandle item) const;
    // A copy of the box text; empty when the control refuses.
    QString GetItemText(LumTreeHandle item) const;
    bool IsItemExpanded(LumTreeHandle item) const { return (ItemState(item) & LTIS::EXPANDED) != 0; }
    bool IsItemMarked(LumTreeHandle item) const { return (ItemState(item) & LTIS::OUTLINEMARK) != 0; }
    bool IsItemSelected(LumTreeHandle item) const { return (ItemState(item) & LTIS::SELECTED) != 0; }
    int GetItemAttr512(LumTreeHandle item) const; // the box kind
    bool SetItemText(LumTreeHandle item, const QString& text) const;
    bool SetItemTextEx(LumTreeHandle item, const QString& text, int textValue1, int textValue2) const;
    // One integer field by its mask (LTIF::SUMMARYALIGN ... LTIF::BOXKIND).
    bool SetItemAttr(LumTreeHandle item, std::uint32_t mask, int value) const;
    // Both custom values (masks 0x80 and 0x100 together).
    bool SetItemCustom(LumTreeHandle item, int custom1, int custom2) const;
    // Text, box kind and grid mode of the chart-grid item, then its fill.
    bool SetGridItem(const QString& text, int kind, LtColor value, int mode) const;

    // Tree walks.
    LumTreeHandle GetNextItem(int code, LumTreeHandle item) const;
    LumTreeHandle GetNextItem(LumTreeHandle item) const; // pre-order successor
    LumTreeHandle GetNextItemSkipChildren(LumTreeHandle item) const;
    LumTreeHandle GetLastItem() const;
    bool IsDescendantOf(LumTreeHandle item, LumTreeHandle ancestor) const;
    bool HaveSameParent(LumTreeHandle a, LumTreeHandle b) const;

    // Outline, current item, selection, display.
    bool CollapseBranch(LumTreeHandle item) const
    {
        return SendMessage(LTM_OUTLINE, LTOL::COLLAPSE, item) != 0;
    }
    bool ExpandBranch(LumTreeHandle item) const { return SendMessage(LTM_OUTLINE, LTOL::EXPAND, item) != 0; }
    bool FocusBranch(LumTreeHandle item) const { return SendMessage(LTM_OUTLINE, LTOL::FOCUS, item) != 0; }
    bool MarkItem(LumTreeHandle item) const { return SendMessage(LTM_OUTLINE, LTOL::MARK, item) != 0; }
    bool SetCurrent(LumTreeHandle item, bool repeated = false) const;
    bool EnsureVisible(LumTreeHandle item) const { return SendMessage(LTM_ENSUREVISIBLE, 0, item) != 0; }
    bool SelectItem(LumTreeHandle item, bool select) const;
    bool ClearSelection() const { return SendMessage(LTM_SELECTITEM, 0, 0) != 0; }
    bool ShowOnly(const std::vector<LumTreeHandle>& items) const;
    bool GetShowRoot() const { return SendMessage(LTM_GETSHOWROOT) != 0; }
    bool SetShowRoot(bool show) const { return SendMessage(LTM_SETSHOWROOT, show ? 1 : 0) != 0; }
    bool GetProgressMarks() const { return SendMessage(LTM_GETPROGRESSMARKS) != 0; }
    bool SetProgressMarks(bool show) const { return SendMessage(LTM_SETPROGRESSMARKS, show ? 1 : 0) != 0; }
    bool RedrawItem(LumTreeHandle item, int how = 10) const;
    int GetShownCount() const { return static_cast<int>(SendMessage(LTM_GETSHOWNCOUNT)); }
    // Makes room for that many items about to be inserted.
    void ReserveItems(int count) const { SendMessage(LTM_RESERVEITEMS, static_cast<LtWParam>(count)); }

    // Geometry.
    int GetUnits() const { return static_cast<int>(SendMessage(LTM_GETUNITS)); }
    bool GetChartRect(LumTreeRect& rect) const { return SendRecord(LTM_GETCHARTRECT, 0, rect) != 0; }
    bool GetPartRect(LumTreeHandle item, int part, LumTreeRect& rect) const;
    // The shown items whose boxes, grown by margin pixels, meet a client
    // rectangle, in no set order; none without a window.
    std::vector<LumTreeHandle> ItemsInClientRect(const QRect& client, int margin) const;
    bool HitTest(LumTreeHitTest& hit) const { return SendRecord(LTM_HITTEST, 0, hit) != 0; }
    bool ClientToChart(LumTreePoint& point) const { return SendRecord(LTM_CLIENTTOCHART, 0, point) != 0; }
    bool ChartToClient(LumTreePoint& point) const { return SendRecord(LTM_CHARTTOCLIENT, 0, point) != 0; }
    bool GetFrameRect(LumTreeHandle item, LumTreeRect& rect) const;
    bool AdjustFrameRect(LumTreeHandle item, LumTreeRect& rect) const;
    bool GrowFrame(LumTreeHandle item, int addedWidth, int addedHeight, const LumTreeRect& frame) const;
    bool SetItemBox(LumTreeHandle item, int row, int column, const LumTreeRect& rect) const;
    bool GetItemBox(LumTreeHandle item, int row, int column, LumTreeRect& rect) const;

    // Zoom, scrolling, view state.
    int GetZoom() const { return static_cast<int>(SendMessage(LTM_GETZOOM)); }
    int GetZoomMode() const { return static_cast<int>(SendMessage(LTM_GETZOOMMODE)); }
    bool SetZoom(int mode, int percent) const;
    bool Scroll(int virtualKey, bool doScroll) const;
    bool SaveViewState(LumTreeViewState& state) const { return SendRecord(LTM_SAVEVIEWSTATE, 0, state) != 0; }
    bool RestoreViewState(LumTreeViewState& state) const;

    // Layout.
    bool SetOrientation(int orientation) const;
    // Recalculates (LTRC bits) with `item` the one item to measure again.
    bool Recalculate(unsigned flags, LumTreeHandle item = 0) const;
    // Measures on a device (the printer while paginating; null: the screen).
    bool SetMeasureDevice(const QPaintDevice* device) const;
    bool SetItemPos(LumTreeHandle item, int x, int y, bool placed) const;

    // Styles (records of the style objects).
    bool SetFontCount(int count, int textPadding) const;
    bool SetFont(int index, LumTreeLogFont& font) const;
    bool SetGridCount(int count) const;
    bool SetGrid(int grid, LumTreeGridRecord& record) const;
    bool SetGridCell(int grid, LumTreeCellRecord& cell) const;
    bool SetGridRow(int grid, int row, bool stretch) const;
    bool SetGridColumn(int grid, int column, bool stretch) const;
    bool MergeGridCells(int grid, LumTreeMergeRecord& merge) const;
    bool GetItemFormat(LumTreeHandle item, LumTreeBoxFormat& format) const;
    bool SetItemFormat(LumTreeHandle item, LumTreeBoxFormat& format) const;
    // Edges by side.
    bool GetItemEdge(LumTreeHandle item, LtSide side, LumTreeEdgeFormat& edge) const;
    bool SetItemEdge(LumTreeHandle item, LtSide side, LumTreeEdgeFormat& edge) const;
    bool GetItemConnector(LumTreeHandle item, LumTreeConnector& connector) const;
    bool SetItemConnector(LumTreeHandle item, LumTreeConnector& connector) const;

    // Chart attributes, one mask each.
    bool GetChartFlag() const; // LTCA::NETWORK: true in network mode
    bool SetChartFlag(bool network) const;
    bool GetPageDisplay() const; // LTCA::PAGEDISPLAY
    bool SetPageDisplay(bool shown) const;
    bool GetChartSpacing(int& horizontal, int& vertical) const; // LTCA::SPACING
    bool SetChartSpacing(int horizontal, int vertical) const;
    LtColor GetChartBackground() const; // LTCA::BACKGROUND
    bool SetChartAttr(LtColor background) const;
    int GetChartValue() const; // LTCA::VALUE
    bool SetChartValue(int value) const;
    bool SetChartAttrs(const LumTreeChartAttrs& attrs) const; // all five

    // Page layout: the twelve values in record order (+4 to +36, +44, +48, +52).
    bool SetItemLayout(int firstWidth, int firstHeight, int pageWidth, int pageHeight, int lastWidth,
                       int lastHeight, int hPlacement, int vPlacement, int adjust, LtColor breakColor,
                       int lineSetting, int lastValue) const;
    // Copies the twelve values to the outputs on success only.
    bool GetItemLayout(int* firstWidth, int* firstHeight, int* pageWidth, int* pageHeight, int* lastWidth,
                       int* lastHeight, int* hPlacement, int* vPlacement, int* adjust, LtColor* breakColor,
                       int* lineSetting, int* lastValue) const;
    bool SetPageImageFlag(int flag) const;

    // Chart grid and dependency lines of the network layout.
    bool SetGridSizes(const std::vector<std::int32_t>& rows, const std::vector<std::int32_t>& columns) const;
    // Fills the caller's vectors, sized to its own grid.
    bool GetGridSizes(std::vector<std::int32_t>& rows, std::vector<std::int32_t>& columns) const;
    bool UpdateGridSizes(const std::vector<std::int32_t>& rows,
                         const std::vector<std::int32_t>& columns) const;
    bool AddLine(LumTreeLine& line) const { return SendRecord(LTM_ADDLINE, 0, line) != 0; }
    bool ClearLines() const { return SendMessage(LTM_CLEARLINES) != 0; }

    // Drawing a chart-unit rectangle into a painter that maps chart units.
    bool DrawChart(QPainter& painter, const LumTreeRect& source, int mode, LtColor background, int value,
                   int destX = 0, int destY = 0) const;
    // Draws the whole chart centred in `page` (chart units) by moving the
    // painter's origin, and restores it.
    bool DrawChartCentred(QPainter& painter, const LumTreeRect& page, int mode, LtColor background,
                          int value) const;

    // Renders the whole chart, widened by margins (chart units), to an image
    // at the screen's resolution and a zoom percentage: one bit per pixel on
    // white in monochrome mode, else on the background colour (none:
    // transparent). Points of an image map (chart units) are converted to
    // image pixels. A null image when the chart or the zoom gives no pixels,
    // or more than a picture may have (kMaxImagePixels).
    // Each axis takes its own resolution, from `reference` when given.
    QImage DrawToDC(const LumTreeRect& margins, int zoom, int mode, LtColor background, int value,
                    std::vector<LumTreePoint>* imageMap = nullptr,
                    const QPaintDevice* reference = nullptr) const;
    // The pixels across and down of the image DrawToDC renders with those
    // margins and zoom, without drawing it; empty without a chart.
    QSize PictureSize(const LumTreeRect& margins, int zoom, const QPaintDevice* reference = nullptr) const;
    // The chart's margins in a recorded picture (ExportMetafile), chart units.
    static LumTreeRect MetafileMargins();
    // Writes the whole chart, widened by 20 units, as an enhanced metafile
    // that records the chart's drawing (lines, boxes, texts in their fonts),
    // the chart's units mapped onto the screen's pixels at the zoom
    // percentage; with `wmf` a placeable Windows metafile holding the chart
    // as one bitmap. `frame` gets its size in hundredths of a millimetre;
    // `description` is the title (a text without '\n' is preceded by the
    // program's name) or the program and the title separated by '\n';
    // `mode` LTDM::MONOCHROME draws black and white; the background is
    // filled unless none. Without a file name only the frame is measured.
    // False on failure, with no file.
    bool ExportMetafile(const QString& fileName, const QString& description, int zoom, LtColor background,
                        int mode = LTDM::COLOR, QSize* frame = nullptr, bool wmf = false) const;

private:
    // Where DrawToDC draws: the chart widened by the margins (chart units),
    // pixels per unit across and down, the image's size.
    struct SPictureGeometry
    {
        LumTreeRect chart;
        double scaleX = 0, scaleY = 0;
        QSize size;
    };
    bool PictureGeometry(const LumTreeRect& margins, int zoom, const QPaintDevice* reference,
                         SPictureGeometry& geometry) const;
    std::int32_t ItemState(LumTreeHandle item) const;
    LumTreeHandle Next(int code, LumTreeHandle item) const;
    bool SetAttrs(std::uint32_t mask, LumTreeChartAttrs attrs) const;
    LumTreeChartAttrs GetAttrs(std::uint32_t mask) const;

    QPointer<CLumTreeChart> m_window; // owned when m_owned (unless its Qt parent deleted it first)
    bool m_owned = true;
};
