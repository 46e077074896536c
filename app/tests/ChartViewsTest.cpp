// A chart's named views in the program: the view bar lists the tree-chart
// and network views and switches between them undoably; view files come through the
// program's file choosers.
#include "app/CommandIds.h"
#include "app/MainFrame.h"
#include "app/ProgramDocument.h"
#include "app/ViewBar.h"
#include "app/ViewListServices.h"
#include "app/tests/AppFixture.h"
#include "app/tests/FileDialogAnswers.h"
#include "charts/network/ProjectNetworkView.h"
#include "charts/tree/ProjectVOKView.h"
#include "document/DocumentApp.h"
#include "platform/gui/MDIChildWnd.h"
#include "styles/NetworkViewStyle.h"
#include "styles/ViewList.h"
#include "styles/ViewStyle.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QMenuBar>

#include <cstdlib>
#include <iterator>
#include <vector>

namespace {

class ChartViewsTest : public ChartApp
{
protected:
    QComboBox* Combo() const { return GetMainFrame()->ViewBar()->Combo(); }
    QStringList ComboTexts() const
    {
        QStringList texts;
        for (int i = 0; i < Combo()->count(); ++i)
            texts.append(Combo()->itemText(i));
        return texts;
    }

    CRecordingUiServices ui;
    FileDialogAnswers dialogs;
};

// The View menu's three view modes, a radio group by the chart's mode:
// Page Layout shows the chart on its printed pages, Normal without them.
TEST_F(ChartViewsTest, TheViewMenuShowsTheChartOnItsPagesAndBack)
{
    StartOnSample();
    CMainFrame* frame = GetMainFrame();
    frame->resize(900, 600);
    frame->show();
    frame->MDIGetActive()->showMaximized();
    auto* chartView = dynamic_cast<CProjectVOKView*>(frame->GetActiveView());
    ASSERT_NE(chartView, nullptr);
    QMenu* viewMenu = nullptr;
    for (QAction* menu : frame->menuBar()->actions())
        if (menu->text() == QStringLiteral("&View"))
            viewMenu = menu->menu();
    ASSERT_NE(viewMenu, nullptr);
    const int modes[] = {Cmd::ViewNormal, Cmd::ViewPageLayout, Cmd::ViewOnlineLayout};
    const char* texts[] = {"&Normal", "&Page Layout", "&Online Layout"};
    auto checked = [&] {
        frame->UpdateCommandUI();
        std::vector<bool> marks;
        for (int mode : modes)
            marks.push_back(frame->CommandAction(mode)->isChecked());
        return marks;
    };
    for (std::size_t i = 0; i < std::size(modes); ++i) {
        QAction* action = frame->CommandAction(modes[i]);
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->text(), QString::fromLatin1(texts[i]));
        EXPECT_TRUE(viewMenu->actions().contains(action)) << texts[i];
    }
    EXPECT_EQ(checked(), std::vector<bool>({true, false, false}));

    frame->CommandAction(Cmd::ViewPageLayout)->trigger();
    EXPECT_EQ(chart->GetViewList().GetMode(), CViewList::Page);
    EXPECT_EQ(checked(), std::vector<bool>({false, true, false}));
    EXPECT_TRUE(chartView->Chart().GetPageDisplay());
    int page = 0;
    chartView->Chart().GetItemLayout(nullptr, nullptr, &page, nullptr, nullptr, nullptr, nullptr, nullptr,
                                     nullptr, nullptr, nullptr, nullptr);
    EXPECT_GT(page, 0);
    // The screen shows the page breaks: dashed light grey lines down the chart.
    const QImage shot = chartView->grab().toImage().convertToFormat(QImage::Format_RGB32);
    shot.save(QStringLiteral("page_layout.png"));
    int breakColumns = 0;
    for (int x = 0; x < shot.width(); ++x) {
        int grey = 0;
        for (int y = 0; y < shot.height(); ++y) {
            const QColor c(shot.pixel(x, y));
            grey += std::abs(c.red() - 0xC0) < 24 && std::abs(c.green() - 0xC0) < 24 &&
                            std::abs(c.blue() - 0xC0) < 24
                        ? 1
                        : 0;
        }
        breakColumns += grey > shot.height() / 4 ? 1 : 0;
    }
    EXPECT_GT(breakColumns, 0);

    frame->CommandAction(Cmd::ViewNormal)->trigger();
    EXPECT_EQ(chart->GetViewList().GetMode(), CViewList::Normal);
    EXPECT_EQ(checked(), std::vector<bool>({true, false, false}));
    EXPECT_FALSE(chartView->Chart().GetPageDisplay());
}

