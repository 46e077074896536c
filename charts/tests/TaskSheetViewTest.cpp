/*
 * Drives the task sheet from its row map up to drag and drop. The row map and drop rights are
 * checked on bare projects; the fixture tests fill the document's project, open a view on it, send
 * it edits, commands, mouse input or update hints, and read back the grid, the project and the
 * undo history. A task added straight to the project reaches an open view's rows through a
 * rebuilding hint. The entry field, the drag loop and the new-task sheet are replaced by test
 * services in force for a scope, so those steps run without a user.
 */
#include "charts/lumtreeview/ChartCommands.h"
#include "charts/print/PrintPreview.h"
#include "charts/sheet/ProjectTaskSheetView.h"
#include "charts/sheet/TaskSheetDrop.h"
#include "charts/sheet/ViewEntryBar.h"
#include "charts/tests/ActivationTestSupport.h"
#include "charts/tests/ChartViewTestSupport.h"
#include "document/ClipboardSource.h"
#include "document/EntryField.h"
#include "document/TaskInfoService.h"
#include "grid/tests/GridTestSupport.h"
#include "model/project/ProjectData.h"
#include "platform/CmdTarget.h"
#include "platform/InstalledService.h"
#include "platform/StringTable.h"
#include "platform/gui/MDIChildWnd.h"
#include "platform/gui/MDIFrameWnd.h"
#include "platform/gui/PrintDevice.h"
#include "styles/TaskSheetViewStyle.h"
#include "styles/ViewList.h"
#include "styles/ViewStyle.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QPaintEvent>
#include <QPdfWriter>
#include <QPointer>
#include <QPrinter>
#include <QRegion>
#include <QTimer>

#include <algorithm>

#include <gtest/gtest.h>

