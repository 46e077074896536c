// The document's task operations and the actions they hand to the history.
#include "document/ProjectDocument.h"
#include "document/TaskActions.h"
#include "document/TaskInfoService.h"
#include "document/ViewUpdateHint.h"
#include "document/tests/DocumentTestSupport.h"
#include "document/tests/EditSequence.h"
#include "model/fields/FieldIds.h"
#include "model/fields/FieldStyles.h"
#include "model/tests/EditTestSupport.h"
#include "platform/StringTable.h"
#include "styles/ViewList.h"
#include "styles/ViewStyle.h"

#include <QBuffer>
#include <QFile>

#include <functional>
#include <memory>
#include <string>

namespace {

// Drives a CProjectDocument through inserts, deletes, moves, pastes and field edits, and checks
// what they leave in the model, the history, the saved file, the selection and the messages to the
// user. The common path is to build a small chart, save it, run one operation, undo and redo it,
// and compare the saved bytes at each stop. Rows shift as tasks come and go, so a test that
// follows a task across steps holds its CTaskKey instead of its row. Row 0 is no task: tasks count
// from 1, and GetTaskCount is one more than the number of tasks. The last tests add a recording
// view to see which tasks the update hints name.
class TaskOperationsTest : public DocumentTest
{
protected:
    // A new chart with tasks named A to F at the levels given (1 or 2),
    // built through the document's own operations.
    void Build(CProjectDocument& document, const std::vector<int>& levels)
    {
        // OnNewDocument starts the chart afresh, and the tasks are then made through the same
        // calls the tests exercise, so a fault in inserting or indenting shows up here first.
        // ASSERT leaves only this helper on failure, not the test that called it.
        ASSERT_TRUE(document.OnNewDocument());
        CProjectData& project = document.GetProject();
        for (size_t n = 0; n < levels.size(); ++n) {
            // The last row is made current so that the next task goes to the end. The first task
            // has nothing to follow and goes in as a child of row 0. After the insert
            // GetTopTaskIndex() is expected to be the new row, which is how the name finds its
            // task.
            project.SetCurrentRow(project.GetTaskCount() - 1);
            ASSERT_TRUE(
                document.InsertTask(std::max(0, document.GetTopTaskIndex()),
                                    n == 0 ? InsertRelation::AsFirstChild : InsertRelation::AfterSubtree));
            ASSERT_TRUE(document.EditTaskField(document.GetTopTaskIndex(), FieldId::Name,
                                               QString(QChar('A' + static_cast<int>(n)))));
        }
        // Tasks are inserted at level 1 and indented together once they all exist. Levels {1, 2,
        // 2, 1, 1, 2} give the rows {2, 3, 6}, the index plus one because row 0 is no task.
        std::vector<int> deeper;
        for (size_t n = 0; n < levels.size(); ++n)
            if (levels[n] == 2)
                deeper.push_back(static_cast<int>(n) + 1);
        if (!deeper.empty()) {
            ASSERT_TRUE(document.IndentTasks(deeper, true));
        }
        // The history is emptied and the flag reset so that a test can read CanUndo() and
        // IsModified() as the effect of its own operation and not of the building.
        document.GetHistory().Clear();
        document.SetModifiedFlag(false);
    }

    // Writes the outline as one string, each name followed by its level: A at level 1 over B at
    // level 2 gives "A1B2". The name and level have no separator, so a task "Step 1" at level 1
    // reads "Step 11".
    static QString Names(const CProjectData& project)
    {
        QString names;
        for (int i = 1; i < project.GetTaskCount(); ++i)
            names += project.FormatTaskFieldAt(i, FieldId::Name, FieldStyle::Plain) +
                     QString::number(project.GetOutlineLevel(i));
        return names;
    }

