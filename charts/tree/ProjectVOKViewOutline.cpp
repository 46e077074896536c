#include "charts/tree/ProjectVOKView.h"

#include "document/ChartDocumentAdapter.h"
#include "document/ProjectDocument.h"
#include "styles/VOKViewStyle.h"

// The outline across rebuilds: which branches are collapsed or marked,
// which branch has the focus and which box is current. The project model
// keeps them by task key, so they survive tasks moving, in the lists its
// "outline" element writes to the chart file (current and focus, collapsed
// and hidden tasks), so the outline is also there when the chart is opened
// again. The model's selection lists stay untouched: a linked plan keeps
// its tasks still to be fetched in one of them.

namespace {

void StoreKeys(const CProjectData& project, const std::vector<int>& rows, CKeyList& keys)
{
    keys.Clear();
    for (const int row : rows)
        keys.Append(project.GetTaskUID(row));
}

} // namespace

void CProjectVOKView::SaveOutline()
{
    CProjectDocument* document = GetProjectDocument();
    if (document == nullptr)
        return;
    CProjectData& project = document->GetProject();
    const CLumTreeCtrl& chart = Chart();
    CChartDocumentAdapter adapter(*document, m_items);
    CurrentStyle().SaveToMemory(chart, adapter);
    project.SetAnchorTask(TaskOfItem(m_currentItem));
    if (chart.GetChartFlag())
        return;
    std::vector<int> collapsed, marked;
    for (LumTreeHandle item = chart.GetNextItem(LTGN::ROOT, 0); item != 0; item = chart.GetNextItem(item)) {
        const int task = TaskOfItem(item);
        if (task < 0)
            continue;
        if (task > 0 && project.IsSummaryTask(task) && !chart.IsItemExpanded(item))
            collapsed.push_back(task);
        if (chart.IsItemMarked(item))
            marked.push_back(task);
    }
    project.SetFocusTask(TaskOfItem(chart.GetNextItem(LTGN::FOCUSROOT, 0)));
    StoreKeys(project, collapsed, project.CollapsedKeys());
    StoreKeys(project, marked, project.HiddenKeys());
}

void CProjectVOKView::RestoreOutline()
{
    const CProjectDocument* document = GetProjectDocument();
    if (document == nullptr)
        return;
    const CProjectData& project = document->GetProject();
    const CLumTreeCtrl& chart = Chart();
    const int anchor = project.GetAnchorIndex();
    if (chart.GetChartFlag()) {
        if (const LumTreeHandle item = ItemOfTask(anchor))
            chart.SetCurrent(item);
        return;
    }
    for (const CTaskKey key : project.CollapsedKeys().Keys())
        if (const LumTreeHandle item = ItemOfTask(project.FindTaskIndex(key)))
            chart.CollapseBranch(item);
    for (const CTaskKey key : project.HiddenKeys().Keys())
        if (const LumTreeHandle item = ItemOfTask(project.FindTaskIndex(key)))
            chart.MarkItem(item);
    LumTreeHandle current = ItemOfTask(anchor);
    if (anchor < 0 && chart.GetShowRoot())
        current = chart.GetNextItem(LTGN::FIRSTDISPLAY, 0);
    if (current != 0)
        chart.SetCurrent(current);
    if (const LumTreeHandle item = ItemOfTask(project.GetFocusIndex()))
        chart.FocusBranch(item);
}
