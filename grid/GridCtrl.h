#pragma once

#include "grid/GridCell.h"
#include "grid/GridDefs.h"
#include "grid/GridDrawContext.h"
#include "grid/GridSelection.h"
#include "platform/VirtualKeys.h"

#include <QAbstractScrollArea>
#include <QBasicTimer>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class CGridCellCombo;
class CGridCellIndented;
class CGridCtrl;

// What a print job tells the grid of its device: the printable area in
// device pixels and the resolutions of the printer and of the screen.
// Pagination reads only these numbers and the text measurer, so a page
// count is the same on every device of the same size.
struct SGridPrintDevice
{
    int width = 0; // printable area, device pixels
    int height = 0;
    int dpiX = 600;
    int dpiY = 600;
    int screenDpiX = 96;
    int screenDpiY = 96;
};

// One print job's state between the begin, page and end steps.
struct SGridPrintInfo
{
    int currentPage = 1;
    int maxPage = 0;
    QRect drawRect;   // the header or footer band being printed
    QString title;    // the header's centred text (the window's title)
    QString appTitle; // the header's right-hand text
    QString dateText; // the footer's right-hand text; empty: now, in the locale's form
};

// The system's "one screen at a time" wheel setting (all bits set).
constexpr int GridWheelPageScroll = -1;

// The window a grid reports to: notifications with the grid's control id,
// the cell's row and column, and the records of virtual mode.
class IGridOwner
{
public:
    virtual ~IGridOwner() = default;
    // The owner's answer; a negative answer refuses an edit.
    virtual long OnGridNotify(CGridCtrl& grid, int code, int row, int col) = 0;
    // Virtual mode: fill the cell's properties into the request.
    virtual void OnGridDispInfo(CGridCtrl&, GridDispInfo&) {}
    // Virtual mode: the range about to be read; (-1, -1, -1, -1) ends it.
    virtual void OnGridCacheHint(CGridCtrl&, const CCellRange&) {}
    // After a button release on a cell, once the grid's handler has
    // returned: the grid's command to its owner.
    virtual void OnGridCommand(CGridCtrl&) {}
};

// Scroll codes of the scroll handlers.
enum : int {
    SB_LINEUP = 0,
    SB_LINELEFT = 0,
    SB_LINEDOWN = 1,
    SB_LINERIGHT = 1,
    SB_PAGEUP = 2,
    SB_PAGELEFT = 2,
    SB_PAGEDOWN = 3,
    SB_PAGERIGHT = 3,
    SB_THUMBPOSITION = 4,
    SB_THUMBTRACK = 5,
    SB_TOP = 6,
    SB_LEFT = 6,
    SB_BOTTOM = 7,
    SB_RIGHT = 7,
    SB_ENDSCROLL = 8,
};
enum : int { SB_HORZ = 0, SB_VERT = 1, SB_BOTH = 3 };

enum : unsigned { GridKeyShift = 1, GridKeyCtrl = 2, GridKeyAlt = 4 };
// Marks the first character of an edit as typed text: the characters '!'
// to '(' share their numbers with the paging and arrow keys, and typed
// they must go into the editor ("$100", "(draft)"), not count as keys.
constexpr unsigned GridTypedChar = 0x10000000u;
inline bool IsGridTypedChar(unsigned firstChar)
{
    return (firstChar & GridTypedChar) != 0;
}
// The character or key code without the mark.
inline unsigned GridCharCode(unsigned firstChar)
{
    return firstChar & ~GridTypedChar;
}
// The first character of an edit opened by a click on the current cell's
// text: the editor selects its text, so that typing replaces it, and the
// arrows move the caret (F2 and a double click edit after the old text).
constexpr unsigned GridClickOnCurrent = 0x20000000u;
// A key that selects the editor's text without typing into it.
inline bool IsGridNavigationKey(unsigned firstChar)
{
    return !IsGridTypedChar(firstChar) && firstChar >= VK_PRIOR && firstChar <= VK_DOWN;
}
// The virtual-key code of a Qt key the grid handles; 0 for others.
int GridVirtualKey(int qtKey);
// The GridKey* bits of a key event's modifiers; Shift+Tab (Backtab) holds
// Shift whether or not the platform reports it.
unsigned GridKeyModifiers(const QKeyEvent& event);