namespace {

// ---------------------------------------------------------------- row map

struct SRowMapCase
{
    // Also the last part of the test's name in gtest, so it must be unique among the cases and
    // hold letters, digits or underscores alone.
    const char* name;
    std::vector<int> levels; // tasks 1..n (ID = index unless ids are given)
    std::vector<int> ids;    // IDs of tasks 1..n when they are not their indexes
    bool showSummary = false;
    bool blankRows = false;
    // With -1 no focus is set; 0 would already name the project summary task.
    int focus = -1;             // display index of the focus branch
    std::vector<int> collapsed; // display indexes
    std::vector<int> hidden;    // display indexes
    // The complement keeps the two kinds apart: a display index is 0 or more, while ~2, for the
    // missing ID 2, is -3.
    std::vector<int> expected;  // map values (~ID for blank rows)
};

class TaskSheetRowMapTest : public ::testing::TestWithParam<SRowMapCase>
{
};

// Builds the outline of the case, stores its focus, collapsed and hidden tasks in the project, and
// compares the whole map, so a wrong order fails as well as a wrong row.
TEST_P(TaskSheetRowMapTest, FollowsTheOutlineAndTheStoredViewState)
{
    const SRowMapCase& c = GetParam();
    CProjectData project;
    project.RemoveAllTasks();
    // The project summary task takes index 0 at level 0, which makes the first of the case's tasks
    // index 1.
    project.AddTask(0, CTaskKey(0), 0);
    for (std::size_t i = 0; i < c.levels.size(); ++i) {
        const int id = c.ids.empty() ? int(i) + 1 : c.ids[i];
        // Keys start at 100, apart from the small indexes and IDs. With IDs 1, 3 and 6 the second
        // task has index 2, ID 3 and key 101, so code that mixes the three up gives a wrong map.
        project.AddTask(id, CTaskKey(100u + std::uint32_t(i)), c.levels[i]);
    }
    if (c.focus >= 0)
        project.SetFocusTask(c.focus);
    // Collapsed and hidden tasks are stored by key, not by index, so the tasks must exist before
    // their indexes can be turned into keys.
    for (const int index : c.collapsed)
        project.CollapsedKeys().Append(project.GetTaskUID(index));
    for (const int index : c.hidden)
        project.HiddenKeys().Append(project.GetTaskUID(index));
    STaskSheetRowMap map;
    BuildTaskSheetRowMap(project, c.showSummary, c.blankRows, map);
    EXPECT_EQ(map.rows, c.expected);
    // Blank rows are left out of this count: the map {1, ~2, 2, ~4, ~5, 3} has six rows and three
    // task rows.
    EXPECT_EQ(map.taskRows,
              int(std::count_if(c.expected.begin(), c.expected.end(), [](int v) { return v >= 0; })));
}

// In the first focus case the branch starts at task 2 of level 2, takes in task 3 of level 3 and
// stops at task 4, which is back at level 2. Where a collapse and a hidden task meet, collapsing
// task 1 drops task 2, while hiding task 3 drops task 3 alone and leaves its subtask 4 in the map.
INSTANTIATE_TEST_SUITE_P(
    Cases, TaskSheetRowMapTest,
    ::testing::Values(
        SRowMapCase{"SummaryHidden", {1, 2, 2, 1}, {}, false, false, -1, {}, {}, {1, 2, 3, 4}},
        SRowMapCase{"SummaryShown", {1, 2, 2, 1}, {}, true, false, -1, {}, {}, {0, 1, 2, 3, 4}},
        SRowMapCase{"FocusBranchEndsAtItsLevel", {1, 2, 3, 2, 1}, {}, false, false, 2, {}, {}, {2, 3}},
        SRowMapCase{"FocusBranchEndsAtAShallowerTask", {1, 2, 3, 3, 1}, {}, false, false, 3, {}, {}, {3}},
        SRowMapCase{"Collapsed", {1, 2, 2, 1}, {}, false, false, -1, {1}, {}, {1, 4}},
        SRowMapCase{"HiddenLeavesOutOnlyItself", {1, 2, 2, 1}, {}, false, false, -1, {}, {1}, {2, 3, 4}},
        SRowMapCase{
            "HiddenAfterCollapsedKeepsItsSubtasks", {1, 2, 1, 2}, {}, false, false, -1, {1}, {3}, {1, 4}},
        SRowMapCase{
            "BlankRowsForMissingIds", {1, 1, 1}, {1, 3, 6}, false, true, -1, {}, {}, {1, ~2, 2, ~4, ~5, 3}},
        SRowMapCase{
            "NoBlankRowsWhileTasksAreHidden", {1, 1, 1}, {1, 3, 6}, false, true, -1, {}, {3}, {1, 2}}),
    [](const ::testing::TestParamInfo<SRowMapCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- the view

class TaskSheetViewTest : public ChartViewTest
{
protected:
    // Runs ahead of each test's body, so a default task sheet is already the document's current
    // view when a test changes that view's settings or opens the sheet.
    TaskSheetViewTest()
    {
        CViewStyle& sheet = document.GetViewList().AddDefaultTaskSheetView();
        document.GetViewList().SetCurrentViewName(sheet.GetName());
    }

    // Tasks T1..Tn at level 1, each one day long.
    void BuildFlat(int count) { BuildProject(std::vector<int>(std::size_t(count), 1)); }
    // Those tasks one day long each, each after the one before, calculated
    // from Monday 4 March 2024.
    void BuildChain(int count)
    {
        // The tasks are looked up by key below, as their place in the project is a matter of index
        // and the links are made by key. A link can be added once both its ends exist, which
        // BuildFlat has seen to.
        BuildFlat(count);
        CProjectData& project = document.GetProject();
        project.Summary().SetDate(FieldId::ProjectStart, COleDateTime(2024, 3, 4, 8, 0, 0));
        for (int id = 1; id <= count; ++id) {
            project.GetTask(project.FindTaskIndex(TestKey(id)))
                ->SetDuration(FieldId::Duration, CPackedDuration(480, DurationUnit::Days).Packed());
            if (id > 1)
                project.AddLink(TestKey(id - 1), TestKey(id), LinkType::FinishToStart, 0);
        }
        // Comes after the last duration and link, so that the first dates a test sees already
        // follow the whole chain.
        project.CalculateSchedule(false);
    }

    // Opens the sheet at a given size without showing it; tests that need paint events, mouse
    // positions or an editor show it themselves. The view refers to the fixture's document, so it
    // must go before the fixture does, as a local of the test body will.
    std::unique_ptr<CProjectTaskSheetView> OpenSheet(int width = 800, int height = 600,
                                                     bool fixedSizes = false)
    {
        auto view = std::make_unique<CProjectTaskSheetView>();
        view->resize(width, height);
        // The fixed measurer goes in before the first update, so the sizes worked out there no
        // longer depend on the machine's fonts.
        if (fixedSizes)
            view->Grid()->SetTextMeasurer(std::make_shared<CFixedMeasurer>());
        view->AttachDocument(&document);
        view->OnInitialUpdate();
        return view;
    }

    // Looks the column up by its field, so that a test does not rest on the order of the default
    // columns. Column 0 is the heading column, which is why some tests assert a result above 0.
    int ColumnOf(const CProjectTaskSheetView& view, int field) const
    {
        return view.CurrentStyle().FindColumnOfField(field);
    }
};

TEST_F(TaskSheetViewTest, TheGridHoldsAtLeastAHundredRowsAndEveryTask)
{
    BuildFlat(10);
    auto view = OpenSheet();
    CMyGridCtrl& grid = *view->Grid();
    // Ten tasks, the heading row and the empty rows after them stay below the minimum of 100. The
    // view's own count in the next check takes in task rows alone.
    EXPECT_EQ(grid.GetRowCount(), 100);
    EXPECT_EQ(view->GetRowCount(), 10);
    // One line of the taller of the sheet's and the heading column's fonts,
    // for a task's row and an empty row alike.
    EXPECT_EQ(grid.GetRowHeight(50),
              std::max(grid.GetCellTextExtent(1, 1, QStringLiteral("Xy1234")).height(),
                       grid.GetCellTextExtent(1, 0, QStringLiteral("Xy1234")).height()));
    EXPECT_EQ(grid.GetRowHeight(3), grid.GetRowHeight(50));
    EXPECT_EQ(grid.GetItemText(0, 0), QString()) << "the heading column's heading is empty";
    EXPECT_EQ(grid.GetItemText(3, ColumnOf(*view, FieldId::Name)), QStringLiteral("T3"));
    EXPECT_EQ(grid.GetItemText(50, ColumnOf(*view, FieldId::Name)), QString());

    // Whatever the plan's size, empty rows follow its last task to type the
    // next ones into (a plan of 99 tasks once filled the hundred rows).
    for (const int tasks : {99, 150}) {
        SCOPED_TRACE(tasks);
        // Replaces the tasks under the open view, which learns of it from the hint that follows.
        // For 99 tasks the grid then needs the heading row, 99 task rows and the empty rows, so it
        // passes the minimum of 100.
        BuildFlat(tasks);
        Send(Hint::Rebuild);
        EXPECT_EQ(grid.GetRowCount(), tasks + 1 + CProjectTaskSheetView::kEmptyRowsAfterTasks);
        EXPECT_EQ(grid.GetItemText(tasks, ColumnOf(*view, FieldId::Name)), QStringLiteral("T%1").arg(tasks));
        EXPECT_EQ(grid.GetItemText(tasks + 1, ColumnOf(*view, FieldId::Name)), QString());
    }
}

// Each round adds a task the view has not been told of and then sends one hint. If the row count
// rises to take in the new task, the hint rebuilt the rows; if it stays, the hint did not.
TEST_F(TaskSheetViewTest, EachHintRebuildsRedrawsOrAnswers)
{
    BuildFlat(3);
    auto view = OpenSheet();
    struct SHintCase
    {
        int hint;
        bool rebuilds;
    };
    const SHintCase cases[] = {
        {0, true},
        {Hint::ShowCurrentView, true},
        {Hint::BeforeChange, false},
        {Hint::FieldChanged, false},
        {Hint::Rebuild, true},
        {Hint::Reformat, true},
        {Hint::RollupChanged, false},
        {Hint::TaskAdded, true},
        {Hint::TasksMoved, true},
        {Hint::TasksCopied, true},
        {Hint::TasksPasted, true},
        {Hint::ResourcesChanged, false},
        {Hint::ColumnsChanged, true},
        {Hint::TitlesChanged, false},
    };
    int id = 3;
    for (const SHintCase& c : cases) {
        SCOPED_TRACE(c.hint);
        // In the first round task 4 is added while the view still counts 3 rows; hint 0 must bring
        // it to 4. In the BeforeChange round the count must stay where it was.
        AddTask(++id, 1);
        const int before = view->GetRowCount();
        Send(c.hint);
        EXPECT_EQ(view->GetRowCount(), c.rebuilds ? id : before);
        // Brings the view level with the project again. Without it the task left out by a hint
        // that does not rebuild would still be missing in the next round, and the counts would no
        // longer match.
        Send(Hint::Rebuild);
    }
    CViewUpdateHint count(Hint::CountTasks);
    // The hint record works as a question: the view writes its answer into m_count. With 3 tasks
    // at the start and one for each of the 14 cases the answer is 17, while the grid itself has at
    // least 100 rows.
    document.UpdateAllViews(nullptr, Hint::CountTasks, &count);
    EXPECT_EQ(count.m_count, id) << "task rows, not grid rows";
}

// A field edit names its task in the record's list and the field as both
// values: the edited task's row is measured again, no other.
TEST_F(TaskSheetViewTest, AFieldEditMeasuresTheEditedTasksRowAgain)
{
    BuildFlat(40);
    auto view = OpenSheet(800, 400, true);
    CMyGridCtrl& grid = *view->Grid();
    const int single = grid.GetRowHeight(5);
    // Task 5 edited; the name's field id must not be read as a task key.
    const CTaskKey key = TestKey(5);
    // Written straight into the project, so the view hears of the edit through the record sent
    // below and nothing else. The line break in the name is what makes a newly measured row taller
    // than the single line kept before.
    document.GetProject()
        .GetTask(document.GetProject().FindTaskIndex(key))
        ->SetText(FieldId::Name, QStringLiteral("First line\nSecond line"));
    CViewUpdateHint record(Hint::FieldChanged, FieldId::Name, FieldId::Name);
    record.m_keys.push_back(key);
    document.UpdateAllViews(nullptr, Hint::FieldChanged, &record);
    EXPECT_GT(grid.GetRowHeight(5), single);
}

TEST_F(TaskSheetViewTest, AnEditFarDownKeepsTheScrollPositionAndRebuildsNoRow)
{
    BuildFlat(600);
    auto view = OpenSheet(800, 400, true);
    CMyGridCtrl& grid = *view->Grid();
    grid.SetFocusCell(500, ColumnOf(*view, FieldId::Name));
    grid.EnsureVisible(500, 1);
    const int scrolled = grid.GetScrollPos32(SB_VERT);
    // Guards the checks below: at scroll position 0 they would also pass for a grid that jumps to
    // the top on every edit.
    ASSERT_GT(scrolled, 0);
    const int row500 = document.GetProject().FindTaskIndex(TestKey(500));
    CProjectData& project = document.GetProject();
    project.GetTask(row500)->SetText(FieldId::Name, QStringLiteral("A much longer name"));
    // Here the hint's two values are the task's key and the field, unlike the record of a field
    // edit, which lists its tasks and carries the field twice.
    Send(Hint::Reformat, int(TestKey(500).Value()), FieldId::Name);
    EXPECT_EQ(grid.GetScrollPos32(SB_VERT), scrolled);
    EXPECT_EQ(grid.GetFocusCell(), CellId(500, ColumnOf(*view, FieldId::Name)));
    EXPECT_EQ(grid.GetItemText(500, ColumnOf(*view, FieldId::Name)), QStringLiteral("A much longer name"));

    // A structural change keeps the place and the focus too.
    AddTask(601, 1);
    // Sent ahead of the rebuild, as a change to the structure is announced before it is shown. The
    // new task comes after the other 600, so row 500 still holds the same task and both the
    // position and the focus can be compared as they were.
    Send(Hint::BeforeChange);
    Send(Hint::Rebuild);
    EXPECT_EQ(grid.GetScrollPos32(SB_VERT), scrolled);
    EXPECT_EQ(grid.GetFocusCell(), CellId(500, ColumnOf(*view, FieldId::Name)));
}

// T1 (1d) before T2 (5d) and before T3 (1d) then T4 (1d); T2 and T4 before
// T5: T3 and T4 have four days of slack.
TEST_F(TaskSheetViewTest, ADurationTypedWithinSlackShowsWhatAWholeScheduleShows)
{
    BuildFlat(5);
    CProjectData& project = document.GetProject();
    project.Summary().SetDate(FieldId::ProjectStart, COleDateTime(2024, 3, 4, 8, 0, 0));
    const int days[] = {1, 5, 1, 1, 1};
    for (int id = 1; id <= 5; ++id)
        project.GetTask(project.FindTaskIndex(TestKey(id)))
            ->SetDuration(FieldId::Duration,
                          CPackedDuration(480 * days[id - 1], DurationUnit::Days).Packed());
    // Two paths lead from T1 to T5: T2 alone takes 5 days, T3 and T4 together take 2. T2 therefore
    // sets when T5 starts, and the other path can grow by 3 days before the two are even 1 day
    // apart.
    for (const auto& [from, to] : {std::pair{1, 2}, {1, 3}, {3, 4}, {2, 5}, {4, 5}})
        project.AddLink(TestKey(from), TestKey(to), LinkType::FinishToStart, 0);
    project.CalculateSchedule(false);
    auto view = OpenSheet(800, 400, true);
    CMyGridCtrl& grid = *view->Grid();
    const int duration = ColumnOf(*view, FieldId::Duration);
    const int finish = ColumnOf(*view, FieldId::Finish);
    ASSERT_GT(finish, 0);
    const int t3 = project.FindTaskIndex(TestKey(3));
    // The first edit keeps its schedule, the second redoes what it reaches.
    grid.OnEditCell(t3, duration, QStringLiteral("2d"));
    // T3 at 3 days and T4 at 1 make 4 days, still less than the 5 of T2. T4 is pushed later, while
    // T5 and the project's finish stay.
    grid.OnEditCell(t3, duration, QStringLiteral("3d"));
    // Asserted, not just expected, because the list is copied through this pointer on the next
    // line.
    ASSERT_NE(project.ScheduleChangedRows(), nullptr) << "T3 moves within its slack";
    const std::vector<int> rows = *project.ScheduleChangedRows();
    // T4 follows T3 and must be among the changed rows; T2 runs beside them and must not be, or
    // more was redone than the edit reaches.
    EXPECT_TRUE(std::find(rows.begin(), rows.end(), project.FindTaskIndex(TestKey(4))) != rows.end());
    EXPECT_TRUE(std::find(rows.begin(), rows.end(), project.FindTaskIndex(TestKey(2))) == rows.end());
    EXPECT_EQ(grid.GetItemText(project.FindTaskIndex(TestKey(4)), finish),
              project.FormatTaskFieldAt(project.FindTaskIndex(TestKey(4)), FieldId::Finish, 0));

    // What every task shows is what a whole calculation gives.
    const auto shown = [&] {
        // Collects the texts of the sheet's five task rows and then a set of schedule fields from
        // the project itself. The second part covers values the sheet may have no column for, such
        // as late dates and free slack, and starts at index 0 to take in the project summary task.
        QStringList texts;
        for (int row = 1; row < grid.GetRowCount() && row <= 5; ++row)
            for (int col = 0; col < grid.GetColumnCount(); ++col)
                texts << grid.GetItemText(row, col);
        for (int row = 0; row < project.GetTaskCount(); ++row)
            for (const int field : {FieldId::EarlyStart, FieldId::EarlyFinish, FieldId::LateStart,
                                    FieldId::LateFinish, FieldId::TotalSlack, FieldId::FreeSlack,
                                    FieldId::Critical, FieldId::Duration, FieldId::Start, FieldId::Finish})
                texts << project.FormatTaskFieldAt(row, field, 0);
        return texts;
    };
    // Taken before the whole calculation below, which overwrites the dates the edits left. The
    // Reformat hint then makes the sheet show the new ones, so the comparison is between the
    // partial and the whole result.
    const QStringList redone = shown();
    project.CalculateSchedule(false);
    Send(Hint::Reformat);
    EXPECT_EQ(redone, shown());
}

// A chain of 200 one-day tasks: a longer task near the top moves every task
// after it and the project's finish, far beyond the rows on screen.
TEST_F(TaskSheetViewTest, ADurationThatMovesTheFinishShowsWhatAWholeScheduleShowsOnEveryRow)
{
    const int count = 200;
    BuildChain(count);
    CProjectData& project = document.GetProject();
    auto view = OpenSheet(800, 400, true);
    CMyGridCtrl& grid = *view->Grid();
    const int duration = ColumnOf(*view, FieldId::Duration);
    const int t3 = project.FindTaskIndex(TestKey(3));
    grid.OnEditCell(t3, duration, QStringLiteral("2d"));
    // As in the test above, the edit to 2d comes first and leaves a calculation behind, and it is
    // this second edit whose changed rows are looked at.
    grid.OnEditCell(t3, duration, QStringLiteral("4d"));
    ASSERT_NE(project.ScheduleChangedRows(), nullptr) << "redone on the kept calculation";
    // Tasks 4 to 200 follow T3, which is 197 rows. More than 197 must be listed, so the followers
    // alone are not enough: at least one further row, such as that of T3, belongs to the list.
    EXPECT_GT(project.ScheduleChangedRows()->size(), size_t(count - 3));
    const auto shown = [&] {
        QStringList texts;
        for (int row = 1; row < grid.GetRowCount(); ++row)
            for (int col = 0; col < grid.GetColumnCount(); ++col)
                texts << grid.GetItemText(row, col);
        return texts;
    };
    const QStringList redone = shown();
    // The same texts are read once with the top of the sheet on screen and once scrolled to the
    // last row, so that a text kept from before the edit would show up in either state.
    grid.EnsureVisible(grid.GetRowCount() - 1, duration);
    const QStringList scrolled = shown();
    project.CalculateSchedule(false);
    Send(Hint::Reformat);
    EXPECT_EQ(redone, shown());
    EXPECT_EQ(scrolled, shown());
}

// The region a widget is painted again in, as the window system asks.
class CPaintedRegion : public QObject
{
public:
    // Filters the widget's events from construction on and adds up the regions of its paint
    // events. Paints from before that are not in the sum, so the place where a test creates it
    // decides what is counted. Qt drops the filter when this object is destroyed.
    explicit CPaintedRegion(QWidget* widget) : m_widget(widget) { widget->installEventFilter(this); }
    // In the watched widget's own coordinates, the same ones in which the grid gives a cell's
    // rectangle when the widget is its viewport.
    QRegion region;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_widget && event->type() == QEvent::Paint)
            region += static_cast<QPaintEvent*>(event)->region();
        // False lets the event go on to the widget, which paints as usual.
        return false;
    }

private:
    QWidget* m_widget; // not owned
};

// A chain of one-day tasks, all critical before and after a longer task
// near the top: the rows on screen of the tasks it moves are painted again,
// though their look stays, and a task before it is not.
TEST_F(TaskSheetViewTest, ADurationThatMovesTasksPaintsTheirRowsOnScreenAgain)
{
    const int count = 40;
    BuildChain(count);
    CProjectData& project = document.GetProject();
    auto view = OpenSheet(800, 400, true);
    // A widget that is not shown gets no paint events, so the region would stay empty.
    view->show();
    CMyGridCtrl& grid = *view->Grid();
    const int duration = ColumnOf(*view, FieldId::Duration);
    const int finish = ColumnOf(*view, FieldId::Finish);
    const int t3 = project.FindTaskIndex(TestKey(3));
    grid.OnEditCell(t3, duration, QStringLiteral("2d"));
    // Delivers the paints of opening the sheet and of the first edit. They must be over before the
    // recorder is made, or row 1 would count as painted again.
    QApplication::processEvents();
    CPaintedRegion painted(grid.viewport());
    grid.OnEditCell(t3, duration, QStringLiteral("4d"));
    QApplication::processEvents();
    ASSERT_NE(project.ScheduleChangedRows(), nullptr) << "redone on the kept calculation";
    // Task 1 lies before the edited task 3 and must be left alone; 6 and 9 lie after it and move.
    for (const int id : {1, 6, 9}) {
        const int row = project.FindTaskIndex(TestKey(id));
        EXPECT_EQ(project.GetTask(row)->GetFlag(FieldId::Critical), true) << id;
        QRect cell;
        ASSERT_TRUE(grid.GetCellRect(row, finish, cell)) << id << " is on screen";
        // QRegion::contains with a rectangle is true as soon as the two overlap. For task 1 the
        // check therefore demands that no part of the cell was painted, for the others that at
        // least some of it was.
        EXPECT_EQ(painted.region.contains(cell), id > 3) << id;
    }
}

TEST_F(TaskSheetViewTest, AnInvalidValueInTheEntryFieldShowsItsMessageAndLosesNothing)
{
    BuildFlat(2);
    auto view = OpenSheet();
    CMyGridCtrl& grid = *view->Grid();
    const int durationColumn = ColumnOf(*view, FieldId::Duration);
    ASSERT_GT(durationColumn, 0);
    // Moving the focus to the cell is what fills the entry bar with the cell's value, which is
    // checked before anything is typed.
    grid.SetFocusCell(1, durationColumn);
    const QString before = grid.GetItemText(1, durationColumn);
    EXPECT_EQ(ViewEntryBar().GetText(), document.GetProject().FormatTaskFieldAt(1, FieldId::Duration, 1063));
    ViewEntryBar().SetText(QStringLiteral("three weeks or so"));
    // Stands for the entry bar's OK. The text cannot be read as a duration, so the command must
    // end in one message, with the typed text, the cell and the document's modified state left as
    // they were.
    view->OnCmdMsg(SheetCmd::EntryOk);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages.front().text, QStringLiteral("Invalid Duration"));
    EXPECT_EQ(ViewEntryBar().GetText(), QStringLiteral("three weeks or so")) << "the typed text stays";
    EXPECT_EQ(grid.GetItemText(1, durationColumn), before);
    EXPECT_FALSE(document.IsModified());
}

