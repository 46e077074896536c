/*
 * Runs drags that start at the sheet's headings and decides what a drop on the sheet does.
 * OnDragStart notes what is dragged in m_ownDrag, m_dragTasks and m_rightDrag, then stays inside
 * DoDragDrop while OnDragEvent receives the moves and the drop. DropEffect answers what would
 * happen at a point without changing anything, and DropAt asks it again before acting. m_ownDrag
 * is also the signal back to the source: DropAt sets it to None once it has handled the sheet's
 * own tasks, which keeps OnDragStart from deleting them.
 */
#include "charts/sheet/ProjectTaskSheetView.h"

#include "charts/sheet/TaskSheetDrop.h"
#include "charts/sheet/TaskSheetEditing.h"
#include "document/ClipboardSource.h"
#include "document/ProjectDocument.h"
#include "model/project/ProjectData.h"
#include "platform/InstalledHook.h"
#include "styles/TaskSheetViewStyle.h"

#include <QAction>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>

#include <algorithm>
#include <memory>

// Dragging rows (tasks) and columns by their headings, and dropping them
// on the sheet: tasks move or copy in the project, columns in the style.

void CProjectTaskSheetView::OnDragStart(int mode, QPoint)
{
    CProjectDocument* document = GetProjectDocument();
    if (document == nullptr)
        return;
    m_rightDrag = m_grid->IsRightDrag();
    m_headingMenuAt.reset(); // a drag, not a click: no menu
    if (mode == GridMouseRowDragPending) {
        std::vector<int> tasks = RowsToTaskIndices(m_grid->FullySelectedRows());
        if (tasks.empty())
            return;
        RemoveDescendants(tasks);
        const CProjectData& project = document->GetProject();
        m_dragHasSubtasks = std::any_of(tasks.begin(), tasks.end(), [&project](int task) {
            return project.GetFirstChildIndex(task) >= 0;
        });
        // The member serves the drop methods while the drag runs; the local list remains for the
        // deletion afterwards.
        m_dragTasks = tasks;
        m_ownDrag = EOwnDrag::Tasks;
        auto source = std::make_unique<CClipboardSource>(this, true);
        source->AddFormat(EClipboardFormat::TaskReference);
        source->AddFormat(EClipboardFormat::TaskData);
        // A drop on this same sheet is handled inside this call. DropAt then leaves m_ownDrag at
        // None, so the test below is true only for a move that ended elsewhere.
        const Qt::DropAction done =
            CClipboardSource::DoDragDrop(std::move(source), Qt::CopyAction | Qt::MoveAction, m_grid);
        // Moved to another window: the tasks leave this chart.
        if (done == Qt::MoveAction && m_ownDrag == EOwnDrag::Tasks)
            DeleteSheetTasks(*document, tasks, true, TaskRemoval::Move);
    } else if (mode == GridMouseColumnDragPending) {
        if (m_grid->FullySelectedColumns().empty())
            return;
        m_ownDrag = EOwnDrag::Columns;
        auto source = std::make_unique<CClipboardSource>(this, true);
        source->AddFormat(EClipboardFormat::ColumnReference);
        // The result is not needed: DropAt moves the columns in the style itself, so nothing is
        // left to remove here.
        CClipboardSource::DoDragDrop(std::move(source), Qt::CopyAction | Qt::MoveAction, m_grid);
    }
    // Without this reset, a later drag from elsewhere could be taken for one of this sheet's own.
    m_ownDrag = EOwnDrag::None;
    m_rightDrag = false;
    m_dragTasks.clear();
}

// Gives the full set of rights for the Drop menu, where DropEffect gives a single action. The
// rights are empty for drags that did not start here, and for tasks held over the heading row or
// outside the rows.
SSheetDropRights CProjectTaskSheetView::OwnDropRights(const QMimeData* data, QPoint point) const
{
    const CProjectDocument* document = GetProjectDocument();
    if (document == nullptr)
        return {};
    if (m_ownDrag == EOwnDrag::Tasks && MimeOffers(data, EClipboardFormat::TaskReference)) {
        const CellId cell = m_grid->GetCellFromPt(point, true);
        if (cell.row <= 0)
            return {};
        return TaskDropRights(document->GetProject(), m_dragTasks, GetTaskIndexOfRow(cell.row),
                              document->IsLinked());
    }
    if (m_ownDrag == EOwnDrag::Columns && MimeOffers(data, EClipboardFormat::ColumnReference))
        return ColumnDropRights(m_grid->FullySelectedColumns(), DropColumnAt(point),
                                m_grid->GetFixedColumnCount(), m_grid->GetColumnCount());
    return {};
}

namespace {

CInstalledHook<CProjectTaskSheetView::DropMenu> installedSheetDropMenu;

} // namespace

CProjectTaskSheetView::DropMenu* CProjectTaskSheetView::SetDropMenu(DropMenu* menu)
{
    return installedSheetDropMenu.Install(menu);
}

