#pragma once

// A box of the chart: one text whose fields are separated by TAB and lines
// by LF, and the three rectangles the sizing gives it: the inner box (the
// box proper), the connector rectangle (where lines end) and the outer box
// (everything drawn, border included). A box is sized at the origin and
// placed by shifting.

#include "chartobjects/Border.h"
#include "chartobjects/ChartGeometry.h"
#include "chartobjects/ChartObject.h"

#include <string>
#include <vector>

class CChartDC;
class CGrid;
class CStyleSet;

class CItem : public CChartObject
{
public:
    CItem() = default;
    explicit CItem(const char* text);

    const CChartClass* GetRuntimeClass() const override;
    static const CChartClass classRecord;

    const std::string& GetText() const { return m_text; }
    void SetText(const char* text) { m_text = text ? text : ""; }
    void FreeText() { m_text.clear(); }

    const CChartRect& GetAlignmentRect() const { return m_innerBox; }
    const CChartRect& GetConnectorRect() const { return m_connectorRect; }
    const CChartRect& GetBox() const { return m_outerBox; }
    // What the box takes up among its neighbours: its outer box.
    const CChartRect& GetSpacedExtent() const { return m_outerBox; }
    void SetBoxes(const CChartRect& inner, const CChartRect& connector, const CChartRect& outer)
    {
        m_innerBox = inner;
        m_connectorRect = connector;
        m_outerBox = outer;
    }

    // Moves all three rectangles.
    void Shift(CChartPoint by);
    // The three rectangles from the column widths and row heights, at the
    // origin. The border's depths go into copies of the sizes, so running it
    // again gives the same box.
    virtual void BoxSizeSet(const CStyleSet& styleSet);

    int GetGridStyle() const { return m_gridStyle; }
    void SetGridStyle(int g) { m_gridStyle = g; }
    // Boxes of one match group take the group's largest height (width); NoGroup matches none.
    static constexpr int NoGroup = -1;
    int GetHeightMatchGroup() const { return m_heightGroup; }
    void SetHeightMatchGroup(int g) { m_heightGroup = g; }
    int GetWidthMatchGroup() const { return m_widthGroup; }
    void SetWidthMatchGroup(int g) { m_widthGroup = g; }
    bool GetIgnoreHeightMatch() const { return m_ignoreHeightMatch; }
    void SetIgnoreHeightMatch(bool on) { m_ignoreHeightMatch = on; }
    bool GetIgnoreWidthMatch() const { return m_ignoreWidthMatch; }
    void SetIgnoreWidthMatch(bool on) { m_ignoreWidthMatch = on; }
    int GetUserData() const { return m_userData; }
    void SetUserData(int d) { m_userData = d; }
    CBorder& GetBorder() { return m_border; }
    const CBorder& GetBorder() const { return m_border; }
    const std::vector<int>& GetColWidths() const { return m_colWidths; }
    void SetColWidths(const std::vector<int>& w) { m_colWidths = w; }
    const std::vector<int>& GetRowHeights() const { return m_rowHeights; }
    void SetRowHeights(const std::vector<int>& h) { m_rowHeights = h; }

    // Inner width (height) of the box's text; with no context the stored
    // sizes are kept and measured.
    int CalculateWidth(CChartDC* dc, const CStyleSet& styleSet);
    int CalculateHeight(CChartDC* dc, const CStyleSet& styleSet);
    // Stretches the inner columns (rows) to w (h); never shrinks.
    void SetWidth(int w, const CStyleSet& styleSet);
    void SetHeight(int h, const CStyleSet& styleSet);
    void SetSize(CChartDC* dc, const CStyleSet& styleSet);
    // Sizes many boxes, giving the boxes of one match group the group's largest width and height.
    static void SetSizes(CChartDC* dc, const CStyleSet& styleSet, const std::vector<CItem*>& items);