// Mouse modes: the drag in progress.
enum : int {
    GridMouseNothing = 0,
    GridMouseSelectAll = 1,
    GridMouseSelectCol = 2,
    GridMouseSelectRow = 3,
    GridMouseSelectCells = 4,
    GridMouseScrollingCells = 5,
    GridMouseOverRowDivide = 6,
    GridMouseSizingRow = 7,
    GridMouseOverColDivide = 8,
    GridMouseSizingCol = 9,
    GridMousePrepareEdit = 10,
    GridMousePrepareDrag = 11,
    GridMouseDragging = 12,
};

using GridCompareFunc = int (*)(const CGridCellBase* cell1, const CGridCellBase* cell2, std::intptr_t data);
using GridDisplayCallback = std::function<void(GridDispInfo&, std::intptr_t)>;

// A table of cells with fixed heading rows and columns, pixel scrolling,
// selection and an optional virtual mode in which the owner supplies every
// cell. It paints itself through the cells.
class CGridCtrl : public QAbstractScrollArea
{
public:
    CGridCtrl(int rows = 0, int cols = 0, int fixedRows = 0, int fixedCols = 0, QWidget* parent = nullptr);
    ~CGridCtrl() override;

    // The window's identity towards its owner; a grid without an owner
    // sends nothing and is answered 0.
    void SetOwner(IGridOwner* owner, int controlId)
    {
        m_owner = owner;
        m_controlId = controlId;
    }
    int ControlId() const { return m_controlId; }

    // Measuring, colours and system sizes; the defaults are the
    // application's. Setting a measurer measures the default cells again.
    void SetTextMeasurer(std::shared_ptr<IGridTextMeasurer> measurer);
    IGridTextMeasurer& Measurer() const { return *m_measurer; }
    void SetPalette(const CGridPalette& palette);
    const CGridPalette& Palette() const { return m_palette; }
    void SetMetrics(const CGridMetrics& metrics) { m_metrics = metrics; }
    const CGridMetrics& Metrics() const { return m_metrics; }

    // Default cells
    CGridDefaultCell* GetDefaultCell(bool fixedRow, bool fixedCol) const;
    void SetupDefaultCells();

    // Notifications
    long SendMessageToParent(int row, int col, int code);
    void SendDisplayRequestToParent(GridDispInfo& info);
    void SendCacheHintToParent(const CCellRange& range);

    // Settings
    int GetGridLines() const { return m_gridLines; }
    void SetGridLines(int mode) { m_gridLines = mode; }
    GridColour GetGridLineColour() const { return m_gridLineColour; }
    void SetGridLineColour(GridColour colour) { m_gridLineColour = colour; }
    GridColour GetGridBkColour() const { return m_gridBkColour; }
    void SetGridBkColour(GridColour colour) { m_gridBkColour = colour; }
    bool GetHeaderHighlight() const { return m_headingHighlight; }
    void SetHeaderHighlight(bool on) { m_headingHighlight = on; }
    bool GetFrameFocusCell() const { return m_frameFocus; }
    void SetFrameFocusCell(bool on) { m_frameFocus = on; }
    bool GetPrintColours() const { return m_printColours; }
    void SetPrintColours(bool on) { m_printColours = on; }
    bool GetHandleTabKey() const { return m_handleTab; }
    void SetHandleTabKey(bool on) { m_handleTab = on; }
    bool IsEditable() const { return m_editable; }
    void SetEditable(bool on) { m_editable = on; }
    bool IsSelectable() const { return m_selectable; }
    void SetSelectable(bool on) { m_selectable = on; }
    bool GetListMode() const { return m_wholeRow; }
    void SetListMode(bool on) { m_wholeRow = on; }
    bool GetSingleRowSelection() const { return m_singleRow; }
    void SetSingleRowSelection(bool on) { m_singleRow = on; }
    bool GetSingleColSelection() const { return m_singleCol; }
    void SetSingleColSelection(bool on) { m_singleCol = on; }
    bool GetHeaderSort() const { return m_sortOnClick; }
    void SetHeaderSort(bool on) { m_sortOnClick = on; }
    bool GetFixedRowSelection() const { return m_fixedRowSelect; }
    void SetFixedRowSelection(bool on) { m_fixedRowSelect = on; }
    bool GetFixedColumnSelection() const { return m_fixedColSelect; }
    void SetFixedColumnSelection(bool on) { m_fixedColSelect = on; }
    int GetAutoSizeStyle() const { return m_autoSizeStyle; }
    void SetAutoSizeStyle(int style) { m_autoSizeStyle = style; }
    CGridImageList* GetImageList() const { return m_imageList; }
    void SetImageList(CGridImageList* images) { m_imageList = images; }
    // Lines per wheel notch; GridWheelPageScroll: a notch scrolls a page.
    int GetWheelScrollLines() const { return m_wheelLines; }
    void SetWheelScrollLines(int lines) { m_wheelLines = lines; }
    void SetDefaultCellType(const CRuntimeClass* cellClass) { m_cellClass = cellClass; }
    int GetMouseMode() const { return m_mouseMode; }
    bool GetModified() const { return m_modified; }

