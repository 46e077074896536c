/*
 * Checks how a delimited text file becomes a project: tasks with levels, links and resources, the
 * separator picked from the header line, groups built from codes, and the messages for what cannot
 * be read. Tests that need a file write a small one into the fixture's own folder, open it into a
 * fresh project with a fresh report, then look at both. A value that does not parse leaves a
 * warning and the file still opens, while a file refused as a whole leaves an error and only the
 * summary task. Two tests build a CTextDataSource themselves, to see its separator or its open
 * state.
 */
#include "model/exchange/TextDataSource.h"
#include "model/fields/FieldIds.h"
#include "model/project/ProjectData.h"
#include "model/tests/ProjectTestSupport.h"
#include "model/tests/TempFileSupport.h"
#include "model/xml/ReadContext.h"
#include "model/xml/XmlReader.h"

#include <QTemporaryDir>

namespace {

// The test framework builds a new fixture for each test, so the files of one test never meet those
// of another.
class TextDataSourceTest : public ProjectTest
{
protected:
    // A name written again in the same test replaces the earlier file, as the limit test does with
    // its long.txt.
    QString Write(const QString& name, const QByteArray& bytes) { return WriteTempFile(m_dir, name, bytes); }

    // Starts at 1 because task 0 is the project's summary; a project without tasks of its own
    // gives an empty list.
    static std::vector<QString> Names(const CProjectData& project)
    {
        std::vector<QString> names;
        for (int i = 1; i < project.GetTaskCount(); ++i)
            names.push_back(project.GetTask(i)->GetText(FieldId::Name));
        return names;
    }

    // Joins every message of the report, warnings as well as errors, so a test can search one text
    // for either.
    static QString Errors(const CReadContext& report)
    {
        QStringList lines;
        for (const auto& message : report.Messages())
            lines << report.Format(message);
        return lines.join(u'\n');
    }

