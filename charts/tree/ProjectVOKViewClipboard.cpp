#include "charts/tree/ProjectVOKView.h"

#include "charts/lumtreeview/ChartCommands.h"
#include "charts/lumtreeview/WbsEditRules.h"
#include "charts/tree/VOKClipboardOwner.h"
#include "document/ClipboardFormats.h"
#include "document/ClipboardSource.h"
#include "document/EntryField.h"
#include "document/ProjectDocument.h"
#include "document/TaskDragMark.h"
#include "lumtree/LumTreeChart.h"
#include "platform/UiServices.h"
#include "styles/BorderStyle.h"
#include "styles/VOKViewStyle.h"
#include "styles/ViewList.h"
#include "styles/ViewStyle.h"

#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>

#include <algorithm>

// Copy, cut and paste of boxes, and dragging them within and between
// charts. A drag of this document's tasks marks the document; a drop into
// a view of the same document takes the mark, so that the drag's start
// does not delete the tasks it moved a second time.

namespace {

bool HasTaskData(const QMimeData* data)
{
    return MimeOffers(data, EClipboardFormat::TaskData) || MimeOffers(data, EClipboardFormat::Dara);
}

// Whether the branch of a task holds a task of another (inserted) project.
bool BranchHoldsOtherProject(const CProjectData& project, int task)
{
    const CTaskKey own = project.GetTaskUID(0);
    const int level = project.GetOutlineLevel(task);
    for (int i = task; i < project.GetTaskCount() && (i == task || project.GetOutlineLevel(i) > level); ++i)
        if (!project.GetTaskUID(i).SameProject(own))
            return true;
    return false;
}

// The box formats that went with the last copy out of a chart: each view's
// preserved formats (under the numbers of the tasks in the copy), kept with
// the copied text so that a paste of that very text into another chart
// gives its boxes the same formats.
struct SCopiedFormats
{
    QByteArray taskData;
    const CProjectDocument* document = nullptr;        // compared only, never used: it may be gone
    std::vector<std::pair<QString, QByteArray>> views; // by view name
};

SCopiedFormats& CopiedFormats()
{
    static SCopiedFormats formats;
    return formats;
}

void KeepCopiedFormats(const CProjectDocument& document, const QByteArray& taskData)
{
    SCopiedFormats& formats = CopiedFormats();
    formats.taskData = taskData;
    formats.document = &document;
    formats.views.clear();
    const CViewList& views = document.GetViewList();
    for (int i = 0; i < views.GetCount(); ++i)
        formats.views.emplace_back(views.GetAt(i)->GetName(), views.GetAt(i)->GetPreservedBuffer());
}

// Before a paste of copied text into another chart: its views take the
// formats of the views of the same name (else the first view's).
void GiveCopiedFormats(CProjectDocument& document, const QByteArray& taskData)
{
    const SCopiedFormats& formats = CopiedFormats();
    if (formats.views.empty() || formats.document == &document || formats.taskData != taskData)
        return;
    CViewList& views = document.GetViewList();
    for (int i = 0; i < views.GetCount(); ++i) {
        CViewStyle* view = views.GetAt(i);
        const auto named = std::find_if(formats.views.begin(), formats.views.end(),
                                        [view](const auto& entry) { return entry.first == view->GetName(); });
        view->SetPreservedBuffer(named != formats.views.end() ? named->second : formats.views.front().second);
    }
}

} // namespace

// The tasks of items in order, leaving out every item inside the branch of
// an item listed before it.
std::vector<int> CProjectVOKView::TasksOfBranches(const std::vector<LumTreeHandle>& items) const
{
    std::vector<int> tasks;
    std::vector<LumTreeHandle> kept;
    for (const LumTreeHandle item : items) {
        const bool inside = std::any_of(kept.begin(), kept.end(), [&](LumTreeHandle branch) {
            return Chart().IsDescendantOf(item, branch);
        });
        const int task = TaskOfItem(item);
        if (inside || task < 0)
            continue;
        kept.push_back(item);
        tasks.push_back(task);
    }
    return tasks;
}

// --- Copy, cut, paste -------------------------------------------------------------------------