TEST_F(TaskSheetViewTest, InPlaceEditsGoThroughTheDocumentAndRefusedOnesChangeNothing)
{
    BuildFlat(3);
    auto view = OpenSheet();
    CMyGridCtrl& grid = *view->Grid();
    const int name = ColumnOf(*view, FieldId::Name);
    grid.OnEditCell(2, name, QStringLiteral("Paint the walls"));
    EXPECT_EQ(document.GetProject().FormatTaskFieldAt(2, FieldId::Name, 0),
              QStringLiteral("Paint the walls"));
    EXPECT_EQ(grid.GetItemText(2, name), QStringLiteral("Paint the walls"));
    EXPECT_TRUE(document.GetHistory().CanUndo());

    // A character typed on the focus cell opens its editor with it; the
    // end of the edit stores it.
    view->setAttribute(Qt::WA_DontShowOnScreen);
    view->show();
    grid.SetFocusCell(3, name);
    grid.OnChar('Z', 0);
    // Ends the edit as leaving the cell would. The name is then read from the project, not from
    // the grid, to show that the text was stored.
    grid.EndCellEditing();
    EXPECT_EQ(document.GetProject().FormatTaskFieldAt(3, FieldId::Name, 0), QStringLiteral("Z"));

    const int duration = ColumnOf(*view, FieldId::Duration);
    const QString before = grid.GetItemText(2, duration);
    // Not a duration, so the edit is refused with a message. The text to compare with was read
    // after the name edits, so a difference could come from this edit alone.
    grid.OnEditCell(2, duration, QStringLiteral("soon"));
    EXPECT_EQ(ui.LastMessage(), QStringLiteral("Invalid Duration"));
    EXPECT_EQ(grid.GetItemText(2, duration), before);
}

