#pragma once

#include "charts/sheet/MyGridCtrl.h"
#include "charts/sheet/TaskSheetClipboard.h"
#include "charts/sheet/TaskSheetDrop.h"
#include "charts/sheet/TaskSheetRowMap.h"
#include "document/ClipboardOwner.h"
#include "platform/RuntimeClass.h"
#include "platform/gui/View.h"
#include "styles/ChartItemMap.h"
#include "styles/SheetColumns.h"

#include <QByteArray>

#include <functional>

#include <algorithm>
#include <climits>
#include <memory>
#include <optional>
#include <vector>

class CChartDocumentAdapter;
class CProjectDocument;
class CTaskSheetViewStyle;
class CViewUpdateHint;
class QMimeData;
class QPagedPaintDevice;
class QPainter;

// The task sheet: the project as a spreadsheet, one task a row and one task
// field a column, in a virtual-mode grid that asks the view for every cell.
// Columns, titles, widths, formats and the look of each kind of task come
// from the document's current task sheet view style ("ts_view"); the rows
// follow the project's outline and its stored view state (focus branch,
// collapsed and hidden tasks).
//
// The view answers the document's update hints: structural changes build
// the row map again (the grid is kept, and with it the scroll position); a
// changed field measures the one row again.
class CProjectTaskSheetView : public CView, public CObject, public CClipboardOwner, private IGridOwner
{
public:
    static const CRuntimeClass kRuntimeClass;
    static constexpr int kGridId = 100;
    static constexpr int kMinimumRows = 100;
    // Empty rows after the last task, whatever the plan's size, to type
    // the next tasks into.
    static constexpr int kEmptyRowsAfterTasks = 50;
    // The grid's rows for a row map of that size: the heading, the map's
    // rows and the empty ones.
    static int GridRowsFor(int mapSize) { return std::max(kMinimumRows, mapSize + 1 + kEmptyRowsAfterTasks); }

    CProjectTaskSheetView();
    ~CProjectTaskSheetView() override;
    const CRuntimeClass& GetRuntimeClass() const override { return kRuntimeClass; }

    CProjectDocument* GetProjectDocument() const;
    // The document's current task sheet view style, else its first one;
    // a default look without either.
    CTaskSheetViewStyle& CurrentStyle() const;
    CMyGridCtrl* Grid() const { return m_grid; }

    void OnInitialUpdate() override;
    void OnUpdate(CDocumentView* sender, int hint, CUpdateObject* object) override;
    // Activation by the frame: the entry field is cleared for the sheet.
    void OnActivateView(bool activate) override;

    // --- Rows ----------------------------------------------------------------------
    const STaskSheetRowMap& RowMap() const { return m_map; }
    int GetRowCount() const { return m_map.Size(); }
    int GetTaskRowCount() const { return m_map.taskRows; }
    // The map value of a grid row: a task's display index, ~ID for a blank
    // row, -1 outside the map.
    int GetTaskIndexOfRow(int row) const { return m_map.ValueOfRow(row); }
    // The grid row of a task; 0 when the task has none.
    int GetRowOfTask(int index) const;
    int GetTaskIdOfRowValue(int value) const;
    void BuildRowMap();
    // Builds the sheet again; a hint record names the task and field to
    // put the focus on.
    void RebuildGrid(CViewUpdateHint* record = nullptr);
    void SaveColumnWidths();
    // The task of the focus row (and, as the current field, the focus
    // column's field); -1 without one.
    int GetCurrentTaskIndex();
    int GetCurrentFieldId() const { return m_currentField; }
    const QString& GetCurrentCellText() const { return m_currentText; }
    // Row heights after a change of fonts or regional formats.
    void RemeasureRows();
    // The grid's display callback.
    bool GetCellInfo(GridDispInfo& info);

