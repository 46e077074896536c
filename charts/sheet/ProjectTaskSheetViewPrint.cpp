/*
 * Prints the sheet by lending the grid a device context in printing mode, with each use bracketed
 * by OnBeginPrinting and OnEndPrinting: the first cuts the grid to its mapped rows, the second
 * gives the blank rows back. Counting pages, printing a range and painting one preview page all go
 * through this pair and share m_printRows, the row count to return to. The preview source
 * paginates on a printer of its own first; its page grid and its painting then use the printer and
 * the pages across kept from that pass.
 */
#include "charts/sheet/ProjectTaskSheetView.h"

#include "charts/print/PageInfo.h"
#include "charts/print/PageSetupDialog.h"
#include "charts/print/PrintPreview.h"
#include "charts/sheet/TaskSheetPrinting.h"
#include "document/ProjectDocument.h"
#include "platform/StringTable.h"
#include "platform/gui/PrintDevice.h"

#include <QGuiApplication>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPointer>
#include <QPrinter>
#include <QScreen>

#include <algorithm>

// Printing the task sheet: the grid prints its task rows across pages with
// the headings on every page.

void CProjectTaskSheetView::OnBeginPrinting(CGridDC& dc, const SGridPrintDevice& device, SGridPrintInfo& info)
{
    // The empty rows that follow the tasks on screen are not printed.
    m_printRows = m_grid->GetRowCount();
    // Row 0 holds the headings, so the rows kept are the mapped ones plus one: 20 mapped rows in a
    // grid of 50 leave 21. Redraw stays off until OnEndPrinting has put the rows back.
    if (m_printRows > m_map.Size() + 1) {
        m_grid->SetRedraw(false, false);
        m_grid->SetRowCount(m_map.Size() + 1);
    }
    // Titles the caller has already set win; only empty ones are filled in.
    if (info.title.isEmpty() && GetDocument() != nullptr)
        info.title = GetDocument()->GetTitle();
    if (info.appTitle.isEmpty())
        info.appTitle = LoadResourceString(StringId::ProgramTitle);
    // Comes after the cut, so that the grid lays out its pages from the reduced row count.
    m_grid->OnBeginPrinting(dc, device, info);
}

void CProjectTaskSheetView::OnEndPrinting(CGridDC& dc, SGridPrintInfo& info)
{
    m_grid->OnEndPrinting(dc, info);
    // The count is lower only when OnBeginPrinting cut it. The rows must exist again before their
    // heights can be set, and redraw comes back last, when the grid is whole.
    if (m_grid->GetRowCount() < m_printRows) {
        m_grid->SetRowCount(m_printRows);
        for (int row = m_map.Size() + 1; row < m_printRows; ++row)
            m_grid->SetRowHeight(row, m_measuredHeight);
        m_grid->SetRedraw(true, true);
    }
}

namespace {

SGridPrintDevice SheetPrintDevice(const QPagedPaintDevice& device)
{
    SGridPrintDevice metrics;
    metrics.width = device.width();
    metrics.height = device.height();
    metrics.dpiX = device.logicalDpiX();
    metrics.dpiY = device.logicalDpiY();
    // Without a primary screen the two screen values keep the defaults of SGridPrintDevice.
    // Fractions are cut off: 96.7 becomes 96.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        metrics.screenDpiX = int(screen->logicalDotsPerInchX());
        metrics.screenDpiY = int(screen->logicalDotsPerInchY());
    }
    return metrics;
}

} // namespace

// Runs the begin and end pair with no painter and prints nothing between them. The page count
// lands in the local info, so it can still be read after the rows are restored.
int CProjectTaskSheetView::CountPages(QPagedPaintDevice& device)
{
    CGridDC dc(nullptr, m_grid->Measurer(), m_grid->Palette());
    SGridPrintInfo info;
    OnBeginPrinting(dc, SheetPrintDevice(device), info);
    OnEndPrinting(dc, info);
    return info.maxPage;
}

// Returns the number of pages printed, 0 when the painter cannot start on the device. The range is
// clamped to the pages there are: asking for 0 to 99 of a sheet of 5 prints 1 to 5.
int CProjectTaskSheetView::PrintTo(QPagedPaintDevice& device, SGridPrintInfo& info, int fromPage, int toPage)
{
    QPainter painter;
    if (!painter.begin(&device))
        return 0;
    CGridDC dc(&painter, m_grid->Measurer(), m_grid->Palette());
    dc.SetPrinting(true);
    OnBeginPrinting(dc, SheetPrintDevice(device), info);
    int printed = 0;
    for (int page = std::max(1, fromPage); page <= std::min(info.maxPage, toPage); ++page) {
        // A paged device starts out on its first page, so a new one is asked for only between
        // pages. A failure ends the loop but not the method: OnEndPrinting must still run to
        // restore the grid's rows.
        if (printed > 0 && !device.newPage())
            break;
        info.currentPage = page;
        m_grid->PrintPage(dc, info);
        ++printed;
    }
    OnEndPrinting(dc, info);
    painter.end();
    return printed;
}

void CProjectTaskSheetView::OnFilePrint(bool direct)
{
    PrintTaskSheet(*this, direct);
}

