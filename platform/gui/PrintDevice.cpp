/*
 * Chooses and prepares the QPrinter a print job draws on, and keeps the printer settings that new
 * devices start from. OpenPrintJob gets a device from NewAppPrinter, asks the installed
 * CPrintDialogs service about printers and choices, and ends with either a native printer or a PDF
 * file. The settings are file-level state shared by Page Setup and print jobs, so they have to be
 * set before a device is made; a device already made does not change with them.
 */
#include "platform/gui/PrintDevice.h"

#include "platform/InstalledService.h"
#include "platform/UiServices.h"
#include "platform/gui/MessageBoxes.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>
#include <utility>

// Defined here, where QPrinter is a complete type: the header just declares it, and the unique_ptr
// needs the full type to delete it.
SPrintJob::SPrintJob() = default;
SPrintJob::SPrintJob(SPrintJob&&) noexcept = default;
SPrintJob& SPrintJob::operator=(SPrintJob&&) noexcept = default;
SPrintJob::~SPrintJob() = default;

namespace {

CInstalledService<CPrintDialogs, CQtPrintDialogs> g_printDialogs;
bool g_printerLandscape = false;

int CountPages(const SPrintJobRequest& request, QPrinter& printer)
{
    // At least 1, because OpenPrintJob clamps page numbers between 1 and this count, and
    // std::clamp needs a lower bound that is not above the upper one.
    return request.paginate ? std::max(1, request.paginate(printer)) : 1;
}

// The printer the job goes to without asking: the named one when it is
// installed, else the default one; empty when there is none.
QString UnattendedPrinter(CPrintDialogs& dialogs, const QString& named)
{
    if (!named.isEmpty() && dialogs.IsPrinterInstalled(named))
        return named;
    return dialogs.DefaultPrinterName();
}

bool CanWritePdf(const QString& path)
{
    const QFileInfo file(path);
    const QFileInfo folder(file.absolutePath());
    // A file that does not exist yet passes on its folder alone; an existing one must be writable
    // too.
    if (folder.isDir() && folder.isWritable() && (!file.exists() || file.isWritable()))
        return true;
    AfxMessageBox(QStringLiteral("The file %1 cannot be written.").arg(QDir::toNativeSeparators(path)),
                  MB::OK | MB::ICONERROR);
    return false;
}

} // namespace

QString CQtPrintDialogs::DefaultPrinterName()
{
    return QPrinterInfo::defaultPrinterName();
}

bool CQtPrintDialogs::IsPrinterInstalled(const QString& name)
{
    return !name.isEmpty() && QPrinterInfo::availablePrinterNames().contains(name);
}

bool CQtPrintDialogs::CanShowDialogs()
{
    const QString platform = QGuiApplication::platformName();
    return !platform.isEmpty() && platform != QLatin1String("offscreen") &&
           platform != QLatin1String("minimal");
}

bool CQtPrintDialogs::ShowPrintDialog(QPrinter& printer, int pageCount, int& fromPage, int& toPage)
{
    QPrintDialog dialog(&printer, SafeOwnerWindow());
    dialog.setMinMax(1, pageCount);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, pageCount > 1);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // A range without a first page is treated as all pages, as are the dialog's other choices.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        fromPage = printer.fromPage();
        toPage = printer.toPage();
    } else {
        fromPage = 1;
        toPage = pageCount;
    }
    return true;
}

bool CQtPrintDialogs::ChoosePdfFile(const QString& proposedPath, QString& path)
{
    // OpenPrintJob passes the same variable as proposedPath and path. That works because the
    // proposal is read before path is assigned; on Cancel path ends up empty.
    path = QFileDialog::getSaveFileName(SafeOwnerWindow(), QStringLiteral("Print to PDF File"), proposedPath,
                                        QStringLiteral("PDF Files (*.pdf)"));
    return !path.isEmpty();
}

CPrintDialogs& PrintDialogs()
{
    return g_printDialogs.Get();
}

CPrintDialogs* SetPrintDialogs(CPrintDialogs* dialogs)
{
    return g_printDialogs.Install(dialogs);
}

QString PdfPathBeside(const QString& documentPath, const QString& title)
{
    if (!documentPath.isEmpty()) {
        const QFileInfo file(documentPath);
        // completeBaseName drops the last suffix alone: "plan.v2.vok" becomes "plan.v2.pdf".
        return file.dir().filePath(file.completeBaseName() + QStringLiteral(".pdf"));
    }
    QString name = title.trimmed();
    if (name.isEmpty())
        name = QStringLiteral("Chart");
    return QDir::current().filePath(name + QStringLiteral(".pdf"));
}

namespace {

QString& AppPrinterNameStore()
{
    static QString name;
    return name;
}

// -1: not chosen, the printer's own default.
int g_appPaperSize = -1;
int g_appPaperSource = -1;

} // namespace

