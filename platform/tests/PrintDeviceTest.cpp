/*
 * Checks how a print job finds its device and pages, and how logical coordinates map to device
 * ones. A test fills in PrintDialogAnswers, which stands in for the installed printers and
 * dialogs, then passes an SPrintJobRequest to OpenPrintJob and compares the SPrintJob that comes
 * back. The job goes to a printer, through the dialog or unattended, or to a PDF when there is no
 * printer. The mapping tests need no printer: they build an SIsotropicMapping and compare where
 * points and rectangles land.
 */
#include "platform/gui/PrintDevice.h"
#include "platform/InstalledService.h"
#include "platform/SettingScope.h"
#include "platform/UiServices.h"
#include "platform/gui/IsotropicMapping.h"

#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Printers and dialogs as a test sets them up; records what the job asked.
class PrintDialogAnswers : public CPrintDialogs
{
public:
    QString DefaultPrinterName() override { return printers.isEmpty() ? QString() : printers.front(); }
    bool IsPrinterInstalled(const QString& name) override { return printers.contains(name); }
    bool CanShowDialogs() override { return dialogs; }
    bool ShowPrintDialog(QPrinter&, int pageCount, int& fromPage, int& toPage) override
    {
        offeredPages = pageCount;
        ++printDialogs;
        // A range left at 0 means the user changed nothing, so the whole job is chosen: with 4
        // pages, 1 to 4. Set values are passed on unchecked, which lets a case choose pages past
        // the end.
        fromPage = rangeFrom > 0 ? rangeFrom : 1;
        toPage = rangeTo > 0 ? rangeTo : pageCount;
        return printOk;
    }
    bool ChoosePdfFile(const QString& proposedPath, QString& path) override
    {
        proposedPdf = proposedPath;
        path = chosenPdf;
        // An empty chosenPdf plays the user cancelling the file dialog.
        return !chosenPdf.isEmpty();
    }

    QStringList printers; // the default first
    bool dialogs = true;
    bool printOk = true;
    int rangeFrom = 0, rangeTo = 0;
    QString chosenPdf;
    int offeredPages = 0;
    int printDialogs = 0;
    QString proposedPdf;

private:
    // As the last member it is set up after the lists and flags above and destroyed before them,
    // so the answers exist for as long as they can be asked for.
    CServiceScope<CPrintDialogs> m_installed{SetPrintDialogs, this}; // in force while this lives
};

struct DeviceCase
{
    // Becomes part of the test's name, so it must be unique in the table and hold only letters,
    // digits and underscores, as GoogleTest demands.
    const char* name;
    QStringList printers;
    bool dialogs;
    bool unattended;
    const char* printerNamed; // print-to
    bool printOk;
    int rangeFrom, rangeTo;
    bool choosePdf;
    int pages; // what the pagination answers
    // expected
    bool opened;
    const char* printer; // empty: a PDF
    const char* pdfFile; // relative to the chart's folder
    int from, to, dialogsShown;
};

// clang-format off
const DeviceCase kDeviceCases[] = {
    // name, printers, dialogs, unattended, print-to, print OK, range, choose PDF, pages;
    // opened, printer, PDF, from, to, print dialogs
    {"DialogOffersTheRangeAndKeepsTheChoice", {"Office", "Lab"}, true, false, "", true, 2, 3, false, 4,
     true, "Office", "", 2, 3, 1},
    {"DialogCancelled", {"Office"}, true, false, "", false, 0, 0, false, 4,
     false, "", "", 1, 1, 1},
    {"RangeBeyondTheLastPageIsCut", {"Office"}, true, false, "", true, 3, 9, false, 4,
     true, "Office", "", 3, 4, 1},
    {"NoPrinterAsksForAPdf", {}, true, false, "", true, 0, 0, true, 3,
     true, "", "plan.pdf", 1, 3, 0},
    {"NoPrinterPdfCancelled", {}, true, false, "", true, 0, 0, false, 3,
     false, "", "", 1, 1, 0},
    {"UnattendedTakesTheDefaultPrinter", {"Office", "Lab"}, true, true, "", true, 0, 0, false, 2,
     true, "Office", "", 1, 2, 0},
    {"UnattendedTakesTheNamedPrinter", {"Office", "Lab"}, true, true, "Lab", true, 0, 0, false, 2,
     true, "Lab", "", 1, 2, 0},
    {"UnknownNamedPrinterFallsBackToTheDefault", {"Office"}, true, true, "Gone", true, 0, 0, false, 2,
     true, "Office", "", 1, 2, 0},
    {"UnattendedWithoutPrinterWritesThePdfBesideTheChart", {}, true, true, "Gone", true, 0, 0, false, 5,
     true, "", "plan.pdf", 1, 5, 0},
    {"HeadlessNeverShowsADialog", {}, false, false, "", true, 0, 0, false, 2,
     true, "", "plan.pdf", 1, 2, 0},
    {"NoPagesCountsAsOne", {"Office"}, true, true, "", true, 0, 0, false, 0,
     true, "Office", "", 1, 1, 0},
};
// clang-format on

