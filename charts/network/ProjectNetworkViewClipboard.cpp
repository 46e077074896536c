#include "charts/lumtreeview/ChartCommands.h"
#include "charts/network/ProjectNetworkView.h"
#include "charts/sheet/TaskSheetEditing.h"
#include "model/fields/FieldStyles.h"

#include "document/ClipboardFormats.h"
#include "document/ClipboardSource.h"
#include "document/EntryField.h"
#include "document/ProjectDocument.h"
#include "document/TaskDragMark.h"
#include "lumtree/LumTreeChart.h"
#include "model/fields/FieldIds.h"
#include "model/project/ProjectData.h"

#include <QBuffer>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QIODevice>
#include <QMimeData>

#include <algorithm>

// Cut, copy and paste of tasks, and boxes dragged to other charts.

namespace {

void WriteLine(QIODevice& file, const QStringList& cells, QChar separator)
{
    file.write(cells.join(separator).toUtf8());
    file.write("\r\n");
}

} // namespace

CNetworkClipboardOwner::CNetworkClipboardOwner(CProjectNetworkView& view) : m_view(view)
{
    SetCapability(EClipboardFormat::PlainText, kOfferedByView);
    SetCapability(EClipboardFormat::Csv, kOfferedByView);
}

bool CNetworkClipboardOwner::WriteText(QIODevice& file)
{
    const CProjectDocument* document = m_view.GetProjectDocument();
    if (document == nullptr || m_tasks.empty())
        return false;
    for (const int task : m_tasks)
        WriteLine(file,
                  QStringList{document->GetProject().FormatTaskFieldAt(task, FieldId::OutlineLevel, 0),
                              document->GetProject().FormatTaskFieldAt(task, FieldId::Name, 0)},
                  QLatin1Char('\t'));
    return true;
}

bool CNetworkClipboardOwner::WriteCsv(QIODevice& file)
{
    const CProjectDocument* document = m_view.GetProjectDocument();
    if (document == nullptr || m_tasks.empty())
        return false;
    for (const int task : m_tasks) {
        QStringList cells;
        for (const int field : {FieldId::Id, FieldId::OutlineLevel, FieldId::Name}) {
            QString text = document->GetProject().FormatTaskFieldAt(task, field, FieldStyle::Plain);
            if (text.contains(QLatin1Char(',')) || text.contains(QLatin1Char('"')))
                text = QLatin1Char('"') + text.replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
                       QLatin1Char('"');
            cells.append(text);
        }
        WriteLine(file, cells, QLatin1Char(','));
    }
    return true;
}

bool CNetworkClipboardOwner::WriteFormat(EClipboardFormat format, QIODevice& file)
{
    CProjectDocument* document = m_view.GetProjectDocument();
    if (document == nullptr || m_tasks.empty())
        return false;
    if (format == EClipboardFormat::TaskReference)
        return true; // present, with no data of its own
    if (format == EClipboardFormat::TaskData)
        return document->CopyTasksAsText(file, m_tasks);
    return false;
}

std::vector<int> CProjectNetworkView::EditableTasks() const
{
    // The project summary task stands for the whole plan: it is never cut,
    // deleted or dragged away.
    std::vector<int> tasks = SelectedTasks();
    tasks.erase(std::remove(tasks.begin(), tasks.end(), 0), tasks.end());
    return tasks;
}

bool CProjectNetworkView::OnCopy(bool cut)
{
    if (EntryFieldTakes(cut ? ChartCmd::Cut : ChartCmd::Copy))
        return true;
    CProjectDocument* document = GetProjectDocument();
    const std::vector<int> tasks = cut ? EditableTasks() : SelectedTasks();
    if (document == nullptr || tasks.empty())
        return false;
    if (document->IsLinked()) {
        // The plan keeps what is cut or copied (its own clipboard); when it
        // cannot be reached the chart stays as it is.
        if (!document->CutCopyLinkedTasks(tasks.front(), !cut))
            return false;
        Chart().ClearSelection();
        return true;
    }
    m_clipboardOwner.SetTasks(tasks);
    auto source = std::make_unique<CClipboardSource>(&m_clipboardOwner, false);
    source->AddFormat(EClipboardFormat::TaskData);
    CClipboardSource::SetClipboard(std::move(source));
    if (cut)
        document->DeleteTasks(tasks, true, TaskRemoval::Cut);
    return true;
}

bool CProjectNetworkView::OnPaste()
{
    if (EntryFieldTakes(ChartCmd::PasteBefore))
        return true;
    CProjectDocument* document = GetProjectDocument();
    const int target = TaskOfItem(m_currentItem);
    const QMimeData* data = ClipboardMimeData();
    if (document == nullptr || target <= 0 || data == nullptr)
        return false;
    // The plan's own tasks go first: the plan pastes them before the current task.
    if (document->IsLinked() && MimeOffers(data, EClipboardFormat::Dara))
        return document->PasteTasks(InsertRelation::Before, target) != 0;
    if (!MimeOffers(data, EClipboardFormat::TaskData))
        return false;
    return document->PasteTasksFromData(QString::fromUtf8(MimeFormatData(data, EClipboardFormat::TaskData)),
                                        InsertRelation::Before, true, target);
}

bool CProjectNetworkView::OnDelete()
{
    CProjectDocument* document = GetProjectDocument();
    const std::vector<int> tasks = EditableTasks();
    return document != nullptr && DeleteTasksAskingForSummary(*document, tasks);
}