TEST_F(ChartViewsTest, TheViewBarListsTheTreeChartViewsAndSwitchesBetweenThem)
{
    StartOnSample();
    CViewList& views = chart->GetViewList();
    views.AddNewView(CViewList::TreeChart).SetName(QStringLiteral("Phases"));
    views.AddNewView(CViewList::NetworkChart).SetName(QStringLiteral("Network"));
    DocumentApp().RefreshViewControls(); // the list of views changed
    // The sample's three views and the two new ones, network views among them, by name.
    ASSERT_TRUE(WaitFor([&] { return Combo()->count() == 5; }));
    EXPECT_EQ(ComboTexts(), QStringList({"Network", "Overview", "Phase lists", "Phases", "Task network"}));
    EXPECT_EQ(Combo()->currentText(), QStringLiteral("Overview"));

    Combo()->setCurrentIndex(Combo()->findText(QStringLiteral("Phases")));
    GetMainFrame()->ExecuteCommand(Ctl::ViewCombo);
    EXPECT_EQ(views.GetCurrentViewName(), QStringLiteral("Phases"));
    EXPECT_TRUE(chart->IsModified());
    EXPECT_EQ(chart->GetUndoDescription(), QStringLiteral("Undo Switch to view 'Phases'"));

    // The next view is a network view: the window shows it as a network chart.
    GetMainFrame()->ExecuteCommand(Cmd::NextView);
    EXPECT_EQ(views.GetCurrentViewName(), QStringLiteral("Task network"));
    auto* frame = GetMainFrame()->MDIGetActive();
    ASSERT_NE(frame, nullptr);
    auto* network = dynamic_cast<CProjectNetworkView*>(frame->GetActiveView());
    ASSERT_NE(network, nullptr);
    EXPECT_EQ(&network->CurrentStyle(),
              dynamic_cast<CNetworkViewStyle*>(views.FindViewByName(QStringLiteral("Task network"))));
    EXPECT_EQ(network->Chart().GetShownCount(), 10); // the tasks; phases without links have no box
    ASSERT_TRUE(WaitFor([&] { return Combo()->currentText() == QStringLiteral("Task network"); }));
    GetMainFrame()->ExecuteCommand(Cmd::NextView); // after the last: the first
    EXPECT_EQ(views.GetCurrentViewName(), QStringLiteral("Network"));
    ASSERT_TRUE(WaitFor([&] { return Combo()->currentText() == QStringLiteral("Network"); }));
    GetMainFrame()->ExecuteCommand(Cmd::NextView);
    EXPECT_EQ(views.GetCurrentViewName(), QStringLiteral("Overview"));
    EXPECT_NE(dynamic_cast<CProjectVOKView*>(frame->GetActiveView()), nullptr);
    GetMainFrame()->ExecuteCommand(Cmd::EditUndo);
    EXPECT_EQ(views.GetCurrentViewName(), QStringLiteral("Network"));
    EXPECT_NE(dynamic_cast<CProjectNetworkView*>(frame->GetActiveView()), nullptr);
    ASSERT_TRUE(WaitFor([&] { return Combo()->currentText() == QStringLiteral("Network"); }));
    GetMainFrame()->ExecuteCommand(Cmd::PreviousView); // before the first: the last
    EXPECT_EQ(views.GetCurrentViewName(), QStringLiteral("Task network"));
}