bool SetPrinterOrientation(bool landscape)
{
    return std::exchange(g_printerLandscape, landscape);
}

bool IsDefaultPrinterLandscape()
{
    return g_printerLandscape;
}

QString SetAppPrinterName(const QString& name)
{
    return std::exchange(AppPrinterNameStore(), name);
}

QString AppPrinterName()
{
    return AppPrinterNameStore();
}

SAppPaper SetAppPaper(const SAppPaper& paper)
{
    const SAppPaper previous{g_appPaperSize, g_appPaperSource};
    // Each half is checked by itself: {-1, -5} clears the size and keeps the source. Custom lies
    // inside the numeric range, but an id alone gives it no dimensions, so it is refused by name.
    if (paper.pageSizeId >= -1 && paper.pageSizeId <= QPageSize::LastPageSize &&
        paper.pageSizeId != QPageSize::Custom)
        g_appPaperSize = paper.pageSizeId;
    if (paper.paperSource >= -1 && paper.paperSource <= QPrinter::LastPaperSource)
        g_appPaperSource = paper.paperSource;
    return previous;
}

int AppPaperSize()
{
    // With nothing chosen, a temporary QPrinter is made just to read its default size.
    return g_appPaperSize >= 0 ? g_appPaperSize : int(QPrinter().pageLayout().pageSize().id());
}

int AppPaperSource()
{
    return g_appPaperSource >= 0 ? g_appPaperSource : int(QPrinter::Auto);
}

std::unique_ptr<QPrinter> NewAppPrinter()
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (g_appPaperSize >= 0)
        printer->setPageSize(QPageSize(static_cast<QPageSize::PageSizeId>(g_appPaperSize)));
    if (g_appPaperSource >= 0)
        printer->setPaperSource(static_cast<QPrinter::PaperSource>(g_appPaperSource));
    // Set in both cases, while unset paper values above leave the device's own defaults.
    printer->setPageOrientation(g_printerLandscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    return printer;
}

QString PrintedStatusText(const SPrintJob& job)
{
    return QStringLiteral("Printed to %1")
        .arg(job.pdfPath.isEmpty() ? job.printerName : QDir::toNativeSeparators(job.pdfPath));
}

bool OpenPrintJob(const SPrintJobRequest& request, SPrintJob& job)
{
    // Cleared first, and no field is filled until the last failing return of a branch is passed,
    // so a failed call leaves the job empty.
    job = SPrintJob();
    CPrintDialogs& dialogs = PrintDialogs();
    const bool unattended = request.unattended || !dialogs.CanShowDialogs();
    std::unique_ptr<QPrinter> printer = NewAppPrinter();
    printer->setDocName(request.title);

    QString printerName =
        unattended ? UnattendedPrinter(dialogs, request.printerName)
                   : (dialogs.IsPrinterInstalled(request.printerName) ? request.printerName
                      : dialogs.IsPrinterInstalled(AppPrinterName())  ? AppPrinterName()
                                                                      : dialogs.DefaultPrinterName());
    if (!printerName.isEmpty()) {
        printer->setOutputFormat(QPrinter::NativeFormat);
        printer->setPrinterName(printerName);
        int pages = CountPages(request, *printer);
        int from = 1;
        int to = pages;
        if (!unattended) {
            if (!dialogs.ShowPrintDialog(*printer, pages, from, to))
                return false;
            // The dialog may have changed the paper, the orientation or the printer.
            pages = CountPages(request, *printer);
            if (printer->outputFormat() == QPrinter::PdfFormat && !printer->outputFileName().isEmpty()) {
                job.pdfPath = printer->outputFileName();
                // Leaves one target set: PrintedStatusText names the PDF when pdfPath is not
                // empty, else the printer.
                printerName.clear();
            } else if (!printer->printerName().isEmpty()) {
                printerName = printer->printerName();
            }
        }
        job.pageCount = pages;
        // The range was chosen against the earlier page count. If 5 to 9 of 10 was picked and the
        // new paper gives 6 pages, this yields 5 to 6; with 3 pages, 3 to 3. Using fromPage as the
        // lower bound of toPage keeps the range from running backwards.
        job.fromPage = std::clamp(from, 1, pages);
        job.toPage = std::clamp(to, job.fromPage, pages);
        job.printerName = printerName;
        job.printer = std::move(printer);
        return true;
    }

    QString path = PdfPathBeside(request.documentPath, request.title);
    if (!unattended && !dialogs.ChoosePdfFile(path, path))
        return false;
    if (!CanWritePdf(path))
        return false;
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(path);
    // Counted once the output is set to PDF, so pagination sees the device as the job will use it.
    // No later dialog can change it, so the range is the whole document.
    job.pageCount = CountPages(request, *printer);
    job.fromPage = 1;
    job.toPage = job.pageCount;
    job.pdfPath = path;
    job.printer = std::move(printer);
    return true;
}
