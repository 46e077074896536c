/*
 * Brings the chart into line with the document after each kind of update hint. A handler finds the
 * task of the hint, looks up its box, lets the current style rewrite the boxes concerned and then
 * recalculates once, with a code that says how much has to be measured. Narrow hints touch one box
 * or a chain of parents, wide ones all boxes, and changes of the outline that cannot be patched in
 * end in RebuildChart. Without a document the handlers that refresh boxes do nothing.
 */
#include "charts/tree/ProjectVOKView.h"

#include "charts/lumtreeview/ChartPageModes.h"
#include "document/ChartDocumentAdapter.h"
#include "document/ProjectDocument.h"
#include "document/ViewUpdateHint.h"
#include "lumtree/LumTreeMessages.h"
#include "model/fields/ChartBoxKind.h"
#include "styles/VOKViewStyle.h"
#include "styles/ViewList.h"

#include <algorithm>

// The answers to the document's update hints. A hint whose task no longer
// exists is passed over.

int CProjectVOKView::ChangedTask(CViewUpdateHint* record) const
{
    const CProjectDocument* document = GetProjectDocument();
    // RefreshItemOfTask and OnRollupChanged test the document themselves as well, so they stop
    // before -1 could be used as a row.
    if (document == nullptr)
        return -1;
    // The document's field edits make the changed task current.
    const CProjectData& project = document->GetProject();
    // A missing record and a record without a key are treated alike: both mean the current row.
    const CTaskKey key = record != nullptr ? record->ChangedTaskKey() : CTaskKey::None();
    return key.IsNone() ? project.GetCurrentRow() : project.FindTaskIndex(key);
}

// Rewrites one box and recalculates from it; the code decides how much is measured. A task without
// a box, for instance one the chart does not show, is left alone.
void CProjectVOKView::RefreshItemOfTask(int index, unsigned code)
{
    CProjectDocument* document = GetProjectDocument();
    const LumTreeHandle item = ItemOfTask(index);
    if (document == nullptr || item == 0)
        return;
    CChartDocumentAdapter adapter(*document, m_items);
    CurrentStyle().RefreshItem(Chart(), adapter, item, false);
    Recalculate(code, item);
}

void CProjectVOKView::OnRebuild(CViewUpdateHint* record)
{
    RebuildChart(record);
}

// The outline must be saved now, while the tree still has the boxes from before the change.
void CProjectVOKView::OnBeforeChange(CViewUpdateHint*)
{
    SaveOutline();
}

void CProjectVOKView::OnTaskChanged(CViewUpdateHint* record)
{
    // Worked out once, before ShowTask, so that both calls below get the same task even when it
    // comes from the current row.
    const int task = ChangedTask(record);
    ShowTask(task);
    RefreshItemOfTask(task, LTRC::POSITIONS | LTRC::ITEM);
}

void CProjectVOKView::OnRollupChanged(CViewUpdateHint* record)
{
    // The summary tasks above show the rolled-up values: their boxes are
    // refreshed too, and measured again by the one recalculation.
    CProjectDocument* document = GetProjectDocument();
    const int index = ChangedTask(record);
    // Here the box is looked up before ShowTask, so a task without one changes nothing in the
    // view.
    const LumTreeHandle item = ItemOfTask(index);
    if (document == nullptr || item == 0)
        return;
    ShowTask(index);
    CChartDocumentAdapter adapter(*document, m_items);
    const CLumTreeCtrl& chart = Chart();
    // The walk ends when the top box has no parent. A box three levels below the top gives four
    // refreshed boxes, itself included.
    for (LumTreeHandle at = item; at != 0; at = chart.GetNextItem(LTGN::PARENT, at))
        CurrentStyle().RefreshItem(chart, adapter, at, false);
    Recalculate(LTRC::POSITIONS | LTRC::ITEMANDPARENTS, item);
}

void CProjectVOKView::OnReformat(CViewUpdateHint* record)
{
    CProjectDocument* document = GetProjectDocument();
    if (document == nullptr)
        return;
    ShowTask(ChangedTask(record));
    CChartDocumentAdapter adapter(*document, m_items);
    // A reformat can touch the look of any box, so all are rewritten and measured again, not only
    // the changed task.
    CurrentStyle().RefreshAllItems(Chart(), adapter);
    Recalculate(LTRC::SIZES | LTRC::POSITIONS);
}

