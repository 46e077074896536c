/*
 * Starts the program inside the test process, drives its main window through command ids and
 * checks what a user would then see: bars, titles, chart windows, menus, message boxes and the
 * Find dialog. Each fixture test calls Start before it asks for the frame, since the frame belongs
 * to the started program; the font test needs neither. Results that arrive through the event loop
 * are read only after processEvents or a polling WaitFor. Message boxes block their caller, so
 * their answers are queued as timers beforehand. Tests that expect messages from a command put a
 * recording UI service in place first and read the texts from it.
 */
#include "app/MainFrame.h"
#include "app/BarState.h"
#include "app/CommandIds.h"
#include "app/EntryBar.h"
#include "app/HelpWindow.h"
#include "app/ProgramIcon.h"
#include "app/ViewBar.h"
#include "app/tests/AppFixture.h"
#include "charts/tree/ProjectVOKView.h"
#include "msproject/link/MSProjectApp.h"
#include "msproject/link/MSProjectLink.h"
#include "msproject/server/MSProjectServer.h"
#include "platform/StringTable.h"
#include "platform/gui/DocTemplate.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

namespace {

// The share of pixels differing from the most common colour: 0 for a blank
// window.
double ShareOfDetail(const QImage& image)
{
    // Samples every second pixel in both directions, a quarter of the image, which is enough to
    // tell a drawn window from a blank one. A 100 by 100 image gives 2500 samples; if 2000 share
    // one colour, the result is 1 - 2000/2500 = 0.2.
    std::map<QRgb, int> counts;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            ++counts[image.pixel(x, y)];
    int most = 0, total = 0;
    for (const auto& [colour, count] : counts) {
        most = std::max(most, count);
        total += count;
    }
    // An empty image has no samples and counts as blank instead of dividing by zero. The
    // conversion to double keeps the quotient from being cut to 0 by integer division.
    return total == 0 ? 0.0 : 1.0 - double(most) / total;
}

using MainFrameTest = StartedApp;

TEST_F(MainFrameTest, ShowsToolbarsTheChartAndTheStatusBar)
{
    // The test opens a copy in its own folder, so nothing the program writes can reach the sample
    // that other tests read.
    const QString chart = QDir(folder.path()).filePath(QStringLiteral("office-move.vok"));
    QFile::copy(QStringLiteral(TESSIVAL_SAMPLES "/office-move.vok"), chart);
    Start({chart});
    CMainFrame* frame = GetMainFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->isMaximized()); // nothing stored: maximised
    EXPECT_EQ(frame->MdiArea()->subWindowList().size(), 1);
    EXPECT_TRUE(frame->MdiArea()->subWindowList().front()->isMaximized());
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("Tessival - [office-move.vok]"));
    for (int id : frame->BarIds())
        EXPECT_TRUE(frame->ToolBar(id)->isVisibleTo(frame)) << id;
    EXPECT_EQ(frame->PaneText(CMainFrame::kTextPane), QStringLiteral("Ready"));
    auto* view = dynamic_cast<CProjectVOKView*>(frame->GetActiveView());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Chart().GetShownCount(), 14); // the project's own box is shown too

    frame->showNormal();
    frame->resize(1100, 700);
    // The task count reaches the pane some time after the chart opens, so it is polled; the
    // picture is taken only once the count is there.
    ASSERT_TRUE(WaitFor([&] { return frame->PaneText(1) == QStringLiteral("14 Tasks"); }));
    const QImage shot = frame->grab().toImage();
    shot.save(QStringLiteral("tessival-mainframe.png")); // beside the tests, under build/, to look at
    EXPECT_GT(shot.width(), 300);
    EXPECT_GT(ShareOfDetail(shot), 0.02);
    // The boxes and their lines: the chart is not a blank area.
    const QRect chartArea(view->mapTo(frame, QPoint(0, 0)), view->size());
    // The rectangle is in the frame's widget coordinates but is used here as image pixels; the two
    // agree at a device pixel ratio of 1. The limit is half that of the whole window, because a
    // chart is mostly background.
    EXPECT_GT(ShareOfDetail(shot.copy(chartArea)), 0.01);
}

} // namespace

