// Saving the sample chart as a picture and as web pages from the File menu
// of the program's window.
#include "app/MainFrame.h"
#include "app/tests/AppFixture.h"
#include "charts/export/PictureExport.h"
#include "charts/export/WebExport.h"
#include "imaging/ImageFileWriter.h"
#include "platform/InstalledService.h"
#include "platform/UiServices.h"
#include "platform/tests/EventLoop.h"
#include "platform/tests/ScopedHome.h"
#include "samples/SampleCharts.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QMenuBar>

#include <algorithm>
#include <optional>

namespace {

class CPictureAnswer : public CSavePictureDialog
{
public:
    bool Run(SPictureOptions& options) override
    {
        options = answer;
        return true;
    }
    SPictureOptions answer;

private:
    CServiceScope<CSavePictureDialog> m_installed{SetSavePictureDialog, this}; // in force while this lives
};

class CWebAnswer : public CWebExportDialog
{
public:
    bool Run(SWebExportOptions& options) override
    {
        offered = options;
        options = answer;
        return true;
    }
    SWebExportOptions answer, offered;

private:
    CServiceScope<CWebExportDialog> m_installed{SetWebExportDialog, this}; // in force while this lives
};

class ChartExportTest : public StartedApp
{
protected:
    CScopedHome scopedHome{folder.path()};

    // The File menu's entry of that text, as the menu shows it.
    QAction* FileEntry(const QString& text)
    {
        CMainFrame* frame = GetMainFrame();
        for (QAction* top : frame->menuBar()->actions())
            if (top->text() == QStringLiteral("&File") && top->menu()) {
                top->menu()->popup(frame->mapToGlobal(QPoint(0, 0)));
                const QList<QAction*> actions = top->menu()->actions();
                top->menu()->hide();
                for (QAction* action : actions)
                    if (action->text() == text)
                        return action;
            }
        return nullptr;
    }
};

TEST_F(ChartExportTest, TheFileMenuSavesTheSampleAsPictureAndWebPages)
{
    Start({CopyOfSample()});
    ASSERT_TRUE(
        WaitFor([] { return GetMainFrame() != nullptr && GetMainFrame()->GetActiveView() != nullptr; }));

    CPictureAnswer picture;
    picture.answer = {QDir(folder.path()).filePath(QStringLiteral("chart.png")), PictureType::Png,
                      PictureColour::Automatic, 100, true};
    QAction* savePicture = FileEntry(QStringLiteral("Save As Pic&ture..."));
    ASSERT_NE(savePicture, nullptr);
    ASSERT_TRUE(savePicture->isEnabled());
    savePicture->trigger();
    const QImage saved(picture.answer.path);
    ASSERT_FALSE(saved.isNull());
    EXPECT_EQ(qAlpha(saved.pixel(0, 0)), 0); // transparent round the chart

    CWebAnswer web;
    const QString out = QDir(folder.path()).filePath(QStringLiteral("web"));
    QDir().mkpath(out);
    web.answer.templatePath = DefaultWebTemplatePath();
    web.answer.folder = out;
    web.answer.baseName = QStringLiteral("office");
    web.answer.launchBrowser = false;
    QAction* saveWeb = FileEntry(QStringLiteral("Save As &Web Pages..."));
    ASSERT_NE(saveWeb, nullptr);
    saveWeb->trigger();
    EXPECT_EQ(web.offered.baseName, QStringLiteral("office-move")); // from the chart's name
    EXPECT_TRUE(QFile::exists(QDir(out).filePath(QStringLiteral("office.html"))));
    EXPECT_FALSE(QImage(QDir(out).filePath(QStringLiteral("office.png"))).isNull());
}

// A chart of 10,000 tasks side by side is wider than a JPEG picture can
// be: saved from the File menu, it is written whole at the largest scale
// that fits, and the user is told so.
TEST_F(ChartExportTest, AChartWiderThanAJpegIsSavedSmallerAndSaysSo)
{
    CRecordingUiServices ui;
    const QString chart = QDir(folder.path()).filePath(QStringLiteral("wide.vok"));
    ASSERT_TRUE(WriteNewChart(chart, [](CProjectData& project) { BuildGeneratedProject(project, 10000); }))
        << ui.LastMessage().toStdString();
    Start({chart});
    ASSERT_TRUE(
        WaitFor([] { return GetMainFrame() != nullptr && GetMainFrame()->GetActiveView() != nullptr; }));
    ui.messages.clear();

    CPictureAnswer picture;
    picture.answer = {QDir(folder.path()).filePath(QStringLiteral("wide.jpg")), PictureType::Jpeg,
                      PictureColour::Automatic, 100, false};
    QAction* savePicture = FileEntry(QStringLiteral("Save As Pic&ture..."));
    ASSERT_NE(savePicture, nullptr);
    savePicture->trigger();

    ASSERT_EQ(ui.messages.size(), 1u);
    const QString message = ui.LastMessage();
    EXPECT_TRUE(
        message.startsWith(QStringLiteral("The chart at 100 % is too large for its file: it would be ")))
        << message.toStdString();
    EXPECT_TRUE(message.contains(
        QStringLiteral(", and a JPEG picture is at most 65500 pixels wide. It was saved at ")))
        << message.toStdString();
    const QImage written(picture.answer.path);
    ASSERT_FALSE(written.isNull());
    EXPECT_LE(written.width(), kMaxJpegSide);
    EXPECT_GT(written.width(), kMaxJpegSide * 9 / 10);
    // The whole chart: the padding is background on every side, the boxes'
    // ink reaches both ends.
    const QImage rgb = written.convertToFormat(QImage::Format_RGB32);
    const auto inkedColumn = [&rgb](int x) {
        for (int y = 0; y < rgb.height(); ++y)
            if (qGray(rgb.pixel(x, y)) < 128)
                return true;
        return false;
    };
    EXPECT_FALSE(inkedColumn(0));
    EXPECT_FALSE(inkedColumn(rgb.width() - 1));
    EXPECT_TRUE(inkedColumn(rgb.width() / 50) || inkedColumn(rgb.width() / 40));
    EXPECT_TRUE(inkedColumn(rgb.width() - rgb.width() / 50) || inkedColumn(rgb.width() - rgb.width() / 40));
    if (!qEnvironmentVariableIsEmpty("TESSIVAL_SCREENSHOTS")) {
        // Its two ends, as a user looks at them.
        const int side = std::min(1200, rgb.width() / 2);
        rgb.copy(0, 0, side, rgb.height())
            .save(QDir(qEnvironmentVariable("TESSIVAL_SCREENSHOTS"))
                      .filePath(QStringLiteral("wide-jpeg-start.png")));
        rgb.copy(rgb.width() - side, 0, side, rgb.height())
            .save(QDir(qEnvironmentVariable("TESSIVAL_SCREENSHOTS"))
                      .filePath(QStringLiteral("wide-jpeg-end.png")));
    }
}

} // namespace