class PrintDevice : public testing::TestWithParam<DeviceCase>
{
};

TEST_P(PrintDevice, OpensTheRightDevice)
{
    const DeviceCase& c = GetParam();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    PrintDialogAnswers answers;
    answers.printers = c.printers;
    answers.dialogs = c.dialogs;
    answers.printOk = c.printOk;
    answers.rangeFrom = c.rangeFrom;
    answers.rangeTo = c.rangeTo;
    // Set only where the user picks a file; otherwise it stays empty and the file dialog counts as
    // cancelled.
    if (c.choosePdf)
        answers.chosenPdf = folder.filePath(QStringLiteral("plan.pdf"));

    int paginations = 0;
    SPrintJobRequest request;
    request.title = QStringLiteral("plan.vok");
    request.documentPath = folder.filePath(QStringLiteral("plan.vok"));
    request.printerName = QString::fromLatin1(c.printerNamed);
    request.unattended = c.unattended;
    // Captures the counter and the case by reference, which holds because the request is used only
    // inside this test body.
    request.paginate = [&](QPrinter&) {
        ++paginations;
        return c.pages;
    };
    SPrintJob job;
    EXPECT_EQ(OpenPrintJob(request, job), c.opened);
    EXPECT_EQ(answers.printDialogs, c.dialogsShown);
    if (c.dialogsShown) {
        // offeredPages is filled in by the dialog alone, so it means something only when one was
        // shown.
        EXPECT_EQ(answers.offeredPages, c.pages);
    }
    if (!c.opened) {
        // A job that didn't open must leave no printer behind, since callers could otherwise start
        // printing on it. The ranges are not compared in that case.
        EXPECT_FALSE(job.printer);
        return;
    }
    ASSERT_TRUE(job.printer);
    // At least once, not exactly once: the page count may be asked for again, for instance after
    // the device has changed.
    EXPECT_GE(paginations, 1);
    EXPECT_EQ(job.printerName, QString::fromLatin1(c.printer));
    // An empty pdfFile in the table means a real printer, and job.pdfPath must then be empty too.
    const QString pdf = *c.pdfFile ? folder.filePath(QString::fromLatin1(c.pdfFile)) : QString();
    EXPECT_EQ(job.pdfPath, pdf);
    if (!pdf.isEmpty()) {
        EXPECT_EQ(job.printer->outputFormat(), QPrinter::PdfFormat);
        EXPECT_EQ(job.printer->outputFileName(), pdf);
    }
    EXPECT_EQ(job.fromPage, c.from);
    // For a chosen range of 3 to 9 in a job of 4 pages this is 4, the last page that exists.
    EXPECT_EQ(job.toPage, c.to);
    // With a pagination of 0 the job still runs from 1 to 1, so pageCount must have been raised to
    // at least 1 for this to hold.
    EXPECT_LE(job.toPage, job.pageCount);
}

INSTANTIATE_TEST_SUITE_P(Cases, PrintDevice, testing::ValuesIn(kDeviceCases),
                         [](const testing::TestParamInfo<DeviceCase>& info) { return info.param.name; });

TEST(PrintDeviceFile, PdfProposedBesideTheChartAndWritten)
{
    QTemporaryDir folder;
    PrintDialogAnswers answers;
    // The request isn't marked unattended. Having no dialogs and no printers is enough to send the
    // job straight to a PDF.
    answers.dialogs = false;
    SPrintJobRequest request;
    request.title = QStringLiteral("Office Move");
    request.documentPath = folder.filePath(QStringLiteral("office.move.vok"));
    SPrintJob job;
    ASSERT_TRUE(OpenPrintJob(request, job));
    // The name comes from the document's path and not from the title "Office Move", and only the
    // last extension is replaced: office.move.vok gives office.move.pdf.
    EXPECT_EQ(job.pdfPath, folder.filePath(QStringLiteral("office.move.pdf")));
    {
        // The painter lives in its own block because its destructor ends the painting, and the PDF
        // is complete only then. Reading the file while the painter was still active could find it
        // unfinished.
        QPainter painter;
        ASSERT_TRUE(painter.begin(job.printer.get()));
        painter.drawRect(100, 100, 400, 200);
        job.printer->newPage();
        painter.drawRect(100, 100, 200, 400);
    }
    QFile file(job.pdfPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(5) == "%PDF-");

    // A chart not saved yet prints under its title in the current folder.
    EXPECT_TRUE(PdfPathBeside(QString(), QStringLiteral("Chart1")).endsWith(QStringLiteral("/Chart1.pdf")));
}

TEST(PrintDeviceFile, UnwritableFolderIsReportedAndNothingOpens)
{
    CRecordingUiServices ui;
    PrintDialogAnswers answers;
    answers.dialogs = false;
    SPrintJobRequest request;
    request.title = QStringLiteral("plan");
    // The folder is missing, so the PDF proposed beside the chart can't be created.
    request.documentPath = QStringLiteral("/nonexistent-folder-of-charts/plan.vok");
    SPrintJob job;
    EXPECT_FALSE(OpenPrintJob(request, job));
    EXPECT_FALSE(job.printer);
    // Exactly one message: the failure is reported by OpenPrintJob itself, and a caller that gets
    // false needn't report it again.
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.LastMessage().contains(QStringLiteral("plan.pdf cannot be written")))
        << ui.LastMessage().toStdString();
}