// Insert Before and Insert Task (After, the Ins key) add one task per
// selected row, before the first row's task or below the last row's task
// and its subtasks, in one step that one Undo takes back whole.
TEST_F(TaskSheetViewTest, InsertTaskAddsOneTaskPerSelectedRowInOneStep)
{
    // A range reads first row, first column, last row, last column. In the first case rows 2 and 3
    // are selected, so two tasks are added ahead of T2 and the names read "T1,,,T2,T3,T4", with an
    // empty entry for each new task.
    const struct
    {
        const char* name;
        int command;
        std::vector<int> levels;
        CCellRange cells; // selected, its first cell focused
        const char* after;
    } cases[] = {
        {"BeforeTheFirstRow", SheetCmd::InsertBefore, {1, 1, 1, 1}, {2, 1, 3, 2}, "T1,,,T2,T3,T4"},
        {"AfterTheLastRow", SheetCmd::InsertTask, {1, 1, 1, 1}, {2, 1, 3, 2}, "T1,T2,T3,,,T4"},
        {"AfterTheOneRow", SheetCmd::InsertTask, {1, 1, 1, 1}, {4, 1, 4, 1}, "T1,T2,T3,T4,"},
        {"AfterASummaryBelowItsSubtasks", SheetCmd::InsertTask, {1, 2, 2, 1}, {1, 1, 1, 1}, "T1,T2,T3,,T4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BuildProject(c.levels);
        auto view = OpenSheet();
        CMyGridCtrl& grid = *view->Grid();
        const int name = ColumnOf(*view, FieldId::Name);
        // The cases share the fixture's document, so steps of an earlier case are cleared first.
        // Otherwise the check for a single step could find an older one still there to undo.
        document.GetHistory().Clear();
        const auto names = [&] {
            QStringList rows;
            // A new task's default name is cut out, so its row gives an empty entry in the list
            // whether or not the sheet shows that name.
            for (int row = 1; row <= view->GetRowCount(); ++row)
                rows << grid.GetItemText(row, name).remove(QStringLiteral("New Task"));
            return rows.join(QLatin1Char(',')).toStdString();
        };
        const std::string before = names();
        grid.SetSelectedRange(c.cells);
        grid.SetFocusCell(c.cells.minRow, c.cells.minCol);
        view->OnCmdMsg(c.command);
        EXPECT_EQ(names(), c.after);
        QString undo;
        document.GetHistory().GetUndoText(undo);
        EXPECT_EQ(undo, QStringLiteral("Undo Insert Task"));
        document.GetHistory().Undo();
        // One Undo has been run and nothing may be left: two tasks added as two steps would still
        // have one to take back.
        EXPECT_FALSE(document.GetHistory().CanUndo()) << "one step";
        EXPECT_EQ(names(), before);
    }
}

// Each case must give exactly one message with the given text, and leave both the number of tasks
// and the undo history untouched.
TEST_F(TaskSheetViewTest, RefusedInsertsAndDeletesSayWhyAndChangeNothing)
{
    struct SRefusalCase
    {
        const char* name;
        int command;
        std::vector<CCellRange> cells; // selected, the first also focused
        bool summaryShown;
        QString message;
    };
    const SRefusalCase cases[] = {
        {"InsertOnCellsNotInABlock",
         SheetCmd::InsertTask,
         {{2, 1, 2, 1}, {3, 2, 3, 2}},
         false,
         QStringLiteral(
             "This operation can be performed only on selections that are adjacent to each other.")},
        {"InsertBeforeTheSummaryTask",
         SheetCmd::InsertBefore,
         {{1, 1, 1, 2}},
         true,
         QStringLiteral("You cannot insert tasks before a project summary task.")},
        {"DeleteWithTheSummaryTask",
         SheetCmd::EditDelete,
         {{1, 1, 2, 2}},
         true,
         LoadResourceString(StringId::ProjectSummaryTaskLocked)},
    };
    for (const SRefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        BuildFlat(4);
        // Set before the sheet is opened, so that its first row map already follows it. With the
        // summary task shown, it sits in row 1 and T1 moves to row 2, which is why a selection
        // that starts in row 1 touches the summary task.
        document.GetViewList().GetCurrentView()->SetProjectSummary(c.summaryShown);
        auto view = OpenSheet();
        CMyGridCtrl& grid = *view->Grid();
        grid.SetSelectedRange(c.cells.front());
        for (std::size_t i = 1; i < c.cells.size(); ++i) {
            // Keeps the range selected so far as part of the selection; without it the next range
            // would replace it and there would be no broken block to refuse.
            grid.KeepSelectionAsPrevious();
            grid.SetSelectedRange(c.cells[i]);
        }
        grid.SetFocusCell(c.cells.front().minRow, c.cells.front().minCol);
        // Messages of the case before are still in the list, and the check below counts on exactly
        // one.
        ui.messages.clear();
        view->OnCmdMsg(c.command);
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages.front().text, c.message);
        // Four tasks and the project summary task, which counts even when it has no row.
        EXPECT_EQ(document.GetProject().GetTaskCount(), 5);
        EXPECT_FALSE(document.GetHistory().CanUndo());
    }
}

TEST_F(TaskSheetViewTest, DeletingAWholeSummaryRowAsksFirst)
{
    BuildProject({1, 2, 2, 1});
    auto view = OpenSheet();
    CMyGridCtrl& grid = *view->Grid();
    // From the first column after the heading column to the last one, so the whole row counts as
    // selected. That makes the command a deletion of the task and not of some cells' contents.
    grid.SetSelectedRange(1, 1, 1, grid.GetColumnCount() - 1);
    grid.SetFocusCell(1, 1);
    // Queued before the command, since the question is asked and answered inside OnCmdMsg.
    ui.answers.push_back(ID::CANCEL);
    view->OnCmdMsg(SheetCmd::EditDelete);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.messages.front().text.contains(QStringLiteral("Delete 'T1' and its subtasks.")));
    EXPECT_EQ(document.GetProject().GetTaskCount(), 5);

    // "Delete 'T1' but keep its subtasks."
    ui.answers.push_back(ID::NO);
    grid.SetSelectedRange(1, 1, 1, grid.GetColumnCount() - 1);
    grid.SetFocusCell(1, 1);
    view->OnCmdMsg(SheetCmd::EditDelete);
    // Of the five tasks, the project summary task included, T1 alone is gone. Its subtask T2 is
    // kept and moves up into row 1.
    EXPECT_EQ(document.GetProject().GetTaskCount(), 4);
    EXPECT_EQ(grid.GetItemText(1, ColumnOf(*view, FieldId::Name)), QStringLiteral("T2"));
}

// The commands act on the task of the focus cell, so the focus is set before a branch is folded or
// focused. The map's first entry belongs to grid row 1, as row 0 is the heading.
TEST_F(TaskSheetViewTest, CollapsingAndFocusingChangeTheRows)
{
    BuildProject({1, 2, 2, 1, 2});
    auto view = OpenSheet();
    CMyGridCtrl& grid = *view->Grid();
    grid.SetFocusCell(1, 1);
    view->OnCmdMsg(SheetCmd::HideSubtasks);
    EXPECT_EQ(view->RowMap().rows, (std::vector<int>{1, 4, 5}));
    view->OnCmdMsg(SheetCmd::ShowAllSubtasks);
    EXPECT_EQ(view->RowMap().rows, (std::vector<int>{1, 2, 3, 4, 5}));
    // The unfolded sheet has T4 in row 4 again. While T1 was folded T4 stood in row 2, so the
    // subtasks have to be shown before this row number is right.
    grid.SetFocusCell(4, 1);
    view->OnCmdMsg(SheetCmd::FocusBranch);
    EXPECT_EQ(view->RowMap().rows, (std::vector<int>{4, 5}));
    // The same command a second time lifts the focus, and the five rows are back.
    view->OnCmdMsg(SheetCmd::FocusBranch);
    EXPECT_EQ(view->GetRowCount(), 5);
    view->OnCmdMsg(SheetCmd::ProjectSummaryTask);
    EXPECT_EQ(view->RowMap().rows.front(), 0);
}

