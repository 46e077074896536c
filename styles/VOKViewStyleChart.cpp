/*
 * Carries a tree view's settings to its chart control and the boxes' own differences to the
 * chart's items. ApplyToChart sets what holds for the whole chart, CreateChart and RefreshItem
 * work on the items through the base class, and ApplyItemDiffs replays the current buffer through
 * a handler. GetLegendBoxStyles goes the other way and reads the document's tasks to see which box
 * styles are in use.
 */
#include "styles/VOKViewStyle.h"

#include "lumtreectrl/LumTreeCtrl.h"
#include "model/project/ProjectData.h"
#include "styles/ChartDocument.h"
#include "styles/ChartItemMap.h"
#include "styles/FontSet.h"
#include "styles/ItemDiffHandler.h"

#include <set>

// The tree chart's own parts of filling and refreshing its chart.

void CVOKViewStyle::CreateChart(const CLumTreeCtrl& chart, IChartDocument& document) const
{
    FillChart(chart, document, true);
}

void CVOKViewStyle::ApplyToChart(const CLumTreeCtrl& chart)
{
    const int spacing = chart.GetUnits() / 4;
    chart.SetChartSpacing(spacing, spacing);
    chart.SetGridCount(2);
    // Both grids resolve into one font set, which reaches the chart before either grid is applied
    // to it.
    CFontSet fonts;
    for (CGridStyle& grid : m_grids)
        grid.ResolveFonts(fonts);
    fonts.ApplyToChart(chart);
    for (std::size_t kind = 0; kind < m_grids.size(); ++kind)
        m_grids[kind].ApplyToItem(static_cast<int>(kind), chart);
    chart.SetProgressMarks(Get(ProgressMarks) != 0);
    chart.SetShowRoot(GetProjectSummary());
    chart.SetChartAttr(static_cast<LtColor>(Get(Background)));
    chart.SetOrientation(Get(Orientation));
}

void CVOKViewStyle::RefreshItem(const CLumTreeCtrl& chart, IChartDocument& document, LumTreeHandle item,
                                bool subtree) const
{
    // The first item after the range, found before anything is refreshed. It is 0 when the range
    // reaches the chart's last item; the loop then stops because GetNextItem gives 0 too.
    const LumTreeHandle end = subtree ? chart.GetNextItemSkipChildren(item) : chart.GetNextItem(item);
    for (LumTreeHandle at = item; at != 0 && at != end; at = chart.GetNextItem(at))
        RefreshTaskItem(chart, document, at);
}

bool CVOKViewStyle::ApplyItemDiffs(const CLumTreeCtrl& chart, IChartDocument& document) const
{
    CTreeItemDiffHandler handler(chart, document.GetProjectData(), document.ChartItems(), DiffNames());
    return ParseBuffer(handler);
}

std::vector<int> CVOKViewStyle::GetLegendBoxStyles(IChartDocument* document) const
{
    const BoxStyle::Range range = BoxStyle::PolicyRange(Get(BorderPolicy));
    std::set<int> used;
    if (document != nullptr) {
        const CProjectData& project = document->GetProjectData();
        // Index 0 is the project summary, which counts only while it is shown.
        for (int i = GetProjectSummary() ? 0 : 1; i < project.GetTaskCount(); ++i)
            used.insert(BoxStyleOf(document->ChartItems().BorderKeyOf(project.GetTaskUID(i))));
    }
    std::vector<int> styles;
    // Going through the policy's range, both ends included, gives the styles in ascending order
    // and drops used ones that lie outside it.
    for (int style = range.first; style <= range.last; ++style)
        if (document == nullptr || used.count(style) != 0)
            styles.push_back(style);
    return styles;
}
