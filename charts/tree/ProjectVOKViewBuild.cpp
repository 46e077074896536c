/*
 * Fills the tree chart through the current view style, then measures or paginates it. The style
 * does the work on the chart: it creates the boxes, applies the look, and saves and restores the
 * boxes' own formats. Recalculation takes one of two paths by view mode, and arranging a rebuilt
 * chart goes through that same choice.
 */
#include "charts/tree/ProjectVOKView.h"

#include "charts/lumtreeview/ChartPageModes.h"
#include "document/ProjectDocument.h"
#include "document/ViewUpdateHint.h"
#include "styles/VOKViewStyle.h"
#include "styles/ViewList.h"

// Filling the chart, applying the view style, recalculation and the view modes.

void CProjectVOKView::CreateItems(IChartDocument& document)
{
    CurrentStyle().CreateChart(Chart(), document);
}

void CProjectVOKView::ApplyGridsAndFonts()
{
    CurrentStyle().ApplyToChart(Chart());
}

void CProjectVOKView::ArrangeRebuiltChart(const CViewUpdateHint* record)
{
    ShowStatus("Calculating box sizes");
    // Asks for sizes only; in Page Layout this paginates instead, because Recalculate then ignores
    // its code.
    Recalculate(LTRC::SIZES);
    ShowStatus("Restore Outline");
    RestoreOutline();
    // Selecting follows the outline's return; without a record this step is skipped.
    if (record != nullptr)
        SelectTasks(record->m_keys);
    ShowStatus("Positioning boxes");
}

void CProjectVOKView::OnChartArranged(bool)
{
    InvalidateItemSettings();
}

void CProjectVOKView::ApplyPreservedSettings(IChartDocument& document)
{
    // The boxes' own formats, kept by the style since the last
    // Hint::BeforeChange or read with the view, go back onto the boxes once.
    ShowStatus("Apply Preserved Settings");
    // One reference serves both calls, so the buffer freed belongs to the style just applied.
    CVOKViewStyle& style = CurrentStyle();
    style.ApplyItemDiffs(Chart(), document);
    style.FreeBuffer();
}

void CProjectVOKView::Recalculate(unsigned code, LumTreeHandle value)
{
    if (m_shownMode == CViewList::Page) {
        Paginate();
        return;
    }
    const CLumTreeCtrl& chart = Chart();
    chart.Recalculate(code, value);
    if ((code & LTRC::POSITIONS) != 0 && chart.GetChartFlag())
        Recalculate(chart, value);
}

bool CProjectVOKView::Paginate()
{
    CProjectDocument* document = GetProjectDocument();
    // Without a document the answer is false and nothing is paginated; Recalculate ignores the
    // answer.
    return document != nullptr && ChartPageModes().Paginate(Chart(), *document);
}

int CProjectVOKView::BoxOrientation() const
{
    return CurrentStyle().Get(CVOKViewStyle::Orientation);
}

void CProjectVOKView::SnapshotItemFormats(IChartDocument& document)
{
    CurrentStyle().SaveToMemory(Chart(), document);
}