void CProjectNetworkView::RegisterClipboardCommands()
{
    ChartWindow()->viewport()->setAcceptDrops(true);
    OnCommand(ChartCmd::Copy, [this] { OnCopy(false); });
    OnCommand(ChartCmd::Cut, [this] { OnCopy(true); });
    OnCommand(ChartCmd::PasteBefore, [this] { OnPaste(); });
    OnCommand(ChartCmd::Delete, [this] { OnDelete(); });
    OnUpdateCommand(ChartCmd::Copy, [this](CCmdUI& ui) { UpdateCopyCommand(ui); });
    OnUpdateCommand(ChartCmd::Cut, [this](CCmdUI& ui) {
        UpdateCopyCommand(ui);
        if (!EntryField().IsBeingTypedInto() && EditableTasks().empty())
            ui.Enable(false); // the project summary task stays
    });
    OnUpdateCommand(ChartCmd::Delete, [this](CCmdUI& ui) { ui.Enable(!EditableTasks().empty()); });
    OnUpdateCommand(ChartCmd::PasteBefore, [this](CCmdUI& ui) { UpdatePasteBefore(ui); });
}

Qt::DropAction CProjectNetworkView::DragBoxesOut()
{
    CProjectDocument* document = GetProjectDocument();
    const std::vector<int> tasks = EditableTasks();
    if (document == nullptr || tasks.empty())
        return Qt::IgnoreAction;
    m_clipboardOwner.SetTasks(tasks);
    auto source = std::make_unique<CClipboardSource>(&m_clipboardOwner, false);
    source->AddFormat(EClipboardFormat::TaskReference);
    source->AddFormat(EClipboardFormat::TaskData);
    // The keys, since a drop on this chart changes the display indices.
    std::vector<CTaskKey> keys;
    for (const int task : tasks)
        keys.push_back(document->GetProject().GetTaskUID(task));
    // A drop on this view moves the boxes, a drop elsewhere takes the tasks.
    const CTaskDragMark mark(*document, this, tasks);
    m_draggedGroup = DraggedGroup(tasks);
    const Qt::DropAction result = CClipboardSource::DoDragDrop(
        std::move(source), Qt::CopyAction | Qt::MoveAction, ChartWindow()->viewport());
    m_draggedGroup = -1;
    // Moved to another chart (a drop into this document takes the mark
    // first): the tasks leave this one.
    if (result == Qt::MoveAction && mark.IsKept()) {
        std::vector<int> moved;
        for (const CTaskKey key : keys)
            if (const int task = document->GetProject().FindTaskIndex(key); task > 0)
                moved.push_back(task);
        document->DeleteTasks(moved, true, TaskRemoval::Move);
    }
    return result;
}

bool CProjectNetworkView::OnDragEvent(QEvent* event)
{
    if (event->type() == QEvent::DragLeave) {
        DragLeave();
        return true;
    }
    if (event->type() != QEvent::Drop) {
        auto* drag = static_cast<QDragMoveEvent*>(event);
        const Qt::DropAction effect =
            DragOver(drag->mimeData(), drag->position().toPoint(), drag->modifiers(), drag->buttons());
        if (effect != Qt::IgnoreAction) {
            drag->setDropAction(effect);
            drag->accept();
        } else if (event->type() == QEvent::DragEnter && drag->mimeData() != nullptr &&
                   MimeOffers(drag->mimeData(), EClipboardFormat::TaskData)) {
            // Entered over no target: the moves over the boxes still come.
            drag->acceptProposedAction();
        } else {
            drag->ignore();
        }
        return true;
    }
    auto* drop = static_cast<QDropEvent*>(event);
    const Qt::DropAction result =
        DropTasks(drop->mimeData(), drop->position().toPoint(),
                  (drop->modifiers() & Qt::ControlModifier) != 0 ? Qt::CopyAction : Qt::MoveAction);
    if (result == Qt::IgnoreAction) {
        drop->ignore();
        return true;
    }
    drop->setDropAction(result);
    drop->accept();
    return true;
}

Qt::DropAction CProjectNetworkView::DropTasks(const QMimeData* data, const QPoint& point,
                                              Qt::DropAction proposed)
{
    if (data == nullptr || !MimeOffers(data, EClipboardFormat::TaskData))
        return Qt::IgnoreAction;
    if (CTaskDragMark::IsFromView(this)) {
        // Boxes of this chart: they move to the cell at the point.
        CTaskDragMark::Take();
        MoveBoxesTo(m_currentItem, point);
        return Qt::CopyAction;
    }
    if (CTaskDragMark::IsFrom(GetProjectDocument())) {
        // Another view of the same chart: its tasks are here already.
        CTaskDragMark::Take();
        return Qt::CopyAction;
    }
    // Tasks of another chart go where the drag marked them; dropped on no
    // box and no heading, after the current box. Only a paste that took
    // them answers "move", so that a failed drop never makes the source
    // delete its tasks.
    CProjectDocument* document = GetProjectDocument();
    SForeignDrop drop = ForeignDropAt(point);
    DragLeave();
    if (drop.box != 0 || drop.group >= 0) {
        if (drop.task < 0)
            return Qt::IgnoreAction;
    } else {
        drop.task = TaskOfItem(m_currentItem);
        drop.position = drop.task > 0 ? InsertRelation::AfterSubtree : InsertRelation::AsFirstChild;
    }
    const bool move = proposed == Qt::MoveAction;
    const bool pasted =
        document != nullptr && drop.task >= 0 && drop.position &&
        document->PasteTasksFromData(QString::fromUtf8(MimeFormatData(data, EClipboardFormat::TaskData)),
                                     *drop.position, true, drop.task,
                                     move ? TaskPasteKind::Move : TaskPasteKind::Copy);
    if (!pasted)
        return Qt::IgnoreAction;
    return move ? Qt::MoveAction : Qt::CopyAction;
}
