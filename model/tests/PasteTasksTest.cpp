/*
 * Pastes tab-separated text into a small chart and checks where the rows land, at which levels,
 * and with which IDs, keys and links. The fixture builds the same five rows for every test, and
 * the header line of each text names the fields its columns fill. PasteTasks returns the unique ID
 * of the first pasted row, or -1 when nothing was pasted. Tests that change the chart finish with
 * ExpectConsistentModel, which looks at the model as a whole.
 */
#include "model/fields/FieldIds.h"
#include "model/project/ProjectData.h"
#include "model/tests/EditTestSupport.h"
#include "model/tests/ProjectTestSupport.h"

namespace {

class PasteTasksTest : public ProjectTest
{
protected:
    // Rows 1-4 at levels 1, 2, 2, 1 with IDs 1-4 and keys 101-104.
    PasteTasksTest()
    {
        project.Summary().SetDate(FieldId::ProjectStart, COleDateTime(2026, 3, 2, 8, 0, 0));
        BuildOutline(project, {0, 1, 2, 2, 1});
        // Keys 101 to 104 are taken, so the first pasted row gets 105, the number the tests expect
        // back.
        project.SetNextTaskId(105);
    }

    std::vector<int> Ids() const
    {
        std::vector<int> ids;
        for (int i = 0; i < project.GetTaskCount(); ++i)
            ids.push_back(project.GetTaskID(i));
        return ids;
    }
    QString NameAt(int row) const { return project.GetTask(row)->GetText(FieldId::Name); }

