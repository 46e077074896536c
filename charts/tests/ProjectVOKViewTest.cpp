/*
 * Tests the chart view that shows a project's outline as a tree of boxes, one box for each task
 * row. The fixture builds a small plan. The tests open views on the shared document, change its
 * data or the chart, and compare the result with the document or with a second view. Changing the
 * data does not tell the views, so a test sends a hint afterwards. A change of rows is framed by
 * two hints: BeforeChange, on which the view stores its outline in the project, and then Rebuild
 * or a more specific one. Rows shift and item handles are made anew by a rebuild, so tasks are
 * followed by id.
 */
#include "charts/tests/ChartViewTestSupport.h"

#include "model/fields/ChartBoxKind.h"
#include "platform/InstalledService.h"
#include "platform/KeyLocks.h"
#include "styles/ConnectorStyle.h"
#include "styles/ViewList.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QScrollBar>

#include <functional>
#include <random>

namespace {

// Top task, "T1" (level 1) over "T2" and "T3", "T3" over "T4", then "T5"
// (level 1) over "T6", and the leaf "T7".
const std::vector<int> kOutline = {1, 2, 2, 3, 1, 2, 1};

class ProjectVOKViewTest : public ChartViewTest
{
protected:
    // Runs before every test, so each starts with rows 0 to 7: row 0 is the project's own row and
    // rows 1 to 7 hold T1 to T7. Row and id agree until a test inserts, removes or moves
    // something.
    ProjectVOKViewTest() { BuildProject(kOutline); }
};

// Finds the row through the key, so it also works after rows have shifted. The id must be in the
// plan, because the index is used unchecked. No hint is sent; the caller does that.
void Rename(CProjectDocument& document, int id, const char* name)
{
    CProjectData& project = document.GetProject();
    project.GetTask(project.FindTaskIndex(TestKey(id)))->SetText(FieldId::Name, QString::fromUtf8(name));
}

// Inserts a new task with the id at a row.
void InsertTask(CProjectDocument& document, int row, int id, int level)
{
    // The id also makes the task's key, so it must not be in use yet. Callers send BeforeChange
    // first and a rebuilding hint afterwards.
    CProjectData& project = document.GetProject();
    project.InsertTaskAt(row, id, TestKey(id), level);
    project.GetTask(row)->SetText(FieldId::Name, QStringLiteral("New %1").arg(id));
}

TEST_F(ProjectVOKViewTest, GeneratedProjectShowsOneItemPerTaskInOutlineOrder)
{
    // The fixed seed makes the engine give the same numbers on each run, so a failure can be
    // repeated.
    std::mt19937 random(7);
    std::vector<int> levels;
    int level = 0;
    for (int i = 0; i < 300; ++i) {
        // A task goes at most one level deeper than the one before it: after level 3 the range is
        // 1 to 4, and the first task is at level 1. This keeps the outline free of skipped levels.
        level = std::uniform_int_distribution<int>(1, level + 1)(random);
        levels.push_back(level);
    }
    BuildProject(levels);
    const std::unique_ptr<CProjectVOKView> view = OpenView();
    const CProjectData& project = document.GetProject();
    const CLumTreeCtrl& chart = view->Chart();
    const std::vector<LumTreeHandle> items = Items(chart);
    // Stops the test on a mismatch, since the loop below indexes the items by row.
    ASSERT_EQ(items.size(), static_cast<std::size_t>(project.GetTaskCount()));
    for (int i = 0; i < project.GetTaskCount(); ++i) {
        SCOPED_TRACE(i);
        const LumTreeHandle item = items[static_cast<std::size_t>(i)];
        // The item data is the task's row, which ties the chart's order to the document's.
        EXPECT_EQ(chart.GetItemData(item), i);
        EXPECT_EQ(chart.GetItemText(item), i == 0 ? QStringLiteral("Plan") : QStringLiteral("T%1").arg(i));
        EXPECT_EQ(view->ItemOfTask(i), item);
        // Checks the nesting against the document's own idea of the parent. Row 0 goes through the
        // same comparison, with no special case for having no parent.
        EXPECT_EQ(chart.GetNextItem(LTGN::PARENT, item), view->ItemOfTask(project.FindParentIndex(i)));
        // Summary tasks carry 0 in this attribute and leaf tasks 1.
        EXPECT_EQ(chart.GetItemAttr512(item), project.IsSummaryTask(i) ? 0 : 1);
    }
    EXPECT_NE(view->GetCurrentItem(), 0u); // the first item becomes current
}

TEST_F(ProjectVOKViewTest, TwoWindowsOfOneDocumentKeepTheirOwnItems)
{
    const std::unique_ptr<CProjectVOKView> first = OpenView();
    const std::unique_ptr<CProjectVOKView> second = OpenView();
    const std::vector<LumTreeHandle> firstItems = Items(first->Chart());
    second->RebuildChart(); // the second chart's items are made anew
    const std::vector<LumTreeHandle> secondItems = Items(second->Chart());
    // Read after the rebuild, so the last check covers the look-ups in the loop: asking a view for
    // a task's item must not move the document's current row.
    const int current = document.GetProject().GetCurrentRow();
    ASSERT_EQ(firstItems.size(), static_cast<std::size_t>(document.GetProject().GetTaskCount()));
    ASSERT_EQ(secondItems.size(), firstItems.size());
    for (std::size_t i = 0; i < firstItems.size(); ++i) {
        SCOPED_TRACE(i);
        // The first view must still return the handles it had before the second chart was rebuilt;
        // a task-to-item map shared through the document would break this.
        EXPECT_EQ(first->ItemOfTask(static_cast<int>(i)), firstItems[i]);
        EXPECT_EQ(second->ItemOfTask(static_cast<int>(i)), secondItems[i]);
    }
    EXPECT_EQ(document.GetProject().GetCurrentRow(), current);
}

TEST_F(ProjectVOKViewTest, RebuildReportsItsStepsUnderTheWaitCursor)
{
    const std::unique_ptr<CProjectVOKView> view = OpenView();
    const std::vector<QString> steps = {"Creating chart",      "Apply Preserved Settings", "Set Grids, Fonts",
                                        "Calculating box sizes", "Restore Outline",          "Positioning boxes",
                                        "Load Item Settings",    ""};
    // The whole list is compared, so a step that is missing, repeated or out of order fails the
    // test.
    EXPECT_EQ(ui.statusTexts, steps);
    // A depth of 1 shows that the wait cursor was set and never nested; the next check shows that
    // each set was matched by a restore.
    EXPECT_EQ(ui.maxWaitCursorDepth, 1);
    EXPECT_EQ(ui.waitCursorDepth, 0);
}

TEST_F(ProjectVOKViewTest, BoxFormattedByHandSurvivesARebuild)
{
    const std::unique_ptr<CProjectVOKView> view = OpenView();
    CBorderStyle own;
    // Starts from the box's present style, so that only the two values set below differ from it.
    ASSERT_TRUE(own.ReadFromItem(ItemOf(*view, 4), view->Chart()));
    own.SetValue(CBorderStyle::Width, 60);
    own.SetValue(CBorderStyle::BkColor, 0xCCFFCC);
    ASSERT_TRUE(own.ApplyToItem(ItemOf(*view, 4), view->Chart()));

    Send(Hint::BeforeChange);
    // T4 moves from row 4 to row 5, so its format has to follow the task and not the row.
    InsertTask(document, 1, 30, 1);
    Send(Hint::Rebuild);
    CBorderStyle after;
    ASSERT_TRUE(after.ReadFromItem(ItemOf(*view, 4), view->Chart()));
    EXPECT_TRUE(after.IsEqual(own));
    // T6 was not formatted by hand. Without this check a rebuild that gave every box the new
    // format would pass.
    CBorderStyle other;
    ASSERT_TRUE(other.ReadFromItem(ItemOf(*view, 6), view->Chart()));
    EXPECT_FALSE(other.IsEqual(own));
}

TEST_F(ProjectVOKViewTest, HoverMakesTheBoxUnderTheMouseHot)
{
    const std::unique_ptr<CProjectVOKView> view = OpenView();
    LumTreeRect box;
    ASSERT_TRUE(view->Chart().GetPartRect(ItemOf(*view, 2), LTPART::BOX, box));
    view->OnHoverPoint((box.left + box.right) / 2, (box.top + box.bottom) / 2);
    EXPECT_EQ(view->GetHotItem(), ItemOf(*view, 2));
    // Outside every box the hot item must be cleared, not left at the last one hit.
    view->OnHoverPoint(box.left - 40, box.top - 40);
    EXPECT_EQ(view->GetHotItem(), 0u);
}

TEST_F(ProjectVOKViewTest, CreatableByClassName)
{
    // Registration comes before the look-up by name. The style's view class and the name must both
    // lead to this same view.
    RegisterChartViews();
    EXPECT_EQ(CVOKViewStyle().GetViewClass(), &CProjectVOKView::kRuntimeClass);
    const std::unique_ptr<CProjectVOKView> view = CreateObjectAs<CProjectVOKView>(u"CProjectVOKView");
    ASSERT_NE(view, nullptr);
    // The document is attached before the first update, which fills the chart from its tasks.
    view->AttachDocument(&document);
    view->OnInitialUpdate();
    EXPECT_EQ(Items(view->Chart()).size(), static_cast<std::size_t>(document.GetProject().GetTaskCount()));
}

TEST_F(ProjectVOKViewTest, ShowsTheDocumentsCurrentTreeChartView)
{
    CViewList& views = document.GetViewList();
    // The cast is valid because a tree-chart view is asked for. The reference is still used after
    // another view is added, so the list must keep a view at its address while it grows.
    auto& ids = static_cast<CVOKViewStyle&>(views.AddNewView(CViewList::TreeChart));
    ids.Grid(0).Reset(GridContent::TaskId);
    ids.Grid(1).Reset(GridContent::TaskId);
    ids.UpdateDerivedData();
    views.AddNewView(CViewList::NetworkChart);
    const std::unique_ptr<CProjectVOKView> view = OpenView();
    EXPECT_EQ(&view->CurrentStyle(), views.GetAt(0));
    // The first view's style shows names, the added one ids, so the box text tells which style the
    // chart was drawn with.
    EXPECT_EQ(view->Chart().GetItemText(ItemOf(*view, 3)), QStringLiteral("T3"));

    views.SetCurrentViewName(ids.GetName());
    Send(Hint::ShowCurrentView);
    EXPECT_EQ(&view->CurrentStyle(), &ids);
    EXPECT_EQ(view->Chart().GetItemText(ItemOf(*view, 3)), QStringLiteral("3"));

    // The network view is not the chart's: the first tree-chart view is.
    views.SetCurrentViewName(views.GetAt(2)->GetName());
    // No hint is sent after the name changes, so the view has to work out its current style when
    // asked.
    EXPECT_EQ(&view->CurrentStyle(), views.GetAt(0));
}

// With the project summary hidden (as a new view style has it) the chart
// opens on the first box it shows, and Up from there stays put.
TEST_F(ProjectVOKViewTest, OpensOnTheFirstShownBox)
{
    const std::unique_ptr<CProjectVOKView> view = OpenView();
    ASSERT_FALSE(view->Chart().GetShowRoot());
    EXPECT_EQ(view->TaskOfItem(view->GetCurrentItem()), 1);
    QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    // sendEvent delivers the key before it returns, so the result can be checked at once.
    QCoreApplication::sendEvent(view->ChartWindow(), &up);
    EXPECT_EQ(view->TaskOfItem(view->GetCurrentItem()), 1);
}

// With Scroll Lock on, the arrow keys scroll the chart and the current box
// stays; with it off they move to the neighbouring box.
TEST_F(ProjectVOKViewTest, ScrollLockMakesTheArrowsScroll)
{
    // The window is made this small so that there is something to scroll; otherwise the right
    // arrow could not move the bar.
    const std::unique_ptr<CProjectVOKView> view = OpenView(120, 80);
    const LumTreeHandle current = view->GetCurrentItem();
    ASSERT_NE(current, 0u);
    QScrollBar* bar = view->ChartWindow()->horizontalScrollBar();
    ASSERT_GT(bar->maximum(), bar->minimum()) << "the chart is wider than the window";
    bool scrollLock = true;
    // The flag is captured by reference, so clearing it below changes what the next key press
    // reads, without installing another reader.
    KeyLockReader reader = [&scrollLock] { return SKeyLocks{false, false, scrollLock}; };
    // Declared after the reader, so it is destroyed first, while the reader it was given still
    // exists.
    CServiceScope<KeyLockReader> reading(SetKeyLockReader, &reader);
    const int before = bar->value();
    QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    QCoreApplication::sendEvent(view->ChartWindow(), &right);
    EXPECT_GT(bar->value(), before);
    EXPECT_EQ(view->GetCurrentItem(), current);
    scrollLock = false;
    QCoreApplication::sendEvent(view->ChartWindow(), &right);
    EXPECT_NE(view->GetCurrentItem(), current);
}

TEST_F(ProjectVOKViewTest, EmptyProjectGivesAnEmptyChart)
{
    document.GetProject().RemoveAllTasks();
    const std::unique_ptr<CProjectVOKView> view = OpenView();
    EXPECT_TRUE(Items(view->Chart()).empty());
    EXPECT_EQ(view->GetCurrentItem(), 0u);
    // A plan without tasks is a normal state and must not bring up a message.
    EXPECT_TRUE(ui.messages.empty());
}

// A change of the document and the hints that tell the views of it.
struct HintCase
{
    const char* name;
    std::function<void()> change;
    std::function<void(CVOKViewStyle&)> styleChange; // made in every view's style
    // When false, the item handles must be the same after the change. When true, nothing extra is
    // checked, only the final picture.
    bool rebuilds;
};

// The hint carries the task's key as a plain int, so the key's value is narrowed here.
int KeyOf(int id)
{
    return static_cast<int>(TestKey(id).Value());
}

// Each case opens a view, makes its change, sends the hints and records the boxes. A second view,
// opened on the changed document, then serves as the expected result, so no case needs to spell
// out its boxes.
TEST_F(ProjectVOKViewTest, EachHintLeavesTheChartAsAFreshRebuildWould)
{
    CProjectDocument& d = document;
    const auto showIds = [](CVOKViewStyle& style) {
        style.Grid(0).Reset(GridContent::TaskId);
        style.Grid(1).Reset(GridContent::TaskId);
        style.UpdateDerivedData();
    };
    const HintCase cases[] = {
        {"field change",
         [&] {
             Rename(d, 3, "Renamed");
             Send(Hint::FieldChanged, KeyOf(3), FieldId::Name);
         },
         {},
         false},
        {"roll-up change",
         [&] {
             Rename(d, 4, "Rolled");
             // The hint below names only T4, yet T3 above it has changed too, so the view must
             // also refresh the boxes above the hinted task.
             Rename(d, 3, "Summary above");
             Send(Hint::RollupChanged, KeyOf(4), FieldId::Name);
         },
         {},
         false},
        {"regional formats",
         [&] {
             Rename(d, 2, "Reformatted");
             // This hint names no task, so the view has to refresh all its boxes to pick up T2's
             // new text.
             Send(Hint::Reformat);
         },
         {},
         false},
        {"resources",
         [&] {
             Rename(d, 6, "Assigned");
             Send(Hint::ResourcesChanged, KeyOf(6));
         },
         {},
         false},
        {"project title",
         [&] {
             Rename(d, 0, "New title");
             d.GetProject().Summary().SetText(FieldId::ProjectTitle, QStringLiteral("New title"));
             d.UpdateAllViews(nullptr, Hint::TitlesChanged); // as Save As sends it: no record
         },
         {},
         false},
        {"insert",
         [&] {
             Send(Hint::BeforeChange);
             // Row 3 at level 3 comes directly after T2 at level 2, so T2 turns from a leaf into a
             // summary task.
             InsertTask(d, 3, 20, 3);
             Send(Hint::Rebuild);
         },
         {},
         true},
        {"delete",
         [&] {
             Send(Hint::BeforeChange);
             d.GetProject().RemoveTasksAt(3, 2); // T3 with T4
             Send(Hint::Rebuild);
         },
         {},
         true},
        {"move",
         [&] {
             Send(Hint::BeforeChange);
             d.GetProject().InsertTasksAt(1, 1, 7, false); // T7 before T1
             // The insert at row 1 pushed the old T7 from row 7 to row 8, so that is the row to
             // remove. Until then two rows hold T7.
             d.GetProject().RemoveTasksAt(8, 1);
             SendKeys(Hint::TasksMoved, TestKey(7), {TestKey(7)});
         },
         {},
         true},
        {"copy",
         [&] {
             Send(Hint::BeforeChange);
             CProjectData& project = d.GetProject();
             project.InsertTasksAt(8, 1, 7, true); // a copy of T7 after it
             std::vector<CTaskKey> oldKeys, newKeys;
             // The copy needs a key of its own, or a look-up by key could not tell it from the
             // original.
             project.RenewTaskKeys(8, 1, oldKeys, newKeys);
             SendKeys(Hint::TasksCopied, newKeys[0], newKeys);
         },
         {},
         true},
        {"paste",
         [&] {
             Send(Hint::BeforeChange);
             // Rows 6 and 7 at level 2 put both tasks under T5, ahead of T6. That is the branch
             // collapsed in the loop below, so the paste lands among hidden boxes.
             InsertTask(d, 6, 21, 2);
             InsertTask(d, 7, 22, 2);
             SendKeys(Hint::TasksPasted, TestKey(21));
         },
         {},
         true},
        {"new task",
         [&] {
             Send(Hint::BeforeChange);
             // Row 8 is one past the last row, so the task is added at the end.
             InsertTask(d, 8, 23, 1);
             Send(Hint::TaskAdded, KeyOf(23));
         },
         {},
         true},
        {"view style", [&] { Send(Hint::ShowCurrentView); }, showIds, false},
        {"box grid", [&] { Send(Hint::BoxGridChanged, -1, ChartBox::AllKinds); }, showIds, false},
        {"line style", [&] { Send(Hint::LineStyleChanged); },
         [](CVOKViewStyle& style) { style.Connector().SetValue(CConnectorStyle::Path, 2); }, false},
        {"box styles", [&] { Send(Hint::BoxStylesChanged); },
         [](CVOKViewStyle& style) {
             // Changes the style behind a kind of box, not a single box, so the hint has to
             // restyle the boxes of that kind in place.
             style.Borders().Get(BoxStyle::NoncriticalTask).SetValue(CBorderStyle::Width, 40);
         },
         false},
        {"other views' hints",
         [&] {
             // Nothing has changed in the document, so the chart must neither rebuild nor look
             // different after these.
             for (int hint : {Hint::TimescaleShown, Hint::GroupsChanged, Hint::NetworkLayout, Hint::ColumnsChanged,
                              Hint::TimescaleStyle})
                 Send(hint);
         },
         {},
         false},
    };
    for (const HintCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before has changed the plan and perhaps the styles, so both are set up anew.
        BuildProject(kOutline);
        ResetViews();
        const std::unique_ptr<CProjectVOKView> view = OpenView();
        view->Chart().CollapseBranch(ItemOf(*view, 5)); // an outline the hints must keep
        const std::vector<LumTreeHandle> before = Items(view->Chart());
        // The style is changed before the hint goes out; the other way round the view would redraw
        // with the old values.
        if (c.styleChange)
            c.styleChange(view->CurrentStyle());
        c.change();
        // Taken before the next hint and the second view, so neither can alter what is compared.
        const std::vector<SChartBox> boxes = Boxes(view->Chart());
        if (!c.rebuilds) {
            EXPECT_EQ(Items(view->Chart()), before); // the same items: nothing was rebuilt
        }

        // The collapsed T5 is written to the project here, and the new view reads it from there.
        // Without this the two outlines could differ for reasons that have nothing to do with the
        // hint.
        Send(Hint::BeforeChange); // the outline as the view keeps it
        const std::unique_ptr<CProjectVOKView> fresh = OpenView();
        if (c.styleChange) {
            c.styleChange(fresh->CurrentStyle());
            // The view was already drawn when it opened, before its style was changed.
            fresh->RebuildChart();
        }
        EXPECT_EQ(boxes, Boxes(fresh->Chart()));
        // Compared by row, because handles belong to one chart and mean nothing in the other.
        EXPECT_EQ(view->TaskOfItem(view->GetCurrentItem()), fresh->TaskOfItem(fresh->GetCurrentItem()));
    }
}

TEST_F(ProjectVOKViewTest, MovedCopiedAndPastedTasksComeOutSelected)
{
    struct ArrivalCase
    {
        const char* name;
        std::function<void()> change;
        std::vector<int> selected; // the ids; the first is current
    };
    // The reference is held by the cases while the loop rebuilds the plan, so BuildProject has to
    // refill the same project object.
    CProjectData& project = document.GetProject();
    const ArrivalCase cases[] = {
        {"move",
         [&] {
             Send(Hint::BeforeChange);
             project.InsertTasksAt(7, 1, 7, false); // T7 under T5, after T6
             project.RemoveTasksAt(8, 1);
             // At level 1 T7 would stand beside T5; level 2 makes it T5's child.
             project.SetOutlineLevel(7, 2);
             SendKeys(Hint::TasksMoved, TestKey(7), {TestKey(7)});
         },
         {7}},
        {"copy",
         [&] {
             Send(Hint::BeforeChange);
             project.InsertTasksAt(8, 1, 7, true); // a copy of T7 after it
             std::vector<CTaskKey> oldKeys, newKeys;
             project.RenewTaskKeys(8, 1, oldKeys, newKeys);
             // The copy has the id of its original, 7. It gets 8 so that the expected list below
             // can tell the two apart.
             project.SetTaskID(8, 8);
             SendKeys(Hint::TasksCopied, newKeys[0], newKeys);
         },
         {8}},
        {"paste",
         [&] {
             Send(Hint::BeforeChange);
             InsertTask(document, 7, 21, 2); // under T5, after T6
             InsertTask(document, 8, 22, 2);
             // Only the first new key is passed, yet both pasted tasks are expected to be
             // selected.
             SendKeys(Hint::TasksPasted, TestKey(21));
         },
         {21, 22}},
    };
    for (const ArrivalCase& c : cases) {
        SCOPED_TRACE(c.name);
        BuildProject(kOutline);
        const std::unique_ptr<CProjectVOKView> view = OpenView();
        c.change();
        const CLumTreeCtrl& chart = view->Chart();
        std::vector<int> selected;
        for (const LumTreeHandle item : Items(chart))
            if (chart.IsItemSelected(item))
                selected.push_back(static_cast<int>(project.GetTaskID(view->TaskOfItem(item))));
        // Items come in outline order, so the ids must be listed that way. The exact match also
        // shows that nothing selected earlier stays selected.
        EXPECT_EQ(selected, c.selected);
        EXPECT_EQ(project.GetTaskID(view->TaskOfItem(view->GetCurrentItem())), c.selected.front());
    }
}

TEST_F(ProjectVOKViewTest, OutlineSurvivesRebuilds)
{
    const std::unique_ptr<CProjectVOKView> view = OpenView();
    const CLumTreeCtrl& chart = view->Chart();
    // Sets four separate parts of the outline, each on a different task, so that a mix-up between
    // them shows: collapsed T3, marked T6, focus on T1, current T2.
    chart.CollapseBranch(ItemOf(*view, 3));
    chart.MarkItem(ItemOf(*view, 6));
    chart.FocusBranch(ItemOf(*view, 1));
    chart.SetCurrent(ItemOf(*view, 2));

    Send(Hint::BeforeChange);
    InsertTask(document, 1, 30, 1); // every later row moves down one
    Send(Hint::Rebuild);

    EXPECT_FALSE(chart.IsItemExpanded(ItemOf(*view, 3)));
    EXPECT_TRUE(chart.IsItemExpanded(ItemOf(*view, 1)));
    // T5 and, below, T7 were left alone. They catch a rebuild that restores a state to the wrong
    // row or to every box.
    EXPECT_TRUE(chart.IsItemExpanded(ItemOf(*view, 5)));
    EXPECT_TRUE(chart.IsItemMarked(ItemOf(*view, 6)));
    EXPECT_FALSE(chart.IsItemMarked(ItemOf(*view, 7)));
    // The items are looked up again, because the rebuild has replaced the earlier handles.
    EXPECT_EQ(chart.GetNextItem(LTGN::FOCUSROOT, 0), ItemOf(*view, 1));
    EXPECT_EQ(view->GetCurrentItem(), ItemOf(*view, 2));
}

TEST_F(ProjectVOKViewTest, OutlineIsKeptWhereTheChartFileStoresIt)
{
    // As read from a chart file: T1 collapsed, T5 hidden, T6 current.
    CProjectData& project = document.GetProject();
    project.CollapsedKeys().Append(TestKey(1));
    project.HiddenKeys().Append(TestKey(5));
    project.SetAnchorTask(project.FindTaskIndex(TestKey(6)));
    project.MarkedKeys().Append(TestKey(7)); // a linked plan's task still to fetch
    const std::unique_ptr<CProjectVOKView> view = OpenView();
    const CLumTreeCtrl& chart = view->Chart();
    EXPECT_FALSE(chart.IsItemExpanded(ItemOf(*view, 1)));
    // The project's hidden keys are what the chart shows as marks; the project's marked keys are a
    // different list.
    EXPECT_TRUE(chart.IsItemMarked(ItemOf(*view, 5)));
    EXPECT_EQ(view->GetCurrentItem(), ItemOf(*view, 6));

    chart.ExpandBranch(ItemOf(*view, 1));
    chart.CollapseBranch(ItemOf(*view, 3));
    Send(Hint::BeforeChange);
    // T1 is gone and T3 is in, so the stored list is replaced by the chart's present state, not
    // added to.
    EXPECT_EQ(project.CollapsedKeys().Keys(), std::vector<CTaskKey>{TestKey(3)});
    EXPECT_EQ(project.HiddenKeys().Keys(), std::vector<CTaskKey>{TestKey(5)});
    // The view must leave this list as it was, although its name resembles the chart's marks.
    EXPECT_EQ(project.MarkedKeys().Keys(), std::vector<CTaskKey>{TestKey(7)});
}

TEST_F(ProjectVOKViewTest, RebuildKeepsTheScrollPosition)
{
    // One level 1 task over 119 children gives a chart far larger than the window, so showing T90
    // requires scrolling.
    std::vector<int> levels(120, 2);
    levels.front() = 1;
    BuildProject(levels);
    const std::unique_ptr<CProjectVOKView> view = OpenView(300, 200);
    const CLumTreeCtrl& chart = view->Chart();
    chart.SetCurrent(ItemOf(*view, 90));
    chart.EnsureVisible(ItemOf(*view, 90));
    LumTreeViewState before;
    ASSERT_TRUE(chart.SaveViewState(before));
    // At position 0 the test would prove nothing, since a rebuild that lost the position could end
    // up there as well.
    ASSERT_NE(before.x, 0);

    Send(Hint::BeforeChange);
    Send(Hint::Rebuild);
    LumTreeViewState after;
    ASSERT_TRUE(chart.SaveViewState(after));
    EXPECT_EQ(after.x, before.x);
    EXPECT_EQ(after.y, before.y);
    EXPECT_EQ(view->GetCurrentItem(), ItemOf(*view, 90));
}

TEST_F(ProjectVOKViewTest, CountsTheShownTasks)
{
    const std::unique_ptr<CProjectVOKView> view = OpenView();
    // The record works both ways: it carries the hint to the view and brings the count and the
    // flag back.
    CViewUpdateHint record(Hint::CountTasks);
    document.UpdateAllViews(nullptr, Hint::CountTasks, &record);
    EXPECT_EQ(record.m_count, view->Chart().GetShownCount());
    EXPECT_EQ(record.m_flag, view->CurrentStyle().GetProjectSummary());
    const int all = record.m_count;
    view->Chart().CollapseBranch(ItemOf(*view, 1)); // hides T2, T3, T4
    document.UpdateAllViews(nullptr, Hint::CountTasks, &record);
    // The same record is sent again, so the view must set the count afresh and not add to the old
    // one.
    EXPECT_EQ(record.m_count, all - 3);
}

TEST_F(ProjectVOKViewTest, BoxMovedSetsTheOffsetOfTheHintedBox)
{
    const std::unique_ptr<CProjectVOKView> view = OpenView();
    CViewUpdateHint record(Hint::BoxMoved, KeyOf(4));
    record.SetMovedAxis(BoxOffsetAxis::Level);
    record.m_value = 120;
    document.UpdateAllViews(nullptr, Hint::BoxMoved, &record);
    const LumTreeHandle item = ItemOf(*view, 4);
    LumTreeItem fields;
    fields.item = item;
    // The mask selects the fields GetItem fills in; others keep what they held.
    fields.mask = LTIF::LEVELOFFSET | LTIF::ALIGNMODE;
    ASSERT_TRUE(view->Chart().GetItem(fields));
    EXPECT_EQ(fields.levelOffset, 120);
    EXPECT_EQ(fields.alignMode, 6);
    // The hinted box also becomes the current one, and moving it counts as a change of the
    // document.
    EXPECT_EQ(view->GetCurrentItem(), item);
    EXPECT_TRUE(document.IsModified());

    record.SetMovedAxis(BoxOffsetAxis::Sibling);
    record.m_value = 0;
    document.UpdateAllViews(nullptr, Hint::BoxMoved, &record);
    // Asks for the sibling offset, which the first mask left out. An offset of 0 is a valid value
    // and has to be applied like any other.
    fields.mask = LTIF::SIBLINGOFFSET | LTIF::ALIGNMODE;
    ASSERT_TRUE(view->Chart().GetItem(fields));
    EXPECT_EQ(fields.siblingOffset, 0);
    EXPECT_EQ(fields.alignMode, 6); // unchanged by a sibling-axis move
}

TEST_F(ProjectVOKViewTest, HintedTaskThatIsGoneIsPassedOver)
{
    const std::unique_ptr<CProjectVOKView> view = OpenView();
    const std::vector<SChartBox> boxes = Boxes(view->Chart());
    const int current = view->TaskOfItem(view->GetCurrentItem());
    // No task has this key, so the view must leave every box as it is.
    Send(Hint::FieldChanged, 4711, FieldId::Name);
    Send(Hint::TaskAdded, 4711); // rebuilds, and finds no task to make current
    // Boxes and rows are compared, not handles, because the second hint has rebuilt the chart.
    EXPECT_EQ(Boxes(view->Chart()), boxes);
    EXPECT_EQ(view->TaskOfItem(view->GetCurrentItem()), current);
}

} // namespace
