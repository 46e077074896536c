// The network chart of the sample as a user works in it in the program's
// window: the arrow keys, a right click and its menu, a box dragged into
// another time band, typing from box to box, and the status bar after a
// change of the view mode.
#include "app/CommandIds.h"
#include "app/EntryBar.h"
#include "app/MainFrame.h"
#include "app/tests/AppFixture.h"
#include "app/tests/CommandDialogAnswers.h"
#include "app/tests/NetworkViewSupport.h"
#include "charts/network/ProjectNetworkView.h"
#include "charts/print/BorderPresets.h"
#include "dialogs/format/BorderDialogs.h"
#include "dialogs/format/ChartFormatDialogs.h"
#include "dialogs/format/StyleTableDialogs.h"
#include "model/fields/FieldIds.h"
#include "model/project/ProjectData.h"
#include "model/project/TaskFieldValues.h"
#include "platform/OleDateTime.h"
#include "samples/ViewDesign.h"
#include "styles/BorderStyle.h"
#include "styles/GridStyle.h"
#include "styles/NetworkViewStyle.h"
#include "styles/TimebandStyle.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>

#include <vector>

namespace {

// The sample's tasks by ID (which is their row here).
constexpr int kOrderFurniture = 6, kBookMovers = 7, kSetUpNetwork = 8, kPackOffice = 9, kMovingDay = 11;

// Boxes as the shipped network view has them: the name over ID and
// duration, start and finish.
void DesignDatedBoxes(CNetworkViewStyle& network)
{
    using namespace FieldId;
    const std::vector<std::vector<int>> rows = {{Name, Name}, {Id, Duration}, {Start, Finish}};
    SetGridFields(network.Grid(CBoxChartViewStyle::SummaryKind), rows, true);
    SetGridFields(network.Grid(CBoxChartViewStyle::TaskKind), rows, false);
    network.UpdateDerivedData();
}

class NetworkChartProgramTest : public ChartApp, protected CommandDialogAnswers
{
protected:
    void SetUp() override
    {
        StartOnSample();
        frame = GetMainFrame();
        frame->showNormal();
        frame->resize(1600, 900);
        QApplication::setActiveWindow(frame);
    }

    // The sample's network: boxes of names alone, or dated as shipped.
    void ShowNetwork(bool dated)
    {
        view = ShowNetworkOfSample(*frame, *chart, dated ? DesignDatedBoxes : nullptr);
        ASSERT_NE(view, nullptr);
        frame->MDIGetActive()->showMaximized();
        QCoreApplication::processEvents();
    }

    LumTreeHandle Item(int task) const { return view->ItemOfTask(task); }
    // A task's box, or a cell of it, in the chart window's pixels.
    QRect Box(int task, int part = LTPART::BOX) const
    {
        LumTreeRect box;
        EXPECT_TRUE(view->Chart().GetPartRect(Item(task), part, box)) << "task " << task;
        return QRect(QPoint(box.left, box.top), QPoint(box.right - 1, box.bottom - 1));
    }
    QRect Cell(int task, int field) const
    {
        const int kind = view->Chart().GetItemAttr512(Item(task));
        return Box(task, view->CurrentStyle().Grid(kind).FindCellByField(field));
    }
    int CurrentTask() const { return view->TaskOfItem(view->GetCurrentItem()); }
    const CTaskFieldValues& Task(int task) const { return *chart->GetProject().GetTask(task); }

    void Mouse(QEvent::Type type, const QPoint& at, Qt::MouseButton button, Qt::KeyboardModifiers keys = {})
    {
        QWidget* viewport = view->ChartWindow()->viewport();
        const Qt::MouseButtons held =
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        QMouseEvent event(type, QPointF(at), viewport->mapToGlobal(QPointF(at)),
                          type == QEvent::MouseMove ? Qt::NoButton : button, held, keys);
        QApplication::sendEvent(viewport, &event);
    }
    void Click(const QPoint& at, Qt::KeyboardModifiers keys = {})
    {
        Mouse(QEvent::MouseButtonPress, at, Qt::LeftButton, keys);
        Mouse(QEvent::MouseButtonRelease, at, Qt::LeftButton, keys);
    }
    // A right click as the window system gives it: the press, the menu
    // request, the release.
    void RightClick(const QPoint& at)
    {
        QWidget* viewport = view->ChartWindow()->viewport();
        Mouse(QEvent::MouseButtonPress, at, Qt::RightButton);
        QContextMenuEvent menu(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
        QApplication::sendEvent(viewport, &menu);
        Mouse(QEvent::MouseButtonRelease, at, Qt::RightButton);
    }
    // Keys to whichever widget has the keyboard: '\n' is Enter.
    void Press(int key, const QString& text = {})
    {
        QWidget* target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr) << "no widget has the keyboard for key " << key;
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
        if (QWidget* now = QApplication::focusWidget())
            QApplication::sendEvent(now, &release);
    }
    void Type(const QString& keys)
    {
        for (const QChar c : keys) {
            if (c == QLatin1Char('\n'))
                Press(Qt::Key_Return);
            else
                Press(c.toUpper().unicode(), QString(c));
        }
    }

