/*
 * Turns edits made in the chart into operations of the document, working from the current box or
 * the selection. Boxes are translated to task indexes first, and the project's current task is set
 * before an insert or a field edit, since those calls are not given a task. Box offsets and format
 * changes go to the document's history as actions holding the state before and after. Without a
 * document these methods change nothing.
 */
#include "charts/ProjectVOKView.h"

#include "document/ChartDocumentAdapter.h"
#include "document/EntryField.h"
#include "document/ProjectDocument.h"
#include "document/ViewActions.h"
#include "lumtree/LumTreeChart.h"
#include "platform/UiServices.h"
#include "styles/VOKViewStyle.h"

#include <QApplication>
#include <QKeyEvent>

#include <algorithm>

// What the work-breakdown chart asks of its document's task operations:
// inserting, deleting, editing a field and moving a box, each one undoable
// action of the document.

bool CProjectVOKView::InsertAtPosition(int position)
{
    CProjectDocument* document = GetProjectDocument();
    if (document == nullptr)
        return false;
    const CLumTreeCtrl& chart = Chart();
    const LumTreeHandle top = chart.GetNextItem(LTGN::ROOT, 0);
    // Positions other than 4 place the new box beside the current one; 4 places it below, which is
    // why that case opens the branch instead of moving the focus.
    if (position != 4) {
        // A box beside the root of the focused branch would fall outside it.
        const LumTreeHandle focus = chart.GetNextItem(LTGN::FOCUSROOT, 0);
        if (focus != 0 && focus == m_currentItem) {
            const LumTreeHandle parent = chart.GetNextItem(LTGN::PARENT, focus);
            // The focus moves up one level so that the new neighbour is inside it. When the parent
            // is the top item, 0 is passed in place of its handle.
            chart.FocusBranch(parent == top ? 0 : parent);
            Recalculate(chart, 0);
        }
        // The root, or no current box at all, offers no place for a neighbour, so the insert falls
        // back to position 4.
        if (m_currentItem == 0 || m_currentItem == top)
            position = 4;
    } else if (m_currentItem != 0 && BoxState(m_currentItem) == 2) {
        chart.ExpandBranch(m_currentItem);
        Recalculate(chart, 0);
    }
    // Without a current box the negative index is raised to 0, the project summary task.
    document->GetProject().SetCurrentTask(std::max(0, TaskOfItem(m_currentItem)));
    return document->InsertTask(position);
}

std::vector<int> CProjectVOKView::RemovableSelection() const
{
    std::vector<int> tasks = TasksOfBranches(SelectedOrCurrent());
    // One hit on task 0 empties the whole list, so a selection giving {0, 3} deletes nothing, not
    // even task 3.
    if (std::find(tasks.begin(), tasks.end(), 0) != tasks.end()) {
        AfxMessageBox(160); // the project summary task stays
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
    if (!tasks.empty())
        document->DeleteTasks(tasks, true, 0);
}

// False means that the document refused the text: the entry field then keeps it, selected for
// correction. With nothing to edit, the answer is true, so the caller can go on.
bool CProjectVOKView::CommitEntry()
{
    CProjectDocument* document = GetProjectDocument();
    const int task = TaskOfItem(m_currentItem);
    const int field = CurrentFieldId();
    if (document == nullptr || task < 0 || field < 0)
        return true;
    CEntryField& entry = EntryField();
    CProjectData& project = document->GetProject();
    // EditTaskField takes only a field and a text; the task it edits has to be made current first.
    project.SetCurrentTask(task);
    if (!document->EditTaskField(field, entry.Text())) {
        entry.SelectAllText();
        return false;
    }
    ShowEntryValue();
    ChartWindow()->setFocus(Qt::OtherFocusReason);
    // The key that ended the edit moves on as it would in the chart.
    const int key = entry.LastKey();
    if (key == CEntryField::kTabKey)
        MoveField(true);
    else if (key == CEntryField::kUpKey || key == CEntryField::kDownKey) {
        // sendEvent delivers at once and takes no ownership, so the event can live on the stack.
        QKeyEvent press(QEvent::KeyPress, key == CEntryField::kUpKey ? Qt::Key_Up : Qt::Key_Down,
                        Qt::NoModifier);
        QApplication::sendEvent(ChartWindow(), &press);
    }
    return true;
}

void CProjectVOKView::ChangeBoxOffset(int which, int change)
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
    // The level offset counts only in align mode 6; in other modes the old value is taken as 0.
    const int old = which == 0 ? record.siblingOffset : (record.alignMode == 6 ? record.levelOffset : 0);
    // Offsets do not go below 0: 10 with a change of -15 is recorded as 10 to 0, and the same
    // change again finds 0 equal to 0 and records nothing.
    const int value = std::max(0, old + change);
    if (value == old)
        return; // at 0 already: nothing to record
    document->GetHistory().AddAction(std::make_unique<CPositionBoxAction>(
        CurrentStyle().GetName(), document->GetProject().GetTaskUID(task), which, old, value));
}

// Runs the change and returns true if it altered the boxes' formats and was recorded. Without a
// document the change is not run at all.
bool CProjectVOKView::RecordChartEdit(const QString& description, const std::function<void()>& change)
{
    CProjectDocument* document = GetProjectDocument();
    if (document == nullptr)
        return false;
    // The boxes' own formats before and after the change become the
    // action's two snapshots of the view style; Undo and Redo load them.
    CVOKViewStyle& style = CurrentStyle();
    const CLumTreeCtrl& chart = Chart();
    CChartDocumentAdapter adapter(*document, m_items);
    const CProjectData& project = document->GetProject();
    std::vector<CTaskKey> keys;
    keys.reserve(std::size_t(project.GetTaskCount()));
    // The action lists every task, because the snapshots cover the formats of the whole chart.
    for (int i = 0; i < project.GetTaskCount(); ++i)
        keys.push_back(project.GetTaskUID(i));
    auto action =
        std::make_unique<CTaskListAction>(style.GetName(), keys, std::vector<CTaskKey>(), description, true);
    const CSnapshotKey key = action->GetSnapshotKey();
    style.SaveToMemory(chart, adapter);
    // Kept as a separate value, since the second SaveToMemory replaces the style's buffer.
    const QByteArray before = style.GetBuffer();
    change();
    style.SaveToMemory(chart, adapter);
    if (style.GetBuffer() == before) {
        Recalculate(chart, m_currentItem);
        return false;
    }
    // The buffer holds the state after the change at this point, so that one is committed first;
    // the earlier state is then put back and committed under the plain key. Both are stored before
    // the action enters the history.
    style.CommitBuffer(key.After());
    style.SetBuffer(before);
    style.CommitBuffer(key);
    document->GetHistory().AddAction(std::move(action));
    return true;
}
