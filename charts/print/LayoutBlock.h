#pragma once

#include "lumtreectrl/LumTreeCtrl.h"

class CBorderStyle;
class CGridStyle;

// Puts a page layout's block into a chart control as its one box: the
// grid's fonts and cells (box grid 0), the box showing `text` (the
// block's field values, tab-separated) and the border round it. Printing
// lays it out round the chart; the Page Layout dialog shows it. The
// control's earlier items go. The box's item; 0 when it could not be made.
LumTreeHandle InsertLayoutBlock(const CLumTreeCtrl& control, CGridStyle& grid, const CBorderStyle& border,
                                const QString& text);
