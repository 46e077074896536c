#pragma once

#include <QString>

#include <functional>
#include <memory>

class QPrinter;

// Gives a print job its device. With a printer installed the user picks
// printer, paper and page range in the print dialog; without one the job
// writes a PDF file the user names. Unattended (a command-line print, a
// headless run) no dialog shows: the job goes to the named printer, else
// the default one, else to a PDF beside the chart ("plan.vok" prints to
// "plan.pdf" in the same folder).
//
// The caller's pagination runs on the device the job will use: once before
// the dialog (so the dialog offers the page range) and again after it,
// since the user may have changed paper or orientation there.

// What a print job asks for.
struct SPrintJobRequest
{
    QString title;        // the document's title: the job's name, the PDF's proposed name
    QString documentPath; // the chart's file (may be empty: not saved yet)
    QString printerName;  // a named printer (print-to); empty: the default one
    bool unattended = false;
    // Sets the job up on the device (orientation, margins) and returns its
    // page count; a count below 1 counts as 1. Null: one page.
    std::function<int(QPrinter&)> paginate;
};

// The device of an opened job and the pages to print, counted from 1.
struct SPrintJob
{
    std::unique_ptr<QPrinter> printer; // owned
    int pageCount = 1;
    int fromPage = 1;
    int toPage = 1;
    QString printerName; // the printer chosen; empty when the job writes a PDF
    QString pdfPath;     // the PDF file written; empty for a printer

    SPrintJob();
    SPrintJob(SPrintJob&&) noexcept;
    SPrintJob& operator=(SPrintJob&&) noexcept;
    ~SPrintJob();
};

// The printers and dialogs a print job asks about. The program uses Qt's
// (QPrinterInfo, QPrintDialog, a save-file dialog); tests install answers.
class CPrintDialogs
{
public:
    virtual ~CPrintDialogs() = default;
    // The default printer's name; empty when no printer is installed.
    virtual QString DefaultPrinterName() = 0;
    virtual bool IsPrinterInstalled(const QString& name) = 0;
    // False where no dialog can be answered (a headless run).
    virtual bool CanShowDialogs() = 0;
    // The print dialog on a printer set up by the caller, offering pages 1
    // to pageCount; false on Cancel. On OK the range chosen (all pages:
    // 1 to pageCount).
    virtual bool ShowPrintDialog(QPrinter& printer, int pageCount, int& fromPage, int& toPage) = 0;
    // Names the PDF file of a job without printer; false on Cancel.
    virtual bool ChoosePdfFile(const QString& proposedPath, QString& path) = 0;

protected:
    CPrintDialogs() = default;
    CPrintDialogs(const CPrintDialogs&) = default;
    CPrintDialogs& operator=(const CPrintDialogs&) = default;
};

// Qt's printers and dialogs; a program may derive to name the PDF file
// through its own file dialogs.
class CQtPrintDialogs : public CPrintDialogs
{
public:
    QString DefaultPrinterName() override;
    bool IsPrinterInstalled(const QString& name) override;
    // False on the offscreen and minimal platforms.
    bool CanShowDialogs() override;
    bool ShowPrintDialog(QPrinter& printer, int pageCount, int& fromPage, int& toPage) override;
    bool ChoosePdfFile(const QString& proposedPath, QString& path) override;
};

// The service in force; never null.
CPrintDialogs& PrintDialogs();
// Installs a service (not owned), or Qt's with nullptr.
[[nodiscard]] CPrintDialogs* SetPrintDialogs(CPrintDialogs* dialogs);

// The PDF an unattended job writes for a chart: beside its file, else in
// the current folder under the chart's title.
QString PdfPathBeside(const QString& documentPath, const QString& title);

// The application's printer settings, which every printer device the program
// makes starts from. Page setup sets their orientation before it makes a
// device, so that what the printer driver reports (paper, printable area)
// is for the pages as they will print. Portrait until set; setting it
// answers the orientation it replaced.
bool SetPrinterOrientation(bool landscape);
bool IsDefaultPrinterLandscape();
// The printer the user chose in Page Setup; print jobs that name no
// printer of their own use it while it is installed. Empty: the default.
// Answers the name it replaced.
QString SetAppPrinterName(const QString& name);
QString AppPrinterName();
// The paper the application's printer takes (a QPageSize::PageSizeId; the
// printer's own default until set) and where it comes from (a
// QPrinter::PaperSource; automatic until set); -1 puts either back to
// unset. A value out of range leaves its half as it was. Answers the paper
// it replaced, unset halves as -1.
struct SAppPaper
{
    int pageSizeId = -1;
    int paperSource = -1;
};
SAppPaper SetAppPaper(const SAppPaper& paper);
int AppPaperSize();
int AppPaperSource();
// A new printer device on the application's printer settings.
std::unique_ptr<QPrinter> NewAppPrinter();

// Opens the device of a job. False when the user cancelled or the PDF
// cannot be written there (then a message said so); the job is then empty.
bool OpenPrintJob(const SPrintJobRequest& request, SPrintJob& job);
// What the status bar says once a job's pages are out: "Printed to" the
// PDF written, else the printer.
QString PrintedStatusText(const SPrintJob& job);
