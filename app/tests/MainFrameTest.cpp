#include "app/CommandIds.h"
#include "app/EntryBar.h"
#include "app/MainFrame.h"
#include "app/ViewBar.h"
#include "app/tests/AppFixture.h"
#include "platform/gui/DocTemplate.h"

#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStatusBar>
#include <QToolBar>

namespace {

// The share of pixels differing from the most common colour: 0 for a blank
// window.
double ShareOfDetail(const QImage& image)
{
    std::map<QRgb, int> counts;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            ++counts[image.pixel(x, y)];
    int most = 0, total = 0;
    for (const auto& [colour, count] : counts) {
        most = std::max(most, count);
        total += count;
    }
    return total == 0 ? 0.0 : 1.0 - double(most) / total;
}

using MainFrameTest = StartedApp;

TEST_F(MainFrameTest, ShowsToolbarsChartWindowAndStatusBar)
{
    Start();
    CMainFrame* frame = GetMainFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->isMaximized()); // nothing stored: maximised
    EXPECT_EQ(frame->MdiArea()->subWindowList().size(), 1);
    EXPECT_TRUE(frame->MdiArea()->subWindowList().front()->isMaximized());
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("Tessival - VOKchart1"));
    for (int id : frame->BarIds())
        EXPECT_TRUE(frame->ToolBar(id)->isVisibleTo(frame)) << id;
    EXPECT_EQ(frame->PaneText(CMainFrame::kTextPane), QStringLiteral("Ready"));

    frame->showNormal();
    frame->resize(1100, 700);
    QCoreApplication::processEvents();
    const QImage shot = frame->grab().toImage();
    shot.save(QStringLiteral("tessival-mainframe.png")); // beside the tests, under build/, to look at
    EXPECT_GT(shot.width(), 300);
    EXPECT_GT(ShareOfDetail(shot), 0.02);
}

} // namespace
