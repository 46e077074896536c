#pragma once

#include "charts/control/LumTreeCtrl.h"
#include "platform/RuntimeClass.h"
#include "platform/gui/View.h"
#include "styles/ChartItemMap.h"

#include <QPoint>
#include <QString>
#include <QTimer>

#include <memory>

class CChartOverlay;
class CLumTreeChart;
class CProjectDocument;
class QPainter;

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

    // The view's own chart window, through the wrapper.
    const CLumTreeCtrl& Chart() const { return m_ctrl; }
    CLumTreeChart* ChartWindow() const { return m_window; }
    CProjectDocument* GetProjectDocument() const;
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
    // The red frame around the current box, a little outside it.
    void DrawCurrentItemFrame(QPainter& painter, LumTreeHandle item) const;

    // Each task's item and border key in this view's chart, whichever view
    // style filled or last styled it.
    CChartItemMap m_items;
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