    // Deletes the folder and its files when the fixture is destroyed, so a path from Write must
    // not outlive its test.
    QTemporaryDir m_dir;
};

TEST_F(TextDataSourceTest, ATabbedListBecomesTasksLinksAndAssignments)
{
    CProjectData project;
    CReadContext report;
    ASSERT_TRUE(OpenTextDataSource(
        project,
        Write(QStringLiteral("Move.txt"),
              "ID\tName\tOutline Level\tDuration\tPredecessors\tResource Names\tTotal Slack\r\n"
              "0\tThe move\t0\t\t\t\t\r\n"
              "1\tPack\t1\t3d\t\tAnn\t0d\r\n"
              "2\tBoxes\t3\t1d\t\tAnn,Bob\t2d\r\n"
              "3\tOpen\t1\t0d\t1,2\t\t0d\r\n"),
        report))
        << Errors(report).toStdString();
    // Four lines give three names: the line with ID 0 does not become a task but fills the
    // summary, as the title below shows.
    EXPECT_EQ(Names(project), (std::vector<QString>{"Pack", "Boxes", "Open"}));
    EXPECT_EQ(DisplayLevels(project), (std::vector<int>{0, 1, 2, 1})) << "a level step of two becomes one";
    EXPECT_EQ(project.Summary().GetText(FieldId::ProjectTitle), QStringLiteral("The move"));
    // The project's name comes from the file's, Move.txt without its ending, and its title from
    // the line with ID 0.
    EXPECT_EQ(project.Summary().GetText(FieldId::ProjectName), QStringLiteral("Move"));
    // Both links come from the one cell "1,2" of the task Open.
    EXPECT_EQ(project.GetLinkCount(), 2);
    // The file has no Unique ID column, and the keys asked for here are the same numbers as the
    // IDs.
    EXPECT_TRUE(project.HasLinkBetween(Key(2), Key(3)));
    // Ann stands on two lines, once alone and once in "Ann,Bob", and must still be one resource.
    EXPECT_EQ(project.Resources().GetCount(), 2);
    // Derived where the file has no column of its own.
    EXPECT_TRUE(project.GetTask(1)->GetFlag(FieldId::Critical));
    // Open has a duration of 0d, and that alone makes it a milestone here.
    EXPECT_TRUE(project.GetTask(3)->GetFlag(FieldId::Milestone));
    EXPECT_FALSE(project.IsLinked()) << "a text file is read whole: the chart keeps its tasks itself";
    EXPECT_FALSE(project.GetTask(3)->GetDateRef(FieldId::Start).IsNull()) << "the chart is scheduled";
}

// The order of choice is TAB, then the project's list separator, then the comma. Each header holds
// a rival that must lose, except the last, where the semicolon is absent and the comma is taken.
TEST_F(TextDataSourceTest, TheHeaderLineChoosesTheSeparator)
{
    struct Case
    {
        const char* name;
        QChar listSeparator;
        QByteArray header;
        QChar expected;
        // The project's own list separator after the detection: it changes only when the comma is
        // chosen in its place, from a semicolon to a comma in the last case.
        QChar listAfter;
    };
    const Case cases[] = {
        {"tab", QLatin1Char(';'), "Name\tDuration;x", QLatin1Char('\t'), QLatin1Char(';')},
        {"list separator", QLatin1Char(';'), "Name;Duration,x", QLatin1Char(';'), QLatin1Char(';')},
        {"commas", QLatin1Char(';'), "Name,Duration", QLatin1Char(','), QLatin1Char(',')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CProjectData project;
        project.SetListSeparator(c.listSeparator);
        // The source works on this very project, so the list separator has to be set before the
        // detection and can be read back from the project after it.
        CTextDataSource source(project);
        source.DetectSeparator(QString::fromLatin1(c.header));
        EXPECT_EQ(source.Source().Separator(), c.expected);
        EXPECT_EQ(project.GetListSeparator(), c.listAfter);
    }
}

// The lines come in the order 1.2, 2.1, 1.1 and are sorted by code into groups; a line without a
// code goes last, outside any group.
TEST_F(TextDataSourceTest, CodesOfAFlatListBuildOnlyTheChainsThatOccur)
{
    CProjectData project;
    CReadContext report;
    ASSERT_TRUE(OpenTextDataSource(project,
                                   Write(QStringLiteral("codes.csv"), "Name,VOK\r\n"
                                                                      "Walls,1.2\r\n"
                                                                      "Roof,2.1\r\n"
                                                                      "Floor,1.1\r\n"
                                                                      "Loose,\r\n"),
                                   report))
        << Errors(report).toStdString();
    // Groups 1, 1.1, 1.2, 2, 2.1 (never 2.2), each named with its full code.
    EXPECT_EQ(Names(project),
              (std::vector<QString>{"1", "1.1", "Floor", "1.2", "Walls", "2", "2.1", "Roof", "Loose"}));
    // The first 0 is the summary. Floor has the code 1.1, so it lies at level 3 under the groups 1
    // and 1.1, while Loose stays at level 1.
    EXPECT_EQ(DisplayLevels(project), (std::vector<int>{0, 1, 2, 3, 2, 3, 1, 2, 3, 1}));
    // Task 4 is the group made for 1.2, not the task Walls below it: a group carries its code in
    // the field as well as in its name.
    EXPECT_EQ(project.GetTask(4)->GetText(FieldId::Vok), QStringLiteral("1.2"));
    // The IDs must run from 1 to 9 without a gap, counting the groups that the file never had.
    for (int i = 1; i < project.GetTaskCount(); ++i)
        EXPECT_EQ(project.GetTaskID(i), i);
}

// The first task to use a unique ID keeps it and a later one gets another. Predecessors are IDs,
// so the 2 on Third's line still means Second, whatever key Second ends up with.
TEST_F(TextDataSourceTest, AUniqueIdUsedTwiceIsGivenAnewAndLinksByIdKeepTheirTasks)
{
    CProjectData project;
    CReadContext report;
    ASSERT_TRUE(OpenTextDataSource(project,
                                   Write(QStringLiteral("dup.txt"), "ID\tUnique ID\tName\tPredecessors\r\n"
                                                                    "1\t5\tFirst\t\r\n"
                                                                    "2\t5\tSecond\t\r\n"
                                                                    "3\t7\tThird\t2\r\n"),
                                   report));
    ASSERT_EQ(project.GetTaskCount(), 4);
    EXPECT_EQ(project.GetTaskUID(1), Key(5));
    // The new key's number is left open. It must only differ from 5 and also from 7, which the
    // file uses on a later line.
    const CTaskKey second = project.GetTaskUID(2);
    EXPECT_NE(second, Key(5));
    EXPECT_NE(second, Key(7));
    EXPECT_TRUE(project.HasLinkBetween(second, Key(7))) << "the link names the second task by its ID";
    EXPECT_TRUE(Errors(report).contains(
        QStringLiteral("The unique ID 5 of task \"Second\" is used by an earlier task")))
        << Errors(report).toStdString();
}

// Values that do not read are named with their task and line, and left
// out: "abc" as a duration makes no milestone but a task of one working
// day, and a line without a duration is a task all the same.
TEST_F(TextDataSourceTest, ValuesThatDoNotReadAreListedAndLeftOut)
{
    CProjectData project;
    CReadContext report;
    ASSERT_TRUE(
        OpenTextDataSource(project,
                           Write(QStringLiteral("odd.txt"), "ID\tName\tDuration\tStart\tCost\t% Complete\r\n"
                                                            "1\tDig\tabc\t\t\t\r\n"
                                                            "2\tPour\t2d\tsoon\t12 apples\t\r\n"
                                                            "3\tSet\t\t\t\thalf\r\n"),
                           report));
    // Reads a field as formatted text, so the checks see the value together with its unit, such as
    // 1d or 0%.
    const auto text = [&](int id, int field) { return project.FormatTaskFieldAt(id, field, 0); };
    EXPECT_EQ(text(1, FieldId::Duration), QStringLiteral("1d"));
    EXPECT_EQ(text(1, FieldId::Milestone), QStringLiteral("No"));
    EXPECT_EQ(text(2, FieldId::Duration), QStringLiteral("2d")) << "a good value beside bad ones stays";
    ASSERT_EQ(project.GetTaskCount(), 4) << "a line without a duration is a task too";
    EXPECT_EQ(text(3, FieldId::Name), QStringLiteral("Set"));
    EXPECT_EQ(text(3, FieldId::PercentComplete), QStringLiteral("0%"));
    const QString listed = Errors(report);
    for (const char* line :
         {"line 2: warning: Task \"Dig\": the Duration \"abc\" cannot be read; the task takes one "
          "working day.",
          "line 3: warning: Task \"Pour\": the Start \"soon\" cannot be read; it is left empty.",
          "line 3: warning: Task \"Pour\": the Cost \"12 apples\" cannot be read; it is left empty.",
          "line 4: warning: Task \"Set\": the % Complete \"half\" cannot be read; it is left empty."})
        EXPECT_TRUE(listed.contains(QString::fromUtf8(line))) << listed.toStdString();
    EXPECT_EQ(report.Messages().size(), 4u) << listed.toStdString();
}

TEST_F(TextDataSourceTest, BadFilesAreRefusedWithTheirReasonAndChangeNothing)
{
    // The length is passed because the bytes contain zeros: 2 + 4 + 9 + 2 = 17. Without it the
    // array would end at the first zero, after two bytes.
    QByteArray oldChart("\xFF\xFF\0\0\0\0WTemplate\0\0", 17);
    struct Case
    {
        const char* name;
        QString path;
        const char* reason;
    };
    const Case cases[] = {
        {"missing", m_dir.filePath(QStringLiteral("none.txt")), "could not be opened"},
        {"old chart", Write(QStringLiteral("old.vok.txt"), oldChart), "cannot open old VOK Chart files"},
        {"empty", Write(QStringLiteral("empty.txt"), ""), "no line of field names"},
        {"no field names", Write(QStringLiteral("prose.txt"), "Dear reader,\r\nhello\r\n"), "names no field"},
        {"no task", Write(QStringLiteral("header.txt"), "Name\tDuration\r\n"), "holds no task"},
        {"bad MPX", Write(QStringLiteral("bad.txt"), "MPX,x,4.0\r\n30,nothing\r\n"), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CProjectData project;
        CReadContext report;
        // Opened through the source itself and not through OpenTextDataSource, so that its state
        // can be checked after the failure.
        CTextDataSource source(project);
        EXPECT_FALSE(source.Open(c.path, report));
        ASSERT_TRUE(report.HasErrors()) << Errors(report).toStdString();
        EXPECT_TRUE(Errors(report).contains(QLatin1String(c.reason))) << Errors(report).toStdString();
        // The one task left is the summary, so nothing of the refused file has reached the
        // project.
        EXPECT_EQ(project.GetTaskCount(), 1);
        EXPECT_FALSE(source.Source().IsOpen());
    }
}

// A value as long as a chart file may hold one is read; one byte more
// refuses the file, with the line and the value named, whatever quotes,
// line ends and separators stand around it. The limit is one value's, not
// the line's.
TEST_F(TextDataSourceTest, ValuesUpToTheLimitAreReadLongerOnesRefuseTheFile)
{
    const qsizetype limit = CXmlReader::kMaxValueBytes;
    const QByteArray full(limit, 'a');
    const QByteArray over(limit + 1, 'a');
    // Two halves and the closing letter make limit + 1 for an even limit, so the quoted value is
    // too long even before its line end is counted.
    const QByteArray half(limit / 2, 'a');
    const struct
    {
        const char* name;
        QByteArray bytes;
        qsizetype nameLength; // of the task read, when it is read
        const char* message;  // null: read whole
    } cases[] = {
        {"a name at the limit", "Name\tDuration\r\n" + full + "\t1d\r\n", limit, nullptr},
        {"a quoted name at the limit, a TAB in it",
         "Name\tDuration\r\n\"" + full.left(limit - 1) + "\t\"\t1d\r\n", limit, nullptr},
        {"two values at the limit on one line", "Name\tNotes\tDuration\r\n" + full + "\t" + full + "\t1d\r\n",
         limit, nullptr},
        {"a name one byte over", "ID\tName\tDuration\r\n1\tDig\t2d\r\n2\t" + over + "\t1d\r\n", 0,
         "long.txt: line 3: the value of \"Name\" is longer than 16 MB, so the file was not read."},
        {"an unnamed column's value over, quoted across lines",
         "Name,Duration,Remark\r\nDig,2d,\"" + half + "\r\n" + half + "a\"\r\n", 0,
         "long.txt: line 2: the value in column 3 is longer than 16 MB, so the file was not read."},
        {"a line of field names over", over + "\tName\r\nDig\r\n", 0,
         "long.txt: line 1: the value in column 1 is longer than 16 MB, so the file was not read."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CProjectData project;
        CReadContext report;
        // The messages expected above begin with this name, which the test gives to the report
        // itself.
        report.SetSourceName(QStringLiteral("long.txt"));
        const bool read = OpenTextDataSource(project, Write(QStringLiteral("long.txt"), c.bytes), report);
        EXPECT_EQ(read, c.message == nullptr);
        // A file that is read must leave no error at all, hence the empty text for a null message.
        EXPECT_EQ(report.FirstError().toStdString(), c.message ? c.message : "");
        if (read) {
            ASSERT_EQ(project.GetTaskCount(), 2);
            // The name is plain ASCII, so its length in characters equals the bytes written.
            EXPECT_EQ(project.GetTask(1)->GetText(FieldId::Name).size(), c.nameLength);
        } else {
            EXPECT_EQ(project.GetTaskCount(), 1) << "nothing half-read stays";
        }
    }
}

} // namespace
