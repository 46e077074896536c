#pragma once

// What all boxes of one chart share: the tree's orientation, the resolution in logical
// units per inch (144: a 1440-twips inch is 144 units), the text padding,
// the diagonals switch, the colour set, and the numbered fonts and grids
// that boxes and cells name by index. An index past the end names entry 0.

#include "chartobjects/ChartFont.h"
#include "chartobjects/ColorSet.h"
#include "chartobjects/Grid.h"
#include "chartobjects/TreeOrientation.h"

#include <memory>
#include <vector>

class CChartDC;

class CStyleSet : public CChartObject
{
public:
    CStyleSet() = default;

    const CChartClass* GetRuntimeClass() const override;
    static const CChartClass classRecord;

    // One default grid and one default font.
    void Default();

    TreeOrientation GetOrientation() const { return m_orientation; }
    void SetOrientation(TreeOrientation o) { m_orientation = o; }
    int GetResolution() const { return m_resolution; }
    // The resolution scales every length: it is never below 1.
    void SetResolution(int r) { m_resolution = r > 0 ? r : 1; }
    int GetTextPadding() const { return m_textPadding; }
    void SetTextPadding(int p) { m_textPadding = p; }
    bool GetShowDiagonals() const { return m_showDiagonals; }
    void SetShowDiagonals(bool on) { m_showDiagonals = on; }
    CColorSet& GetColorSet() { return m_colorSet; }
    const CColorSet& GetColorSet() const { return m_colorSet; }
    CColorSet::Mode GetColorMode() const { return m_colorSet.GetMode(); }
    void SetColorMode(CColorSet::Mode mode) { m_colorSet.SetMode(mode); }

    int NumFonts() const { return int(m_fonts.size()); }
    int NumGrids() const { return int(m_grids.size()); }
    CFontSpec* GetFont(int i);
    const CFontSpec* GetFont(int i) const;
    CGrid* GetGrid(int i);
    const CGrid* GetGrid(int i) const;
    int SetNumFonts(int n);
    int SetNumGrids(int n);

    void CreateFonts();
    void DestroyFonts();
    // Makes one logical unit 1 / resolution inch on dc; false (and dc
    // unchanged) when the device reports no resolution.
    bool InitialiseDC(CChartDC& dc) const;
    void InitialiseFontHeights(CChartDC& dc);
    void SetGridRowDescenders();

private:
    TreeOrientation m_orientation = TreeOrientation::Down;
    int m_resolution = 144;
    int m_textPadding = 0;
    bool m_showDiagonals = false;
    CColorSet m_colorSet;
    std::vector<std::unique_ptr<CFontSpec>> m_fonts; // owned
    std::vector<std::unique_ptr<CGrid>> m_grids;     // owned
};