TEST_F(TaskSheetViewTest, ResizingOneOfSeveralSelectedColumnsSizesThemAllInOneStep)
{
    BuildFlat(3);
    auto view = OpenSheet(800, 600, true);
    CMyGridCtrl& grid = *view->Grid();
    // The range runs over the empty rows too: a column counts as fully selected when the selection
    // covers it down to the grid's last row. UpdateFullSelection then works out the lists of full
    // rows and columns.
    grid.SetSelectedRange(1, 2, grid.GetRowCount() - 1, 4);
    grid.UpdateFullSelection();
    ASSERT_EQ(grid.FullySelectedColumns(), (std::vector<int>{2, 3, 4}));
    grid.SetColumnWidth(3, 150);
    // The message names column 3 alone. The view has to find from the selection that columns 2 and
    // 4 take the new width as well.
    grid.SendMessageToParent(GridWidthDragged, 3, GridNotifyColumnWidthChanged);
    const CTaskSheetViewStyle& style = view->CurrentStyle();
    for (const int col : {2, 3, 4})
        EXPECT_EQ(style.GetColumnWidth(col), 150) << col;
    EXPECT_NE(style.GetColumnWidth(1), 150);
    EXPECT_TRUE(document.GetHistory().CanUndo());
    document.GetHistory().Undo();
    // The style is asked for again here and not read through the reference from before the Undo,
    // so the check holds even if another style object is in force by now.
    EXPECT_NE(view->CurrentStyle().GetColumnWidth(2), 150) << "one step takes all three back";
    EXPECT_NE(view->CurrentStyle().GetColumnWidth(4), 150);
}

// A column border dragged wider: the sheet shows it at once, and Undo and
// Redo of "Format Columns" give the sheet the old and the new width.
TEST_F(TaskSheetViewTest, ADraggedColumnBorderIsOneUndoableStep)
{
    BuildFlat(3);
    auto view = OpenSheet(800, 600, true);
    CMyGridCtrl& grid = *view->Grid();
    const int width = grid.GetColumnWidth(2);
    const int dragged = width + 40;
    grid.SetColumnWidth(2, dragged); // as the grid's drag leaves it, and then says so
    grid.SendMessageToParent(GridWidthDragged, 2, GridNotifyColumnWidthChanged);
    // The width is held in two places, the view's style and the grid. Both are compared after the
    // drag, after Undo and after Redo, since a step that restores one of them would leave sheet
    // and style apart.
    EXPECT_EQ(view->CurrentStyle().GetColumnWidth(2), dragged);
    EXPECT_EQ(view->Grid()->GetColumnWidth(2), dragged);
    QString undo;
    document.GetHistory().GetUndoText(undo);
    EXPECT_EQ(undo, QStringLiteral("Undo Format Columns"));

    document.GetHistory().Undo();
    EXPECT_EQ(view->CurrentStyle().GetColumnWidth(2), width);
    EXPECT_EQ(view->Grid()->GetColumnWidth(2), width);
    document.GetHistory().Redo();
    EXPECT_EQ(view->CurrentStyle().GetColumnWidth(2), dragged);
    EXPECT_EQ(view->Grid()->GetColumnWidth(2), dragged);
}

TEST_F(TaskSheetViewTest, AClickOnASummarysOutlineSymbolFoldsAndUnfoldsIt)
{
    BuildProject({1, 2, 2, 1});
    auto view = OpenSheet(800, 600, true);
    view->setAttribute(Qt::WA_DontShowOnScreen);
    view->show();
    CMyGridCtrl& grid = *view->Grid();
    const int name = ColumnOf(*view, FieldId::Name);
    // Gives a point inside the outline symbol: each level indents by 20, so at level 1 the point
    // lies 20 - 16 + 6 = 10 to the right of the cell's left edge. The cell is asked for anew at
    // each call, as folding lays the rows out again.
    const auto symbol = [&] {
        QRect cell;
        grid.GetCellRect(1, name, cell);
        return QPoint(cell.left() + 20 * 1 - 16 + 6, cell.top() + cell.height() / 2); // level 1
    };
    grid.OnLButtonDown(symbol(), 0);
    grid.OnLButtonUp(symbol());
    // Runs what the click may have posted, so that the rows are checked after the fold is done.
    QCoreApplication::processEvents();
    EXPECT_EQ(view->RowMap().rows, (std::vector<int>{1, 4}));
    // The cursor query passes the point as y, then x, in the places where other messages carry row
    // and column. A result of 0 or more is the view's own cursor; a negative one leaves the choice
    // to the grid.
    EXPECT_GE(grid.SendMessageToParent(symbol().y(), symbol().x(), GridNotifyCursorQuery), 0) << "the arrow";

    grid.OnLButtonDown(symbol(), 0);
    grid.OnLButtonUp(symbol());
    QCoreApplication::processEvents();
    EXPECT_EQ(view->RowMap().rows, (std::vector<int>{1, 2, 3, 4}));
    // Elsewhere in the cell nothing folds, and the cursor is the cell's.
    QRect cell;
    grid.GetCellRect(1, name, cell);
    grid.OnLButtonDown(cell.center(), 0);
    grid.OnLButtonUp(cell.center());
    QCoreApplication::processEvents();
    EXPECT_EQ(view->GetRowCount(), 4);
    EXPECT_LT(grid.SendMessageToParent(cell.center().y(), cell.center().x(), GridNotifyCursorQuery), 0);

    // A double-click on the summary's row heading folds it, a second unfolds it.
    grid.SetFocusCell(1, 1);
    // Row 1 and column 0 name the heading cell of the summary's row. The same message folds and
    // unfolds, depending on the state it finds.
    grid.SendMessageToParent(1, 0, NM_DBLCLK);
    QCoreApplication::processEvents();
    EXPECT_EQ(view->RowMap().rows, (std::vector<int>{1, 4}));
    grid.SendMessageToParent(1, 0, NM_DBLCLK);
    QCoreApplication::processEvents();
    EXPECT_EQ(view->GetRowCount(), 4);
}

// The sheet for a new task, answering as a user who typed a name.
class CTypedNewTaskSheet : public CTaskInfoService
{
public:
    bool Show(CProjectDocument&, int) override { return false; }
    // Fills two lists that belong together by position, the field and the text typed for it, and
    // returns true as if the user had confirmed. The ID it was offered is kept for the test to
    // check.
    bool ShowForNewTask(CProjectDocument&, int id, std::vector<int>& fields, QStringList& texts) override
    {
        newId = id;
        fields = {FieldId::Name};
        texts = {QStringLiteral("Typed in the sheet")};
        return true;
    }
    // Stays -1 if the sheet was not asked for a new task at all, which no real ID can be mistaken
    // for.
    int newId = -1;
};

TEST_F(TaskSheetViewTest, TaskInformationOnAnEmptyRowNamesTheIdTheNewTaskGets)
{
    BuildFlat(20);
    auto view = OpenSheet();
    CTypedNewTaskSheet sheet;
    // Puts the test's sheet in place for the rest of this body. It is declared after the sheet and
    // therefore goes first, so the service does not point to a destroyed object.
    const CServiceScope sheetScope(SetTaskInfoService, &sheet);
    view->Grid()->SetFocusCell(22, 1); // two rows below the last task, ID 20
    view->OnCmdMsg(SheetCmd::TaskInformation);
    EXPECT_EQ(sheet.newId, 22);
    CProjectData& project = document.GetProject();
    // Read as the last task by index, so that the check does not assume that index and ID agree
    // when an ID has been passed over.
    EXPECT_EQ(project.FormatTaskFieldAt(project.GetTaskCount() - 1, FieldId::Name, 0),
              QStringLiteral("Typed in the sheet"));
    EXPECT_EQ(document.GetHistory().GetCount(), 1);
}

// The two lists pair up by position, one entry per selected cell. In the second case the cells
// (2,1) and (3,2) lie on a diagonal; in the third, row 3 lacks column 2. Neither is a block, and
// an empty selection is none either.
TEST_F(TaskSheetViewTest, SelectionBlocksNeedTheSameColumnsInEveryRow)
{
    struct SBlockCase
    {
        std::vector<int> rows, cols;
        bool block;
    };
    const SBlockCase cases[] = {
        {{2, 2, 3, 3}, {1, 2, 1, 2}, true},
        {{2, 3}, {1, 2}, false},
        {{2, 2, 3}, {1, 2, 1}, false},
        {{}, {}, false},
    };
    for (const SBlockCase& c : cases) {
        // Copies, because the function changes the lists it is given: on success they shrink to
        // the distinct rows and columns, as the last checks show.
        std::vector<int> rows = c.rows, cols = c.cols;
        EXPECT_EQ(CProjectTaskSheetView::GetSelectedBlock(rows, cols), c.block);
    }
    std::vector<int> rows{2, 2, 3, 3}, cols{1, 2, 1, 2};
    ASSERT_TRUE(CProjectTaskSheetView::GetSelectedBlock(rows, cols));
    EXPECT_EQ(rows, (std::vector<int>{2, 3}));
    EXPECT_EQ(cols, (std::vector<int>{1, 2}));
}

