// Printing from the program's window: File Print writes the active chart's
// pages, File Print Preview shows them, and a page-layout file opened with
// File Open joins the active chart's layouts.
#include "app/CommandIds.h"
#include "app/MainFrame.h"
#include "app/ProgramDocument.h"
#include "app/tests/AppFixture.h"
#include "charts/LumTreeView.h"
#include "charts/print/PrintPreview.h"
#include "charts/print/PrintStyle.h"
#include "charts/tests/PdfChecks.h"
#include "charts/tests/PrintTestSupport.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QImage>

namespace {

class PrintingTest : public StartedApp
{
protected:
    void StartOnSample()
    {
        Start({CopyOfSample()});
        chart = dynamic_cast<CProgramDocument*>(GetMainFrame()->GetActiveDocument());
        ASSERT_NE(chart, nullptr);
        answers = std::make_unique<PrintAnswers>(); // over the program's own
    }
    ~PrintingTest() override { answers.reset(); }

    CProgramDocument* chart = nullptr;
    CRecordingUiServices ui;
    std::unique_ptr<PrintAnswers> answers;
};

TEST_F(PrintingTest, FilePrintWritesThePdfTheUserNames)
{
    StartOnSample();
    answers->pdf = folder.filePath(QStringLiteral("printed.pdf"));
    GetMainFrame()->ExecuteCommand(Cmd::FilePrint);
    QFile pdf(answers->pdf);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly)) << ui.LastMessage().toStdString();
    EXPECT_GE(PdfPageCount(pdf.readAll()), 1);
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
    const QImage shot = preview->grab().toImage();
    int white = 0;
    for (int y = 0; y < shot.height(); y += 4)
        for (int x = 0; x < shot.width(); x += 4)
            white += QColor(shot.pixel(x, y)) == QColor(Qt::white) ? 1 : 0;
    EXPECT_GT(white, shot.width() * shot.height() / 16 / 4); // the page covers a good part of it
    preview->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(view->IsInPrintPreview());
}

TEST_F(PrintingTest, APageLayoutFileOpenedJoinsTheActiveChart)
{
    StartOnSample();
    auto* layouts = dynamic_cast<CPrintStyleList*>(&chart->GetPageLayouts());
    ASSERT_NE(layouts, nullptr);
    ASSERT_EQ(layouts->GetNames(), QStringList{"Default"});
    const QString path = folder.filePath(QStringLiteral("Title Block.vop"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(CPrintStyleList::FileBytes(*layouts->GetAt(0)));
    file.close();
    chart->SetModifiedFlag(false);
    EXPECT_EQ(app->OpenDocumentFile(path), chart);
    EXPECT_EQ(layouts->GetNames(), (QStringList{"Default", "Title Block"}));
    EXPECT_TRUE(chart->IsModified());

    // A file that is no page layout adds nothing and says why.
    QFile bad(folder.filePath(QStringLiteral("bad.vop")));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("not a layout");
    bad.close();
    EXPECT_EQ(app->OpenDocumentFile(bad.fileName()), nullptr);
    EXPECT_EQ(layouts->GetCount(), 2);
    EXPECT_TRUE(ui.LastMessage().contains(QStringLiteral("could not be read")))
        << ui.LastMessage().toStdString();
}

} // namespace
