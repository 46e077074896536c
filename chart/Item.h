#pragma once

// A box of the chart: one text whose fields are separated by TAB and lines
// by LF, and the three rectangles the sizing gives it: the inner box (the
// box proper), the connector rectangle (where lines end) and the outer box
// (everything drawn, border included). A box is sized at the origin and
// placed by shifting.

#include "chart/Border.h"
#include "chart/ChartGeometry.h"
#include "chart/ChartObject.h"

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

private:
    const CGrid* Grid(const CStyleSet& styleSet) const;
    void FitSizes(const CGrid& grid);

    std::string m_text;
    CChartRect m_innerBox;
    CChartRect m_connectorRect;
    CChartRect m_outerBox;
    int m_heightGroup = -1;
    int m_widthGroup = -1;
    int m_gridStyle = 0;
    std::vector<int> m_colWidths;
    std::vector<int> m_rowHeights;
    CBorder m_border;
    int m_userData = 0;
    bool m_ignoreHeightMatch = false;
    bool m_ignoreWidthMatch = false;
};
