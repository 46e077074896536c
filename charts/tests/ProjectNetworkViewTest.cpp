/*
 * Drives the network chart view through its commands, its methods and real Qt mouse, key and drag
 * events, then checks where boxes stand, which links have lines, what the undo history offers and
 * what the user is told. A typical test builds a small plan with BuildLinked or BuildProject,
 * opens a view with OpenNetwork and finds boxes by task id through TestKey and ItemOfTask.
 * Dialogs, menus, drags and the entry field are replaced by small answering classes, in force as
 * long as their CServiceScope lives. Row 0 holds the top task, so T1 starts out in row 1.
 */
#include "charts/network/ProjectNetworkView.h"
#include "charts/export/WebExport.h"
#include "charts/lumtreeview/ChartCommands.h"
#include "charts/lumtreeview/CustomBoxSettings.h"
#include "charts/lumtreeview/WbsEditRules.h"
#include "charts/network/NetworkChartLayout.h"
#include "charts/sheet/TaskSheetEditing.h"
#include "charts/tests/ActivationTestSupport.h"
#include "charts/tests/ChartViewTestSupport.h"
#include "charts/tests/ForeignTaskData.h"
#include "charts/tests/NetworkViewTestSupport.h"
#include "charts/tests/WbsEditTestSupport.h"
#include "charts/tree/ProjectVOKView.h"
#include "document/ChartDocumentAdapter.h"
#include "document/ClipboardFormats.h"
#include "document/ClipboardSource.h"
#include "document/FindSettings.h"
#include "document/TaskInfoService.h"
#include "document/tests/FakeDocumentLink.h"
#include "model/format/PackedDuration.h"
#include "model/project/TaskLink.h"
#include "platform/InstalledService.h"
#include "platform/gui/MDIChildWnd.h"
#include "platform/tests/ScopedHome.h"
#include "samples/SampleCharts.h"
#include "styles/BorderStyle.h"
#include "styles/CellStyle.h"
#include "styles/GridStyle.h"
#include "styles/GroupStyle.h"
#include "styles/NetworkLayout.h"
#include "styles/NetworkViewStyle.h"
#include "styles/TimebandStyle.h"
#include "styles/ViewList.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <map>

namespace {

// How far the marks stand outside a box (pixels), as the chart draws them.
constexpr int kMarkGapForTests = 4;

// A box of the network chart as the tests compare charts: its text and
// where it stands.
struct SNetBox
{
    QString text;
    // The row of the task in the plan, taken from the item's data; it changes when tasks before it
    // come or go.
    int task = -1;
    QRect body;
    bool operator==(const SNetBox&) const = default;
};

// Comparison is member by member and in order: two charts are equal when their boxes come in the
// same sequence with the same text, row and rectangle, and their lines run through the same
// points.
struct SNetChart
{
    std::vector<SNetBox> boxes;
    std::vector<std::vector<netlayout::SPoint>> lines;
    bool operator==(const SNetChart&) const = default;
};

// Gives the body of a box in chart coordinates, or an empty rectangle when the item has no place
// in the chart. The chart's right and bottom lie one past the box while QRect's corners are inside
// it, hence the subtraction: left 10 and right 110 give a QRect 100 wide whose right() is 109.
QRect BodyOf(const CLumTreeCtrl& chart, LumTreeHandle item)
{
    LumTreeRect rect;
    if (!chart.GetPartRect(item, LTPART::BODY, rect))
        return {};
    return QRect(QPoint(rect.left, rect.top), QPoint(rect.right - 1, rect.bottom - 1));
}

SNetChart Snapshot(const CProjectNetworkView& view)
{
    SNetChart snapshot;
    const CLumTreeCtrl& chart = view.Chart();
    // Positions are brought up to date first, so that two snapshots never differ merely because
    // one chart had yet to place its boxes.
    chart.Recalculate(LTRC::POSITIONS);
    for (const LumTreeHandle item : Items(chart))
        snapshot.boxes.push_back({chart.GetItemText(item), chart.GetItemData(item), BodyOf(chart, item)});
    snapshot.lines = view.Layout().LinePoints();
    return snapshot;
}

class NetworkViewTest : public NetworkChartViewTest
{
protected:
    // Packs a whole number of days at 480 per day, so Days(2) packs 960 with the unit Days. Lags
    // are held as int, which is why tests of links cast the result back.
    static std::uint32_t Days(int days)
    {
        return static_cast<std::uint32_t>(CPackedDuration(days * 480, DurationUnit::Days).Packed());
    }

    // Tasks of the given durations under the top task, linked finish to
    // start as listed (ids), and scheduled.
    void BuildLinked(const std::vector<int>& durations, const std::vector<std::pair<int, int>>& links)
    {
        // The tasks are all made at level 1, as siblings. Durations are matched by position: {2,
        // 3} gives T1 two days and T2 three.
        BuildProject(std::vector<int>(durations.size(), 1));
        CProjectData& project = document.GetProject();
        // A fixed start makes the scheduled dates the same on whatever day the tests run.
        project.Summary().SetDate(FieldId::ProjectStart, COleDateTime(2024, 3, 4, 8, 0, 0));
        for (std::size_t i = 0; i < durations.size(); ++i)
            project.GetTask(project.FindTaskIndex(TestKey(static_cast<int>(i) + 1)))
                ->SetDuration(FieldId::Duration, Days(durations[i]));
        for (const auto& [from, to] : links)
            project.AddLink(TestKey(from), TestKey(to), LinkType::FinishToStart,
                            CPackedDuration(0, DurationUnit::Days).Packed());
        // Scheduling comes last, once durations and links are in place, because the dates depend
        // on both.
        project.CalculateSchedule(false);
    }

    // The centre of a task's box in window coordinates, as mouse events and the view's
    // point-taking methods want it. The result is good for the present scroll position and zoom,
    // so it has to be fetched again after the chart moves.
    QPoint ClientCentre(const CProjectNetworkView& view, int id) const
    {
        LumTreePoint point{Body(view, id).center().x(), Body(view, id).center().y()};
        view.Chart().ChartToClient(point);
        return QPoint(point.x, point.y);
    }

