#pragma once

#include "styles/CellStyle.h"
#include "styles/GridContent.h"
#include "styles/GridSpans.h"
#include "styles/StyleObject.h"

#include <QStringView>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class CFieldSet;
class CFontSet;
class CLumTreeCtrl;
class CXmlReader;
class CXmlWriter;

// The layout of a chart box's content: rows and columns of cells, where
// rectangular ranges can be merged into one cell, rows and columns can
// stretch, and a framed range bounds the cell lines (edges set along its
// boundary are not mirrored onto the cells outside it).
//
// Example: a 3 x 3 grid with the 2 x 2 range at the top left merged is
// written as a first "row" of two "cell" elements (the first with rowspan
// and colspan 2), a second "row" of one "cell" (the third column's) and a
// third "row" of three.
//
// The cell of row r and column c has the index r x columns + c. The cell
// object at a covered position is kept (a split shows it again) but is not
// written or shown. A grid holds at most 65535 positions, what the span
// maps can address: larger sizes are clipped.
class CGridStyle : public CStyleObject
{
public:
    static constexpr int kMaxCells = CGridSpans::kMaxPositions;
    static const CRuntimeClass kRuntimeClass;

    CGridStyle();
    CGridStyle(const CGridStyle& other);
    CGridStyle& operator=(const CGridStyle& other);
    const CRuntimeClass& GetRuntimeClass() const override { return kRuntimeClass; }
    void CopyFrom(const CStyleObject& other) override { CopyFromSame(*this, other); }
    // An empty grid (0 x 0) with diag on.
    void SetDefaults() override;
    bool IsEqual(const CStyleObject& other) const override;
    bool operator==(const CGridStyle& other) const;
    QStringView ElementName() const override { return u"grid"; }

    // Resizes (within kMaxCells), makes the framed range the whole grid,
    // resets every cell and flag and makes every position a single cell.
    void SetSize(int rows, int columns);
    // Defaults and one cell showing what the grid is for.
    void Reset(GridContent content);
    int GetRows() const { return m_spans.Rows(); }
    int GetColumns() const { return m_spans.Columns(); }
    int GetCellCount() const { return m_spans.Count(); }
    int CellIndex(int row, int column) const { return m_spans.Index(row, column); }
    void RowColFromIndex(int index, int& row, int& column) const { m_spans.RowCol(index, row, column); }
    // The cell at an index, cell 0 for an index outside the grid; null
    // when the grid has no cells.
    CCellStyle* GetCell(int index);
    const CCellStyle* GetCell(int index) const;
    // -1 when the cell is not one of this grid's.
    int FindCellIndexByPtr(const CCellStyle* cell) const;

    bool IsRowStretch(int row) const;
    void SetRowStretch(int row, bool stretch);
    bool IsColumnStretch(int column) const;
    void SetColumnStretch(int column, bool stretch);
    bool GetDiag() const { return m_diag; }
    void SetDiag(bool diag) { m_diag = diag; }
    const GridRect& GetFramedRange() const { return m_framed; }
    // False, unchanged, unless the range is a non-empty range of the grid.
    bool SetFramedRange(const GridRect& range);

    void ResolveCellFields(CFieldSet& fields, bool blankSpecial);
    void ResolveFonts(CFontSet& fonts);
    void CollectUsedFields(std::vector<int>& fields) const;

    // Merged cells (see CGridSpans).
    const CGridSpans& Spans() const { return m_spans; }
    int MergeRange(int index1, int index2, bool merge) { return m_spans.MergeRange(index1, index2, merge); }
    void UnmergeAt(int index) { m_spans.UnmergeAt(index); }
    void SetSpan(int originRow, int originColumn, const GridRect& range);
    GridRect GetCellRange(int index) const { return m_spans.GetCellRange(index); }
    GridRect GetRangeRect(int index1, int index2) const { return m_spans.GetRangeRect(index1, index2); }
    int GetSpanOrigin(int index) const { return m_spans.GetSpanOrigin(index); }
    int NextCell(int index) const { return m_spans.NextCell(index); }
    int PrevCell(int index) const { return m_spans.PrevCell(index); }
    // The first cell, in NextCell order from cell 0, that shows the field
    // (covered cells show nothing); -1 when none does.
    int FindCellByField(int field) const;

