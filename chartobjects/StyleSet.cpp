/*
 * Owns the fonts and grids that boxes look up by number and readies them, with the device mapping,
 * for measuring and drawing. Measuring needs a fixed order: CreateFonts, then
 * InitialiseFontHeights, then DestroyFonts. InitialiseFontHeights selects each font in turn and
 * ends by having the grids update their row descenders.
 */
#include "chartobjects/StyleSet.h"

#include "chartobjects/ChartDC.h"

#include <algorithm>
#include <limits>

const CChartClass CStyleSet::classRecord = {"CStyleSet", 0x80000000, &CChartObject::classRecord,
                                            [] { return static_cast<CChartObject*>(new CStyleSet); }};

const CChartClass* CStyleSet::GetRuntimeClass() const
{
    return &classRecord;
}

void CStyleSet::Default()
{
    // Emptied first, because SetNumFonts and SetNumGrids keep existing entries: entry 0 would
    // otherwise retain its old settings.
    m_fonts.clear();
    m_grids.clear();
    SetNumFonts(1);
    SetNumGrids(1);
}

CFontSpec* CStyleSet::GetFont(int i)
{
    if (m_fonts.empty())
        return nullptr;
    return m_fonts[std::size_t(i >= 0 && i < NumFonts() ? i : 0)].get();
}

const CFontSpec* CStyleSet::GetFont(int i) const
{
    return const_cast<CStyleSet*>(this)->GetFont(i);
}

CGrid* CStyleSet::GetGrid(int i)
{
    if (m_grids.empty())
        return nullptr;
    return m_grids[std::size_t(i >= 0 && i < NumGrids() ? i : 0)].get();
}

const CGrid* CStyleSet::GetGrid(int i) const
{
    return const_cast<CStyleSet*>(this)->GetGrid(i);
}

int CStyleSet::SetNumFonts(int n)
{
    n = std::max(0, n);
    // Filled one by one, since resize alone would add null pointers. Shrinking destroys the
    // entries past n, so pointers to them from GetFont dangle.
    while (NumFonts() < n)
        m_fonts.push_back(std::make_unique<CFontSpec>());
    m_fonts.resize(std::size_t(n));
    return 1;
}

int CStyleSet::SetNumGrids(int n)
{
    n = std::max(0, n);
    while (NumGrids() < n)
        m_grids.push_back(std::make_unique<CGrid>());
    m_grids.resize(std::size_t(n));
    return 1;
}

void CStyleSet::CreateFonts()
{
    for (auto& font : m_fonts)
        font->Create(m_resolution, false);
}

void CStyleSet::DestroyFonts()
{
    for (auto& font : m_fonts)
        font->Release();
}

bool CStyleSet::InitialiseDC(CChartDC& dc) const
{
    const int ppiX = dc.PixelsPerInchX();
    const int ppiY = dc.PixelsPerInchY();
    if (ppiX <= 0 || ppiY <= 0)
        return false;
    // Logical units covered by 4096 pixels: at resolution 144 and 96 pixels per inch, 4096 x 144 /
    // 96 = 6144.
    auto extent = [this](int ppi) {
        return int(std::min<long long>(std::numeric_limits<int>::max(), 4096LL * m_resolution / ppi));
    };
    dc.SetMapping(extent(ppiX), extent(ppiY), 4096, 4096);
    return true;
}

void CStyleSet::InitialiseFontHeights(CChartDC& dc)
{
    for (auto& font : m_fonts) {
        const CFontSpec* previous = font->Select(dc);
        font->CalculateLineHeight(dc);
        dc.SelectFont(previous);
    }
    SetGridRowDescenders();
}

void CStyleSet::SetGridRowDescenders()
{
    for (auto& grid : m_grids)
        grid->SetRowDescenders(*this);
}
