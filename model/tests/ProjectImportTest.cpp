#include "model/fields/FieldIds.h"
#include "model/format/DelimitedText.h"
#include "model/project/ProjectData.h"
#include "model/tests/ProjectTestSupport.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

class ProjectImportTest : public ProjectTest
{
protected:
    QString WriteFile(const QByteArray& bytes)
    {
        const QString path = m_dir.filePath(QStringLiteral("tasks.txt"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        return path;
    }

    // Opens a header file and maps its first line to the columns.
    void OpenWithHeader(CProjectData& project, const QByteArray& bytes)
    {
        CImportSource& source = project.ImportSource();
        source.SetFormat(CImportSource::Header, QLatin1Char(','), QLatin1Char('"'));
        ASSERT_TRUE(source.Open(WriteFile(bytes)));
        ASSERT_TRUE(source.ReadLine());
        source.SetColumns(CProjectData::ParseFieldIdLine(source.Fields()));
    }

    QTemporaryDir m_dir;
};

TEST_F(ProjectImportTest, RecordsBecomeTasksWithValuesReadInTheFileFormats)
{
    CProjectData project;
    OpenWithHeader(
        project,
        "ID,Outline Level,Name,Duration,Unique ID Predecessors,Start,% Complete,Flag1,Constraint Type,"
        "Cost,Bogus,Outline Number,VOK\r\n"
        "1,1,\"Dig, then pour\",3d,,2024-05-06,50%,Yes,Must Start On,12.5,x,1,1\r\n"
        ",,a note line without level\r\n"
        "2,2,Pour,4h,\"1FS+1d\",not a date,150,No,nonsense,abc,x,1.1,A.1\r\n");
    std::vector<int> expectedColumns = {23, 85, 14, 29, 95, 35, 32, 72, 17, 5, FieldId::Unknown, 102, 16};
    EXPECT_EQ(project.ImportSource().Columns(), expectedColumns);

    ASSERT_TRUE(project.MoveToFirstRecord());
    EXPECT_EQ(project.ImportSource().RecordIndex(), 0);
    std::unique_ptr<CTaskFieldValues> first = project.LoadTaskFromLine(CTaskKey(1));
    EXPECT_EQ(first->GetInt(FieldId::Id), 1);
    EXPECT_EQ(first->GetInt(FieldId::OutlineLevel), 1);
    EXPECT_EQ(first->GetText(FieldId::Name), QStringLiteral("Dig, then pour"));
    EXPECT_EQ(first->GetDuration(FieldId::Duration),
              static_cast<std::uint32_t>(CPackedDuration(3 * 480, DurationUnit::Days).Packed()));
    EXPECT_EQ(first->GetDateRef(FieldId::Start), COleDateTime(2024, 5, 6, 8, 0));
    EXPECT_EQ(first->GetPercent(FieldId::PercentComplete), 50);
    EXPECT_TRUE(first->GetFlag(FieldId::Flag1));
    EXPECT_EQ(first->GetListValue(FieldId::ConstraintType), 2);
    EXPECT_EQ(first->GetCostRef(FieldId::Cost), COleCurrency::FromDouble(12.5));
    EXPECT_EQ(first->GetText(FieldId::Vok), QString()); // only repeats the outline number
    const qint64 firstLine = project.ImportSource().LinePosition();
    first->SetSourcePosition(static_cast<int>(firstLine));
    project.AddTaskFromLine(std::move(first), 0);

    ASSERT_TRUE(project.MoveToNextRecord()); // the note line is no record
    EXPECT_EQ(project.ImportSource().RecordIndex(), 1);
    std::unique_ptr<CTaskFieldValues> second = project.LoadTaskFromLine(CTaskKey(2));
    EXPECT_EQ(second->GetPredecessorText(), QStringLiteral("1FS+1d"));
    EXPECT_TRUE(second->GetDateRef(FieldId::Start).IsNull());
    EXPECT_EQ(second->GetPercent(FieldId::PercentComplete), 0); // above 100 is refused
    EXPECT_EQ(second->GetListValue(FieldId::ConstraintType), 0);
    EXPECT_EQ(second->GetCostRef(FieldId::Cost), COleCurrency());
    EXPECT_EQ(second->GetText(FieldId::Vok), QStringLiteral("A.1"));
    project.AddTaskFromLine(std::move(second), 0);
    EXPECT_FALSE(project.MoveToNextRecord());
    EXPECT_EQ(project.ImportSource().RecordIndex(), -2);

    // Making a task current reads nothing; its line is read again on request.
    ASSERT_TRUE(project.SetCurrentTask(1));
    EXPECT_NE(project.ImportSource().LinePosition(), firstLine);
    ASSERT_TRUE(project.ReadImportLineOf(1));
    EXPECT_EQ(project.GetCurrentTaskIndex(), 1);
    EXPECT_EQ(project.ImportSource().FieldText(FieldId::Name), QStringLiteral("Dig, then pour"));
    EXPECT_EQ(project.ImportSource().LinePosition(), firstLine);
    // The imported link texts become links.
    EXPECT_EQ(project.BuildLinksFromFields(nullptr), 1);
    EXPECT_TRUE(project.HasLinkBetween(CTaskKey(1), CTaskKey(2)));
}

TEST_F(ProjectImportTest, TasksReadInOrderFindTheirPlaceByProjectAndId)
{
    CProjectData project;
    const auto add = [&](int id, std::uint32_t key, std::uint32_t base) {
        auto record = std::make_unique<CTaskFieldValues>(id, key, 1);
        return project.AddTaskFromLine(std::move(record), base);
    };
    EXPECT_EQ(add(3, 3, 0), 1);
    EXPECT_EQ(add(1, 1, 0), 1);
    EXPECT_EQ(add(2, 2, 0), 2);
    EXPECT_EQ(add(1, 1, 0x00400000), 4); // an inserted project's task takes its key base
    EXPECT_EQ(add(5, 0x00400009, 0), 5); // a key with its own project part keeps it
    EXPECT_EQ(DisplayKeys(project), (std::vector<std::uint32_t>{0, 1, 2, 3, 0x00400001, 0x00400009}));
    EXPECT_EQ(project.GetNextTaskId(), 10u);
}

TEST_F(ProjectImportTest, MpxFilesCountOnlyTaskRecordsAndOldBytesSurvive)
{
    CProjectData project;
    CImportSource& source = project.ImportSource();
    source.SetFormat(CImportSource::Mpx, QLatin1Char(','), QLatin1Char('"'));
    ASSERT_TRUE(source.Open(
        WriteFile("MPX,Microsoft Project,4.0\r\n30,x\r\n70,1,Caf\xe9\r\n71,note\r\n70,2,Two\r\n")));
    // Without an "Outline Level" column the "Duration" column says which
    // lines are records.
    source.SetColumns({FieldId::Unknown, FieldId::Id, FieldId::Duration});
    ASSERT_TRUE(project.MoveToFirstRecord());
    EXPECT_EQ(source.Fields().value(2), QString::fromLatin1("Caf\xe9"));
    ASSERT_TRUE(project.MoveToNextRecord());
    EXPECT_EQ(source.Fields().value(2), QStringLiteral("Two"));
    EXPECT_FALSE(project.MoveToNextRecord());
    EXPECT_TRUE(project.MoveToFirstRecord());
    EXPECT_EQ(source.RecordIndex(), 0);
}

TEST_F(ProjectImportTest, AMissingFileSaysWhy)
{
    CProjectData project;
    EXPECT_FALSE(project.ImportSource().Open(QStringLiteral("/nonexistent/tasks.txt")));
    EXPECT_FALSE(project.ImportSource().ErrorString().isEmpty());
    EXPECT_FALSE(project.MoveToFirstRecord());
}

TEST_F(ProjectImportTest, SubprojectsComeFromProjectAndSubprojectTexts)
{
    CProjectData project;
    BuildOutline(project, {0, 1, 2, 1, 2});
    project.ImportSource().SetColumns({FieldId::Project, FieldId::Subproject, FieldId::ExternalTask});
    project.SetOutlineLevel(3, 1);
    project.SetTaskUID(3, CTaskKey(0x00800003));
    project.SetTaskUID(4, CTaskKey(0x00800004));
    project.GetTask(1)->SetText(FieldId::Project, QStringLiteral("Main"));
    project.GetTask(3)->SetText(FieldId::Subproject, QStringLiteral("C:\\plans\\Roads.mpp"));
    project.GetTask(4)->SetText(FieldId::Project, QStringLiteral("Roads"));
    project.GetTask(2)->SetFlag(FieldId::ExternalTask, true);
    EXPECT_TRUE(project.BuildSubprojects());
    ASSERT_EQ(project.GetSubprojectCount(), 2);
    EXPECT_EQ(project.GetSubproject(0)->Name(), QStringLiteral("Main"));
    EXPECT_EQ(project.GetSubproject(1)->Path(), QStringLiteral("C:\\plans\\Roads.mpp"));
    EXPECT_EQ(project.GetSubproject(1)->KeyBase(), 0x00800000u);
    EXPECT_EQ(project.GetSubproject(1)->OutlineOffset(), 1);
    EXPECT_EQ(project.FindSubprojectOfKey(CTaskKey(0x00800004)), 1);
    EXPECT_EQ(project.GetTaskProjectName(4), QStringLiteral("Roads"));

    project.ApplySubprojectOutlineOffsets(true);
    EXPECT_EQ(project.GetOutlineLevel(3), 2);
    EXPECT_EQ(project.GetOutlineLevel(4), 3);
    project.ApplySubprojectOutlineOffsets(false);
    EXPECT_EQ(project.GetSubprojectOutlineOffset(CTaskKey(0x00800004)), 0);
}

// Builds the project's tasks from the open source's records, each keeping
// its line's position.
void LoadRecords(CProjectData& project)
{
    project.RemoveAllTasks();
    project.AddTask(0, CTaskKey(0), 0);
    std::uint32_t key = 1;
    for (bool more = project.MoveToFirstRecord(); more; more = project.MoveToNextRecord()) {
        std::unique_ptr<CTaskFieldValues> record = project.LoadTaskFromLine(CTaskKey(key++));
        record->SetSourcePosition(static_cast<int>(project.ImportSource().LinePosition()));
        project.AddTaskFromLine(std::move(record), 0);
    }
}

TEST_F(ProjectImportTest, ExportedTasksReadBackWithLineEndsInTheirTexts)
{
    CProjectData project;
    BuildOutline(project, {0, 1, 2, 1});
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
    CImportSource& source = back.ImportSource();
    source.SetFormat(CImportSource::Header, QLatin1Char(','), QLatin1Char('"'));
    ASSERT_TRUE(source.Open(path));
    ASSERT_TRUE(source.ReadLine());
    source.SetColumns(CProjectData::ParseFieldIdLine(source.Fields()));
    LoadRecords(back);
    ASSERT_EQ(back.GetTaskCount(), 4);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(back.GetTask(i)->GetText(FieldId::Name), names[i - 1]);
        EXPECT_EQ(back.GetOutlineLevel(i), project.GetOutlineLevel(i) - 1);
    }
    // A task's whole record is read again.
    ASSERT_TRUE(back.ReadImportLineOf(2));
    ASSERT_TRUE(back.ReadImportLineOf(1));
    EXPECT_EQ(source.FieldText(FieldId::Name), names[0]);
}

// A task without a line of its own once took the link text of the last line
// read; reading the texts leaves the current task where it was.
TEST_F(ProjectImportTest, LinkTextsComeFromEachTasksOwnLine)
{
    CProjectData project;
    OpenWithHeader(project, "ID,Outline Level,Name,Unique ID Predecessors\r\n"
                            "1,1,Dig,\r\n"
                            "2,1,Pour,\r\n"
                            "3,1,Rest,1\r\n");
    LoadRecords(project);
    project.AddTask(4, CTaskKey(4), 1); // typed, not read: it has no line
    ASSERT_TRUE(project.SetCurrentTask(2));
    EXPECT_FALSE(project.ReadImportLineOf(4));
    EXPECT_FALSE(project.ReadImportLineOf(9));
    EXPECT_EQ(project.BuildLinksFromFields(nullptr), 1);
    EXPECT_TRUE(project.HasLinkBetween(CTaskKey(1), CTaskKey(3)));
    EXPECT_EQ(project.GetCurrentTaskIndex(), 2);
}

TEST_F(ProjectImportTest, ResourceNamesBecomeAssignments)
{
    CProjectData project;
    OpenWithHeader(project, "ID,Outline Level,Name,Resource Names,Resource Initials\r\n"
                            "1,1,Dig,\"Ann,Bob[50%]\",\"AX\"\r\n"
                            "2,1,Pour,Ann,\r\n"
                            "3,1,Rest,,\r\n"
                            "4,1,Wait,Bob[many],\r\n");
    LoadRecords(project);
    project.AddTask(5, CTaskKey(9), 1); // typed, not read: it has no line
    EXPECT_TRUE(project.ImportResourceAssignments());
    EXPECT_TRUE(project.IsAssignmentsChanged());
    EXPECT_EQ(project.GetCurrentTaskIndex(), 0);
    // Resources the table lacked were added, with the initials given.
    const CResourceTable& resources = project.Resources();
    ASSERT_EQ(resources.GetCount(), 2);
    EXPECT_EQ(resources.At(0).initials, QStringLiteral("AX"));
    EXPECT_EQ(resources.At(1).initials, QStringLiteral("B"));
    const QString sep = AssignmentSeparator();
    const QString stored[] = {"", "1" + sep + "2[50%]", "1", "", "", ""};
    for (int i = 0; i < project.GetTaskCount(); ++i)
        EXPECT_EQ(project.GetTask(i)->GetText(FieldId::TaskResourceInfo), stored[i]) << i;

    project.ImportSource().SetColumns({FieldId::Id});
    EXPECT_FALSE(project.ImportResourceAssignments());
}

} // namespace