    static int Row(const CProjectData& project, const QString& name)
    {
        for (int i = 1; i < project.GetTaskCount(); ++i)
            if (project.FormatTaskFieldAt(i, FieldId::Name, FieldStyle::Plain) == name)
                return i;
        return -1;
    }
};

TEST_F(TaskOperationsTest, ActionsAreNamedByWhatAndHowMany)
{
    // The keys only decide between singular and plural here. The actions are constructed and asked
    // for their description but never run, so it does not matter that the document holds no such
    // tasks.
    const std::vector<CTaskKey> one{CTaskKey(1)}, two{CTaskKey(1), CTaskKey(2)};
    CProjectDocument document;
    const struct
    {
        std::unique_ptr<CAction> action;
        const char* description;
    } cases[] = {
        {std::make_unique<CCutTasksAction>(one, true, TaskRemoval::Cut), "Cut Task"},
        {std::make_unique<CCutTasksAction>(two, true, TaskRemoval::Cut), "Cut Tasks"},
        {std::make_unique<CCutTasksAction>(one, true, TaskRemoval::Delete), "Delete Task"},
        {std::make_unique<CCutTasksAction>(two, false, TaskRemoval::Delete), "Delete Tasks"},
        {std::make_unique<CCutTasksAction>(one, true, TaskRemoval::Move), "Move Task"},
        {std::make_unique<CCutTasksAction>(two, true, TaskRemoval::Move), "Move Tasks"},
        {std::make_unique<CCopyTasksAction>(one, CTaskKey(0), InsertRelation::AfterSubtree, false),
         "Move Task"},
        {std::make_unique<CCopyTasksAction>(two, CTaskKey(0), InsertRelation::AfterSubtree, false),
         "Move Tasks"},
        {std::make_unique<CCopyTasksAction>(one, CTaskKey(0), InsertRelation::AfterSubtree, true),
         "Copy Task"},
        {std::make_unique<CCopyTasksAction>(two, CTaskKey(0), InsertRelation::AfterSubtree, true),
         "Copy Tasks"},
        {std::make_unique<CPasteTasksAction>(document, QString(), CTaskKey(0), InsertRelation::AfterSubtree,
                                             true, TaskPasteKind::Paste),
         "Paste Tasks"},
        {std::make_unique<CPasteTasksAction>(document, QString(), CTaskKey(0), InsertRelation::AfterSubtree,
                                             true, TaskPasteKind::Move),
         "Move Tasks"},
        {std::make_unique<CPasteTasksAction>(document, QString(), CTaskKey(0), InsertRelation::AfterSubtree,
                                             true, TaskPasteKind::Copy),
         "Copy Tasks"},
        {std::make_unique<CInsertTaskSimpleAction>(CTaskKey(0), InsertRelation::AfterSubtree, CTaskKey(0)),
         "Insert Task"},
        {std::make_unique<CEditTaskFieldAction>(CTaskKey(0), InsertRelation::AfterSubtree, CTaskKey(0),
                                                std::vector<int>{14}, QStringList{"A"}),
         "Edit Task Field"},
        {std::make_unique<CSetTaskFieldAction>(CTaskKey(1), 14, "A", "B"), "Edit Task Field"},
        {std::make_unique<CTaskInfoAction>(CTaskKey(1), std::vector<int>{14}, QStringList{"A"},
                                           QStringList{"B"}),
         "Task Information"},
        {std::make_unique<CRenumberTasksAction>(), "Renumber Tasks"},
        {std::make_unique<CInsertDeleteTaskAction>(3, 2), "Insert Task"},
        {std::make_unique<CInsertDeleteTaskAction>(3, -2), "Delete Task"},
        {std::make_unique<CInsertDeleteTaskAction>(3, 0), "Delete Task"},
        {std::make_unique<CIndentTasksAction>(one, true), "Indent Task"},
        {std::make_unique<CIndentTasksAction>(two, false), "Outdent Tasks"},
    };
    // The wording follows the kind of removal or paste as well as the count. A renumbering is
    // plural though it names no task, and an ID shift is singular whatever its amount: 2 gives
    // "Insert Task", while -2 and 0 both give "Delete Task".
    for (const auto& test : cases)
        EXPECT_EQ(test.action->GetDescription().toStdString(), test.description);
}

// Each structural operation, done, undone and redone: the saved chart (model,
// per-box formats of the views) and the selection return to the same states.
TEST_F(TaskOperationsTest, StructuralActionsUndoAndRedoToTheSameStates)
{
    // The operations start from the outline A1B2C2D1E1F2, so the row numbers in the calls are 1
    // for A to 6 for F. Each case must leave exactly one step in the history, since one Undo is
    // expected to take it back.
    const struct
    {
        const char* name;
        std::function<bool(CProjectDocument&)> operation;
        const char* after; // the names and levels after the operation
        // The row made current before the operation. The insert cases find their place through it
        // by GetTopTaskIndex(); the others are given their rows outright.
        int current = 1;
    } cases[] = {
        {"delete with subtrees, listed in reverse",
         [](CProjectDocument& d) {
             // Row 5 is E, which takes its subtask F along, and row 2 is B. C stays under A, and D
             // is untouched. The descending order checks that removing one task does not make the
             // other row number point at a different task.
             return d.DeleteTasks({5, 2});
         },
         "A1C2D1"},
        {"delete raising the children", [](CProjectDocument& d) { return d.DeleteTasks({1}, false); },
         "B1C1D1E1F2"},
        {"cut", [](CProjectDocument& d) { return d.DeleteTasks({4}, true, TaskRemoval::Cut); }, "A1B2C2E1F2"},
        {"insert after the subtree",
         [](CProjectDocument& d) {
             return d.InsertTask(std::max(0, d.GetTopTaskIndex()), InsertRelation::AfterSubtree);
         },
         "A1B2C2New Task1D1E1F2"},
        {"insert as parent",
         [](CProjectDocument& d) {
             // With row 5 current the new task takes E's place at level 1, and E and its subtask F
             // each go one level deeper, to 2 and 3.
             return d.InsertTask(std::max(0, d.GetTopTaskIndex()), InsertRelation::AsParent);
         },
         "A1B2C2D1New Task1E2F3", 5},
        {"insert as first child, which leaves the selection",
         [](CProjectDocument& d) {
             return d.InsertTask(std::max(0, d.GetTopTaskIndex()), InsertRelation::AsFirstChild);
         },
         "A1B2C2D1New Task2E1F2", 4},
        {"insert two before, in one step",
         [](CProjectDocument& d) {
             // The two new tasks stand at A's level, in front of it. They come from one call with
             // a count of 2, so a single Undo must remove both.
             return d.InsertTasks(std::max(0, d.GetTopTaskIndex()), InsertRelation::Before, 2);
         },
         "New Task1New Task1A1B2C2D1E1F2"},
        {"insert two after the subtree, in one step",
         [](CProjectDocument& d) {
             return d.InsertTasks(std::max(0, d.GetTopTaskIndex()), InsertRelation::AfterSubtree, 2);
         },
         "A1B2C2New Task1New Task1D1E1F2"},
        {"indent", [](CProjectDocument& d) { return d.IndentTasks({4}, true); }, "A1B2C2D2E1F2"},
        {"outdent a top-level summary with its subtasks, which go up a level",
         [](CProjectDocument& d) {
             // A is already at level 1 and stays there, while B and C go from 2 to 1. A row that
             // cannot move does not stop the others in the same call.
             return d.IndentTasks({1, 2, 3}, false);
         },
         "A1B1C1D1E1F2"},
        {"outdent",
         [](CProjectDocument& d) {
             // B rises to level 1 while C, which is not listed, keeps level 2 and so becomes B's
             // subtask. F rises out of E.
             return d.IndentTasks({2, 6}, false);
         },
         "A1B1C2D1E1F1"},
        {"move after a subtree",
         [](CProjectDocument& d) { return d.CopyOrMoveTasks(InsertRelation::AfterSubtree, {1}, 5, false); },
         "D1E1F2A1B2C2"},
        {"move before",
         [](CProjectDocument& d) {
             // D and F come from different levels and places. Both land in front of A at A's level
             // 1, in their old order, and E stays behind without its subtask.
             return d.CopyOrMoveTasks(InsertRelation::Before, {4, 6}, 1, false);
         },
         "D1F1A1B2C2E1"},
        {"copy as first child",
         [](CProjectDocument& d) { return d.CopyOrMoveTasks(InsertRelation::AsFirstChild, {5}, 4, true); },
         "A1B2C2D1E2F3E1F2"},
        {"paste text",
         [](CProjectDocument& d) {
             // The Outline Level column gives the depth of the pasted rows: X at 1 and Y at 2
             // become a task and its subtask, placed after A's whole subtree and before D.
             return d.PasteTasksFromData("Name\tOutline Level\nX\t1\nY\t2\n", InsertRelation::AfterSubtree,
                                         false, 1);
         },
         "A1B2C2X1Y2D1E1F2"},
        {"renumber",
         [](CProjectDocument& d) {
             // The action is handed to the history directly, which also carries it out. Names and
             // levels do not change, so for this case the comparison of the saved files and the
             // modified flag carry the test.
             d.GetHistory().AddAction(std::make_unique<CRenumberTasksAction>());
             return true;
         },
         "A1B2C2D1E1F2"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        CProjectDocument document;
        Build(document, {1, 2, 2, 1, 1, 2});
        CProjectData& project = document.GetProject();
        // A box format of task E, and a selection to keep.
        const CTaskKey e = project.GetTaskUID(5);
        CViewStyle* view = document.GetViewList().GetCurrentView();
        ASSERT_NE(view, nullptr);
        // The format is keyed by the task's id, so a copy of E has to get an entry under its own
        // new key, and Undo has to leave the buffer as it was. The saved file contains both sides
        // of that.
        view->SetBuffer("<vok_diff>\n\t<treediff id=\"" + QByteArray::number(e.Value()) +
                        "\"><border bkcolor=\"red\"/></treediff>\n</vok_diff>\n");
        // Box formats are kept as the view style writes them.
        ASSERT_TRUE(view->RefreshBuffer({}));
        project.SetSelection(5, 5, {4, 5}, {});
        project.SetCurrentRow(test.current);
        // B and E work every day: each keeps its calendar, and so does a
        // copy, through every step and its Undo and Redo (the saved file
        // holds them).
        CCalendar everyDay;
        // Weekdays 0 to 6 all get the normal working hours, so the days that are free by default
        // become working days and the schedule of a task on this calendar differs from that of its
        // neighbours.
        for (int weekday = 0; weekday < 7; ++weekday)
            everyDay.SetDayOfWeekHours(weekday, everyDay.GetNormalHours());
        CTaskCalendars& calendars = project.TaskCalendars();
        const int own = calendars.Add(QStringLiteral("Every day"), everyDay);
        ASSERT_TRUE(calendars.Assign(project.GetTaskUID(2), own) && calendars.Assign(e, own));
        // The dates must already follow the new calendars when the first file is saved. Otherwise
        // the operation's own scheduling could change dates that Undo has no reason to put back.
        project.CalculateSchedule(false);
        // Lists the tasks that have a named calendar of their own, in row order. The project is
        // captured by reference, so the call after the operation sees the changed outline.
        const auto ownCalendars = [&project] {
            QString names;
            for (int i = 1; i < project.GetTaskCount(); ++i)
                if (!project.TaskCalendars().NameOf(project.GetTaskUID(i)).isEmpty())
                    names += project.FormatTaskFieldAt(i, FieldId::Name, FieldStyle::Plain);
            return names;
        };
        // The selection is compared by keys, because rows would differ after an insert or a delete
        // even when the same tasks are selected.
        const QByteArray before = Saved(document);
        const std::vector<CTaskKey> selectedBefore = project.SelectedKeys().Keys();

        ASSERT_TRUE(test.operation(document));
        EXPECT_EQ(Names(project).toStdString(), test.after);
        QString onOwn; // B and E, copies of E included, in display order
        // Picking capitals out of the outline is enough, since neither "New Task" nor the pasted X
        // and Y contain a B or an E. Copying E as a child of D gives "BEE"; deleting rows 5 and 2
        // gives an empty string, which means no task may be left with a calendar.
        for (const QChar c : Names(project))
            if (c == QLatin1Char('B') || c == QLatin1Char('E'))
                onOwn += c;
        EXPECT_EQ(ownCalendars(), onOwn);
        EXPECT_TRUE(document.IsModified());
        ExpectConsistentModel(project);
        const QByteArray after = Saved(document);
        const std::vector<CTaskKey> selectedAfter = project.SelectedKeys().Keys();

        // One Undo must bring back the file byte for byte, including formats and calendars of
        // tasks that were deleted, and the keys selected at the time. A task restored under a new
        // key would fail both comparisons.
        document.GetHistory().Undo();
        ExpectSameFile(Saved(document), before);
        EXPECT_EQ(project.SelectedKeys().Keys(), selectedBefore);
        ExpectConsistentModel(project);

        // Redo is compared with the first result, not merely checked for the right names. Tasks
        // that were inserted or copied must therefore return under the keys they got the first
        // time.
        document.GetHistory().Redo();
        ExpectSameFile(Saved(document), after);
        EXPECT_EQ(project.SelectedKeys().Keys(), selectedAfter);
        ExpectConsistentModel(project);
    }
}

TEST_F(TaskOperationsTest, AnInsertedTaskComesBackWithItsKeyAndValue)
{
    CProjectDocument document;
    Build(document, {1, 1});
    CProjectData& project = document.GetProject();
    project.SetCurrentRow(1);
    ASSERT_TRUE(document.InsertTask(std::max(0, document.GetTopTaskIndex()), InsertRelation::AfterSubtree));
    // The insert puts the new task after A, in row 2, and B moves to row 3. The key is kept
    // because the row says nothing once the insert is undone: row 2 is then B.
    const CTaskKey key = project.GetTaskUID(2);
    ASSERT_TRUE(document.EditTaskField(document.GetTopTaskIndex(), FieldId::Text1, QStringLiteral("kept")));
    QString text;
    document.GetHistory().GetUndoText(text);
    EXPECT_EQ(text, QStringLiteral("Undo Edit Task Field"));

    // The first Undo takes back the text and the second the insert. The count of 3 is row 0 with A
    // and B.
    document.GetHistory().Undo();
    document.GetHistory().Undo();
    EXPECT_EQ(project.FindTaskIndex(key), -1);
    EXPECT_EQ(project.GetTaskCount(), 3);
    // The redone insert must give the task its old key. The recorded edit finds its task by key,
    // so under a new one the second Redo would have nowhere to put "kept".
    document.GetHistory().Redo();
    document.GetHistory().Redo();
    EXPECT_EQ(project.FindTaskIndex(key), 2);
    EXPECT_EQ(project.FormatTaskFieldByUID(key, FieldId::Text1, FieldStyle::Plain), QStringLiteral("kept"));
    ExpectConsistentModel(project);
}

TEST_F(TaskOperationsTest, UndoingTheFirstTaskOfANewChartGivesTheChartBackAsItWas)
{
    CProjectDocument document;
    ASSERT_TRUE(document.OnNewDocument());
    // Build is not used, because the chart has to be without tasks when the first file is saved.
    // Undo must take out the task and whatever else the first insert brought into the file.
    document.GetProject().SetCurrentRow(0);
    const QByteArray before = Saved(document);
    ASSERT_TRUE(document.InsertTask(std::max(0, document.GetTopTaskIndex()), InsertRelation::AsFirstChild));
    const QByteArray after = Saved(document);
    document.GetHistory().Undo();
    ExpectSameFile(Saved(document), before);
    document.GetHistory().Redo();
    ExpectSameFile(Saved(document), after);
}

// A value more exact than its text (500 minutes show as "1.04d", 1925 as
// "25", four decimals of money as two) committed as the field shows it, as
// an entry bar left alone commits it: no edit, the saved chart as it was.
TEST_F(TaskOperationsTest, TheShownTextCommittedAgainIsNoEdit)
{
    CProjectDocument document;
    Build(document, {1, 1});
    CProjectData& project = document.GetProject();
    const struct
    {
        int field;
        const char* exact;
    } values[] = {{FieldId::Duration, "1.0417d"},
                  {FieldId::Date1, "3/4/1925"},
                  {FieldId::Number1, "1.23456"},
                  {FieldId::Cost1, "12.3456"}};
    for (const auto& value : values)
        ASSERT_TRUE(document.EditTaskField(1, value.field, QString::fromLatin1(value.exact)));
    // Taken after the exact values are in, so that only the second round of edits can raise the
    // count.
    const int done = document.GetHistory().GetDoneCount();
    const QByteArray saved = Saved(document);
    for (const auto& value : values) {
        SCOPED_TRACE(value.exact);
        const QString shown = project.FormatTaskFieldAt(1, value.field, FieldStyle::Plain);
        // Guards the test itself: if the field showed its full value, committing the shown text
        // would prove nothing about lost precision.
        ASSERT_NE(shown, QString::fromLatin1(value.exact)) << "the field shows less than it holds";
        // The call returns true although nothing is recorded. True means the text was accepted,
        // and callers cannot conclude from it that the history grew.
        EXPECT_TRUE(document.EditTaskField(1, value.field, shown));
    }
    EXPECT_EQ(document.GetHistory().GetDoneCount(), done);
    ExpectSameFile(Saved(document), saved);
}

TEST_F(TaskOperationsTest, FieldEditsAreCheckedAndTakeTheirConsequencesAlong)
{
    CProjectDocument document;
    Build(document, {1, 1});
    CProjectData& project = document.GetProject();
    project.SetCurrentRow(1);
    // Cleared so that the count of one message below belongs to the refused duration alone.
    ui.messages.clear();

    // A text that is no duration: the user is told, nothing is recorded.
    EXPECT_FALSE(
        document.EditTaskField(document.GetTopTaskIndex(), FieldId::Duration, QStringLiteral("soon")));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text,
              LoadResourceString(CProjectData::GetInvalidValueMessageId(FieldId::Duration)));
    EXPECT_FALSE(document.GetHistory().CanUndo());

    // The same value again records nothing either.
    const QString duration =
        project.FormatTaskFieldAt(project.GetCurrentRow(), FieldId::Duration, FieldStyle::Plain);
    EXPECT_TRUE(document.EditTaskField(document.GetTopTaskIndex(), FieldId::Duration, duration));
    EXPECT_FALSE(document.GetHistory().CanUndo());

    // Percent complete moves the actual fields too: one "Task Information".
    const QString actual = project.FormatTaskFieldAt(1, FieldId::ActualDuration, FieldStyle::Plain);
    EXPECT_TRUE(
        document.EditTaskField(document.GetTopTaskIndex(), FieldId::PercentComplete, QStringLiteral("50")));
    QString text;
    document.GetHistory().GetUndoText(text);
    EXPECT_EQ(text, QStringLiteral("Undo Task Information"));
    EXPECT_EQ(project.FormatTaskFieldAt(1, FieldId::PercentComplete, FieldStyle::Plain),
              QStringLiteral("50%"));
    EXPECT_NE(project.FormatTaskFieldAt(1, FieldId::ActualDuration, FieldStyle::Plain), actual);
    // One Undo must restore both fields. Two separate entries would leave the actual duration
    // changed after the percentage had gone back to 0%.
    document.GetHistory().Undo();
    EXPECT_EQ(project.FormatTaskFieldAt(1, FieldId::PercentComplete, FieldStyle::Plain),
              QStringLiteral("0%"));
    EXPECT_EQ(project.FormatTaskFieldAt(1, FieldId::ActualDuration, FieldStyle::Plain), actual);

    // A VOK code equal to the task's outline number is no code of its own.
    project.SetCurrentRow(2);
    EXPECT_TRUE(document.EditTaskField(document.GetTopTaskIndex(), FieldId::Vok, QStringLiteral("2")));
    EXPECT_TRUE(project.GetTask(2)->GetText(FieldId::Vok).isEmpty());
}

// A field changed twice in one step (a sheet's page value, then the same
// field from its list) undoes to the value it had before the first change.
TEST_F(TaskOperationsTest, AFieldChangedTwiceInOneStepUndoesToItsFirstValue)
{
    CProjectDocument document;
    Build(document, {1, 1});
    CProjectData& project = document.GetProject();
    const CTaskKey key = project.GetTaskUID(1);
    // The three lists run in parallel: field, new value, old value. Name goes from A to Middle and
    // then to Last. Undo has to work from the end, setting Middle and then A; restoring from the
    // front would finish on Middle. Redo runs forward again and ends on Last.
    document.GetHistory().AddAction(std::make_unique<CTaskInfoAction>(
        key, std::vector<int>{FieldId::Name, FieldId::Text1, FieldId::Name},
        QStringList{QStringLiteral("Middle"), QStringLiteral("Note"), QStringLiteral("Last")},
        QStringList{QStringLiteral("A"), QString(), QStringLiteral("Middle")}));
    EXPECT_EQ(project.FormatTaskFieldAt(1, FieldId::Name, 0), QStringLiteral("Last"));
    EXPECT_EQ(project.FormatTaskFieldAt(1, FieldId::Text1, 0), QStringLiteral("Note"));
    document.GetHistory().Undo();
    EXPECT_EQ(project.FormatTaskFieldAt(1, FieldId::Name, 0), QStringLiteral("A"));
    EXPECT_EQ(project.FormatTaskFieldAt(1, FieldId::Text1, 0), QString());
    document.GetHistory().Redo();
    EXPECT_EQ(project.FormatTaskFieldAt(1, FieldId::Name, 0), QStringLiteral("Last"));
}

TEST_F(TaskOperationsTest, CopiedTasksPasteBackWithTheirFieldsLinksAndBoxFormats)
{
    CProjectDocument document;
    Build(document, {1, 2, 2});
    CProjectData& project = document.GetProject();
    // C in row 3 gets B in row 2 as its predecessor, so the link lies wholly inside the copied
    // tasks. The quotes and the tab in Text1 are characters that would break a tab-separated line
    // if they were not escaped.
    project.SetCurrentRow(3);
    ASSERT_TRUE(
        document.EditTaskField(document.GetTopTaskIndex(), FieldId::Predecessors, QStringLiteral("2")));
    ASSERT_TRUE(document.EditTaskField(document.GetTopTaskIndex(), FieldId::Text1,
                                       QStringLiteral("a \"quoted\"\ttext")));
    CViewStyle* view = document.GetViewList().GetCurrentView();
    view->SetBuffer("<vok_diff>\n\t<treediff id=\"" + QByteArray::number(project.GetTaskUID(2).Value()) +
                    "\"><border bkcolor=\"red\"/></treediff>\n</vok_diff>\n");

    QBuffer clipboard;
    clipboard.open(QIODevice::WriteOnly);
    ASSERT_TRUE(document.CopyTasksAsText(clipboard, {2, 1})); // row 2 lies inside row 1's subtree
    const QString text = QString::fromUtf8(clipboard.data());
    EXPECT_EQ(text.count(QStringLiteral("\r\n")), 4) << "a header and three rows";

    // Read before the paste, because the new tasks take the next three ids in row order: A's copy
    // gets next, B's next + 1 and C's next + 2.
    const std::uint32_t next = project.GetNextTaskId();
    ASSERT_TRUE(document.PasteTasksFromData(text, InsertRelation::AfterSubtree, true, 1));
    EXPECT_EQ(Names(project).toStdString(), "A1B2C2A1B2C2");
    // The copies follow A's subtree in rows 4 to 6, with C's copy last. The link must join rows 5
    // and 6, not lead from the copy of C back to the original B.
    const int pastedC = 6;
    EXPECT_EQ(project.FormatTaskFieldAt(pastedC, FieldId::Text1, FieldStyle::Plain),
              QStringLiteral("a \"quoted\"\ttext"));
    EXPECT_TRUE(project.AreTasksLinked(5, pastedC));
    // The red border belonged to B, so it is looked for under the key of B's copy. The message
    // prints the whole buffer when the id is missing.
    EXPECT_TRUE(view->GetBuffer().contains("id=\"" + QByteArray::number(next + 1) + "\""))
        << view->GetBuffer().toStdString();
    ExpectConsistentModel(project);

    // A copy in another chart drops what this copy kept for a paste.
    EXPECT_FALSE(view->GetPreservedBuffer().isEmpty());
    CProjectDocument other;
    Build(other, {1});
    // Both charts are entered as open before the copy is made in the second, since what it has to
    // clear lies in a view of the first.
    app.openDocuments = {&document, &other};
    QBuffer otherClipboard;
    otherClipboard.open(QIODevice::WriteOnly);
    ASSERT_TRUE(other.CopyTasksAsText(otherClipboard, {1}));
    EXPECT_TRUE(view->GetPreservedBuffer().isEmpty());
    // The list holds pointers to documents local to this test, so it is emptied before they are
    // destroyed.
    app.openDocuments.clear();

    // Undo takes exactly the new keys out.
    document.GetHistory().Undo();
    EXPECT_EQ(Names(project).toStdString(), "A1B2C2");
    // The new ids must be gone from the model, and the check on rows 2 and 3 after it shows that
    // removing the copied link left the original one in place.
    for (std::uint32_t id = next; id < next + 3; ++id)
        EXPECT_EQ(project.FindTaskByUID(CTaskKey(id)), nullptr);
    EXPECT_TRUE(project.AreTasksLinked(2, 3));
    ExpectConsistentModel(project);
}

TEST_F(TaskOperationsTest, OperationsOnNothingRecordNothing)
{
    // The chart has a single task in row 1, so rows 7 and 9 do not exist and row 0 is no task.
    // History and modified flag are looked at once at the end, which covers the calls together.
    CProjectDocument document;
    Build(document, {1});
    EXPECT_TRUE(document.CopyOrMoveTasks(InsertRelation::AfterSubtree, {}, 1, true))
        << "an empty copy succeeds";
    EXPECT_FALSE(document.CopyOrMoveTasks(InsertRelation::AfterSubtree, {1}, 9, false)) << "no target";
    // Unlike the empty copy, which succeeds, deleting an empty list reports false. A caller must
    // not treat the two results alike.
    EXPECT_FALSE(document.DeleteTasks({}));
    EXPECT_FALSE(document.IndentTasks({0}, true));
    EXPECT_FALSE(
        document.PasteTasksFromData(QStringLiteral("Name\nX\n"), InsertRelation::AfterSubtree, false, 7));
    EXPECT_EQ(document.PasteTasks(InsertRelation::AfterSubtree, 1), 0)
        << "pasting cut plan rows needs a linked plan";
    EXPECT_FALSE(document.CutCopyLinkedTasks(1, true));
    EXPECT_FALSE(document.GetHistory().CanUndo());
    EXPECT_FALSE(document.IsModified());
}

// A text typed into the empty row below the tasks (a new task after the
// last) is an edit of the new task: it brings what the same edit of a task
// brings, and a text that is no value of its field makes no task but says
// why.
TEST_F(TaskOperationsTest, TypingIntoTheEmptyRowIsAnEditOfTheNewTask)
{
    const struct
    {
        const char* name;
        int field;
        const char* typed;
        int consequence; // a field the edit sets too, -1 for a refused text
        const char* expected;
    } cases[] = {
        {"a start gives a constraint", FieldId::Start, "12/23/2026", FieldId::ConstraintType,
         "Start No Earlier Than"},
        {"% complete gives the actual duration", FieldId::PercentComplete, "50%", FieldId::ActualDuration,
         "0.5d"},
        {"an unreadable duration", FieldId::Duration, "abc", -1, nullptr},
        {"a predecessor that is no task", FieldId::Predecessors, "99", -1, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CProjectDocument document;
        Build(document, {1, 1});
        CProjectData& project = document.GetProject();
        project.SetCurrentRow(2);
        const QByteArray before = Saved(document);
        ui.messages.clear();
        // Fields and texts are passed as parallel lists of one entry. Row 2 is the last task, so
        // the new one is expected in row 3.
        const bool made =
            document.EditTaskFields(std::max(0, document.GetTopTaskIndex()), InsertRelation::AfterSubtree,
                                    CTaskKey(0), {c.field}, {QString::fromUtf8(c.typed)});
        // A refused text must leave no trace of the task it would have made: the count stays at 3,
        // there is nothing to undo and the file is the same.
        if (c.consequence < 0) {
            EXPECT_FALSE(made);
            EXPECT_EQ(project.GetTaskCount(), 3);
            EXPECT_EQ(ui.LastMessage(), LoadResourceString(CProjectData::GetInvalidValueMessageId(c.field)));
            EXPECT_FALSE(document.GetHistory().CanUndo());
            ExpectSameFile(Saved(document), before);
            continue;
        }
        EXPECT_TRUE(made);
        ASSERT_EQ(project.GetTaskCount(), 4);
        EXPECT_TRUE(ui.messages.empty()) << ui.LastMessage().toStdString();
        // The typed text must read back in the same form. The second field shows the consequence:
        // a new task lasts 1d, so 50% complete gives an actual duration of 0.5d.
        EXPECT_EQ(project.FormatTaskFieldAt(3, c.field, 0), QString::fromUtf8(c.typed));
        EXPECT_EQ(project.FormatTaskFieldAt(3, c.consequence, 0), QString::fromUtf8(c.expected));
        // A single Undo removes the task together with the typed value and its consequence, so the
        // insert and the edit have to be one step.
        document.GetHistory().Undo();
        ExpectSameFile(Saved(document), before);
    }
}

// An operation that would change nothing records nothing and leaves the
// chart unchanged; where the user asked for something impossible, a
// message says why.
TEST_F(TaskOperationsTest, OperationsThatChangeNothingRecordNothingAndSayWhy)
{
    // The outline here is A1B2C2D1: A is a summary over rows 2 and 3, and D stands alone in row 4.
    // The operations return nothing to the loop, which judges them by history, flag, file and
    // message.
    const struct
    {
        const char* name;
        std::function<void(CProjectDocument&)> operation;
        const char* message; // nullptr: none
        int current = 1;     // the task the user is on
    } cases[] = {
        {"indent the first task", [](CProjectDocument& d) { d.IndentTasks({1}, true); },
         "The selected tasks cannot be indented: a task stands at most one level below the task above it."},
        {"indent a task a level below the one above", [](CProjectDocument& d) { d.IndentTasks({2}, true); },
         "The selected tasks cannot be indented: a task stands at most one level below the task above it."},
        {"outdent at level 1",
         [](CProjectDocument& d) {
             // A and D both stand at level 1, so no listed row can move and the message appears.
             // One movable row among them would make it an ordinary edit.
             d.IndentTasks({1, 4}, false);
         },
         "The selected tasks cannot be outdented: they stand at the top level of the outline."},
        {"a code typed equal to the outline number",
         [](CProjectDocument& d) {
             // Row 2 is B, the first subtask of the first task, so its outline number is 1.1.
             // Typing that number is harmless, not impossible, and therefore brings no message.
             d.EditTaskField(d.GetTopTaskIndex(), FieldId::Vok, QStringLiteral("1.1"));
         },
         nullptr, 2},
        {"a duration typed into a summary",
         [](CProjectDocument& d) {
             d.EditTaskField(d.GetTopTaskIndex(), FieldId::Duration, QStringLiteral("9d"));
         },
         "The duration of a summary task comes from its subtasks."},
        {"copy a task into its own subtasks",
         [](CProjectDocument& d) { d.CopyOrMoveTasks(InsertRelation::AsFirstChild, {1}, 2, true); },
         "A task cannot be copied into its own subtasks."},
        {"move a task into its own subtasks",
         [](CProjectDocument& d) { d.CopyOrMoveTasks(InsertRelation::Before, {1}, 3, false); },
         "A task cannot be moved into its own subtasks."},
        {"paste a heading alone",
         [](CProjectDocument& d) {
             d.PasteTasksFromData(QStringLiteral("Name\tOutline Level\n"), InsertRelation::AfterSubtree,
                                  false, 1);
         },
         "The pasted text holds no tasks, only a heading line."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CProjectDocument document;
        Build(document, {1, 2, 2, 1});
        document.GetProject().SetCurrentRow(c.current);
        const QByteArray before = Saved(document);
        // Reset once more after the current row is set and the file saved, so that the flag speaks
        // for the operation alone.
        document.SetModifiedFlag(false);
        ui.messages.clear();
        c.operation(document);
        EXPECT_FALSE(document.GetHistory().CanUndo());
        EXPECT_FALSE(document.IsModified());
        ExpectSameFile(Saved(document), before);
        if (c.message == nullptr) {
            // Silence is checked as strictly as a message: a change that is merely without effect
            // must not bother the user.
            EXPECT_TRUE(ui.messages.empty()) << ui.LastMessage().toStdString();
        } else {
            EXPECT_EQ(ui.LastMessage(), QString::fromUtf8(c.message));
        }
    }
}

// From a new document, through the document's operations alone: five tasks,
// named, two indented, two linked by "Predecessors"; saved and opened again.
TEST_F(TaskOperationsTest, AFivetaskPlanMadeThroughTheDocumentSurvivesSaveAndOpen)
{
    const QString path = Path(QStringLiteral("five.vok"));
    {
        CProjectDocument document;
        ASSERT_TRUE(document.OnNewDocument());
        CProjectData& project = document.GetProject();
        for (int n = 1; n <= 5; ++n) {
            // Makes the last task current, or row 0 in the first round, so that the steps are
            // added in order.
            project.SetCurrentRow(n - 1);
            ASSERT_TRUE(
                document.InsertTask(std::max(0, document.GetTopTaskIndex()),
                                    n == 1 ? InsertRelation::AsFirstChild : InsertRelation::AfterSubtree));
            ASSERT_TRUE(document.EditTaskField(document.GetTopTaskIndex(), FieldId::Name,
                                               QStringLiteral("Step %1").arg(n)));
        }
        // Steps 2 and 3 become subtasks of step 1. Steps 4 and 5 stay at the top level, and the
        // link from 4 to 5 is set only after that, when the row numbers are final.
        ASSERT_TRUE(document.IndentTasks({2, 3}, true));
        project.SetCurrentRow(5);
        ASSERT_TRUE(
            document.EditTaskField(document.GetTopTaskIndex(), FieldId::Predecessors, QStringLiteral("4")));
        ASSERT_TRUE(document.SaveFile(path, false));
    }
    // The first document has gone out of scope by now, so what is checked below can have come only
    // from the file.
    CProjectDocument reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(path)) << ui.LastMessage().toStdString();
    const CProjectData& project = reopened.GetProject();
    EXPECT_EQ(Names(project).toStdString(), "Step 11Step 22Step 32Step 41Step 51");
    EXPECT_TRUE(project.AreTasksLinked(4, 5));
    EXPECT_EQ(project.GetLinkCount(), 1);
    COleDateTime finish4, start5;
    project.GetTask(4)->GetDate(FieldId::Finish, finish4);
    project.GetTask(5)->GetDate(FieldId::Start, start5);
    // Step 5 follows step 4, so it may not start before step 4 finishes. The next check rules out
    // a chart in which the starts are simply all the same.
    EXPECT_GE(start5, finish4) << "the plan is scheduled";
    EXPECT_GT(start5, project.GetTask(1)->GetDateRef(FieldId::Start));
}

} // namespace

namespace {

// Random sequences of structural operations and typed edits of full
// precision: every step recorded undoes and redoes to the saved chart of
// before and after it, byte for byte; nothing unrecorded changes the file.
// Seeds 1-8 in the suite; TESSIVAL_UNDO_SEEDS=1-5000 tries a range by hand
// and names every seed that breaks. The program's own test runs the same
// sequences through its window as well.
TEST_F(TaskOperationsTest, RandomEditSequencesUndoAndRedoToTheSameFiles)
{
    // A new document is built for each seed, so a seed that breaks can be run again alone and
    // gives the same sequence. The outline has two summaries, A over B and C, and D over E, which
    // gives the structural steps something to move.
    RunEditSequences(8, {}, [this](unsigned seed) {
        CProjectDocument document;
        Build(document, {1, 2, 2, 1, 2});
        SEditSequence sequence;
        // The sequence asks for the saved file through this function. It refers to the local
        // document, which outlives the run.
        sequence.saved = [&] { return Saved(document); };
        sequence.Run(document, seed);
    });
}

} // namespace

namespace {

TEST_F(TaskOperationsTest, SpinStepsAValueByItsKind)
{
    CProjectDocument document;
    ASSERT_TRUE(document.OnNewDocument());
    // The value is stepped as text in its own unit: "4h" down by one is "3h", "2d" up by one is
    // "3d" and "1.5" becomes "2.5". A percentage stops at 100%, and the constraint type moves
    // through its list of names.
    const struct
    {
        int field;
        const char* text;
        int delta;
        const char* stepped; // null: the kind does not step
    } cases[] = {
        {FieldId::Milestone, "No", 1, "Yes"},
        {FieldId::Duration, "2d", 1, "3d"},
        {FieldId::Duration1, "4h", -1, "3h"},
        {FieldId::Work, "8h", -1, "7h"},
        {FieldId::Cost1, "$10.00", 2, "$12.00"},
        {FieldId::Number1, "1.5", 1, "2.5"},
        {FieldId::PercentComplete, "100%", 1, "100%"},
        {FieldId::ConstraintType, "As Soon As Possible", -1, "Finish No Later Than"},
        {FieldId::Name, "Survey", 1, nullptr},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.text);
        QString text = QString::fromUtf8(test.text);
        // StepFieldValue changes the text in place and returns whether the kind can step. A
        // percentage held at its limit still returns true; a name returns false and must keep its
        // text.
        EXPECT_EQ(document.StepFieldValue(text, test.delta, test.field), test.stepped != nullptr);
        EXPECT_EQ(text.toStdString(), test.stepped ? test.stepped : test.text);
    }
}

} // namespace

