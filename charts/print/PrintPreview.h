#pragma once

#include "charts/print/PageInfo.h"
#include "charts/print/PreviewPages.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>

class CLumTreeView;
class QAction;
class QKeyEvent;
class QLabel;
class QPainter;
class QPrinter;
class QScrollArea;
class QToolBar;

// What a print preview shows: the pages of one view, laid out on the device
// they print on. A chart view and the task sheet each give one.
class IPreviewSource
{
public:
    virtual ~IPreviewSource() = default;
    // Lays the pages out anew on their device: the page count (maxPage),
    // and the status line's description ("one page\npage range\n" with
    // %u for the numbers).
    virtual void Paginate(SPrintInfo& info) = 0;
    // The device the pages are laid out on; null before Paginate.
    virtual const QPrinter* Printer() const = 0;
    // How Page Left/Right/Up/Down step over the pages laid out.
    virtual std::unique_ptr<CPreviewPages> MakePages(int pageCount, int shown) const = 0;
    // Draws one page (from 1). The painter's unit is one device pixel of
    // the printer, its origin the paper's top-left corner.
    virtual void PaintPage(QPainter& painter, int page) = 0;
    // Page Setup; false when the view has none to offer.
    virtual bool CanSetUpPages() const = 0;
    // Shows Page Setup; true when the pages must be laid out again.
    virtual bool SetUpPages() = 0;
    // Prints the view (after the preview closed); false when nothing was printed.
    virtual bool Print() = 0;
    // The preview closes: the view shows itself as before.
    virtual void EndPreview() = 0;
};

// The print preview of a view: the pages as they will print, one or two
// side by side, stepped over the page grid in two directions (Page
// Left/Right a column, Page Up/Down a row), zoomed in and out, printed,
// and re-paginated after Page Setup. A window of its own over the view
// (a chart shows no scale while the preview runs).
class CPrintPreview : public QWidget
{
public:
    explicit CPrintPreview(CLumTreeView& view);
    CPrintPreview(QWidget& owner, std::unique_ptr<IPreviewSource> source);
    ~CPrintPreview() override;

    // Paginates anew (after a change of the page setup), keeping the page.
    void Repaginate();
    CPreviewPages& Pages() { return *m_pages; }
    // Runs a preview command by its id; false when it is disabled.
    bool RunCommand(int id);
    bool IsCommandEnabled(int id) const;
    // The description of the pages shown ("Scale - Page: 2-3 of 6 ...").
    QString PageText() const;
    bool IsZoomedIn() const { return m_zoom > kWholePages; }
    // One page as shown (device pixels of the screen at the preview's scale).
    QImage RenderPage(int page, int height) const;
    QAction* Action(int id) const;

protected:
    // Escape closes the preview, as it closes a dialog.
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The zoom multiplies the height of a page that fits the window.
    static constexpr int kWholePages = 1;
    static constexpr int kLargestZoom = 3;

    void UpdateActions();
    // The height of a page as shown, pixels, and the paper's width by height.
    int PageHeight() const;
    double PaperAspect() const;

    QPointer<QWidget> m_owner;
    std::unique_ptr<IPreviewSource> m_source;
    std::unique_ptr<CPreviewPages> m_pages;
    SPrintInfo m_info;
    int m_zoom = kWholePages;
    QToolBar* m_toolBar;               // child
    QLabel* m_status;                  // child
    QScrollArea* m_scroll;             // child
    QWidget* m_canvas;                 // child of m_scroll: the pages
    std::map<int, QAction*> m_actions; // children of the tool bar
};

// The open preview of a view; null when none is open.
CPrintPreview* PrintPreviewOf(const QWidget& view);
// Opens the preview of a chart view (or brings its open one forward).
CPrintPreview* ShowPrintPreview(CLumTreeView& view);
// Opens the preview of another view with the pages the source makes (or
// brings its open one forward).
CPrintPreview* ShowPrintPreview(QWidget& view,
                                const std::function<std::unique_ptr<IPreviewSource>()>& makeSource);
