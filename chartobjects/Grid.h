#pragma once

// A box layout shared by boxes through the style set: rows x columns of
// cells, stored row by row (cell (1, 2) of a 3-column grid is index 5), an
// inner region of cell coordinates (inclusive: left column, top row, right
// column, bottom row) that forms the box proper, per row and column flags
// (bit 0 stretchy, bit 1 fixed) and merged ranges whose master cell covers
// the range.

#include "chartobjects/Cell.h"
#include "chartobjects/ChartGeometry.h"
#include "chartobjects/ChartObject.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

class CBorder;
class CChartDC;
class CFontSpec;
class CStyleSet;

class CGrid : public CChartObject
{
public:
    enum Flag : std::uint16_t { Stretchy = 1, Fixed = 2 };

    CGrid() { Default(); }

    const CChartClass* GetRuntimeClass() const override;
    static const CChartClass classRecord;

    void SetSize(int rows, int columns);
    // A 1 x 1 grid whose row and column stretch.
    void Default();

    int NumRows() const { return m_rows; }
    int NumCols() const { return m_cols; }
    int NumCells() const { return int(m_cells.size()); }
    // An index past the end (or before it) gives cell 0.
    CCell* GetCell(int i);
    const CCell* GetCell(int i) const;
    int Index(int row, int column) const { return row * m_cols + column; }
    int Row(int i) const { return m_cols > 0 ? i / m_cols : 0; }
    void RowAndCol(int i, int& row, int& column) const
    {
        row = Row(i);
        column = m_cols > 0 ? i % m_cols : 0;
    }
    const CChartRect& InnerRgn() const { return m_inner; }
    void SetInnerRgn(const CChartRect& r) { m_inner = r; }
    bool GetShowDiagonals() const { return m_showDiagonals; }
    void SetShowDiagonals(bool on) { m_showDiagonals = on; }

    std::uint16_t GetRowFlags(int row) const { return ValidRow(row) ? m_rowFlags[row] : 0; }
    std::uint16_t GetColFlags(int col) const { return ValidCol(col) ? m_colFlags[col] : 0; }
    void SetRowFlags(int row, std::uint16_t f)
    {
        if (ValidRow(row))
            m_rowFlags[row] = f;
    }
    void SetColFlags(int col, std::uint16_t f)
    {
        if (ValidCol(col))
            m_colFlags[col] = f;
    }
    // Sizes the host fixes for a row or column; kept for it, not applied by the sizing.
    void SetRowHeight(int row, int height)
    {
        if (ValidRow(row))
            m_fixedRowHeights[std::size_t(row)] = height;
    }
    void SetColWidth(int col, int width)
    {
        if (ValidCol(col))
            m_fixedColWidths[std::size_t(col)] = width;
    }
    int GetRowHeight(int row) const { return ValidRow(row) ? m_fixedRowHeights[std::size_t(row)] : 0; }
    int GetColWidth(int col) const { return ValidCol(col) ? m_fixedColWidths[std::size_t(col)] : 0; }
    // Measures the grid for text and keeps the result as its fixed sizes, a
    // reference a host can size other boxes of this grid against.
    void SetReferenceSize(CChartDC& dc, const CStyleSet& styleSet, std::string_view text);
    int GetRowDescender(int row) const { return ValidRow(row) ? m_rowDescenders[row] : 0; }

    void MergeCells(int row, int column, int top, int left, int bottom, int right);
    void SetMergedCells(bool away, int top, int left, int bottom, int right);
    void ClearMergedCells();
    bool IsMergedAway(int i) const { return ValidCell(i) && m_mergeMaster[i] < 0; }
    bool IsMaster(int i) const
    {
        return ValidCell(i) && m_mergeMaster[i] >= 0 && m_mergeEnd[i] != m_mergeMaster[i];
    }
    // A master's range in cell coordinates (inclusive), else the cell's own position.
    CChartRect GetMergeRect(int i) const;