// One window and viewport pair with its expected results. The viewport extent is what is asked
// for; mapped is what remains after the longer axis has been cut to keep one scale.
struct MappingCase
{
    const char* name;
    QPoint windowOrg;
    QSize windowExt;
    QPoint viewportOrg;
    QSize viewportExt;
    QSize mapped;
    QPoint logical;
    QPoint device;
};

// clang-format off
const MappingCase kMappingCases[] = {
    // name, window origin and extent, viewport origin and extent; mapped extent, a point and where it lands
    {"WideWindowShrinksTheHeight", {0, 0}, {2000, 1000}, {0, 0}, {400, 400}, {400, 200}, {1000, 500}, {200, 100}},
    {"TallWindowShrinksTheWidth", {0, 0}, {1000, 2000}, {0, 0}, {400, 400}, {200, 400}, {1000, 2000}, {200, 400}},
    {"OriginsMove", {500, 300}, {1000, 1000}, {10, 20}, {100, 200}, {100, 100}, {600, 400}, {20, 30}},
    {"OneToOne", {-40, -40}, {300, 300}, {0, 0}, {300, 300}, {300, 300}, {0, 0}, {40, 40}},
    {"NegativeViewportFlipsAnAxis", {0, 0}, {100, 100}, {0, 500}, {200, -400}, {200, -200}, {50, 50}, {100, 400}},
    {"EmptyWindowMapsOneToOne", {0, 0}, {0, 100}, {5, 5}, {400, 400}, {0, 100}, {10, 10}, {15, 15}},
};
// clang-format on

class Isotropic : public testing::TestWithParam<MappingCase>
{
};

TEST_P(Isotropic, MapsWithOneScale)
{
    const MappingCase& c = GetParam();
    const SIsotropicMapping mapping{c.windowOrg, c.windowExt, c.viewportOrg, c.viewportExt};
    // The smaller of the two scales wins. For a 2000 by 1000 window in a 400 by 400 viewport they
    // are 0.2 and 0.4, so 0.2 is used and the height shrinks to 1000 * 0.2 = 200.
    EXPECT_EQ(mapping.MappedViewportExt(), c.mapped);
    // The window origin is taken off before scaling and the viewport origin added after it. In
    // OriginsMove x is (600 - 500) * 0.1 + 10 = 20 and y is (400 - 300) * 0.1 + 20 = 30.
    EXPECT_EQ(mapping.ToDevice(c.logical), c.device);
    // Compared without signs, because a negative viewport extent flips one axis only: there the
    // scales are 2 and -2. An empty window extent gives no scale to compute, and 1 is used for
    // both.
    EXPECT_DOUBLE_EQ(std::abs(mapping.ScaleX()), std::abs(mapping.ScaleY()));
    EXPECT_EQ(mapping.Transform().map(c.logical), c.device);
}

INSTANTIATE_TEST_SUITE_P(Cases, Isotropic, testing::ValuesIn(kMappingCases),
                         [](const testing::TestParamInfo<MappingCase>& info) { return info.param.name; });

TEST(IsotropicRect, DeviceRectangleIsNormalised)
{
    const SIsotropicMapping mapping{{0, 0}, {100, 100}, {0, 500}, {200, -200}};
    // The y axis is flipped with scale -2, so the logical rows 0 to 25 run from 500 up to 450. The
    // result must start at the smaller edge, 450, with a positive height of 50.
    EXPECT_EQ(mapping.ToDevice(QRect(0, 0, 50, 25)), QRect(0, 450, 100, 50));
}

} // namespace

namespace {

TEST(AppPrinterSettings, EveryNewDeviceStartsFromTheOrientationSetLast)
{
    PrintDialogAnswers answers;
    answers.printers = QStringList{QStringLiteral("Office")};
    // Both values are tried, so a device that ignored the setting and kept a fixed orientation
    // would fail one of the rounds.
    for (const bool landscape : {true, false}) {
        const CSettingScope orientation(SetPrinterOrientation, landscape);
        EXPECT_EQ(IsDefaultPrinterLandscape(), landscape);
        EXPECT_EQ(NewAppPrinter()->pageLayout().orientation() == QPageLayout::Landscape, landscape);
        // A job's pagination sees the device as the settings made it.
        bool paginatedLandscape = !landscape;
        SPrintJobRequest request;
        request.unattended = true;
        request.paginate = [&](QPrinter& printer) {
            // The flag started as the opposite of the expected value, so the check below also
            // fails if the job never calls the pagination.
            paginatedLandscape = printer.pageLayout().orientation() == QPageLayout::Landscape;
            return 1;
        };
        SPrintJob job;
        ASSERT_TRUE(OpenPrintJob(request, job));
        EXPECT_EQ(paginatedLandscape, landscape);
    }
}

} // namespace