void CProjectVOKView::OnTaskAdded(CViewUpdateHint* record)
{
    const int task = HintedTask(record);
    // False means that no box was added, so the rebuild starts from a chart that was not half
    // changed.
    if (!InsertItemOfTask(task))
        RebuildChart();
    // Looked up only now: after a rebuild the box is a new one.
    if (const LumTreeHandle item = ItemOfTask(task))
        Chart().SetCurrent(item);
}

// Puts one box into the existing tree instead of building it anew. True means the chart is
// complete; with false the caller has to rebuild. Row 0 and the Page mode are left to the rebuild.
bool CProjectVOKView::InsertItemOfTask(int task)
{
    // One new task without subtasks gets its one box; any other change of
    // the outline is a rebuild.
    CProjectDocument* document = GetProjectDocument();
    if (document == nullptr || task <= 0 || m_shownMode == CViewList::Page)
        return false;
    const CProjectData& project = document->GetProject();
    const int count = project.GetTaskCount();
    const int level = project.GetOutlineLevel(task);
    // A deeper next row means that the task has subtasks, and a box already there means that this
    // is no plain addition.
    if ((task + 1 < count && project.GetOutlineLevel(task + 1) > level) || ItemOfTask(task) != 0)
        return false;
    const LumTreeHandle parent = ItemOfTask(project.FindParentIndex(task));
    if (parent == 0)
        return false;
    // The sibling before it: the nearest earlier task on its level.
    LumTreeHandle after = LTI_FIRST;
    // Deeper rows belong to the branches of earlier siblings and are skipped; a shallower row ends
    // the search and leaves LTI_FIRST. Example: rows 1 to 5 have levels 1, 2, 3, 3, 2 and row 5 is
    // new. Rows 4 and 3 are skipped, and row 2 is the sibling. Were row 2 the new one, row 1 would
    // end the search and the box would come first.
    for (int i = task - 1; i > 0 && project.GetOutlineLevel(i) >= level; --i) {
        if (project.GetOutlineLevel(i) == level) {
            after = ItemOfTask(i);
            break;
        }
    }
    // The sibling exists in the project but has no box, so the place in the tree is unknown.
    if (after == 0)
        return false;
    const CLumTreeCtrl& chart = Chart();
    CChartDocumentAdapter adapter(*document, m_items);
    CVOKViewStyle& style = CurrentStyle();
    const LumTreeHandle item = style.InsertTaskItem(chart, adapter, task, parent, after);
    if (item == 0)
        return false;
    // The tasks after it moved one row down: their items' data follow.
    for (int i = task + 1; i < count; ++i) {
        // The count already includes the new task: with 7 rows and the new task in row 4, rows 5
        // and 6 are rewritten. The mask names only the data, so the boxes' other attributes stay
        // as they are.
        LumTreeItem data;
        data.mask = LTIF::DATA;
        data.item = ItemOfTask(i);
        data.data = i;
        if (data.item != 0)
            chart.SetItem(data);
    }
    // The new row can change texts in other boxes. Only then are all sizes measured again;
    // otherwise measuring the new box is enough.
    const bool textsMoved = style.UpdateChangedTexts(chart, adapter);
    Recalculate(textsMoved ? LTRC::SIZES | LTRC::POSITIONS : LTRC::POSITIONS | LTRC::ITEM, item);
    InvalidateItemSettings();
    UpdateOverChart();
    return true;
}