    // Sizes
    int GetRowHeight(int row) const;
    int GetColumnWidth(int col) const;
    bool SetRowHeight(int row, int height);
    bool SetColumnWidth(int col, int width);
    long long GetVirtualHeight() const;
    long long GetVirtualWidth() const;
    int GetFixedRowHeight() const;
    int GetFixedColumnWidth() const;
    bool AutoSizeColumn(int col, int style = 0, bool resetScroll = true);
    bool AutoSizeRow(int row, bool resetScroll = true);
    void AutoSizeColumns(int style = 0);
    void AutoSizeRows();
    void AutoSize(int style = 0);
    QSize GetCellTextExtent(int row, int col, const QString& text);
    void Refresh();
    bool IsCellVisible(int row, int col);
    bool IsCellVisible(const CellId& cell) { return IsCellVisible(cell.row, cell.col); }
    void EnsureVisible(int row, int col);
    void EnsureVisible(const CellId& cell) { EnsureVisible(cell.row, cell.col); }
    // EnsureVisible for a grid that may not be on screen yet: until it is,
    // its size is a placeholder that says nothing of what will fit, so the
    // cell is kept and brought into view when the grid is shown.
    void EnsureVisibleWhenShown(int row, int col);
    bool InvalidateCellRect(int row, int col);
    bool InvalidateCellRect(const CellId& cell) { return InvalidateCellRect(cell.row, cell.col); }

    // Scrolling and geometry
    int GetScrollPos32(int bar, bool trackPosition = false) const;
    void SetScrollPos32(int bar, int position);
    void EnableScrollBars(int bar, bool enable);
    bool IsScrollBarShown(int bar) const { return (m_barState & (bar == SB_HORZ ? 1 : 2)) != 0; }
    int GetScrollMax(int bar) const { return bar == SB_HORZ ? m_hScrollMax : m_vScrollMax; }
    void ResetScrollBars();
    void OnHScroll(int code);
    void OnVScroll(int code);
    CellId GetTopLeftNonFixedCell(bool force = false);
    CCellRange GetVisibleNonFixedCellRange(QRect* rect = nullptr, bool force = false);
    bool GetCellOrigin(int row, int col, QPoint& origin);
    bool GetCellRect(int row, int col, QRect& rect);
    bool GetCellRect(const CellId& cell, QRect& rect) { return GetCellRect(cell.row, cell.col, rect); }
    CellId GetCellFromPt(QPoint point, bool allowFixedCells = true);
    bool MouseOverRowResizeArea(QPoint point);
    bool MouseOverColumnResizeArea(QPoint point);
    QRect ClientRect() const;

    // Rows, columns and cells
    int GetRowCount() const { return m_rows; }
    int GetColumnCount() const { return m_cols; }
    int GetFixedRowCount() const { return m_fixedRows; }
    int GetFixedColumnCount() const { return m_fixedCols; }
    bool SetRowCount(int rows);
    bool SetColumnCount(int cols);
    bool SetFixedRowCount(int fixedRows);
    bool SetFixedColumnCount(int fixedCols);
    int InsertColumn(const QString& heading, unsigned format = DT_CENTER | DT_VCENTER | DT_SINGLELINE,
                     int column = -1);
    int InsertRow(const QString& heading, int row = -1);
    bool DeleteColumn(int column);
    bool DeleteRow(int row);
    bool DeleteAllCells();
    bool IsValid(int row, int col) const { return row >= 0 && row < m_rows && col >= 0 && col < m_cols; }
    bool IsValid(const CellId& cell) const { return IsValid(cell.row, cell.col); }
    CGridCellBase* GetCell(int row, int col);
    virtual std::unique_ptr<CGridCellBase> CreateCell(int row, int col);
    virtual void DestroyCell(int row, int col);
    // Stores a cell the grid takes over; the previous one is returned.
    std::unique_ptr<CGridCellBase> SetCell(int row, int col, std::unique_ptr<CGridCellBase> cell);
    bool SetCellType(int row, int col, const CRuntimeClass* cellClass);
    CellId GetNextItem(CellId start, int flags);
    bool SortItems(int column, bool ascending, std::intptr_t data = 0);
    bool SortItems(GridCompareFunc compare, int column, bool ascending, std::intptr_t data = 0);
    bool SortItems(GridCompareFunc compare, int column, bool ascending, std::intptr_t data, int low,
                   int high);
    static int SortTextCompare(const CGridCellBase* cell1, const CGridCellBase* cell2, std::intptr_t data);
    void SetCompareFunction(GridCompareFunc compare) { m_compare = compare; }
    int GetSortColumn() const { return m_sortColumn; }
    bool GetSortAscending() const { return m_sortAscending; }
    bool SetItem(const GridItem& item);
    bool SetItemText(int row, int col, const QString& text);
    bool SetItemData(int row, int col, std::intptr_t data);