TEST_F(TaskSheetViewTest, CopyingCellsGivesTheirTextsAndRefusesBrokenBlocks)
{
    BuildFlat(3);
    auto view = OpenSheet();
    CMyGridCtrl& grid = *view->Grid();
    const int name = ColumnOf(*view, FieldId::Name);
    document.GetProject().GetTask(2)->SetText(FieldId::Name, QStringLiteral("Walls, doors"));
    grid.SetSelectedRange(1, name, 2, name);
    // The comma puts the name in quotes when it is also the separator, but not in the
    // tab-separated text.
    EXPECT_EQ(view->RenderText(','), QByteArray("T1\r\n\"Walls, doors\"\r\n"));
    EXPECT_EQ(view->RenderText('\t'), QByteArray("T1\r\nWalls, doors\r\n"));

    grid.ResetSelectedRange();
    grid.SetSelectedRange(1, 1, 1, 1);
    grid.KeepSelectionAsPrevious(); // as with Ctrl held
    // Cells (1,1) and (2,2) share neither a row nor a column, so the copy must be refused with a
    // message and not fill the gaps by itself.
    grid.SetSelectedRange(2, 2, 2, 2);
    view->OnCmdMsg(SheetCmd::EditCopy);
    ASSERT_FALSE(ui.messages.empty());
    EXPECT_TRUE(ui.messages.back().text.startsWith(QStringLiteral("This is not a valid selection.")));
}

TEST_F(TaskSheetViewTest, APrintedSheetOfThreeHundredTasksCountsItsPages)
{
    BuildFlat(300);
    auto view = OpenSheet(800, 600, true);
    const QString path = Path(QStringLiteral("sheet.pdf"));
    QPdfWriter writer(path);
    // At 72 dots per inch one device unit is one point. The page size set below in points is then
    // also the size in device units, as long as the margins are zero.
    writer.setResolution(72);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    CMyGridCtrl& grid = *view->Grid();
    // A page as wide as the sheet and 45 rows high: 7 pages.
    const int rowHeight = grid.GetRowHeight(1);
    const int width = int(grid.GetVirtualWidth()) + 8 * CFixedMeasurer::kCharWidth;
    // Leaves space for 45 rows besides the repeated heading row and six lines of text. 300 tasks
    // at 45 to a page fill six pages and leave 30 rows for a seventh.
    const int height = 45 * rowHeight + 6 * CFixedMeasurer::kLineHeight + grid.GetFixedRowHeight();
    writer.setPageSize(QPageSize(QSizeF(width, height), QPageSize::Point));
    ASSERT_EQ(writer.width(), width);
    EXPECT_EQ(view->CountPages(writer), 7);
    SGridPrintInfo info;
    ASSERT_EQ(view->PrintTo(writer, info), 7);
    // The empty rows must not be printed, or the page count would rise, yet they have to be there
    // again for typing: the heading row and 300 task rows make 301, and the empty rows follow.
    EXPECT_EQ(grid.GetRowCount(), 301 + CProjectTaskSheetView::kEmptyRowsAfterTasks)
        << "the empty rows come back after printing";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    qsizetype pages = 0;
    // Counts page objects in the file's bytes. "/Type /Pages", the node that holds the page tree,
    // begins with the same text, so 12 characters are compared to leave it out.
    for (qsizetype at = pdf.indexOf("/Type /Page"); at >= 0; at = pdf.indexOf("/Type /Page", at + 1))
        if (pdf.mid(at, 12) != "/Type /Pages")
            ++pages;
    EXPECT_EQ(pages, 7);
}

TEST_F(TaskSheetViewTest, PrintPreviewShowsThePagesAsTheyPrint)
{
    BuildFlat(300);
    auto view = OpenSheet(800, 600, true);
    view->OnCmdMsg(SheetCmd::FilePrintPreview);
    CPrintPreview* preview = PrintPreviewOf(*view);
    ASSERT_NE(preview, nullptr);
    // The same pages as a print on the same device.
    QPrinter printer(QPrinter::HighResolution);
    // Uses the default printer's name if there is one, so that this count and the preview's are
    // worked out for the same paper and resolution.
    if (!PrintDialogs().DefaultPrinterName().isEmpty())
        printer.setPrinterName(PrintDialogs().DefaultPrinterName());
    const int pages = view->CountPages(printer);
    // Page 3 is visited below, so the sheet must have more pages than that.
    ASSERT_GT(pages, 3);
    EXPECT_EQ(preview->Pages().PageCount(), pages);
    EXPECT_EQ(preview->PageText(), QStringLiteral("Pages 1-2 of %1").arg(pages));
    EXPECT_FALSE(preview->IsCommandEnabled(ChartCmd::FilePageSetup)) << "the sheet has no page setup";
    EXPECT_FALSE(preview->RunCommand(ChartCmd::PreviewNext)) << "one page across";
    // The sheet's pages lie in a single column, so there is no page to the side. Moving down from
    // the pair 1-2 lands on page 3.
    ASSERT_TRUE(preview->RunCommand(ChartCmd::PreviewDown));
    EXPECT_EQ(preview->Pages().Current(), 3);
    // Switches from two pages to one, and the text names the current page alone.
    ASSERT_TRUE(preview->RunCommand(ChartCmd::PreviewNumPage));
    EXPECT_EQ(preview->PageText(), QStringLiteral("Page 3 of %1").arg(pages));

    // The page: white paper, the header, the rows and the footer drawn
    // within the printable area only.
    const QImage image = preview->RenderPage(3, 800).convertToFormat(QImage::Format_RGB32);
    image.save(QStringLiteral("sheet_preview.png"));
    // The page image is 800 pixels high for the whole paper, margins included, so device units are
    // scaled by 800 over the paper's height. The printable area is first moved so that it is
    // measured from the paper's corner.
    const double scale = 800.0 / printer.paperRect(QPrinter::DevicePixel).height();
    const QRectF printableF = printer.pageRect(QPrinter::DevicePixel)
                                  .translated(-printer.paperRect(QPrinter::DevicePixel).topLeft());
    const QRect printable(QPointF(printableF.topLeft() * scale).toPoint(),
                          QPointF(printableF.bottomRight() * scale).toPoint());
    int darkInside = 0;
    int darkOutside = 0;
    int darkTop = 0;
    int darkBottom = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            // A pixel counts as dark at a grey value of 96 or less; white paper and light lines
            // are passed over.
            if (qGray(image.pixel(x, y)) > 96)
                continue;
            // Two pixels of tolerance on each side take up the rounding of the scaled edges, so a
            // line drawn right on the border does not count as outside.
            if (printable.adjusted(-2, -2, 2, 2).contains(x, y)) {
                ++darkInside;
                // The header is looked for in the top twentieth of the printable area and the
                // footer, on the next line, in the bottom one. On an area 740 pixels high each
                // strip is 37 pixels.
                darkTop += y < printable.top() + printable.height() / 20 ? 1 : 0;
                darkBottom += y > printable.bottom() - printable.height() / 20 ? 1 : 0;
            } else {
                ++darkOutside;
            }
        }
    EXPECT_EQ(darkOutside, 0) << "nothing in the margins";
    EXPECT_GT(darkInside, 1000);
    EXPECT_GT(darkTop, 10) << "the header";
    EXPECT_GT(darkBottom, 10) << "the footer";
    EXPECT_GT(qGray(image.pixel(printable.center())), 0);
    preview->close();
    // A deferred deletion is not carried out by plain event processing outside an event loop. It
    // is asked for by type here, so that the closed preview is really gone before the next check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(PrintPreviewOf(*view), nullptr);
    // Closing the window with its preview open takes the preview first.
    view->OnCmdMsg(SheetCmd::FilePrintPreview);
    // A QPointer turns null when its object is destroyed, so it can still be asked after the view
    // and its preview are gone.
    const QPointer<CPrintPreview> open = PrintPreviewOf(*view);
    ASSERT_FALSE(open.isNull());
    view.reset();
    EXPECT_TRUE(open.isNull());
}

TEST_F(TaskSheetViewTest, ActivationPostsResyncOutsideTheDocumentsUpdates)
{
    BuildFlat(3);
    // Giving the project a link path is what makes the document count as linked, a condition for
    // the resync this test counts.
    document.GetProject().SetLinkPath(QStringLiteral("C:\\plans\\Bridge.mpp"));
    ASSERT_TRUE(document.IsLinked());
    CResyncCountingFrame frame;
    auto* child = new CMDIChildWnd;
    frame.AddChildFrame(child);
    auto* view = new CProjectTaskSheetView;
    view->AttachDocument(&document);
    child->SetView(view);
    view->OnInitialUpdate();
    // Opening and activating the window may have posted a resync of its own. It is run here and
    // the counter set back, so that the later count belongs to the activation below.
    QCoreApplication::processEvents();
    frame.resyncs = 0;

    view->OnActivateView(false);
    view->OnActivateView(true);
    EXPECT_EQ(frame.resyncs, 0) << "posted, not run at once";
    // Leaving and coming back must give one resync, and it appears after the events have run, not
    // while the activation is still under way.
    QCoreApplication::processEvents();
    EXPECT_EQ(frame.resyncs, 1);

    ExpectNoResyncInsideAnUpdateNorUnlinked(*view, document, frame);
}

