#pragma once

#include "charts/lumtreeview/BranchState.h"
#include "charts/lumtreeview/Trackers.h"
#include "charts/lumtreeview/WbsEditRules.h"
#include "lumtreectrl/LumTreeCtrl.h"
#include "model/project/TaskKey.h"
#include "platform/RuntimeClass.h"
#include "platform/gui/View.h"
#include "styles/ChartItemMap.h"
#include "styles/ViewList.h"

#include <QColor>
#include <QCursor>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class CBoxChartViewStyle;
class CChartOverlay;
class CLumTreeChart;
class CProjectDocument;
class CViewUpdateHint;
class IChartDocument;
class QPainter;
struct LumTreeNotify;

// The common base of the chart views: a view whose whole client area is
// one chart control window, driven through the control's messages. The
// base owns zoom (Zoom In from 110 % goes to 125 %, the fit modes, the
// "Scale 125%" status pane), hover tracking, the hyperlink symbols drawn
// beside boxes and the opening of the links they stand for.
//
// The kinds paint over the chart after the control has painted
// (PaintOverChart) and say whether and where hyperlink symbols show.
class IWebChart;

class CLumTreeView : public CView, public CObject, public ITrackedWindow
{
public:
    CLumTreeView();
    ~CLumTreeView() override;
    // Closes the view's print preview at once. The views call it first in
    // their destructors: the preview's end measures the chart on the screen
    // again, which needs the whole view.
    void EndPrintPreview();

    // The view's own chart window, through the wrapper.
    const CLumTreeCtrl& Chart() const { return m_ctrl; }
    CLumTreeChart* ChartWindow() const { return m_window; }
    CProjectDocument* GetProjectDocument() const;
    // The box the chart shows as current (its red frame); 0 when none.
    LumTreeHandle GetCurrentItem() const { return m_currentItem; }
    // The folder of the document's file (the home folder for a new one),
    // where export dialogs start.
    QString DocumentFolder() const;

    // --- What the kinds answer -----------------------------------------------
    // The box marked under the mouse or a drag (a red frame), with the
    // side marks of a drop place (WbsEdit::SideMark) drawn as triangles
    // beside it; 0 for none.
    virtual void SetHotItem(LumTreeHandle item, int part);
    LumTreeHandle GetHotItem() const { return m_hotItem; }
    int GetHotPart() const { return m_hotPart; }
    // Hit-tests a client point and makes the item found (or none) hot.
    virtual void OnHoverPoint(int x, int y);
    // Whether the chart shows time bands (network charts only).
    virtual bool HasBands() const { return false; }
    // A layout pass of a chart window.
    virtual void Recalculate(const CLumTreeCtrl& window, LumTreeHandle value);
    // A CViewList mode (Normal, Page Layout, Online Layout): the document
    // keeps the mode; a mode whose pages cannot be had shows as Normal, and
    // only a choice of the user's (not forced) is answered with the reason.
    virtual void SetViewMode(int mode, bool force);
    // The chart's part in the web export (File Save As Web Pages); null for
    // a view that has none.
    virtual std::unique_ptr<IWebChart> WebChart();

    // --- Building --------------------------------------------------------------------
    // The full rebuild: the boxes made anew from the document; the hint's
    // tasks (two or more) are selected afterwards.
    void RebuildChart(const CViewUpdateHint* record = nullptr);
    // The view style applied again to the boxes there are.
    void ApplyViewSettings(const CViewUpdateHint* record = nullptr);