    // Sizes are per column (or per row) in logical units.
    using Sizes = std::vector<int>;
    int Width(const Sizes& widths) const { return Sum(widths, 0, m_cols - 1); }
    int Height(const Sizes& heights) const { return Sum(heights, 0, m_rows - 1); }
    int InnerWidth(const Sizes& widths) const { return Sum(widths, m_inner.left, m_inner.right); }
    int InnerHeight(const Sizes& heights) const { return Sum(heights, m_inner.top, m_inner.bottom); }
    // Grows the members first..last by amount, evening out the smallest
    // stretchy ones first (all of them when none is stretchy); an empty range
    // takes nothing.
    void Stretch(int first, int last, int amount, Sizes& sizes, bool rows) const;
    void Shrink(int first, int last, int amount, Sizes& sizes, bool rows) const;
    void StretchWidth(int amount, Sizes& widths) const
    {
        Stretch(m_inner.left, m_inner.right, amount, widths, false);
    }
    void ShrinkWidth(int amount, Sizes& widths) const
    {
        Shrink(m_inner.left, m_inner.right, amount, widths, false);
    }
    void StretchHeight(int amount, Sizes& heights) const
    {
        Stretch(m_inner.top, m_inner.bottom, amount, heights, true);
    }
    void ShrinkHeight(int amount, Sizes& heights) const
    {
        Shrink(m_inner.top, m_inner.bottom, amount, heights, true);
    }
    // Stretches the inner region by the shortfall only.
    void SetWidth(int w, Sizes& widths) const;
    void SetHeight(int h, Sizes& heights) const;
    // Column widths (or row heights) from per-cell sizes: plain cells raise
    // their column, masters stretch their range by what it lacks.
    void Normalize(const Sizes& cellSizes, Sizes& sizes, bool rows) const;
    void CalculateColWidths(CChartDC& dc, const CStyleSet& styleSet, std::string_view text,
                            Sizes& widths) const;
    void CalculateRowHeights(CChartDC& dc, const CStyleSet& styleSet, std::string_view text,
                             const Sizes& widths, Sizes& heights) const;
    int EffectiveCellWidth(int i, const Sizes& widths) const;
    // Adds the border's depths to the outer columns and rows beside the inner
    // region (widths and heights are changed); returns the whole grid at the
    // origin, inflated by the depths that found no outer column or row.
    CChartRect AddBorder(const CBorder& border, const CStyleSet& styleSet, Sizes& widths,
                         Sizes& heights) const;

    // The whole grid, the inner region and a cell's own column and row, with
    // the grid's top-left corner at (x, y).
    CChartRect Rect(int x, int y, const Sizes& widths, const Sizes& heights) const;
    CChartRect InnerRect(int x, int y, const Sizes& widths, const Sizes& heights) const;
    CChartRect CellRect(int i, int x, int y, const Sizes& widths, const Sizes& heights) const;
    // Empty for a bad index or a merged-away cell; a master covers its range.
    CChartRect EffectiveCellRect(int i, int x, int y, const Sizes& widths, const Sizes& heights) const;
    // Raises a plain cell's column and row to the sizes; a master's range
    // grows by what it lacks; a merged-away cell is left alone.
    void SetCellSize(int i, int width, int height, Sizes& widths, Sizes& heights) const;
    // When at least two members are stretchy they all take the largest stretchy size.
    void MatchStretchableSize(Sizes& sizes, bool rows) const;
    // The cells of font (field -1 or above) with edges and text; the cells
    // beside the inner region give up the border's depth on that side.
    void Draw(CChartDC& dc, const CStyleSet& styleSet, int font, std::string_view text, CChartPoint origin,
              const Sizes& widths, const Sizes& heights, const CBorder& border) const;
    // The background cells, with edges but no text.
    void DrawBackground(CChartDC& dc, const CStyleSet& styleSet, CChartPoint origin, const Sizes& widths,
                        const Sizes& heights) const;

    // The first cell showing background number n, or -1.
    int GetBackgroundCell(int n) const;
    // Per row, the largest descent of the fonts of its cells that are not merged away.
    void SetRowDescenders(const CStyleSet& styleSet);

private:
    static int Sum(const Sizes& sizes, int first, int last);
    Sizes MeasureCells(CChartDC& dc, const CStyleSet& styleSet,
                       const std::function<int(int, const CCell&, const CFontSpec&)>& measure) const;
    bool ValidRow(int row) const { return row >= 0 && row < m_rows; }
    bool ValidCol(int col) const { return col >= 0 && col < m_cols; }
    bool ValidCell(int i) const { return i >= 0 && i < NumCells(); }
    bool ValidRange(int top, int left, int bottom, int right) const
    {
        return ValidRow(top) && ValidRow(bottom) && ValidCol(left) && ValidCol(right) && top <= bottom &&
               left <= right;
    }

    int m_rows = 0;
    int m_cols = 0;
    bool m_showDiagonals = false;
    CChartRect m_inner;
    std::vector<std::unique_ptr<CCell>> m_cells; // owned
    std::vector<std::uint16_t> m_rowFlags;
    std::vector<std::uint16_t> m_colFlags;
    std::vector<std::uint16_t> m_rowDescenders;
    std::vector<int> m_mergeMaster;
    std::vector<int> m_mergeEnd;
    std::vector<int> m_fixedRowHeights;
    std::vector<int> m_fixedColWidths;
};
