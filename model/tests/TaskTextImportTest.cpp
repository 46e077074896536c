/*
 * Reads delimited and MPX text into tasks, links and resource assignments and checks the values
 * and the place in the file. A source is given its format, opened and stepped through by record;
 * LoadTask turns the current record into values, and AddTaskFromLine hands them to the project
 * with the record's position stored in them. That position lets ReadLineOf return to a task's own
 * line later, while a typed task has none. One test writes its file with the project's export and
 * reads it back.
 */
#include "model/exchange/TaskTextImport.h"
#include "model/fields/FieldIds.h"
#include "model/format/DelimitedText.h"
#include "model/project/ProjectData.h"
#include "model/tests/ProjectTestSupport.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

class TaskTextImportTest : public ProjectTest
{
protected:
    // Each call overwrites the same file, so a test has one input at a time. Leaving the function
    // closes the file, which puts the bytes on disk before a source opens the path.
    QString WriteFile(const QByteArray& bytes)
    {
        const QString path = m_dir.filePath(QStringLiteral("tasks.txt"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        return path;
    }

    // Opens a header file and maps its first line to the columns.
    void OpenWithHeader(CTaskTextImport& lines, const QByteArray& bytes)
    {
        // The header must be read before the columns are set, because Fields() then holds the
        // column names.
        CImportSource& source = lines.Source();
        source.SetFormat(CImportSource::Header, QLatin1Char(','), QLatin1Char('"'));
        ASSERT_TRUE(source.Open(WriteFile(bytes)));
        ASSERT_TRUE(source.ReadLine());
        source.SetColumns(CProjectData::ParseFieldIdLine(source.Fields()));
    }

    // QTemporaryDir deletes the folder with its files when the fixture goes away.
    QTemporaryDir m_dir;
};

TEST_F(TaskTextImportTest, RecordsBecomeTasksWithValuesReadInTheFileFormats)
{
    CProjectData project;
    CTaskTextImport lines(project);
    CImportSource& source = lines.Source();
    OpenWithHeader(
        lines, "ID,Outline Level,Name,Duration,Unique ID Predecessors,Start,% Complete,Flag1,Constraint Type,"
               "Cost,Bogus,Outline Number,VOK\r\n"
               "1,1,\"Dig, then pour\",3d,,2024-05-06,50%,Yes,Must Start On,12.5,x,1,1\r\n"
               ",,a note line without level\r\n"
               "2,2,Pour,4h,\"1FS+1d\",not a date,150,No,nonsense,abc,x,1.1,A.1\r\n");
    // One entry per header name, in file order. The unknown name "Bogus" keeps its place, as the
    // columns after it would otherwise take their values from the wrong field.
    std::vector<int> expectedColumns = {23, 85, 14, 29, 95, 35, 32, 72, 17, 5, FieldId::Unknown, 102, 16};
    EXPECT_EQ(source.Columns(), expectedColumns);

    ASSERT_TRUE(source.MoveToFirstRecord());
    EXPECT_EQ(source.RecordIndex(), 0);
    std::unique_ptr<CTaskFieldValues> first = lines.LoadTask(CTaskKey(1));
    EXPECT_EQ(first->GetInt(FieldId::Id), 1);
    EXPECT_EQ(first->GetInt(FieldId::OutlineLevel), 1);
    EXPECT_EQ(first->GetText(FieldId::Name), QStringLiteral("Dig, then pour"));
    // Three days are stored as 3 * 480 = 1440 minutes, with the unit packed beside them.
    EXPECT_EQ(first->GetDuration(FieldId::Duration),
              static_cast<std::uint32_t>(CPackedDuration(3 * 480, DurationUnit::Days).Packed()));
    // The file gives only a date; the start is filled in with 8:00.
    EXPECT_EQ(first->GetDateRef(FieldId::Start), COleDateTime(2024, 5, 6, 8, 0));
    EXPECT_EQ(first->GetPercent(FieldId::PercentComplete), 50);
    EXPECT_TRUE(first->GetFlag(FieldId::Flag1));
    EXPECT_EQ(first->GetListValue(FieldId::ConstraintType), 2);
    EXPECT_EQ(first->GetCostRef(FieldId::Cost), COleCurrency::FromDouble(12.5));
    EXPECT_EQ(first->GetText(FieldId::Vok), QString()); // only repeats the outline number
    // The position has to be taken while this record is current and stored before std::move leaves
    // the pointer empty.
    const qint64 firstLine = source.LinePosition();
    first->SetSourcePosition(static_cast<int>(firstLine));
    project.AddTaskFromLine(std::move(first), 0);

    ASSERT_TRUE(source.MoveToNextRecord()); // the note line is no record
    EXPECT_EQ(source.RecordIndex(), 1);
    std::unique_ptr<CTaskFieldValues> second = lines.LoadTask(CTaskKey(2));
    EXPECT_EQ(second->GetPredecessorText(), QStringLiteral("1FS+1d"));
    EXPECT_TRUE(second->GetDateRef(FieldId::Start).IsNull());
    EXPECT_EQ(second->GetPercent(FieldId::PercentComplete), 0); // above 100 is refused
    // A text that cannot be read leaves a default and does not fail the record: "nonsense" gives
    // entry 0 and "abc" a default currency.
    EXPECT_EQ(second->GetListValue(FieldId::ConstraintType), 0);
    EXPECT_EQ(second->GetCostRef(FieldId::Cost), COleCurrency());
    // "A.1" differs from the outline number 1.1 and is kept, unlike the "1" of the first record.
    EXPECT_EQ(second->GetText(FieldId::Vok), QStringLiteral("A.1"));
    project.AddTaskFromLine(std::move(second), 0);
    EXPECT_FALSE(source.MoveToNextRecord());
    EXPECT_EQ(source.RecordIndex(), -2);

    // Making a task current reads nothing; its line is read again on request.
    ASSERT_TRUE(project.SetCurrentRow(1));
    // The source still stands where the last read left it, although row 1 is now current.
    EXPECT_NE(source.LinePosition(), firstLine);
    ASSERT_TRUE(lines.ReadLineOf(1));
    EXPECT_EQ(project.GetCurrentRow(), 1);
    EXPECT_EQ(source.FieldText(FieldId::Name), QStringLiteral("Dig, then pour"));
    EXPECT_EQ(source.LinePosition(), firstLine);
    // The imported link texts become links.
    EXPECT_EQ(lines.BuildLinks(nullptr, nullptr), 1);
    EXPECT_TRUE(project.HasLinkBetween(CTaskKey(1), CTaskKey(2)));
}

TEST_F(TaskTextImportTest, MpxFilesCountOnlyTaskRecordsAndOldBytesSurvive)
{
    CImportSource source;
    source.SetFormat(CImportSource::Mpx, QLatin1Char(','), QLatin1Char('"'));
    ASSERT_TRUE(source.Open(
        WriteFile("MPX,Microsoft Project,4.0\r\n30,x\r\n70,1,Caf\xe9\r\n71,note\r\n70,2,Two\r\n")));
    // Every task record counts, and only those.
    source.SetColumns({FieldId::Unknown, FieldId::Id, FieldId::Duration});
    ASSERT_TRUE(source.MoveToFirstRecord());
    // A lone byte E9 is not valid UTF-8, so it has to be read as Latin-1 for the letter to come
    // through.
    EXPECT_EQ(source.Fields().value(2), QString::fromLatin1("Caf\xe9"));
    ASSERT_TRUE(source.MoveToNextRecord());
    EXPECT_EQ(source.Fields().value(2), QStringLiteral("Two"));
    EXPECT_FALSE(source.MoveToNextRecord());
    // Running past the last record is not final: the source can start again, and its index goes
    // back to 0.
    EXPECT_TRUE(source.MoveToFirstRecord());
    EXPECT_EQ(source.RecordIndex(), 0);
}

TEST_F(TaskTextImportTest, AMissingFileSaysWhy)
{
    CImportSource source;
    EXPECT_FALSE(source.Open(QStringLiteral("/nonexistent/tasks.txt")));
    EXPECT_FALSE(source.ErrorString().isEmpty());
    EXPECT_FALSE(source.MoveToFirstRecord());
}

// Builds the project's tasks from the open source's records, each keeping
// its line's position.
void LoadRecords(CProjectData& project, CTaskTextImport& lines)
{
    CImportSource& source = lines.Source();
    project.RemoveAllTasks();
    // The top task takes row 0 and key 0, so the keys 1, 2, 3 given to the records equal their
    // rows.
    project.AddTask(0, CTaskKey(0), 0);
    std::uint32_t key = 1;
    for (bool more = source.MoveToFirstRecord(); more; more = source.MoveToNextRecord()) {
        std::unique_ptr<CTaskFieldValues> record = lines.LoadTask(CTaskKey(key++));
        record->SetSourcePosition(static_cast<int>(source.LinePosition()));
        project.AddTaskFromLine(std::move(record), 0);
    }
}

TEST_F(TaskTextImportTest, ExportedTasksReadBackWithLineEndsInTheirTexts)
{
    CProjectData project;
    BuildOutline(project, {0, 1, 2, 1});
    // Three kinds of line end inside a name: CR LF beside a comma and quotes, a lone line feed and
    // a lone carriage return. Quoting has to keep them from ending the record.
    const QString names[] = {QStringLiteral("Dig,\r\n\"deep\""), QStringLiteral("Pour\nwet"),
                             QStringLiteral("Rest\r")};
    for (int i = 1; i <= 3; ++i)
        project.GetTask(i)->SetText(FieldId::Name, names[i - 1]);
    const CTextFieldList fields = {
        {FieldId::Id, 0, {}, false}, {FieldId::OutlineLevel, 0, {}, false}, {FieldId::Name, 0, {}, false}};
    STaskTextOptions options;
    options.separator = QLatin1Char(',');
    options.header = true;
    const QString path = m_dir.filePath(QStringLiteral("export.txt"));
    ASSERT_TRUE(project.ExportToTextFile(path, fields, options, false));

    CProjectData back;
    CTaskTextImport lines(back);
    CImportSource& source = lines.Source();
    source.SetFormat(CImportSource::Header, QLatin1Char(','), QLatin1Char('"'));
    ASSERT_TRUE(source.Open(path));
    ASSERT_TRUE(source.ReadLine());
    source.SetColumns(CProjectData::ParseFieldIdLine(source.Fields()));
    LoadRecords(back, lines);
    // Three records and the top task; a name split at its line end would change the count.
    ASSERT_EQ(back.GetTaskCount(), 4);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(back.GetTask(i)->GetText(FieldId::Name), names[i - 1]);
        // The export counts levels from 0, so the levels 1, 2, 1 come back as 0, 1, 0.
        EXPECT_EQ(back.GetOutlineLevel(i), project.GetOutlineLevel(i) - 1);
    }
    // A task's whole record is read again.
    ASSERT_TRUE(lines.ReadLineOf(2));
    ASSERT_TRUE(lines.ReadLineOf(1));
    EXPECT_EQ(source.FieldText(FieldId::Name), names[0]);
}

// A task without a line of its own once took the link text of the last line
// read; reading the texts leaves the current task where it was.
TEST_F(TaskTextImportTest, LinkTextsComeFromEachTasksOwnLine)
{
    CProjectData project;
    CTaskTextImport lines(project);
    OpenWithHeader(lines, "ID,Outline Level,Name,Unique ID Predecessors\r\n"
                          "1,1,Dig,\r\n"
                          "2,1,Pour,\r\n"
                          "3,1,Rest,1\r\n");
    LoadRecords(project, lines);
    project.AddTask(4, CTaskKey(4), 1); // typed, not read: it has no line
    ASSERT_TRUE(project.SetCurrentRow(2));
    EXPECT_FALSE(lines.ReadLineOf(4));
    EXPECT_FALSE(lines.ReadLineOf(9));
    // If the typed task 4 took the text of the line read last, a second link from 1 to 4 would
    // appear; the count of 1 rules that out.
    EXPECT_EQ(lines.BuildLinks(nullptr, nullptr), 1);
    EXPECT_TRUE(project.HasLinkBetween(CTaskKey(1), CTaskKey(3)));
    EXPECT_EQ(project.GetCurrentRow(), 2);
}

TEST_F(TaskTextImportTest, ResourceNamesBecomeAssignments)
{
    CProjectData project;
    CTaskTextImport lines(project);
    OpenWithHeader(lines, "ID,Outline Level,Name,Resource Names,Resource Initials\r\n"
                          "1,1,Dig,\"Ann,Bob[50%]\",\"AX\"\r\n"
                          "2,1,Pour,Ann,\r\n"
                          "3,1,Rest,,\r\n"
                          "4,1,Wait,Bob[many],\r\n");
    LoadRecords(project, lines);
    project.AddTask(5, CTaskKey(9), 1); // typed, not read: it has no line
    EXPECT_TRUE(lines.ImportResourceAssignments());
    EXPECT_TRUE(project.IsAssignmentsChanged());
    EXPECT_EQ(project.GetCurrentRow(), 0);
    // Resources the table lacked were added, with the initials given.
    const CResourceTable& resources = project.Resources();
    ASSERT_EQ(resources.GetCount(), 2);
    // Initials belong to names by position: "AX" goes to Ann, and Bob, who has none, gets the
    // first letter of his name.
    EXPECT_EQ(resources.At(0).initials, QStringLiteral("AX"));
    EXPECT_EQ(resources.At(1).initials, QStringLiteral("B"));
    const QString sep = AssignmentSeparator();
    // Expected texts by row, with resource numbers in place of names: Ann is 1 and Bob is 2. The
    // units "many" cannot be read, so row 4 gets no assignment, and neither do the row without
    // names and the typed task.
    const QString stored[] = {"", "1" + sep + "2[50%]", "1", "", "", ""};
    for (int i = 0; i < project.GetTaskCount(); ++i)
        EXPECT_EQ(project.GetTask(i)->GetText(FieldId::TaskResourceInfo), stored[i]) << i;

    // With no column of resource names there is nothing to import, and the call returns false.
    lines.Source().SetColumns({FieldId::Id});
    EXPECT_FALSE(lines.ImportResourceAssignments());
}

} // namespace
