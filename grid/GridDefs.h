#pragma once

#include "platform/TextDrawFlags.h"

#include <QString>

#include <cstdint>

// Colours are 24-bit RGB values in the Windows byte order (red in the low
// byte); kClrDefault says "take the default cell's colour".
using GridColour = std::uint32_t;
inline constexpr GridColour kClrDefault = 0xFF000000u;
constexpr GridColour GridRgb(int r, int g, int b)
{
    return GridColour(r & 0xFF) | (GridColour(g & 0xFF) << 8) | (GridColour(b & 0xFF) << 16);
}

// Cell state bits, shared by the cells, the grid and its owners.
enum : unsigned {
    GridCellFocused = 0x01,
    GridCellSelected = 0x02,
    GridCellHighlighted = 0x04,
    GridCellReadOnly = 0x08,
    GridCellFixed = 0x10,
    GridCellFixedRow = 0x20,
    GridCellFixedCol = 0x40,
    GridCellModified = 0x80,
    GridCellUseCombo = 0x100, // display requests only
};

// Notification codes sent to the grid's owner.
enum : int {
    NM_CLICK = -2,
    NM_DBLCLK = -3,
    NM_RCLICK = -5,
    GridNotifySelChanging = -100,
    GridNotifySelChanged = -101,
    GridNotifyBeginLabelEdit = -105,
    GridNotifyEndLabelEdit = -106,
    GridNotifyCacheHint = -113,
    GridNotifyFocusChanged = -114,
    GridNotifyGetDispInfo = -150,
};

// The owner's answers to the end-label-edit notification. Any negative
// answer keeps the cell's old text; GridEditRefused also says that the text
// is no value of the cell, so the editor stays open on it, selected, for
// the user to mend ("three weeks" as a duration is not thrown away).
enum : long {
    GridEditTaken = 0,
    GridEditKeepOld = -1,
    GridEditRefused = -2,
};

// Mask bits of GridItem.
enum : unsigned {
    GridItemText = 0x01,
    GridItemImage = 0x02,
    GridItemData = 0x04,
    GridItemState = 0x08,
    GridItemBkClr = 0x10,
    GridItemFgClr = 0x20,
    GridItemFormat = 0x40,
    GridItemFont = 0x80,
    GridItemMargin = 0x100,
};

// A logical font as cells store it: a face, a height in pixels, weight,
// italic and underline, and the escapement in tenths of a degree (900: the
// text runs upward).
struct GridFont
{
    QString face;
    int height = 0;
    int weight = 400;
    bool italic = false;
    bool underline = false;
    int escapement = 0;

    bool operator==(const GridFont&) const = default;
};

struct CellId
{
    int row = -1;
    int col = -1;

    CellId() = default;
    CellId(int r, int c) : row(r), col(c) {}
    bool IsValid() const { return row >= 0 && col >= 0; }
    bool operator==(const CellId&) const = default;
};

// Inclusive bounds; all -1 is the empty range.
struct CCellRange
{
    int minRow = -1;
    int minCol = -1;
    int maxRow = -1;
    int maxCol = -1;

    CCellRange() = default;
    CCellRange(int r0, int c0, int r1, int c1) : minRow(r0), minCol(c0), maxRow(r1), maxCol(c1) {}
    bool IsValid() const { return minRow >= 0 && minCol >= 0 && maxRow >= minRow && maxCol >= minCol; }
    bool Contains(int row, int col) const
    {
        return row >= minRow && row <= maxRow && col >= minCol && col <= maxCol;
    }
    bool operator==(const CCellRange&) const = default;
};

// One cell's properties, with a mask of the valid ones.
struct GridItem
{
    int row = -1;
    int col = -1;
    unsigned mask = 0;
    unsigned state = 0;
    unsigned format = 0;
    int image = -1;
    GridColour backColour = kClrDefault;
    GridColour textColour = kClrDefault;
    std::intptr_t data = 0;
    GridFont font;
    int margin = 0;
    QString text;
};

// A display request of virtual mode, or an editor's end-of-edit record.
struct GridDispInfo
{
    int controlId = 0;
    int code = 0;
    GridItem item;
};