    CMainFrame* frame = nullptr;
    CProjectNetworkView* view = nullptr;
};

// Each arrow goes to a box that stands that way as drawn: not to one
// straight above or below (or beside) whose middle lies a unit off.
TEST_F(NetworkChartProgramTest, ArrowKeysGoToABoxThatStandsThatWay)
{
    ShowNetwork(false);
    CRecordingUiServices ui;
    Click(Box(kPackOffice).center());
    ASSERT_EQ(CurrentTask(), kPackOffice);
    Press(Qt::Key_Left);
    EXPECT_EQ(CurrentTask(), kBookMovers) << "the box beside it on its row";
    Press(Qt::Key_Right);
    EXPECT_EQ(CurrentTask(), kPackOffice);

    struct SArrow
    {
        int key;
        const char* name;
        bool (*beyond)(const QRect& to, const QPoint& from);
    };
    const SArrow arrows[] = {
        {Qt::Key_Left, "Left", [](const QRect& to, const QPoint& from) { return to.right() < from.x(); }},
        {Qt::Key_Right, "Right", [](const QRect& to, const QPoint& from) { return to.left() > from.x(); }},
        {Qt::Key_Up, "Up", [](const QRect& to, const QPoint& from) { return to.bottom() < from.y(); }},
        {Qt::Key_Down, "Down", [](const QRect& to, const QPoint& from) { return to.top() > from.y(); }},
    };
    const CProjectData& project = chart->GetProject();
    for (int task = 1; task < project.GetTaskCount(); ++task) {
        LumTreeRect shown;
        if (!view->Chart().GetPartRect(Item(task), LTPART::BOX, shown))
            continue; // a summary without links has no box
        for (const SArrow& arrow : arrows) {
            Click(Box(task).center());
            ASSERT_EQ(CurrentTask(), task);
            Press(arrow.key);
            if (CurrentTask() == task)
                continue; // nothing that way
            EXPECT_TRUE(arrow.beyond(Box(CurrentTask()), Box(task).center()))
                << arrow.name << " from task " << task << " went to task " << CurrentTask();
        }
    }
    EXPECT_TRUE(ui.messages.empty()) << ui.LastMessage().toStdString();
}

// A right click on a box outside the selection selects it alone and makes
// the cell clicked the entry field's: Custom Box Settings from its menu
// changes that box only.
TEST_F(NetworkChartProgramTest, CustomBoxSettingsFromARightClickChangeTheClickedBoxAlone)
{
    ShowNetwork(true);
    CRecordingUiServices ui;
    Click(Box(kSetUpNetwork).center());
    Click(Box(kPackOffice).center(), Qt::ControlModifier);
    ASSERT_TRUE(view->Chart().IsItemSelected(Item(kSetUpNetwork)));
    ASSERT_TRUE(view->Chart().IsItemSelected(Item(kPackOffice)));

    const auto width = [this](int task) {
        CBorderStyle border;
        border.ReadFromItem(Item(task), view->Chart());
        return border.Value(CBorderStyle::Width);
    };
    const int thin = width(kOrderFurniture);
    ASSERT_EQ(width(kSetUpNetwork), thin);
    ASSERT_EQ(width(kPackOffice), thin);
    Answer<CCustomBoxDlg>([](CCustomBoxDlg& dialog) {
        dialog.Values().Width()->setCurrentIndex(static_cast<int>(BorderWidth::Thick));
        dialog.accept();
    });
    QStringList entries;
    QTimer::singleShot(0, [&entries] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr)
            return;
        for (QAction* action : menu->actions())
            entries.append(action->text());
        for (QAction* action : menu->actions())
            if (action->text() == QStringLiteral("Custom &Box Settings...")) {
                menu->close();
                action->trigger();
                return;
            }
        menu->close();
    });
    RightClick(Cell(kOrderFurniture, FieldId::Start).center());

    EXPECT_TRUE(entries.contains(QStringLiteral("Custom &Box Settings...")))
        << entries.join(u'|').toStdString();
    EXPECT_EQ(count, 1);
    EXPECT_EQ(CurrentTask(), kOrderFurniture);
    EXPECT_EQ(frame->EntryBar()->m_toolTipText, QStringLiteral("Edit Field (Start)"));
    EXPECT_GT(width(kOrderFurniture), thin) << "made thick";
    EXPECT_EQ(width(kSetUpNetwork), thin);
    EXPECT_EQ(width(kPackOffice), thin);
    EXPECT_FALSE(view->Chart().IsItemSelected(Item(kSetUpNetwork)));
    EXPECT_FALSE(view->Chart().IsItemSelected(Item(kPackOffice)));
    EXPECT_TRUE(ui.messages.empty()) << ui.LastMessage().toStdString();
}