    // --- Selection -------------------------------------------------------------------
    // Selected cells row by row: parallel row and column lists.
    void GetSelectedCells(std::vector<int>& rows, std::vector<int>& cols) const;
    // The cells as a block (the same columns in every row); on success the
    // lists are the distinct rows and the first row's columns.
    static bool GetSelectedBlock(std::vector<int>& rows, std::vector<int>& cols);
    // Tasks of the selected or focused cells, without those whose parent
    // chain reaches another listed task.
    std::vector<int> GetSelectedTasks() const;
    void RemoveDescendants(std::vector<int>& tasks) const;
    std::vector<int> RowsToTaskIndices(const std::vector<int>& rows) const;
    bool HasNoTaskRows(const std::vector<int>& rows) const;
    bool IsSummaryRowSelected() const;
    bool IsOnOutlineSymbol(int row, int col, QPoint point) const;

    // --- Clipboard -------------------------------------------------------------------
    // The selected block as the clipboard takes it; false when the cells do
    // not form a block.
    bool GetCopyBlock(SSheetCopyBlock& block);
    QByteArray RenderText(char separator);
    QByteArray RenderRtf();
    QByteArray RenderHtml();
    // CClipboardOwner: the block as each format; "Task Data" the fully
    // selected rows' tasks as the document writes them.
    bool WriteCsv(QIODevice& file) override;
    bool WriteRtf(QIODevice& file) override;
    bool WriteHtml(QIODevice& file) override;
    bool WriteText(QIODevice& file) override;
    bool WriteFormat(EClipboardFormat format, QIODevice& file) override;

    // --- Outline and visibility commands --------------------------------------------
    void OnHideSubtasks();
    void OnShowSubtasks();
    void OnShowAllSubtasks();
    void OnShowSummaryTasksOnly();
    void OnFocusBranch();
    void OnToggleOutline();
    void OnProjectSummaryTask();

    // --- Task and column commands ----------------------------------------------------
    void OnIndent(bool indent);
    // New tasks, one per selected row, before the first row's task or
    // (after) below the last row's task and its subtasks.
    void OnInsertTask(bool after);
    void OnDeleteTask();
    void OnTaskInformation();
    void OnEntryOk();
    void OnIncDec();
    void CopyOrCut(bool cut);
    void OnPasteBefore();
    void OnColumnDefinition(int col);
    // The heading's column commands, on the fully selected columns or the
    // column given (by the heading menu, or the focus cell's column).
    void OnInsertColumn(int col);
    void OnHideColumns(int col);
    // The ID a new task typed into a row would get; -1 on a task's row.
    int NewTaskIdOfRow(int row) const;

    // --- Drag and drop ---------------------------------------------------------------
    // What a drop of the data at the point would do (copy when wished, else
    // move), and the drop itself; IgnoreAction when it is not allowed.
    Qt::DropAction DropEffect(const QMimeData* data, QPoint point, bool copyWished) const;
    Qt::DropAction DropAt(const QMimeData* data, QPoint point, bool copyWished);
    // Starts the drag of the fully selected rows or columns (the grid's
    // pending mode).
    void OnDragStart(int mode, QPoint point);
    // The Drop menu of a right drag: Move Here, Copy Here, Copy Here as
    // Format Only, Cancel; the choice as an effect (IgnoreAction: Cancel,
    // LinkAction: format only). Qt's menu unless a test installs its own.
    using DropMenu = std::function<Qt::DropAction(const SSheetDropRights& rights, QPoint point)>;
    [[nodiscard]] static DropMenu* SetDropMenu(DropMenu* menu);

