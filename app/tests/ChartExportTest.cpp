// Saving the sample chart as a picture and as web pages from the File menu
// of the program's window.
#include "app/MainFrame.h"
#include "app/tests/AppFixture.h"
#include "charts/export/PictureExport.h"
#include "charts/export/WebExport.h"
#include "charts/tests/ScopedHome.h"
#include "platform/InstalledService.h"
#include "platform/tests/EventLoop.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QMenuBar>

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

} // namespace
