/*
 * Carries the chart's outline over a rebuild by writing it to the project model and reading it
 * back onto the new boxes. Item handles do not survive a rebuild, so the state is handed over as
 * tasks, and each task is looked up again as a box afterwards. Saving must therefore run while the
 * old boxes still exist, and restoring after the new ones have been created. With the chart flag
 * set, only the current task makes the trip.
 */
#include "charts/ProjectVOKView.h"

#include "charts/ChartDocumentAdapter.h"
#include "document/ProjectDocument.h"
#include "styles/VOKViewStyle.h"

// The outline across rebuilds: which branches are collapsed or marked,
// which branch has the focus and which box is current, kept by task key in
// the project model so that it survives tasks moving.

void CProjectVOKView::SaveOutline()
{
    CProjectDocument* document = GetProjectDocument();
    if (document == nullptr)
        return;
    CProjectData& project = document->GetProject();
    const CLumTreeCtrl& chart = Chart();
    CChartDocumentAdapter adapter(*document);
    // Comes before the chart flag is tested, so the boxes' own formats are kept in both cases;
    // ApplyPreservedSettings puts them back after the rebuild.
    CurrentStyle().SaveToMemory(chart, adapter);
    const int current = TaskOfItem(m_currentItem);
    if (chart.GetChartFlag()) {
        project.SetAnchorTask(current);
        return;
    }
    std::vector<int> collapsed, marked;
    for (LumTreeHandle item = chart.GetNextItem(LTGN::ROOT, 0); item != 0; item = chart.GetNextItem(item)) {
        const int task = TaskOfItem(item);
        if (task < 0)
            continue;
        // Task 0 is never recorded as collapsed, though it can be marked. With summary task 1
        // collapsed and task 3 marked, the lists become {1} and {3}.
        if (task > 0 && project.IsSummaryTask(task) && !chart.IsItemExpanded(item))
            collapsed.push_back(task);
        if (chart.IsItemMarked(item))
            marked.push_back(task);
    }
    project.SetSelection(current, TaskOfItem(chart.GetNextItem(LTGN::FOCUSROOT, 0)), collapsed, marked);
}

void CProjectVOKView::RestoreOutline()
{
    const CProjectDocument* document = GetProjectDocument();
    if (document == nullptr)
        return;
    const CProjectData& project = document->GetProject();
    const CLumTreeCtrl& chart = Chart();
    if (chart.GetChartFlag()) {
        if (const LumTreeHandle item = ItemOfTask(project.GetAnchorIndex()))
            chart.SetCurrent(item);
        return;
    }
    int anchor = -1, focus = -1;
    std::vector<int> collapsed, marked;
    project.GetSelection(anchor, focus, collapsed, marked, false);
    // A task whose box is no longer in the chart yields 0 and is skipped, here and in the steps
    // below.
    for (const int task : collapsed)
        if (const LumTreeHandle item = ItemOfTask(task))
            chart.CollapseBranch(item);
    for (const int task : marked)
        if (const LumTreeHandle item = ItemOfTask(task))
            chart.MarkItem(item);
    LumTreeHandle current = ItemOfTask(anchor);
    // No task was kept as current: fall back to the first displayed box, but only when the root is
    // shown.
    if (anchor < 0 && chart.GetShowRoot())
        current = chart.GetNextItem(LTGN::FIRSTDISPLAY, 0);
    if (current != 0)
        chart.SetCurrent(current);
    if (const LumTreeHandle item = ItemOfTask(focus))
        chart.FocusBranch(item);
}
