// Printing from the program's window: File Print writes the active chart's
// pages, File Print Preview shows them (and its Summary Info), a page-layout
// file opened with File Open joins the active chart's layouts, and File
// Save As Picture records the chart as an enhanced metafile.
#include "app/CommandIds.h"
#include "app/MainFrame.h"
#include "app/ProgramDocument.h"
#include "app/tests/AppFixture.h"
#include "charts/lumtreeview/ChartCommands.h"
#include "charts/lumtreeview/LumTreeView.h"
#include "charts/print/PrintPreview.h"
#include "charts/print/PrintStyle.h"
#include "charts/tests/PdfChecks.h"
#include "charts/tests/PictureDialogAnswer.h"
#include "charts/tests/PrintTestSupport.h"
#include "dialogs/project/ProjectPropertiesSheet.h"
#include "imaging/tests/EmfReader.h"
#include "model/project/ProjectData.h"
#include "platform/InstalledService.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

// Drives the program through its main window with the commands a user would pick, then checks what
// comes out: a PDF, the preview window, a metafile or a changed chart. Each test first calls
// StartOnSample, which opens the sample chart and puts the prepared print answers in place. The
// tests then set any answers they need, run the command, and read the results from disk or from
// the live objects. Messages are collected in ui, so a failed check can print the last one.
class PrintingTest : public ChartApp
{
protected:
    // Hides the base class's function of the same name. A test that called the base one directly
    // would leave answers null.
    void StartOnSample()
    {
        ChartApp::StartOnSample();
        answers = std::make_unique<PrintAnswers>(); // over the program's own
    }
    // File Print Preview on the active chart view: the view and its preview.
    std::pair<CLumTreeView*, CPrintPreview*> OpenPreview()
    {
        // Either pointer can come back null, so callers assert both before using them. The pair
        // owns nothing.
        GetMainFrame()->ExecuteCommand(Cmd::FilePrintPreview);
        auto* view = dynamic_cast<CLumTreeView*>(GetMainFrame()->GetActiveView());
        return {view, view != nullptr ? PrintPreviewOf(*view) : nullptr};
    }
    // The answers are dropped first, while ui and the base fixture still exist.
    ~PrintingTest() override { answers.reset(); }

    CRecordingUiServices ui;
    std::unique_ptr<PrintAnswers> answers;
};

TEST_F(PrintingTest, FilePrintWritesThePdfTheUserNames)
{
    StartOnSample();
    // The path must be set before the command runs, because the answer is needed during it.
    answers->pdf = folder.filePath(QStringLiteral("printed.pdf"));
    GetMainFrame()->ExecuteCommand(Cmd::FilePrint);
    QFile pdf(answers->pdf);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly)) << ui.LastMessage().toStdString();
    EXPECT_GE(PdfPageCount(pdf.readAll()), 1);
    // The proposal differs from the name given as the answer, so this checks the suggested default
    // separately from the file written.
    EXPECT_EQ(answers->proposed, folder.filePath(QStringLiteral("office-move.pdf")));
}

TEST_F(PrintingTest, FilePrintPreviewShowsThePagesOverTheChart)
{
    StartOnSample();
    GetMainFrame()->ExecuteCommand(Cmd::FilePrintPreview);
    auto* view = dynamic_cast<CLumTreeView*>(GetMainFrame()->GetActiveView());
    ASSERT_NE(view, nullptr);
    CPrintPreview* preview = PrintPreviewOf(*view);
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->isVisible());
    EXPECT_TRUE(view->IsInPrintPreview());
    EXPECT_TRUE(preview->PageText().startsWith(QStringLiteral("Scale - Page: 1")))
        << preview->PageText().toStdString();
    // Every fourth pixel is sampled in both directions, about one in 16. An 800 by 600 shot gives
    // 30000 samples, and more than 7500 of them, a quarter, must be pure white.
    const QImage shot = preview->grab().toImage();
    int white = 0;
    for (int y = 0; y < shot.height(); y += 4)
        for (int x = 0; x < shot.width(); x += 4)
            white += QColor(shot.pixel(x, y)) == QColor(Qt::white) ? 1 : 0;
    EXPECT_GT(white, shot.width() * shot.height() / 16 / 4); // the page covers a good part of it
    preview->close();
    // Deletion put off with deleteLater is carried out here rather than left for a later event
    // loop. From this point only the view is asked, since preview may no longer exist.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(view->IsInPrintPreview());
}

// Escape typed in the preview window closes it, as it closes a dialog.
TEST_F(PrintingTest, EscapeClosesThePreview)
{
    StartOnSample();
    const auto [view, preview] = OpenPreview();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(preview, nullptr);
    // A widget gets keyboard focus only in the active window, so the preview is activated and
    // events are processed before focusWidget is read.
    QApplication::setActiveWindow(preview);
    QCoreApplication::processEvents();
    QWidget* keyboard = QApplication::focusWidget();
    ASSERT_NE(keyboard, nullptr);
    ASSERT_EQ(keyboard->window(), preview);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // The key goes to the focused widget, not straight to the preview, so Escape has to work from
    // wherever the typing would land.
    QApplication::sendEvent(keyboard, &press);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(PrintPreviewOf(*view), nullptr);
    EXPECT_FALSE(view->IsInPrintPreview());
}

