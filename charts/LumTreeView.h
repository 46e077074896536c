#pragma once

#include "charts/control/LumTreeCtrl.h"
#include "model/project/TaskKey.h"
#include "platform/RuntimeClass.h"
#include "platform/gui/View.h"
#include "styles/ChartItemMap.h"

#include <QPoint>
#include <QString>
#include <QTimer>

#include <cstddef>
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

class CLumTreeView : public CView, public CObject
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
    // The item (and part) under the mouse changed; nothing in the base.
    virtual void SetHotItem(LumTreeHandle item, int part);
    // Hit-tests a client point and makes the item found (or none) hot.
    virtual void OnHoverPoint(int x, int y);
    // Whether the chart shows time bands (network charts only).
    virtual bool HasBands() const { return false; }
    // A layout pass of a chart window.
    virtual void Recalculate(const CLumTreeCtrl& window, LumTreeHandle value);
    // 0 Normal, 1 Page Layout, 2 Online Layout (see ViewMode): the document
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

    // --- Print preview -------------------------------------------------------------
    // While it runs the status pane shows no scale.
    void SetPrintPreview(bool on) { m_printPreview = on; }
    bool IsInPrintPreview() const { return m_printPreview; }
    // Help asked for meanwhile is the preview's.
    bool IsInSpecialState() const override { return m_printPreview; }

protected:
    // An entry of a kind's table of answers to the document's hints.
    template <class View> struct SHintAnswerOf
    {
        int hint;
        void (View::*answer)(CViewUpdateHint* record);
    };
    // Calls the table's answer to a hint; hints not in it leave the chart
    // as it is.
    template <class View, std::size_t N>
    static void AnswerHint(View& view, const SHintAnswerOf<View> (&table)[N], int hint,
                           CUpdateObject* object);
    // The record that came with a hint; null when none.
    static CViewUpdateHint* HintRecord(CUpdateObject* object);

    // --- The kinds' parts of a build -------------------------------------------------
    // The view style shown, as far as the box charts share it.
    virtual CBoxChartViewStyle& BoxStyle() const = 0;
    // Takes every box out of the chart (the kinds forget what pointed at them).
    virtual void ClearItems();
    // One box per task, by the kind's style.
    virtual void CreateItems(IChartDocument& document) = 0;
    // The boxes' own formats, kept by the style since the last hint 2 or
    // read with the view, go back onto the boxes once.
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

    // The task a hint names by its key (first value); -1 when none or gone.
    int HintedTask(const CViewUpdateHint* record) const;
    // Selects the tasks' boxes when they are two or more.
    void SelectTasks(const std::vector<CTaskKey>& keys);
    // A task's box becomes current, or is scrolled to when it is already.
    void ShowTask(int task);
    // The current box is scrolled to; without one the first box becomes current.
    void ShowCurrentItem();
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
    // The red frame around the current box, a little outside it.
    void DrawCurrentItemFrame(QPainter& painter, LumTreeHandle item) const;

    // Each task's item and border key in this view's chart, whichever view
    // style filled or last styled it.
    CChartItemMap m_items;
    LumTreeHandle m_currentItem = 0; // the view's copy of the control's current item
    int m_shownMode = 0; // the view mode shown; the document's may be one not available

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void RegisterZoomCommands();
    // File Print, Print Direct, Print Preview and Page Setup (LumTreeViewPrint.cpp).
    void RegisterPrintCommands();
    void OnPageSetup();
    void SetZoom(int mode, int percent);
    void ZoomIn();
    void ZoomOut();
    void ZoomWithDialog();
    void OnMouseMove(const QPoint& point);

    CLumTreeChart* m_window;              // owned as a child widget
    CLumTreeCtrl m_ctrl;                  // wraps m_window
    CChartOverlay* m_overlay = nullptr;   // owned as a child of the window's client area
    QTimer m_hoverTimer;                  // the mouse rested: OnHoverPoint
    QPoint m_hoverPoint;
    bool m_printPreview = false;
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
}