    // --- Editing the boxes (LumTreeViewEdit.cpp) ---------------------------------------
    // The selected items in selection order; the current item alone when
    // none is selected (none without a current item).
    std::vector<LumTreeHandle> SelectedOrCurrent() const;
    // Of a task's item.
    BranchState BoxState(LumTreeHandle item) const;
    // The current box lies listed under its parent (its siblings are stacked).
    bool IsCurrentListed() const;
    // Changes the boxes' own formats (alignment, arrangement, offsets) as
    // one undoable edit with that description: change sets the items' values
    // in the chart. False when nothing changed (no edit recorded).
    bool RecordChartEdit(const QString& description, const std::function<void()>& change);
    // The value a field (LTIF mask) has in every summary box concerned (the
    // selected ones, else the current one).
    struct SSharedValue
    {
        bool any = false;   // some box is concerned
        bool mixed = false; // the boxes differ
        int value = 0;      // theirs when they agree
        bool Is(int code) const { return any && !mixed && value == code; }
    };
    SSharedValue SharedSummaryValue(std::uint32_t mask) const;
    std::vector<LumTreeHandle> SummaryBoxesConcerned() const;
    // Custom Box Settings: the dialog on the selected boxes (or the current
    // one), its answer applied as one undoable edit.
    void OnCustomBoxSettings();
    // Find Next with the program's find settings.
    void FindNext();
    // Go To: a text of digits goes to the task of that ID, any other to
    // the first task whose "VOK" code reads exactly so ("1.2" is a code);
    // false (with a beep) when none, false and silent for an empty text.
    bool GoTo(const QString& text);
    // The field of the current box that the entry field edits (a cell of
    // the box's grid).
    int CurrentField() const { return m_currentField; }
    // The task field that cell shows; -1 without a current box.
    int CurrentFieldId() const;
    // Commits the entry field's text into the current field; false, with
    // the text selected to be mended, when the field refuses it.
    bool CommitEntry();

    // What shows the Drop menu of a right-button drag: given the entries
    // (command and whether it is enabled) and the screen point, it answers
    // the command chosen, 0 for none. Qt's menu unless a test sets its own.
    using DropMenu = std::function<int(const std::vector<std::pair<int, bool>>& entries, const QPoint& at)>;
    [[nodiscard]] static DropMenu* SetDropMenu(DropMenu* menu);

    // Where a drop of tasks at a client point goes on a target box under
    // the permissions (before, after, as subtask), none where it may not go;
    // sides gets the marks drawn for it (see SetHotItem). A box across the
    // chart's direction is cut along x, any other along y.
    WbsEdit::DropPlace DropPositionOn(LumTreeHandle item, const QPoint& point, bool before, bool after,
                                      bool subtask, int* sides) const;

    // --- The clipboard commands both charts share (LumTreeViewClipboard.cpp) ----------
    // While a value is typed into the entry field, Copy, Cut and Paste
    // (ChartCmd ids) act on its text: true when it took the command.
    static bool EntryFieldTakes(int command);
    // Copy and Cut: with a value being typed, its selection; else a current
    // box, and on a chart linked to a plan no selected boxes (the plan
    // takes the current task's branch).
    void UpdateCopyCommand(CCmdUI& ui) const;
    // Paste beside the current box: a current box other than the top one,
    // with "Task Data" on the clipboard (a linked chart: also the plan's own).
    bool CanPasteBeside() const;
    // Paste Before: with a value being typed, text on the clipboard; else
    // as CanPasteBeside.
    void UpdatePasteBefore(CCmdUI& ui) const;

    // The resize mode under a client point (it picks the cursor).
    WbsEdit::BoxResize ResizeModeAt(const QPoint& point) const;
    // The cursor there: a hand over a link symbol, else the resize mode's.
    QCursor CursorAt(const QPoint& point);

    // --- Context menus (LumTreeViewMenus.cpp) ------------------------------------------
    // One entry of a context menu: a command and its text; 0 a separator,
    // kZoomSubmenuId the Zoom submenu.
    struct SMenuEntry
    {
        int id;
        const char* text;
    };
    static constexpr int kZoomSubmenuId = -1;
    template <std::size_t N>
    static void AddMenuEntries(std::vector<std::pair<int, QString>>& menu, const SMenuEntry (&entries)[N])
    {
        for (const SMenuEntry& entry : entries)
            menu.emplace_back(entry.id, entry.text != nullptr ? QString::fromUtf8(entry.text) : QString());
    }
    // The context menu at a client point (keyboard: at the current box).
    void ShowContextMenu(const QPoint& point, bool fromKeyboard);
    // The menu the context menu would show there, for the tests: its items'
    // texts in order ("" for a separator).
    QStringList ContextMenuTexts(const QPoint& point, bool fromKeyboard) const;
    // Runs a command as the menus do: through the frame's command chain,
    // else on this view.
    void SendFrameCommand(int id);