    // A press at a chart point, a move to another and the release there,
    // with one button, through the chart window.
    static void DragWith(const CProjectNetworkView& view, Qt::MouseButton button, const QPoint& from,
                         const QPoint& to)
    {
        QWidget* viewport = view.ChartWindow()->viewport();
        const auto clientOf = [&view](const QPoint& at) {
            LumTreePoint point{at.x(), at.y()};
            view.Chart().ChartToClient(point);
            return QPointF(point.x, point.y);
        };
        // Both ends are converted before the press, so a chart that scrolls during the drag does
        // not shift where the release lands.
        const QPointF start = clientOf(from);
        const QPointF end = clientOf(to);
        QMouseEvent press(QEvent::MouseButtonPress, start, viewport->mapToGlobal(start), button, button,
                          Qt::NoModifier);
        QApplication::sendEvent(viewport, &press);
        // As Qt reports it, a move names no button of its own but lists the one held, and the
        // release names the button with none held any more. sendEvent delivers at once, so the
        // outcome can be checked when this returns.
        QMouseEvent move(QEvent::MouseMove, end, viewport->mapToGlobal(end), Qt::NoButton, button,
                         Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
        QMouseEvent release(QEvent::MouseButtonRelease, end, viewport->mapToGlobal(end), button, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(viewport, &release);
    }

    // Looks the id up in the fixture's own document, so it is of no use for a view on another one.
    // An empty rectangle means that the task has no placed box, which tests use to tell hidden
    // boxes from shown ones.
    QRect Body(const CProjectNetworkView& view, int id) const
    {
        return BodyOf(view.Chart(), view.ItemOfTask(document.GetProject().FindTaskIndex(TestKey(id))));
    }
};

TEST_F(NetworkViewTest, BoxesStandInTheOrderOfTheirLinksWithALineForEachLink)
{
    // 1 -> 2 -> 4 and 1 -> 3 -> 4: a diamond.
    BuildLinked({2, 3, 1, 1}, {{1, 2}, {1, 3}, {2, 4}, {3, 4}});
    const auto view = OpenNetwork();
    for (const int id : {1, 2, 3, 4})
        ASSERT_FALSE(Body(*view, id).isEmpty()) << "task " << id << " has a placed box";
    // T2 and T3 do not depend on each other, so nothing is asked of their order; they just must
    // not overlap.
    EXPECT_LT(Body(*view, 1).right(), Body(*view, 2).left());
    EXPECT_LT(Body(*view, 1).right(), Body(*view, 3).left());
    EXPECT_LT(Body(*view, 2).right(), Body(*view, 4).left());
    EXPECT_LT(Body(*view, 3).right(), Body(*view, 4).left());
    EXPECT_FALSE(Body(*view, 2).intersects(Body(*view, 3)));
    EXPECT_EQ(view->Layout().Routing().routes.size(), 4u);
    EXPECT_TRUE(ui.messages.empty()) << ui.LastMessage().toStdString();
}

TEST_F(NetworkViewTest, AGeneratedPlanOf200TasksIsLaidOutAndDrawn)
{
    BuildGeneratedProject(document.GetProject(), 200);
    const auto view = OpenNetwork();
    const CLumTreeCtrl& chart = view->Chart();
    const CProjectData& project = document.GetProject();
    std::vector<QRect> bodies;
    for (const LumTreeHandle item : Items(chart)) {
        // Summary tasks without links of their own have no box in a network chart.
        const QRect body = BodyOf(chart, item);
        const int task = chart.GetItemData(item);
        // The equality works both ways: a summary must have no box here, and any other task must
        // have one.
        EXPECT_EQ(body.isEmpty(), project.IsSummaryTask(task)) << chart.GetItemText(item).toStdString();
        if (!body.isEmpty())
            bodies.push_back(body);
    }
    ASSERT_EQ(bodies.size(), 179u); // 200 rows less the top task and 20 summaries
    // Sorted by top edge, then left, so that the search for overlaps below can stop at the first
    // box that begins under the present one: those after it begin at least as low.
    std::sort(bodies.begin(), bodies.end(), [](const QRect& a, const QRect& b) {
        return std::pair(a.top(), a.left()) < std::pair(b.top(), b.left());
    });
    // Each pair is looked at once, from the upper box; boxes side by side in a row share a top and
    // therefore still meet in the inner loop.
    for (std::size_t i = 0; i < bodies.size(); ++i)
        for (std::size_t k = i + 1; k < bodies.size() && bodies[k].top() <= bodies[i].bottom(); ++k)
            EXPECT_FALSE(bodies[i].intersects(bodies[k])) << "boxes " << i << " and " << k << " overlap";
    // Every link of the plan is a line, and each successor, which starts
    // after its predecessor finishes, stands right of it.
    EXPECT_EQ(static_cast<int>(view->Layout().Routing().routes.size()), project.GetLinkCount());
    // Links name tasks by key, so an end is found in two steps: key to row, then row to item.
    const auto bodyOf = [&](CTaskKey key) {
        return BodyOf(chart, view->ItemOfTask(project.FindTaskIndex(key)));
    };
    for (int i = 0; i < project.GetLinkCount(); ++i) {
        CTaskLink link;
        ASSERT_TRUE(project.GetLink(i, link));
        EXPECT_LT(bodyOf(link.predecessor).right(), bodyOf(link.successor).left()) << "link " << i;
    }
    const QImage image = chart.DrawToDC({}, 25, 0, 0xFFFFFF, 0);
    ASSERT_FALSE(image.isNull());
    EXPECT_GT(image.width(), 100);
}

// Each hint leaves the chart as a view opened afresh on the changed document shows it.
TEST_F(NetworkViewTest, EachHintLeavesTheChartAsAFreshRebuild)
{
    // One hint together with the change to the plan that it announces. Cases with an empty change
    // show that the hint alone does not disturb a chart that is already right.
    struct Case
    {
        const char* name;
        int hint;
        std::function<void(CProjectDocument&)> change;
    };
    const std::vector<Case> cases = {
        {"a name", Hint::FieldChanged,
         [](CProjectDocument& d) {
             d.GetProject()
                 .GetTask(d.GetProject().FindTaskIndex(TestKey(2)))
                 ->SetText(FieldId::Name, "Longer name");
         }},
        {"a new link", Hint::Rebuild,
         [](CProjectDocument& d) {
             d.GetProject().AddLink(TestKey(4), TestKey(5), LinkType::FinishToStart,
                                    CPackedDuration(0, DurationUnit::Days).Packed());
             d.GetProject().CalculateSchedule(false);
         }},
        {"a longer task", Hint::RollupChanged,
         [](CProjectDocument& d) {
             d.GetProject()
                 .GetTask(d.GetProject().FindTaskIndex(TestKey(1)))
                 ->SetDuration(FieldId::Duration, Days(9));
             d.GetProject().CalculateSchedule(false);
         }},
        {"reformat", Hint::Reformat, [](CProjectDocument&) {}},
        {"box styles", Hint::BoxStylesChanged, [](CProjectDocument&) {}},
        {"box grid", Hint::BoxGridChanged, [](CProjectDocument&) {}},
        {"line style", Hint::LineStyleChanged, [](CProjectDocument&) {}},
        {"groups", Hint::GroupsChanged, [](CProjectDocument&) {}},
        {"layout", Hint::NetworkLayout, [](CProjectDocument&) {}},
        {"view", Hint::ShowCurrentView, [](CProjectDocument&) {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The plan is built anew for each case, so one case's change does not reach the next.
        BuildLinked({2, 3, 1, 1, 2}, {{1, 2}, {1, 3}, {2, 4}, {3, 4}});
        // This view is opened before the change and can learn of it through the hint alone; the
        // one opened afterwards reads the changed document from the start.
        const auto view = OpenNetwork();
        c.change(document);
        // The hint carries T2's key in each case, also where T1 or a link from T4 was changed.
        Send(c.hint, static_cast<int>(TestKey(2).Value()));
        const auto fresh = OpenNetwork();
        EXPECT_EQ(Snapshot(*view), Snapshot(*fresh));
    }
}

TEST_F(NetworkViewTest, TheStyleCommandsLayTheViewOutThroughTheLayoutSeam)
{
    BuildLinked({1, 1}, {{1, 2}});
    const auto view = OpenNetwork();
    const SNetChart before = Snapshot(*view);
    auto& style = view->CurrentStyle();
    // 1440 chart units are one inch, so the boxes have to move visibly apart.
    style.SetValue(CNetworkViewStyle::HSpacing, 1440);
    CChartDocumentAdapter adapter(document, view->ChartItems());
    EXPECT_TRUE(NetworkLayout().LayOutChart(style, view->Chart(), adapter));
    EXPECT_TRUE(ui.messages.empty()) << ui.LastMessage().toStdString();
    // The snapshot begins with the top task, so its entries 1 and 2 are T1 and T2. The gap between
    // them must be wider than before.
    EXPECT_GT(Body(*view, 2).left() - Body(*view, 1).right(),
              before.boxes[2].body.left() - before.boxes[1].body.right());
}

TEST_F(NetworkViewTest, ALineIsHitNearItsPointsAndNotAwayFromThem)
{
    BuildLinked({1, 1, 1}, {{1, 3}, {2, 3}});
    const auto view = OpenNetwork();
    const auto& points = view->Layout().LinePoints();
    const auto& routes = view->Layout().Routing().routes;
    ASSERT_EQ(points.size(), 2u);
    // The points and the routes run in parallel: entry i of one belongs to entry i of the other,
    // which is how a line is matched with the two tasks it joins.
    for (std::size_t i = 0; i < points.size(); ++i) {
        ASSERT_GE(points[i].size(), 2u);
        const netlayout::SPoint a = points[i][0];
        const netlayout::SPoint b = points[i][1];
        SDependencyHit hit;
        // The point lies 3 to the right of and 3 below the middle of the line's first segment, so
        // the hit test needs some tolerance to find it.
        ASSERT_TRUE(view->Layout().HitTestDependency((a.x + b.x) / 2 + 3, (a.y + b.y) / 2 + 3, hit));
        EXPECT_EQ(hit.predecessor, routes[i].predecessor);
        EXPECT_EQ(hit.successor, routes[i].successor);
    }
    SDependencyHit none;
    EXPECT_FALSE(view->Layout().HitTestDependency(-5000, -5000, none));
}

// The mouse drags a box to the right half of another; the move is one undoable step.
TEST_F(NetworkViewTest, ABoxDraggedBesideAnotherMovesThereAndUndoRedoTakeItBackAndAgain)
{
    BuildLinked({1, 1, 1}, {{1, 2}});
    const auto view = OpenNetwork();
    view->show(); // the window has its size: the drag stays inside it
    const QRect first = Body(*view, 1);
    const QRect second = Body(*view, 2);
    const QRect third = Body(*view, 3);
    ASSERT_FALSE(third.isEmpty());
    ASSERT_NE(third.top(), second.top()) << "the unlinked task stands in a row of its own";

    const CLumTreeCtrl& chart = view->Chart();
    const auto clientOf = [&](const QPoint& at) {
        LumTreePoint point{at.x(), at.y()};
        chart.ChartToClient(point);
        return QPointF(point.x, point.y);
    };
    QWidget* viewport = view->ChartWindow()->viewport();
    // Converts nothing itself: callers pass window coordinates that clientOf worked out from the
    // chart as it stood just before the event.
    const auto mouse = [&](QEvent::Type type, const QPointF& at) {
        QMouseEvent event(type, at, viewport->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &event);
    };
    // Pressed near its edge the box moves (inside it the drag would link).
    mouse(QEvent::MouseButtonPress, clientOf(QPoint(third.left() + 30, third.center().y())));
    mouse(QEvent::MouseMove, clientOf(second.center()));
    // The release falls an eighth of the width inside the right edge, 20 pixels in a box 160 wide.
    // That is the right half of T2, so T3 goes beside it on the right.
    mouse(QEvent::MouseButtonRelease,
          clientOf(QPoint(second.right() - second.width() / 8, second.center().y())));

    const QRect moved = Body(*view, 3);
    EXPECT_EQ(moved.center().y(), second.center().y()) << "in the second box's row";
    EXPECT_GT(moved.left(), second.right()) << "right of it";
    EXPECT_TRUE(view->CurrentStyle().IsLocked()) << "the chart keeps the cells it was given";
    QString undo;
    document.GetHistory().GetUndoText(undo);
    EXPECT_EQ(undo, QStringLiteral("Undo Move Task"));

    // A changed field lays the chart out again: the box stays where it was put.
    Send(Hint::FieldChanged, static_cast<int>(TestKey(1).Value()));
    EXPECT_EQ(Body(*view, 3), moved);

    // One Undo gives back both the old places and the unlocked state, since the drag had set the
    // lock as part of the same step.
    document.GetHistory().Undo();
    EXPECT_EQ(Body(*view, 3), third);
    EXPECT_EQ(Body(*view, 1), first);
    EXPECT_FALSE(view->CurrentStyle().IsLocked());
    document.GetHistory().Redo();
    EXPECT_EQ(Body(*view, 3), moved);
    EXPECT_TRUE(ui.messages.empty()) << ui.LastMessage().toStdString();
}

TEST(NetworkTrace, EachTaskIsEnteredOnceSoDiamondsStayCheapAndLoopsEnd)
{
    CProjectData project;
    project.AddTask(0, CTaskKey(0), 0);
    for (int id = 1; id <= 7; ++id)
        project.AddTask(id, TestKey(id), 1);
    // Links are added without scheduling the plan: a trace follows links and needs no dates, and
    // this plan holds a loop.
    const auto link = [&](int from, int to) {
        project.AddLink(TestKey(from), TestKey(to), LinkType::FinishToStart,
                        CPackedDuration(0, DurationUnit::Days).Packed());
    };
    // A diamond 1 -> 2, 3 -> 4, and a loop 5 -> 6 -> 7 -> 5.
    link(1, 2), link(1, 3), link(2, 4), link(3, 4);
    link(5, 6), link(6, 7), link(7, 5);
    // Turns ids into ascending row numbers, the order in which TracedTasks gives its answer.
    const auto rows = [&](std::initializer_list<int> ids) {
        std::vector<int> found;
        for (const int id : ids)
            found.push_back(project.FindTaskIndex(TestKey(id)));
        std::sort(found.begin(), found.end());
        return found;
    };
    using Settings = STraceSettings;
    struct Case
    {
        const char* name;
        int from;
        Settings settings;
        std::vector<int> traced;
    };
    // In the settings the direction is followed by a number of steps and a switch that makes the
    // number count. With the switch off the 1 is ignored: the first case reaches T4, two links
    // away, while the second stops at T2 and T3.
    const Case cases[] = {
        {"forwards, unlimited", 1, {TraceDirection::Forwards, 1, false, false, false}, rows({1, 2, 3, 4})},
        {"forwards, one step", 1, {TraceDirection::Forwards, 1, true, false, false}, rows({1, 2, 3})},
        {"backwards from the end",
         4,
         {TraceDirection::Backwards, 1, false, false, false},
         rows({1, 2, 3, 4})},
        {"both ways, one step, from the middle",
         2,
         {TraceDirection::Both, 1, true, false, false},
         rows({1, 2, 4})},
        {"a loop ends", 5, {TraceDirection::Both, 1, false, false, false}, rows({5, 6, 7})},
        {"limit 0: the task alone", 6, {TraceDirection::Both, 0, true, false, false}, rows({6})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(
            CProjectNetworkView::TracedTasks(project, {project.FindTaskIndex(TestKey(c.from))}, c.settings),
            c.traced);
    }
    // Forty diamonds in a row: 2^40 paths, but every task once.
    CProjectData chain;
    chain.AddTask(0, CTaskKey(0), 0);
    int id = 1;
    chain.AddTask(id, TestKey(id), 1);
    // Each round adds a diamond whose top is the bottom of the last one: the first is 1 to 2 and 3
    // to 4, the next starts at 4. That makes 1 + 40 * 3 = 121 tasks, the number expected below.
    for (int d = 0; d < 40; ++d) {
        for (int k = 1; k <= 3; ++k)
            chain.AddTask(id + k, TestKey(id + k), 1);
        for (const auto& [from, to] : {std::pair(id, id + 1), std::pair(id, id + 2),
                                       std::pair(id + 1, id + 3), std::pair(id + 2, id + 3)})
            chain.AddLink(TestKey(from), TestKey(to), LinkType::FinishToStart,
                          CPackedDuration(0, DurationUnit::Days).Packed());
        id += 3;
    }
    EXPECT_EQ(CProjectNetworkView::TracedTasks(chain, {chain.FindTaskIndex(TestKey(1))},
                                               {TraceDirection::Forwards, 1, false, false})
                  .size(),
              121u);
}

// The shell's dialogs as a test answers them.
class CAnsweringNetworkDialogs : public INetworkDialogs
{
public:
    bool EditTrace(STraceSettings& settings) override
    {
        settings = trace;
        return true;
    }
    // Keeps what the dialog was given, then overwrites it entirely with the answer. A test that
    // wants to change one value must therefore copy shown into answer first, or the link's other
    // values are replaced too.
    bool EditDependency(SDependencyEdit& link) override
    {
        shown = link;
        link = answer;
        return true;
    }
    bool EditTimescale(CTimebandStyle& timeband) override { return timescale && timescale(timeband); }
    std::function<bool(CTimebandStyle&)> timescale; // unset: Cancel
    STraceSettings trace;
    SDependencyEdit shown;
    SDependencyEdit answer;
};

TEST_F(NetworkViewTest, TraceShowsOnlyTheLinkedTasksUntilItEnds)
{
    BuildLinked({1, 1, 1, 1, 1}, {{1, 2}, {1, 3}, {2, 4}, {3, 4}});
    const auto view = OpenNetwork();
    // The trace starts from the current box, here T2.
    view->Chart().SetCurrent(view->ItemOfTask(document.GetProject().FindTaskIndex(TestKey(2))));
    // Without the shell's dialog the command says so and changes nothing.
    ASSERT_TRUE(view->OnCmdMsg(ChartCmd::TraceToggle));
    EXPECT_EQ(ui.LastMessage(), QStringLiteral("The \"Trace\" dialog is not available in this version."));
    EXPECT_FALSE(view->IsTracing());

    CAnsweringNetworkDialogs dialogs;
    dialogs.trace = {TraceDirection::Both, 1, true, false, false}; // one step
    // The scope begins after the first try, so that try met no dialog. It names an object declared
    // before it and is therefore gone before that object is.
    const CServiceScope dialogsScope(SetNetworkDialogs, &dialogs);
    ASSERT_TRUE(view->OnCmdMsg(ChartCmd::TraceToggle));
    EXPECT_TRUE(view->IsTracing());
    // One step both ways from T2 reaches its predecessor T1 and its successor T4. T3 is two links
    // away and T5 has none, so both lose their boxes.
    for (const auto& [id, shown] : {std::pair(1, true), std::pair(2, true), std::pair(4, true),
                                    std::pair(3, false), std::pair(5, false)})
        EXPECT_EQ(!Body(*view, id).isEmpty(), shown) << "task " << id;
    // While a trace is on, the same command ends it and the hidden boxes return.
    ASSERT_TRUE(view->OnCmdMsg(ChartCmd::TraceToggle));
    EXPECT_FALSE(view->IsTracing());
    for (const int id : {1, 2, 3, 4, 5})
        EXPECT_FALSE(Body(*view, id).isEmpty()) << "task " << id;
}

// Timescale through the command: the dialog's answer is one undoable
// "Format Timescale"; Show Timescale on hidden bands opens the dialog.
TEST_F(NetworkViewTest, TheTimescaleDialogsAnswerIsOneUndoableChange)
{
    BuildLinked({1, 1, 1}, {{1, 2}, {2, 3}});
    const auto view = OpenNetwork();
    const CTimebandStyle& bands = view->CurrentStyle().Timeband();
    const int units = bands.Value(CTimebandStyle::Units);
    // Without the shell's dialog the command says so and changes nothing.
    ASSERT_TRUE(view->OnCmdMsg(ChartCmd::FormatTimescale));
    EXPECT_EQ(ui.LastMessage(), QStringLiteral("The \"Timescale\" dialog is not available in this version."));

    CAnsweringNetworkDialogs dialogs;
    const CServiceScope dialogsScope(SetNetworkDialogs, &dialogs);
    CTimebandStyle shown;
    // The lambda keeps a copy of the bands as they came before changing them, so the test can
    // check both what the dialog was shown and what became of its answer.
    dialogs.timescale = [&shown](CTimebandStyle& edited) {
        shown = edited;
        edited.SetValue(CTimebandStyle::Show, 1);
        edited.SetValue(CTimebandStyle::Units, CTimebandStyle::Months);
        return true;
    };
    // Show Timescale opens the dialog while the bands are hidden; on visible bands it would hide
    // them without asking.
    ASSERT_EQ(bands.Value(CTimebandStyle::Show), 0);
    // A copy is needed because bands is a reference to the view's own style and does not hold on
    // to the old values.
    const CTimebandStyle before = bands;
    ASSERT_TRUE(view->OnCmdMsg(ChartCmd::ShowTimescale));
    EXPECT_TRUE(shown == before) << "the dialog is shown the view's bands";
    EXPECT_EQ(view->CurrentStyle().Timeband().Value(CTimebandStyle::Show), 1);
    EXPECT_EQ(view->CurrentStyle().Timeband().Value(CTimebandStyle::Units), int(CTimebandStyle::Months));
    EXPECT_TRUE(view->HasBands());
    QString undo;
    document.GetHistory().GetUndoText(undo);
    EXPECT_EQ(undo, QStringLiteral("Undo Format Timescale"));
    // Undo and Redo move through the recorded steps without adding any, so this number still holds
    // at the end of the test.
    const int recorded = document.GetHistory().GetCount();
    document.GetHistory().Undo();
    EXPECT_EQ(view->CurrentStyle().Timeband().Value(CTimebandStyle::Units), units);
    EXPECT_EQ(view->CurrentStyle().Timeband().Value(CTimebandStyle::Show), 0);

    // Cancel, or OK without a change, records nothing.
    document.GetHistory().Redo();
    // Answering OK with the bands untouched must be told apart from a real change:
    // OnFormatTimescale answers false, just as it does on Cancel.
    dialogs.timescale = [](CTimebandStyle&) { return true; };
    EXPECT_FALSE(view->OnFormatTimescale());
    dialogs.timescale = nullptr;
    EXPECT_FALSE(view->OnFormatTimescale());
    EXPECT_EQ(document.GetHistory().GetCount(), recorded);
}

// A drag from inside a box draws its link as a line in the window's paint;
// the line's end stays in the window, and Escape drops the link.
TEST_F(NetworkViewTest, TheLinkLineShowsWhileDraggedAndEscapeDropsTheLink)
{
    // No links to begin with, so a link found later can have come from the drag alone.
    BuildLinked({1, 1}, {});
    const auto view = OpenNetwork();
    view->show();
    QWidget* viewport = view->ChartWindow()->viewport();
    const QPoint from = ClientCentre(*view, 1);
    const QPoint to = ClientCentre(*view, 2);
    const auto send = [viewport](QEvent::Type type, const QPoint& at, Qt::MouseButton button,
                                 Qt::MouseButtons held) {
        QMouseEvent event(type, QPointF(at), viewport->mapToGlobal(QPointF(at)), button, held,
                          Qt::NoModifier);
        QApplication::sendEvent(viewport, &event);
    };
    // A press in the middle of a box begins a link; one near its edge would begin to move the box.
    send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    ASSERT_TRUE(view->LinkTracker().IsTracking());
    // The point lies 300 above the window. The tracker keeps x and pulls y up to 0, so the line's
    // end stays where it can be seen.
    send(QEvent::MouseMove, QPoint(to.x(), -300), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(view->LinkTracker().Second(), QPoint(to.x(), 0)) << "clamped into the window";
    send(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(view->GetHotItem(), view->ItemOfTask(document.GetProject().FindTaskIndex(TestKey(2))))
        << "the target box is marked";
    // Halfway along the line its pixels are drawn over the chart.
    const QImage image = viewport->grab().toImage();
    const QPoint middle = (from + to) / 2;
    int dark = 0;
    // Three pixels one above another are looked at, because rounding may put a thin line a pixel
    // off the computed middle. One dark pixel is enough.
    for (int dy = -1; dy <= 1; ++dy)
        dark += qGray(image.pixel(middle.x(), middle.y() + dy)) < 128 ? 1 : 0;
    EXPECT_GE(dark, 1) << "the line halfway between the boxes";
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // The key goes to the chart window itself, whereas the mouse events go to its viewport.
    QApplication::sendEvent(view->ChartWindow(), &escape);
    EXPECT_FALSE(view->LinkTracker().IsTracking());
    EXPECT_EQ(view->GetHotItem(), 0u);
    // The button was still down when Escape came. Its release must be taken as the end of nothing,
    // or it would link the boxes after all.
    send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(document.GetProject().GetLinkCount(), 0);

    // Released over the other box, the drag links the two.
    send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(document.GetProject().GetLinkCount(), 1);
}

TEST_F(NetworkViewTest, ADoubleClickOnALineGoesToItsEndOrOpensTheLinksDialog)
{
    BuildLinked({1, 1}, {{1, 2}});
    const auto view = OpenNetwork();
    const auto& points = view->Layout().LinePoints();
    ASSERT_EQ(points.size(), 1u);
    ASSERT_GE(points[0].size(), 2u);
    // The line's middle where the window shows it now (going to a box
    // scrolls it into sight).
    const auto lineAt = [&] {
        LumTreePoint onLine{(points[0][0].x + points[0][1].x) / 2, (points[0][0].y + points[0][1].y) / 2};
        view->Chart().ChartToClient(onLine);
        return QPoint(onLine.x, onLine.y);
    };
    const auto current = [&] { return view->Chart().GetNextItem(LTGN::CURRENT, 0); };
    const auto item = [&](int id) {
        return view->ItemOfTask(document.GetProject().FindTaskIndex(TestKey(id)));
    };

    // The second argument asks to go to an end of the link and the third picks which: false is the
    // successor T2, true the predecessor T1. With the second argument false the link's dialog is
    // opened.
    EXPECT_TRUE(view->OnLineDoubleClick(lineAt(), true, false));
    EXPECT_EQ(current(), item(2));
    EXPECT_TRUE(view->OnLineDoubleClick(lineAt(), true, true));
    EXPECT_EQ(current(), item(1));
    // Taken after the last jump; the dialog calls that follow do not scroll the chart, so one
    // point serves them.
    const QPoint at = lineAt();
    EXPECT_FALSE(view->OnLineDoubleClick(QPoint(-400, -400), false, false)) << "no line there";

    EXPECT_TRUE(view->OnLineDoubleClick(at, false, false));
    // The click still counts as handled when no dialog is installed; the user gets the message and
    // the link is left alone.
    EXPECT_EQ(ui.LastMessage(),
              QStringLiteral("The \"Task Dependency\" dialog is not available in this version."));
    CAnsweringNetworkDialogs dialogs;
    const CServiceScope dialogsScope(SetNetworkDialogs, &dialogs);
    dialogs.answer.type = LinkType::FinishToStart;
    EXPECT_TRUE(view->OnLineDoubleClick(at, false, false));
    EXPECT_EQ(dialogs.shown.predecessorText, QStringLiteral("T1 (ID 1)"));
    EXPECT_EQ(dialogs.shown.successorText, QStringLiteral("T2 (ID 2)"));
    EXPECT_EQ(dialogs.shown.type, LinkType::FinishToStart);
    // Answers -1 unless the plan has exactly one link, so a lost or doubled link cannot pass for a
    // matching lag.
    const auto lagOfLink = [&] {
        CTaskLink link;
        return document.GetProject().GetLinkCount() == 1 && document.GetProject().GetLink(0, link) ? link.lag
                                                                                                   : -1;
    };
    const int noLag = lagOfLink();

    // A changed lag alone is written, undoably; removing takes the link away.
    dialogs.answer = dialogs.shown;
    // The answer starts as a copy of what was shown, so the lag is the one thing that differs.
    dialogs.answer.lag = static_cast<int>(Days(2));
    EXPECT_TRUE(view->OnLineDoubleClick(at, false, false));
    EXPECT_EQ(lagOfLink(), static_cast<int>(Days(2)));
    document.GetHistory().Undo();
    EXPECT_EQ(lagOfLink(), noLag);
    // The answer still holds the changed lag, but with remove set the link goes and the lag no
    // longer matters.
    dialogs.answer.remove = true;
    EXPECT_TRUE(view->OnLineDoubleClick(at, false, false));
    EXPECT_EQ(document.GetProject().GetLinkCount(), 0);
}

TEST_F(NetworkViewTest, TheTaskDependencyDialogLeavesTheCurrentTaskAsItWas)
{
    BuildLinked({1, 1, 1}, {{1, 2}});
    const auto view = OpenNetwork();
    const auto& points = view->Layout().LinePoints();
    ASSERT_EQ(points.size(), 1u);
    ASSERT_GE(points[0].size(), 2u);
    LumTreePoint onLine{(points[0][0].x + points[0][1].x) / 2, (points[0][0].y + points[0][1].y) / 2};
    view->Chart().ChartToClient(onLine);
    CProjectData& project = document.GetProject();
    const int third = project.FindTaskIndex(TestKey(3));
    // T3 has no part in the link, so a row left behind by writing to T1 or T2 would be noticed.
    ASSERT_TRUE(project.SetCurrentRow(third));

    CAnsweringNetworkDialogs dialogs;
    const CServiceScope dialogsScope(SetNetworkDialogs, &dialogs);
    dialogs.answer.lag = static_cast<int>(Days(1));
    EXPECT_TRUE(view->OnLineDoubleClick(QPoint(onLine.x, onLine.y), false, false));
    CTaskLink link;
    ASSERT_TRUE(project.GetLink(0, link));
    EXPECT_EQ(link.lag, static_cast<int>(Days(1))) << "the link was written through its successor";
    EXPECT_EQ(project.GetCurrentRow(), third);
}

TEST_F(NetworkViewTest, LockingIsUndoableAndLayoutNowUnlocksWithoutAStep)
{
    BuildLinked({1, 1}, {{1, 2}});
    const auto view = OpenNetwork();
    ASSERT_TRUE(view->OnCmdMsg(ChartCmd::LockBoxPositions));
    EXPECT_TRUE(view->CurrentStyle().IsLocked());
    QString undo;
    document.GetHistory().GetUndoText(undo);
    EXPECT_EQ(undo, QStringLiteral("Undo Lock Box Positions"));
    // Layout Now clears the lock without recording anything, so the newest step is still the
    // locking, and undoing that leaves the chart unlocked as well.
    ASSERT_TRUE(view->OnCmdMsg(ChartCmd::LayoutNow));
    EXPECT_FALSE(view->CurrentStyle().IsLocked());
    document.GetHistory().GetUndoText(undo);
    EXPECT_EQ(undo, QStringLiteral("Undo Lock Box Positions")) << "Layout Now adds no step";
    document.GetHistory().Undo();
    EXPECT_FALSE(view->CurrentStyle().IsLocked());
}

TEST_F(NetworkViewTest, InsertingARowPushesTheBoxesDownAndDeletingAnEmptyOneBringsThemBack)
{
    BuildLinked({1, 1, 1}, {{1, 2}, {1, 3}});
    const auto view = OpenNetwork();
    const QRect first = Body(*view, 1);
    // The row is inserted at the current box, so T1 has to be current; the new row pushes it down
    // by at least its own height.
    view->Chart().SetCurrent(view->ItemOfTask(document.GetProject().FindTaskIndex(TestKey(1))));
    ASSERT_TRUE(view->OnCmdMsg(ChartCmd::InsertRow));
    EXPECT_GT(Body(*view, 1).top(), first.bottom()) << "a row above the first box";
    QString undo;
    document.GetHistory().GetUndoText(undo);
    EXPECT_EQ(undo, QStringLiteral("Undo Insert Row"));

    // The row the box stands in holds a box: it is not deleted.
    EXPECT_FALSE(view->ChangeRowOrColumn(ClientCentre(*view, 1), true, false));
    // Undo takes the inserted row out again and T1 returns to exactly the place it had.
    document.GetHistory().Undo();
    EXPECT_EQ(Body(*view, 1), first);
}

TEST_F(NetworkViewTest, TheSelectionListsEachTaskOnceWhateverOrderItWasSelectedIn)
{
    // T1 a summary over T2 and T3, T4 on its own, all linked so that each has a box.
    BuildProject({1, 2, 2, 1});
    CProjectData& project = document.GetProject();
    project.AddLink(TestKey(2), TestKey(3), LinkType::FinishToStart,
                    CPackedDuration(0, DurationUnit::Days).Packed());
    // The link gives the summary T1 a box; in this chart a summary without links of its own has
    // none, and there would be nothing to select.
    project.AddLink(TestKey(1), TestKey(4), LinkType::FinishToStart,
                    CPackedDuration(0, DurationUnit::Days).Packed());
    project.CalculateSchedule(false);
    const auto view = OpenNetwork();
    const auto item = [&](int id) { return view->ItemOfTask(project.FindTaskIndex(TestKey(id))); };
    // T2 is selected as well but is missing here: it lies under T1, which already stands for its
    // subtasks. Listing both would have a command meet T2 twice.
    const std::vector<int> expected = {project.FindTaskIndex(TestKey(1)), project.FindTaskIndex(TestKey(4))};
    // Once the subtask is selected before its summary and once after it; neither order may change
    // the list.
    for (const std::vector<int>& order : {std::vector<int>{2, 1, 4}, std::vector<int>{1, 4, 2}}) {
        view->Chart().ClearSelection();
        for (const int id : order)
            view->Chart().SelectItem(item(id), true);
        EXPECT_EQ(view->SelectedTasks(), expected);
    }
}

// A drag that ends by dropping on a given view, as a test wants it.
class CDroppingRunner : public CDragRunner
{
public:
    // Takes the place of a real drag, which would wait for the mouse: the data is dropped on the
    // target at once and the target's effect is returned to the view that started the drag. The
    // data is released when this returns.
    Qt::DropAction Run(std::unique_ptr<QMimeData> data, Qt::DropActions, QObject*) override
    {
        return target->DropTasks(data.get(), at, action);
    }
    // Not owned, and it must be set before a drag starts, since Run uses it unchecked.
    CProjectNetworkView* target = nullptr;
    QPoint at;
    Qt::DropAction action = Qt::MoveAction;
};

TEST_F(NetworkViewTest, TasksGoFromOneChartToAnotherByClipboardAndByDrag)
{
    BuildLinked({1, 1, 1}, {{1, 2}, {2, 3}});
    const auto source = OpenNetwork();
    CProjectDocument other;
    other.GetViewList().RemoveAll();
    auto& network = other.GetViewList().AddNewView(CViewList::NetworkChart);
    other.GetViewList().RenameView(network, QStringLiteral("Network"));
    other.GetViewList().SetCurrentViewName(QStringLiteral("Network"));
    CProjectData& target = other.GetProject();
    // The second plan is cut down to a top task and one named task, whose key 201 differs from
    // those of the first plan.
    target.RemoveAllTasks();
    target.AddTask(0, CTaskKey(0), 0);
    target.GetTask(target.AddTask(1, CTaskKey(201), 1))->SetText(FieldId::Name, QStringLiteral("There"));
    // Declared after the document it is attached to, so the view is destroyed first.
    auto view = std::make_unique<CProjectNetworkView>();
    view->resize(900, 600);
    view->AttachDocument(&other);
    view->OnInitialUpdate();
    // Begins at row 1, leaving out the top task.
    const auto names = [](const CProjectData& project) {
        QStringList found;
        for (int i = 1; i < project.GetTaskCount(); ++i)
            found.append(project.GetTask(i)->GetText(FieldId::Name));
        return found;
    };

    // Copy and paste: T2 arrives before the current task.
    source->Chart().SetCurrent(source->ItemOfTask(document.GetProject().FindTaskIndex(TestKey(2))));
    ASSERT_TRUE(source->OnCmdMsg(ChartCmd::Copy));
    view->Chart().SetCurrent(view->ItemOfTask(1));
    ASSERT_TRUE(view->OnPaste());
    EXPECT_EQ(names(target), QStringList({"T2", "There"}));
    EXPECT_EQ(names(document.GetProject()), QStringList({"T1", "T2", "T3"})) << "a copy leaves the source";

    {
        // A drop of tasks that cannot be read never answers "move": the source keeps its tasks.
        CDroppingRunner runner;
        runner.target = view.get();
        const CServiceScope runnerScope(SetDragRunner, &runner);
        QMimeData garbage;
        // The bytes stand under the format of real task data, so the drop recognises the format
        // and fails on reading them. Were the answer a move, a source would delete tasks that had
        // arrived nowhere.
        garbage.setData(ClipboardFormatMime(EClipboardFormat::TaskData), QByteArray("not\ttasks"));
        EXPECT_NE(view->DropTasks(&garbage, QPoint(5, 5), Qt::MoveAction), Qt::MoveAction);
        EXPECT_EQ(names(target), QStringList({"T2", "There"}));

        // Dragged out with "move": T3 leaves this chart for the other.
        source->Chart().SetCurrent(source->ItemOfTask(document.GetProject().FindTaskIndex(TestKey(3))));
        // The runner reports a move, and on that answer the source view removes T3 from its own
        // plan.
        EXPECT_EQ(source->DragBoxesOut(), Qt::MoveAction);
        EXPECT_EQ(names(document.GetProject()), QStringList({"T1", "T2"}));
        EXPECT_TRUE(names(target).contains(QStringLiteral("T3")));
    }

    // The project summary task is never cut or deleted.
    source->Chart().ClearSelection();
    // Row 0 is the top task. It is the sole selection, so both deleting and cutting have nothing
    // they may take and answer false. The three tasks counted below are the top one, T1 and T2.
    source->Chart().SelectItem(source->ItemOfTask(0), true);
    EXPECT_FALSE(source->OnDelete());
    EXPECT_FALSE(source->OnCopy(true));
    EXPECT_EQ(document.GetProject().GetTaskCount(), 3);
}

// A drag that drops on a tree chart view, as a test wants it.
class CTreeDroppingRunner : public CDragRunner
{
public:
    Qt::DropAction Run(std::unique_ptr<QMimeData> data, Qt::DropActions, QObject*) override
    {
        // The target is asked first, as in a real drag, and a place it refuses ends the drag
        // without a drop.
        if (target->DragOver(data.get(), at, Qt::NoModifier, Qt::LeftButton) == Qt::IgnoreAction)
            return Qt::IgnoreAction;
        return target->Drop(data.get(), at, Qt::MoveAction);
    }
    CProjectVOKView* target = nullptr;
    QPoint at;
};

TEST_F(NetworkViewTest, ABoxDraggedIntoTheTreeChartOfTheSameChartMovesTheTaskItself)
{
    BuildLinked({1, 1, 1}, {{1, 2}, {2, 3}});
    const auto network = OpenNetwork();
    auto tree = std::make_unique<CProjectVOKView>();
    tree->resize(900, 600);
    // Both views show the same document, so the drop can move the task itself and no copy has to
    // travel between two plans.
    tree->AttachDocument(&document);
    tree->OnInitialUpdate();
    const CProjectData& project = document.GetProject();
    LumTreeRect box;
    ASSERT_TRUE(
        tree->Chart().GetPartRect(tree->ItemOfTask(project.FindTaskIndex(TestKey(1))), LTPART::OUTER, box));
    CTreeDroppingRunner runner;
    runner.target = tree.get();
    runner.at = QPoint(box.left + 2, (box.top + box.bottom) / 2); // the left side: before T1
    const CServiceScope runnerScope(SetDragRunner, &runner);
    network->Chart().SetCurrent(network->ItemOfTask(project.FindTaskIndex(TestKey(3))));
    const Qt::DropAction effect = network->DragBoxesOut();

    // T3 now stands first, once: the drag's start deleted nothing.
    EXPECT_EQ(effect, Qt::MoveAction);
    // The top task and three others: T3 was neither doubled by the drop nor deleted by the view it
    // was dragged from.
    ASSERT_EQ(project.GetTaskCount(), 4);
    QStringList names;
    for (int i = 1; i < project.GetTaskCount(); ++i)
        names.append(project.GetTask(i)->GetText(FieldId::Name));
    EXPECT_EQ(names, QStringList({"T3", "T1", "T2"}));
}

TEST_F(NetworkViewTest, ADragFromInsideABoxLinksItToAnotherOrToANewTask)
{
    BuildLinked({1, 1}, {});
    const auto view = OpenNetwork();
    view->show();
    const auto clientCentre = [&](int id) { return ClientCentre(*view, id); };
    CProjectData& project = document.GetProject();
    ASSERT_EQ(project.GetLinkCount(), 0);
    // The link runs from the box given as the item to the box found at the window point.
    EXPECT_TRUE(view->LinkBoxes(view->ItemOfTask(project.FindTaskIndex(TestKey(1))), clientCentre(2)));
    ASSERT_EQ(project.GetLinkCount(), 1);
    CTaskLink link;
    ASSERT_TRUE(project.GetLink(0, link));
    EXPECT_EQ(link.predecessor, TestKey(1));
    EXPECT_EQ(link.successor, TestKey(2));
    EXPECT_LT(Body(*view, 1).right(), Body(*view, 2).left()) << "the chart follows the new link";
    document.GetHistory().Undo();
    EXPECT_EQ(project.GetLinkCount(), 0);
    // Onto its own box nothing happens; onto no box a new linked task follows.
    EXPECT_FALSE(view->LinkBoxes(view->ItemOfTask(project.FindTaskIndex(TestKey(1))), clientCentre(1)));
    const int tasks = project.GetTaskCount();
    // Nothing stands at this point near the window's lower right corner, so a new task is made and
    // linked in one go.
    EXPECT_TRUE(view->LinkBoxes(view->ItemOfTask(project.FindTaskIndex(TestKey(1))), QPoint(880, 580)));
    EXPECT_EQ(project.GetTaskCount(), tasks + 1);
    EXPECT_EQ(project.GetLinkCount(), 1);
}

TEST_F(NetworkViewTest, GroupsStackTheirBoxesInRowsOfTheirOwn)
{
    struct Case
    {
        const char* name;
        int groupBy;
        std::vector<int> upper; // ids whose boxes stand above those of lower
        std::vector<int> lower;
    };
    // T1 and T4 are phases over T2, T3 and T5, T6; Text1 puts T2 and T6 "North", T3 and T5 "South".
    const Case cases[] = {
        {"by outline", CGroupStyle::ByOutline, {2, 3}, {5, 6}},
        {"by a field", CGroupStyle::ByFields, {2, 6}, {3, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The levels make T1 and T4 phases with two subtasks each. Building the plan anew also
        // drops the links and texts of the case before.
        BuildProject({1, 2, 2, 1, 2, 2});
        CProjectData& project = document.GetProject();
        project.Summary().SetDate(FieldId::ProjectStart, COleDateTime(2024, 3, 4, 8, 0, 0));
        for (const auto& [id, region] :
             {std::pair(2, "North"), std::pair(3, "South"), std::pair(5, "South"), std::pair(6, "North")}) {
            CTaskFieldValues* task = project.GetTask(project.FindTaskIndex(TestKey(id)));
            task->SetDuration(FieldId::Duration, Days(1));
            task->SetText(FieldId::Text1, QString::fromLatin1(region));
        }
        // One link within each phase. Grouped by Text1 these links run between North and South,
        // and the groups must still stay in rows of their own.
        for (const auto& [from, to] : {std::pair(2, 3), std::pair(5, 6)})
            project.AddLink(TestKey(from), TestKey(to), LinkType::FinishToStart,
                            CPackedDuration(0, DurationUnit::Days).Packed());
        project.CalculateSchedule(false);
        auto& style = static_cast<CNetworkViewStyle&>(
            *document.GetViewList().FindViewByName(QStringLiteral("Network")));
        // The groups are set in the document's style before the view opens, so its first layout
        // already follows them.
        style.Groups().SetValue(CGroupStyle::Show, 1);
        style.Groups().SetValue(CGroupStyle::GroupBy, c.groupBy);
        style.Groups().SetValue(CGroupStyle::Field0, FieldId::Text1);
        const auto view = OpenNetwork();
        // The starting values are replaced by the first box looked at. In the end the lowest
        // bottom edge of the upper group is compared with the highest top edge of the lower one.
        int upperBottom = INT_MIN;
        int lowerTop = INT_MAX;
        for (const int id : c.upper) {
            ASSERT_FALSE(Body(*view, id).isEmpty()) << "task " << id;
            upperBottom = std::max(upperBottom, Body(*view, id).bottom());
        }
        for (const int id : c.lower) {
            ASSERT_FALSE(Body(*view, id).isEmpty()) << "task " << id;
            lowerTop = std::min(lowerTop, Body(*view, id).top());
        }
        EXPECT_LT(upperBottom, lowerTop);
        EXPECT_FALSE(style.GroupNodes().empty()) << "the group list follows the plan";
        // The style belongs to the document, which serves both cases, so the groups and their list
        // are cleared for the next one.
        style.Groups().SetValue(CGroupStyle::Show, 0);
        style.GroupNodes().clear();
    }
}

TEST_F(NetworkViewTest, ABoxMovedIntoAnotherFieldGroupTakesItsNameUndoably)
{
    BuildLinked({1, 1, 1}, {});
    CProjectData& project = document.GetProject();
    for (const auto& [id, region] : {std::pair(1, "North"), std::pair(2, "North"), std::pair(3, "South")})
        project.GetTask(project.FindTaskIndex(TestKey(id)))
            ->SetText(FieldId::Text1, QString::fromLatin1(region));
    auto& style =
        static_cast<CNetworkViewStyle&>(*document.GetViewList().FindViewByName(QStringLiteral("Network")));
    style.Groups().SetValue(CGroupStyle::Show, 1);
    style.Groups().SetValue(CGroupStyle::GroupBy, CGroupStyle::ByFields);
    style.Groups().SetValue(CGroupStyle::Field0, FieldId::Text1);
    const auto view = OpenNetwork();
    const auto text1 = [&] {
        return project.GetTask(project.FindTaskIndex(TestKey(3)))->GetText(FieldId::Text1);
    };
    const QRect north = Body(*view, 2);
    // The two groups must stand apart to begin with, or the move into North's row would prove
    // nothing.
    ASSERT_GT(Body(*view, 3).top(), north.bottom()) << "South's row below North's";

    // Onto the right half of a North box: the task joins North.
    const QPoint drop(north.right() - north.width() / 8, north.center().y());
    LumTreePoint at{drop.x(), drop.y()};
    view->Chart().ChartToClient(at);
    ASSERT_TRUE(view->MoveBoxesTo(view->ItemOfTask(project.FindTaskIndex(TestKey(3))), QPoint(at.x, at.y)));
    EXPECT_EQ(text1(), QStringLiteral("North"));
    EXPECT_EQ(Body(*view, 3).center().y(), north.center().y());
    // A single Undo restores both the text and the place of the box, and Redo brings the name
    // back.
    document.GetHistory().Undo();
    EXPECT_EQ(text1(), QStringLiteral("South"));
    EXPECT_GT(Body(*view, 3).top(), north.bottom());
    document.GetHistory().Redo();
    EXPECT_EQ(text1(), QStringLiteral("North"));
}

TEST_F(NetworkViewTest, TheOutlineCommandsCloseFocusAndShowGroups)
{
    // Phases T1 over T2, T3 and T4 over T5, T6, grouped by outline.
    BuildProject({1, 2, 2, 1, 2, 2});
    CProjectData& project = document.GetProject();
    project.Summary().SetDate(FieldId::ProjectStart, COleDateTime(2024, 3, 4, 8, 0, 0));
    for (const int id : {2, 3, 5, 6})
        project.GetTask(project.FindTaskIndex(TestKey(id)))->SetDuration(FieldId::Duration, Days(1));
    project.CalculateSchedule(false);
    auto& style =
        static_cast<CNetworkViewStyle&>(*document.GetViewList().FindViewByName(QStringLiteral("Network")));
    style.Groups().SetValue(CGroupStyle::Show, 1);
    const auto view = OpenNetwork();
    // Lists the subtasks that have a box at the moment; a closed group or a focus on the other
    // phase leaves a task with an empty rectangle.
    const auto shown = [&] {
        std::vector<int> ids;
        for (const int id : {2, 3, 5, 6})
            if (!Body(*view, id).isEmpty())
                ids.push_back(id);
        return ids;
    };
    ASSERT_EQ(shown(), (std::vector<int>{2, 3, 5, 6}));
    const auto makeCurrent = [&](int id) {
        view->Chart().SetCurrent(view->ItemOfTask(project.FindTaskIndex(TestKey(id))));
    };
    struct Step
    {
        const char* name;
        int current;
        int command;
        std::vector<int> shown;
    };
    // The steps run in order on one view, each from the state the last one left. Focus Branch
    // therefore ends a focus when it comes a second time, and the last step has to bring back
    // boxes that were all hidden.
    const Step steps[] = {
        {"close the first phase", 2, ChartCmd::HideSubtasks, {5, 6}},
        {"show all", 5, ChartCmd::ShowAllSubtasks, {2, 3, 5, 6}},
        {"focus on the second phase", 5, ChartCmd::FocusBranch, {5, 6}},
        {"focus again ends it", 5, ChartCmd::FocusBranch, {2, 3, 5, 6}},
        {"only the groups", 2, ChartCmd::ShowSummaryOnly, {}},
        {"show all again", 2, ChartCmd::ShowAllSubtasks, {2, 3, 5, 6}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // The command works on the phase of the current box: T2 stands for the first phase and T5
        // for the second.
        makeCurrent(step.current);
        ASSERT_TRUE(view->OnCmdMsg(step.command));
        EXPECT_EQ(shown(), step.shown);
    }
}

TEST_F(NetworkViewTest, ABoxMovedIntoTheMilestonesGroupBecomesAMilestone)
{
    BuildLinked({2, 0}, {});
    CProjectData& project = document.GetProject();
    // T2 is a milestone from the start, so the milestones group has a box beside which T1 can be
    // dropped.
    project.GetTask(project.FindTaskIndex(TestKey(2)))->SetFlag(FieldId::Milestone, true);
    auto& style =
        static_cast<CNetworkViewStyle&>(*document.GetViewList().FindViewByName(QStringLiteral("Network")));
    style.Groups().SetValue(CGroupStyle::Show, 1);
    style.Groups().SetValue(CGroupStyle::Milestones, 1);
    const auto view = OpenNetwork();
    const auto milestone = [&] {
        return project.GetTask(project.FindTaskIndex(TestKey(1)))->GetFlag(FieldId::Milestone);
    };
    const QRect target = Body(*view, 2);
    ASSERT_FALSE(target.isEmpty());
    // T1 lasts two days and is no milestone yet, so the flag seen after the drop comes from
    // joining the group.
    ASSERT_FALSE(milestone());
    LumTreePoint at{target.right() - target.width() / 8, target.center().y()};
    view->Chart().ChartToClient(at);
    ASSERT_TRUE(view->MoveBoxesTo(view->ItemOfTask(project.FindTaskIndex(TestKey(1))), QPoint(at.x, at.y)));
    EXPECT_TRUE(milestone());
    document.GetHistory().Undo();
    EXPECT_FALSE(milestone());
}

TEST_F(NetworkViewTest, ABoxMovedIntoAnotherTimeBandTakesTheBandsDate)
{
    BuildLinked({1, 1}, {{1, 2}});
    CProjectData& project = document.GetProject();
    auto& style =
        static_cast<CNetworkViewStyle&>(*document.GetViewList().FindViewByName(QStringLiteral("Network")));
    style.Timeband().SetValue(CTimebandStyle::Show, 1);
    // Bands of one day by start date: T1 takes one day and T2 follows it, so the two stand in
    // neighbouring bands.
    style.Timeband().SetValue(CTimebandStyle::Units, CTimebandStyle::Days);
    style.Timeband().SetValue(CTimebandStyle::Count, 1);
    style.Timeband().SetValue(CTimebandStyle::Field, FieldId::Start);
    const auto view = OpenNetwork();
    // The start as a whole day. The fraction holds the time of day, so a start at eight in the
    // morning counts as that day and comparisons are not upset by the hour.
    const auto startDay = [&] {
        return static_cast<int>(std::floor(
            project.GetTask(project.FindTaskIndex(TestKey(1)))->GetDateRef(FieldId::Start).ToLinearDays()));
    };
    const int firstDay = startDay();
    const QRect target = Body(*view, 2);
    // The layout knows its cells by the task's key, not by its row, unlike ItemOfTask.
    const auto cellOf = [&view](int id) {
        netlayout::SCellKey cell;
        view->Layout().GetTaskCell(static_cast<int>(TestKey(id).Value()), cell);
        return cell;
    };
    const netlayout::SCellKey second = cellOf(2);
    LumTreePoint at{target.right() - target.width() / 8, target.center().y()};
    view->Chart().ChartToClient(at);
    ASSERT_TRUE(view->MoveBoxesTo(view->ItemOfTask(project.FindTaskIndex(TestKey(1))), QPoint(at.x, at.y)));
    EXPECT_EQ(startDay(), firstDay + 1) << "the second task's day";
    // The new date needed a new schedule; the box stays where it was dropped.
    const netlayout::SCellKey moved = cellOf(1);
    EXPECT_EQ(moved.band, second.band);
    EXPECT_EQ(moved.row, second.row);
    // Dropped on the right half of T2, the box takes the next column of the same band and row.
    EXPECT_EQ(moved.column, second.column + 1);
    EXPECT_GT(Body(*view, 1).left(), Body(*view, 2).right());
    // Undo puts T1 back on its first day, so the date change was part of the recorded move.
    document.GetHistory().Undo();
    EXPECT_EQ(startDay(), firstDay);
}

TEST_F(NetworkViewTest, KeysOnTheChartDeleteCutAndOpenTheTask)
{
    BuildLinked({1, 1, 1}, {{1, 2}, {2, 3}});
    const auto view = OpenNetwork();
    CProjectData& project = document.GetProject();
    // Keys go to the chart window, which has to pass them on to the view's commands.
    const auto press = [&](int key, Qt::KeyboardModifiers modifiers) {
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(view->ChartWindow(), &event);
    };
    view->Chart().SetCurrent(view->ItemOfTask(project.FindTaskIndex(TestKey(3))));
    press(Qt::Key_Return, Qt::NoModifier);
    EXPECT_EQ(ui.LastMessage(), TaskInfoSheetUnavailableText());
    press(Qt::Key_Delete, Qt::NoModifier);
    // A negative row means that the plan no longer has a task with that key.
    EXPECT_LT(project.FindTaskIndex(TestKey(3)), 0) << "deleted";
    view->Chart().SetCurrent(view->ItemOfTask(project.FindTaskIndex(TestKey(2))));
    press(Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_LT(project.FindTaskIndex(TestKey(2)), 0) << "cut";
    QString undo;
    document.GetHistory().GetUndoText(undo);
    EXPECT_EQ(undo, QStringLiteral("Undo Cut Task"));
}

TEST_F(NetworkViewTest, MovedBoxesKeepTheirCellsInTheSavedChart)
{
    BuildLinked({1, 1, 1}, {{1, 2}});
    // The view lives inside the lambda and is gone before the file is saved, so the cells have to
    // be found in the document itself.
    const QRect moved = [&] {
        const auto view = OpenNetwork();
        const QRect second = Body(*view, 2);
        LumTreePoint at{second.right() - second.width() / 8, second.center().y()};
        view->Chart().ChartToClient(at);
        EXPECT_TRUE(view->MoveBoxesTo(view->ItemOfTask(document.GetProject().FindTaskIndex(TestKey(3))),
                                      QPoint(at.x, at.y)));
        return Body(*view, 3);
    }();
    const QString path = Path(QStringLiteral("moved.vok"));
    ASSERT_TRUE(document.SaveFile(path, false));

    CProjectDocument reopened;
    ASSERT_TRUE(reopened.OpenFile(path));
    // The reopened document is told to show the network view, since this test is about the style
    // that view keeps.
    reopened.GetViewList().SetCurrentViewName(QStringLiteral("Network"));
    CProjectNetworkView view;
    view.resize(900, 600);
    view.AttachDocument(&reopened);
    view.OnInitialUpdate();
    EXPECT_TRUE(view.CurrentStyle().IsLocked());
    // The row is looked up in the reopened plan; Body would search the fixture's own document.
    const LumTreeHandle item = view.ItemOfTask(reopened.GetProject().FindTaskIndex(TestKey(3)));
    LumTreeRect body;
    ASSERT_TRUE(view.Chart().GetPartRect(item, LTPART::BODY, body));
    // The same step from the chart's outer edges to QRect's inner ones as in BodyOf, so the two
    // rectangles can be compared exactly.
    EXPECT_EQ(QRect(QPoint(body.left, body.top), QPoint(body.right - 1, body.bottom - 1)), moved);
}

TEST_F(NetworkViewTest, InsertTaskAddsATaskInTheCurrentBoxsGroup)
{
    BuildLinked({1, 1}, {});
    CProjectData& project = document.GetProject();
    for (const auto& [id, region] : {std::pair(1, "North"), std::pair(2, "South")})
        project.GetTask(project.FindTaskIndex(TestKey(id)))
            ->SetText(FieldId::Text1, QString::fromLatin1(region));
    auto& style =
        static_cast<CNetworkViewStyle&>(*document.GetViewList().FindViewByName(QStringLiteral("Network")));
    const auto view = OpenNetwork();
    // Without groups: after the current task.
    view->Chart().SetCurrent(view->ItemOfTask(project.FindTaskIndex(TestKey(1))));
    ASSERT_TRUE(view->OnCmdMsg(ChartCmd::InsertAfter));
    ASSERT_EQ(project.GetTaskCount(), 4);
    // The new task stands in row 2, right after T1. It does not take over "North", because without
    // groups the text of the current task means nothing for the new one.
    EXPECT_TRUE(project.GetTask(2)->GetText(FieldId::Text1).isEmpty());
    document.GetHistory().Undo();
    ASSERT_EQ(project.GetTaskCount(), 3);

    // Grouped by Text1: the new task takes the group's name.
    style.Groups().SetValue(CGroupStyle::Show, 1);
    style.Groups().SetValue(CGroupStyle::GroupBy, CGroupStyle::ByFields);
    style.Groups().SetValue(CGroupStyle::Field0, FieldId::Text1);
    // The style was changed directly, behind the view's back, so the view has to be told before
    // the next command can go by the groups.
    Send(Hint::GroupsChanged);
    view->Chart().SetCurrent(view->ItemOfTask(project.FindTaskIndex(TestKey(2))));
    ASSERT_TRUE(view->OnInsertTask());
    ASSERT_EQ(project.GetTaskCount(), 4);
    EXPECT_EQ(project.GetTask(3)->GetText(FieldId::Text1), QStringLiteral("South"));
}

TEST_F(NetworkViewTest, HidingTheGroupsIsUndoableAndShowingThemNeedsTheirDialog)
{
    BuildLinked({1, 1}, {});
    auto& style =
        static_cast<CNetworkViewStyle&>(*document.GetViewList().FindViewByName(QStringLiteral("Network")));
    const auto view = OpenNetwork();
    // The command is a toggle: hidden groups need the dialog to be shown, and without one there is
    // a message and no change. Visible groups are hidden at once.
    ASSERT_TRUE(view->OnCmdMsg(ChartCmd::ShowGroups));
    EXPECT_EQ(ui.LastMessage(), QStringLiteral("The \"Groups\" dialog is not available in this version."));
    EXPECT_EQ(style.Groups().Value(CGroupStyle::Show), 0);

    style.Groups().SetValue(CGroupStyle::Show, 1);
    ASSERT_TRUE(view->OnCmdMsg(ChartCmd::ShowGroups));
    EXPECT_EQ(style.Groups().Value(CGroupStyle::Show), 0);
    QString undo;
    document.GetHistory().GetUndoText(undo);
    EXPECT_EQ(undo, QStringLiteral("Undo Format Groups"));
    document.GetHistory().Undo();
    EXPECT_EQ(style.Groups().Value(CGroupStyle::Show), 1);

    // The timescale toggle keeps the same rule: visible bands are hidden without a dialog, and
    // Undo shows them again.
    style.Timeband().SetValue(CTimebandStyle::Show, 1);
    ASSERT_TRUE(view->OnCmdMsg(ChartCmd::ShowTimescale));
    EXPECT_EQ(style.Timeband().Value(CTimebandStyle::Show), 0);
    document.GetHistory().Undo();
    EXPECT_EQ(style.Timeband().Value(CTimebandStyle::Show), 1);
}

TEST_F(NetworkViewTest, TheMarkCommandsToggleTheViewsSettings)
{
    BuildLinked({1}, {});
    const auto view = OpenNetwork();
    const CNetworkViewStyle& style = view->CurrentStyle();
    for (const auto& [command, setting] :
         {std::pair(ChartCmd::ProgressMarks, int(CNetworkViewStyle::Progress)),
          std::pair(ChartCmd::OutlineSymbols, int(CNetworkViewStyle::OutlineSymbols)),
          std::pair(ChartCmd::HyperlinkSymbols, int(CNetworkViewStyle::HyperlinkSymbols))}) {
        SCOPED_TRACE(command);
        const int before = style.Value(setting);
        ASSERT_TRUE(view->OnCmdMsg(command));
        // Any value other than 0 counts as on, so the toggle always ends on 0 or 1.
        EXPECT_EQ(style.Value(setting), before != 0 ? 0 : 1);
        EXPECT_TRUE(document.IsModified());
    }
    // The setting has to reach the chart too, not just the style.
    EXPECT_EQ(view->Chart().GetProgressMarks(), style.Value(CNetworkViewStyle::Progress) != 0);
}

TEST_F(NetworkViewTest, EmptyPlansAndHintsForMissingTasksRebuildQuietly)
{
    document.GetProject().RemoveAllTasks();
    const auto empty = OpenNetwork();
    EXPECT_EQ(empty->Chart().GetShownCount(), 0);
    EXPECT_TRUE(empty->Layout().Routing().routes.empty());

    BuildLinked({1, 1}, {{1, 2}});
    const auto view = OpenNetwork();
    Send(Hint::Rebuild, 4711); // no task has that key
    // The key finds no task to make current, so the first box displayed becomes the current one.
    EXPECT_EQ(view->Chart().GetNextItem(LTGN::CURRENT, 0), view->Chart().GetNextItem(LTGN::FIRSTDISPLAY, 0));
    Send(Hint::FieldChanged, 4711);
    // Hints for an unknown task must leave the chart exactly as one opened afresh.
    EXPECT_EQ(Snapshot(*view), Snapshot(*OpenNetwork()));
    EXPECT_TRUE(ui.messages.empty()) << ui.LastMessage().toStdString();
}

TEST(NetworkMeasure, ChartUnitsAndPixelsGoTheRightWayRound)
{
    struct Case
    {
        const char* name;
        double dpi;
        double pixels;
        int units;
    };
    // 1440 units are one inch. At 96 dpi one pixel is 1440 / 96 = 15 units and 120 pixels are an
    // inch and a quarter, 1800 units; at 600 dpi 600 pixels are one inch.
    const Case cases[] = {{"screen", 96, 1, 15}, {"label", 96, 120, 1800}, {"printer", 600, 600, 1440}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SNetworkMeasure measure = SNetworkMeasure::Make(1440, c.dpi, c.dpi);
        EXPECT_EQ(measure.ToUnitsX(c.pixels), c.units);
        EXPECT_EQ(measure.ToUnitsY(c.pixels), c.units);
        EXPECT_NEAR(measure.ToPixelsX(c.units), c.pixels, 0.05);
        // Chart units are the window: a chart inch maps onto dpi pixels.
        EXPECT_NEAR(measure.mapping.ToDevice(QPoint(1440, 0)).x(), c.dpi, 1);
    }
}

// The sample's network view, drawn: boxes in the order of their links and
// the lines between them, checked by structure.
TEST_F(NetworkViewTest, TheSamplesNetworkViewShowsItsBoxesInLinkOrderWithLines)
{
    BuildSampleProject(document.GetProject());
    SetSampleViews(document.GetViewList());
    document.GetViewList().SetCurrentViewName(QStringLiteral("Task network"));
    const auto view = OpenNetwork(1200, 700);
    view->Chart().SetZoom(LTZM::FIXED, 60);
    const CProjectData& project = document.GetProject();
    const CLumTreeCtrl& chart = view->Chart();
    // Keyed by the task's unique id, because links name their ends that way. An end missing from
    // the map would read as an empty rectangle and fail the checks below.
    std::map<int, QRect> bodies;
    for (int i = 0; i < project.GetTaskCount(); ++i)
        bodies[static_cast<int>(project.GetTaskUID(i).Value())] = BodyOf(chart, view->ItemOfTask(i));
    for (int i = 0; i < project.GetLinkCount(); ++i) {
        CTaskLink link;
        ASSERT_TRUE(project.GetLink(i, link));
        const QRect& from = bodies[static_cast<int>(link.predecessor.Value())];
        const QRect& to = bodies[static_cast<int>(link.successor.Value())];
        ASSERT_FALSE(from.isEmpty());
        ASSERT_FALSE(to.isEmpty());
        EXPECT_LT(from.left(), to.left()) << "link " << i << " runs left to right";
    }
    EXPECT_EQ(static_cast<int>(view->Layout().Routing().routes.size()), project.GetLinkCount());

    // One known pixel format keeps the colour test below independent of what the platform's grab
    // returns.
    const QImage shot = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
    shot.save(QStringLiteral("network-view-sample.png"));
    // Lines are drawn in blue (non-critical) or red (critical) outside the boxes.
    int linePixels = 0;
    // The limits are wide enough for softened line edges: one strong channel, over 180, with the
    // two others under 80. Grey, black and white can never meet that.
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const QRgb pixel = shot.pixel(x, y);
            if ((qBlue(pixel) > 180 && qRed(pixel) < 80 && qGreen(pixel) < 80) ||
                (qRed(pixel) > 180 && qBlue(pixel) < 80 && qGreen(pixel) < 80))
                ++linePixels;
        }
    EXPECT_GT(linePixels, 100);
}

TEST_F(NetworkViewTest, TheChartIsSavedAsAWebPageWithAMapAreaForEachBox)
{
    BuildLinked({2, 3, 1, 1}, {{1, 2}, {1, 3}, {2, 4}, {3, 4}});
    const auto view = OpenNetwork();
    const CScopedHome home(folder.path());
    const std::unique_ptr<IWebChart> chart = view->WebChart();
    ASSERT_NE(chart, nullptr);
    chart->SetWebField(WebTooltip, FieldId::Name);
    const QString out = QDir(folder.path()).filePath(QStringLiteral("web"));
    QDir().mkpath(out);
    const QString templatePath = QDir(folder.path()).filePath(QStringLiteral("one.html"));
    {
        // The block closes the file, which writes out its buffer before the export reads the
        // template.
        QFile file(templatePath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<html><body><!--VOKChart:chart--></body></html>\n");
    }
    SWebExportOptions options;
    options.templatePath = templatePath;
    options.folder = out;
    options.baseName = QStringLiteral("net");
    // Keeps the test run from opening a browser window.
    options.launchBrowser = false;
    // The export answers with the path of the page. The base name gives both files, net.html for
    // the page and net.png for the picture.
    EXPECT_EQ(ExportWebPages(*chart, options), QDir(out).filePath(QStringLiteral("net.html")));
    const QImage picture(QDir(out).filePath(QStringLiteral("net.png")));
    ASSERT_FALSE(picture.isNull());
    QFile page(QDir(out).filePath(QStringLiteral("net.html")));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(page.readAll());
    // One map area per box, each titled with its task's name and inside the picture.
    for (const int id : {1, 2, 3, 4})
        EXPECT_TRUE(html.contains(QStringLiteral("title=\"T%1\"").arg(id))) << "task " << id;
    // The count matches the boxes actually shown, so an item without a box gets no area.
    EXPECT_EQ(html.count(QStringLiteral("<area shape=\"rect\"")), view->Chart().GetShownCount());
    EXPECT_TRUE(ui.messages.empty()) << ui.LastMessage().toStdString();
}

} // namespace

namespace {

// An entry field that also records the key that began an entry.
class CBeganEntryField : public CTypedEntryField
{
public:
    void BeginEntry(char32_t key) override { began = key; }
    // The starting value is no character at all in Unicode, so an entry that never began cannot be
    // mistaken for a typed key.
    char32_t began = 0xFFFF;
};

class NetworkEditTest : public NetworkViewTest
{
protected:
    NetworkEditTest()
    {
        BuildProject({1, 2, 2, 1}); // T1 over T2 and T3; T4 after T1
        // A summary box shows in the network when it is linked.
        document.GetProject().AddLink(TestKey(1), TestKey(4), LinkType::FinishToStart,
                                      CPackedDuration(0, DurationUnit::Days).Packed());
        view = OpenNetwork();
    }

    // Looked up afresh on each call, because a rebuilt chart may give a task another item.
    LumTreeHandle NetItem(int id) const
    {
        return view->ItemOfTask(document.GetProject().FindTaskIndex(TestKey(id)));
    }
    void MakeCurrent(int id)
    {
        // Clears the selection first, so that boxes selected by an earlier step do not take part
        // in the next command.
        view->Chart().ClearSelection();
        view->Chart().SetCurrent(NetItem(id));
    }
    int CurrentId() const
    {
        return document.GetProject().GetTaskID(view->TaskOfItem(view->GetCurrentItem()));
    }
    // Asks the view for the state of a command, as a menu or toolbar would, without running it.
    bool Enabled(int command) const
    {
        CCmdUI ui(command);
        view->OnUpdateCmdUI(ui);
        return ui.IsEnabled();
    }
    LumTreeItem Placement(int id) const
    {
        LumTreeItem record;
        // The mask says which values GetItem is to fill in; the others stay as the record was
        // made, so a value read from the result has to be named here.
        record.mask = LTIF::SUMMARYALIGN | LTIF::CONNECTORALIGN | LTIF::ARRANGEMENT | LTIF::COLLATE;
        record.item = NetItem(id);
        view->Chart().GetItem(record);
        return record;
    }
    void Key(int key, const QString& text = {}, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
        QApplication::sendEvent(view->ChartWindow(), &press);
    }

    CBeganEntryField entry;
    std::unique_ptr<CProjectNetworkView> view;
    // Declared last, so it is in force before the constructor's body opens the view, and it is
    // taken back before the view and the entry field are destroyed.
    CServiceScope<CEntryField> m_entryInstalled{SetEntryField, &entry};
};

TEST_F(NetworkEditTest, TheSummaryBoxCommandsAreOneUndoableStepEachAndNeedASummaryBox)
{
    // A task box alone: nothing a summary command could change, so no step.
    MakeCurrent(4);
    EXPECT_FALSE(Enabled(ChartCmd::AlignConnectors));
    EXPECT_FALSE(Enabled(ChartCmd::SummaryRight));
    const int before = document.GetHistory().GetCount();
    // Even without a summary box the command counts as handled; it just must not leave an empty
    // step in the history.
    ASSERT_TRUE(view->OnCmdMsg(ChartCmd::AlignConnectors));
    ASSERT_TRUE(view->OnCmdMsg(ChartCmd::SummaryRight));
    EXPECT_EQ(document.GetHistory().GetCount(), before);

    struct Row
    {
        const char* name;
        int command;
        const char* undo;
        int id; // the box whose value the command sets
        // A pointer to the member to check, so one loop can read a different value of the item for
        // each command.
        int LumTreeItem::*value;
        int expected;
    };
    // The command is always given on T1, but an arrangement is kept by the boxes arranged, which
    // is why the third row reads it from the subtask T2.
    const Row rows[] = {
        {"summary right", ChartCmd::SummaryRight, "Undo Summary Align", 1, &LumTreeItem::summaryAlign, 2},
        {"align connectors", ChartCmd::AlignConnectors, "Undo Align Connectors", 1,
         &LumTreeItem::connectorAlign, 1},
        {"listed stem left", ChartCmd::ArrangeFirst + 1, "Undo Arrangement", 2, &LumTreeItem::arrangement, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        MakeCurrent(1);
        EXPECT_TRUE(Enabled(row.command));
        // The old value is read before the command, as Undo has to return to it whatever it was.
        const int old = Placement(row.id).*row.value;
        const int count = document.GetHistory().GetCount();
        ASSERT_TRUE(view->OnCmdMsg(row.command));
        EXPECT_EQ(document.GetHistory().GetCount(), count + 1);
        QString text;
        document.GetHistory().GetUndoText(text);
        EXPECT_EQ(text, QString::fromLatin1(row.undo));
        EXPECT_EQ(Placement(row.id).*row.value, row.expected);
        document.GetHistory().Undo();
        EXPECT_EQ(Placement(row.id).*row.value, old);
        document.GetHistory().Redo();
        EXPECT_EQ(Placement(row.id).*row.value, row.expected);
    }
}

// A click selects as in the tree chart: with Ctrl the current box stays
// selected beside the one clicked, the cell clicked becomes the one the
// entry field edits, and a right click off the boxes deselects them.
TEST_F(NetworkEditTest, ClicksSelectBoxesAndTheirCells)
{
    QWidget* viewport = view->ChartWindow()->viewport();
    const auto click = [&](const QPoint& at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), viewport->mapToGlobal(QPointF(at)), button,
                          button, modifiers);
        QApplication::sendEvent(viewport, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), viewport->mapToGlobal(QPointF(at)),
                            button, Qt::NoButton, modifiers);
        QApplication::sendEvent(viewport, &release);
    };
    // The part asked for is the number of the cell in the box, 0 being the first field.
    const auto cellCentre = [&](int id, int cell) {
        LumTreeRect rect;
        EXPECT_TRUE(view->Chart().GetPartRect(NetItem(id), cell, rect));
        return QPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    };
    MakeCurrent(1);
    click(cellCentre(4, 0), Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(CurrentId(), 4);
    EXPECT_TRUE(view->Chart().IsItemSelected(NetItem(1)));
    EXPECT_TRUE(view->Chart().IsItemSelected(NetItem(4)));

    // A box of two fields: a click on the second makes it the entry field's.
    CGridStyle& grid = view->CurrentStyle().Grid(CBoxChartViewStyle::TaskKind);
    // The box gets a second row after row 0, so the new field is cell 1. Its fields are resolved
    // and the chart rebuilt before the click, or the box on the screen would still have one cell.
    ASSERT_TRUE(grid.InsertRow(0, false));
    grid.GetCell(1)->SetValue(CCellStyle::Field, FieldId::Duration);
    view->CurrentStyle().ResolveBoxFields(CBoxChartViewStyle::TaskKind);
    Send(Hint::Rebuild);
    MakeCurrent(4);
    click(cellCentre(4, 1), Qt::LeftButton, Qt::NoModifier);
    EXPECT_EQ(view->CurrentFieldId(), FieldId::Duration);

    LumTreeRect box;
    ASSERT_TRUE(view->Chart().GetPartRect(NetItem(4), LTPART::BOX, box));
    view->Chart().SelectItem(NetItem(4), true);
    // T4 was selected just before, so an empty selection afterwards is the work of this click. The
    // point lies 40 to the right of and below the box.
    click(QPoint(box.right + 40, box.bottom + 40), Qt::RightButton, Qt::NoModifier);
    EXPECT_EQ(view->Chart().GetNextItem(LTGN::FIRSTSELECTED, 0), 0u);
}

// Reset Position needs a box to put back: without one it is greyed out,
// and asked for all the same it leaves the chart unchanged.
TEST_F(NetworkEditTest, ResetPositionNeedsACurrentBox)
{
    view->Chart().ClearSelection();
    view->Chart().SetCurrent(0);
    // Building the plan may have marked the document changed; the flag is cleared so that the
    // check below speaks of this command alone.
    document.SetModifiedFlag(false);
    EXPECT_FALSE(Enabled(ChartCmd::ResetPosition));
    const int before = document.GetHistory().GetCount();
    ASSERT_TRUE(view->OnCmdMsg(ChartCmd::ResetPosition));
    EXPECT_FALSE(document.IsModified());
    EXPECT_EQ(document.GetHistory().GetCount(), before);
    MakeCurrent(4);
    EXPECT_TRUE(Enabled(ChartCmd::ResetPosition));
}

TEST_F(NetworkEditTest, ANewTaskJoinsTheArrangementOfItsSiblings)
{
    // T2 and T3 stand as a listed stem under T1; a task inserted after T3
    // stands in the stem with them.
    MakeCurrent(1);
    ASSERT_TRUE(view->OnCmdMsg(ChartCmd::ArrangeFirst + 1));
    // The arrangement was set on the children of T1, so T3 must have it before a new sibling can
    // take it over.
    ASSERT_EQ(Placement(3).arrangement, 1);
    MakeCurrent(3);
    ASSERT_TRUE(view->OnInsertTask());
    const CProjectData& project = document.GetProject();
    // The new task follows T3 directly, and the next check makes sure it lies under T1 and did not
    // land on the top level.
    const int added = project.FindTaskIndex(TestKey(3)) + 1;
    ASSERT_EQ(project.FindParentIndex(added), project.FindTaskIndex(TestKey(1)));
    LumTreeItem record;
    record.mask = LTIF::ARRANGEMENT | LTIF::ALIGNMODE | LTIF::COLLATE;
    record.item = view->ItemOfTask(added);
    ASSERT_TRUE(view->Chart().GetItem(record));
    EXPECT_EQ(record.arrangement, 1);
    EXPECT_EQ(record.alignMode, 3);
    EXPECT_EQ(record.collate, 0);
    // The summary box T1 is of another kind than its sibling T4's: the
    // top task's children keep their own arrangement.
    EXPECT_EQ(Placement(4).arrangement, 0);
}

TEST_F(NetworkEditTest, AMovedBoxTakesTheOffsetTheHintGives)
{
    const auto fieldsOf4 = [&] {
        LumTreeItem fields;
        fields.mask = LTIF::SIBLINGOFFSET | LTIF::LEVELOFFSET | LTIF::ALIGNMODE;
        fields.item = NetItem(4);
        view->Chart().GetItem(fields);
        return fields;
    };
    const int alignBefore = fieldsOf4().alignMode;
    const int levelBefore = fieldsOf4().levelOffset;
    struct Row
    {
        const char* name;
        BoxOffsetAxis axis;
        int value;
        int siblingOffset;
        int levelOffset;
        int alignMode;
    };
    // The rows build on each other, all on T4: the sibling offset of 90 from the first row has to
    // survive the two changes of the level offset. A level offset other than 0 makes the box
    // independent, and 0 ties it to the nearest box again.
    const Row rows[] = {
        {"sibling offset", BoxOffsetAxis::Sibling, 90, 90, levelBefore, alignBefore},
        {"level offset frees the box", BoxOffsetAxis::Level, 120, 90, 120, LTAM::INDEPENDENT},
        {"no level offset", BoxOffsetAxis::Level, 0, 90, 0, LTAM::BOXNEAREST},
    };
    // T1 is current at first, so the check that T4 is current shows that the hint moved it there.
    MakeCurrent(1);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        document.SetModifiedFlag(false);
        CViewUpdateHint record(Hint::BoxMoved, static_cast<int>(TestKey(4).Value()));
        record.SetMovedAxis(row.axis);
        record.m_value = row.value;
        // No view is named as the sender, so the open view is among those told.
        document.UpdateAllViews(nullptr, Hint::BoxMoved, &record);
        EXPECT_EQ(view->GetCurrentItem(), NetItem(4));
        const LumTreeItem fields = fieldsOf4();
        EXPECT_EQ(fields.siblingOffset, row.siblingOffset);
        EXPECT_EQ(fields.levelOffset, row.levelOffset);
        EXPECT_EQ(fields.alignMode, row.alignMode);
        EXPECT_TRUE(document.IsModified());
    }
}

TEST_F(NetworkEditTest, FindNextGoToAndTheSelectCommandsMoveTheCurrentBox)
{
    MakeCurrent(1);
    // The lower-case text still finds "T3": these settings do not ask for matching case.
    FindSettings() = SFindSettings{QStringLiteral("t3"), false, false, true};
    ASSERT_TRUE(view->OnCmdMsg(ChartCmd::FindNext));
    EXPECT_EQ(CurrentId(), 3);
    FindSettings().text = QStringLiteral("nowhere");
    ASSERT_TRUE(view->OnCmdMsg(ChartCmd::FindNext));
    EXPECT_EQ(CurrentId(), 3) << "no other match leaves the current box";
    // The settings are shared by the whole program, so they are put back for the tests that run
    // later.
    FindSettings() = SFindSettings{};

    {
        const CGoToAnswer goTo([](QString& text) {
            text = QStringLiteral("4");
            return true;
        });
        ASSERT_TRUE(view->OnCmdMsg(ChartCmd::GoTo));
    }
    EXPECT_EQ(CurrentId(), 4);

    MakeCurrent(1);
    ASSERT_TRUE(view->OnCmdMsg(ChartCmd::SelectSubtasks));
    // T1 itself is not in the list: the command selects the tasks below the current one.
    EXPECT_EQ(view->SelectedTasks(), (std::vector<int>{2, 3}));
}

TEST_F(NetworkEditTest, GoToTakesOnlyDigitsAsAnIdAndAnythingElseAsAVokCode)
{
    CProjectData& project = document.GetProject();
    // T3 gets a code that begins with a digit and T2 one that begins with T4's id, so reading just
    // the leading digits would go to the wrong task in both cases.
    project.GetTask(project.FindTaskIndex(TestKey(3)))->SetText(FieldId::Vok, QStringLiteral("1.2"));
    project.GetTask(project.FindTaskIndex(TestKey(2)))->SetText(FieldId::Vok, QStringLiteral("4x"));
    const struct
    {
        const char* text;
        bool found;
        int id; // current afterwards
    } cases[] = {
        {"4", true, 4},  {"1.2", true, 3}, // an outline code, not ID 1
        {"4x", true, 2},                   // not ID 4
        {"9", false, 1}, {"1.3", false, 1},
        {"", false, 1}, // nothing typed goes nowhere, not to a task without a code
    };
    for (const auto& c : cases) {
        // Each case begins at T1, so an id of 1 afterwards means that the current box has not
        // moved.
        MakeCurrent(1);
        EXPECT_EQ(view->GoTo(QString::fromUtf8(c.text)), c.found) << c.text;
        EXPECT_EQ(CurrentId(), c.id) << c.text;
    }
}

// The Planning Wizard answering "delete it but keep its subtasks".
class CKeepSubtasksAnswer : public CPlanningWizard
{
public:
    SummaryDeletion AskDeleteSummary(const QString& taskName) override
    {
        asked.append(taskName);
        return SummaryDeletion::KeepSubtasks;
    }
    QStringList asked;

private:
    CServiceScope<CPlanningWizard> m_installed{SetPlanningWizard, this}; // in force while this lives
};

TEST_F(NetworkEditTest, DeletingASummaryBoxAsksThePlanningWizard)
{
    const CKeepSubtasksAnswer wizard;
    MakeCurrent(1);
    ASSERT_TRUE(view->OnCmdMsg(ChartCmd::Delete));
    EXPECT_EQ(wizard.asked, QStringList{QStringLiteral("T1")});
    const CProjectData& project = document.GetProject();
    // The deleted summary has no row any more, while its subtasks keep rows greater than 0, the
    // row of the top task.
    EXPECT_LT(project.FindTaskIndex(TestKey(1)), 0);
    EXPECT_GT(project.FindTaskIndex(TestKey(2)), 0) << "the subtasks stay";
    EXPECT_GT(project.FindTaskIndex(TestKey(3)), 0);
}

TEST_F(NetworkEditTest, TypingIntoABoxEditsItsFieldsAndARefusedValueStaysToBeMended)
{
    MakeCurrent(2);
    // A typed character starts the entry with it; Enter in the field stores the text.
    Key(Qt::Key_D, QStringLiteral("D"));
    EXPECT_EQ(entry.began, U'D');
    CCmdUI ui(ChartCmd::EntryOk);
    // Asking for the command's state also brings the entry field's tool tip up to date, which is
    // what the next line looks at.
    view->OnUpdateCmdUI(ui);
    EXPECT_EQ(entry.toolTip, QStringLiteral("Edit Field (Name)"));
    // Stands in for what the user types; the command then stores the text in the current field of
    // the current box.
    entry.text = QStringLiteral("Design");
    ASSERT_TRUE(view->OnCmdMsg(ChartCmd::EntryOk));
    EXPECT_EQ(document.GetProject().GetTask(2)->GetText(FieldId::Name), QStringLiteral("Design"));
    document.GetHistory().Undo();
    EXPECT_EQ(document.GetProject().GetTask(2)->GetText(FieldId::Name), QStringLiteral("T2"));

    // Tab moves to the box's next field; a value that field refuses is
    // answered with its message and stays in the field, the task unchanged.
    CGridStyle& grid = view->CurrentStyle().Grid(CBoxChartViewStyle::TaskKind);
    ASSERT_TRUE(grid.InsertRow(0, false));
    grid.GetCell(1)->SetValue(CCellStyle::Field, FieldId::Duration);
    view->CurrentStyle().ResolveBoxFields(CBoxChartViewStyle::TaskKind);
    Send(Hint::Rebuild);
    MakeCurrent(2);
    Key(Qt::Key_Tab);
    EXPECT_EQ(view->CurrentFieldId(), FieldId::Duration);
    // The value as the chart shows it, taken before the refused entry, to compare with afterwards.
    const QString shown = document.GetProject().FormatTaskFieldAt(2, view->CurrentFieldId(), 0);
    entry.text = QStringLiteral("not a value");
    const int selected = entry.selected;
    ASSERT_TRUE(view->OnCmdMsg(ChartCmd::EntryOk));
    // After a refusal the field's text is selected once more, so that typing replaces it.
    EXPECT_EQ(entry.selected, selected + 1);
    // The local command state hides the fixture's member of the same name, hence the explicit
    // access.
    ASSERT_FALSE(this->ui.messages.empty());
    EXPECT_EQ(document.GetProject().FormatTaskFieldAt(2, view->CurrentFieldId(), 0), shown);
}

} // namespace

namespace {

// A right-button drag of one box onto another through the window: the Drop
// menu offers what the drop rules allow, and does what it is told.
TEST_F(NetworkViewTest, TheRightButtonsDropMenuMovesCopiesOrCopiesTheBoxFormat)
{
    BuildLinked({1, 1, 1}, {{1, 2}});
    const auto view = OpenNetwork();
    view->show();
    const CLumTreeCtrl& chart = view->Chart();
    const auto rightDrag = [&](int from, const QPoint& to) {
        DragWith(*view, Qt::RightButton, Body(*view, from).center(), to);
    };
    // Each entry offered is a command and whether it can be chosen.
    std::vector<std::pair<int, bool>> offered;
    int answer = ChartCmd::DropCancel;
    // The answer is held by reference, so the test can change it between drags without installing
    // another menu.
    CProjectNetworkView::DropMenu menu = [&](const std::vector<std::pair<int, bool>>& entries,
                                             const QPoint&) {
        offered = entries;
        return answer;
    };
    // The scope keeps the address of the menu, which is declared before it and so outlives it.
    CServiceScope<CProjectNetworkView::DropMenu> menuAnswer(CProjectNetworkView::SetDropMenu, &menu);
    CProjectData& project = document.GetProject();
    const int steps = document.GetHistory().GetCount();

    // Onto another box: move, copy and the box format are all offered; Cancel changes nothing.
    rightDrag(3, Body(*view, 2).center());
    // The entries are compared in order, so a change to the order of the menu fails here as well.
    const std::vector<std::pair<int, bool>> all = {{ChartCmd::DropFirst, true},
                                                   {ChartCmd::DropFirst + 3, true},
                                                   {ChartCmd::DropCopyFormat, true},
                                                   {ChartCmd::DropCancel, true}};
    EXPECT_EQ(offered, all);
    EXPECT_EQ(document.GetHistory().GetCount(), steps);

    // Copy Here as Box Format Only: T2 takes T3's border, one undoable step.
    CBorderStyle border;
    ASSERT_TRUE(border.ReadFromItem(view->ItemOfTask(project.FindTaskIndex(TestKey(3))), chart));
    // The colour is written to T3's item directly and leaves no step in the history, so the only
    // step named below is the copying of the format.
    border.SetValue(CBorderStyle::BkColor, 0xCCFFCC);
    ASSERT_TRUE(border.ApplyToItem(view->ItemOfTask(project.FindTaskIndex(TestKey(3))), chart));
    answer = ChartCmd::DropCopyFormat;
    rightDrag(3, Body(*view, 2).center());
    CBorderStyle copied;
    ASSERT_TRUE(copied.ReadFromItem(view->ItemOfTask(project.FindTaskIndex(TestKey(2))), chart));
    EXPECT_EQ(copied.Value(CBorderStyle::BkColor), 0xCCFFCC);
    QString undo;
    document.GetHistory().GetUndoText(undo);
    EXPECT_EQ(undo, QStringLiteral("Undo Copy Box Format"));

    // Copy Here: a new task T3 whose box stands where it was dropped; Undo takes it away.
    answer = ChartCmd::DropFirst + 3;
    const int tasks = project.GetTaskCount();
    const QRect second = Body(*view, 2);
    // Dropped one box width to the right of T2, off the boxes, where the copy gets a place of its
    // own.
    rightDrag(3, QPoint(second.right() + second.width(), second.center().y()));
    EXPECT_EQ(project.GetTaskCount(), tasks + 1);
    document.GetHistory().Undo();
    EXPECT_EQ(project.GetTaskCount(), tasks);

    // Two boxes dragged (a press on a selected box keeps the selection): no
    // box format to copy.
    view->Chart().SelectItem(view->ItemOfTask(project.FindTaskIndex(TestKey(1))), true);
    view->Chart().SelectItem(view->ItemOfTask(project.FindTaskIndex(TestKey(3))), true);
    answer = ChartCmd::DropCancel;
    rightDrag(3, Body(*view, 2).center());
    ASSERT_EQ(offered.size(), 4u);
    // The third entry is the box format. It stays in the menu but cannot be chosen, since two
    // boxes have no single format to give.
    EXPECT_FALSE(offered[2].second);
}

} // namespace

namespace {

TEST_F(NetworkEditTest, TheContextMenuFollowsThePlaceItIsOpenedAt)
{
    MakeCurrent(2);
    const auto centreOf = [&](int id) {
        LumTreePoint point{Body(*view, id).center().x(), Body(*view, id).center().y()};
        view->Chart().ChartToClient(point);
        return QPoint(point.x, point.y);
    };
    const QStringList task = {"&Insert Task",           "Insert &Row", "Insert &Column", "", "&Paste", "",
                              "Custom &Box Settings..."};
    const QStringList chart = {"&Format Chart...", "", "Insert &Row", "Insert &Column", "&Delete Row",
                               "Delete Col&umn",   "", "Select &All", "&Zoom"};
    EXPECT_EQ(view->ContextMenuTexts(centreOf(2), false), task);
    EXPECT_EQ(view->ContextMenuTexts(QPoint(), true), task) << "the keyboard's menu is the current box's";
    EXPECT_TRUE(view->ContextMenuTexts(centreOf(4), false).isEmpty()) << "another box has none";
    // A point close to the window's corner, off the boxes, gives the menu of the chart as a whole.
    EXPECT_EQ(view->ContextMenuTexts(QPoint(2, 2), false), chart);

    // Without a context point there is no row to delete.
    EXPECT_FALSE(Enabled(ChartCmd::DeleteRow));
    EXPECT_TRUE(Enabled(ChartCmd::InsertRow)) << "at the current box";

    // A plan of the top task alone, not shown: only a first task to insert.
    BuildProject({});
    Send(Hint::Rebuild);
    // With the top task hidden no box is left, so the menu has just the one entry that can start a
    // plan.
    view->Chart().SetShowRoot(false);
    EXPECT_EQ(view->ContextMenuTexts(QPoint(2, 2), false), QStringList{"&Insert Task"});
}

// An entry field with a value being typed, counting what it is asked.
class CTypingEntryField : public CTypedEntryField
{
public:
    bool IsBeingTypedInto() const override { return true; }
    bool HasSelectedText() const override { return true; }
    void Cut() override { asked << QStringLiteral("cut"); }
    void Copy() override { asked << QStringLiteral("copy"); }
    void Paste() override { asked << QStringLiteral("paste"); }
    QStringList asked;
};

// While a value is typed, Copy, Cut and Paste act on the typed text: no
// task leaves or arrives.
TEST_F(NetworkEditTest, TheClipboardCommandsGoToTheTypedValue)
{
    MakeCurrent(4);
    CTypingEntryField typing;
    // This scope replaces the entry field that the fixture installed, until the end of the test.
    const CServiceScope typingScope(SetEntryField, &typing);
    const int tasks = document.GetProject().GetTaskCount();
    EXPECT_TRUE(Enabled(ChartCmd::Copy)) << "the typed text is selected";
    EXPECT_TRUE(Enabled(ChartCmd::Cut));
    // There is one paste for typed text, so Paste Before, which places tasks, ends up at the same
    // call of the entry field.
    for (const int command : {ChartCmd::Copy, ChartCmd::Cut, ChartCmd::PasteBefore})
        EXPECT_TRUE(view->OnCmdMsg(command)) << command;
    EXPECT_EQ(typing.asked, QStringList({"copy", "cut", "paste"}));
    // An unchanged number of tasks shows that neither the cut nor the paste touched the plan.
    EXPECT_EQ(document.GetProject().GetTaskCount(), tasks);
}

// A typed value the field refuses keeps the chart's commands from acting:
// the value stays to be mended first.
TEST_F(NetworkEditTest, ACommandWaitsForARefusedTypedValue)
{
    struct CRefusingEntryField : CTypedEntryField
    {
        // A false answer means that the typed value was refused. The view asks this before it
        // acts, and the count shows how often it did.
        bool CommitIfEditing() override
        {
            ++asked;
            return false;
        }
        int asked = 0;
    } refusing;
    MakeCurrent(4);
    // The lock is there to be lost: Layout Now would clear it, so a chart still locked shows that
    // the command did not run.
    view->CurrentStyle().SetLocked(true);
    const CServiceScope refusingScope(SetEntryField, &refusing);
    const int tasks = document.GetProject().GetTaskCount();
    EXPECT_TRUE(view->OnCmdMsg(ChartCmd::LayoutNow));
    EXPECT_TRUE(view->OnCmdMsg(ChartCmd::InsertAfter));
    EXPECT_TRUE(view->OnCmdMsg(ChartCmd::InsertRow));
    // Three commands, each asking once. They still answer true, since a command that is held back
    // has been handled.
    EXPECT_EQ(refusing.asked, 3);
    EXPECT_TRUE(view->CurrentStyle().IsLocked()) << "not laid out afresh";
    EXPECT_EQ(document.GetProject().GetTaskCount(), tasks);
    EXPECT_FALSE(document.GetHistory().CanUndo());
}

// A change of the plan remakes the boxes: a press from before it drags
// nothing (its item may be gone or stand for another box).
TEST_F(NetworkEditTest, AChangeOfThePlanForgetsThePressedBox)
{
    view->Chart().ClearSelection();
    // Pressed without a selection, so the tasks that would be dragged come from the pressed box
    // alone.
    view->PressBox(NetItem(4), QPoint());
    ASSERT_FALSE(view->BoxDragTasks().empty());
    Send(Hint::Rebuild);
    EXPECT_TRUE(view->BoxDragTasks().empty());
    view->PressBox(NetItem(4), QPoint());
    // This hint asks for a count and leaves the boxes as they are, so the press has to survive it.
    Send(Hint::CountTasks);
    EXPECT_FALSE(view->BoxDragTasks().empty()) << "a query changes nothing";
}

// Insert Task needs no current box: on a chart of the top task alone it
// makes the first task below the top one, as the chart's only menu offers.
TEST_F(NetworkEditTest, InsertTaskMakesTheFirstTaskOfAnEmptyChart)
{
    BuildProject({});
    Send(Hint::Rebuild);
    view->Chart().SetShowRoot(false);
    ASSERT_EQ(view->GetCurrentItem(), 0u);
    ASSERT_TRUE(Enabled(ChartCmd::InsertAfter));
    ASSERT_TRUE(view->OnCmdMsg(ChartCmd::InsertAfter));
    const CProjectData& project = document.GetProject();
    // The top task and the new one, which therefore stands in row 1.
    ASSERT_EQ(project.GetTaskCount(), 2);
    EXPECT_EQ(project.FindParentIndex(1), 0) << "below the top task";
    EXPECT_NE(view->ItemOfTask(1), 0u) << "with its box";
}

// The Custom Box Settings dialog, answering with the given border colour.
class CNetworkBoxAnswer : public ICustomBoxDialog
{
public:
    explicit CNetworkBoxAnswer(LtColor colour) : m_colour(colour) {}
    bool Edit(SCustomBoxSettings& settings) override
    {
        // Just the colour is changed; the remaining settings go back as they came from the box.
        settings.border.color = m_colour;
        return true;
    }

private:
    LtColor m_colour;
    CServiceScope<ICustomBoxDialog> m_installed{SetCustomBoxDialog, this}; // in force while this lives
};

TEST_F(NetworkEditTest, CustomBoxSettingsGiveTheBoxesTheirBorderAsOneStep)
{
    MakeCurrent(2);
    // The stand-in dialog says it is not there and changes nothing.
    const int steps = document.GetHistory().GetCount();
    ASSERT_TRUE(view->OnCmdMsg(ChartCmd::CustomBoxSettings));
    EXPECT_EQ(document.GetHistory().GetCount(), steps);
    ASSERT_FALSE(this->ui.messages.empty());

    CBorderStyle border;
    ASSERT_TRUE(border.ReadFromItem(NetItem(2), view->Chart()));
    // The colour is read as the dialog would see it, through the border preset, and is compared
    // again after Undo.
    const LtColor before = GetBorderPreset(border).color;
    {
        // The dialog is in force inside this block alone, while the command runs.
        const CNetworkBoxAnswer dialog(0x0000FF);
        ASSERT_TRUE(view->OnCmdMsg(ChartCmd::CustomBoxSettings));
    }
    // The border holds values read earlier and does not follow the item, so it is read again after
    // each change.
    ASSERT_TRUE(border.ReadFromItem(NetItem(2), view->Chart()));
    EXPECT_EQ(GetBorderPreset(border).color, 0x0000FFu);
    QString undo;
    document.GetHistory().GetUndoText(undo);
    EXPECT_EQ(undo, QStringLiteral("Undo Custom Box Settings"));
    document.GetHistory().Undo();
    ASSERT_TRUE(border.ReadFromItem(NetItem(2), view->Chart()));
    EXPECT_EQ(GetBorderPreset(border).color, before);
}

} // namespace

namespace {

// The rubber band through the window: around boxes it selects them; over
// empty space it makes a task.
// Tasks of another chart dragged over the boxes: the box under the mouse
// is framed with a triangle on the side where they would go (its top third
// before it, the middle as subtasks, the bottom third after it), and the
// drop puts them there.
TEST_F(NetworkViewTest, TasksFromAnotherChartAreMarkedWhereTheyWouldGoAndDroppedThere)
{
    BuildLinked({1, 1, 1}, {{1, 2}, {2, 3}});
    const auto view = OpenNetwork();
    view->show();
    CProjectData& project = document.GetProject();
    // T1 is current, so a mark on T2 must come from the position of the mouse and not from the
    // current box.
    view->Chart().SetCurrent(view->ItemOfTask(project.FindTaskIndex(TestKey(1))));
    const std::unique_ptr<QMimeData> dragged = ForeignTaskData(QStringLiteral("Survey"));
    ASSERT_TRUE(MimeOffers(dragged.get(), EClipboardFormat::TaskData));
    const QMimeData& data = *dragged;

    QWidget* viewport = view->ChartWindow()->viewport();
    // Turns the two corners of the body into window coordinates, where the drag events take place.
    const auto clientBox = [&](int id) {
        const QRect body = Body(*view, id);
        LumTreePoint topLeft{body.left(), body.top()};
        LumTreePoint bottomRight{body.right(), body.bottom()};
        view->Chart().ChartToClient(topLeft);
        view->Chart().ChartToClient(bottomRight);
        return QRect(QPoint(topLeft.x, topLeft.y), QPoint(bottomRight.x, bottomRight.y));
    };
    const QRect second = clientBox(2);
    const auto dragTo = [&](const QPoint& at, Qt::KeyboardModifiers keys) {
        // Entering makes the chart the drag's target; the move over it answers.
        QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, keys);
        QApplication::sendEvent(viewport, &enter);
        QDragMoveEvent move(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, keys);
        QApplication::sendEvent(viewport, &move);
        // A move that was not accepted counts as refused, whatever action the event still carries.
        return move.isAccepted() ? move.dropAction() : Qt::IgnoreAction;
    };
    // The heights lie an eighth of the box inside its edges: in a box 40 high that is 5 below the
    // top, well within the first third.
    const struct
    {
        const char* name;
        int y;
        Qt::KeyboardModifiers keys;
        int sides;
        Qt::DropAction effect;
    } cases[] = {
        {"top third: before", second.top() + second.height() / 8, Qt::NoModifier,
         WbsEdit::SideMark(LtSide::Top), Qt::MoveAction},
        {"middle: as subtasks", second.center().y(), Qt::NoModifier, WbsEdit::SideMark(LtSide::Right),
         Qt::MoveAction},
        {"bottom third with Ctrl: after, copied", second.bottom() - second.height() / 8, Qt::ControlModifier,
         WbsEdit::SideMark(LtSide::Bottom), Qt::CopyAction},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(dragTo(QPoint(second.center().x(), test.y), test.keys), test.effect);
        EXPECT_EQ(view->GetHotItem(), view->ItemOfTask(project.FindTaskIndex(TestKey(2))));
        EXPECT_EQ(view->GetHotPart(), test.sides);
    }
    // The mark from the last case has to go as soon as the mouse is over no box.
    EXPECT_EQ(dragTo(QPoint(viewport->width() - 3, viewport->height() - 3), Qt::NoModifier), Qt::IgnoreAction)
        << "no box there";
    EXPECT_EQ(view->GetHotItem(), 0u);

    // The screen shows the mark: a red triangle above the box's frame.
    dragTo(QPoint(second.center().x(), second.top() + 1), Qt::NoModifier);
    const QImage shot = viewport->grab().toImage();
    int red = 0;
    // A patch 7 wide and 6 high above the middle of the box, beyond the gap between box and mark.
    // Of its 42 pixels more than 4 must be red, which leaves room for the triangle's slanted
    // sides. Pixels outside the picture are skipped before they are read.
    for (int y = second.top() - kMarkGapForTests - 7; y <= second.top() - kMarkGapForTests - 2; ++y)
        for (int x = second.center().x() - 3; x <= second.center().x() + 3; ++x)
            if (x >= 0 && y >= 0 && x < shot.width() && y < shot.height()) {
                const QRgb pixel = shot.pixel(x, y);
                red += int(qRed(pixel) > 200 && qGreen(pixel) < 80 && qBlue(pixel) < 80);
            }
    EXPECT_GT(red, 4);

    // Dropped on the bottom third of T2 they come right after it.
    const QPoint after(second.center().x(), second.bottom() - second.height() / 8);
    // Offered both copy and move without Ctrl, the chart takes the move.
    QDropEvent drop(after, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &drop);
    EXPECT_EQ(drop.dropAction(), Qt::MoveAction) << "taken: the source may let them go";
    QStringList names;
    for (int i = 1; i < project.GetTaskCount(); ++i)
        names.append(project.GetTask(i)->GetText(FieldId::Name));
    EXPECT_EQ(names, QStringList({"T1", "T2", "Survey", "T3"}));
    EXPECT_EQ(view->GetHotItem(), 0u) << "the mark goes with the drop";
}

// New regional formats rename groups made of dates: such a chart is laid
// out afresh (its positions unlocked); any other keeps its cells.
TEST_F(NetworkViewTest, NewRegionalFormatsLayOutAChartGroupedByDatesAfresh)
{
    // The same hint goes to two charts that differ only in the field they are grouped by.
    const struct
    {
        const char* name;
        int field;
        bool lockedAfter;
    } cases[] = {
        {"grouped by Start", FieldId::Start, false},
        {"grouped by Name", FieldId::Name, true},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        BuildLinked({1, 1}, {{1, 2}});
        auto& style = static_cast<CNetworkViewStyle&>(
            *document.GetViewList().FindViewByName(QStringLiteral("Network")));
        style.Groups().SetValue(CGroupStyle::Show, 1);
        style.Groups().SetValue(CGroupStyle::GroupBy, CGroupStyle::ByFields);
        style.Groups().SetValue(CGroupStyle::Field0, test.field);
        const auto view = OpenNetwork();
        // Locked after the view has opened, so the layout made on opening cannot affect the flag.
        style.SetLocked(true);
        Send(Hint::ResourcesChanged);
        EXPECT_EQ(style.IsLocked(), test.lockedAfter);
        // T2 still has its item in both cases, whether the chart was laid out afresh or kept.
        EXPECT_NE(view->ItemOfTask(document.GetProject().FindTaskIndex(TestKey(2))), 0u);
    }
}

// Other time bands divide the chart anew: a locked chart is laid out afresh
// when its timescale is hidden, and its boxes leave the bands' columns.
TEST_F(NetworkViewTest, HidingTheTimescaleLaysALockedChartOutAfresh)
{
    BuildLinked({1, 1}, {{1, 2}});
    auto& style =
        static_cast<CNetworkViewStyle&>(*document.GetViewList().FindViewByName(QStringLiteral("Network")));
    style.Timeband().SetValue(CTimebandStyle::Show, 1);
    style.Timeband().SetValue(CTimebandStyle::Units, CTimebandStyle::Days);
    style.Timeband().SetValue(CTimebandStyle::Count, 1);
    style.Timeband().SetValue(CTimebandStyle::Field, FieldId::Start);
    const auto view = OpenNetwork();
    ASSERT_TRUE(view->HasBands());
    // The lock is set by hand so that losing it shows the new layout.
    style.SetLocked(true);
    // The bands are visible here, so the toggle hides them.
    ASSERT_TRUE(view->ToggleBands(true));
    EXPECT_FALSE(style.IsLocked());
    EXPECT_FALSE(view->HasBands());
    EXPECT_LT(Body(*view, 1).right(), Body(*view, 2).left()) << "still in link order";
}

// A link whose plan has gained a task the chart does not show yet.
class CGrownPlanLink : public CFakeDocumentLink
{
public:
    bool IsOutOfDate(const CProjectData&) override { return true; }
    // Adds T3 as row 3, behind the two tasks of the plan. It would add it again on a second call,
    // which is why the test checks that there was just one.
    bool FetchProjectInfo(CProjectData& project) override
    {
        ++fetches;
        project.AddTask(3, TestKey(3), 1);
        return true;
    }
    int fetches = 0;
};

TEST_F(NetworkViewTest, ShowAllCatchesALinkedChartUpWithItsPlan)
{
    BuildLinked({1, 1}, {{1, 2}});
    CGrownPlanLink link;
    const CServiceScope installed(SetDocumentLink, &link);
    CProjectData& project = document.GetProject();
    // The path is never opened: the installed link answers in its place. It makes the chart count
    // as linked.
    project.SetLinkPath(QStringLiteral("C:\\plans\\Bridge.mpp"));
    project.SetLinkActive(true);
    const auto view = OpenNetwork();
    ASSERT_TRUE(view->OnCmdMsg(ChartCmd::ShowAllSubtasks));
    // The link always says that it is out of date, so one fetch shows that the command asks once
    // and does not go on until the plan is up to date.
    EXPECT_EQ(link.fetches, 1);
    EXPECT_NE(view->ItemOfTask(project.FindTaskIndex(TestKey(3))), 0u) << "the plan's new task has its box";
}

TEST_F(NetworkViewTest, ALinkedChartAsksForAResyncWhenItsWindowComesForward)
{
    BuildLinked({1, 1}, {{1, 2}});
    document.GetProject().SetLinkPath(QStringLiteral("C:\\plans\\Bridge.mpp"));
    ASSERT_TRUE(document.IsLinked());
    CResyncCountingFrame frame;
    auto* child = new CMDIChildWnd;
    frame.AddChildFrame(child);
    auto* view = new CProjectNetworkView;
    view->resize(900, 600);
    view->AttachDocument(&document);
    child->SetView(view);
    view->OnInitialUpdate();
    // Opening the windows may already have posted a request; it is run off and the count set to 0,
    // so what is counted afterwards comes from the activation alone.
    QCoreApplication::processEvents();
    frame.resyncs = 0;

    const LumTreeHandle second = view->ItemOfTask(document.GetProject().FindTaskIndex(TestKey(2)));
    view->Chart().SetCurrent(second);
    // The view is first deactivated, so that the next call is a real change to active.
    view->OnActivateView(false);
    view->OnActivateView(true);
    EXPECT_EQ(view->GetCurrentItem(), second) << "the current box stays current";
    EXPECT_EQ(frame.resyncs, 0) << "posted, not run at once";
    // The request waits in the event queue until this point and must then have run exactly once.
    QCoreApplication::processEvents();
    EXPECT_EQ(frame.resyncs, 1);

    ExpectNoResyncInsideAnUpdateNorUnlinked(*view, document, frame);
}

TEST_F(NetworkViewTest, TheRubberBandSelectsTheBoxesInsideOrMakesATaskOverEmptySpace)
{
    BuildLinked({1, 1, 1}, {{1, 2}});
    const auto view = OpenNetwork();
    view->show();
    const auto band = [&view](const QPoint& from, const QPoint& to) {
        DragWith(*view, Qt::LeftButton, from, to);
    };
    const QRect first = Body(*view, 1);
    const QRect second = Body(*view, 2);
    const int gap = second.left() - first.right();
    // The band starts and ends in the space beside the boxes, so there has to be some.
    ASSERT_GT(gap, 0);

    // Around T1 and T2 (T3 stands in the row below, outside the band).
    band(QPoint(second.right() + gap / 2, second.bottom() + 2),
         QPoint(first.left() - gap / 2, first.top() - 4));
    std::vector<int> selected = view->SelectedTasks();
    EXPECT_EQ(selected, (std::vector<int>{1, 2}));

    // Over empty space right of T2: a new task, one undoable step.
    CProjectData& project = document.GetProject();
    const int count = project.GetTaskCount();
    // The band starts a whole gap to the right of T2 and is three box widths wide, so it touches
    // no box.
    const QPoint from(second.right() + gap, second.top() - second.height());
    const QPoint to(second.right() + gap + 3 * second.width(), second.bottom() + second.height());
    band(from, to);
    ASSERT_EQ(project.GetTaskCount(), count + 1);
    // The count taken before the band is also the row of the task added last.
    EXPECT_NE(view->ItemOfTask(count), 0u) << "the new task has its box";
    document.GetHistory().Undo();
    EXPECT_EQ(project.GetTaskCount(), count);
}

} // namespace

namespace {

// Walks along the top and bottom edges of a frame and counts red places, up to two per column.
// Each edge is looked for in two neighbouring pixel rows, since rounding may shift it by one. The
// upright sides are not counted, and points outside the picture count as not red.
int RedPixelsOnFrame(const QImage& image, const QRect& frame)
{
    int count = 0;
    const auto red = [&image](int x, int y) {
        if (x < 0 || y < 0 || x >= image.width() || y >= image.height())
            return false;
        const QRgb pixel = image.pixel(x, y);
        return qRed(pixel) > 200 && qGreen(pixel) < 80 && qBlue(pixel) < 80;
    };
    for (int x = frame.left(); x <= frame.right(); ++x)
        count += int(red(x, frame.top()) || red(x, frame.top() + 1)) +
                 int(red(x, frame.bottom()) || red(x, frame.bottom() - 1));
    return count;
}

// A box dragged over another: the screenshot shows the dragged box's frame
// moved with the mouse and the box under it framed red.
TEST_F(NetworkViewTest, ADraggedBoxsFrameFollowsTheMouseOverTheMarkedTarget)
{
    BuildLinked({1, 1, 1}, {{1, 2}});
    const auto view = OpenNetwork(500, 300);
    view->Chart().SetZoom(LTZM::FIXED, 200);
    view->show();
    const CLumTreeCtrl& chart = view->Chart();
    const CProjectData& project = document.GetProject();
    const LumTreeHandle dragged = view->ItemOfTask(project.FindTaskIndex(TestKey(3)));
    const LumTreeHandle target = view->ItemOfTask(project.FindTaskIndex(TestKey(2)));
    LumTreeRect from;
    LumTreeRect over;
    ASSERT_TRUE(chart.GetPartRect(dragged, LTPART::BOX, from));
    ASSERT_TRUE(chart.GetPartRect(target, LTPART::OUTER, over));
    const QRect start = QRect(QPoint(from.left, from.top), QPoint(from.right - 1, from.bottom - 1));
    const QRect marked = QRect(QPoint(over.left, over.top), QPoint(over.right - 1, over.bottom - 1));
    view->PressBox(dragged, start.center());
    // A quarter of the box to the right of its centre, so the mouse is clearly over the target
    // while the frame it drags differs in place from the target's own.
    const QPoint to = marked.center() + QPoint(marked.width() / 4, 0);
    view->TrackBoxDrag(to);
    EXPECT_EQ(view->GetHotItem(), target);

    const QImage shot =
        view->ChartWindow()->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    shot.save(QStringLiteral("network-view-drag.png"));
    // The box was pressed at its centre, so its frame moves by the same distance as the mouse.
    const QRect moved = start.translated(to - start.center());
    // A dashed line is red in part of its columns only, so the limit is low: for a frame 100 wide,
    // 50 out of a possible 200.
    EXPECT_GT(RedPixelsOnFrame(shot, moved), moved.width() / 2) << "the dashed frame where the mouse is";
    const QRect frame = marked.adjusted(-4, -4, 4, 4);
    // The target's frame stands 4 pixels outside the box and is unbroken, so more than half of the
    // possible count is asked for.
    EXPECT_GT(RedPixelsOnFrame(shot, frame), frame.width()) << "the target framed red";
    EXPECT_EQ(RedPixelsOnFrame(shot, start), 0) << "nothing red left where it was";
}

} // namespace

namespace {

TEST_F(NetworkEditTest, ArrowKeysGoToTheNearestBoxAndWithShiftAlongTheOutline)
{
    MakeCurrent(2);
    const int start = CurrentId();
    Key(Qt::Key_Down);
    EXPECT_EQ(CurrentId(), 3) << "T3 stands below T2";
    Key(Qt::Key_Up);
    EXPECT_EQ(CurrentId(), start);
    // With Shift the same key follows the outline: it goes to the summary task, not to the nearest
    // box above.
    Key(Qt::Key_Up, {}, Qt::ShiftModifier);
    EXPECT_EQ(CurrentId(), 1) << "T2's summary task";
    Key(Qt::Key_Right);
    EXPECT_EQ(CurrentId(), 4) << "T4 follows T1";
}

} // namespace

namespace {

TEST_F(NetworkEditTest, TheCursorSaysABoxsEdgeMovesItAndItsInsideLinksIt)
{
    LumTreeRect box;
    ASSERT_TRUE(view->Chart().GetPartRect(NetItem(2), LTPART::BOX, box));
    // One pixel inside the left border still counts as the edge, where the box can be taken and
    // moved.
    const QPoint edge(box.left + 1, (box.top + box.bottom) / 2);
    const QPoint inside((box.left + box.right) / 2, (box.top + box.bottom) / 2);
    EXPECT_EQ(view->ResizeModeAt(edge), WbsEdit::BoxResize::AnyWay);
    EXPECT_EQ(view->CursorAt(edge).shape(), Qt::SizeAllCursor);
    EXPECT_EQ(view->CursorAt(inside).shape(), Qt::OpenHandCursor);
    // Far outside the box the ordinary arrow returns, so neither moving nor linking is promised
    // there.
    EXPECT_EQ(view->CursorAt(QPoint(box.right + 200, box.bottom + 200)).shape(), Qt::ArrowCursor);
}

} // namespace