void CProjectVOKView::CopyTasks(bool cut)
{
    if (EntryFieldTakes(cut ? ChartCmd::Cut : ChartCmd::Copy))
        return;
    CProjectDocument* document = GetProjectDocument();
    if (document == nullptr)
        return;
    const std::vector<int> tasks = cut ? RemovableSelection() : TasksOfBranches(SelectedOrCurrent());
    if (tasks.empty())
        return;
    if (document->IsLinked()) {
        // The plan keeps what is cut or copied (its own clipboard); when it
        // cannot be reached the chart stays as it is.
        if (document->CutCopyLinkedTasks(tasks.front(), !cut))
            Chart().ClearSelection();
        return;
    }
    // Written at once: the clipboard keeps the data when the chart closes.
    CVOKClipboardOwner owner(*document, tasks);
    auto source = std::make_unique<CClipboardSource>(&owner, false);
    source->AddFormat(EClipboardFormat::TaskData);
    CClipboardSource::SetClipboard(std::move(source));
    KeepCopiedFormats(*document, MimeFormatData(ClipboardMimeData(), EClipboardFormat::TaskData));
    if (cut)
        document->DeleteTasks(tasks, true, TaskRemoval::Cut);
}

void CProjectVOKView::PasteTasks(InsertRelation position)
{
    if (EntryFieldTakes(ChartCmd::PasteBefore))
        return;
    CProjectDocument* document = GetProjectDocument();
    const QMimeData* data = ClipboardMimeData();
    if (document == nullptr)
        return;
    if (MimeOffers(data, EClipboardFormat::Dara)) {
        document->PasteTasks(position, std::max(0, TaskOfItem(m_currentItem)));
        return;
    }
    if (!MimeOffers(data, EClipboardFormat::TaskData))
        return;
    const QByteArray bytes = MimeFormatData(data, EClipboardFormat::TaskData);
    GiveCopiedFormats(*document, bytes);
    document->PasteTasksFromData(QString::fromUtf8(bytes), position, true,
                                 std::max(0, TaskOfItem(m_currentItem)));
}

void CProjectVOKView::RegisterClipboardCommands()
{
    ChartWindow()->viewport()->setAcceptDrops(true);
    OnCommand(ChartCmd::Copy, [this] { CopyTasks(false); });
    OnCommand(ChartCmd::Cut, [this] { CopyTasks(true); });
    OnUpdateCommand(ChartCmd::Copy, [this](CCmdUI& ui) { UpdateCopyCommand(ui); });
    OnUpdateCommand(ChartCmd::Cut, [this](CCmdUI& ui) {
        UpdateCopyCommand(ui);
        if (!EntryField().IsBeingTypedInto() && TaskOfItem(m_currentItem) == 0)
            ui.Enable(false); // the project summary task stays
    });
    const int pastes[] = {ChartCmd::PasteBefore, ChartCmd::PasteAfter, ChartCmd::PasteSubtask};
    const InsertRelation positions[] = {InsertRelation::Before, InsertRelation::AfterSubtree,
                                        InsertRelation::AsFirstChild};
    for (int i = 0; i < 3; ++i)
        OnCommand(pastes[i], [this, position = positions[i]] { PasteTasks(position); });
    OnUpdateCommand(ChartCmd::PasteBefore, [this](CCmdUI& ui) { UpdatePasteBefore(ui); });
    OnUpdateCommand(ChartCmd::PasteAfter, [this](CCmdUI& ui) { ui.Enable(CanPasteBeside()); });
    // Linked, the plan's own tasks may come too, under a current task.
    OnUpdateCommand(ChartCmd::PasteSubtask, [this](CCmdUI& ui) {
        const CProjectDocument* document = GetProjectDocument();
        const QMimeData* data = ClipboardMimeData();
        if (document == nullptr || !document->IsLinked())
            ui.Enable(document != nullptr && MimeOffers(data, EClipboardFormat::TaskData));
        else
            ui.Enable(HasTaskData(data) && TaskOfItem(m_currentItem) >= 0);
    });
}

// --- Dragging tasks out -------------------------------------------------------------------------