namespace {

TEST_F(TaskOperationsTest, TextServicesGiveCellsOutlinesAndHyperlinks)
{
    CProjectDocument document;
    Build(document, {1, 2});
    CProjectData& project = document.GetProject();
    project.SetCurrentRow(2);
    ASSERT_TRUE(document.EditTaskField(document.GetTopTaskIndex(), FieldId::HyperlinkHref,
                                       QStringLiteral("https://example.com/plan#phase")));
    project.SetCurrentRow(1);

    // Each entry is a field, its style, a label and whether the label stands after the value. The
    // blank field has no value, and its "--" appears in all three results, even where labels are
    // turned off.
    const CTextFieldList cell{{FieldId::Name, 0, QStringLiteral("Task: "), false},
                              {FieldId::Duration, 0, QStringLiteral(" long"), true},
                              {FieldRange::Blank, 0, QStringLiteral("--"), false}};
    EXPECT_EQ(document.GetCellText(document.GetTopTaskIndex(), cell, false, false),
              QStringLiteral("A\t1d\t--"));
    EXPECT_EQ(document.GetCellText(document.GetTopTaskIndex(), cell, true, false),
              QStringLiteral("Task: A\t1d long\t--"));
    // The last argument puts labels after their values whatever the entry says, so "Task: A" turns
    // into "ATask: ". The duration's label stands there already and does not change.
    EXPECT_EQ(document.GetCellText(document.GetTopTaskIndex(), cell, true, true),
              QStringLiteral("ATask: \t1d long\t--"));

    EXPECT_EQ(document.GetTaskHyperlink(2), QStringLiteral("https://example.com/plan#phase"));
    EXPECT_TRUE(document.HasTaskHyperlink(2));
    EXPECT_FALSE(document.HasTaskHyperlink(1));
    // Row 9 does not exist; asking about it is answered with false, like a task without a link.
    EXPECT_FALSE(document.HasTaskHyperlink(9));

    QBuffer outline, withIds;
    outline.open(QIODevice::WriteOnly);
    withIds.open(QIODevice::WriteOnly);
    ASSERT_TRUE(document.ExportTaskOutline(outline, {2, 1}));
    ASSERT_TRUE(document.ExportTaskOutlineWithIds(withIds, {1}));
    // Levels count from the first row of the block; B, inside A, comes once.
    EXPECT_EQ(outline.data().toStdString(), "0\tA\r\n1\tB\r\n");
    // Only row 1 was asked for, yet B comes too, as part of A's subtree. This form separates by
    // commas and has a heading line; the other uses tabs and has none.
    EXPECT_EQ(withIds.data().toStdString(), "ID,Outline Level,Name\r\n1,0,A\r\n2,1,B\r\n");

    // The sheet is not there yet: it says so, and the current task stays.
    ui.messages.clear();
    EXPECT_FALSE(document.ShowTaskInfo(2));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, TaskInfoSheetUnavailableText());
    EXPECT_EQ(project.GetCurrentRow(), 1);
}

} // namespace

