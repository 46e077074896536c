#pragma once

#include "charts/lumtreeview/LumTreeView.h"
#include "charts/lumtreeview/WbsEditRules.h"
#include "document/BoxOffsetAxis.h"
#include "model/project/InsertRelation.h"
#include "model/project/TaskKey.h"
#include "styles/ChartItemMap.h"

#include <QPoint>
#include <QRect>
#include <QStringList>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class IChartDocument;
class IWebChart;
class CViewUpdateHint;
class CVOKViewStyle;
class QMimeData;
class QKeyEvent;

// The work-breakdown chart: the project's tasks as a tree of boxes, one
// item per task (its data the task's display index), filled from the
// project model and the current tree-chart view style. A summary task
// "Design" with subtasks "Sketch" and "Review" becomes a box with two
// boxes below it.
//
// The view answers the document's update hints: a structural change
// (Hint::BeforeChange, then Hint::Rebuild) rebuilds the chart and keeps the outline (collapsed
// branches, the focused branch, the current box) across the rebuild; a
// changed field refreshes the one box and lays out again without a
// rebuild. Made by the document template with no arguments, then attached
// to its document and given its initial update.
class CProjectVOKView : public CLumTreeView
{
public:
    static const CRuntimeClass kRuntimeClass;

    CProjectVOKView();
    ~CProjectVOKView() override;
    const CRuntimeClass& GetRuntimeClass() const override { return kRuntimeClass; }

    // The tree-chart view style the chart shows: the document's current
    // view, else its first tree-chart view; a default look while the view
    // has no document or the document no tree-chart view.
    CVOKViewStyle& CurrentStyle() const;

    void OnUpdate(CDocumentView* sender, int hint, CUpdateObject* object) override;

    // Recalculation (LTRC bits: POSITIONS, SIZES or both; POSITIONS with
    // ITEM or ITEMANDPARENTS measures the one item `value` again); in Page
    // Layout the chart is paginated instead.
    using CLumTreeView::Recalculate;
    void Recalculate(unsigned code, LumTreeHandle value = 0);
    void RecalculateView(unsigned flags) override { Recalculate(flags); }
    // The outline between rebuilds, kept by task key in the project model.
    void SaveOutline();
    void RestoreOutline();

    // The view as the web export sees it (ProjectVOKViewExport.cpp).
    std::unique_ptr<IWebChart> WebChart() override;

    // --- Editing (ProjectVOKViewEdit.cpp) -------------------------------------------
    // Inserts a task as Insert Task Left, Right, Above or Below does; false
    // (with a beep) when nothing was inserted.
    bool InsertByDirection(ScreenDirection direction);
    // Inserts a task at a position relative to the current task: before,
    // after its subtree, as its summary or as a subtask.
    bool InsertAtPosition(InsertRelation position);
    // Inserting by dragging instead of moving tasks: off at every start.
    // Format Chart: the chart dialog on the view style; a change is one
    // undoable "Format Chart". False when nothing changed.
    bool OnFormatChart();
    static bool IsInsertDragMode();
    static void SetInsertDragMode(bool on);

    // --- Mouse and box positions (ProjectVOKViewMouse.cpp) -------------------------
    // A left press at a client point with the keyboard modifiers, as the
    // mouse gives it; what follows (insert drag, border drag, rubber band)
    // is tracked until the release.
    void OnLeftPress(const QPoint& point, Qt::KeyboardModifiers modifiers);
    void OnLeftMove(const QPoint& point, Qt::MouseButtons buttons);
    void OnLeftRelease(const QPoint& point);
    void OnLeftDoubleClick(const QPoint& point, Qt::KeyboardModifiers modifiers);
    void OnRightPress(const QPoint& point);
    // The drags' trackers, as the tests look at them.
    const CChartTracker& BandTracker() const { return m_bandTracker; }
    const CLineTracker& InsertTracker() const { return m_insertTracker; }
    const CChartTracker& BorderTracker() const { return m_borderTracker; }
    // Changes a box offset of the current box by a step (chart units) as one
    // "Position Box" action.
    void ChangeBoxOffset(BoxOffsetAxis axis, int change);

