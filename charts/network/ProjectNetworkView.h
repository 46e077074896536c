#pragma once

#include "charts/lumtreeview/LumTreeView.h"
#include "charts/lumtreeview/WbsEditRules.h"
#include "charts/network/NetworkChartLayout.h"
#include "charts/network/NetworkDialogs.h"
#include "charts/networklayout/NetworkBoxMoves.h"
#include "document/BoxCellsAction.h"
#include "document/ClipboardOwner.h"
#include "model/project/TaskKey.h"
#include "styles/ChartItemMap.h"

#include <QPoint>
#include <QRect>
#include <QStringList>

#include <Qt>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class INetworkLayout;
class CNetworkViewStyle;
struct CTimebandRange;
class QContextMenuEvent;
class QKeyEvent;
class QMimeData;
class QMouseEvent;
class CProjectData;
class CViewUpdateHint;

class CProjectNetworkView;

// What the network chart puts on the clipboard and into drags: the listed
// tasks as text (outline level and name), as "Csv" (ID, outline level,
// name), and as "Task Data", which the document writes.
class CNetworkClipboardOwner : public CClipboardOwner
{
public:
    explicit CNetworkClipboardOwner(CProjectNetworkView& view);
    void SetTasks(std::vector<int> tasks) { m_tasks = std::move(tasks); }
    bool WriteText(QIODevice& file) override;
    bool WriteCsv(QIODevice& file) override;
    bool WriteFormat(EClipboardFormat format, QIODevice& file) override;

private:
    CProjectNetworkView& m_view;
    std::vector<int> m_tasks; // display indices, read when the source renders
};

// The network chart: one box per task, placed in rows and columns by the
// network layout, with the dependency lines routed between the boxes.
// "Design" finishing before "Build" starts stands left of it, with a line
// from its right side into Build's left side.
//
// The view answers the document's update hints: a structural change
// rebuilds the chart; a changed field refreshes the one box, lays the
// chart out and routes the lines again without making the items anew.
// The layout grid lives in the view, so a locked chart keeps its cells.
class CProjectNetworkView : public CLumTreeView
{
public:
    static const CRuntimeClass kRuntimeClass;

    CProjectNetworkView();
    ~CProjectNetworkView() override;
    const CRuntimeClass& GetRuntimeClass() const override { return kRuntimeClass; }

    // The network view style shown: the document's current network view,
    // else its first network view; a default look without one.
    CNetworkViewStyle& CurrentStyle() const;
    // The view as the web export sees it.
    std::unique_ptr<IWebChart> WebChart() override;

    void OnUpdate(CDocumentView* sender, int hint, CUpdateObject* object) override;
    void OnInitialUpdate() override;
    // The window comes forward: its current box shows in the entry field
    // again (an empty, read-only field without one), and a chart linked to
    // a plan asks the main window to catch up with the plan (Resync).
    void OnActivateView(bool activate) override;

    // Every box takes a cell again (the locked pass keeps the cells the
    // style holds for the boxes, those the document's steps set included).
    void LayoutNow();
    // The control recalculates (LTRC bits); with positions the lines are
    // routed again and the boxes sent to their centres.
    void CalculateChart(unsigned flags, LumTreeHandle item = 0);
    using CLumTreeView::Recalculate;
    void Recalculate(const CLumTreeCtrl& window, LumTreeHandle value) override;
    void RecalculateView(unsigned flags) override { CalculateChart(flags); }
    bool HasBands() const override { return m_layout.HasBands(); }

    CNetworkChartLayout& Layout() { return m_layout; }
    const CNetworkChartLayout& Layout() const { return m_layout; }

    // --- Moving boxes (ProjectNetworkViewEdit.cpp) -----------------------------------
    // The cell (group, band, row and column inside them) under a chart
    // point; rows and columns past the chart's continue at the default size.
    netlayout::SDropTarget CellAtChartPoint(int x, int y) const;
    // Drops the dragged box, with the other selected boxes keeping their
    // places relative to it, at a client point: one undoable "Move Task(s)"
    // action, after which the chart keeps the boxes' cells (positions are
    // locked); a copy makes new tasks whose boxes take those cells. False,
    // after saying why when there is a reason, when nothing moved.
    bool MoveBoxesTo(LumTreeHandle dragged, const QPoint& clientPoint, bool copy = false);
    // A drag from inside a box to a client point: onto another box it links
    // the two, finish to start (a link there already opens its dialog);
    // onto no box a new task follows the first. False when nothing changed.
    bool LinkBoxes(LumTreeHandle from, const QPoint& clientPoint);
    // Keys on the chart with a current box: Enter opens the task's
    // information, Delete deletes the selected tasks, Shift+Delete cuts
    // them. False for other keys, which go on to the chart.
    bool OnKey(int key, Qt::KeyboardModifiers modifiers);
    // An arrow key: the nearest box that way becomes current; with Shift
    // the outline's neighbour (previous, next, parent, first subtask).
    bool MoveCurrentByArrow(int key, bool outline);