    // --- Hyperlinks --------------------------------------------------------------
    // The link of an item's task (its "Hyperlink Href" field); empty when none.
    QString ItemHyperlink(LumTreeHandle item) const;
    // The symbol square of an item's link, client pixels, edges as the
    // control gives them; false when the item's box is not shown.
    bool HyperlinkSymbolRect(LumTreeHandle item, LumTreeRect& rect) const;
    // The first item in display order whose link symbol holds the point.
    // Hovering (open false) shows the link as the status text, or clears
    // it when no symbol is hit; opening follows the link. True when a
    // symbol was hit.
    bool HyperlinkAt(const QPoint& point, bool open);

    // --- Tasks and items ---------------------------------------------------------------
    // The item of a task (by display index) in this view's chart; 0 when
    // the task has none.
    LumTreeHandle ItemOfTask(int index) const;
    // The task of an item; -1 when the item names none.
    int TaskOfItem(LumTreeHandle item) const;
    // Each task's item and border key in this view's chart, which a
    // command on the chart lends to the view style with the document.
    CChartItemMap& ChartItems() { return m_items; }

    // --- The window the trackers drag in (LumTreeView.cpp) -------------------------
    // The client area; one line of scrolling per automatic step; the ends of
    // a dragged line stay on the same chart place while the chart scrolls.
    QRect TrackClientRect() const override;
    bool TrackScroll(int direction, bool doIt) override;
    void BeforeTrackScroll(QPoint* points) override;
    void AfterTrackScroll(QPoint* points) override;
    void OnTrackPoint(const QPoint& point) override;
    void OnTrackEnded() override;
    void UpdateTrackBand() override;
    void SetTrackCursor(const QCursor* cursor) override;

    // --- Print preview -------------------------------------------------------------
    // While it runs the status pane shows no scale.
    void SetPrintPreview(bool on) { m_printPreview = on; }
    bool IsInPrintPreview() const { return m_printPreview; }
    // Page Setup on the view's print settings and page layout; from the
    // print preview too, which then stays as it is.
    void OnPageSetup();
    // Help asked for meanwhile is the preview's.
    bool IsInSpecialState() const override { return m_printPreview; }

protected:
    // An entry of a table of answers to the document's hints.
    template <class View> struct SHintAnswerOf
    {
        int hint;
        void (View::*answer)(CViewUpdateHint* record);
    };
    // Calls the kind's own answer to a hint from its table, else the answer
    // every box chart gives (AnswerBoxChartHint); other hints leave the
    // chart as it is.
    template <class View, std::size_t N>
    static void AnswerHint(View& view, const SHintAnswerOf<View> (&table)[N], int hint,
                           CUpdateObject* object);
    // The answers every box chart gives, each kind in its own way: a build
    // from the model, the state stored before a change, a task's field, new
    // values, roll-ups, a new task, tasks moved, copied or pasted, the box
    // styles and grids, a box moved by hand and a new title; and, the same
    // for every kind, the view shown, the pages and the count of shown tasks.
    // False for the other hints.
    bool AnswerBoxChartHint(int hint, CViewUpdateHint* record);
    virtual void OnRebuild(CViewUpdateHint* record) = 0;
    virtual void OnBeforeChange(CViewUpdateHint* record) = 0;
    virtual void OnTaskChanged(CViewUpdateHint* record) = 0;
    virtual void OnReformat(CViewUpdateHint* record) = 0;
    virtual void OnRollupChanged(CViewUpdateHint* record) = 0;
    virtual void OnTaskAdded(CViewUpdateHint* record) = 0;
    virtual void OnTasksArrived(CViewUpdateHint* record) = 0;
    virtual void OnBoxStylesChanged(CViewUpdateHint* record) = 0;
    virtual void OnBoxGridChanged(CViewUpdateHint* record) = 0;
    virtual void OnBoxMoved(CViewUpdateHint* record) = 0;
    virtual void OnTitleChanged(CViewUpdateHint* record) = 0;
    // The record that came with a hint; null when none.
    static CViewUpdateHint* HintRecord(CUpdateObject* object);

