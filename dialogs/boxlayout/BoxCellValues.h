#pragma once

#include "platform/CheckState.h"

#include <QString>

class CCellStyle;
class CGridStyle;

// What the box layout dialog shows of the selected cells: one value per
// control, each with a mixed state for cells that differ in it. Loading
// takes the values of one cell; merging another turns every value it
// differs in mixed; applying writes into a cell every value that is not
// mixed, so that a change of one control never disturbs what the cells
// keep apart (two cells in different fonts both turn bold and keep their
// fonts).
//
// Mixed states: an empty text, -1 for a list index, a colour or the wrap
// count, a mixed CheckState for a three-state check.
struct SBoxCellValues
{
    static constexpr int kMixed = -1;
    static constexpr int kMixedCheck = CheckCode(CheckState::Mixed);
    // The fill shown for a cell without one: the "None" entry of its picker.
    static constexpr int kNoFill = static_cast<int>(0xFF000000u);

    QString fontName;
    QString size;          // positive points; the cell keeps them negated
    int align = kMixed;    // an LtAlign number: the lists hold the alignments in that order
    int vertical = kMixed;
    int rotate = kMixed; // a CTextFont::Orientation: the list holds them in that order
    int bold = kMixedCheck;
    int italic = kMixedCheck;
    int underline = kMixedCheck;
    int wrap = kMixedCheck; // checked: the cell wraps its text (LtCellType::WrappedText), else plain Text
    int wrapChars = kMixed; // 0..2147483647
    int textColor = kMixed;
    int fill = kMixed;
    int field = kMixed;
    int format = kMixed;
    QString label;
    int labelAfter = kMixedCheck;
    int minimizeHeight = kMixedCheck;
    int minimizeWidth = kMixedCheck;
    // The progress bar (the Boxes form): kNoFill for none, else the colour
    // of the "% Complete" bar.
    int progress = kMixed;

    bool operator==(const SBoxCellValues&) const = default;
};

// The values of one cell (the row and column values are the grid's).
void LoadCellValues(const CCellStyle& cell, SBoxCellValues& values);
// Turns mixed every value in which the cell differs.
void MergeCellValues(const CCellStyle& cell, SBoxCellValues& values);
// Writes the font, alignment, rotation, wrapping and colour values that are
// not mixed; the font's strike-out is kept.
void ApplyCellStyleValues(const SBoxCellValues& values, CCellStyle& cell);
// Writes the field, format and label-after values that are not mixed.
void StoreCellFieldValues(const SBoxCellValues& values, CCellStyle& cell);
// The progress value of a cell, and writing it (mixed leaves the bar, none
// removes it, a colour sets the "% Complete" bar along the left edge).
int CellProgress(const CCellStyle& cell);
void StoreCellProgress(int progress, CCellStyle& cell);

// The answer of the Cell Edges dialog applied to a grid: "Clear All" takes
// every edge of the grid away (style 5, no line, in the chosen colour);
// "Set All" does so too and then draws the inside lines of the framed
// range; OK draws the sides named by the mask (CGridStyle::RangeSide) along
// and inside the selected range. A mask of 0 changes nothing.
enum class ECellEdgesAnswer { Sides, ClearAll, SetAll };
struct SCellEdges
{
    int style = 5; // no line
    int width = 0;
    int colour = 0;
    int sides = 0;
};
void ApplyCellEdges(CGridStyle& grid, int first, int last, ECellEdgesAnswer answer, const SCellEdges& edges);
