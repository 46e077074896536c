/*
 * Fills the chart control with boxes for the project's tasks, puts the current view style on them,
 * and measures and places them. A rebuild throws away the boxes with their handles, creates new
 * ones, puts back the kept formats and outline and then sets the view mode; applying the view
 * settings repeats the formatting steps without deleting the boxes. Both go through Recalculate,
 * which hands over to pagination while the page mode is shown. The item map is shared with the
 * document adapter and is cleared together with the control's items.
 */
#include "charts/ProjectVOKView.h"

#include "charts/ChartPageModes.h"
#include "document/ChartDocumentAdapter.h"
#include "document/ProjectDocument.h"
#include "platform/UiServices.h"
#include "styles/VOKViewStyle.h"
#include "styles/ViewList.h"

// Filling the chart, applying the view style, recalculation and the view modes.

void CProjectVOKView::RebuildChart(const std::vector<CTaskKey>& keys)
{
    CWaitCursor wait;
    CProjectDocument* document = GetProjectDocument();
    CVOKViewStyle& style = CurrentStyle();
    const CLumTreeCtrl& chart = Chart();
    LumTreeViewState scroll;
    // Has to be read before m_currentItem is cleared below; without a current box no scroll state
    // is taken, and none is put back at the end.
    const bool keepScroll = m_currentItem != 0 && chart.SaveViewState(scroll);
    chart.DeleteAllItems();
    m_items.Clear();
    // Both handles belonged to items that are now deleted, so they go to 0 before a later step can
    // use them.
    m_currentItem = 0;
    m_hotItem = 0;
    if (document != nullptr && document->GetProject().GetTaskCount() > 0) {
        CChartDocumentAdapter adapter(*document, m_items);
        style.CreateChart(chart, adapter);
        ApplyPreservedSettings(adapter);
    }
    ShowStatus("Set Grids, Fonts");
    style.ApplyToChart(chart);
    ShowStatus("Calculating box sizes");
    Recalculate(LTRC::SIZES);
    ShowStatus("Restore Outline");
    // The outline looks up its boxes by task, so it can come back only after the chart has been
    // filled.
    RestoreOutline();
    SelectTasks(keys);
    ShowStatus("Positioning boxes");
    SetViewMode(document != nullptr ? document->GetViewList().GetMode() : CViewList::Normal, true);
    if (keepScroll)
        chart.RestoreViewState(scroll);
    // Cleared above, m_currentItem is non-zero here only if a step since then made a box current;
    // otherwise the first displayed box is chosen.
    if (m_currentItem != 0)
        chart.EnsureVisible(m_currentItem);
    else if (const LumTreeHandle first = chart.GetNextItem(LTGN::FIRSTDISPLAY, 0))
        chart.SetCurrent(first);
    ShowStatus("Load Item Settings");
    InvalidateItemSettings();
    UiServices().SetStatusText({});
    UpdateOverChart();
}

void CProjectVOKView::ApplyViewSettings(const std::vector<CTaskKey>& keys)
{
    CProjectDocument* document = GetProjectDocument();
    if (document == nullptr)
        return;
    CWaitCursor wait;
    CVOKViewStyle& style = CurrentStyle();
    const CLumTreeCtrl& chart = Chart();
    CChartDocumentAdapter adapter(*document, m_items);
    ShowStatus("Apply View Settings");
    style.UpdateChartItems(chart, adapter);
    ApplyPreservedSettings(adapter);
    ShowStatus("Set Grids, Fonts");
    style.ApplyToChart(chart);
    ShowStatus("Calculating chart");
    Recalculate(LTRC::SIZES | LTRC::POSITIONS);
    SelectTasks(keys);
    if (m_currentItem != 0)
        chart.EnsureVisible(m_currentItem);
    InvalidateItemSettings();
    UiServices().SetStatusText({});
    UpdateOverChart();
}

void CProjectVOKView::ApplyPreservedSettings(IChartDocument& document)
{
    // The boxes' own formats, kept by the style since the last hint 2 or
    // read with the view, go back onto the boxes once.
    ShowStatus("Apply Preserved Settings");
    CVOKViewStyle& style = CurrentStyle();
    style.ApplyItemDiffs(Chart(), document);
    style.FreeBuffer();
}

void CProjectVOKView::SelectTasks(const std::vector<CTaskKey>& keys)
{
    const CProjectDocument* document = GetProjectDocument();
    if (document == nullptr || keys.size() < 2)
        return;
    for (const CTaskKey key : keys)
        if (const LumTreeHandle item = ItemOfTask(document->GetProject().FindTaskIndex(key)))
            Chart().SelectItem(item, true);
}

void CProjectVOKView::Recalculate(unsigned code, LumTreeHandle value)
{
    // Paginate takes neither code nor value, so in this mode even a request for one item paginates
    // the chart.
    if (m_shownMode == CViewList::Page) {
        Paginate();
        return;
    }
    const CLumTreeCtrl& chart = Chart();
    chart.Recalculate(code, value);
    // SIZES | POSITIONS has the positions bit and, with the chart flag set, goes on to the base
    // class overload that takes the chart; SIZES alone stops here.
    if ((code & LTRC::POSITIONS) != 0 && chart.GetChartFlag())
        Recalculate(chart, value);
}

bool CProjectVOKView::Paginate()
{
    CProjectDocument* document = GetProjectDocument();
    return document != nullptr && ChartPageModes().Paginate(Chart(), *document);
}