    // --- The kinds' parts of a build -------------------------------------------------
    // The view style shown, as far as the box charts share it.
    virtual CBoxChartViewStyle& BoxStyle() const = 0;
    // Takes every box out of the chart (the kinds forget what pointed at them).
    virtual void ClearItems();
    // One box per task, by the kind's style.
    virtual void CreateItems(IChartDocument& document) = 0;
    // The boxes' own formats, kept by the style since the last
    // Hint::BeforeChange or read with the view, go back onto the boxes once.
    virtual void ApplyPreservedSettings(IChartDocument& document) = 0;
    virtual void ApplyGridsAndFonts() = 0;
    // A rebuild between the fonts and the view mode: the boxes measured,
    // the outline restored, the hint's tasks selected, the boxes placed.
    virtual void ArrangeRebuiltChart(const CViewUpdateHint* record) = 0;
    // Applying the view settings: the boxes placed before the chart is
    // calculated, and the hinted task shown afterwards.
    virtual void PlaceItems() {}
    virtual void ShowHintedTaskAfterSettings(const CViewUpdateHint*) {}
    // The end of a build (rebuilt: a full rebuild).
    virtual void OnChartArranged(bool) {}

    // A command that acts once a value being typed into the entry field is
    // in; nothing happens when the field refuses the value.
    void OnCommandAfterEntry(int id, std::function<void()> handler);
    // The commands both box charts edit with: the selection, the summary
    // boxes' alignment and arrangement, placement, the entry field, Find
    // Next and Go To.
    void RegisterBoxEditCommands();
    // A format command of the view style, on this chart's document once
    // the entry field is committed; the style's dialog and action do the rest.
    void RegisterFormatCommand(int command, std::function<int(IChartDocument&)> format);
    // The boxes' layout changed outside an action: the document is
    // modified and the boxes placed again.
    virtual void MarkLayoutChanged(LumTreeHandle item = 0);
    // The chart's direction as the tree chart's orientation gives it (an
    // LTOR code).
    virtual int BoxOrientation() const = 0;
    // The boxes' own formats go into the style's buffer (for the snapshots
    // of an edit).
    virtual void SnapshotItemFormats(IChartDocument& document) = 0;
    // The entries of the context menu at a point (the current box's from
    // the keyboard): command ids with their texts; none shows no menu.
    virtual std::vector<std::pair<int, QString>> ContextMenuEntries(const QPoint& point,
                                                                    bool fromKeyboard) const = 0;
    // The box a context menu is for: the current one from the keyboard, else
    // the one at the point; 0 for none.
    LumTreeHandle ContextMenuItem(const QPoint& point, bool fromKeyboard) const;
    // Where a menu from the keyboard stands: the current box's centre, else
    // the window's corner.
    QPoint KeyboardMenuPoint() const;
    // The Drop menu at a client point: the entries with their texts (one
    // text an entry); the command chosen, 0 for none.
    int ChooseFromDropMenu(const std::vector<std::pair<int, bool>>& entries, const char* const* texts,
                           const QPoint& point);
    // The entry field shows the current field of the current box; Tab moves
    // to the next cell of the box's grid (back with forward false).
    void ShowEntryValue();
    void MoveField(bool forward);
    // F2 and a typed character start editing the current field in the entry
    // field, Tab and Shift+Tab move between the box's fields; false for
    // other keys.
    bool OnFieldKey(int key, Qt::KeyboardModifiers modifiers, const QString& text);
    // A press of a mouse button at a client point (Ctrl held: extending):
    // the box there becomes current and its cell there the current field;
    // extending toggles its selection (the current box selected first when
    // nothing is), a plain press on an unselected box selects no other.
    // `hit` says what the point is on (item 0: no box).
    void SelectAtPoint(const QPoint& point, Qt::KeyboardModifiers modifiers, LumTreeHitTest& hit);

    // The task a hint names by its key (first value); -1 when none or gone.
    int HintedTask(const CViewUpdateHint* record) const;
    // Selects the tasks' boxes when they are two or more.
    void SelectTasks(const std::vector<CTaskKey>& keys);
    // A task's box becomes current, or is scrolled to when it is already.
    void ShowTask(int task);
    // The current box is scrolled to; without one the first box becomes current.
    void ShowCurrentItem();
    // The chart's top left corner in the window's.
    void ScrollToTopLeft();
    // The cell of a box that typing on it edits first.
    int FirstTypedCell(LumTreeHandle item) const;
    // The cell a box starts on when it becomes current; in the base the
    // first typed one.
    virtual int CellOfNewCurrent(LumTreeHandle item) const { return FirstTypedCell(item); }
    // The current box's cell was chosen: by a click, Tab, or a new current box.
    virtual void OnCurrentCellChosen() {}
    // The answers the kinds share.
    void OnViewSettings(CViewUpdateHint* record);
    void OnPagesChanged(CViewUpdateHint* record);
    void OnCountTasks(CViewUpdateHint* record);