    // Virtual mode and item access
    void SetVirtualMode(bool on);
    bool GetVirtualMode() const { return m_virtual; }
    void SetCallbackFunc(GridDisplayCallback callback, std::intptr_t userValue)
    {
        m_callback = std::move(callback);
        m_callbackValue = userValue;
    }
    // The combo cell that virtual mode hands out for cells the owner marks
    // with GridCellUseCombo; the owner sets its options here.
    CGridCellCombo& VirtualComboCell() { return *m_comboCell; }
    QString GetItemText(int row, int col);
    std::intptr_t GetItemData(int row, int col);
    unsigned GetItemState(int row, int col);
    GridColour GetItemFgColour(int row, int col);
    bool SetItemState(int row, int col, unsigned state);
    bool SetItemFormat(int row, int col, unsigned format);
    bool SetItemFgColour(int row, int col, GridColour colour);
    bool SetItemBkColour(int row, int col, GridColour colour);
    bool IsCellSelected(int row, int col) const;
    bool IsCellSelected(const CellId& cell) const { return IsCellSelected(cell.row, cell.col); }
    bool IsCellEditable(int row, int col);
    bool IsCellEditable(const CellId& cell) { return IsCellEditable(cell.row, cell.col); }
    void SetModified(bool modified, int row = -1, int col = -1);
    void MarkSortColumn(int col);

    // Drawing
    virtual void OnDraw(CGridDC& dc, const QRect& clip);
    bool RedrawCell(int row, int col);
    bool RedrawCell(const CellId& cell) { return RedrawCell(cell.row, cell.col); }
    void SetRedraw(bool allowDraw, bool resetScrollBars = false);
    bool GetRedraw() const { return m_allowDraw; }
    void SetDoubleBuffering(bool on) { m_doubleBuffer = on; }
    // The window's font: every default cell takes it; cells with their own
    // font keep it.
    void SetGridFont(const GridFont& font);
    const GridFont* GetGridFont() const;
    // Paints the whole client area into an image (screenshots, tests).
    QImage RenderToImage();

    // Focus and selection
    CellId GetFocusCell() const { return m_focus; }
    CellId SetFocusCell(int row, int col);
    CellId SetFocusCell(const CellId& cell) { return SetFocusCell(cell.row, cell.col); }
    void SetSelectedRange(int minRow, int minCol, int maxRow, int maxCol, bool forceRepaint = false,
                          bool selectCells = true);
    void SetSelectedRange(const CCellRange& range, bool forceRepaint = false, bool selectCells = true)
    {
        SetSelectedRange(range.minRow, range.minCol, range.maxRow, range.maxCol, forceRepaint, selectCells);
    }
    void ResetSelectedRange();
    void SelectAllCells();
    void SelectColumns(CellId cell, bool forceRepaint = false, bool selectCells = true);
    void SelectRows(CellId cell, bool forceRepaint = false, bool selectCells = true);
    void SelectCells(CellId cell, bool forceRepaint = false, bool selectCells = true);
    virtual void OnSelecting(const CellId& cell);
    // After every change of the selection, whoever made it (the mouse, the
    // keyboard, a command or a reset).
    virtual void OnSelectionChanged() {}
    // The smallest range holding every selected cell; empty when none.
    CCellRange GetSelectionBounds() const { return m_selection.Bounds(); }
    virtual void SelectAllNotify();
    CellId GetSelectionStart() const { return m_selectionStart; }
    void SetSelectionStart(const CellId& cell) { m_selectionStart = cell; }
    // Keeps the present selection while a further one is added (Ctrl held).
    void KeepSelectionAsPrevious() { m_prevSelection = m_selection; }
    void OnEditCell(int row, int col, const QString& text);
    // Whether the focus cell has an in-place editor open.
    bool IsEditingFocusCell();
    virtual bool ValidateCellEdit(int row, int col, const QString& text);

