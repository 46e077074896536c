#pragma once

#include "grid/GridCtrl.h"
#include "platform/RuntimeClass.h"

#include <functional>
#include <vector>

// Notifications of the task sheet's grid beside the grid's own.
enum : int {
    GridNotifyColumnWidthChanged = -180, // row: how (below), column: which
    GridNotifyCursorQuery = -181,        // row: the point's y, column: its x; negative: the cell cursor
};

// How a column's width changed: dragged, or fitted to its content by a
// double-click.
enum : int { GridWidthDragged = 0, GridWidthAutoSized = 1 };

// Mouse modes of the task sheet's grid: a press on the heading of a fully
// selected row or column waits for the mouse to move to start a drag.
enum : int {
    GridMouseRowDragPending = 11,
    GridMouseColumnDragPending = 12,
    GridMouseOtherDragPending = 13,
};

// The task sheet's grid: it keeps the rows and columns whose every cell is
// selected, turns a press on the heading of one of them into the start of a
// drag that its owner carries out, reports column width changes and cursor
// questions to the owner, keeps the text of a finished in-place edit for the
// owner, sizes a row to its tallest (wrapped) cell, and scrolls one line at
// a time while something is dragged over it.
class CMyGridCtrl : public CGridCtrl, public CObject
{
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass& GetRuntimeClass() const override { return kRuntimeClass; }

    explicit CMyGridCtrl(QWidget* parent = nullptr);

    // The drag start: the pending mode and the press point, once the mouse
    // has left the press point's small square.
    void SetDragStartHandler(std::function<void(int mode, QPoint point)> handler)
    {
        m_dragStart = std::move(handler);
    }

    QPoint LastButtonDownPoint() const { return GetButtonDownPoint(); }
    const QString& GetKeptEditText() const { return m_keptEditText; }
    const std::vector<int>& FullySelectedRows() const { return m_fullRows; }
    const std::vector<int>& FullySelectedColumns() const { return m_fullCols; }
    bool IsRowFullySelected(int row) const;
    bool IsColumnFullySelected(int col) const;
    // After a column drop the moved columns are the selected ones.
    void SetFullySelectedColumns(std::vector<int> columns) { m_fullCols = std::move(columns); }
    void ClearFullySelectedColumns() { m_fullCols.clear(); }
    // Builds both lists again from the selection.
    void UpdateFullSelection();

    // The row as high as its tallest cell; indented cells are measured
    // wrapped to their column's width. False for a row outside the grid or
    // a hidden row.
    bool AutoSizeRow(int row, bool resetScroll = true);
    // A drag's request to scroll along one axis.
    enum class DragScroll { TowardsStart, TowardsEnd, None };
    // True when the grid can scroll as asked (the horizontal request goes
    // first); it scrolls one line when doScroll is set.
    bool ScrollForDrag(DragScroll horizontal, DragScroll vertical, bool doScroll);

    // The cursor for a client point, as the mouse would show it.
    Qt::CursorShape CursorAt(QPoint point);

    // The mouse: pending drags, column width reports and the cursor.
    void OnMouseMove(QPoint point, bool leftDown) override;
    // A press never reaches the clicked cell: the sheet's cells are drawn
    // on request and take no part in presses.
    void OnLButtonDown(QPoint point, unsigned modifiers) override;
    // A right press acts as a left one (it selects, and on the heading of
    // a fully selected row or column starts a drag whose drop asks what to
    // do); its release ends the press before the grid's own handling.
    void OnRButtonDown(QPoint point, unsigned modifiers) override;
    void OnRButtonUp(QPoint point) override;
    bool IsRightDrag() const { return m_rightDrag; }
    // A right press on a fully selected heading waits for the mouse to move.
    bool IsRightDragPending() const;
    void OnLButtonUp(QPoint point) override;
    void OnLButtonDblClk(QPoint point) override;

    void OnFixedRowClick(const CellId& cell) override;
    void OnFixedColumnClick(const CellId& cell) override;
    bool ValidateCellEdit(int row, int col, const QString& text) override;
    void OnSelecting(const CellId& cell) override;
    // The lists follow every selection step at once: the mouse's, the
    // keyboard's (Shift+arrows, Ctrl+A) and the commands'.
    void OnSelectionChanged() override { UpdateFullSelection(); }

private:
    std::vector<int> FullRowsNow();
    std::vector<int> FullColumnsNow();

    QString m_keptEditText;
    std::vector<int> m_fullRows;
    std::vector<int> m_fullCols;
    std::function<void(int, QPoint)> m_dragStart;
    bool m_rightDrag = false;
};