void CProjectTaskSheetView::OnPageSetup()
{
    CProjectDocument* document = GetProjectDocument();
    // The cast gives null for a page setup of another class. The dialog then still opens, with the
    // default settings, and a chosen orientation is not stored.
    auto* setup = document != nullptr ? dynamic_cast<CPageInfo*>(&document->GetPageSetup()) : nullptr;
    SPageSetupChoice choice;
    choice.document = document;
    choice.chartChoices = false;
    if (setup != nullptr)
        choice.settings = setup->Settings();
    if (!PageSetupDialog().Run(choice))
        return;
    // The orientation is the chart's too: it is one setting of the document.
    if (setup != nullptr && setup->Settings().orient != choice.settings.orient) {
        // A non-null setup implies a document, as it came from there. Confirming the dialog
        // without a new orientation leaves the document unmodified.
        setup->Settings().orient = choice.settings.orient;
        setup->ResetPagination();
        document->SetModifiedFlag(true);
    }
    if (choice.preview)
        OnFilePrintPreview();
}

// Lays the sheet out anew on every call, so it does not depend on an earlier CountPages. A page
// number out of range paints nothing, yet the rows are still restored.
void CProjectTaskSheetView::PaintPage(QPainter& painter, const QPagedPaintDevice& device, int page,
                                      QPointF offset)
{
    CGridDC dc(&painter, m_grid->Measurer(), m_grid->Palette());
    dc.SetPrinting(true);
    const SGridPrintDevice metrics = SheetPrintDevice(device);
    SGridPrintInfo info;
    OnBeginPrinting(dc, metrics, info);
    // The grid maps its page onto the device through the painter's window
    // and viewport, which apply after the painter's own transformation: the
    // offset goes in the grid's page units to land on the device's pixels.
    const QSize pageSize = m_grid->PrintPageSize();
    // With a page 1000 units wide on a device of 2000 pixels, an offset of 100 pixels becomes 50
    // units, which the mapping doubles back to 100. The check keeps a device without size from
    // dividing by zero.
    if (metrics.width > 0 && metrics.height > 0)
        painter.translate(offset.x() * pageSize.width() / metrics.width,
                          offset.y() * pageSize.height() / metrics.height);
    if (page >= 1 && page <= info.maxPage) {
        info.currentPage = page;
        m_grid->PrintPage(dc, info);
    }
    OnEndPrinting(dc, info);
}

// A sheet printed at a fixed scale may split its columns over several pages, one for each column
// start; otherwise it is one page wide. The result is never below 1 because the preview divides by
// it.
int CProjectTaskSheetView::PrintedPagesAcross() const
{
    return m_grid->GetFixedScalePrinting() ? std::max<int>(1, int(m_grid->PrintColumnStarts().size())) : 1;
}

namespace {

// The sheet's pages in the preview: laid out on the printer a print would
// use (the default one, else a PDF page), numbered across then down.
class CSheetPreviewSource : public IPreviewSource
{
public:
    explicit CSheetPreviewSource(CProjectTaskSheetView& view) : m_view(&view) {}

    void Paginate(SPrintInfo& info) override
    {
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        const QString name = PrintDialogs().DefaultPrinterName();
        if (!name.isEmpty())
            m_printer->setPrinterName(name);
        if (!m_view)
            return;
        // Even a sheet that counts no pages is shown as one page.
        info.maxPage = std::max(1, m_view->CountPages(*m_printer));
        m_across = m_view->PrintedPagesAcross();
        if (info.maxPage == 1)
            info.shownPages = 1;
        const unsigned total = unsigned(info.maxPage);
        // The literal "%u" goes in as an argument so that a placeholder is left for the page
        // numbers filled in later: 12 pages give "Page %u of 12" and "Pages %u-%u of 12".
        info.description =
            QString::asprintf("Page %s of %u\nPages %s-%s of %u\n", "%u", total, "%u", "%u", total);
    }
    const QPrinter* Printer() const override { return m_printer.get(); }
    std::unique_ptr<CPreviewPages> MakePages(int pageCount, int shown) const override
    {
        // Rounds up so that a last, partly filled row of pages counts: 7 pages, 3 across, give (7
        // + 2) / 3 = 3 down.
        const int down = (pageCount + m_across - 1) / m_across;
        return std::make_unique<CPreviewPages>(m_across, down, pageCount, shown);
    }
    void PaintPage(QPainter& painter, int page) override
    {
        if (!m_view || !m_printer)
            return;
        // Both rectangles are in device pixels, the unit PaintPage expects for its offset. Their
        // difference is the margin between the paper's corner and the area the printer can reach.
        const QRectF paper = m_printer->paperRect(QPrinter::DevicePixel);
        const QRectF printable = m_printer->pageRect(QPrinter::DevicePixel);
        m_view->PaintPage(painter, *m_printer, page, printable.topLeft() - paper.topLeft());
    }
    // The sheet prints on the printer's own page: no page setup of its own.
    bool CanSetUpPages() const override { return false; }
    bool SetUpPages() override { return false; }
    bool Print() override { return m_view && PrintTaskSheet(*m_view); }
    void EndPreview() override {}

private:
    // Becomes null when the view is destroyed, which is why each use tests it first.
    QPointer<CProjectTaskSheetView> m_view;
    // Null until Paginate has run; PaintPage does nothing before that.
    std::unique_ptr<QPrinter> m_printer;
    int m_across = 1;
};

} // namespace

void CProjectTaskSheetView::OnFilePrintPreview()
{
    if (m_grid == nullptr)
        return;
    ShowPrintPreview(*this, [this] { return std::make_unique<CSheetPreviewSource>(*this); });
}
