#pragma once

#include "lumtree/LumTreeBoxCodes.h"

#include <QPoint>
#include <QRect>

#include <vector>

// The columns of a printed legend: entries of one height fill a column
// top to bottom, then the next column; each column is as wide as its
// widest entry; only whole columns that fit the width are shown; the block
// is aligned in the rectangle as a cell aligns its text.
// Ten entries of height 20 in a rectangle 50 high make 2 rows and 5 columns.
//
// An entry height of 0 (a chart that could not measure its sample) or a
// rectangle lower than one entry lays out nothing.
struct SLegendPlacement
{
    int rows = 0;
    std::vector<int> columnWidths; // of the columns shown
    std::vector<QPoint> positions; // top left of each entry shown, in entry order
};
SLegendPlacement LayoutLegend(const std::vector<int>& entryWidths, int entryHeight, const QRect& available,
                              LtAlign hAlign, LtAlign vAlign);