namespace {

TEST_F(MainFrameTest, ToolbarsDockInTwoRowsInTheirOrder)
{
    Start();
    CMainFrame* frame = GetMainFrame();
    frame->showNormal();
    frame->resize(1400, 700);
    // Geometry is settled by the layout, which runs on posted events; without this the positions
    // below could be those from before the resize.
    QCoreApplication::processEvents();
    const auto at = [frame](int id) { return frame->ToolBar(id)->geometry(); };
    for (int id : frame->BarIds())
        EXPECT_EQ(frame->toolBarArea(frame->ToolBar(id)), Qt::TopToolBarArea) << id;
    // Bars with the same top share a row, and their left edges give the order in it: Standard,
    // MSProject, Arrange above, then Edit, Outline, Views below.
    EXPECT_EQ(at(Cmd::BarMSProject).top(), at(Cmd::BarStandard).top());
    EXPECT_EQ(at(Cmd::BarArrange).top(), at(Cmd::BarStandard).top());
    EXPECT_LT(at(Cmd::BarStandard).left(), at(Cmd::BarMSProject).left());
    EXPECT_LT(at(Cmd::BarMSProject).left(), at(Cmd::BarArrange).left());
    EXPECT_GT(at(Cmd::BarEdit).top(), at(Cmd::BarStandard).top());
    EXPECT_EQ(at(Cmd::BarOutline).top(), at(Cmd::BarEdit).top());
    EXPECT_EQ(at(Cmd::BarViews).top(), at(Cmd::BarEdit).top());
    EXPECT_LT(at(Cmd::BarEdit).left(), at(Cmd::BarOutline).left());
    EXPECT_LT(at(Cmd::BarOutline).left(), at(Cmd::BarViews).left());
    // Views and Edit dock only at the top or the bottom.
    EXPECT_EQ(frame->ToolBar(Cmd::BarEdit)->allowedAreas(), Qt::TopToolBarArea | Qt::BottomToolBarArea);
}

TEST_F(MainFrameTest, TheBarsStateComesBackOnlyWhenItNamesNoUnknownBar)
{
    Start();
    CMainFrame* frame = GetMainFrame();
    // A bar's id is also the command that toggles it, so each further call below reverses the one
    // before.
    frame->ExecuteCommand(Cmd::BarArrange); // hide it
    EXPECT_FALSE(frame->ToolBar(Cmd::BarArrange)->isVisibleTo(frame));
    frame->SaveBarState(QStringLiteral("Settings"));
    // Shown again before loading, so that only the stored state can account for the bar being
    // hidden afterwards.
    frame->ExecuteCommand(Cmd::BarArrange);
    ASSERT_TRUE(frame->LoadBarState(QStringLiteral("Settings")));
    EXPECT_FALSE(frame->ToolBar(Cmd::BarArrange)->isVisibleTo(frame));

    // Visible again, which differs from the stored state: a load that is refused but still applied
    // something would show up as a hidden bar.
    frame->ExecuteCommand(Cmd::BarArrange);
    QByteArray state;
    ASSERT_TRUE(GetProfileBinary(QStringLiteral("Settings"), QStringLiteral("BarState"), state));
    std::vector<int> ids = frame->BarIds();
    ids.push_back(4711); // a bar this frame does not have
    QByteArray windowState;
    // The window state is taken out of the valid entry and encoded again unchanged, with only the
    // id list made longer. The unknown id is then the one reason left for refusing it.
    ASSERT_TRUE(BarState::Decode(state, frame->BarIds(), windowState));
    WriteProfileBinary(QStringLiteral("Settings"), QStringLiteral("BarState"), BarState::Encode(ids, windowState));
    EXPECT_FALSE(frame->LoadBarState(QStringLiteral("Settings")));
    EXPECT_TRUE(frame->ToolBar(Cmd::BarArrange)->isVisibleTo(frame));
    WriteProfileBinary(QStringLiteral("Settings"), QStringLiteral("BarState"), QByteArray("damaged"));
    EXPECT_FALSE(frame->LoadBarState(QStringLiteral("Settings")));
}

TEST_F(MainFrameTest, TheSecondChartFollowsTheFirstsMaximisedState)
{
    Start();
    CMainFrame* frame = GetMainFrame();
    ASSERT_TRUE(frame->ExecuteCommand(Cmd::FileNew));
    const QList<QMdiSubWindow*> windows = frame->MdiArea()->subWindowList();
    ASSERT_EQ(windows.size(), 2);
    EXPECT_TRUE(frame->MdiArea()->currentSubWindow()->isMaximized());
    // subWindowList returns the windows in order of creation, so back() is the chart just made and
    // front() the one from Start.
    EXPECT_EQ(frame->MdiArea()->currentSubWindow(), windows.back());
    frame->UpdateCommandUI();
    QCoreApplication::processEvents();
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("Tessival - [VOKchart2]"));
}

// The Window menu as it opens: its commands, then the chart windows.
QList<QAction*> OpenWindowMenu(CMainFrame& frame)
{
    for (QAction* top : frame.menuBar()->actions())
        if (top->text() == QStringLiteral("&Window") && top->menu()) {
            // popup() returns at once, where exec() would wait for a choice, yet it still
            // announces that the menu is about to show, so entries filled in at that moment are
            // present. The returned actions still belong to the menu; a frame without a Window
            // menu gives an empty list.
            top->menu()->popup(frame.mapToGlobal(QPoint(0, 0)));
            QList<QAction*> actions = top->menu()->actions();
            top->menu()->hide();
            return actions;
        }
    return {};
}