TEST_F(TaskSheetViewTest, TheMenusSelectAllSelectsEveryRowAndColumn)
{
    BuildFlat(3);
    auto view = OpenSheet();
    CMyGridCtrl& grid = *view->Grid();
    for (const int id : {SheetCmd::SelectAll, SheetCmd::EditSelectAll}) {
        grid.ResetSelectedRange();
        ASSERT_TRUE(grid.FullySelectedRows().empty());
        // Hides the fixture's ui of the same name inside this loop; the message list cannot be
        // reached by that name here.
        CCmdUI ui(id);
        ASSERT_TRUE(view->OnUpdateCmdUI(ui));
        EXPECT_TRUE(ui.IsEnabled());
        ASSERT_TRUE(view->OnCmdMsg(id));
        // The heading row is not part of the selection, hence one less than the row count. The
        // empty rows after the tasks are selected too.
        EXPECT_EQ(int(grid.FullySelectedRows().size()), grid.GetRowCount() - 1) << id;
        EXPECT_EQ(int(grid.FullySelectedColumns().size()),
                  grid.GetColumnCount() - grid.GetFixedColumnCount());
    }
    // A grid that allows no selection must switch the command off in the menu.
    grid.SetSelectable(false);
    CCmdUI ui(SheetCmd::SelectAll);
    view->OnUpdateCmdUI(ui);
    EXPECT_FALSE(ui.IsEnabled());
}

// The entry field while a value is typed into it: what the clipboard
// commands ask of it.
class CTypingEntry : public CViewEntryBar, public CEntryField
{
public:
    // CViewEntryBar
    bool CommitIfEditing() override { return true; }
    // Together with IsBeingTypedInto, which also answers true, this puts the sheet in the state of
    // an edit under way for as long as the object lives.
    bool IsEditing() const override { return true; }
    QString GetText() const override { return {}; }
    void SetText(const QString&) override {}
    void SetPrompt(const QString&) override {}
    bool IsReadOnly() const override { return false; }
    void SetReadOnly(bool) override {}
    void ShowSpin(bool) override {}
    int GetSpinDelta() const override { return 0; }
    void FocusAndSelectAll() override {}
    int GetLastKey() const override { return 13; }
    void SetLastKey(int) override {}
    // CEntryField
    bool IsBeingTypedInto() const override { return true; }
    bool CanUndo() const override { return false; }
    void Undo() override {}
    // Set by the test, as there is no real field whose text could be selected.
    bool HasSelectedText() const override { return selection; }
    void Cut() override { calls << QStringLiteral("cut"); }
    void Copy() override { calls << QStringLiteral("copy"); }
    void Paste() override { calls << QStringLiteral("paste"); }
    void Clear() override { calls << QStringLiteral("clear"); }

    bool selection = false;
    // The editing calls in the order they arrive, so a command passed on twice or to the wrong
    // call shows.
    QStringList calls;

private:
    // Both in force while this lives.
    CServiceScope<CViewEntryBar> m_entryBarInstalled{SetViewEntryBar, this};
    // Members are destroyed in reverse order, so this installation is undone first and the entry
    // bar's after it, both while the rest of the object still exists.
    CServiceScope<CEntryField> m_entryFieldInstalled{SetEntryField, this};
};

TEST_F(TaskSheetViewTest, WhileAValueIsTypedTheClipboardCommandsWorkOnTheEntryField)
{
    BuildFlat(3);
    auto view = OpenSheet();
    CMyGridCtrl& grid = *view->Grid();
    // Two whole rows are selected, so a command that went to the sheet by mistake would cut or
    // delete tasks and change the count taken below.
    grid.SetSelectedRange(1, 1, 2, grid.GetColumnCount() - 1);
    CTypingEntry entry;
    const int tasks = view->GetTaskRowCount();
    for (const int id :
         {SheetCmd::EditCopy, SheetCmd::EditCut, SheetCmd::EditPasteBefore, SheetCmd::EditDelete})
        ASSERT_TRUE(view->OnCmdMsg(id));
    // The names follow the order of the commands sent above: Paste Before becomes a plain paste
    // and Delete clears text in the field.
    EXPECT_EQ(entry.calls, (QStringList{"copy", "cut", "paste", "clear"}));
    EXPECT_EQ(view->GetTaskRowCount(), tasks) << "no task was cut or deleted";

    CCmdUI copy(SheetCmd::EditCopy);
    view->OnUpdateCmdUI(copy);
    EXPECT_EQ(copy.Text(), QStringLiteral("&Copy\tCtrl+C"));
    EXPECT_FALSE(copy.IsEnabled()) << "nothing selected in the field";
    entry.selection = true;
    // A new object, so that its state comes from this query and not from the one that switched the
    // command off.
    CCmdUI again(SheetCmd::EditCopy);
    view->OnUpdateCmdUI(again);
    EXPECT_TRUE(again.IsEnabled());
}

// Drops where the test says, on the sheet the drag started from.
class CSheetDropRunner : public CDragRunner
{
public:
    CSheetDropRunner(CProjectTaskSheetView& view, QPoint point, bool copy)
        : m_view(view), m_point(point), m_copy(copy)
    {
    }
    // Takes the place of the modal drag loop: the data is dropped at the stored point at once,
    // before the call that started the drag returns. The data belongs to this call and ends with
    // it. The allowed actions and the source object are ignored.
    Qt::DropAction Run(std::unique_ptr<QMimeData> data, Qt::DropActions, QObject*) override
    {
        return m_view.DropAt(data.get(), m_point, m_copy);
    }

private:
    CProjectTaskSheetView& m_view;
    QPoint m_point;
    bool m_copy;
    // The last member, so the runner is installed once the view, point and flag are set. Tests
    // create it in a block of its own to bring the former runner back straight after the drag.
    CServiceScope<CDragRunner> m_installed{SetDragRunner, this}; // in force while this lives
};

TEST_F(TaskSheetViewTest, DraggingWholeRowsMovesOrCopiesTheirTasks)
{
    BuildFlat(5);
    auto view = OpenSheet(800, 600, true);
    view->setAttribute(Qt::WA_DontShowOnScreen);
    view->show();
    CMyGridCtrl& grid = *view->Grid();
    const int name = ColumnOf(*view, FieldId::Name);
    const auto names = [&] {
        QStringList list;
        for (int row = 1; row <= view->GetRowCount(); ++row)
            list << grid.GetItemText(row, name);
        return list;
    };
    // Worked out at the time of the drop, since rows change places between the drags.
    const auto dropOnRow = [&](int row) {
        QRect cell;
        grid.GetCellRect(row, name, cell);
        return cell.center();
    };
    // Whole rows are selected because a row drag takes the tasks of fully selected rows.
    // UpdateFullSelection has to follow, as the drag reads the lists it works out.
    grid.SetSelectedRange(1, 1, 2, grid.GetColumnCount() - 1);
    grid.UpdateFullSelection();
    {
        const CSheetDropRunner runner(*view, dropOnRow(5), false);
        view->OnDragStart(GridMouseRowDragPending, QPoint());
    }
    EXPECT_EQ(names(), (QStringList{"T3", "T4", "T1", "T2", "T5"})) << "moved before the target";
    EXPECT_EQ(document.GetProject().GetTaskCount(), 6);

    // After the first move row 1 holds T3. Dropped onto itself, it has nowhere to go and the order
    // must stay.
    grid.SetSelectedRange(1, 1, 1, grid.GetColumnCount() - 1);
    grid.UpdateFullSelection();
    {
        const CSheetDropRunner runner(*view, dropOnRow(1), false);
        view->OnDragStart(GridMouseRowDragPending, QPoint());
    }
    EXPECT_EQ(names(), (QStringList{"T3", "T4", "T1", "T2", "T5"})) << "not onto itself";
    {
        const CSheetDropRunner runner(*view, dropOnRow(5), true);
        view->OnDragStart(GridMouseRowDragPending, QPoint());
    }
    // The five tasks and one copy; the summary task is not in this count, unlike the project's own
    // count of 6 above.
    EXPECT_EQ(view->GetTaskRowCount(), 6) << "copied";

    // A right drag by the row heading asks at the drop what to do.
    std::vector<SSheetDropRights> asked;
    Qt::DropAction answer = Qt::IgnoreAction;
    // Stands in for the menu: it records the rights it was offered and returns the current answer.
    // The answer is captured by reference, so the test can change it between two drags without
    // installing the menu again.
    CProjectTaskSheetView::DropMenu dropMenu = [&](const SSheetDropRights& rights, QPoint) {
        asked.push_back(rights);
        return answer;
    };
    const CServiceScope dropMenuScope(CProjectTaskSheetView::SetDropMenu, &dropMenu);
    const QPoint heading(5, dropOnRow(2).y()); // in the heading column
    const auto rightDrag = [&](int targetRow) {
        grid.SetSelectedRange(2, 1, 2, grid.GetColumnCount() - 1);
        grid.UpdateFullSelection();
        const CSheetDropRunner runner(*view, dropOnRow(targetRow), false);
        // The press lands in the heading column of the selected row 2 and only arms the drag. The
        // move by 6 pixels then starts it, and the runner drops on the target before OnMouseMove
        // returns.
        grid.OnRButtonDown(heading, 0);
        ASSERT_EQ(grid.GetMouseMode(), GridMouseRowDragPending);
        grid.OnMouseMove(heading + QPoint(0, 6), false);
    };
    rightDrag(5); // Cancel
    ASSERT_EQ(asked.size(), 1u);
    // A single task over another one may be handled in all three ways, so the menu offers them
    // all. With Ignore as the answer the count stays at 6; with Copy the second drag makes it 7.
    EXPECT_EQ(asked.front(), (SSheetDropRights{true, true, true}));
    EXPECT_EQ(view->GetTaskRowCount(), 6);
    answer = Qt::CopyAction;
    rightDrag(5);
    EXPECT_EQ(view->GetTaskRowCount(), 7);
}