namespace {

// Stands in for a window: it stores each update the document sends, so that a test can look at the
// hints afterwards in the order they came.
class HintRecords : public CDocumentView
{
public:
    void OnUpdate(CDocumentView*, int hint, CUpdateObject* object) override
    {
        // The record is copied, because the object belongs to the sender. An update with no
        // object, or one of another type, fails the cast and is kept as a bare record of its hint
        // number.
        if (auto* record = dynamic_cast<CViewUpdateHint*>(object))
            records.push_back(*record);
        else
            records.emplace_back(hint);
    }
    std::vector<CViewUpdateHint> records;
};

// Actions made on no task (everything they named is gone) change nothing
// and tell the views so with -1, never with a key they do not hold.
TEST_F(TaskOperationsTest, ActionsOnNoTasksSendNoKey)
{
    CProjectDocument document;
    Build(document, {1, 1});
    HintRecords view;
    document.AddView(view);
    const std::vector<CTaskKey> none;
    document.GetHistory().AddAction(std::make_unique<CCutTasksAction>(none, true, TaskRemoval::Delete));
    document.GetHistory().AddAction(std::make_unique<CIndentTasksAction>(none, true));
    document.GetHistory().AddAction(
        std::make_unique<CCopyTasksAction>(none, CTaskKey(1), InsertRelation::AfterSubtree, true));
    // Three actions were added, so three Undos run them all backwards. Undoing sends hints as
    // well, and those must not name a key either.
    document.GetHistory().Undo();
    document.GetHistory().Undo();
    document.GetHistory().Undo();
    EXPECT_EQ(document.GetProject().GetTaskCount(), 3);
    // The loop below would pass on an empty list, so it is first made sure that the views were
    // told something.
    ASSERT_FALSE(view.records.empty());
    for (const CViewUpdateHint& record : view.records) {
        EXPECT_EQ(record.m_first, -1) << "hint " << record.m_hint;
        EXPECT_TRUE(record.m_keys.empty());
    }
    // The document refers to the view, which is declared later and so destroyed earlier. It is
    // taken off before that happens.
    document.RemoveView(view);
}

// Duration edits the kept schedule redoes name the rows it redid to the
// views with their tasks, row by row: the edited task, those whose look
// changed (here the tasks that lose or take the longest duration and with it
// their critical flag), then the rest.
TEST_F(TaskOperationsTest, ARedoneScheduleNamesTheTaskOfEachRowItRedid)
{
    CProjectDocument document;
    Build(document, {1, 1, 1});
    HintRecords view;
    document.AddView(view);
    int restyledOthers = 0;
    // The tasks start at 1d and each edit makes a different one the longest: A with 2d, B with 3d,
    // C with 4d, then A again with 5d. So an edit changes the critical flag of a task other than
    // the one edited.
    for (const auto& [row, text] : {std::pair{1, "2d"}, {2, "3d"}, {3, "4d"}, {1, "5d"}}) {
        view.records.clear();
        ASSERT_TRUE(document.EditTaskField(row, FieldId::Duration, QString::fromLatin1(text)));
        const CProjectData& project = document.GetProject();
        for (const CViewUpdateHint& record : view.records) {
            // The order of rows is checked for records with this flag set; other hints sent during
            // the edit are passed over.
            if (!record.m_flag)
                continue;
            // Keys and rows are parallel lists, and the loop below indexes both by the same
            // position, so unequal lengths have to end the test here.
            ASSERT_EQ(record.m_keys.size(), record.m_rows.size());
            EXPECT_EQ(record.m_keys.front(), project.GetTaskUID(row));
            for (size_t k = 0; k < record.m_keys.size(); ++k)
                EXPECT_EQ(record.m_keys[k], project.GetTaskUID(record.m_rows[k])) << text << ' ' << k;
            // The count of restyled tasks includes the edited one, which is subtracted. What is
            // left are the tasks whose look changed only because the schedule did.
            restyledOthers += record.RestyledCount() - 1;
        }
    }
    EXPECT_GT(restyledOthers, 0) << "some edit changed another task's look";
    document.RemoveView(view);
}

// Renumbering task IDs names no task to the views: an ID is not a key, and
// read as one it would bring another task into sight.
TEST_F(TaskOperationsTest, ShiftingTaskIDsNamesNoTaskToTheViews)
{
    CProjectDocument document;
    Build(document, {1, 1, 1});
    HintRecords view;
    document.AddView(view);
    // The call returns false here although the shift is done and recorded, as the Undo and Redo
    // after it need it to be. The result is therefore no sign of failure.
    ASSERT_FALSE(document.InsertOrDeleteTask(2, 1));
    document.GetHistory().Undo();
    document.GetHistory().Redo();
    int reformats = 0;
    for (const CViewUpdateHint& record : view.records) {
        reformats += record.m_hint == Hint::Reformat ? 1 : 0;
        // The number in m_first is printed on failure because an ID such as 2 is also a valid key,
        // and the views would take it for that task.
        EXPECT_TRUE(record.ChangedTaskKey().IsNone()) << "hint " << record.m_hint << " names " << record.m_first;
    }
    EXPECT_EQ(reformats, 3) << "the shift, its undo and its redo each reformat the views";
    document.RemoveView(view);
}

} // namespace
