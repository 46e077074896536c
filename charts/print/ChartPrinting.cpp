/*
 * Takes a chart view to a printer and back. PrintChartView finds the page setup, and its paginate
 * callback puts the orientation and margins on the printer and measures and paginates the chart
 * there. PrintPages then draws the chosen pages through the setup, and MeasureOn with nullptr
 * returns the view to its screen layout. The view's chart and the setup must be measured on the
 * same device while pages are laid out, so the two are switched together. LayOutPageViewsAgain
 * serves changes of settings rather than a print.
 */
#include "charts/print/ChartPrinting.h"

#include "charts/lumtreeview/LumTreeView.h"
#include "charts/print/BorderPageInfo.h"
#include "document/ProjectDocument.h"
#include "platform/UiServices.h"
#include "platform/gui/PrintDevice.h"
#include "platform/gui/View.h"
#include "styles/ViewList.h"

#include <QDir>
#include <QMarginsF>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>

#include <algorithm>
#include <map>

namespace {

// Page setups of views whose document keeps none of its own.
std::map<const CLumTreeView*, std::unique_ptr<CBorderPageInfo>>& LooseSetups()
{
    // Keyed by the view's address; PageSetupOf removes an entry when its view is destroyed, so
    // that a later view at the same address does not inherit the old settings.
    static std::map<const CLumTreeView*, std::unique_ptr<CBorderPageInfo>> setups;
    return setups;
}

} // namespace

void MeasureOn(CLumTreeView& view, CBorderPageInfo& setup, const QPaintDevice* device)
{
    setup.SetMeasureDevice(device);
    view.Chart().SetMeasureDevice(device);
    if (device == nullptr) // back to the screen: the view lays its chart out as it shows it
        if (CProjectDocument* chart = view.GetProjectDocument())
            view.SetViewMode(chart->GetViewList().GetMode(), true);
    // New measures alone leave the boxes where they were; the positions are worked out again
    // before anyone reads the chart's rectangle.
    if (device != nullptr)
        view.Chart().Recalculate(LTRC::POSITIONS);
}

CBorderPageInfo& PageSetupOf(CLumTreeView& view)
{
    CBorderPageInfo* setup = nullptr;
    // The cast gives null when the document keeps another kind of page setup, and the view then
    // falls back to a loose one.
    if (CProjectDocument* document = view.GetProjectDocument())
        setup = dynamic_cast<CBorderPageInfo*>(&document->GetPageSetup());
    if (setup == nullptr) {
        auto& loose = LooseSetups()[&view];
        if (!loose) {
            loose = std::make_unique<CBorderPageInfo>();
            // The lambda holds the address as a key and does not look into the view, which is
            // already being destroyed when the signal comes.
            QObject::connect(&view, &QObject::destroyed, [key = &view] { LooseSetups().erase(key); });
        }
        setup = loose.get();
    }
    // One document setup serves all the document's views, so it is attached again whenever another
    // view asks for it.
    if (setup->OwnerView() != &view)
        setup->AttachView(&view);
    return *setup;
}

void LayOutForPages(CLumTreeView& view, CBorderPageInfo& setup, QPrinter& printer, SPrintInfo& info)
{
    // The boxes measured as they print, so that the chart's rectangle is what prints.
    MeasureOn(view, setup, &printer);
    // With page-break adjustment the boxes move off the printer's page breaks.
    const SPageSettings& settings = setup.Settings();
    if (settings.mode == SPageSettings::Scale && settings.adjustPageBreaks)
        setup.PaginateChart(view.Chart(), view.GetProjectDocument(), SPageDevice::Of(printer));
    // Paginating comes last, as it reads the chart's rectangle, which both the measuring and the
    // moved boxes can change.
    setup.GetStatusText(SPageDevice::Of(printer), info);
}

void ApplyPageSettings(const SPageSettings& settings, QPrinter& printer)
{
    // The application's printer follows the page setup, as every device
    // made afterwards starts from it.
    const bool landscape = settings.orient != SPageSettings::Portrait;
    SetPrinterOrientation(landscape);
    printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    // Twips to points: 1440 twips, an inch, give 72 points. A negative margin counts as 0.
    auto points = [](int twips) { return std::max(0, twips) / 20.0; };
    printer.setPageMargins(QMarginsF(points(settings.marginLeft), points(settings.marginTop),
                                     points(settings.marginRight), points(settings.marginBottom)),
                           QPageLayout::Point);
}