    // The control's notices; in the base the current box changing.
    virtual void OnChartNotify(const LumTreeNotify& notify);
    // The current box changed from previous to m_currentItem.
    virtual void OnCurrentItemChanged(LumTreeHandle) {}

    // Whether the view's style shows hyperlink symbols, and where.
    virtual bool ShowsHyperlinkSymbols() const = 0;
    virtual int HyperlinkSymbolPosition() const = 0;
    // Paints over the chart within the update rectangle (client pixels):
    // in the base the hyperlink symbols.
    virtual void PaintOverChart(QPainter& painter, const QRect& update);
    void DrawHyperlinkSymbols(QPainter& painter, const QRect& update) const;
    // Repaints what the view paints over the chart.
    void UpdateOverChart();
    // The view's own recalculation (LTRC bits); in Page Layout it paginates.
    virtual void RecalculateView(unsigned flags) = 0;
    // A step of a long pass, in the status bar ("Positioning boxes").
    static void ShowStatus(const char* text);
    // A long pass over the chart: the wait cursor while it runs, its steps
    // in the status bar, which clears at its end, when what the view paints
    // over the chart is painted again.
    class CBuildPass
    {
    public:
        explicit CBuildPass(CLumTreeView& view);
        ~CBuildPass();
        CBuildPass(const CBuildPass&) = delete;
        CBuildPass& operator=(const CBuildPass&) = delete;

    private:
        CLumTreeView& m_view;
    };
    // The red frame around the current box, a little outside it, and the
    // dotted frame of the field the entry field edits.
    void DrawCurrentItem(QPainter& painter) const;
    // The hot box's frame and its side triangles.
    void DrawHotItem(QPainter& painter) const;
    // The outline of a control rectangle grown by d on every side.
    static QRect GrownRect(const LumTreeRect& r, int d);
    static constexpr QRgb kMarkColor = 0xFF0000;
    static constexpr int kMarkGap = 4; // the marks stand this far outside the box

    // Each task's item and border key in this view's chart, whichever view
    // style filled or last styled it.
    CChartItemMap m_items;
    LumTreeHandle m_currentItem = 0; // the view's copy of the control's current item
    int m_currentField = 0;          // the cell of the current box the entry field edits
    LumTreeHandle m_hotItem = 0;
    int m_hotPart = 0;                   // WbsEdit::SideMark bits
    int m_shownMode = CViewList::Normal; // the view mode shown; the document's may be one not available

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void RegisterSelectCommands();
    void RegisterPlacementCommands();
    void RegisterEntryCommands();
    void SelectWhere(const std::function<bool(LumTreeHandle)>& test);
    void AlignBoxes();
    void ResetPosition();
    void RegisterZoomCommands();
    // Normal, Page Layout and Online Layout (View menu).
    void RegisterViewModeCommands();
    // File Print, Print Direct, Print Preview and Page Setup (LumTreeViewPrint.cpp).
    void RegisterPrintCommands();
    void SetZoom(int mode, int percent);
    void ZoomIn();
    void ZoomOut();
    void ZoomWithDialog();
    void OnMouseMove(const QPoint& point);

    CLumTreeChart* m_window;            // owned as a child widget
    CLumTreeCtrl m_ctrl;                // wraps m_window
    CChartOverlay* m_overlay = nullptr; // owned as a child of the window's client area
    QTimer m_hoverTimer;                // the mouse rested: OnHoverPoint
    QPoint m_hoverPoint;
    bool m_printPreview = false;
    bool m_built = false; // the first build, when the chart opens, is done
};

template <class View, std::size_t N>
void CLumTreeView::AnswerHint(View& view, const SHintAnswerOf<View> (&table)[N], int hint,
                              CUpdateObject* object)
{
    CViewUpdateHint* record = HintRecord(object);
    for (const SHintAnswerOf<View>& entry : table) {
        if (entry.hint == hint) {
            (view.*entry.answer)(record);
            return;
        }
    }
    view.AnswerBoxChartHint(hint, record);
}