void CProjectVOKView::OnTasksArrived(CViewUpdateHint* record)
{
    // Must come first, because the arrived tasks have no boxes to select before the rebuild.
    RebuildChart();
    const CProjectDocument* document = GetProjectDocument();
    const LumTreeHandle first = ItemOfTask(HintedTask(record));
    if (document == nullptr || first == 0)
        return;
    // The new tasks are the listed keys; a paste lists none, and its tasks
    // take consecutive keys from the first new one.
    const CProjectData& project = document->GetProject();
    const CTaskKey firstKey(static_cast<std::uint32_t>(record->m_first));
    // With listed keys the order of the ids does not matter. Without them, a first new id of 12
    // among siblings 7, 12 and 13 selects 12 and 13; keys of another project do not count.
    const auto isNew = [&](CTaskKey key) {
        if (!record->m_keys.empty())
            return std::find(record->m_keys.begin(), record->m_keys.end(), key) != record->m_keys.end();
        return key.SameProject(firstKey) && key.Id() >= firstKey.Id();
    };
    const CLumTreeCtrl& chart = Chart();
    const LumTreeHandle parent = chart.GetNextItem(LTGN::PARENT, first);
    // Starts at the first sibling, not at the first new task, since a listed task may stand before
    // it. Only this level is searched, so new tasks deeper down are not selected.
    LumTreeHandle item =
        parent != 0 ? chart.GetNextItem(LTGN::FIRSTCHILD, parent) : chart.GetNextItem(LTGN::ROOT, 0);
    for (; item != 0; item = chart.GetNextItem(LTGN::NEXTSIBLING, item))
        if (isNew(project.GetTaskUID(TaskOfItem(item))))
            chart.SelectItem(item, true);
    chart.SetCurrent(first);
}

void CProjectVOKView::OnBoxStylesChanged(CViewUpdateHint*)
{
    CProjectDocument* document = GetProjectDocument();
    if (document == nullptr)
        return;
    CVOKViewStyle& style = CurrentStyle();
    CChartDocumentAdapter adapter(*document, m_items);
    // The borders go first and the item differences second, so what the differences set has the
    // last word.
    style.ApplyBordersToItems(Chart(), adapter, true, style.Borders());
    style.ApplyItemDiffs(Chart(), adapter);
    Recalculate(LTRC::SIZES | LTRC::POSITIONS);
}

void CProjectVOKView::OnBoxGridChanged(CViewUpdateHint* record)
{
    CProjectDocument* document = GetProjectDocument();
    if (document == nullptr)
        return;
    CVOKViewStyle& style = CurrentStyle();
    CChartDocumentAdapter adapter(*document, m_items);
    // The grid reaches the chart before the texts are written. The record can limit the texts to
    // one kind of box; without a record, or with a negative number, all kinds are written.
    style.ApplyToChart(Chart());
    style.UpdateItemTexts(Chart(), adapter,
                          record != nullptr && record->m_second >= 0 ? record->m_second : ChartBox::AllKinds);
    Recalculate(LTRC::SIZES | LTRC::POSITIONS);
}

void CProjectVOKView::OnLineStyleChanged(CViewUpdateHint*)
{
    CProjectDocument* document = GetProjectDocument();
    if (document == nullptr)
        return;
    CVOKViewStyle& style = CurrentStyle();
    CChartDocumentAdapter adapter(*document, m_items);
    style.UpdateChartItems(Chart(), adapter);
    // Unlike the other style hints here, this one marks the style and the document as changed
    // itself.
    style.SetChanged(true);
    document->SetModifiedFlag();
    Recalculate(Chart(), 0);
}

void CProjectVOKView::OnBoxMoved(CViewUpdateHint* record)
{
    CProjectDocument* document = GetProjectDocument();
    const LumTreeHandle item = ItemOfTask(HintedTask(record));
    if (document == nullptr || item == 0)
        return;
    const CLumTreeCtrl& chart = Chart();
    if (item != m_currentItem)
        chart.SetCurrent(item);
    // A hint moves the box along one axis only, and the offset of the other axis keeps its value.
    if (record->MovedAxis() == BoxOffsetAxis::Sibling) {
        chart.SetItemAttr(item, LTIF::SIBLINGOFFSET, record->m_value);
    } else {
        // The level offset and the align mode belong together: an offset such as 20 makes the box
        // independent, and 0 returns it to the nearest alignment. BeginBorderDrag relies on this
        // and counts the level offset only for an independent box.
        chart.SetItemAttr(item, LTIF::LEVELOFFSET, record->m_value);
        chart.SetItemAttr(item, LTIF::ALIGNMODE, record->m_value != 0 ? LTAM::INDEPENDENT : LTAM::BOXNEAREST);
    }
    InvalidateItemSettings();
    document->SetModifiedFlag();
    Recalculate(chart, item);
}

void CProjectVOKView::OnTitleChanged(CViewUpdateHint* record)
{
    // Save As sends the hint alone: the title is the project summary task's.
    RefreshItemOfTask(record != nullptr ? HintedTask(record) : 0, LTRC::POSITIONS | LTRC::ITEM);
}
