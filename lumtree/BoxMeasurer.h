#pragma once

#include "lumtree/LumTreeStyleRecords.h"

#include <QRect>
#include <QString>
#include <QVarLengthArray>

#include <memory>
#include <vector>

class CLtBoxGrid;
class CLtFontTable;
struct CLtNode;

// The boundaries of a box's rows or columns: most boxes have a few, kept
// in place rather than in a block of their own.
// Qt 6.4's move assignment of QVarLengthArray loses the target's own heap
// block when the source has one too; this one frees it by rebuilding the
// target from the source.
class CLtCellBounds final : public QVarLengthArray<int, 4>
{
public:
    CLtCellBounds() = default;
    CLtCellBounds(const CLtCellBounds&) = default;
    CLtCellBounds(CLtCellBounds&&) noexcept = default;
    ~CLtCellBounds() = default;
    CLtCellBounds& operator=(const CLtCellBounds&) = default;
    CLtCellBounds& operator=(CLtCellBounds&& other) noexcept
    {
        if (this != &other) {
            std::destroy_at(this);
            std::construct_at(this, std::move(other));
        }
        return *this;
    }
};

// The measured body of one box: its size and where its rows and columns
// lie, in chart units relative to the body's top left corner.
struct CLtBoxShape {
    int width = 0;   // the body, border included
    int height = 0;
    int naturalWidth = 0; // before groups and fixed sizes made it larger
    int naturalHeight = 0;
    int insetX = 0;  // where the cells begin inside the body
    int insetY = 0;
    CLtCellBounds columnX; // columns + 1 boundaries from the first cell's left
    CLtCellBounds rowY;    // rows + 1 boundaries

    // The rectangle of the cell whose origin is (row, column), body-relative.
    QRect CellRect(int row, int lastRow, int column, int lastColumn) const;
};

// How far the border takes the cells in from the body's outline.
int BorderInset(const LumTreeBoxFormat& format);

// Entries of an item text: the text split at tabs.
std::vector<QString> TextEntries(const QString& text);
void SplitTextEntries(const QString& text, std::vector<QString>& entries);

// The last column a multi-cell text at (row, column) runs into: the
// following cells of its row that are single, empty origins.
int MultiCellEnd(const CLtBoxGrid& grid, int row, int column);

// Measures a box from its item's grid: every cell's text in the cell's font
// with its padding, wrapped or cut as the cell says; spans and fixed cell
// sizes widen the rows and columns they cover.
CLtBoxShape MeasureBox(const CLtNode& node, const CLtBoxGrid& grid, CLtFontTable& fonts);

// Grows a measured box to at least the size given; stretch rows and
// columns take the extra space, else the last row and column.
void StretchBox(CLtBoxShape& shape, const CLtBoxGrid& grid, int width, int height);