    // --- Dragging boxes inside the chart (ProjectNetworkViewDrag.cpp) ---------------
    // What a drop of the dragged boxes may do at a client point: move,
    // copy (not while the groups follow the outline), and copy the box
    // format (one box dragged onto another); nothing for several boxes of
    // a linked plan.
    struct SBoxDropRules
    {
        bool move = false;
        bool copy = false;
        bool format = false;
    };
    SBoxDropRules BoxDropRulesAt(const QPoint& point) const;
    // The tasks a drag from the pressed box takes: its own first, then the
    // other selected boxes'.
    std::vector<int> BoxDragTasks() const;
    // The group the dragged boxes share, which a copy of several boxes of a
    // plan linked under outline grouping must be dropped into: -1 for any
    // group, -2 when they lie in different groups.
    int DraggedGroup(const std::vector<int>& tasks) const;
    // The boxes' frames follow the mouse and the box under it is marked.
    void TrackBoxDrag(const QPoint& point);
    // The drop at a client point: a move, a copy (Ctrl), or with the right
    // button what the Drop menu chooses; false when nothing changed.
    bool DropBoxesAt(const QPoint& point, bool copy, bool rightButton);
    // The pressed box's border onto the box at the point, as one undoable
    // "Copy Box Format".
    bool CopyBoxFormat(LumTreeHandle from, const QPoint& point);
    // A left press on empty space draws a band: at the release every box
    // wholly inside is selected (Ctrl toggles them); a band over no box that
    // is larger than a slip of the mouse makes a new task at its centre.
    void BeginRubberBand(const QPoint& point)
    {
        m_bandTracker.TrackRubberBand(*this, point.x(), point.y(), false);
    }
    void TrackRubberBand(const QPoint& point) { m_bandTracker.MoveTo(point); }
    bool FinishRubberBand(const QPoint& point, bool toggle);
    // Escape or the right button during a band or a link drag: the drag
    // ends and changes nothing. False when none ran.
    bool CancelTracking();
    // The line of a drag that links boxes, as the tests look at it.
    const CLineTracker& LinkTracker() const { return m_linkTracker; }
    // A new task made at a client point, one undoable "Insert Task"; with a
    // predecessor box it follows that box's task and is linked to it. With
    // groups, time bands or locked positions its box takes the cell under
    // the point (a row or column opened when the point is beside a box),
    // it joins the group there (the group's summary task under outline
    // grouping) and, made without a predecessor, takes the band's date as
    // a start or finish condition; the positions are locked so that the box
    // stays. Otherwise the layout places it, as it places every box.
    bool InsertTaskAt(const QPoint& clientPoint, LumTreeHandle predecessor);
    // The box dragged with the mouse (its press), for the tests.
    void PressBox(LumTreeHandle item, const QPoint& point)
    {
        m_pressedItem = item;
        m_pressPoint = point;
    }

    // --- Context menus (ProjectNetworkViewMenus.cpp) ----------------------------------
    // The menu at a client point: on the current box its task menu, on no
    // box the chart's (or, on an empty chart, Insert Task); the point is
    // kept for the row and column commands.
    void OnContextMenu(const QPoint& point, bool fromKeyboard);
    // The point the last context menu was opened at, cleared; (-1, -1) when none.
    QPoint TakeContextPoint();
    void OnFormatChart();