    // --- Printing --------------------------------------------------------------------
    // Prints the sheet's task rows on the device, page by page; the number
    // of pages printed (0 when nothing could be printed).
    int PrintTo(QPagedPaintDevice& device, SGridPrintInfo& info, int fromPage = 1, int toPage = INT_MAX);
    // The number of pages the sheet prints on the device.
    int CountPages(QPagedPaintDevice& device);
    // The print job's own begin and end: the grid prints only the rows
    // that show tasks.
    void OnBeginPrinting(CGridDC& dc, const SGridPrintDevice& device, SGridPrintInfo& info);
    void OnEndPrinting(CGridDC& dc, SGridPrintInfo& info);
    // One page as it prints on the device, drawn by a painter whose unit is
    // one device pixel and whose origin is the paper's corner; offset: where
    // the printable area starts on the paper.
    void PaintPage(QPainter& painter, const QPagedPaintDevice& device, int page, QPointF offset);
    // How many pages across the last pagination laid the columns on.
    int PrintedPagesAcross() const;
    // File Print Preview: the pages in the program's preview window.
    void OnFilePrintPreview();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    // IGridOwner
    long OnGridNotify(CGridCtrl& grid, int code, int row, int col) override;

    void MakeGrid();
    void SizeGrid(int rowsToMeasure);
    int MeasuredRowHeight();
    void FocusAfterBuild(CViewUpdateHint* record);
    void StoreBorderKeys();
    // After a change that may leave the rows as they were: the map is
    // built again and only when it changed is the grid sized again.
    void RefreshOrRebuild(CViewUpdateHint* record);
    void RemeasureTaskRow(CViewUpdateHint* record);
    // After a schedule that redid the hinted tasks only: their border keys
    // and rows, nothing else.
    void RefreshScheduledRows(CViewUpdateHint& record);
    void StoreOutline(const std::vector<CTaskKey>& collapsed, const std::vector<CTaskKey>& hidden);
    void RegisterCommands();
    long OnFocusCellChanged(int row, int col);
    long OnSheetNotify(int code, int row, int col);
    long OnBeginLabelEdit(int row, int col);
    long OnEndLabelEdit(int row, int col);
    void OnGridDblClk(int row, int col);
    void OnColumnWidthChanged(int autoSize, int col);
    void PostToggleOutline();
    // Stores a typed value; shows the field's message when it is refused.
    bool CommitFieldText(int task, int field, const QString& text);
    void UpdateCopyCut(CCmdUI& ui, bool cut);
    // shown: the grid already shows the change (a dragged border), so
    // the action's first performance has nothing to show again.
    void RecordColumnChange(const CSheetColumns& before, bool shown = false);
    void SizeRowsAfterColumnChange(bool wrapping);
    void OnFilePrint(bool direct);
    // File Page Setup: the printer, its paper and the orientation the
    // sheet prints on (the chart's own choices do not apply to it).
    void OnPageSetup();
    int ColumnCommandTarget(int clicked) const;
    void ShowHeadingMenu(QPoint point);
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool OnDragEvent(QEvent* event);
    int DropColumnAt(QPoint point) const;
    SSheetDropRights OwnDropRights(const QMimeData* data, QPoint point) const;
    Qt::DropAction ShowDropMenu(const SSheetDropRights& rights, QPoint point);

    CMyGridCtrl* m_grid = nullptr; // owned through the Qt parent chain
    std::unique_ptr<CGridImageList> m_outlineImages;
    STaskSheetRowMap m_map;
    int m_currentTask = -1;
    int m_currentField = -1;
    QString m_currentText;
    bool m_active = false;
    bool m_dragHasSubtasks = false;
    // The drag this sheet started, while it runs.
    enum class EOwnDrag { None, Tasks, Columns };
    EOwnDrag m_ownDrag = EOwnDrag::None;
    bool m_rightDrag = false; // the own drag runs with the right button
    std::optional<QPoint> m_headingMenuAt; // the heading menu, once a right press ends without a drag
    std::vector<int> m_dragTasks;
    int m_measuredHeight = 0;
    int m_printRows = 0; // the grid's rows while a print job cuts them
    // The task sheet's border keys, its own (the project never sees them).
    CChartItemMap m_items;
    std::unique_ptr<CChartDocumentAdapter> m_adapter;
    // The look without a task sheet style in the document.
    std::unique_ptr<CTaskSheetViewStyle> m_style;
};

// Registers CProjectTaskSheetView for creation by class name.
void RegisterTaskSheetView();