void CProjectVOKView::StartTaskDrag(const QPoint& point)
{
    CProjectDocument* document = GetProjectDocument();
    if (document == nullptr)
        return;
    m_dragged = TasksOfBranches(SelectedOrCurrent());
    if (m_dragged.empty())
        return;
    const CProjectData& project = document->GetProject();
    m_draggedForeign = std::any_of(m_dragged.begin(), m_dragged.end(),
                                   [&project](int task) { return BranchHoldsOtherProject(project, task); });
    const CTaskDragMark mark(*document, this, m_dragged);
    // The outline that follows the mouse: every box of the dragged branches.
    const CLumTreeCtrl& chart = Chart();
    m_dragFrames.clear();
    for (LumTreeHandle item = chart.GetNextItem(LTGN::ROOT, 0); item != 0; item = chart.GetNextItem(item)) {
        const bool dragged = std::any_of(m_dragged.begin(), m_dragged.end(), [&](int task) {
            const LumTreeHandle branch = ItemOfTask(task);
            return item == branch || chart.IsDescendantOf(item, branch);
        });
        LumTreeRect frame;
        if (dragged && chart.GetPartRect(item, LTPART::DRAGFRAME, frame))
            m_dragFrames.emplace_back(QPoint(frame.left, frame.top),
                                      QPoint(frame.right - 1, frame.bottom - 1));
    }
    m_dragStart = point;
    m_dragAt = point;

    CVOKClipboardOwner owner(*document, m_dragged);
    auto source = std::make_unique<CClipboardSource>(&owner, true);
    source->AddFormat(EClipboardFormat::TaskReference);
    source->AddFormat(EClipboardFormat::TaskData);
    const Qt::DropAction effect = CClipboardSource::DoDragDrop(
        std::move(source), Qt::CopyAction | Qt::MoveAction, ChartWindow()->viewport());
    // A move into another target: the tasks now live there.
    if (effect == Qt::MoveAction && mark.IsKept())
        document->DeleteTasks(m_dragged, true, TaskRemoval::Move);
    m_dragged.clear();
    m_dragFrames.clear();
    m_dragStart = m_dragAt = QPoint(-1, -1);
    UpdateOverChart();
}

// --- Dropping ---------------------------------------------------------------------------------

bool CProjectVOKView::IsOwnDrag(const QMimeData* data) const
{
    return CTaskDragMark::IsFrom(GetProjectDocument()) && MimeOffers(data, EClipboardFormat::TaskReference);
}

CProjectVOKView::SDropPlace CProjectVOKView::DropPlaceAt(const QMimeData*, const QPoint& point, bool copy,
                                                         bool own, int* sides) const
{
    SDropPlace place;
    place.copy = copy;
    const CProjectDocument* document = GetProjectDocument();
    LumTreeHitTest hit;
    hit.x = point.x();
    hit.y = point.y();
    if (document == nullptr || !Chart().HitTest(hit) || (hit.flags & LTHT::ONITEM) == 0)
        return place;
    place.target = hit.item;
    const CProjectData& project = document->GetProject();
    const CLumTreeCtrl& chart = Chart();
    const LumTreeHandle top = chart.GetNextItem(LTGN::ROOT, 0);
    const int targetTask = TaskOfItem(hit.item);

    WbsEdit::SDropTarget facts;
    facts.exists = true;
    facts.isTop = hit.item == top;
    facts.leafWithLinks =
        targetTask >= 0 && !project.IsSummaryTask(targetTask) && project.HasLinks(targetTask);
    // A drag from another view of the same document carries its tasks in the mark.
    const std::vector<int> dragged = own ? CTaskDragMark::Tasks() : std::vector<int>();
    for (const int task : dragged) {
        const LumTreeHandle item = ItemOfTask(task);
        facts.isDragged = facts.isDragged || item == hit.item;
        facts.insideDragged = facts.insideDragged || (item != 0 && chart.IsDescendantOf(hit.item, item));
        facts.topIsDragged = facts.topIsDragged || task == 0;
    }
    const WbsEdit::SDropRights rights =
        own ? WbsEdit::OwnDragRights(facts, int(dragged.size()), document->IsLinked(), m_draggedForeign)
            : WbsEdit::ForeignDragRights(facts);
    place.rights = rights;
    const bool before = copy ? rights.copyBefore : rights.moveBefore;
    const bool after = copy ? rights.copyAfter : rights.moveAfter;
    const bool subtask = copy ? rights.copySubtask : rights.moveSubtask;
    place.position = DropPositionOn(hit.item, point, before, after, subtask, sides);
    return place;
}

Qt::DropAction CProjectVOKView::DragOver(const QMimeData* data, const QPoint& point,
                                         Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons)
{
    m_rightDrag = (buttons & Qt::RightButton) != 0;
    const bool own = IsOwnDrag(data);
    if (!own && !HasTaskData(data)) {
        SetHotItem(0, 0);
        return Qt::IgnoreAction;
    }
    if (own && m_dragAt != point && !m_dragFrames.empty()) {
        m_dragAt = point;
        UpdateOverChart();
    }
    if (own && Chart().GetChartFlag()) {
        SetHotItem(0, 0);
        return Qt::MoveAction;
    }
    const bool copy = (modifiers & Qt::ControlModifier) != 0;
    int sides = 0;
    const SDropPlace place = DropPlaceAt(data, point, copy, own, &sides);
    if (place.target != 0 && m_rightDrag) {
        SetHotItem(place.target, 0);
        return Qt::MoveAction;
    }
    if (place.target == 0 || sides == 0) {
        SetHotItem(0, 0);
        return Qt::IgnoreAction;
    }
    SetHotItem(place.target, sides);
    return copy ? Qt::CopyAction : Qt::MoveAction;
}

