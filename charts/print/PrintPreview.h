#pragma once

#include "charts/print/PageInfo.h"
#include "charts/print/PreviewPages.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

#include <map>
#include <memory>

class CLumTreeView;
class QAction;
class QLabel;
class QPrinter;
class QScrollArea;
class QToolBar;

// The print preview of a chart view: the pages as they will print, one or
// two side by side, stepped over the page grid in two directions (Page
// Left/Right a column, Page Up/Down a row), zoomed in and out, printed,
// and re-paginated after Page Setup. A window of its own over the view,
// which shows no scale while the preview runs.
class CPrintPreview : public QWidget
{
public:
    explicit CPrintPreview(CLumTreeView& view);
    ~CPrintPreview() override;

    // Paginates anew (after a change of the page setup), keeping the page.
    void Repaginate();
    CPreviewPages& Pages() { return *m_pages; }
    // Runs a preview command by its id; false when it is disabled.
    bool RunCommand(int id);
    bool IsCommandEnabled(int id) const;
    // The description of the pages shown ("Scale - Page: 2-3 of 6 ...").
    QString PageText() const;
    bool IsZoomedIn() const { return m_zoom > 1; }
    // One page as shown (device pixels of the screen at the preview's scale).
    QImage RenderPage(int page, int height) const;
    QAction* Action(int id) const;

private:
    void UpdateActions();
    // The height of a page as shown, pixels, and the paper's width by height.
    int PageHeight() const;
    double PaperAspect() const;

    QPointer<CLumTreeView> m_view;
    std::unique_ptr<QPrinter> m_printer; // owned: the device the pages are laid out on
    std::unique_ptr<CPreviewPages> m_pages;
    SPrintInfo m_info;
    int m_zoom = 1;                    // 1 whole pages, 2 and 3 larger
    QToolBar* m_toolBar;               // child
    QLabel* m_status;                  // child
    QScrollArea* m_scroll;             // child
    QWidget* m_canvas;                 // child of m_scroll: the pages
    std::map<int, QAction*> m_actions; // children of the tool bar
};

// The open preview of a view; null when none is open.
CPrintPreview* PrintPreviewOf(const CLumTreeView& view);
// Opens the preview of a view (or brings its open one forward).
CPrintPreview* ShowPrintPreview(CLumTreeView& view);
