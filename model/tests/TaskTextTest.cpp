/*
 * Writes tasks as delimited text and checks quoting, indents, headers, cut values, failures and
 * locale formats. WriteTaskText takes a range of rows, ExportTasks takes chosen tasks and adds
 * their descendants, and ExportToTextFile writes a project to a path. The layout tests go through
 * the fixture's Write, which catches the output in memory and returns it as a string to compare.
 * The fixture builds its tasks anew for each test, so changes made in one do not reach the next.
 */
#include "model/fields/FieldIds.h"
#include "model/fields/FieldStyles.h"
#include "model/format/DelimitedText.h"
#include "model/project/ProjectData.h"
#include "model/tests/FailingDevice.h"
#include "model/tests/ProjectTestSupport.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <climits>

namespace {

class TaskTextTest : public ProjectTest
{
protected:
    // "Build" (level 1) with "Dig" (2) and its task "Level" (3), then "Pour"
    // (1), which follows "Dig" and "Level".
    TaskTextTest()
    {
        // Row n gets the key 100 + n, so the links below run from Dig (102) and Level (103) to
        // Pour (104).
        BuildOutline(project, {0, 1, 2, 3, 1});
        const char* names[] = {"", "Build", "Dig", "Level", "Pour"};
        for (int i = 1; i < 5; ++i)
            project.GetTask(i)->SetText(FieldId::Name, QString::fromUtf8(names[i]));
        project.AddLink(Key(102), Key(104), LinkType::FinishToStart,
                        CPackedDuration(0, DurationUnit::Days).Packed());
        project.AddLink(Key(103), Key(104), LinkType::FinishToStart,
                        CPackedDuration(0, DurationUnit::Days).Packed());
    }

    // The range is half-open: first 2 and end 3 write row 2 alone, and equal bounds write no row.
    QString Write(const CTextFieldList& fields, const STaskTextOptions& options, int first, int end) const
    {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        EXPECT_TRUE(project.WriteTaskText(buffer, fields, options, first, end));
        return QString::fromUtf8(buffer.data());
    }

    static STaskTextOptions Separated(char separator, bool header = false)
    {
        STaskTextOptions options;
        options.separator = QLatin1Char(separator);
        options.header = header;
        return options;
    }