QStringList EntryTexts(const QList<QAction*>& actions)
{
    // Separators are left out and a tick becomes part of the text, so one string list comparison
    // covers the entries, their order and which window is current.
    QStringList texts;
    for (QAction* action : actions)
        if (!action->isSeparator())
            texts.append(action->text() + (action->isChecked() ? QStringLiteral(" (checked)") : QString()));
    return texts;
}

TEST_F(MainFrameTest, TheWindowMenuListsTheChartWindowsAndSwitchesBetweenThem)
{
    Start(); // with a new chart
    CMainFrame* frame = GetMainFrame();
    ASSERT_TRUE(frame->ExecuteCommand(Cmd::FileNew));
    EXPECT_EQ(EntryTexts(OpenWindowMenu(*frame)),
              QStringList({"&Cascade", "&Tile", "&1 VOKchart1", "&2 VOKchart2 (checked)"}));

    for (QAction* action : OpenWindowMenu(*frame))
        if (action->text() == QStringLiteral("&1 VOKchart1"))
            action->trigger();
    EXPECT_EQ(frame->MdiArea()->currentSubWindow(), frame->MdiArea()->subWindowList().front());
    EXPECT_EQ(EntryTexts(OpenWindowMenu(*frame)),
              QStringList({"&Cascade", "&Tile", "&1 VOKchart1 (checked)", "&2 VOKchart2"}));

    // The program's own icon on the main window and the chart windows.
    const QImage icon = ProgramIcon().pixmap(32).toImage();
    // QIcon has no comparison of its own, so the icons are compared as rendered 32 pixel images.
    EXPECT_EQ(frame->windowIcon().pixmap(32).toImage(), icon);
    for (QMdiSubWindow* window : frame->MdiArea()->subWindowList())
        EXPECT_EQ(window->windowIcon().pixmap(32).toImage(), icon);
}

TEST(ControlFont, AVeryLargeSystemFontIsClampedToTwelvePixels)
{
    QFont huge;
    huge.setPixelSize(40);
    huge.setBold(true);
    const QFont clamped = ClampedControlFont(huge);
    // QFontInfo reports the font really used, not the one requested. The size is only an upper
    // limit: 40 becomes 12, while 9 below stays 9. The bold weight is dropped as well.
    EXPECT_EQ(QFontInfo(clamped).pixelSize(), 12);
    EXPECT_EQ(clamped.weight(), QFont::Normal);
    QFont small;
    small.setPixelSize(9);
    EXPECT_EQ(QFontInfo(ClampedControlFont(small)).pixelSize(), 9);
}

using MessageBoxTest = StartedApp;

// Answers the next message box: presses Help first when there is one.
void AnswerBoxes(QStringList& buttons, bool& helpPressed)
{
    // Runs from timers inside the box's own event loop and tries again every 10 ms until a box is
    // up. The lambdas capture the caller's list and flag by reference, so both must live until the
    // box is closed.
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) {
        QTimer::singleShot(10, [&] { AnswerBoxes(buttons, helpPressed); });
        return;
    }
    buttons.append(box->button(QMessageBox::Help) ? QStringLiteral("help") : QStringLiteral("no help"));
    buttons.append(box->icon() == QMessageBox::Warning ? QStringLiteral("warning") : QStringLiteral("other icon"));
    if (box->button(QMessageBox::Help) && !helpPressed) {
        // With Help present, the first pass presses it and queues a second pass, which finds the
        // flag set and presses OK. Each pass records two entries, so a box that stays open after
        // Help leaves four and a box without Help leaves two.
        helpPressed = true;
        box->button(QMessageBox::Help)->click();
        QTimer::singleShot(10, [&] { AnswerBoxes(buttons, helpPressed); });
        return;
    }
    box->button(QMessageBox::Ok)->click();
}

TEST_F(MessageBoxTest, ABoxOfAStringTextHasHelpForItsTopicAndStaysForTheAnswer)
{
    Start();
    QStringList seen;
    bool helpPressed = false;
    // Queued before the call below, which does not return until the box has been answered.
    QTimer::singleShot(0, [&] { AnswerBoxes(seen, helpPressed); });
    // No icon is asked for, yet the box is expected to show the warning icon. The last argument
    // leads to the help topic checked below: 125 is 0x7D, and the topic is 0x30000 + 0x7D.
    EXPECT_EQ(app->DoMessageBox(QStringLiteral("Microsoft Project is not running"), MB::OK, 125), ID::OK);
    EXPECT_EQ(seen, (QStringList{"help", "warning", "help", "warning"}));
    // Help opened the help window at the page of the box's topic.
    CHelpWindow* window = CHelpWindow::Instance(false);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->CurrentPage(), HelpPageForTopic(0x3007D));
    delete window;
}