    // Where the grid's top-left corner lies: the inner box's corner on a side
    // without outer columns or rows, else the outer box's.
    CChartPoint GridOrigin(const CGrid& grid) const;
    // Where in a cell a point lies: inside it, or in the margin along one of
    // its edges.
    enum class CellPart { Inside = 0, TopMargin = 1, LeftMargin = 2, BottomMargin = 3, RightMargin = 4 };
    // The cell under point (-1 none); part tells where in the cell (Inside
    // when none is).
    int DetectCell(const CStyleSet& styleSet, CChartPoint point, CellPart& part) const;
    // A cell's effective rectangle less its padding (empty for a bad index).
    CChartRect CellRect(const CStyleSet& styleSet, int index) const;
    CChartRect CellRect(int row, int column, const CStyleSet& styleSet) const;
    // Grows the cell's row and column so that rect (padding added) fits, and re-sizes the box.
    void SetCellRect(int row, int column, const CChartRect& rect, const CStyleSet& styleSet);
    CChartRect GetBackgroundCellRect(int number, const CStyleSet& styleSet) const;
    // Grows background cell number (cell 0 when there is none) to hold rect;
    // with centre the box moves so that the cell's centre falls on rect's.
    // A grid of no cells grows nothing; with centre the box's own centre
    // falls on rect's.
    void SurroundRect(const CChartRect& rect, const CStyleSet& styleSet, int number, bool centre);
    // The inner box at its shadow, the connector rectangle and the outer box together.
    CChartRect ClaimedRect(int resolution) const;
    // Outer box less inner box on each side.
    CChartRect SpaceOutside() const;
    // Widens (heightens) the box to w (h) when it is smaller; Adjust also narrows.
    void StretchWidth(int w, const CStyleSet& styleSet);
    void StretchHeight(int h, const CStyleSet& styleSet);
    void AdjustWidth(int w, const CStyleSet& styleSet);
    void AdjustHeight(int h, const CStyleSet& styleSet);

    void DrawShadow(CChartDC& dc, CChartPoint offset, const CStyleSet& styleSet) const;
    void DrawBorderEdge(CChartDC& dc, CChartPoint offset, const CStyleSet& styleSet) const;
    // The border's interior, then the background cells.
    void DrawBorderInterior(CChartDC& dc, CChartPoint offset, CStyleSet& styleSet) const;
    // The cells of font (or BackgroundCells: the grid's background cells), in
    // the box's border colour wherever a cell asks for the foreground.
    static constexpr int BackgroundCells = -1;
    void DrawCells(CChartDC& dc, CChartPoint offset, CStyleSet& styleSet, int font) const;
    // Inverts the inner box to mark the box selected.
    void ToggleHighlight(CChartDC& dc, CChartPoint offset, const CStyleSet& styleSet) const;

    bool GetDiagonalTopLeft() const { return m_diagonalTopLeft; }
    void SetDiagonalTopLeft(bool on) { m_diagonalTopLeft = on; }
    bool GetDiagonalTopRight() const { return m_diagonalTopRight; }
    void SetDiagonalTopRight(bool on) { m_diagonalTopRight = on; }

private:
    const CGrid* Grid(const CStyleSet& styleSet) const;
    // The column widths and row heights with the border's depths in the outer columns and rows.
    void BorderedSizes(const CGrid& grid, const CStyleSet& styleSet, std::vector<int>& widths,
                       std::vector<int>& heights) const;
    CChartRect EffectiveRect(const CGrid& grid, const CStyleSet& styleSet, int index) const;
    void FitSizes(const CGrid& grid);

    std::string m_text;
    CChartRect m_innerBox;
    CChartRect m_connectorRect;
    CChartRect m_outerBox;
    int m_heightGroup = NoGroup;
    int m_widthGroup = NoGroup;
    int m_gridStyle = 0;
    std::vector<int> m_colWidths;
    std::vector<int> m_rowHeights;
    CBorder m_border;
    int m_userData = 0;
    bool m_diagonalTopLeft = false;
    bool m_diagonalTopRight = false;
    bool m_ignoreHeightMatch = false;
    bool m_ignoreWidthMatch = false;
};