std::unique_ptr<QPrinter> DefaultLayoutPrinter(const SPageSettings& settings)
{
    // Set before the printer is made, which starts from the application's orientation;
    // ApplyPageSettings follows once the printer is named, so that the margins go to that one.
    SetPrinterOrientation(settings.orient != SPageSettings::Portrait);
    std::unique_ptr<QPrinter> printer = NewAppPrinter();
    const QString name = PrintDialogs().DefaultPrinterName();
    if (!name.isEmpty())
        printer->setPrinterName(name);
    ApplyPageSettings(settings, *printer);
    return printer;
}

bool PrintPages(CPageInfo& setup, QPrinter& printer, int fromPage, int toPage)
{
    // Paginates again on this very printer, since PrintPage draws from the state GetStatusText
    // leaves behind.
    SPrintInfo info;
    setup.GetStatusText(SPageDevice::Of(printer), info);
    fromPage = std::clamp(fromPage, info.minPage, info.maxPage);
    // Held to fromPage from below, so at least one page prints: with 3 pages, 0 to 99 becomes 1 to
    // 3, and 5 to 2 becomes 3 to 3.
    toPage = std::clamp(toPage, fromPage, info.maxPage);
    QPainter painter;
    if (!painter.begin(&printer)) {
        const QString target = printer.outputFormat() == QPrinter::PdfFormat
                                   ? QDir::toNativeSeparators(printer.outputFileName())
                                   : printer.printerName();
        AfxMessageBox(QStringLiteral("The chart could not be printed to %1.").arg(target),
                      MB::OK | MB::ICONERROR);
        return false;
    }
    for (int page = fromPage; page <= toPage; ++page) {
        // The painter begins on the first page, so a new page is asked for between pages and not
        // before the first.
        if (page > fromPage)
            printer.newPage();
        setup.PrintPage(painter, page, false);
    }
    return painter.end();
}

bool PrintChartView(CLumTreeView& view, const SChartPrintRequest& request)
{
    CBorderPageInfo& setup = PageSetupOf(view);
    CDocument* document = view.GetDocument();
    SPrintJobRequest job;
    job.title = document != nullptr ? document->GetTitle() : QString();
    job.documentPath = document != nullptr ? document->GetPathName() : QString();
    job.printerName = request.printerName;
    job.unattended = request.unattended;
    // The chart lays out against the printer's pages for the job, and back afterwards.
    bool laidOut = false;
    // The flag goes up before the layout starts, so the view is put back even when the job is then
    // cancelled.
    job.paginate = [&](QPrinter& printer) {
        ApplyPageSettings(setup.Settings(), printer);
        laidOut = true;
        SPrintInfo info;
        LayOutForPages(view, setup, printer, info);
        return info.maxPage;
    };
    SPrintJob opened;
    const bool open = OpenPrintJob(job, opened);
    bool printed = false;
    if (open) {
        const CWaitCursor wait;
        printed = PrintPages(setup, *opened.printer, opened.fromPage, opened.toPage);
    }
    // Done after the pages are drawn, as they need the printer's measures, and before the early
    // return, while the opened job still holds its printer.
    if (laidOut)
        MeasureOn(view, setup, nullptr);
    if (!open)
        return false;
    if (printed)
        UiServices().SetStatusText(PrintedStatusText(opened));
    return printed;
}

void LayOutPageViewsAgain(CProjectDocument& document)
{
    // Until GetStatusText runs again the setup draws no page, so no page comes out by the old
    // settings.
    if (auto* setup = dynamic_cast<CPageInfo*>(&document.GetPageSetup()))
        setup->ResetPagination();
    if (document.GetViewList().GetMode() != CViewList::Page)
        return;
    for (CView* view : WindowViewsOf(document))
        if (auto* chart = dynamic_cast<CLumTreeView*>(view))
            chart->SetViewMode(CViewList::Page, true);
}