TEST_F(MessageBoxTest, ABoxOfALiteralTextHasNoHelpButton)
{
    Start();
    QStringList seen;
    bool helpPressed = false;
    QTimer::singleShot(0, [&] { AnswerBoxes(seen, helpPressed); });
    EXPECT_EQ(app->DoMessageBox(QStringLiteral("Unable to open"), MB::OK | MB::ICONERROR, 0), ID::OK);
    EXPECT_EQ(seen, (QStringList{"no help", "other icon"}));
    // The warning icon is added to a Yes/No box that names none; Retry/Cancel stays without an
    // icon, and an icon already given is kept.
    EXPECT_EQ(WithDefaultIcon(MB::YESNO), MB::YESNO | MB::ICONWARNING);
    EXPECT_EQ(WithDefaultIcon(MB::RETRYCANCEL), MB::RETRYCANCEL);
    EXPECT_EQ(WithDefaultIcon(MB::OK | MB::ICONINFORMATION), MB::OK | MB::ICONINFORMATION);
}

} // namespace

namespace {

TEST_F(MainFrameTest, FindRemembersItsTextAndChoicesAndAsksTheViewForTheNext)
{
    Start();
    CMainFrame* frame = GetMainFrame();
    ASSERT_TRUE(frame->ExecuteCommand(Cmd::EditFind));
    CFindDialog* dialog = frame->FindDialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(frame->ExecuteCommand(Cmd::EditFind)); // the same dialog comes up
    EXPECT_EQ(frame->FindDialog(), dialog);
    // Calls the dialog's callback directly, as its button would: the text, then match case, then
    // whole word. The frame has to remember all three itself, because the dialog does not outlive
    // its closing.
    dialog->onFindNext(QStringLiteral("Design"), true, false);
    EXPECT_EQ(frame->LastFindText(), QStringLiteral("Design"));
    EXPECT_TRUE(frame->LastMatchCase());
    EXPECT_FALSE(frame->LastWholeWord());
    dialog->close();
    // The frame lets go of the dialog only after events have run. From here on the old pointer
    // must not be used; the next command makes a new dialog, filled from the remembered search.
    ASSERT_TRUE(WaitFor([frame] { return frame->FindDialog() == nullptr; }));
    ASSERT_TRUE(frame->ExecuteCommand(Cmd::EditFind));
    EXPECT_EQ(frame->FindDialog()->FindText(), QStringLiteral("Design"));
    EXPECT_TRUE(frame->FindDialog()->MatchCase());
}

TEST_F(MainFrameTest, TheSetupCommandInstallsTheLinkInMicrosoftProject)
{
    Start();
    CRecordingUiServices ui;
    // A running Microsoft Project is the one the set-up configures.
    CMSProjectApp running;
    ASSERT_TRUE(running.Connect(QStringLiteral("12.0")));
    ASSERT_TRUE(GetMainFrame()->ExecuteCommand(Cmd::MSProjectSetup));
    // One Microsoft Project installed needs no question; the set-up says it worked.
    ASSERT_EQ(ui.messages.size(), 1u) << ui.LastMessage().toStdString();
    EXPECT_EQ(ui.LastMessage(),
              QStringLiteral("Microsoft Project 2007 is set up: Tessival can link charts to its plans now."));
    // The automation object lives in this process, so it can be cast to its server class and its
    // contents inspected directly.
    const auto server = std::dynamic_pointer_cast<CMSProjectServer>(running.ObjectPtr());
    ASSERT_NE(server, nullptr);
    SOrganizerStore store = server->GlobalStore();
    EXPECT_EQ(store.Views().count(QStringLiteral("Quorvane Update View 12.0")), 1u);
    EXPECT_TRUE(server->Plans().empty()) << "the set-up plan was closed";
}

TEST_F(MainFrameTest, ARequestToOpenALinkPathPausesTheActivationCheck)
{
    Start();
    CRecordingUiServices ui;
    // The result tells whether the command was recognised, not whether the open succeeded: this
    // one returns true although it ends in a message, while the unknown command below returns
    // false.
    EXPECT_TRUE(app->OnDDECommand(QStringLiteral("[open(\"::MSProject::\")]")));
    EXPECT_EQ(ui.LastMessage(), LoadResourceString(StringId::MSProjectNotRunning));
    // The check must be on once the request is over, even when nothing could be opened.
    EXPECT_TRUE(GetMainFrame()->ActivationCheck());
    EXPECT_FALSE(app->OnDDECommand(QStringLiteral("[frobnicate(\"x\")]")));
}

} // namespace