// A box dragged into another week's band starts at the week's first
// working hour: the Monday morning of a week that begins on Sunday, not
// the Sunday, and not at the hour it had.
TEST_F(NetworkChartProgramTest, ABoxDraggedIntoAnotherBandStartsAtTheBandsFirstWorkingHour)
{
    ShowNetwork(true);
    CRecordingUiServices ui;
    // Booking the movers takes the morning: packing starts after lunch.
    ASSERT_TRUE(chart->EditTaskField(kBookMovers, FieldId::Duration, QStringLiteral("0.5d")));
    ASSERT_EQ(Task(kPackOffice).GetDateRef(FieldId::Start).GetHour(), 13);
    Answer<CTimescaleDlg>([](CTimescaleDlg& dialog) {
        QComboBox* units = dialog.Combo(CTimescaleDlg::UnitsCtl);
        const int weeks = units->findText(QStringLiteral("Weeks"));
        units->setCurrentIndex(weeks);
        units->activated(weeks);
        QComboBox* weekStart = dialog.Combo(CTimescaleDlg::WeekStartCtl);
        weekStart->setCurrentIndex(weekStart->findText(QStringLiteral("Sunday")));
        dialog.accept();
    });
    frame->ExecuteCommand(Cmd::FormatTimescale);
    ASSERT_EQ(count, 1);
    ASSERT_TRUE(view->HasBands());

    // Packing (in the week of Sunday the 8th) is dragged by its edge to the
    // right of moving day, in the week of Sunday the 15th.
    const QRect from = Box(kPackOffice);
    const QPoint press(from.left() + 2, from.center().y());
    const QRect target = Box(kMovingDay);
    const QPoint drop(target.right() - target.width() / 8, target.center().y());
    Mouse(QEvent::MouseButtonPress, press, Qt::LeftButton);
    Mouse(QEvent::MouseMove, press + QPoint(20, 0), Qt::LeftButton);
    Mouse(QEvent::MouseMove, drop, Qt::LeftButton);
    Mouse(QEvent::MouseButtonRelease, drop, Qt::LeftButton);

    const COleDateTime start = Task(kPackOffice).GetDateRef(FieldId::Start);
    EXPECT_EQ(start.GetMonth(), 9);
    EXPECT_EQ(start.GetDay(), 16) << "Monday";
    EXPECT_EQ(start.GetHour(), 8);
    EXPECT_EQ(start.GetMinute(), 0);
    EXPECT_TRUE(ui.messages.empty()) << ui.LastMessage().toStdString();
}

// After a start typed into one box, the arrow to the next box and typing
// change that box's start, not its name.
TEST_F(NetworkChartProgramTest, TypingAfterAnArrowGoesToTheFieldTypedIntoLast)
{
    ShowNetwork(true);
    CRecordingUiServices ui;
    Click(Cell(kSetUpNetwork, FieldId::Start).center());
    ASSERT_EQ(CurrentTask(), kSetUpNetwork);
    Type(QStringLiteral("9/16/24"));
    Press(Qt::Key_Down); // commits, then goes down a box
    EXPECT_EQ(Task(kSetUpNetwork).GetDateRef(FieldId::Start).GetDay(), 16);
    ASSERT_EQ(CurrentTask(), kPackOffice);
    EXPECT_EQ(frame->EntryBar()->m_toolTipText, QStringLiteral("Edit Field (Start)"));
    Type(QStringLiteral("9/17/24\n"));
    EXPECT_EQ(Task(kPackOffice).GetText(FieldId::Name), QStringLiteral("Pack the old office"));
    EXPECT_EQ(Task(kPackOffice).GetDateRef(FieldId::Start).GetDay(), 17);
    EXPECT_TRUE(ui.messages.empty()) << ui.LastMessage().toStdString();
}

// Online Layout lays the boxes out again and leaves no "Positioning boxes"
// behind in the status bar.
TEST_F(NetworkChartProgramTest, OnlineLayoutLeavesTheStatusBarClear)
{
    ShowNetwork(false);
    ASSERT_TRUE(frame->ExecuteCommand(Cmd::ViewOnlineLayout));
    QCoreApplication::processEvents();
    EXPECT_EQ(chart->GetViewList().GetMode(), CViewList::Online);
    EXPECT_EQ(frame->PaneText(CMainFrame::kTextPane), QStringLiteral("Ready"));
    ASSERT_TRUE(frame->ExecuteCommand(Cmd::ViewNormal));
    EXPECT_EQ(frame->PaneText(CMainFrame::kTextPane), QStringLiteral("Ready"));
}

} // namespace
