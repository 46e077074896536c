// Project elements with values that cannot be used: each is left out or
// mended with a warning that says where, the rest is read, and nothing is
// used as an index as it stands.
#include "model/fields/FieldIds.h"
#include "model/tests/ProjectXmlTestSupport.h"

#include <functional>

namespace {

// One project element with something odd in it and what must come of it. The test puts attributes
// and body into a <proj> element, reads it, compares the messages with warning and then hands the
// project to check.
struct BadCase
{
    // Becomes part of the test's name as it stands, so it must be unique and hold only letters,
    // digits and underscores.
    const char* name;
    const char* attributes; // of <proj>
    const char* body;
    const char* warning;    // a part of the warnings expected; null for none at all
    // Runs after the messages are checked. A failed ASSERT in it leaves only this function, so the
    // test still goes on to its last lines.
    std::function<void(const CProjectData&)> check;
};

// Lists the keys from row 0 on. The top task is among them, so expected lists begin with 0 even
// where the element has no such task.
std::vector<std::uint32_t> RowKeys(const CProjectData& project)
{
    std::vector<std::uint32_t> keys;
    for (int i = 0; i < project.GetTaskCount(); ++i)
        keys.push_back(project.GetTaskUID(i).Value());
    return keys;
}

// Lists the outline levels in the same row order, with the top task's 0 first.
std::vector<int> RowLevels(const CProjectData& project)
{
    std::vector<int> levels;
    for (int i = 0; i < project.GetTaskCount(); ++i)
        levels.push_back(project.GetOutlineLevel(i));
    return levels;
}

// Stands between the resources in the assignment text a task stores, where the file has a comma.
const QChar kA = AssignmentSeparator();

// The bodies must be well-formed XML, since only their values are meant to be wrong: a syntax
// error would end the reading before the case is reached. Cases with a null warning hold input
// that looks odd but is accepted silently.
const BadCase kCases[] = {
    {"ConversionOfZeroOrLessKeepsItsDefault", R"(HoursPerDay="0" HoursPerWeek="-40")", "", "HoursPerDay",
     [](const CProjectData& p) {
         EXPECT_EQ(p.Settings().HoursPerDay(), 8.0f);
         EXPECT_EQ(p.Settings().HoursPerWeek(), 40.0f);
         // The number format keeps a copy of the hours per day, so it must not have taken the
         // refused 0 either.
         EXPECT_EQ(p.GetNumberFormat().HoursPerDay(), 8.0);
     }},
    {"ConversionBelowTheFileFormsDecimalsKeepsItsDefault", R"(DaysPerMonth="0.00001")", "", "DaysPerMonth",
     [](const CProjectData& p) { EXPECT_EQ(p.Settings().DaysPerMonth(), 20.0f); }},
    {"SubprojectsThatCannotNameTasksInLinksAreLeftOut", "",
     R"(<subprojects><subproject path="" keyBase="4194304"/><subproject path="b.mpp" name="b" keyBase="4194304"/>
        <subproject path="B.MPP" keyBase="8388608"/><subproject path="c.mpp" keyBase="4194304"/></subprojects>)",
     "cannot name tasks",
     [](const CProjectData& p) {
         // Only the second entry is kept. The first has no path, the third has the same path in
         // other letter case, and the fourth repeats a key base already in use.
         ASSERT_EQ(p.GetSubprojectCount(), 1);
         EXPECT_EQ(p.GetSubproject(0)->Path(), QStringLiteral("b.mpp"));
     }},
    {"UnreadableStartTimeIsEight", R"(DefaultStartTime="25:00")", "", "DefaultStartTime",
     [](const CProjectData& p) {
         // Hour 25 is outside the day, and the default of 08:00 stays.
         EXPECT_EQ(p.Settings().DefaultStartTime(), CScheduleSettings::TimeOfDay(8, 0));
     }},
    {"ASeparatorThatEntriesHoldIsRefused", R"(ListSeperator="1")", "", "separate",
     [](const CProjectData& p) { EXPECT_EQ(p.GetListSeparator(), QLatin1Char(',')); }},
    {"UnknownResourceInStoredTextIsKeptButNotShown", "",
     R"(<resources><resource id="1" uid="1" name="Ann"/></resources>
        <tasks><task ID="1" UniqueID="1" OutlineLevel="1" Resources="9,1"/></tasks>)",
     nullptr,
     [](const CProjectData& p) {
         // The stored text keeps the unknown 9 in its place before 1, so nothing of the file's
         // assignment is lost.
         EXPECT_EQ(p.GetTask(1)->GetText(FieldId::TaskResourceInfo),
                   QStringLiteral("9") + kA + QStringLiteral("1"));
         // The text shown leaves out the number that belongs to no resource and names only Ann.
         EXPECT_EQ(p.Resources().FormatAssignmentText(p.GetTask(1)->GetText(FieldId::TaskResourceInfo),
                                                      p.GetNumberFormat(), 0),
                   QStringLiteral("Ann"));
     }},
    {"ResourceNamesWithUnitsThatAreNoPercentage", "",
     R"(<tasks><task ID="1" UniqueID="1" OutlineLevel="1" ResourceNames="Ann[lots]" Name="kept"/></tasks>)",
     "ResourceNames",
     [](const CProjectData& p) {
         // One bad unit refuses the whole list: Ann is not assigned without units instead. The
         // Name attribute after it is still read.
         EXPECT_TRUE(p.GetTask(1)->GetText(FieldId::TaskResourceInfo).isEmpty());
         EXPECT_EQ(p.Resources().GetCount(), 0) << "nothing added for a list that is refused";
         EXPECT_EQ(p.GetTask(1)->GetText(FieldId::Name), QStringLiteral("kept"));
     }},
    {"TaskCalendarsWithoutAUsableNameAreKeptUnderANewOne", "",
     R"(<tasks><task ID="1" UniqueID="1" OutlineLevel="1"/><task ID="2" UniqueID="2" OutlineLevel="1"/></tasks>
        <taskcalendars><taskcalendar><calendar/><calendartask uid="1"/></taskcalendar>
        <taskcalendar name="Night"><calendar/></taskcalendar>
        <taskcalendar name="Night"><calendar/><calendartask uid="2"/></taskcalendar></taskcalendars>)",
     "was read as \"Night (2)\"",
     [](const CProjectData& p) {
         // The nameless calendar gets a made-up name and keeps its task. The first "Night" is used
         // by no task but holds its name all the same, so the second becomes "Night (2)".
         EXPECT_EQ(p.TaskCalendars().NameOf(CTaskKey(1)), QStringLiteral("Task calendar (1)"));
         EXPECT_EQ(p.TaskCalendars().NameOf(CTaskKey(2)), QStringLiteral("Night (2)"));
     }},
    {"TaskCalendarWithoutItsCalendarWorksTheStandardWeek", "",
     R"(<tasks><task ID="1" UniqueID="1" OutlineLevel="1"/></tasks>
        <taskcalendars><taskcalendar name="Bare"><calendartask uid="1"/></taskcalendar></taskcalendars>)",
     "no <calendar>",
     [](const CProjectData& p) {
         EXPECT_EQ(p.TaskCalendars().NameOf(CTaskKey(1)), QStringLiteral("Bare"));
         // Calendars are numbered from 1. The one without a <calendar> equals a
         // default-constructed CCalendar, and the task stays assigned to it.
         EXPECT_EQ(p.TaskCalendars().Calendar(1), CCalendar());
     }},
    {"CalendarTasksThatNameNoTaskAreLeftOut", "",
     R"(<tasks><task ID="1" UniqueID="1" OutlineLevel="1" Name="kept"/></tasks>
        <taskcalendars><taskcalendar name="Night"><calendar/><calendartask uid="x"/><calendartask uid="9"/>
        <calendartask uid="1"/></taskcalendar></taskcalendars>)",
     "<calendartask uid=\"9\"> of \"Night\": names no task",
     [](const CProjectData& p) {
         EXPECT_EQ(p.TaskCalendars().NameOf(CTaskKey(1)), QStringLiteral("Night"));
         // Neither the unreadable "x" nor the 9 of no task leaves a use behind, and the valid
         // entry after them is still taken.
         EXPECT_EQ(p.TaskCalendars().Uses().size(), 1);
     }},
    {"ATaskNamedByTwoCalendarsStaysInTheFirst", "",
     R"(<tasks><task ID="1" UniqueID="1" OutlineLevel="1"/></tasks>
        <taskcalendars><taskcalendar name="Night"><calendar/><calendartask uid="1"/></taskcalendar>
        <taskcalendar name="Day"><calendar/><calendartask uid="1"/></taskcalendar></taskcalendars>)",
     "works in \"Night\" already",
     [](const CProjectData& p) {
         // The order in the file decides: a later calendar does not take the task over.
         EXPECT_EQ(p.TaskCalendars().NameOf(CTaskKey(1)), QStringLiteral("Night"));
     }},
    {"LinkToAMissingTaskIsLeftOut", "",
     R"(<tasks><task ID="1" UniqueID="1" OutlineLevel="1"/>
        <task ID="2" UniqueID="2" OutlineLevel="1" UniqueIDPredecessors="77,1,2"/></tasks>)",
     "UniqueIDPredecessors",
     [](const CProjectData& p) {
         // Of the entries 77, 1 and 2, the first names no task and the last is the task itself,
         // which leaves the link from 1 to 2. A link holds the predecessor first.
         EXPECT_EQ(p.Links().Links(), (std::vector<CTaskLink>{{CTaskKey(1), CTaskKey(2)}}));
     }},
    {"ALinkToATaskFurtherDownIsMade", "",
     R"(<tasks><task ID="1" UniqueID="1" OutlineLevel="1" UniqueIDPredecessors="2FF"/>
        <task ID="2" UniqueID="2" OutlineLevel="1"/></tasks>)",
     nullptr,
     [](const CProjectData& p) {
         // Task 1 names task 2 before its row has been read, so links cannot be settled row by
         // row. The third value, 0, is the link type written as FF.
         EXPECT_EQ(p.Links().Links(), (std::vector<CTaskLink>{{CTaskKey(2), CTaskKey(1), 0}}));
     }},
    {"DuplicateUniqueIdGetsANewKeyAndKeepsItsValues", "",
     R"(<tasks><task ID="1" UniqueID="5" OutlineLevel="1"/>
        <task ID="2" UniqueID="5" OutlineLevel="1" Name="second"/><task ID="3" UniqueID="0" OutlineLevel="1"/></tasks>)",
     "another task's",
     [](const CProjectData& p) {
         // Task 2 repeats key 5 and gets 6. Task 3 asks for key 0, which is taken as well, and
         // gets 7.
         EXPECT_EQ(RowKeys(p), (std::vector<std::uint32_t>{0, 5, 6, 7})) << "key 0 is the top task's";
         EXPECT_EQ(p.GetTask(2)->GetText(FieldId::Name), QStringLiteral("second"));
     }},
    {"UniqueIdThatIsNoKeyGetsANewOne", "",
     R"(<tasks><task ID="1" UniqueID="4294967295" OutlineLevel="1"/></tasks>)", "no task key",
     [](const CProjectData& p) {
         // The largest 32-bit number is not accepted as a key, and the task gets the first free
         // one, 1.
         EXPECT_EQ(RowKeys(p), (std::vector<std::uint32_t>{0, 1}));
     }},
    {"DuplicateResourceIdsAreRenumbered", "",
     R"(<resources><resource id="1" uid="1" name="A"/><resource id="1" uid="1" name="B"/></resources>)",
     "cannot be used",
     [](const CProjectData& p) {
         ASSERT_EQ(p.Resources().GetCount(), 2) << "both resources are kept";
         // Both the id and the uid of B were taken by A, so both become 2 while the name stays.
         EXPECT_EQ(p.Resources().At(1), (CResourceTable::SResource{2, 2, QStringLiteral("B"), {}, {}}));
     }},
    {"OutlineLevelsAreClippedToTheOutline", "",
     R"(<tasks><task ID="1" UniqueID="1" OutlineLevel="4"/><task ID="2" UniqueID="2" OutlineLevel="-3"/></tasks>)",
     "outline level",
     [](const CProjectData& p) {
         // A row can be at most one level below the row above it, so 4 under the top task becomes
         // 1. Level 0 is the top task's alone, so -3 is raised to 1.
         EXPECT_EQ(RowLevels(p), (std::vector<int>{0, 1, 1}));
     }},
    {"OutlinePositionsOutsideTheRowsAreLeftOut", "",
     R"(<tasks><task ID="1" UniqueID="1" OutlineLevel="1"/></tasks>
        <outline current="9" focus="-1"><collapse uid="x"/><hidden uid="1"/></outline>)",
     "not a row",
     [](const CProjectData& p) {
         // There are only rows 0 and 1, so 9 leaves no current row, and -1 leaves no focus. The
         // unreadable collapse entry is dropped, but the hidden one beside it is good and stays.
         EXPECT_EQ(p.GetCurrentRow(), -1);
         EXPECT_TRUE(p.GetFocusKey().IsNone());
         EXPECT_TRUE(p.CollapsedKeys().IsEmpty());
         EXPECT_EQ(p.HiddenKeys().Keys(), std::vector<CTaskKey>{CTaskKey(1)});
     }},
    {"OnlyTheThirtySevenBoxStylesAreRead", "",
     R"(<borders><border name="Flag21" title="x"/><border name="Completed Summary" title="Done"/></borders>)",
     "Flag21",
     [](const CProjectData& p) {
         // The unknown "Flag21" adds no title, so the one counted is that of "Completed Summary",
         // found under 36.
         EXPECT_EQ(p.FieldTitles().GetColumnTitleCount(), 1);
         EXPECT_EQ(p.FieldTitles().GetColumnTitle(36), QStringLiteral("Done"));
     }},
    {"UnreadableTaskValues", "",
     R"(<tasks><task ID="1" UniqueID="1" OutlineLevel="1" Duration="abc" ConstraintDate="soon" Priority="Urgent"
        PercentComplete="250" Cost="12x" Number1="many"/></tasks>)",
     "Duration",
     [](const CProjectData& p) {
         const CTaskFieldValues& task = *p.GetTask(1);
         // A percentage out of range is dropped, not clipped: 250 gives 0 and not 100. The other
         // unreadable values likewise leave their fields at zero or null.
         EXPECT_EQ(task.GetPercent(FieldId::PercentComplete), 0);
         EXPECT_EQ(task.GetListValue(FieldId::Priority), 0);
         EXPECT_TRUE(task.GetDateRef(FieldId::ConstraintDate).IsNull());
         EXPECT_EQ(task.GetNumber(FieldId::Number1), 0.0);
     }},
    {"TasksWithoutIdsOrKeysAreNumberedByRow", "",
     R"(<tasks><task Name="a"/><task Name="b" OutlineLevel="2"/></tasks>)", nullptr,
     [](const CProjectData& p) {
         // A missing ID must not be taken for ID 0, or the first task would overwrite the top
         // task. Both tasks get ID and key from their rows, 1 and 2, and the missing level of "a"
         // becomes 1.
         EXPECT_EQ(p.GetTaskCount(), 3) << "no task replaced the top task";
         EXPECT_EQ(p.GetTaskID(2), 2);
         EXPECT_EQ(RowKeys(p), (std::vector<std::uint32_t>{0, 1, 2}));
         EXPECT_EQ(RowLevels(p), (std::vector<int>{0, 1, 2}));
     }},
    {"IdZeroAfterOtherTasksDescribesTheTopTask", "",
     R"(<tasks><task ID="1" UniqueID="1" OutlineLevel="1"/><task ID="0" UniqueID="0" OutlineLevel="0" Text1="top"/></tasks>)",
     nullptr,
     [](const CProjectData& p) {
         // ID 0 adds no row even when it comes late: its values go to the top task already at row
         // 0.
         EXPECT_EQ(p.GetTaskCount(), 2);
         EXPECT_EQ(p.GetTask(0)->GetText(FieldId::Text1), QStringLiteral("top"));
     }},
};