// Turns the chosen menu entry into a drop action, with LinkAction standing for "format only".
// Cancel, or closing the menu without a choice, matches none of the three entries and gives
// IgnoreAction.
Qt::DropAction CProjectTaskSheetView::ShowDropMenu(const SSheetDropRights& rights, QPoint point)
{
    const auto showMenu = [this](const SSheetDropRights& shown, QPoint at) {
        QMenu menu(this);
        QAction* move = menu.addAction(QStringLiteral("&Move Here"));
        QAction* copy = menu.addAction(QStringLiteral("&Copy Here"));
        QAction* format = menu.addAction(QStringLiteral("Copy Here as &Format Only"));
        menu.addSeparator();
        menu.addAction(QStringLiteral("Cancel"));
        move->setEnabled(shown.move);
        copy->setEnabled(shown.copy);
        format->setEnabled(shown.formatOnly);
        // The drop point is relative to the grid's viewport, whereas QMenu::exec expects screen
        // coordinates.
        QAction* chosen = menu.exec(m_grid->viewport()->mapToGlobal(at));
        return chosen == move     ? Qt::MoveAction
               : chosen == copy   ? Qt::CopyAction
               : chosen == format ? Qt::LinkAction
                                  : Qt::IgnoreAction;
    };
    return installedSheetDropMenu.Call(showMenu, rights, point);
}

// Gives the column before which a drop would insert. With six columns, a point in the empty space
// to the right of the last one gives 6, so the columns go to the end; a point left of the sheet
// keeps its negative column.
int CProjectTaskSheetView::DropColumnAt(QPoint point) const
{
    const CellId cell = m_grid->GetCellFromPt(point, true);
    if (cell.col < 0 && point.x() >= 1 && m_grid->GetRowCount() > 0)
        return m_grid->GetColumnCount(); // past the last column: after it
    return cell.col;
}

Qt::DropAction CProjectTaskSheetView::DropEffect(const QMimeData* data, QPoint point, bool copyWished) const
{
    const CProjectDocument* document = GetProjectDocument();
    if (document == nullptr || data == nullptr)
        return Qt::IgnoreAction;
    const auto wish = [copyWished](const SSheetDropRights& rights) {
        // A wish that is not permitted is refused and never swapped for the other action: holding
        // Ctrl where only a move is allowed gives IgnoreAction.
        if (copyWished)
            return rights.copy ? Qt::CopyAction : Qt::IgnoreAction;
        return rights.move ? Qt::MoveAction : Qt::IgnoreAction;
    };
    const CellId cell = m_grid->GetCellFromPt(point, true);
    if (m_rightDrag && m_ownDrag != EOwnDrag::None) {
        // The Drop menu decides at the drop.
        const SSheetDropRights rights = OwnDropRights(data, point);
        // One permitted choice is enough to let the drop happen. MoveAction is only a placeholder
        // here, since DropAt replaces it with the choice from the menu.
        return rights.move || rights.copy || rights.formatOnly ? Qt::MoveAction : Qt::IgnoreAction;
    }
    // Comes before the test for task data because a row drag from this sheet offers both formats,
    // and only this branch weighs the dragged tasks against the target.
    if (m_ownDrag == EOwnDrag::Tasks && MimeOffers(data, EClipboardFormat::TaskReference)) {
        if (cell.row <= 0)
            return Qt::IgnoreAction;
        return wish(TaskDropRights(document->GetProject(), m_dragTasks, GetTaskIndexOfRow(cell.row),
                                   document->IsLinked()));
    }
    if (!MimeOffers(data, EClipboardFormat::TaskData)) {
        if (m_ownDrag != EOwnDrag::Columns || !MimeOffers(data, EClipboardFormat::ColumnReference))
            return Qt::IgnoreAction;
        return wish(ColumnDropRights(m_grid->FullySelectedColumns(), DropColumnAt(point),
                                     m_grid->GetFixedColumnCount(), m_grid->GetColumnCount()));
    }
    if (cell.row <= 0)
        return Qt::IgnoreAction;
    // Task data that is not from a row drag of this sheet: its tasks are not known here, so the
    // target row alone decides.
    return wish(ForeignTaskDropRights(GetTaskIndexOfRow(cell.row)));
}