    // Keyboard: the key handler, by virtual-key code and modifier bits.
    // False when the key is not the grid's: Tab past the last cell goes on
    // to the next control.
    bool OnKeyDown(int key, unsigned modifiers);
    void OnChar(unsigned ch, unsigned modifiers);
    // A character composed by an input method: as a typed one, Tab included.
    void OnImeChar(unsigned ch, unsigned modifiers);
    // The end of an in-place edit: the text is stored and the focus cell
    // moves by the ending key (with the modifiers held with it). False when
    // the owner refused the text: the edit goes on.
    bool OnEndInPlaceEdit(const GridDispInfo& info, unsigned keyModifiers = 0);

    // Mouse: points in client coordinates, modifiers as for keys.
    // Virtual so that a grid with mouse modes of its own (the task sheet's)
    // replaces them around the grid's own behaviour.
    virtual void OnMouseMove(QPoint point, bool leftDown);
    virtual void OnLButtonDown(QPoint point, unsigned modifiers);
    virtual void OnLButtonUp(QPoint point);
    virtual void OnLButtonDblClk(QPoint point);
    // A right press starts nothing in the grid itself.
    virtual void OnRButtonDown(QPoint, unsigned) {}
    virtual void OnRButtonUp(QPoint point);
    void OnMouseWheel(int delta);
    void OnSelectionTimer(QPoint cursor);
    virtual void OnFixedRowClick(const CellId& cell);
    virtual void OnFixedColumnClick(const CellId& cell);
    void SetModeAndReset(bool rowSelection);
    QPoint ClientToCellPoint(int row, int col, QPoint point);
    bool GetRowResize() const { return m_allowRowResize; }
    void SetRowResize(bool on) { m_allowRowResize = on; }
    bool GetColumnResize() const { return m_allowColResize; }
    void SetColumnResize(bool on) { m_allowColResize = on; }
    bool IsSelectionTimerRunning() const { return m_selectionTimer.isActive(); }
    // Ends a press that no left release ends (a right release, or a menu
    // that took the release): the button counts as up, the selection timer
    // stops and the mode is cleared (the mouse is grabbed only while a
    // button is held, so nothing else holds it).
    void EndButtonPress();
    // The column or row a border drag sizes; -1 when none.
    int GetResizeIndex() const { return m_resizeIndex; }

    // Printing: begin (pagination), one page, end. The grid lays out its
    // rows and columns on pages in grid units, repeats its heading rows and
    // columns on every page and frames each page with a header and footer.
    // The painter of the device context (when there is one) is scaled so
    // that the page fills the device.
    virtual bool OnBeginPrinting(CGridDC& dc, const SGridPrintDevice& device, SGridPrintInfo& info);
    virtual void PrintPage(CGridDC& dc, SGridPrintInfo& info);
    virtual void OnEndPrinting(CGridDC& dc, SGridPrintInfo& info);
    // Margins in lines and characters of the printer font; negative values
    // keep the present value.
    void SetPrintMargins(int header, int footer, int left, int right, int top, int bottom, int gap);
    bool GetFixedScalePrinting() const { return m_fixedScalePrint; }
    void SetFixedScalePrinting(bool on) { m_fixedScalePrint = on; }
    // The first row (column) of each page down (across), from the layout
    // of the last OnBeginPrinting; a row taller than a page gets a page of
    // its own and is printed clipped there.
    const std::vector<int>& PrintRowStarts() const { return m_printRowStarts; }
    const std::vector<int>& PrintColumnStarts() const { return m_printColStarts; }
    QSize PrintPageSize() const { return {m_pageWidth, m_pageHeight}; }