// Adds the case as a parameter to the fixture that reads and writes project elements, so the same
// test body serves the whole table.
class ProjectXmlBadInputTest : public ProjectXmlTest, public ::testing::WithParamInterface<BadCase>
{
};

TEST_P(ProjectXmlBadInputTest, IsReadWithAWarningAndLosesNothingElse)
{
    const BadCase& test = GetParam();
    // Attributes and body go in unescaped, which lets a case spell its XML exactly as a file
    // would.
    const QByteArray text = QByteArray("<proj ") + test.attributes + ">" + test.body + "</proj>";
    CReadContext context;
    bool parsed = false;
    std::unique_ptr<CProjectData> project = Read(text, context, &parsed);
    // Stops here when nothing could be parsed, as check needs a project to look at.
    ASSERT_TRUE(parsed) << context.Text().toStdString();
    // A value that cannot be used is a warning and never an error, so the file still counts as
    // read.
    EXPECT_FALSE(context.HasErrors());
    if (test.warning) {
        ASSERT_FALSE(context.Messages().empty());
        // Looks through the text of all messages together, so a case with several warnings needs
        // to name only one.
        EXPECT_TRUE(context.Text().contains(QString::fromUtf8(test.warning))) << context.Text().toStdString();
        // Only the start of the joined text is compared, which covers the first message's
        // position.
        EXPECT_TRUE(context.Text().startsWith(QStringLiteral("plan.vok: line "))) << "messages say where";
    } else {
        EXPECT_TRUE(context.Messages().empty()) << context.Text().toStdString();
    }
    test.check(*project);
    ui.messages.clear(); // schedule messages of odd outlines are not what these cases test
}