    CProjectData project;
};

// A task name and the form it must take in a row separated by commas.
struct QuoteCase
{
    const char* name;
    const char* text;
    const char* written;
};

TEST_F(TaskTextTest, ValuesThatWouldSplitTheRowAreQuoted)
{
    // Only the separator in use forces quotes, so "a;b" stays bare in a row with commas. Line
    // ends, double quotes and TABs force them here as well, and a quote inside the value is
    // doubled.
    const QuoteCase cases[] = {
        {"plain", "Dig", "Dig"},
        {"the separator", "Dig, then pour", "\"Dig, then pour\""},
        {"a double quote", "say \"hi\"", "\"say \"\"hi\"\"\""},
        {"a line end", "two\r\nlines", "\"two\r\nlines\""},
        {"a line feed alone", "feed\nonly", "\"feed\nonly\""},
        {"a TAB", "a\tb", "\"a\tb\""},
        {"another separator", "a;b", "a;b"},
    };
    for (const QuoteCase& test : cases) {
        SCOPED_TRACE(test.name);
        project.GetTask(2)->SetText(FieldId::Name, QString::fromUtf8(test.text));
        EXPECT_EQ(Write({{FieldId::Name, 0, {}, false}, {FieldId::Id, 0, {}, false}}, Separated(','), 2, 3),
                  QString::fromUtf8(test.written) + QStringLiteral(",2\r\n"));
    }
}

TEST_F(TaskTextTest, OutlineLevelsAsIndentOrNumbers)
{
    // Format 1 turns the level into an indent of one separator per depth. As the first field it
    // writes nothing at depth 0, not even a separator of its own, so Build starts at the line's
    // first character.
    const CTextFieldList indentFirst = {{FieldId::OutlineLevel, 1, {}, false}, {FieldId::Name, 0, {}, false}};
    EXPECT_EQ(Write(indentFirst, Separated('\t'), 1, 5),
              QStringLiteral("Build\r\n\tDig\r\n\t\tLevel\r\nPour\r\n"));
    // Within a task's rows the depth counts from that task.
    EXPECT_EQ(Write(indentFirst, Separated('\t'), 2, 4), QStringLiteral("Dig\r\n\tLevel\r\n"));
    // Between other columns the field keeps its own separator, so depth 0 gives two in a row and
    // depth 1 gives three.
    const CTextFieldList indentBetween = {
        {FieldId::Id, 0, {}, false}, {FieldId::OutlineLevel, 1, {}, false}, {FieldId::Name, 0, {}, false}};
    EXPECT_EQ(Write(indentBetween, Separated(','), 2, 4), QStringLiteral("2,,Dig\r\n3,,,Level\r\n"));
    // Format 0 writes the depth as a number that starts at 0 for the first row written.
    const CTextFieldList numbers = {{FieldId::OutlineLevel, 0, {}, false}, {FieldId::Name, 0, {}, false}};
    EXPECT_EQ(Write(numbers, Separated(','), 1, 4), QStringLiteral("0,Build\r\n1,Dig\r\n2,Level\r\n"));
    // The depth is the row's level less that of the first row: INT_MAX - INT_MIN = 4294967295.
    // That does not fit a 32-bit int, so the difference must not be formed in one.
    project.SetOutlineLevel(1, INT_MIN);
    project.SetOutlineLevel(2, INT_MAX);
    EXPECT_EQ(Write(numbers, Separated(','), 1, 3), QStringLiteral("0,Build\r\n4294967295,Dig\r\n"));
    // The next check needs Build and Dig at depths 0 and 1 again.
    project.SetOutlineLevel(1, 1);
    project.SetOutlineLevel(2, 2);
    // A corrupt level of an imported plan writes a bounded indent.
    project.SetOutlineLevel(3, 1000000000);
    // Level's depth is 999,999,999, but the indent stops at kMaxDepth TABs; with no bound this row
    // alone would take about a gigabyte.
    EXPECT_EQ(Write(indentFirst, Separated('\t'), 1, 4),
              QStringLiteral("Build\r\n\tDig\r\n") + QString(COutlineNumbers::kMaxDepth, QLatin1Char('\t')) +
                  QStringLiteral("Level\r\n"));
}

TEST_F(TaskTextTest, HeaderRowOfCatalogueNames)
{
    project.SetFieldRollup(FieldId::Cost, RollupMode::SumOrEarliest); // titles of the project are not used
    // The entry's own title "Level" is passed over too: the header says "Outline Level".
    const CTextFieldList fields = {{FieldId::OutlineLevel, 1, QStringLiteral("Level"), false},
                                   {FieldId::Name, 0, {}, false}};
    EXPECT_EQ(Write(fields, Separated(',', true), 1, 2), QStringLiteral("Outline Level,Name\r\nBuild\r\n"));
    // Without fields the header and the two rows still end their lines, which makes three line
    // ends.
    EXPECT_EQ(Write({}, Separated('\t', true), 1, 3), QStringLiteral("\r\n\r\n\r\n"));
    // Names are never quoted, even where a value would be.
    EXPECT_EQ(Write(fields, Separated(' ', true), 1, 1), QStringLiteral("Outline Level Name\r\n"));
    // Rows that do not exist write nothing.
    EXPECT_EQ(Write(fields, Separated(','), 5, 9), QString());
}

TEST_F(TaskTextTest, WrittenTextSplitsBackExactly)
{
    // The quotes in this name make quoting necessary with each of the separators tried below, and
    // its line end tests the splitting into records.
    CTaskFieldValues& dig = *project.GetTask(2);
    dig.SetText(FieldId::Name, QStringLiteral("Dig, \"deep\"\r\nthen\tpour"));
    dig.SetCost(FieldId::Cost, COleCurrency(1234, 5000));
    dig.SetDate(FieldId::Start, COleDateTime(2004, 3, 7, 17, 30));
    const CTextFieldList fields = {{FieldId::Name, 0, {}, false},
                                   {FieldId::Predecessors, 0, {}, false},
                                   {FieldId::Cost, 0, {}, false},
                                   {FieldId::Start, 2, {}, false},
                                   {FieldId::Finish, FieldStyle::PlainOrEmpty, {}, false},
                                   {FieldId::OutlineNumber, 0, {}, false}};
    for (char separator : {',', ';', '\t'}) {
        SCOPED_TRACE(separator);
        // The splitter is told the quote character, so the line end inside Dig's name does not
        // start a new record.
        const QStringList records =
            SplitDelimitedRecords(Write(fields, Separated(separator, true), 1, 5), QLatin1Char('"'));
        ASSERT_EQ(records.size(), 5); // the header, four tasks and nothing after the last row end
        QStringList names;
        SplitDelimitedLine(records[0], QLatin1Char(separator), QLatin1Char('"'), names);
        EXPECT_EQ(names, (QStringList{"Name", "Predecessors", "Cost", "Start", "Finish", "Outline Number"}));
        // The expected values come from the project's own formatter, so quoting and splitting
        // together must give back exactly what it returns.
        for (int row = 1; row < 5; ++row) {
            QStringList values;
            SplitDelimitedLine(records[row], QLatin1Char(separator), QLatin1Char('"'), values);
            QStringList expected;
            for (const STextField& entry : fields)
                expected << project.FormatTaskFieldAt(row, entry.field, entry.format);
            EXPECT_EQ(values, expected);
        }
    }
}

TEST_F(TaskTextTest, LengthLimitAndCostsThatTravelWithAssignments)
{
    STaskTextOptions options = Separated(',');
    // The limit cuts "Build" to "Bui". In the other name the third and fourth QChar are the two
    // halves of one surrogate pair, so a cut after three would leave half a character; only "ab"
    // is written.
    options.maxLength = 3;
    project.GetTask(2)->SetText(FieldId::Name, QStringLiteral("ab\U0001F600c"));
    EXPECT_EQ(Write({{FieldId::Name, 0, {}, false}}, options, 1, 3), QStringLiteral("Bui\r\nab\r\n"));

    CTaskFieldValues& dig = *project.GetTask(2);
    dig.SetCost(FieldId::Cost, COleCurrency(12, 0));
    dig.SetCost(FieldId::FixedCost, COleCurrency(3, 0));
    dig.SetWork(FieldId::Work, CPackedDuration(480, DurationUnit::Hours).Packed());
    dig.SetDuration(FieldId::Duration, CPackedDuration(480, DurationUnit::Days).Packed());
    const CTextFieldList costs = {
        {FieldId::Cost, 0, {}, false}, {FieldId::FixedCost, 0, {}, false}, {FieldId::Duration, 0, {}, false}};
    options = Separated(';');
    // With this option the two costs are written as zero only for a task that has both an
    // assignment and work. The checks go through no assignment, then both, then an assignment
    // without work. The duration stays 1d throughout.
    options.assignmentCost = true;
    EXPECT_EQ(Write(costs, options, 2, 3), QStringLiteral("$12.00;$3.00;1d\r\n")); // no assignments
    dig.SetText(FieldId::TaskResourceInfo, QStringLiteral("1"));
    EXPECT_EQ(Write(costs, options, 2, 3), QStringLiteral("$0.00;$0.00;1d\r\n"));
    dig.SetWork(FieldId::Work, CPackedDuration(0, DurationUnit::Hours).Packed());
    EXPECT_EQ(Write(costs, options, 2, 3), QStringLiteral("$12.00;$3.00;1d\r\n")); // no work
}

TEST_F(TaskTextTest, WriteFailuresAreReported)
{
    const CTextFieldList fields = {{FieldId::Name, 0, {}, false}};
    // The four names with their line ends take 7 + 5 + 7 + 6 = 25 bytes, so a limit of 10 runs out
    // among the rows and one of 1000 does not.
    FailingDevice full(10);
    EXPECT_FALSE(project.WriteTaskText(full, fields, Separated(','), 1, 5));
    // The range is empty, so the header is the only text whose write can fail.
    FailingDevice noRoomForHeader(0);
    EXPECT_FALSE(project.WriteTaskText(noRoomForHeader, fields, Separated(',', true), 1, 1));
    FailingDevice roomy(1000);
    EXPECT_TRUE(project.WriteTaskText(roomy, fields, Separated(','), 1, 5));
    FailingDevice exportFull(10);
    EXPECT_FALSE(project.ExportTasks(exportFull, fields, {1, 4}, Separated(','), false));

    QTemporaryDir folder;
    QString error;
    // The export does not create missing folders; it returns false and gives the reason through
    // the optional last argument.
    EXPECT_FALSE(project.ExportToTextFile(folder.filePath(QStringLiteral("no/such/folder/tasks.txt")), fields,
                                          Separated(','), false, &error));
    EXPECT_FALSE(error.isEmpty());
    const QString path = folder.filePath(QStringLiteral("tasks.txt"));
    ASSERT_TRUE(project.ExportToTextFile(path, fields, Separated(','), true));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The empty first line belongs to the top task, which has no name.
    EXPECT_EQ(file.readAll(), QByteArray("\r\nBuild\r\nDig\r\nLevel\r\nPour\r\n"));
}

TEST_F(TaskTextTest, ExportedTasksTakeTheirDescendantsAndTheFileFormats)
{
    // The locale is declared before the scope that uses it: locals are destroyed in reverse order,
    // so it outlives the scope.
    CFixedLocaleInfo german = CFixedLocaleInfo::German();
    CScopedLocaleInfo scope(german);
    // This project hides the fixture's one and is built while the German locale is in force.
    CProjectData project;
    BuildOutline(project, {0, 1, 2, 1, 1});
    project.GetTask(2)->SetCost(FieldId::Cost, COleCurrency(1234, 5000));
    project.GetTask(2)->SetWork(FieldId::Work, CPackedDuration(90, DurationUnit::Hours).Packed());
    project.AddLink(Key(101), Key(104), LinkType::StartToStart,
                    CPackedDuration(480, DurationUnit::Days).Packed());
    project.AddLink(Key(103), Key(104), LinkType::FinishToStart,
                    CPackedDuration(0, DurationUnit::Days).Packed());
    const CTextFieldList fields = {{FieldId::Id, 0, {}, false},
                                   {FieldId::Cost, 0, {}, false},
                                   {FieldId::Work, 0, {}, false},
                                   {FieldId::Start, 0, {}, false},
                                   {FieldId::Predecessors, 0, {}, false}};
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    // Task 1 brings its child 2 along, while 3 was not chosen and is left out. Task 4 still names
    // 3 among its predecessors, as the links are written whether or not their other end is
    // exported.
    ASSERT_TRUE(project.ExportTasks(buffer, fields, {1, 4}, Separated('\t', true), true));
    // The file formats take nothing from the German locale: costs have a point and four decimals,
    // 90 minutes are 1.5h, a missing start is empty and not "NV", and the lag of 480 minutes is
    // +1d.
    EXPECT_EQ(QString::fromUtf8(buffer.data()), QStringLiteral("ID\tCost\tWork\tStart\tPredecessors\r\n"
                                                               "1\t0.0000\t0h\t\t\r\n"
                                                               "2\t1234.5000\t1.5h\t\t\r\n"
                                                               "4\t0.0000\t0h\t\t1SS+1d,3\r\n"));
    // The user's formats are back.
    EXPECT_EQ(project.FormatTaskFieldAt(2, FieldId::Cost, 0), QStringLiteral("1.234,50 \u20ac"));
    EXPECT_EQ(project.FormatTaskFieldAt(4, FieldId::Predecessors, 0), QStringLiteral("1AA+1t;3"));
    EXPECT_EQ(project.FormatTaskFieldAt(4, FieldId::Start, 0), QStringLiteral("NV"));

    QBuffer empty;
    empty.open(QIODevice::WriteOnly);
    // An empty choice of tasks leaves nothing to export and is reported as false.
    EXPECT_FALSE(project.ExportTasks(empty, fields, {}, Separated('\t'), false));
}

} // namespace