    // Edges. Sides of SetRangeEdges: 1 top, 2 bottom, 4 left, 8 right, 16
    // inner horizontal lines, 32 inner vertical lines.
    enum RangeSide {
        SideTop = 1,
        SideBottom = 2,
        SideLeft = 4,
        SideRight = 8,
        InnerHorizontal = 16,
        InnerVertical = 32
    };
    // One side of the cell at a position.
    void SetEdgeAt(int row, int column, LtSide side, int style, int width, int color);
    // Sets the chosen lines of the range of two positions. A line along the
    // range's outline is also given to the neighbouring cell outside it,
    // unless that line is the framed range's boundary: neighbouring edges
    // stay equal inside the framed range, not across it.
    void SetRangeEdges(int index1, int index2, int sides, int color, int style, int width);
    // Clears every edge outside the framed range and the framed range's outline.
    void ClearOuterEdges();

    // Rows and columns. A new row is a copy of row `row`, before or after
    // it; merged cells across it grow, the framed range follows. False
    // for a row outside the grid or when the grid is full.
    bool InsertRow(int row, bool before);
    bool InsertColumn(int column, bool before);
    // Removes a row; merged cells whose origin was in it are split, the
    // others shrink. The framed range follows and always stays a valid
    // range. False for a row outside the grid.
    bool DeleteRow(int row);
    bool DeleteColumn(int column);

    // The element, always with "rows" and "cols"; with all every attribute
    // and every cell whole, else only what differs from the defaults.
    bool WriteXml(CXmlWriter& writer, QStringView id, bool all) const;
    // Caps the size an element read from now on may give: a grid pasted
    // from outside the program must not grow without bound. Reading
    // defaults to the grid's own limit of kMaxCells positions.
    void SetReadSizeLimit(int rows, int columns);
    void Begin(CXmlReader& reader) override;
    void OnStartElement(CXmlReader& reader, QStringView name) override;

    // Sends the grid as the chart's box grid number `grid`: size, framed
    // range and diag, each row's and column's flag, every cell and every merge.
    bool ApplyToItem(int grid, const CLumTreeCtrl& chart) const;

    // The span maps are consistent and the framed range lies in the grid.
    bool IsConsistent() const;

private:
    enum Axis { RowAxis, ColumnAxis };
    CCellStyle& CellAt(int row, int column)
    {
        return *m_cells[static_cast<std::size_t>(CellIndex(row, column))];
    }
    std::vector<std::uint16_t>& Flags(Axis axis) { return axis == RowAxis ? m_rowFlags : m_columnFlags; }
    bool InsertLine(Axis axis, int line, bool before);
    bool DeleteLine(Axis axis, int line);
    // Sets one side of the cell showing a position, when that side of the
    // cell lies on the position's side (not inside a merged cell).
    void SetCellSide(int row, int column, LtSide side, int style, int width, int color);
    void ReadCell(CXmlReader& reader);

    bool m_diag = true;
    GridRect m_framed;
    std::vector<std::unique_ptr<CCellStyle>> m_cells; // owned; one per position
    std::vector<std::uint16_t> m_rowFlags;            // bit 0: stretch
    std::vector<std::uint16_t> m_columnFlags;
    CGridSpans m_spans;
    int m_readMaxRows = kMaxCells; // the caps of SetReadSizeLimit
    int m_readMaxColumns = kMaxCells;
    int m_readRow = -1; // while reading: the current row and column
    int m_readColumn = -1;
    bool m_readInRow = false;
};
