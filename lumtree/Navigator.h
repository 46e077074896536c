#pragma once

#include "lumtree/LumTreeTypes.h"
#include "lumtree/TreeMoves.h"

class CLtChart;

// The answers of LTM_GETNEXTITEM: tree walks over every item (first
// child, next sibling, parent, display order), the current and focused
// items, the selection in selection order, the chart-grid item, and moves
// on the chart as shown: the next or previous box on the same level, the
// child an arrow key enters, and the nearest box in a screen direction.
// Returns 0 when there is no such item or the code is unknown.
LumTreeHandle NextItem(CLtChart& chart, int code, LumTreeHandle from);

// The move of a screen direction in a chart of an orientation (an LTOR
// code; any other as LTOR::TOPBOTTOM), by whether the current box is listed
// under its parent; none for no direction. In a top-to-bottom chart Down
// enters the first child; listed, Down goes to the next sibling.
TreeMove LogicalMove(int orientation, bool listed, ScreenDirection direction);
