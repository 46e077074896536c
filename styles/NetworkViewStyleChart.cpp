// The network chart's own parts of filling, styling and refreshing its chart.
#include "styles/NetworkViewStyle.h"

#include "lumtreectrl/LumTreeCtrl.h"
#include "model/project/ProjectData.h"
#include "styles/ChartDocument.h"
#include "styles/ChartItemMap.h"
#include "styles/FontSet.h"
#include "styles/ItemDiffHandler.h"

void CNetworkViewStyle::CreateChart(const CLumTreeCtrl& chart, IChartDocument& document) const
{
    FillChart(chart, document, false);
}

// Registers in the shared set the fonts that no grid holds: the dependency labels', the time band
// label's and one for each group cell. ApplyGridsAndFonts calls it while the set is still being
// filled.
void CNetworkViewStyle::PrepareFonts(CFontSet& fonts)
{
    const CTextFont& label = m_dependencies.Font();
    m_dependencyFontIndex = fonts.FindOrAddFont(label.GetFaceName(), label.GetSize(), label.GetStyle());
    m_timeband.LabelCell().ResolveFont(fonts);
    for (int cell = 0; cell < CGroupStyle::kCellCount; ++cell)
        m_groups.Cell(cell).ResolveFont(fonts);
}

void CNetworkViewStyle::ApplyGridsAndFonts(const CLumTreeCtrl& chart)
{
    chart.SetGridCount(kChartGridCount);
    chart.SetChartFlag(true); // the program places the boxes
    CFontSet fonts;
    for (CGridStyle& grid : m_grids)
        grid.ResolveFonts(fonts);
    // Must come before ApplyToChart, so that the chart receives the grids' fonts and these in one
    // set. The set ends with this method; the index kept in m_dependencyFontIndex counts within
    // it.
    PrepareFonts(fonts);
    fonts.ApplyToChart(chart);
    // A grid's position in m_grids is its box kind, and that number is passed on with it.
    for (std::size_t kind = 0; kind < m_grids.size(); ++kind)
        m_grids[kind].ApplyToItem(static_cast<int>(kind), chart);
    chart.SetProgressMarks(Value(Progress) != 0);
    chart.SetShowRoot(true);
    chart.SetChartAttr(static_cast<LtColor>(Value(BkColor)));
    chart.SetOrientation(Value(Orient));
}

void CNetworkViewStyle::RefreshItem(const CLumTreeCtrl& chart, IChartDocument& document, LumTreeHandle item,
                                    bool withAncestors) const
{
    // Without ancestors the next handle is 0, so only the item itself is refreshed; with them the
    // loop climbs from parent to parent until there is none. An item of 0 refreshes nothing.
    for (LumTreeHandle at = item; at != 0; at = withAncestors ? chart.GetNextItem(LTGN::PARENT, at) : 0)
        RefreshTaskItem(chart, document, at);
}

bool CNetworkViewStyle::ApplyXmlBuffer(const CLumTreeCtrl& chart, IChartDocument& document) const
{
    CNetworkItemDiffHandler handler(chart, document.GetProjectData(), document.ChartItems(), 0, DiffNames());
    return ParseBuffer(handler);
}

int CNetworkViewStyle::GetSymbolRect(int position, SymbolRect& rect)
{
    // A position of Count or above is placed as LeftBottom.
    if (position >= SymbolPosition::Count)
        position = SymbolPosition::LeftBottom;
    // The rectangle is both input and result: the symbol is placed from the one passed in, which
    // is then overwritten.
    rect = PlaceSymbolRect(position, rect);
    return rect.right;
}

std::vector<int> CNetworkViewStyle::GetLegendStyles(IChartDocument* document) const
{
    return GetUsedBorderStyles(document);
}
