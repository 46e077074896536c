#pragma once

#include <functional>

class CGridCtrl;
class QEvent;

// Whether the grid's focus cell is being edited in place.
bool IsGridCellEditing(CGridCtrl& grid);

// The lists of rows the dialogs keep in a grid (custom fields, resources)
// take Delete and Insert as their buttons' commands while no cell is being
// edited; while one is, the keys edit its text. True when the event was a
// key press taken that way.
bool HandleGridRowKeys(CGridCtrl& grid, QEvent* event, const std::function<void()>& remove,
                       const std::function<void()>& insert);