    // --- Clipboard and drags (ProjectNetworkViewClipboard.cpp) -----------------------
    // Copy (cut) puts the selected tasks on the clipboard (and deletes them);
    // paste takes "Task Data" before the current task; delete deletes the
    // selected tasks. The project summary task is never cut or deleted.
    bool OnCopy(bool cut);
    bool OnPaste();
    bool OnDelete();
    // Drags the selected boxes out of the chart; a drop in another chart
    // that answers "move" deletes the tasks here.
    Qt::DropAction DragBoxesOut();
    // Tasks dropped at a client point: boxes of this chart move there;
    // tasks of another chart go where the drag marked them (before, after
    // or as subtasks of the box under the point, or into the phase of an
    // outline group's heading). The answer is "move" only when the tasks
    // were taken, none when nothing was dropped.
    Qt::DropAction DropTasks(const QMimeData* data, const QPoint& point, Qt::DropAction proposed);
    // A drag over a client point (ProjectNetworkViewDrop.cpp): the target
    // is marked (a box with the side of the place it gives, or a group
    // heading) and the answer is the drop's effect there, none where
    // nothing may be dropped. Ctrl copies; the right button moves.
    Qt::DropAction DragOver(const QMimeData* data, const QPoint& point, Qt::KeyboardModifiers modifiers,
                            Qt::MouseButtons buttons);
    void DragLeave();
    // The group (index in the layout's groups) whose heading is marked as
    // the target of a drag or under a resting mouse; -1 none.
    int DropGroup() const { return m_dropGroup; }
    void SetDropGroup(int group);
    // The mouse rested: the box under it, else a group heading, is marked.
    void OnHoverPoint(int x, int y) override;

    // --- Layout commands (ProjectNetworkViewCommands.cpp) ------------------------------
    // Show Timescale (Show Groups): hides the bands undoably while they
    // show; showing them opens the Timescale (Groups) dialog. False when
    // nothing changed.
    bool ToggleBands(bool timescale);
    // The Groups dialog on copies of the chart's group style and list; OK
    // makes one undoable change. False on Cancel or when nothing changed.
    bool OnFormatGroups();
    // Timescale: the dialog on a copy of the view's time bands; a change
    // becomes one undoable "Format Timescale". False when nothing changed.
    bool OnFormatTimescale();
    // Insert Task: a new task after the current box's task (after the last
    // task without a current box; below the top task beside it), undoably;
    // with groups shown it joins that box's group. False without tasks.
    bool OnInsertTask();
    // Unlocks the positions and lays every box out afresh; not undoable.
    void OnLayoutNow();
    // The selected boxes (the current one without a selection) are laid
    // out again, undoably ("Layout Tasks").
    bool OnLayoutSelected();
    // Locks or unlocks the box positions, undoably.
    bool OnLockBoxPositions();
    // Inserts (count 1) or deletes (count -1) the row or column at a client
    // point, undoably; a row or column that holds a box is not deleted.
    bool ChangeRowOrColumn(const QPoint& clientPoint, bool row, bool insert);
    // Shows only the tasks linked to the selected ones (the current one)
    // and those linked to them, as the trace settings say; false when no
    // box is current.
    bool Trace(const STraceSettings& settings);
    // The Trace command: the dialog's settings, then the trace (or its end
    // with "Show All Tasks"); false on Cancel or without a current box.
    bool OnTrace();
    // The selected boxes' tasks in display order, a box below an already
    // listed summary's box left out; the current box's without a selection.
    std::vector<int> SelectedTasks() const;
    void EndTrace();
    // Double click on a dependency line (client point): with Ctrl the
    // successor's box becomes current (the predecessor's with Shift too),
    // else the Task Dependency dialog opens for the link. False when no
    // line is there.
    bool OnLineDoubleClick(const QPoint& clientPoint, bool control, bool shift);
    // Writes a link the Task Dependency dialog changed (type, lag, or
    // removed) into the successor's predecessors, undoably; false when
    // nothing changed.
    bool ApplyDependencyEdit(CTaskKey predecessor, CTaskKey successor, const SDependencyEdit& before,
                             const SDependencyEdit& after);
    bool IsTracing() const { return m_tracing; }
    const STraceSettings& TraceSettings() const { return m_trace; }
    // The tasks a trace reaches from the given ones: each link followed
    // at most limit steps (unlimited without one), every task entered once.
    static std::vector<int> TracedTasks(const CProjectData& project, const std::vector<int>& from,
                                        const STraceSettings& settings);