    // Editing (opened by the cells' editors)
    virtual void BeginCellEdit(int row, int col, QPoint point, unsigned firstChar);
    // False when the owner refused the text (the edit goes on).
    virtual bool FinishCellEdit(int row, int col, const QString& text);
    virtual void EndCellEditing();

protected:
    // For grids that add mouse modes of their own.
    void SetMouseMode(int mode) { m_mouseMode = mode; }
    QPoint GetButtonDownPoint() const { return m_downPoint; }
    CellId GetButtonDownCell() const { return m_clickDown; }
    bool IsLeftButtonDown() const { return m_leftDown; }
    // The left press; a grid whose cells take no part in presses leaves
    // the clicked cell untold.
    void ButtonDown(QPoint point, unsigned modifiers, bool tellCell);

    // Print steps a derived grid may replace.
    virtual void PrintRowCells(int firstCol, int endCol, int row, QRect& rect, CGridDC& dc,
                               bool& firstColumn);
    virtual void PrintHeadingRows(CGridDC& dc, SGridPrintInfo& info);
    virtual void PrintHeader(CGridDC& dc, SGridPrintInfo& info);
    virtual void PrintFooter(CGridDC& dc, SGridPrintInfo& info);
    virtual void PrintHeadingColumns(CGridDC& dc, SGridPrintInfo& info);

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void timerEvent(QTimerEvent* event) override;
    bool event(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool viewportEvent(QEvent* event) override;

    void EraseBkgnd(CGridDC& dc, const QRect& clip);

private:
    void OnScroll(int bar, int code);
    void ShowPendingCell();
    void SyncScrollBar(int bar);
    void InvalidateNonFixed(int bar);
    const std::vector<long long>& RowPrefix() const;
    const std::vector<long long>& ColPrefix() const;
    // After a change of many sizes: the total is counted again.
    void SizesChanged(int bar);
    // One size: the total follows by the difference, so that setting every
    // row's height one by one stays linear.
    void SetSizeAt(int bar, int index, int size);
    void InvalidatePrefix(int bar) { (bar == SB_HORZ ? m_colPrefixValid : m_rowPrefixValid) = false; }
    CGridCellBase* FillDisplayRequest(int row, int col);
    void SwapRows(int row1, int row2);
    // What rows and columns each keep, named by the bar that scrolls them
    // (SB_VERT rows, SB_HORZ columns), so that one function serves both.
    struct SGridAxis
    {
        int& count;
        int& fixed;
        int& focus;
        std::vector<int>& sizes;
    };
    SGridAxis Axis(int bar);
    // Cells of the rows (columns) first to end take the heading state or
    // give it up, keeping it where they are headings the other way.
    void MarkHeadings(int bar, int first, int end, bool heading);
    bool SetHeadingCount(int bar, int fixed);
    bool DeleteLine(int bar, int index);
    // The row's height (column's width) fits its cells from first to last.
    bool FitToCells(int bar, int index, int first, int last, bool resetScroll);
    // The cell a key moves the focus to, in next; false when the key is not
    // the grid's (Tab from the last cell goes to the next control).
    bool KeyTarget(int key, unsigned modifiers, CellId& next, bool& wrapped);
    bool TabTarget(bool back, CellId& next, bool& wrapped) const;
    // The first row (column) from `from` on, a step at a time, that is
    // shown (not sized 0): up to the last line going on, down to the first
    // below the headings going back; -1 when there is none.
    int NextShownLine(int bar, int from, int step) const;
    // Moves the focus and the selection to a cell a key chose, scrolling it
    // into view.
    void FocusByKey(CellId next, int key, bool shift, bool wrapped);
    // Sets a changed text as a user edit: validated and offered to the
    // owner, who may refuse it; the old text then comes back.
    // The owner's answer to the text (GridEditTaken when it was the same).
    long ApplyCellText(int row, int col, const QString& text);
    void ClearModifiedBits();
    void RedrawHeadings(const CellId& old, const CellId& now);
    bool TextHit(const CellId& cell, QPoint point);
    void StartBorderDrag(QPoint point, bool column);
    void UpdateBorderCursor(QPoint point);
    QPoint ConfinedToResize(QPoint point) const;

    IGridOwner* m_owner = nullptr;
    int m_controlId = 0;
    std::shared_ptr<IGridTextMeasurer> m_measurer;
    CGridPalette m_palette;
    CGridMetrics m_metrics;
    std::array<std::unique_ptr<CGridDefaultCell>, 4> m_defaultCells;

    int m_rows = 0;
    int m_cols = 0;
    int m_fixedRows = 0;
    int m_fixedCols = 0;
    std::vector<int> m_rowHeights;
    std::vector<int> m_colWidths;
    mutable std::vector<long long> m_rowPrefix;
    mutable std::vector<long long> m_colPrefix;
    mutable bool m_rowPrefixValid = false;
    mutable bool m_colPrefixValid = false;
    long long m_rowTotal = 0;
    long long m_colTotal = 0;
    std::vector<std::vector<std::unique_ptr<CGridCellBase>>> m_cells;
    const CRuntimeClass* m_cellClass;

    GridColour m_windowText = 0;
    GridColour m_window = 0;
    GridColour m_face = 0;
    GridColour m_shadow = 0;
    GridColour m_gridBkColour = 0;
    GridColour m_gridLineColour = GridRgb(0xC0, 0xC0, 0xC0);
    int m_gridLines = 3;
    bool m_headingHighlight = true;
    bool m_frameFocus = true;
    bool m_doubleBuffer = true;
    bool m_handleTab = true;
    bool m_editable = true;
    bool m_selectable = true;
    bool m_wholeRow = false;
    bool m_singleRow = false;
    bool m_singleCol = false;
    bool m_sortOnClick = true;
    bool m_fixedRowSelect = true;
    bool m_fixedColSelect = true;
    bool m_printColours = true;
    bool m_allowDraw = true;
    bool m_modified = false;
    int m_autoSizeStyle = 3;
    int m_wheelLines = 3;
    CGridImageList* m_imageList = nullptr;

    bool m_virtual = false;
    GridDisplayCallback m_callback;
    std::intptr_t m_callbackValue = 0;
    GridDispInfo m_dispInfo;
    std::unique_ptr<CGridCellCombo> m_comboCell;
    std::unique_ptr<CGridCellIndented> m_indentedCell;

    int m_sortColumn = -1;
    bool m_sortAscending = true;
    GridCompareFunc m_compare = nullptr;

    CellId m_focus;
    CellId m_selectionStart;
    CellId m_clickDown;
    CGridSelection m_selection;
    CGridSelection m_prevSelection;
    int m_mouseMode = GridMouseNothing;
    bool m_leftDown = false;
    QPoint m_downPoint;
    QPoint m_lastPoint;
    int m_resizeIndex = -1;
    int m_resizeBand = -1;
    // While a border is dragged the pointer counts only within these
    // coordinates (x for a column, y for a row): from the sized cell's own
    // leading edge to one client's non-fixed part beyond it.
    int m_resizeLow = 0;
    int m_resizeHigh = 0;
    bool m_allowRowResize = true;
    bool m_allowColResize = true;
    bool m_hiddenColUnhide = true;
    bool m_hiddenRowUnhide = true;
    bool m_allowColHide = true;
    bool m_allowRowHide = true;
    bool m_mouseOverVirtual = true;
    QBasicTimer m_selectionTimer;
    int m_selectionTimerInterval = 25;

    CellId m_topLeft;
    CellId m_pendingVisible; // brought into view once the grid is shown
    int m_hScrollMax = 0;
    int m_vScrollMax = 0;
    int m_barState = 0;
    int m_resizeCapture = 3;
    bool m_inResize = false;
    bool m_inScrollSync = false;
    unsigned m_keyModifiers = 0;

    // Printing (GridCtrlPrint.cpp)
    void PrintCellAt(CGridDC& dc, int row, int col, const QRect& rect);
    void PrintLine(CGridDC& dc, QPoint from, QPoint to);
    QRect Shifted(const QRect& rect) const { return rect.translated(m_printOrigin); }
    GridFont m_printFont{QStringLiteral("Arial"), 13};
    int m_charWidth = 0;
    int m_charHeight = 0;
    int m_pageWidth = 0;
    int m_pageHeight = 0;
    int m_printerWidth = 0;
    int m_printerHeight = 0;
    int m_usableHeight = 0;
    int m_usableWidth = 0;
    int m_pagesAcross = 1;
    int m_firstPrintRow = 0;
    int m_firstPrintCol = 0;
    int m_printEndRow = 0;
    int m_headerLines = 2;
    int m_footerLines = 2;
    int m_leftMargin = 4;
    int m_rightMargin = 4;
    int m_topMargin = 1;
    int m_bottomMargin = 1;
    int m_gapLines = 1;
    bool m_fixedScalePrint = false;
    bool m_printing = false;
    QPoint m_printOrigin; // where grid-unit point (0, 0) lies on the page
    std::vector<int> m_printRowStarts;
    std::vector<int> m_printColStarts;
};