// A right press on a selected column's heading may start a drag: its menu
// waits for the button to come up without one, and a drag opens no menu.
TEST_F(TaskSheetViewTest, TheHeadingMenuOfARightDragOpensOnlyWithoutADrag)
{
    BuildFlat(3);
    auto view = OpenSheet(800, 600, true);
    view->setAttribute(Qt::WA_DontShowOnScreen);
    view->show();
    CMyGridCtrl& grid = *view->Grid();
    int menus = 0;
    QTimer closer; // answers every menu that opens by closing it
    // An interval of 0 lets the timer fire inside the menu's own event loop. A menu that opens is
    // then counted and closed there; without this the test would wait in it forever.
    closer.setInterval(0);
    QObject::connect(&closer, &QTimer::timeout, [&menus] {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            ++menus;
            popup->close();
        }
    });
    closer.start();
    int dropMenus = 0; // the right drag's own Drop menu
    CProjectTaskSheetView::DropMenu dropMenu = [&dropMenus](const SSheetDropRights&, QPoint) {
        ++dropMenus;
        return Qt::IgnoreAction;
    };
    const CServiceScope dropMenuScope(CProjectTaskSheetView::SetDropMenu, &dropMenu);
    QRect heading;
    ASSERT_TRUE(grid.GetCellRect(0, 2, heading));
    const QPoint at = heading.center();
    const auto rightPressWithMenu = [&] {
        // The column is selected first, because a right press starts a possible drag on a selected
        // column alone.
        grid.SetSelectedRange(1, 2, grid.GetRowCount() - 1, 2);
        ASSERT_EQ(grid.FullySelectedColumns(), std::vector<int>{2});
        grid.OnRButtonDown(at, 0);
        ASSERT_TRUE(grid.IsRightDragPending());
        // A press made by calling the grid directly brings no context menu event from the window
        // system, so the test sends the one that would follow it.
        QContextMenuEvent menu(QContextMenuEvent::Mouse, at, grid.viewport()->mapToGlobal(at));
        QCoreApplication::sendEvent(grid.viewport(), &menu);
        EXPECT_EQ(menus, 0) << "not while a drag may follow";
    };

    rightPressWithMenu();
    {
        const CSheetDropRunner runner(*view, at, false);
        // Six pixels are enough to turn the press into a drag. The runner drops at once and the
        // drop menu is asked, which is counted apart from the heading menu.
        grid.OnMouseMove(at + QPoint(0, 6), false);
    }
    grid.OnRButtonUp(at + QPoint(0, 6));
    QCoreApplication::processEvents();
    EXPECT_EQ(dropMenus, 1);
    EXPECT_EQ(menus, 0) << "a drag opens no heading menu";

    rightPressWithMenu();
    // Released where it was pressed, with no move between: the menu held back by the press opens
    // now, and the timer has closed it by the time this call returns.
    grid.OnRButtonUp(at);
    EXPECT_EQ(menus, 1) << "released without a drag: the menu";
    EXPECT_EQ(grid.GetMouseMode(), GridMouseNothing);

    // A right press on another column's heading selects it and opens the
    // menu at once; the menu took the release, and the press is over.
    QRect other;
    ASSERT_TRUE(grid.GetCellRect(0, 4, other));
    // Column 4 is not selected, so no drag can follow and nothing has to wait for the release.
    grid.OnRButtonDown(other.center(), 0);
    EXPECT_EQ(grid.FullySelectedColumns(), std::vector<int>{4});
    QContextMenuEvent menu(QContextMenuEvent::Mouse, other.center(),
                           grid.viewport()->mapToGlobal(other.center()));
    QCoreApplication::sendEvent(grid.viewport(), &menu);
    EXPECT_EQ(menus, 2);
    // No release is sent here, yet the mouse mode must be back to nothing, or the next move of the
    // mouse would be taken for a drag.
    EXPECT_EQ(grid.GetMouseMode(), GridMouseNothing);
}

TEST_F(TaskSheetViewTest, DraggingColumnsMovesThemInTheStyleInOneStep)
{
    BuildFlat(3);
    auto view = OpenSheet(800, 600, true);
    view->setAttribute(Qt::WA_DontShowOnScreen);
    view->show();
    CMyGridCtrl& grid = *view->Grid();
    const auto fields = [&] {
        std::vector<int> list;
        for (int col = 0; col < view->CurrentStyle().GetColumnCount(); ++col)
            list.push_back(view->CurrentStyle().GetColumnField(col));
        return list;
    };
    const std::vector<int> before = fields();
    // Pins the default columns, because the column numbers 2, 3 and 6 below rest on this order.
    ASSERT_EQ(before, (std::vector<int>{FieldId::Id, FieldId::Name, FieldId::Duration, FieldId::Start,
                                        FieldId::Finish, FieldId::Predecessors, FieldId::TotalSlack}));
    grid.SetSelectedRange(1, 2, grid.GetRowCount() - 1, 3); // Duration and Start
    grid.UpdateFullSelection();
    ASSERT_EQ(grid.FullySelectedColumns(), (std::vector<int>{2, 3}));
    QRect last;
    ASSERT_TRUE(grid.GetCellRect(1, 6, last));
    {
        // Dropped past the last column: appended at the end.
        const CSheetDropRunner runner(*view, QPoint(last.right() + 20, last.center().y()), false);
        view->OnDragStart(GridMouseColumnDragPending, QPoint());
    }
    // Duration and Start leave places 2 and 3, the four columns behind them move up by two, and
    // the pair lands in places 5 and 6 in its old order.
    EXPECT_EQ(fields(), (std::vector<int>{FieldId::Id, FieldId::Name, FieldId::Finish, FieldId::Predecessors,
                                          FieldId::TotalSlack, FieldId::Duration, FieldId::Start}));
    EXPECT_EQ(grid.FullySelectedColumns(), (std::vector<int>{5, 6})) << "the moved columns stay selected";
    // The grid's heading is compared as well, so a move that reached the style but not the sheet
    // would fail.
    EXPECT_EQ(grid.GetItemText(0, 5), view->CurrentStyle().GetColumnTitle(5, nullptr));
    document.GetHistory().Undo();
    EXPECT_EQ(fields(), before);
}

// ---------------------------------------------------------------- drop rights

TEST(TaskSheetDropTest, RightsFollowTheDraggedTasksAndTheTarget)
{
    // No view or document is needed: the rights are worked out from the project, the dragged tasks
    // and the target.
    CProjectData project;
    project.RemoveAllTasks();
    project.AddTask(0, CTaskKey(0), 0);
    const int levels[] = {1, 2, 2, 1, 1}; // 1 is a summary over 2 and 3
    for (int i = 0; i < 5; ++i)
        project.AddTask(i + 1, CTaskKey(100u + std::uint32_t(i)), levels[i]);
    struct SDropCase
    {
        const char* name;
        std::vector<int> dragged;
        int target;
        bool linked;
        SSheetDropRights rights;
    };
    // Task 1 is a summary over 2 and 3, so its branch cannot be moved or copied into its own
    // subtask, while task 5 lies outside it. The target ~7 is a blank row for ID 7, written as in
    // the row map. An empty {} stands for default-made rights.
    const SDropCase cases[] = {
        {"OneTaskOntoAnother", {4}, 5, false, {true, true, true}},
        {"ATaskOntoItself", {4}, 4, false, {false, true, false}},
        {"ABranchOntoItsSubtask", {1}, 2, false, {false, false, true}},
        {"ABranchElsewhere", {1}, 5, false, {true, false, true}},
        {"TheSummaryTaskHoldsEveryTarget", {0}, 5, false, {false, false, true}},
        {"OntoTheSummaryTask", {4}, 0, false, {}},
        {"OntoABlankRow", {4}, ~7, false, {}},
        {"TwoTasksOfALinkedPlan", {4, 5}, 2, true, {}},
        {"TwoTasks", {4, 5}, 2, false, {true, true, false}},
    };
    for (const SDropCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TaskDropRights(project, c.dragged, c.target, c.linked), c.rights);
    }
    EXPECT_EQ(ForeignTaskDropRights(3), (SSheetDropRights{true, true, false}));
    EXPECT_EQ(ForeignTaskDropRights(0), SSheetDropRights{});
    // With five columns, 0 to 4, and column 0 as the heading, target 5 is the place after the last
    // one and is allowed. Target 3 is itself among the dragged columns, which takes the first
    // right away, and target 0 leaves none.
    EXPECT_EQ(ColumnDropRights({2, 3}, 5, 1, 5), (SSheetDropRights{true, true, false}))
        << "past the last column";
    EXPECT_EQ(ColumnDropRights({2, 3}, 3, 1, 5), (SSheetDropRights{false, true, false}));
    EXPECT_EQ(ColumnDropRights({2, 3}, 0, 1, 5), SSheetDropRights{}) << "onto the heading column";
    EXPECT_EQ(ColumnDropRights({}, 2, 1, 5), SSheetDropRights{});
}

} // namespace