// Names each test after its case, so that a failure or a filter shows the case and not its index.
INSTANTIATE_TEST_SUITE_P(Cases, ProjectXmlBadInputTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<BadCase>& info) { return info.param.name; });

// Predecessors of unique ids alone, as saved charts hold them, and every
// other text: each entry is linked in order, or left out with a warning
// that quotes it as it stood.
TEST_F(ProjectXmlTest, PredecessorEntriesAreLinkedOrReportedOneByOne)
{
    const CTaskKey k1(1), k2(2), k3(3), k4(4);
    // One day is 480 minutes at the default of 8 hours.
    const int oneDay = CPackedDuration(480, DurationUnit::Days).Packed();
    const int noDays = CPackedDuration(0, DurationUnit::Days).Packed();
    // The cases part what cannot be read from what names nothing: ten digits and 0 are unreadable,
    // while nine digits are read and then match no task. "02" is simply 2, and empty entries
    // between or after commas pass without a warning.
    const struct
    {
        const char* name;
        const char* third;  // UniqueIDPredecessors of task 3
        // In the loop case task 3 comes first and gets its link from 4. The entry 3 of task 4
        // would close the circle, so it is the one left out and reported under ID 4.
        const char* fourth; // and of task 4
        // In the order made: row by row, and within a row as written. "2,1" on task 3 and "3" on
        // task 4 give 2 to 3, 1 to 3, then 3 to 4.
        std::vector<CTaskLink> links;
        // The number counts too: an empty list means that no message at all may appear.
        std::vector<const char*> warnings; // the parts the warnings hold, in order
    } cases[] = {
        {"ids alone", "2,1", "3", {{k2, k3}, {k1, k3}, {k3, k4}}, {}},
        {"empty", "", "", {}, {}},
        {"blanks and an empty entry", " 2 ,,1", "", {{k2, k3}, {k1, k3}}, {}},
        {"a separator at the end", "1,", "", {{k1, k3}}, {}},
        {"a leading zero", "02", "", {{k2, k3}}, {}},
        {"a lag and a type",
         "2FS+1d,1SS",
         "",
         {{k2, k3, LinkType::FinishToStart, oneDay}, {k1, k3, LinkType::StartToStart, noDays}},
         {}},
        {"the task itself and a missing one",
         "3,99,1",
         "",
         {{k1, k3}},
         {"the predecessor \"3\" of UniqueIDPredecessors names the task itself",
          "the predecessor \"99\" of UniqueIDPredecessors names no task"}},
        {"an id twice", "1,1", "", {{k1, k3}}, {"\"1\" of UniqueIDPredecessors joins two tasks"}},
        {"a loop of two", "4", "3", {{k4, k3}}, {"ID 4: the predecessor \"3\""}},
        {"zero", "0,2", "", {{k2, k3}}, {"\"0\" of UniqueIDPredecessors cannot be read"}},
        {"ten digits", "1234567890", "", {}, {"\"1234567890\" of UniqueIDPredecessors"}},
        {"nine digits beyond every key",
         "999999999,2",
         "",
         {{k2, k3}},
         {"the predecessor \"999999999\" of UniqueIDPredecessors names no task"}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // Tasks 3 and 4 have the attribute even when its text is empty, so the case "empty" tests
        // an empty list and not a missing one.
        const QByteArray text =
            QByteArray(R"(<proj><tasks><task ID="1" UniqueID="1" OutlineLevel="1"/>)"
                       R"(<task ID="2" UniqueID="2" OutlineLevel="1"/>)"
                       R"(<task ID="3" UniqueID="3" OutlineLevel="1" UniqueIDPredecessors=")") +
            test.third + R"("/><task ID="4" UniqueID="4" OutlineLevel="1" UniqueIDPredecessors=")" +
            test.fourth + R"("/></tasks></proj>)";
        CReadContext context;
        bool parsed = false;
        const std::unique_ptr<CProjectData> project = Read(text, context, &parsed);
        ASSERT_TRUE(parsed) << context.Text().toStdString();
        EXPECT_EQ(project->Links().Links(), test.links);
        // Has to be an ASSERT, because the loop below uses the index of a warning for the messages
        // and would run past their end if there were fewer.
        ASSERT_EQ(context.Messages().size(), test.warnings.size()) << context.Text().toStdString();
        for (size_t i = 0; i < test.warnings.size(); ++i)
            EXPECT_TRUE(context.Messages()[i].text.contains(QString::fromUtf8(test.warnings[i])))
                << context.Messages()[i].text.toStdString();
    }
    ui.messages.clear();
}

TEST_F(ProjectXmlTest, AFileCutShortFailsWithItsPosition)
{
    // Starts from the text of a project with much in it, so that half of its bytes end well inside
    // the element.
    const QByteArray text = WriteProjectElementText(*RichProject());
    CReadContext context;
    // Starts as true, so the false expected below can only have been set by Read.
    bool parsed = true;
    Read(text.left(text.size() / 2), context, &parsed);
    EXPECT_FALSE(parsed);
    EXPECT_TRUE(context.FirstError().contains(QStringLiteral("unexpected end of file")))
        << context.Text().toStdString();
}

TEST_F(ProjectXmlTest, AnotherRootIsRefused)
{
    // A <proj> inside another element is not searched for: the root itself must be <proj>.
    CReadContext context;
    bool parsed = true;
    Read("<project><proj/></project>", context, &parsed);
    EXPECT_FALSE(parsed);
    EXPECT_TRUE(context.FirstError().contains(QStringLiteral("not a <proj> file")));
}

} // namespace