// The views box names the view a command switched to as soon as the
// command is done: a second command at once steps on from there, and a
// picture of the window taken then shows the new name.
TEST_F(ChartViewsTest, TheViewsBoxNamesTheViewACommandSwitchedToAtOnce)
{
    StartOnSample();
    CMainFrame& main = *GetMainFrame();
    main.showNormal();
    main.resize(1000, 500);
    CViewList& views = chart->GetViewList();
    ASSERT_TRUE(WaitFor([&] { return Combo()->count() == 3; }));
    ASSERT_EQ(ComboTexts(), QStringList({"Overview", "Phase lists", "Task network"}));

    // Each command runs straight after the one before, with no event in between.
    const struct
    {
        int command;
        const char* view;
    } steps[] = {
        {Cmd::NextView, "Phase lists"},     {Cmd::NextView, "Task network"},
        {Cmd::NextView, "Overview"},        {Cmd::PreviousView, "Task network"},
        {Cmd::EditUndo, "Overview"},        {Cmd::EditRedo, "Task network"},
        {Cmd::TaskSheetView, "Task Sheet"}, {Cmd::PreviousView, "Task network"},
    };
    for (const auto& step : steps) {
        ASSERT_TRUE(main.ExecuteCommand(step.command)) << step.view;
        EXPECT_EQ(views.GetCurrentViewName(), QString::fromLatin1(step.view));
        EXPECT_EQ(Combo()->currentText(), QString::fromLatin1(step.view));
    }

    // In the window's picture the box reads as a box showing that name, not
    // the one before.
    ASSERT_TRUE(main.ExecuteCommand(Cmd::NextView));
    ASSERT_EQ(views.GetCurrentViewName(), QStringLiteral("Task Sheet"));
    // Drawn as it stands, without an event between (an idle tick would
    // put the box right anyway).
    const QImage shot = main.grab().toImage();
    shot.save(QStringLiteral("tessival-views-box.png"));
    const QRect box(Combo()->mapTo(&main, QPoint(0, 0)), Combo()->size());
    const auto differingPixels = [&shot, &box, this](const QString& name) {
        QComboBox reference;
        reference.setFont(Combo()->font());
        reference.setFixedSize(Combo()->size());
        reference.addItem(name);
        const QImage drawn = reference.grab().toImage().convertToFormat(shot.format());
        int differing = 0;
        for (int y = 0; y < box.height(); ++y)
            for (int x = 0; x < box.width(); ++x)
                differing += drawn.pixel(x, y) != shot.pixel(box.left() + x, box.top() + y) ? 1 : 0;
        return differing;
    };
    const int asTaskSheet = differingPixels(QStringLiteral("Task Sheet"));
    const int asBefore = differingPixels(QStringLiteral("Task network"));
    EXPECT_LT(asTaskSheet * 4, asBefore) << asTaskSheet << " " << asBefore;
}

TEST_F(ChartViewsTest, AViewFileIsChosenWhereTheLastViewFileWas)
{
    StartOnSample();
    const QString viewFile = QDir(folder.path()).filePath(QStringLiteral("Phases.vov"));
    CViewList& views = chart->GetViewList();
    ASSERT_TRUE(views.WriteViewFile(viewFile, *views.GetCurrentView()));
    dialogs.path = viewFile;
    ASSERT_TRUE(views.ImportViews());
    ASSERT_EQ(dialogs.requests.size(), 1u);
    EXPECT_EQ(dialogs.requests[0].folder, app->Settings().templateFolder); // none chosen before
    EXPECT_EQ(dialogs.requests[0].filters.value(0), QStringLiteral("VOK Views (*.vov)"));
    EXPECT_GE(views.FindView(QStringLiteral("Phases")), 0);
    EXPECT_EQ(app->Settings().currentTemplateFolder, folder.path());
}

TEST(FileChooserFilters, ComeFromNamesAndPatternsBetweenBars)
{
    EXPECT_EQ(FileChooserFilters(QStringLiteral("VOK Views|*.vov|All Files|*.*||")),
              QStringList({"VOK Views (*.vov)", "All Files (*)"}));
    EXPECT_EQ(FileChooserFilters(QStringLiteral("Layouts and views|*.vop;*.vov||")),
              QStringList({"Layouts and views (*.vop *.vov)"}));
    EXPECT_TRUE(FileChooserFilters(QString()).isEmpty());
}

TEST_F(ChartViewsTest, TheNetworkLayoutCommandsReachTheNetworkView)
{
    StartOnSample();
    CViewList& views = chart->GetViewList();
    ASSERT_TRUE(WaitFor([&] { return Combo()->findText(QStringLiteral("Task network")) >= 0; }));
    Combo()->setCurrentIndex(Combo()->findText(QStringLiteral("Task network")));
    GetMainFrame()->ExecuteCommand(Ctl::ViewCombo);
    auto* style = dynamic_cast<CNetworkViewStyle*>(views.FindViewByName(QStringLiteral("Task network")));
    ASSERT_NE(style, nullptr);
    constexpr int kLockPane = 7; // after the lock-key panes
    GetMainFrame()->ExecuteCommand(Cmd::LockBoxPositions);
    EXPECT_TRUE(style->IsLocked());
    EXPECT_EQ(chart->GetUndoDescription(), QStringLiteral("Undo Lock Box Positions"));
    EXPECT_TRUE(WaitFor([&] { return GetMainFrame()->PaneText(kLockPane) == QStringLiteral("LOCK"); }));
    GetMainFrame()->ExecuteCommand(Cmd::LayoutNow);
    EXPECT_FALSE(style->IsLocked());
    EXPECT_TRUE(WaitFor([&] { return GetMainFrame()->PaneText(kLockPane).isEmpty(); }));
}

} // namespace