    // --- Group and band headings (ProjectNetworkViewHeadings.cpp) ---------------------
    // A left click at a client point on a group heading folds or opens that
    // group and lays the chart out again; false when no heading is there.
    bool OnHeadingClick(const QPoint& clientPoint);
    // The entries of the heading menu at a client point: "Format..." of the
    // time scale on a band heading, of the groups on a group heading; empty
    // elsewhere, where the chart's own menus apply.
    std::vector<std::pair<int, QString>> HeadingMenuEntries(const QPoint& clientPoint) const;
    // Shows the heading menu; false when the point is on no heading.
    bool ShowHeadingMenu(const QPoint& clientPoint);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool ShowsHyperlinkSymbols() const override;
    int HyperlinkSymbolPosition() const override;
    void PaintOverChart(QPainter& painter, const QRect& update) override;

    CBoxChartViewStyle& BoxStyle() const override;
    void ClearItems() override;
    void CreateItems(IChartDocument& document) override;
    void ApplyPreservedSettings(IChartDocument& document) override;
    void ApplyGridsAndFonts() override;
    void ArrangeRebuiltChart(const CViewUpdateHint* record) override;
    void PlaceItems() override { LayoutNow(); }
    void ShowHintedTaskAfterSettings(const CViewUpdateHint* record) override;
    void OnChartArranged(bool rebuilt) override;
    std::vector<std::pair<int, QString>> ContextMenuEntries(const QPoint& point,
                                                            bool fromKeyboard) const override;
    int BoxOrientation() const override { return 2; } // the links run left to right
    void SnapshotItemFormats(IChartDocument& document) override;

private:
    using SHintAnswer = SHintAnswerOf<CProjectNetworkView>;
    static const SHintAnswer kHintAnswers[];

    void OnRebuild(CViewUpdateHint* record) override;
    void OnBeforeChange(CViewUpdateHint* record) override;
    void OnTaskChanged(CViewUpdateHint* record) override;
    void OnReformat(CViewUpdateHint* record) override;
    void OnFormatsChanged(CViewUpdateHint* record);
    void OnBandsRedrawn(CViewUpdateHint* record);
    void OnRollupChanged(CViewUpdateHint* record) override;
    void OnTaskAdded(CViewUpdateHint* record) override;
    void OnTasksArrived(CViewUpdateHint* record) override;
    // A task's box without an arrangement of its own takes the first one
    // of a sibling of its kind (summary or not); true when it took one.
    bool InheritArrangement(int task);
    void OnBoxStylesChanged(CViewUpdateHint* record) override;
    void OnBoxGridChanged(CViewUpdateHint* record) override;
    void OnLayoutStyleChanged(CViewUpdateHint* record);
    void OnBoxMoved(CViewUpdateHint* record) override;
    void OnNetworkLayout(CViewUpdateHint* record);
    void OnTitleChanged(CViewUpdateHint* record) override;
    // A box made current starts on the cell of the field chosen last, else
    // on its name; the cell chosen is remembered by the style.
    int CellOfNewCurrent(LumTreeHandle item) const override;
    void OnCurrentCellChosen() override;