int CProjectVOKView::ChooseDropCommand(const WbsEdit::SDropRights& rights, const QPoint& point)
{
    const std::vector<std::pair<int, bool>> entries = {
        {ChartCmd::DropFirst, rights.moveBefore},      {ChartCmd::DropFirst + 1, rights.moveAfter},
        {ChartCmd::DropFirst + 2, rights.moveSubtask}, {ChartCmd::DropFirst + 3, rights.copyBefore},
        {ChartCmd::DropFirst + 4, rights.copyAfter},   {ChartCmd::DropFirst + 5, rights.copySubtask},
        {ChartCmd::DropCopyFormat, rights.copyFormat}, {ChartCmd::DropCancel, true},
    };
    static const char* const kTexts[] = {
        "Move Before Here", "Move After Here",      "Move as Subtask Here",         "Copy Before Here",
        "Copy After Here",  "Copy as Subtask Here", "Copy Here as Box Format Only", "Cancel"};
    return ChooseFromDropMenu(entries, kTexts, point);
}

void CProjectVOKView::DragLeave()
{
    SetHotItem(0, 0);
    m_dragAt = m_dragStart;
    UpdateOverChart();
}

Qt::DropAction CProjectVOKView::Drop(const QMimeData* data, const QPoint& point, Qt::DropAction proposed)
{
    SetHotItem(0, 0);
    CProjectDocument* document = GetProjectDocument();
    if (document == nullptr)
        return Qt::IgnoreAction;
    const bool own = IsOwnDrag(data);
    if (!own && !MimeOffers(data, EClipboardFormat::TaskData))
        return Qt::IgnoreAction;
    std::vector<int> dragged;
    if (own) {
        // Dropped into the same document: the drag's start deletes nothing.
        dragged = CTaskDragMark::Tasks();
        CTaskDragMark::Take();
        m_dragAt = m_dragStart;
        UpdateOverChart();
    }
    bool copy = proposed == Qt::CopyAction;
    SDropPlace place = DropPlaceAt(data, point, copy, own, nullptr);
    if (place.target != 0 && m_rightDrag) {
        // The Drop menu says what to do; the box format goes alone.
        WbsEdit::SDropRights rights = place.rights;
        if (!own)
            rights.copyFormat = false;
        const int command = ChooseDropCommand(rights, point);
        if (command == ChartCmd::DropCopyFormat) {
            const LumTreeHandle target = place.target;
            CBorderStyle format;
            if (!format.ReadFromItem(m_currentItem, Chart()))
                return Qt::IgnoreAction;
            RecordChartEdit(QStringLiteral("Copy Box Format"), [&] { format.ApplyToItem(target, Chart()); });
            return Qt::CopyAction;
        }
        if (command < ChartCmd::DropFirst || command >= ChartCmd::DropCopyFormat)
            return Qt::IgnoreAction;
        constexpr InsertRelation kPositions[] = {InsertRelation::Before, InsertRelation::AfterSubtree,
                                                 InsertRelation::AsFirstChild};
        copy = command >= ChartCmd::DropFirst + 3;
        place.position = kPositions[(command - ChartCmd::DropFirst) % 3];
    }
    if (place.target == 0 || !place.position)
        return Qt::IgnoreAction;
    const int target = TaskOfItem(place.target);
    if (own) {
        const bool done = document->CopyOrMoveTasks(*place.position, dragged, target, copy);
        return copy || !done ? Qt::CopyAction : Qt::MoveAction;
    }
    // Tasks from another window: a move there deletes them only when they
    // really arrived here.
    const QByteArray bytes = MimeFormatData(data, EClipboardFormat::TaskData);
    if (bytes.isEmpty())
        return Qt::IgnoreAction;
    if (const CProjectDocument* from =
            CTaskDragMark::Document()) // a chart of this program, rendered just now
        KeepCopiedFormats(*from, bytes);
    GiveCopiedFormats(*document, bytes);
    Chart().SetCurrent(place.target);
    if (!document->PasteTasksFromData(QString::fromUtf8(bytes), *place.position, true, target,
                                      copy ? TaskPasteKind::Copy : TaskPasteKind::Move))
        return Qt::CopyAction;
    return copy ? Qt::CopyAction : Qt::MoveAction;
}
