#include "charts/sheet/TaskSheetEditing.h"
#include "charts/tree/ProjectVOKView.h"

#include "document/ChartDocumentAdapter.h"
#include "document/EntryField.h"
#include "document/ProjectDocument.h"
#include "document/ViewActions.h"
#include "lumtree/LumTreeChart.h"
#include "lumtree/LumTreeMessages.h"
#include "platform/StringTable.h"
#include "platform/UiServices.h"
#include "styles/VOKViewStyle.h"

#include <QApplication>
#include <QKeyEvent>

#include <algorithm>

// What the work-breakdown chart asks of its document's task operations:
// inserting, deleting, editing a field and moving a box, each one undoable
// action of the document.

bool CProjectVOKView::InsertAtPosition(InsertRelation position)
{
    CProjectDocument* document = GetProjectDocument();
    if (document == nullptr)
        return false;
    const CLumTreeCtrl& chart = Chart();
    const LumTreeHandle top = chart.GetNextItem(LTGN::ROOT, 0);
    if (position != InsertRelation::AsFirstChild) {
        // A box beside the root of the focused branch would fall outside it.
        const LumTreeHandle focus = chart.GetNextItem(LTGN::FOCUSROOT, 0);
        if (focus != 0 && focus == m_currentItem) {
            const LumTreeHandle parent = chart.GetNextItem(LTGN::PARENT, focus);
            chart.FocusBranch(parent == top ? 0 : parent);
            Recalculate(chart, 0);
        }
        if (m_currentItem == 0 || m_currentItem == top)
            position = InsertRelation::AsFirstChild;
    } else if (m_currentItem != 0 && BoxState(m_currentItem) == BranchState::Collapsed) {
        chart.ExpandBranch(m_currentItem);
        Recalculate(chart, 0);
    }
    return document->InsertTask(std::max(0, TaskOfItem(m_currentItem)), position);
}

std::vector<int> CProjectVOKView::RemovableSelection() const
{
    std::vector<int> tasks = TasksOfBranches(SelectedOrCurrent());
    if (std::find(tasks.begin(), tasks.end(), 0) != tasks.end()) {
        AfxMessageBox(StringId::ProjectSummaryTaskLocked);
        tasks.clear();
    }
    return tasks;
}

void CProjectVOKView::DeleteSelection()
{
    CProjectDocument* document = GetProjectDocument();
    if (document == nullptr)
        return;
    const std::vector<int> tasks = RemovableSelection();
    // One summary box asks how its branch goes; its subtasks' boxes are
    // part of the selection only because they hang below it.
    const std::vector<LumTreeHandle> boxes = SelectedOrCurrent();
    const int single = boxes.size() == 1 ? TaskOfItem(boxes.front()) : -1;
    if (single > 0 && document->GetProject().IsSummaryTask(single))
        DeleteTasksAskingForSummary(*document, {single});
    else if (!tasks.empty())
        document->DeleteTasks(tasks, true, TaskRemoval::Delete);
}

void CProjectVOKView::ChangeBoxOffset(BoxOffsetAxis axis, int change)
{
    CProjectDocument* document = GetProjectDocument();
    const int task = TaskOfItem(m_currentItem);
    if (document == nullptr || task < 0)
        return;
    LumTreeItem record;
    record.mask = LTIF::SIBLINGOFFSET | LTIF::LEVELOFFSET | LTIF::ALIGNMODE;
    record.item = m_currentItem;
    if (!Chart().GetItem(record))
        return;
    const int old = axis == BoxOffsetAxis::Sibling
                        ? record.siblingOffset
                        : (record.alignMode == LTAM::INDEPENDENT ? record.levelOffset : 0);
    const int value = std::max(0, old + change);
    if (value == old)
        return; // at 0 already: nothing to record
    document->GetHistory().AddAction(std::make_unique<CPositionBoxAction>(
        CurrentStyle().GetName(), document->GetProject().GetTaskUID(task), axis, old, value));
}