    // The selection cleared, the hinted task's box becomes current (or is
    // scrolled to) when the layout placed it.
    void RestoreCurrentItem(const CViewUpdateHint* record);
    // The layout grid takes the cells the style keeps for the boxes.
    void TakeStyleCells();
    void ShowLayoutMessage();
    // The fold symbols of the group headings: a minus for an open group,
    // a plus for a folded one.
    void DrawFoldSymbols(QPainter& painter) const;
    void RegisterNetworkCommands();
    void RegisterMarkCommands();
    void RegisterBandCommands();
    void RegisterOutlineCommands();
    void RegisterLayoutCommands();
    void RegisterGridCommands();
    // The chart window's keys and its viewport's mouse events (eventFilter);
    // true when the event was answered.
    bool FilterKeyPress(QKeyEvent* key);
    bool FilterPress(QMouseEvent* mouse);
    bool FilterContextMenu(QContextMenuEvent* menu);
    bool FilterMove(QMouseEvent* mouse);
    bool FilterDoubleClick(QMouseEvent* mouse);
    bool FilterRelease(QMouseEvent* mouse);
    void RegisterClipboardCommands();
    void RegisterMenuCommands();
    // Where Insert or Delete Row (Column) acts: the context menu's point,
    // else (not for a delete) the current box's top left; (-1, -1) for none.
    QPoint RowColumnPoint(bool insert, bool take);
    // Folds the style's groups (the current box's group by its place in
    // the list, -1 none), then lays the chart out again.
    void
    FoldGroups(const std::function<void(std::vector<netlayout::SLayoutGroup>& groups, int current)>& fold);
    // The fields a new task in a group takes: no duration in the milestones
    // group, the group's names under field grouping.
    void NewTaskFieldsForGroup(int group, std::vector<int>& fields, QStringList& texts) const;
    // Where a task made at a chart point goes in the outline: the task it
    // is placed by and the relation (before, after or as first subtask).
    std::pair<int, InsertRelation> NewTaskPlace(int group, int itemTask) const;
    // The start or finish condition that puts a new task into a time band:
    // field ids and texts, none when the band's date does not bind it.
    void NewTaskBandCondition(int band, std::vector<int>& fields, QStringList& texts) const;
    // The first and the end day of a time band of the layout.
    static CTimebandRange DatesOfBand(const netlayout::SLayoutBand& band);
    // The selected tasks without the project summary task.
    std::vector<int> EditableTasks() const;
    // Drag enter, move and drop on the chart window; true when handled.
    bool OnDragEvent(QEvent* event);
    // The move (copy) the engine made on a copy of the grid, as one
    // undoable step of the document.
    bool RecordBoxMove(const netlayout::SMoveResult& result, const netlayout::CNetworkLayoutGrid& moved,
                       bool copy, std::vector<STaskFieldChange> fields);
    void EndBoxDrag();
    void DrawBoxDrag(QPainter& painter) const;
    // The red frame inside the marked group heading.
    void DrawDropGroup(QPainter& painter) const;
    // Where tasks of another chart dropped at a client point go: the task
    // they are placed by and the place (before, after or as subtasks), with
    // the marks of that place; task -1 where they may not go.
    struct SForeignDrop
    {
        LumTreeHandle box = 0;
        int group = -1; // a group heading's index, with no box
        int task = -1;
        WbsEdit::DropPlace position;
        int sides = 0;
    };
    SForeignDrop ForeignDropAt(const QPoint& point) const;
    void DrawRubberBand(QPainter& painter) const;
    // One undoable step to the cells of a changed copy of the grid.
    bool ChangeCells(const QString& description, std::vector<CTaskKey> keys,
                     const netlayout::CNetworkLayoutGrid& changed, bool locked,
                     std::vector<CBoxCellsAction::SFieldChange> fields = {});
    // The grouping fields of boxes that a move put into another group.
    std::vector<CBoxCellsAction::SFieldChange>
    GroupFieldChanges(const std::vector<int>& uids, const netlayout::CNetworkLayoutGrid& moved) const;
    // The band date fields of boxes that a move put into another time band.
    std::vector<CBoxCellsAction::SFieldChange>
    BandFieldChanges(const std::vector<int>& uids, const netlayout::CNetworkLayoutGrid& moved) const;

    LumTreeHandle m_pressedItem = 0; // the box a left-button drag started on
    QPoint m_pressPoint{-1, -1};
    bool m_pressLinks = false;       // the press was inside the box: the drag links
    bool m_pressRight = false;       // the right button pressed the box: the Drop menu decides
    std::vector<QRect> m_dragFrames; // the dragged boxes where the drag started (client pixels)
    QPoint m_dragOffset;             // how far the mouse moved them
    bool m_rightDragged = false;     // a right-button drag ended: its context menu is not shown
    bool m_menuPending = false;      // the context menu came with the right press: shown on release
    QPoint m_contextPoint{-1, -1};   // where the last context menu was opened (client pixels)
    CChartTracker m_bandTracker;     // the rubber band
    CLineTracker m_linkTracker;      // the line of a drag that links boxes
    STraceSettings m_trace;
    bool m_tracing = false;
    bool m_active = false;    // the window is the active one
    int m_draggedGroup = -1;  // the group of the boxes being dragged (see DraggedGroup)
    int m_dropGroup = -1;     // the group heading marked as a drop target
    bool m_rightDrop = false; // the drag over the chart goes with the right button
    CNetworkChartLayout m_layout;
    std::unique_ptr<CNetworkViewStyle> m_style; // the look without a network view of the document
    CNetworkClipboardOwner m_clipboardOwner{*this};
};

// The cells the grid's placed boxes stand in, as a locked chart keeps them.
std::vector<SSavedPosition> NetworkGridCells(const netlayout::CNetworkLayoutGrid& grid);

// The layout behind the network style's commands: the view that shows the
// chart lays it out with its own grid; a chart no view shows gets a pass
// of its own. The program installs it as the network layout.
INetworkLayout& NetworkViewLayout();
