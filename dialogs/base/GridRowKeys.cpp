/*
 * Turns Delete and Insert key presses on a grid into the caller's remove and insert callbacks,
 * unless the focus cell is being edited.
 */
#include "dialogs/base/GridRowKeys.h"

#include "grid/GridCtrl.h"

#include <QKeyEvent>

bool IsGridCellEditing(CGridCtrl& grid)
{
    const CellId focus = grid.GetFocusCell();
    if (!grid.IsValid(focus))
        return false;
    CGridCellBase* cell = grid.GetCell(focus.row, focus.col);
    return cell && cell->IsEditing();
}

bool HandleGridRowKeys(CGridCtrl& grid, QEvent* event, const std::function<void()>& remove,
                       const std::function<void()>& insert)
{
    // The type test comes first because the cast to QKeyEvent below holds only for key events.
    if (event->type() != QEvent::KeyPress || IsGridCellEditing(grid))
        return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Delete) {
        remove();
        return true;
    }
    if (key == Qt::Key_Insert) {
        insert();
        return true;
    }
    return false;
}
