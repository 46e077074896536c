// Chart files that this program did not write, as a user's files from
// elsewhere come: each is opened as the application opens a chart, and
// either opens with what it declares (and a word on what it left out) or is
// refused with the reason, and nothing else is shown.
#include "document/DocumentLink.h"
#include "document/ProjectDocument.h"
#include "document/tests/DocumentTestSupport.h"
#include "model/fields/FieldIds.h"
#include "model/format/PackedDuration.h"
#include "model/xml/XmlReader.h"

#include <QFile>

#include <functional>
#include <vector>

namespace {

// Every file starts alike: a calendar (or it is an old version's) and a
// project start for the schedule.
const QByteArray kForeignHead = "<project><proj><calendar/><summary Start=\"2024-03-04T08:00\"/>";

struct SForeignCase
{
    const char* name;
    QByteArray file; // {head} stands for kForeignHead
    bool opens;
    // The message boxes shown, in order: {dir} stands for the chart's folder.
    std::vector<const char*> messages;
    std::function<void(CProjectDocument&)> check;
};

std::vector<std::uint32_t> ForeignKeys(const CProjectData& project)
{
    std::vector<std::uint32_t> keys;
    for (int i = 0; i < project.GetTaskCount(); ++i)
        keys.push_back(project.GetTaskUID(i).Value());
    return keys;
}

int ForeignDays(int days)
{
    return CPackedDuration(days * 480, DurationUnit::Days).Packed();
}

const SForeignCase kForeignCases[] = {
    // A long start tag costs its length once (bench/longvalue_bench); one
    // beyond the limit is refused before anything copies it.
    {"ALongValueIsRefused",
     {},
     false,
     {"Unable to open file.\n\nplan.vok: line 1, column 69: <task>: the value of \"Name\" is longer than 16 "
      "MB"},
     nullptr},
    // Each declared id keeps its task: 6 is C's, so links and outline
    // lists that name 5 and 6 mean A and C; B takes 8, which no task declares.
    {"ADuplicatedUniqueIdTakesAnIdNoTaskDeclares",
     "{head}<tasks><task ID=\"1\" UniqueID=\"5\" Name=\"A\"/>\n<task ID=\"2\" UniqueID=\"5\" Name=\"B\"/>"
     "<task ID=\"3\" UniqueID=\"6\" Name=\"C\"/><task ID=\"4\" UniqueID=\"7\" Name=\"D\" "
     "UniqueIDPredecessors=\"6\"/>"
     "</tasks><outline><collapse uid=\"6\"/><hidden uid=\"5\"/></outline></proj></project>",
     true,
     {"Some values of 'plan.vok' could not be read and were left as they were:\n\nplan.vok: line 2, column "
      "1: "
      "warning: <task> row 2 \"B\": the unique id 5 is another task's; the task was given a new one"},
     [](CProjectDocument& document) {
         const CProjectData& project = document.GetProject();
         EXPECT_EQ(ForeignKeys(project), (std::vector<std::uint32_t>{0, 5, 8, 6, 7}));
         EXPECT_EQ(project.Links().Links(), (std::vector<CTaskLink>{{CTaskKey(6), CTaskKey(7)}}));
         EXPECT_EQ(project.CollapsedKeys().Keys(), std::vector<CTaskKey>{CTaskKey(6)});
         EXPECT_EQ(project.HiddenKeys().Keys(), std::vector<CTaskKey>{CTaskKey(5)});
     }},
    // The project's default times are for typed dates and the summary's.
    {"ATaskDateWithoutATimeIsAtEight",
     "<project><proj DefaultStartTime=\"09:00\" DefaultFinishTime=\"18:00\"><calendar/>"
     "<summary Start=\"2024-03-04\"/><tasks><task ID=\"1\" UniqueID=\"1\" Date1=\"2024-03-05\" "
     "Finish1=\"2024-03-06\"/></tasks></proj></project>",
     true,
     {},
     [](CProjectDocument& document) {
         const CProjectData& project = document.GetProject();
         EXPECT_EQ(project.GetTask(1)->GetDateRef(FieldId::Date1), COleDateTime(2024, 3, 5, 8, 0, 0));
         EXPECT_EQ(project.GetTask(1)->GetDateRef(FieldId::Finish1), COleDateTime(2024, 3, 6, 8, 0, 0));
         EXPECT_EQ(project.Summary().GetDate(FieldId::ProjectStart), COleDateTime(2024, 3, 4, 9, 0, 0));
     }},
    // Variances may be negative; lengths of time may not.
    {"NegativeDurationsAndWorkAreRefused",
     "<project><proj><calendar/><summary Start=\"2024-03-04T08:00\" Duration=\"-5d\" "
     "StartVariance=\"-1d\"/>\n"
     "<tasks><task ID=\"1\" UniqueID=\"1\" Duration=\"-3d\" Work=\"-8h\" StartVariance=\"-2d\"/></tasks>"
     "</proj></project>",
     true,
     {"Some values of 'plan.vok' could not be read and were left as they were:\n\n"
      "plan.vok: line 1, column 27: warning: <summary>: the value \"-5d\" of Duration cannot be negative; it "
      "was "
      "left as it was\n"
      "plan.vok: line 2, column 8: warning: <task> ID 1: the value \"-3d\" of Duration cannot be negative; "
      "it was "
      "left as it was\n"
      "plan.vok: line 2, column 8: warning: <task> ID 1: the value \"-8h\" of Work cannot be negative; it "
      "was left "
      "as it was"},
     [](CProjectDocument& document) {
         const CProjectData& project = document.GetProject();
         const CTaskFieldValues& task = *project.GetTask(1);
         EXPECT_GE(
             CPackedDuration::FromPacked(static_cast<int>(task.GetDuration(FieldId::Duration))).Amount(), 0);
         EXPECT_EQ(CPackedDuration::FromPacked(static_cast<int>(task.GetWork(FieldId::Work))).Amount(), 0);
         EXPECT_EQ(task.GetDuration(FieldId::StartVariance), static_cast<std::uint32_t>(ForeignDays(-2)));
         EXPECT_LE(task.GetDateRef(FieldId::Start), task.GetDateRef(FieldId::Finish))
             << "the task starts before it finishes";
         EXPECT_FALSE(CPackedDuration::FromPacked(project.Summary().GetDuration(FieldId::ProjectDuration))
                          .HasAmount());
         EXPECT_EQ(project.Summary().GetDuration(FieldId::ProjectStartVariance), ForeignDays(-1));
     }},
    // The largest id stays its task's; a task without one, and one whose
    // id no link could name, take ids that are free; so does a new task.
    {"TheLargestUniqueIdLeavesFreeIdsToTake",
     "{head}<tasks><task ID=\"1\" UniqueID=\"4194303\" Name=\"Last\"/><task ID=\"2\" Name=\"None\"/>\n"
     "<task ID=\"3\" UniqueID=\"2147483648\" UniqueIDPredecessors=\"4194303\"/></tasks></proj></project>",
     true,
     {"Some values of 'plan.vok' could not be read and were left as they were:\n\nplan.vok: line 2, column "
      "1: "
      "warning: <task> ID 3: the unique id \"2147483648\" is no task key; the task was given a new one"},
     [](CProjectDocument& document) {
         CProjectData& project = document.GetProject();
         EXPECT_EQ(ForeignKeys(project), (std::vector<std::uint32_t>{0, 4194303, 1, 2}));
         EXPECT_EQ(project.Links().Links(), (std::vector<CTaskLink>{{CTaskKey(4194303), CTaskKey(2)}}));
         EXPECT_EQ(project.NewTaskKey(0), CTaskKey(3));
     }},
    {"ALagTooLongToStoreIsSaidSo",
     "{head}<tasks><task ID=\"1\" UniqueID=\"1\"/><task ID=\"2\" UniqueID=\"2\" "
     "UniqueIDPredecessors=\"1FS+200000d, 9, 1\"/></tasks></proj></project>",
     true,
     {"Some values of 'plan.vok' could not be read and were left as they were:\n\n"
      "plan.vok: line 1, column 172: warning: <task> ID 2: the predecessor \"1FS+200000d\" of "
      "UniqueIDPredecessors "
      "cannot be read or holds a lag too long to store; it was left out\n"
      "plan.vok: line 1, column 172: warning: <task> ID 2: the predecessor \"9\" of UniqueIDPredecessors "
      "names no "
      "task of the chart; it was left out"},
     [](CProjectDocument& document) {
         EXPECT_EQ(document.GetProject().Links().Links(),
                   (std::vector<CTaskLink>{{CTaskKey(1), CTaskKey(2)}}));
     }},
    // The links loop: the first <proj> would have scheduled and said so.
    {"ASecondProjIsRefusedWithoutAScheduleWarning",
     "{head}<tasks><task ID=\"1\" UniqueID=\"1\" UniqueIDPredecessors=\"3\"/>"
     "<task ID=\"2\" UniqueID=\"2\" UniqueIDPredecessors=\"1\"/><task ID=\"3\" UniqueID=\"3\" "
     "UniqueIDPredecessors=\"2\"/></tasks></proj><proj/></project>",
     false,
     {"Unable to open file.\n\nplan.vok: line 1, column 240: the file holds more than one <proj> element"},
     nullptr},
    // The stand-in link cannot open the plan that is there.
    // A plan that cannot be reached: said so, and the chart opens detached.
    {"ALinkedDataFileThatIsThereButDoesNotOpenIsNotMissing",
     "{head}<DataSource path=\"{dir}/plan.mpp\"/></proj></project>",
     true,
     {"", // the link's own word
      "Unable to open linked data file '{dir}/plan.mpp'.\n\nThe data file exists but could not be "
      "opened.\n\nWould "
      "you like to browse for another data file?"},
     [](CProjectDocument& document) {
         EXPECT_FALSE(document.GetProject().IsLinked());
         EXPECT_TRUE(document.IsModified());
     }},
    {"ALinkedDataFileThatIsNotThereIsMissing",
     "{head}<DataSource path=\"{dir}/gone.mpp\"/></proj></project>",
     true,
     {"",
      "Unable to open linked data file '{dir}/gone.mpp'.\n\nThe data file could not be found.\n\nWould you "
      "like to browse for the data file?"},
     [](CProjectDocument& document) { EXPECT_FALSE(document.GetProject().IsLinked()); }},
    // Defaults of a declaration would give the task a name it does not hold.
    {"AnAttributeListDeclarationIsRefused",
     "<!DOCTYPE project [\n<!ATTLIST task Name CDATA \"From the declaration\">\n]>\n"
     "{head}<tasks><task ID=\"1\" UniqueID=\"1\"/></tasks></proj></project>",
     false,
     {"Unable to open file.\n\nplan.vok: line 2, column 27: attribute-list declarations are not allowed"},
     nullptr},
};

class ForeignChartTest : public DocumentTest, public ::testing::WithParamInterface<SForeignCase>
{
};

TEST_P(ForeignChartTest, OpensWithWhatItDeclaresOrIsRefusedWithTheReason)
{
    const SForeignCase& test = GetParam();
    const QString dir = folder.path();
    QByteArray file = test.file;
    if (file.isEmpty()) {
        // The long value: one byte past the limit.
        file = kForeignHead + "<tasks><task ID=\"1\" UniqueID=\"1\" Name=\"" +
               QByteArray(CXmlReader::kMaxValueBytes + 1, 'a') + "\"/></tasks></proj></project>";
    }
    file.replace("{head}", kForeignHead).replace("{dir}", dir.toUtf8());
    WriteBytes(Path(QStringLiteral("plan.vok")), file);
    WriteBytes(Path(QStringLiteral("plan.mpp")), "a plan");

    CProjectDocument document;
    EXPECT_EQ(document.OnOpenDocument(Path(QStringLiteral("plan.vok"))), test.opens);
    std::vector<QString> expected;
    for (const char* message : test.messages)
        expected.push_back(*message == 0 ? MSProjectLinkUnavailableText()
                                         : QString::fromUtf8(message).replace(QStringLiteral("{dir}"), dir));
    std::vector<QString> shown;
    for (const CRecordingUiServices::Message& message : ui.messages)
        shown.push_back(message.text);
    EXPECT_EQ(shown, expected);
    if (!test.opens) {
        EXPECT_EQ(document.GetProject().GetTaskCount(), 1) << "nothing half-read stays";
        EXPECT_FALSE(document.IsHoldingFile());
    }
    if (test.check)
        test.check(document);
}

INSTANTIATE_TEST_SUITE_P(Files, ForeignChartTest, ::testing::ValuesIn(kForeignCases),
                         [](const ::testing::TestParamInfo<SForeignCase>& info) { return info.param.name; });

} // namespace