TEST_F(PrintingTest, SummaryInfoFromThePreviewKeepsItsPage)
{
    StartOnSample();
    const auto [view, preview] = OpenPreview();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(preview, nullptr);
    const int page = preview->Pages().Current();
    // The main window's project information: the Project Properties sheet
    // with the summary alone; a change made there goes into the chart.
    QString caption;
    // Takes the place of a user at the sheet: shows it, notes its title, edits the manager,
    // accepts, and returns the result.
    ProjectPropertiesRunner runner = [&caption](CProjectPropertiesSheet& sheet) {
        sheet.show();
        caption = sheet.windowTitle();
        qobject_cast<QLineEdit*>(sheet.SummaryPage().Control(CSummaryInfoPage::ManagerEdit))
            ->setText(QStringLiteral("Dana Whitfield"));
        sheet.accept();
        return sheet.result();
    };
    // Only the runner's address is passed, so the runner is declared first and outlives this
    // scope.
    CServiceScope<ProjectPropertiesRunner> running(SetProjectPropertiesRunner, &runner);
    preview->Action(ChartCmd::PreviewSummaryInfo)->trigger();
    EXPECT_TRUE(ui.messages.empty()) << ui.LastMessage().toStdString();
    EXPECT_EQ(caption, QStringLiteral("Project Properties"));
    EXPECT_EQ(chart->GetProject().Summary().GetText(FieldId::ProjectManager),
              QStringLiteral("Dana Whitfield"));
    // The same preview object must still be there, not a new one opened on the same page.
    EXPECT_EQ(PrintPreviewOf(*view), preview);
    EXPECT_EQ(preview->Pages().Current(), page);
    preview->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(PrintingTest, SaveAsPictureRecordsTheChartAsAMetafile)
{
    StartOnSample();
    CAnsweringPictureDialog dialog;
    const QString path = folder.filePath(QStringLiteral("office-move.emf"));
    // The black-and-white choice is what the colour checks below depend on.
    dialog.answer = SPictureOptions{path, PictureType::Metafile, PictureColour::BlackAndWhite, 100, false};
    GetMainFrame()->ExecuteCommand(Cmd::FileSaveAsPicture);
    EXPECT_TRUE(ui.messages.empty()) << ui.LastMessage().toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const SEmfReadBack emf = ReadEmf(bytes);
    ASSERT_TRUE(emf.error.isEmpty()) << emf.error.toStdString();
    EXPECT_TRUE(emf.texts.contains(QStringLiteral("Office Move")));
    EXPECT_EQ(emf.Count(81), 0);
    // Black and white read the same in either byte order, so the test need not care whether red or
    // blue comes first.
    for (std::uint32_t colour : emf.colours)
        EXPECT_TRUE(colour == 0x000000 || colour == 0xFFFFFF) << std::hex << colour;
    // Played back, it is the chart in black on white: boxes and their texts.
    const QImage played = PlayEmf(bytes);
    ASSERT_FALSE(played.isNull());
    int black = 0, other = 0;
    for (int y = 0; y < played.height(); ++y)
        for (int x = 0; x < played.width(); ++x) {
            const QRgb pixel = played.pixel(x, y);
            black += qGray(pixel) < 64 ? 1 : 0;
            // Counts pixels whose channels differ. A grey such as 128, 128, 128 passes, so
            // smoothed edges do no harm, while 128, 128, 129 would count.
            other += qRed(pixel) != qGreen(pixel) || qGreen(pixel) != qBlue(pixel) ? 1 : 0;
        }
    // More than one pixel in a hundred must be dark: over 8000 in a 1000 by 800 picture. A blank
    // picture would pass the colour check but fails here.
    EXPECT_GT(black, played.width() * played.height() / 100);
    EXPECT_EQ(other, 0); // no colour anywhere
    // Saves the picture for viewing only when the variable names a folder; the checks do not
    // depend on it.
    if (!qEnvironmentVariableIsEmpty("TESSIVAL_SCREENSHOTS"))
        played.save(
            QDir(qEnvironmentVariable("TESSIVAL_SCREENSHOTS")).filePath(QStringLiteral("chart-emf.png")));
}

TEST_F(PrintingTest, APageLayoutFileOpenedJoinsTheActiveChart)
{
    StartOnSample();
    // Points at the chart's own list, so later reads through it see what opening a file added.
    auto* layouts = dynamic_cast<CPrintStyleList*>(&chart->GetPageLayouts());
    ASSERT_NE(layouts, nullptr);
    const QStringList names = layouts->GetNames();
    ASSERT_EQ(names, (QStringList{"Default", "Title and Legend"}));
    const QString path = folder.filePath(QStringLiteral("Title Block.vop"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The bytes are those of the first layout, "Default", yet the new entry is expected as "Title
    // Block", after the file's name.
    file.write(CPrintStyleList::FileBytes(*layouts->GetAt(0)));
    // Closing flushes the buffered bytes, so the program reads a complete file.
    file.close();
    // Cleared first, so that a set flag afterwards can only come from opening the layout.
    chart->SetModifiedFlag(false);
    // The result is the chart already open, not a new document.
    EXPECT_EQ(app->OpenDocumentFile(path), chart);
    EXPECT_EQ(layouts->GetNames(), names + QStringList{"Title Block"});
    EXPECT_TRUE(chart->IsModified());

    // A file that is no page layout adds nothing and says why.
    QFile bad(folder.filePath(QStringLiteral("bad.vop")));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("not a layout");
    bad.close();
    EXPECT_EQ(app->OpenDocumentFile(bad.fileName()), nullptr);
    // Still three: the two original layouts and "Title Block".
    EXPECT_EQ(layouts->GetCount(), names.size() + 1);
    EXPECT_TRUE(ui.LastMessage().contains(QStringLiteral("could not be read")))
        << ui.LastMessage().toStdString();
}

} // namespace