    CProjectData project;
};

// The IDs 7 to 9 match no row the block lands on, so a paste that kept them would show.
const char* const kThreeRows = "ID\tName\tOutline Level\tDuration\r\n"
                               "7\tA\t1\t2d\r\n"
                               "8\tB\t2\t1d\r\n"
                               "9\tC\t1\t3d\r\n";

// One paste into the fixture's chart: index is the row the mode refers to, firstRow the row where
// the block must begin.
struct PasteCase
{
    const char* name;
    const char* text;
    InsertRelation mode;
    int index;
    int firstRow;
    std::vector<int> levels; // of the whole chart afterwards
};

TEST_F(PasteTasksTest, EveryModePlacesTheBlockAtItsLevels)
{
    // The first pasted row takes the level of its new place and the rest shift with it. Before row
    // 2, which is at level 2, the levels 1, 2, 1 become 2, 3, 2; as children of that row they
    // become 3, 4, 3. With At, row 4 follows a level 2 row and the block starts at 2. A row may go
    // one level deeper than the row above it, so 1, 5, -3 ends as 1, 2, 1.
    const PasteCase cases[] = {
        {"before", kThreeRows, InsertRelation::Before, 2, 2, {0, 1, 2, 3, 2, 2, 2, 1}},
        {"after the subtree", kThreeRows, InsertRelation::AfterSubtree, 1, 4, {0, 1, 2, 2, 1, 2, 1, 1}},
        {"as children of a level-2 task",
         kThreeRows,
         InsertRelation::AsFirstChild,
         2,
         3,
         {0, 1, 2, 3, 4, 3, 2, 1}},
        {"at a row after a deeper one", kThreeRows, InsertRelation::At, 4, 4, {0, 1, 2, 2, 2, 3, 2, 1}},
        {"at the end", kThreeRows, InsertRelation::At, 5, 5, {0, 1, 2, 2, 1, 1, 2, 1}},
        {"no outline level column", "Name\nA\nB\n", InsertRelation::Before, 4, 4, {0, 1, 2, 2, 1, 1, 1}},
        {"levels that jump are clamped",
         "Name\tOutline Level\nA\t1\nB\t5\nC\t-3\n",
         InsertRelation::AfterSubtree,
         4,
         5,
         {0, 1, 2, 2, 1, 1, 2, 1}},
    };
    for (const PasteCase& test : cases) {
        SCOPED_TRACE(test.name);
        // The chart is shared by all cases, so rows and the ID counter are reset, or the next
        // paste would not start at 105.
        BuildOutline(project, {0, 1, 2, 2, 1});
        project.SetNextTaskId(105);
        EXPECT_EQ(project.PasteTasks(QString::fromUtf8(test.text), test.mode, test.index, false), 105);
        EXPECT_EQ(DisplayLevels(project), test.levels);
        EXPECT_EQ(NameAt(test.firstRow), QStringLiteral("A"));
        EXPECT_EQ(project.GetTaskUID(test.firstRow), CTaskKey(105));
        ExpectConsistentModel(project); // IDs run on consecutively through the block and after it
    }
}

TEST_F(PasteTasksTest, RowsAreNumberedFromThePositionWhateverTheTextSays)
{
    // No ID column; then unsorted, repeated and negative IDs.
    for (const char* text : {"Name\nA\nB\n", "ID\tName\n5\tA\n-2\tB\n", "ID\tName\n3\tA\n3\tB\n"}) {
        SCOPED_TRACE(text);
        BuildOutline(project, {0, 1, 2, 2, 1});
        project.SetNextTaskId(105);
        project.PasteTasks(QString::fromUtf8(text), InsertRelation::Before, 2, false);
        EXPECT_EQ(Ids(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
        // B stays second even with the ID -2: the order of the lines counts, not their IDs.
        EXPECT_EQ(NameAt(3), QStringLiteral("B"));
        EXPECT_EQ(project.GetTaskUID(4), CTaskKey(102)); // pushed down and renumbered
        ExpectConsistentModel(project);
    }
}

TEST_F(PasteTasksTest, PredecessorsLinkRowsOfTheBlockOnly)
{
    // Predecessors refer to the ID column of the text, so 20, 21 and 22 stand for the new keys
    // 105, 106 and 107. The cell for C is quoted because it holds a comma.
    const QString text = QStringLiteral("ID\tName\tPredecessors\n"
                                        "20\tA\t\n"
                                        "21\tB\t20\n"
                                        "22\tC\t\"20,21SS\"\n"
                                        "23\tD\t2\n"); // 2 is outside the block
    EXPECT_EQ(project.PasteTasks(text, InsertRelation::AfterSubtree, 4, false), 105);
    EXPECT_TRUE(project.HasLinkBetween(CTaskKey(105), CTaskKey(106)));
    EXPECT_TRUE(project.HasLinkBetween(CTaskKey(105), CTaskKey(107)));
    EXPECT_TRUE(project.HasLinkBetween(CTaskKey(106), CTaskKey(107)));
    // B has one link and C two; a fourth would mean that D was tied to the chart's own task 2.
    EXPECT_EQ(project.GetLinkCount(), 3);
    ExpectConsistentModel(project);
}

TEST_F(PasteTasksTest, QuotedCellsKeepTabsAndLineEnds)
{
    // Inside quotes, tabs and line ends belong to the cell, and a doubled quote stands for one.
    const QString text = QStringLiteral("Name\tText1\n\"two\r\nlines\"\t\"a\tb\"\n\"say \"\"hi\"\"\"\tc\n");
    EXPECT_EQ(project.PasteTasks(text, InsertRelation::AfterSubtree, 4, false), 105);
    // Five rows plus two: the line end within the first name must not start a third task.
    EXPECT_EQ(project.GetTaskCount(), 7);
    EXPECT_EQ(NameAt(5), QStringLiteral("two\r\nlines"));
    EXPECT_EQ(project.GetTask(5)->GetText(FieldId::Text1), QStringLiteral("a\tb"));
    EXPECT_EQ(NameAt(6), QStringLiteral("say \"hi\""));
    ExpectConsistentModel(project);
}

TEST_F(PasteTasksTest, TooShortTextsPasteNothingAndOneColumnPastesItsField)
{
    // A header without rows is as empty as no text at all: both return -1 and leave the five rows
    // alone.
    EXPECT_EQ(project.PasteTasks(QStringLiteral("ID\tName\r\n"), InsertRelation::Before, 1, false), -1);
    EXPECT_EQ(project.PasteTasks(QString(), InsertRelation::Before, 1, false), -1);
    EXPECT_EQ(project.GetTaskCount(), 5);
    // A single column has no tab to recognise it by, yet its header still has to be taken as a
    // field name.
    EXPECT_EQ(project.PasteTasks(QStringLiteral("Name\nOnly"), InsertRelation::Before, 1, false), 105);
    EXPECT_EQ(NameAt(1), QStringLiteral("Only"));
    ExpectConsistentModel(project);
}

TEST_F(PasteTasksTest, FileSettingsReadTheFixedFormatsAndPutTheUserFormatsBack)
{
    // Pasting with file settings switches the project's formats for the time of the call; the list
    // separator, compared before and after, shows that they were put back.
    const QChar separator = project.GetListSeparator();
    project.PasteTasks(QStringLiteral("Name\tNumber1\tResource Names\nA\t2.5\tAnn\n"),
                       InsertRelation::AfterSubtree, 4, true);
    EXPECT_DOUBLE_EQ(project.GetTask(5)->GetNumber(FieldId::Number1), 2.5);
    EXPECT_EQ(project.Resources().GetCount(), 1); // named resources come with their tasks
    EXPECT_FALSE(project.GetTask(5)->GetText(FieldId::TaskResourceInfo).isEmpty());
    EXPECT_EQ(project.GetListSeparator(), separator);
    ExpectConsistentModel(project);
}

} // namespace
