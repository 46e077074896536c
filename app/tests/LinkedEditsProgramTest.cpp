// Edits of a chart opened from a plan go to the plan: after saving, the plan
// file holds the chart as it stands, and opening the plan again gives the
// same chart.
#include "app/tests/PlanFileFixture.h"
#include "app/tests/SheetDropRunner.h"
#include "charts/sheet/MyGridCtrl.h"
#include "document/ClipboardSource.h"
#include "model/fields/FieldIds.h"
#include "model/format/PackedDuration.h"
#include "msproject/link/MSProjectApp.h"
#include "msproject/server/TaskFields.h"

#include <QMimeData>
#include <QRegularExpression>

#include <algorithm>
#include <functional>

namespace {

// Brings a chart in memory and a plan file on disk to the same text rows, so that the two can be
// compared as plain string lists. Sow of the garden plan reads "Sow|2|480|Dig" from either side,
// 480 minutes being one working day.
class LinkedEditsProgramTest : public CPlanFileFixture
{
protected:
    // A chart's tasks as "name|level|minutes|predecessor names", in order.
    // A summary's duration is Microsoft Project's own calculation, which the
    // chart takes with the next fetch: "-" stands for it.
    static QStringList ChartRows(const CProjectData& project)
    {
        QStringList rows;
        // Tasks stand at rows 1 to GetTaskCount() - 1; row 0 is left out.
        for (int row = 1; row < project.GetTaskCount(); ++row) {
            // A task is a summary when the next row lies deeper: Beds at level 1 is followed by
            // Dig at level 2. The count is tested first, so the last row never looks past the end
            // and is never a summary.
            const bool summary = row + 1 < project.GetTaskCount() &&
                                 project.GetOutlineLevel(row + 1) > project.GetOutlineLevel(row);
            const CTaskKey key = project.GetTaskUID(row);
            QStringList predecessors;
            // The chart keeps its links in one list for the project, so the list is searched for
            // those that end at this task. A predecessor that is not found adds no name.
            for (const CTaskLink& link : project.Links().Links())
                if (link.successor == key)
                    if (const CTaskFieldValues* other =
                            project.GetTask(project.FindTaskIndex(link.predecessor)))
                        predecessors << other->GetText(FieldId::Name);
            // Sorted here and in PlanFileRows, so that a different order of links in the chart and
            // in the file does not count as a difference.
            predecessors.sort();
            const CPackedDuration duration = CPackedDuration::FromPacked(
                static_cast<int>(project.GetTask(row)->GetDuration(FieldId::Duration)));
            rows << QStringList{project.GetTask(row)->GetText(FieldId::Name),
                                QString::number(project.GetOutlineLevel(row)),
                                summary ? QStringLiteral("-") : QString::number(duration.Amount()),
                                predecessors.join(u',')}
                        .join(u'|');
        }
        return rows;
    }
    // A plan file's tasks in the same form.
    static QStringList PlanFileRows(const QString& path)
    {
        CPlan plan;
        QString error;
        // A plan that does not open gives its error as the single row, so the failed comparison
        // prints the reason.
        if (!plan.Open(path, error))
            return {error};
        // Reads hours and minutes from the start of the text and ignores what follows: PT24H0M0S
        // gives 24 * 60 + 0 = 1440. Text of another form becomes -1, which no duration read this
        // way can equal.
        static const QRegularExpression time(QStringLiteral("^PT(\\d+)H(\\d+)M"));
        QStringList rows;
        // These tasks count from 0 where the chart's rows count from 1: Water is row 4 there and
        // element 3 here.
        const std::vector<CPlanElement*> tasks = plan.VisibleTasks();
        for (size_t n = 0; n < tasks.size(); ++n) {
            const CPlanElement* task = tasks[n];
            const bool summary = n + 1 < tasks.size() && tasks[n + 1]->ChildText(u"OutlineLevel").toInt() >
                                                             task->ChildText(u"OutlineLevel").toInt();
            QStringList predecessors;
            // In the file a link is a child element of the task that waits, and it names the other
            // task by unique id, so moving rows does not change what it points to.
            for (const CPlanElement* link : task->ChildrenNamed(u"PredecessorLink"))
                if (const CPlanElement* other =
                        plan.TaskByUniqueId(link->ChildText(u"PredecessorUID").toInt()))
                    predecessors << other->ChildText(u"Name");
            predecessors.sort();
            const QRegularExpressionMatch parts = time.match(task->ChildText(u"Duration"));
            const int minutes =
                parts.hasMatch() ? parts.captured(1).toInt() * 60 + parts.captured(2).toInt() : -1;
            rows << QStringList{task->ChildText(u"Name"), task->ChildText(u"OutlineLevel"),
                                summary ? QStringLiteral("-") : QString::number(minutes),
                                predecessors.join(u',')}
                        .join(u'|');
        }
        return rows;
    }
    // Gives the first row with the name, or -1. The cases that paste use it because a cut before
    // the paste shifts the rows below it.
    static int RowNamed(const CProjectData& project, const char* name)
    {
        for (int row = 1; row < project.GetTaskCount(); ++row)
            if (project.GetTask(row)->GetText(FieldId::Name) == QLatin1String(name))
                return row;
        return -1;
    }
    // Both ends of the section count, so fields 0 and 1 are kept: "Sow|2|480|Dig" becomes "Sow|2".
    static QStringList NamesAndLevels(const QStringList& rows)
    {
        QStringList shape;
        for (const QString& row : rows)
            shape << row.section(u'|', 0, 1);
        return shape;
    }
};

// Every kind of edit of a linked chart, against the plan it came from:
// Garden, Beds (1) with Dig (2), Sow (3, after Dig) and Water (4, after Sow).
TEST_F(LinkedEditsProgramTest, EveryEditOfALinkedChartIsInThePlanAndComesBackFromIt)
{
    StartWithLinkSetUp();
    // The user keeps Microsoft Project running beside the charts.
    CMSProjectApp running;
    ASSERT_TRUE(running.Connect(QStringLiteral("12.0")));
    // Edits by key need the task's unique id, which is looked up from the row when the edit runs,
    // in the chart opened for that case.
    const auto key = [](CProgramDocument& d, int row) { return d.GetProject().GetTaskUID(row); };
    // The shape is compared with the chart after the edit, and the row is looked for in the saved
    // file. As the file must equal the chart as well, both expectations hold for both.
    struct Case
    {
        const char* name;
        std::function<bool(CProgramDocument&)> edit;
        QStringList shape; // the plan's rows afterwards, "name|level"
        const char* row;   // one whole row to find in the plan, "" for none
    };
    // Each case starts from a fresh plan with Beds, Dig, Sow and Water at rows 1 to 4. A moved
    // task takes the level of its new place: Water put before Beds comes to level 1, Sow put under
    // Water to level 3. Links survive a move but not a deletion: without Sow, Water is left with
    // no predecessor. Deleting Beds but keeping its tasks raises them from level 2 to 1.
    const Case cases[] = {
        {"a name",
         [&](CProgramDocument& d) {
             return d.ApplyFieldChange(key(d, 3), FieldId::Name, QStringLiteral("Sow seeds"));
         },
         {"Beds|1", "Dig|2", "Sow seeds|2", "Water|2"},
         "Sow seeds|2|480|Dig"},
        {"a duration",
         [&](CProgramDocument& d) {
             // Three days of 480 minutes are 1440. The expected row ends with a bar because Dig
             // has no predecessor.
             return d.ApplyFieldChange(key(d, 2), FieldId::Duration, QStringLiteral("3d"));
         },
         {"Beds|1", "Dig|2", "Sow|2", "Water|2"},
         "Dig|2|1440|"},
        {"a predecessor",
         [&](CProgramDocument& d) {
             // The typed 2 is the row number of Dig. It replaces the whole list, so the link from
             // Sow is gone and Dig alone is expected.
             return d.ApplyFieldChange(key(d, 4), FieldId::Predecessors, QStringLiteral("2"));
         },
         {"Beds|1", "Dig|2", "Sow|2", "Water|2"},
         "Water|2|480|Dig"},
        {"insert after a task",
         [](CProgramDocument& d) { return d.InsertTask(2, InsertRelation::AfterSubtree); },
         {"Beds|1", "Dig|2", "New Task|2", "Sow|2", "Water|2"},
         ""},
        {"a new task with values and a predecessor",
         [](CProgramDocument& d) {
             // Fields and texts pair up by position. The key passed is that of Water, the task the
             // new one follows here and also its predecessor, so the row expected is
             // "Fence|2|1440|Water".
             return d.EditTaskFields(4, InsertRelation::AfterSubtree, d.GetProject().GetTaskUID(4),
                                     {FieldId::Name, FieldId::Duration},
                                     {QStringLiteral("Fence"), QStringLiteral("3d")});
         },
         {"Beds|1", "Dig|2", "Sow|2", "Water|2", "Fence|2"},
         "Fence|2|1440|Water"},
        {"insert as first child",
         [](CProgramDocument& d) { return d.InsertTask(4, InsertRelation::AsFirstChild); },
         {"Beds|1", "Dig|2", "Sow|2", "Water|2", "New Task|3"},
         ""},
        {"delete",
         [](CProgramDocument& d) { return d.DeleteTasks({3}); },
         {"Beds|1", "Dig|2", "Water|2"},
         "Water|2|480|"},
        {"delete a phase, keeping its tasks",
         [](CProgramDocument& d) { return d.DeleteTasks({1}, false); },
         {"Dig|1", "Sow|1", "Water|1"},
         "Sow|1|480|Dig"},
        {"indent",
         [](CProgramDocument& d) { return d.IndentTasks({3}, true); },
         {"Beds|1", "Dig|2", "Sow|3", "Water|2"},
         ""},
        {"outdent",
         [](CProgramDocument& d) { return d.IndentTasks({4}, false); },
         {"Beds|1", "Dig|2", "Sow|2", "Water|1"},
         ""},
        {"move after a task",
         [](CProgramDocument& d) { return d.CopyOrMoveTasks(InsertRelation::AfterSubtree, {2}, 4, false); },
         {"Beds|1", "Sow|2", "Water|2", "Dig|2"},
         "Sow|2|480|Dig"},
        {"move a linked task as the first child of a task without children",
         [](CProgramDocument& d) { return d.CopyOrMoveTasks(InsertRelation::AsFirstChild, {3}, 4, false); },
         {"Beds|1", "Dig|2", "Water|2", "Sow|3"},
         "Sow|3|480|Dig"},
        {"move a task before its phase",
         [](CProgramDocument& d) { return d.CopyOrMoveTasks(InsertRelation::Before, {4}, 1, false); },
         {"Water|1", "Beds|1", "Dig|2", "Sow|2"},
         "Water|1|480|Sow"},
        {"move a task after the subtree that ends the plan",
         [](CProgramDocument& d) { return d.CopyOrMoveTasks(InsertRelation::AfterSubtree, {2}, 1, false); },
         {"Beds|1", "Sow|2", "Water|2", "Dig|1"},
         "Sow|2|480|Dig"},
        {"copy after a task",
         [](CProgramDocument& d) { return d.CopyOrMoveTasks(InsertRelation::AfterSubtree, {4}, 2, true); },
         {"Beds|1", "Dig|2", "Water|2", "Sow|2", "Water|2"},
         ""},
        {"cut rows and paste them after a task",
         [](CProgramDocument& d) {
             // Cutting Dig moves Water from row 4 to row 3, so its row is looked up after the cut.
             // The link goes with the cut and the paste does not restore it: Sow ends without a
             // predecessor.
             if (!d.CutCopyLinkedTasks(2, false))
                 return false;
             return d.PasteTasks(InsertRelation::AfterSubtree, RowNamed(d.GetProject(), "Water")) != 0;
         },
         {"Beds|1", "Sow|2", "Water|2", "Dig|2"},
         "Sow|2|480|"},
        {"copy rows and paste them as first child",
         [](CProgramDocument& d) {
             // A copy leaves Sow in its place, so the name stands twice afterwards: at level 2 as
             // before, and at level 3 under Water.
             if (!d.CutCopyLinkedTasks(3, true))
                 return false;
             return d.PasteTasks(InsertRelation::AsFirstChild, RowNamed(d.GetProject(), "Water")) != 0;
         },
         {"Beds|1", "Dig|2", "Sow|2", "Water|2", "Sow|3"},
         ""},
        {"paste rows",
         [](CProgramDocument& d) {
             // The predecessor numbers refer to the ID column of the pasted text, not to rows of
             // the chart: 7 is Fence, and 99 names no pasted row and is dropped. The levels 1 and
             // 2 of the text are kept, which makes Fence a summary above Gate.
             return d.PasteTasksFromData(QStringLiteral("ID\tName\tOutline Level\tDuration\tPredecessors\n"
                                                        "7\tFence\t1\t2d\t\n"
                                                        "8\tGate\t2\t1d\t7,99\n"),
                                         InsertRelation::AfterSubtree, true, 1);
         },
         {"Beds|1", "Dig|2", "Sow|2", "Water|2", "Fence|1", "Gate|2"},
         "Gate|2|480|Fence"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui.messages.clear();
        // The number gives each case a plan and a chart file of its own, so no case meets what an
        // earlier one saved.
        const QString plan = Write(QStringLiteral("Garden%1.xml").arg(++n), kGardenPlan);
        auto* chart = dynamic_cast<CProgramDocument*>(app->OpenDocumentFile(plan));
        ASSERT_NE(chart, nullptr) << ui.LastMessage().toStdString();
        ASSERT_TRUE(c.edit(*chart)) << ui.LastMessage().toStdString();
        EXPECT_TRUE(ui.messages.empty()) << ui.LastMessage().toStdString();
        // What the plan worked out from the edit (a typed predecessor's
        // link) the chart shows once the user refreshes it.
        if (chart->GetProject().IsOutOfDate())
            GetMainFrame()->ExecuteCommand(Cmd::RefreshAndReset);
        // Taken after the refresh, as this one list is the measure for both the saved plan and the
        // chart opened again.
        const QStringList edited = ChartRows(chart->GetProject());
        EXPECT_EQ(NamesAndLevels(edited), c.shape);

        dialogs.path = QDir(folder.path()).filePath(QStringLiteral("Garden%1.vok").arg(n));
        ASSERT_TRUE(GetMainFrame()->ExecuteCommand(Cmd::FileSave));
        EXPECT_TRUE(ui.messages.empty()) << ui.LastMessage().toStdString();
        // The file is read while the chart is still open, which shows that saving wrote the plan
        // and not closing.
        const QStringList saved = PlanFileRows(plan);
        EXPECT_EQ(saved, edited) << "the plan file holds the chart";
        // An empty string begins with its terminating zero, so cases without a row to look for
        // skip this check.
        if (*c.row != 0) {
            EXPECT_TRUE(saved.contains(QString::fromUtf8(c.row))) << saved.join(u' ').toStdString();
        }

        // Closing first makes the next opening start from the plan file. The chart pointer is not
        // used after this; the rows in edited are copies and stay valid.
        app->CloseAllDocuments();
        auto* reopened = dynamic_cast<CProgramDocument*>(app->OpenDocumentFile(plan));
        ASSERT_NE(reopened, nullptr) << ui.LastMessage().toStdString();
        EXPECT_EQ(ChartRows(reopened->GetProject()), edited) << "the plan opens as the chart was";
        app->CloseAllDocuments();
    }
    running.Release();
}

// A row dragged in the sheet of a linked chart moves in the plan: the sheet
// shows the plan's new order at once, and the saved plan has it.
TEST_F(LinkedEditsProgramTest, ARowDraggedInTheSheetOfAPlanMovesThere)
{
    StartWithLinkSetUp();
    CMSProjectApp running;
    ASSERT_TRUE(running.Connect(QStringLiteral("12.0")));
    CMainFrame& main = *GetMainFrame();
    main.showNormal();
    main.resize(1000, 600);
    const QString path = Write(QStringLiteral("Dragged.xml"), kGardenPlan);
    auto* chart = dynamic_cast<CProgramDocument*>(app->OpenDocumentFile(path));
    ASSERT_NE(chart, nullptr) << ui.LastMessage().toStdString();
    ASSERT_TRUE(main.ExecuteCommand(Cmd::TaskSheetView));
    CProjectTaskSheetView* sheet = Sheet();
    ASSERT_NE(sheet, nullptr);
    CMyGridCtrl& grid = *sheet->Grid();
    // The column is found by its field, since its position depends on the style the sheet uses.
    const int name = sheet->CurrentStyle().FindColumnOfField(FieldId::Name);
    // Reads the cells anew at each call, so the same lambda gives the order before and after the
    // drop.
    const auto names = [&] {
        QStringList list;
        for (int row = 1; row <= sheet->GetTaskRowCount(); ++row)
            list << grid.GetItemText(row, name);
        return list;
    };
    ASSERT_EQ(names(), QStringList({"Beds", "Dig", "Sow", "Water"}));

    // Dig, by its whole row, onto Water: it goes before Water.
    grid.SetSelectedRange(2, 1, 2, grid.GetColumnCount() - 1);
    // The range runs from column 1 to the last one, so that the grid can take row 2 as selected
    // whole before the drag starts.
    grid.UpdateFullSelection();
    QRect target;
    grid.GetCellRect(4, name, target);
    {
        // The runner must exist before OnDragStart, because it holds the point of the drop, the
        // middle of Water's name cell. The inner block ends its life before the results are
        // checked.
        const CSheetDropRunner drop(*sheet, target.center());
        sheet->OnDragStart(GridMouseRowDragPending, QPoint());
    }
    EXPECT_TRUE(ui.messages.empty()) << ui.LastMessage().toStdString();
    EXPECT_EQ(names(), QStringList({"Beds", "Sow", "Dig", "Water"}));
    EXPECT_FALSE(chart->GetHistory().CanUndo()) << "the plan changed: nothing to take back";
    // With Dig taken from row 2, Sow moves up to 2; Dig then goes in before Water, which makes it
    // row 3 and leaves Water at 4.
    EXPECT_EQ(grid.GetFocusCell().row, 3) << "the focus goes with the moved task";

    // The sheet as drawn: every row fits, so the first one stays at the
    // top, and the moved row's name stands in the third row.
    QCoreApplication::processEvents();
    EXPECT_EQ(grid.GetTopLeftNonFixedCell(true).row, 1) << "nothing scrolled out of sight";
    const QImage shot = Shot("tessival-linked-drag.png");
    QRect third;
    grid.GetCellRect(3, name, third);
    // The cell's rectangle is in the coordinates of the grid's viewport, while the picture is read
    // in those of the main window. Only the corner needs mapping, as the size is the same in both.
    const QRect onScreen(grid.viewport()->mapTo(&main, third.topLeft()), third.size());
    int ink = 0;
    // The bounds test comes before the pixel is read, so a cell partly outside the picture is
    // counted as far as it shows.
    for (int y = onScreen.top(); y <= onScreen.bottom(); ++y)
        for (int x = onScreen.left(); x <= onScreen.right(); ++x)
            ink += shot.rect().contains(x, y) && qGray(shot.pixel(x, y)) < 100 ? 1 : 0;
    EXPECT_GT(ink, 10) << "the moved task's name is drawn";

    dialogs.path = QDir(folder.path()).filePath(QStringLiteral("Dragged.vok"));
    ASSERT_TRUE(main.ExecuteCommand(Cmd::FileSave));
    QStringList planNames;
    // A separate CPlan reads the file from disk, so the check does not lean on the state of the
    // open document.
    CPlan saved;
    QString error;
    ASSERT_TRUE(saved.Open(path, error)) << error.toStdString();
    for (const CPlanElement* task : saved.VisibleTasks())
        planNames << task->ChildText(u"Name");
    EXPECT_EQ(planNames, QStringList({"Beds", "Sow", "Dig", "Water"}));
    // Dig now stands below Sow and is still its predecessor: the order of the rows does not decide
    // the links.
    EXPECT_TRUE(PlanFileRows(path).contains(QStringLiteral("Sow|2|480|Dig"))) << "Dig keeps its link";
    app->CloseAllDocuments();
    running.Release();
}

// Values typed into the tasks of a linked chart's phase roll up into the
// phase as the field's roll-up asks, and the plan keeps what the chart
// shows; a duration of nothing makes a milestone there and back.
TEST_F(LinkedEditsProgramTest, RolledUpValuesAndMilestonesReachThePlan)
{
    StartWithLinkSetUp();
    CMSProjectApp running;
    ASSERT_TRUE(running.Connect(QStringLiteral("12.0")));
    // The three typed values go to rows 2 to 4, Dig, Sow and Water; the phase is Beds at row 1,
    // into which nothing is typed.
    struct Case
    {
        const char* name;
        int field;
        RollupMode mode;
        QString typed[3]; // into the phase's three tasks
        QString phase;    // the phase's value, in the chart and in the plan
    };
    // The same kind of result has a different mode for each type of field: the smallest number is
    // asked for with SmallestOrLatest, the earliest date with Smallest. The sum is 10.00 + 5.50 +
    // 1.00 = 16.50. The largest values stand in the middle, so taking the first or last one would
    // fail.
    const Case cases[] = {
        {"sum", FieldId::Cost1, RollupMode::SumOrEarliest, {"$10.00", "$5.50", "$1.00"}, "$16.50"},
        {"smallest", FieldId::Number1, RollupMode::SmallestOrLatest, {"4", "9", "6"}, "4"},
        {"largest", FieldId::Number1, RollupMode::LargestOrFirst, {"4", "9", "6"}, "9"},
        {"earliest", FieldId::Date1, RollupMode::Smallest, {"5/3/2026", "5/9/2026", "5/4/2026"}, "5/3/2026"},
        {"latest", FieldId::Date1, RollupMode::Largest, {"5/3/2026", "5/9/2026", "5/4/2026"}, "5/9/2026"},
    };
    // The plan's own forms of the values.
    const auto inPlan = [](const QString& shown) {
        // Turns "$16.50" into "16.50" and "5/3/2026" into "2026-05-03T08:00:00", the start of the
        // day being added to a date typed without a time. A number such as "4" does not parse as a
        // date and stays as it is.
        QString text = shown;
        text.remove(u'$');
        const QDate date = QDate::fromString(text, QStringLiteral("M/d/yyyy"));
        return date.isValid() ? date.toString(Qt::ISODate) + QStringLiteral("T08:00:00") : text;
    };
    const auto planText = [](const CPlan& plan, const CPlanElement& task, int field) {
        // A field without an entry in the plan's table gives empty text, which matches none of the
        // expected values and so fails the test.
        const SPlanTaskField* entry = TaskFieldOfMember(TaskFieldMember(field));
        return entry ? GetTaskFieldText(plan, task, *entry) : QString();
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui.messages.clear();
        const QString path = Write(QStringLiteral("Rollup%1.xml").arg(++n), kGardenPlan);
        auto* chart = dynamic_cast<CProgramDocument*>(app->OpenDocumentFile(path));
        ASSERT_NE(chart, nullptr) << ui.LastMessage().toStdString();
        CProjectData& project = chart->GetProject();
        // The mode is set before any value is typed, so that the phase is worked out under it.
        project.SetFieldRollup(c.field, c.mode);
        for (int row = 2; row <= 4; ++row)
            ASSERT_TRUE(chart->ApplyFieldChange(project.GetTaskUID(row), c.field, c.typed[row - 2]));
        // Looked at before saving, so this is the chart's own result; the comparison below is for
        // what reached the file.
        EXPECT_EQ(project.FormatTaskFieldAt(1, c.field, 0), c.phase) << "the chart rolled the value up";
        dialogs.path = QDir(folder.path()).filePath(QStringLiteral("Rollup%1.vok").arg(n));
        ASSERT_TRUE(GetMainFrame()->ExecuteCommand(Cmd::FileSave));
        EXPECT_TRUE(ui.messages.empty()) << ui.LastMessage().toStdString();
        CPlan saved;
        QString error;
        ASSERT_TRUE(saved.Open(path, error)) << error.toStdString();
        const std::vector<CPlanElement*> tasks = saved.VisibleTasks();
        // The values are compared by position, the phase first and then its three tasks, so the
        // number of tasks has to be right first.
        ASSERT_EQ(tasks.size(), 4u);
        QStringList values;
        for (const CPlanElement* task : tasks)
            values << planText(saved, *task, c.field);
        EXPECT_EQ(values,
                  QStringList({inPlan(c.phase), inPlan(c.typed[0]), inPlan(c.typed[1]), inPlan(c.typed[2])}));
        app->CloseAllDocuments();
    }

    // Milestones: the plan decides from the duration, and the chart shows it.
    const QString path = Write(QStringLiteral("Milestone.xml"), kGardenPlan);
    auto* chart = dynamic_cast<CProgramDocument*>(app->OpenDocumentFile(path));
    ASSERT_NE(chart, nullptr) << ui.LastMessage().toStdString();
    dialogs.path = QDir(folder.path()).filePath(QStringLiteral("Milestone.vok"));
    // Both passes work on the same open chart: 0d must turn Water into a milestone, and 2d must
    // turn it back. The second pass would fail if the flag could be set but not cleared.
    for (const auto& [typed, milestone] : {std::pair{"0d", true}, std::pair{"2d", false}}) {
        SCOPED_TRACE(typed);
        // The key is kept across the refetch below, after which the row is looked up again from
        // it.
        const CTaskKey water = chart->GetProject().GetTaskUID(4);
        ASSERT_TRUE(chart->ApplyFieldChange(water, FieldId::Duration, QString::fromLatin1(typed)));
        ASSERT_TRUE(GetMainFrame()->ExecuteCommand(Cmd::FileSave));
        CPlan saved;
        QString error;
        ASSERT_TRUE(saved.Open(path, error)) << error.toStdString();
        // Element 3 is Water. The file is checked before the chart is refetched, so the flag is
        // seen in the plan first.
        EXPECT_EQ(saved.VisibleTasks()[3]->ChildText(u"Milestone"),
                  milestone ? QStringLiteral("1") : QStringLiteral("0"));
        // The typed duration alone is not relied on to change the chart's flag; fetching from the
        // plan again brings over what the plan decided.
        chart->RefetchIfOutOfDate();
        const int row = chart->GetProject().FindTaskIndex(water);
        ASSERT_GE(row, 0);
        EXPECT_EQ(chart->GetProject().GetTask(row)->GetFlag(FieldId::Milestone), milestone)
            << "the chart follows";
    }
    app->CloseAllDocuments();
    running.Release();
}

} // namespace