// Carries out the drop and returns the action to report to the drag's source. That answer matters,
// because a source like OnDragStart deletes its tasks when it gets MoveAction.
Qt::DropAction CProjectTaskSheetView::DropAt(const QMimeData* data, QPoint point, bool copyWished)
{
    Qt::DropAction effect = DropEffect(data, point, copyWished);
    CProjectDocument* document = GetProjectDocument();
    if (effect == Qt::IgnoreAction || document == nullptr)
        return Qt::IgnoreAction;
    if (m_rightDrag && m_ownDrag != EOwnDrag::None) {
        SSheetDropRights rights = OwnDropRights(data, point);
        // Columns have no "format only" choice: with the right cleared, the entry is greyed, and a
        // LinkAction would end in the IgnoreAction below.
        if (m_ownDrag == EOwnDrag::Columns)
            rights.formatOnly = false;
        const Qt::DropAction chosen = ShowDropMenu(rights, point);
        if (chosen == Qt::LinkAction && rights.formatOnly) {
            // Only the look would be copied, and a task has none of its own
            // in the sheet: the drop is done.
            m_ownDrag = EOwnDrag::None;
            // CopyAction tells the source that the drop succeeded and that it has nothing to
            // remove.
            return Qt::CopyAction;
        }
        // The choice is checked against the rights once more, whatever the menu returned. A
        // cancelled menu also leaves here, before anything has changed.
        if ((chosen == Qt::MoveAction && !rights.move) || (chosen == Qt::CopyAction && !rights.copy) ||
            (chosen != Qt::MoveAction && chosen != Qt::CopyAction))
            return Qt::IgnoreAction;
        effect = chosen;
    }
    const bool copy = effect == Qt::CopyAction;
    const CellId cell = m_grid->GetCellFromPt(point, true);
    if (m_ownDrag == EOwnDrag::Tasks && MimeOffers(data, EClipboardFormat::TaskReference)) {
        // The source must not remove what arrived here.
        m_ownDrag = EOwnDrag::None;
        const std::vector<int> tasks = m_dragTasks;
        if (!MoveOrCopySheetTasks(*document, tasks, GetTaskIndexOfRow(cell.row), copy))
            return Qt::CopyAction;
        return effect;
    }
    if (MimeOffers(data, EClipboardFormat::TaskData)) {
        const QString text = SheetClipboardText(MimeFormatData(data, EClipboardFormat::TaskData));
        // The tasks go in before the task under the pointer. If the paste fails, IgnoreAction
        // makes the source keep its tasks, so a failed move does not lose them.
        return document->PasteTasksFromData(text, InsertRelation::Before, true, GetTaskIndexOfRow(cell.row),
                                            copy ? TaskPasteKind::Copy : TaskPasteKind::Move)
                   ? effect
                   : Qt::IgnoreAction;
    }
    // Columns of this sheet: moved or copied in the style as one step.
    CTaskSheetViewStyle& style = CurrentStyle();
    // The widths are saved before the snapshot is taken, so that a width changed in the grid is
    // not recorded as part of the column move.
    SaveColumnWidths();
    // A copy of the columns as they were, which RecordColumnChange needs once MoveColumns has
    // altered the style.
    const CSheetColumns before = style.Columns();
    std::vector<int> dragged = m_grid->FullySelectedColumns();
    const int count = int(dragged.size());
    int target = DropColumnAt(point);
    style.MoveColumns(target, dragged, copy);
    RecordColumnChange(before);
    // The moved columns stay selected at their new place.
    std::vector<int> moved;
    // The moved columns lie side by side from the target on: two columns with target 2 give 2 and
    // 3.
    for (int i = 0; i < count; ++i)
        moved.push_back(target + i);
    // Selects only if the last of these columns exists in the grid. The range starts at row 1
    // because row 0 is the heading.
    if (!moved.empty() && moved.back() < m_grid->GetColumnCount()) {
        m_grid->SetSelectedRange(1, moved.front(), m_grid->GetRowCount() - 1, moved.back());
        m_grid->SetFullySelectedColumns(moved);
    }
    m_grid->Refresh();
    return effect;
}

// Called from eventFilter for the grid's viewport. Enter, move and drop events return true even
// when the drop is refused, which keeps them from the grid; everything else returns false and goes
// its usual way.
bool CProjectTaskSheetView::OnDragEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // One cast serves both cases, as QDragEnterEvent derives from QDragMoveEvent.
        auto* drag = static_cast<QDragMoveEvent*>(event);
        const QPoint point = drag->position().toPoint();
        // Near the edges the sheet scrolls a line at a time.
        const QRect client = m_grid->ClientRect();
        using Scroll = CMyGridCtrl::DragScroll;
        // The upper zone covers the fixed rows and 4 pixels below them, the lower one the last few
        // pixels of the client area. With fixed rows 20 high and a bottom of 299, a y below 24
        // scrolls towards the start and a y above 291 towards the end.
        const Scroll vertical = point.y() < m_grid->GetFixedRowHeight() + 4 ? Scroll::TowardsStart
                                : point.y() > client.bottom() - 8           ? Scroll::TowardsEnd
                                                                            : Scroll::None;
        if (vertical != Scroll::None)
            m_grid->ScrollForDrag(Scroll::None, vertical, true);
        const bool copy = (drag->modifiers() & Qt::ControlModifier) != 0;
        const Qt::DropAction effect = DropEffect(drag->mimeData(), point, copy);
        if (effect == Qt::IgnoreAction) {
            drag->ignore();
        } else {
            // The action is set before accept(), which on its own would leave the proposed action
            // in place.
            drag->setDropAction(effect);
            drag->accept();
        }
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const bool copy = (drop->modifiers() & Qt::ControlModifier) != 0;
        // The action set from this result is what DoDragDrop returns to the source of the drag.
        const Qt::DropAction effect = DropAt(drop->mimeData(), drop->position().toPoint(), copy);
        if (effect == Qt::IgnoreAction) {
            drop->ignore();
        } else {
            drop->setDropAction(effect);
            drop->accept();
        }
        return true;
    }
    default:
        return false;
    }
}