    // --- Clipboard and drag and drop (ProjectVOKViewClipboard.cpp) ------------------
    // Copy or cut the selected tasks (the current one without a selection).
    void CopyTasks(bool cut);
    // Pastes "Task Data" from the clipboard at a position of the current
    // task: before it, after its subtree or as its first subtask.
    void PasteTasks(InsertRelation position);
    // What a drag over a client point would do (the hot item and its side
    // marks show the place), and the drop there; the effect answered.
    Qt::DropAction DragOver(const QMimeData* data, const QPoint& point, Qt::KeyboardModifiers modifiers,
                            Qt::MouseButtons buttons);
    Qt::DropAction Drop(const QMimeData* data, const QPoint& point, Qt::DropAction proposed);
    void DragLeave();
    // The tasks a drag from this view carries (display indexes), empty
    // while none runs.
    const std::vector<int>& DraggedTasks() const { return m_dragged; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool ShowsHyperlinkSymbols() const override;
    int HyperlinkSymbolPosition() const override;
    void PaintOverChart(QPainter& painter, const QRect& update) override;

    CBoxChartViewStyle& BoxStyle() const override;
    void CreateItems(IChartDocument& document) override;
    void ApplyPreservedSettings(IChartDocument& document) override;
    void ApplyGridsAndFonts() override;
    void ArrangeRebuiltChart(const CViewUpdateHint* record) override;
    void OnChartArranged(bool rebuilt) override;
    void OnCurrentItemChanged(LumTreeHandle previous) override;
    std::vector<std::pair<int, QString>> ContextMenuEntries(const QPoint& point,
                                                            bool fromKeyboard) const override;

private:
    using SHintAnswer = SHintAnswerOf<CProjectVOKView>;
    static const SHintAnswer kHintAnswers[];

    // Hint answers (ProjectVOKViewHints.cpp).
    void OnRebuild(CViewUpdateHint* record) override;
    void OnBeforeChange(CViewUpdateHint* record) override;
    void OnTaskChanged(CViewUpdateHint* record) override;
    void OnRollupChanged(CViewUpdateHint* record) override;
    void OnReformat(CViewUpdateHint* record) override;
    void OnTaskAdded(CViewUpdateHint* record) override;
    // Inserts the item of a new task without subtasks into the chart as it
    // stands; false when the chart must be rebuilt instead.
    bool InsertItemOfTask(int task);
    void OnTasksArrived(CViewUpdateHint* record) override;
    void OnBoxStylesChanged(CViewUpdateHint* record) override;
    void OnBoxGridChanged(CViewUpdateHint* record) override;
    void OnLineStyleChanged(CViewUpdateHint* record);
    void OnBoxMoved(CViewUpdateHint* record) override;
    void OnTitleChanged(CViewUpdateHint* record) override;

    // The task a field edit changed (Hint::FieldChanged, Reformat and
    // RollupChanged): the key listed in the record, else the current task.
    int ChangedTask(CViewUpdateHint* record) const;
    void RefreshItemOfTask(int index, unsigned code);
    void InvalidateItemSettings() { m_itemSettingsValid = false; }
    bool Paginate();

    // Editing (ProjectVOKViewEdit.cpp).
    void RegisterEditCommands();
    // A linked chart that holds part of its plan fetches the subtasks of
    // the selected summaries before they are shown.
    void FetchSubtasksOfSelection();
    void RegisterOutlineCommands();
    void RegisterInsertCommands();
    bool OnKeyDown(QKeyEvent* event);
    void MarkLayoutChanged(LumTreeHandle item = 0) override;
    int BoxOrientation() const override;
    void SnapshotItemFormats(IChartDocument& document) override;
    bool CanInsert() const;
    void DeleteSelection();

    // Mouse (ProjectVOKViewMouse.cpp).
    void RegisterPositionCommands();
    bool OnOutlineSymbolPress(const QPoint& point);
    // Selects (with toggle: toggles) every box the band meets.
    void SelectInBand(const QRect& band, bool toggle);
    // The box tracker of a border drag: its rectangle around the current
    // box, moving along the border's axis and no further than lets the
    // offset it changes fall below 0.
    void BeginBorderDrag(const QRect& box, const QPoint& point, WbsEdit::BorderZone border);
    // Ends a border drag at the point (or cancels it); what it moved the box
    // becomes one "Position Box" edit.
    void FinishBorderDrag(const QPoint& point, bool cancelled);
    // Escape and the right button end whatever the left button drags.
    bool CancelTracking();
    void PositionBox(ScreenDirection direction);
    bool IsAcross() const;

    // Clipboard and drag and drop (ProjectVOKViewClipboard.cpp).
    void RegisterClipboardCommands();
    void StartTaskDrag(const QPoint& point);
    // The place of a drop at a point: the target item, the position and
    // the effect.
    struct SDropPlace
    {
        LumTreeHandle target = 0;
        WbsEdit::DropPlace position;
        bool copy = false;
        WbsEdit::SDropRights rights;
    };
    // The Drop menu of a right-button drag: the command chosen (0 none).
    int ChooseDropCommand(const WbsEdit::SDropRights& rights, const QPoint& point);
    SDropPlace DropPlaceAt(const QMimeData* data, const QPoint& point, bool copy, bool own, int* sides) const;
    bool IsOwnDrag(const QMimeData* data) const;
    // The tasks of items in order, without the items inside the branch of
    // an item listed before them.
    std::vector<int> TasksOfBranches(const std::vector<LumTreeHandle>& items) const;
    // The selection's tasks for a delete or cut; none, with the message
    // that says why, when the project summary task is among them.
    std::vector<int> RemovableSelection() const;

    // Painting (ProjectVOKViewPaint.cpp).
    void DrawOutlineSymbols(QPainter& painter, const QRect& update);
    // What the mouse drags: the rubber band, the insert line, the moved
    // border, the dragged boxes.
    void DrawTracking(QPainter& painter);

    // What a left press started, tracked until the release.
    enum class EPress { None, Pending, InsertDrag, BorderDrag, RubberBand };
    EPress m_press = EPress::None;
    QPoint m_pressPoint{-1, -1};        // where it started (client pixels)
    CChartTracker m_bandTracker;        // the rubber band
    CLineTracker m_insertTracker;       // the line of an insert drag
    CChartTracker m_borderTracker;      // the box moved by its border
    WbsEdit::BorderZone m_pressBorder = WbsEdit::BorderZone::Inside; // the border dragged
    bool m_pressToggle = false;         // a rubber band with Ctrl toggles
    bool m_pressKeepsSelection = false; // a plain press on a selected box: the release alone clears
    std::vector<int> m_dragged;         // the tasks of a drag out of this view
    bool m_draggedForeign = false;      // a dragged branch holds tasks of another project
    bool m_rightDrag = false;           // the drag over the view runs with the right button
    std::vector<QRect> m_dragFrames;    // the dragged boxes where the drag started (client pixels)
    QPoint m_dragStart{-1, -1};         // where the drag started
    QPoint m_dragAt{-1, -1};            // where the drag outline stands now
    bool m_itemSettingsValid = false;
    bool m_changed = false; // set by layout-changing edits
    // The look without a tree-chart view of the document.
    std::unique_ptr<CVOKViewStyle> m_style; // owned
};

// Registers the chart views (work-breakdown, network and task sheet) for
// creation by class name.
void RegisterChartViews();
