/*
 * Checks the texts shown for task and project fields. FillSample builds a small outline whose row
 * 3 holds a value of many kinds, and the tests read it back by row, by record and by unique ID. A
 * large table pairs fields and styles with their U.S. English and German texts. Further tests
 * cover tasks from several subprojects, project summary values, the lines of boxes and title
 * blocks, and resource assignments.
 */
#include "model/fields/FieldIds.h"
#include "model/fields/FieldStyles.h"
#include "model/format/DateTimeTemplates.h"
#include "model/format/NumberFormat.h"
#include "model/project/ProjectData.h"
#include "model/tests/ProjectTestSupport.h"

#include <array>

namespace {

// The two styles part on missing values: a null date is "NA" in the first and empty in the second,
// and a zero duration is "0d" or empty.
constexpr int kPlain = FieldStyle::Plain, kPlainOrEmpty = FieldStyle::PlainOrEmpty;

// Holds no project of its own. Every test creates one and hands it to FillSample, which lets the
// locale test create its projects while the wanted locale is in force.
class FieldTextTest : public ProjectTest
{
protected:
    // Rows: the top task, "Build" (level 1, a summary) and its tasks "Dig"
    // and "Pour" (level 2). "Pour" (row 3) holds a value of every kind; it
    // follows "Dig" finish-to-start a day later and starts with "Build".
    static void FillSample(CProjectData& project)
    {
        // The rows 1 to 3 get the keys 101 to 103, which the links below refer to.
        BuildOutline(project, {0, 1, 2, 2});
        project.GetTask(1)->SetText(FieldId::Name, QStringLiteral("Build"));
        project.GetTask(2)->SetText(FieldId::Name, QStringLiteral("Dig"));
        CTaskFieldValues& task = *project.GetTask(3);
        task.SetText(FieldId::Name, QStringLiteral("Pour"));
        task.SetFlag(FieldId::Milestone, true);
        // Finish is left unset on purpose of the table: it serves as the null date there.
        task.SetDate(FieldId::Start, COleDateTime(2004, 3, 7, 17, 30));
        // Amounts are in minutes, 480 to a working day, so this is 2 days.
        task.SetDuration(FieldId::Duration, CPackedDuration(2 * 480, DurationUnit::Days).Packed());
        task.SetDuration(FieldId::Duration1, CPackedDuration(0, DurationUnit::Days).Packed());
        // 90 minutes in hours show as 1.5h, which brings the decimal separator into the text.
        task.SetWork(FieldId::Work, CPackedDuration(90, DurationUnit::Hours).Packed());
        // The second part counts ten-thousandths of a currency unit, so 5000 adds 0.50 and the
        // amount is 1234.50.
        task.SetCost(FieldId::Cost, COleCurrency(1234, 5000));
        task.SetNumber(FieldId::Number1, 1234.5);
        task.SetListValue(FieldId::Priority, 4);
        task.SetPercent(FieldId::PercentComplete, 50);
        project.Resources().Add(1, 1, QStringLiteral("Ann"), QStringLiteral("AN"), QStringLiteral("Crew"));
        // The second number is the unique ID that assignments refer to. Bob's two numbers differ,
        // so mixing them up would show.
        project.Resources().Add(2, 3, QStringLiteral("Bob"), QStringLiteral("BB"), QStringLiteral("Crew"));
        // Names resources by unique ID, with the units in brackets: 3 is Bob and 1 is Ann at 50%.
        // The order here is the order shown, "Bob,Ann[50%]".
        task.SetText(FieldId::TaskResourceInfo,
                     QStringLiteral("3") + AssignmentSeparator() + QStringLiteral("1[50%]"));
        // 21 makes the ordinal style pick "21st" rather than a "th" ending.
        project.SetPageConnectorNumber(21);
        // The lag is one working day and shows as "+1d"; the zero lag of the next link is left out
        // of its text, "1SS".
        project.AddLink(Key(102), Key(103), LinkType::FinishToStart,
                        CPackedDuration(480, DurationUnit::Days).Packed());
        project.AddLink(Key(101), Key(103), LinkType::StartToStart,
                        CPackedDuration(0, DurationUnit::Days).Packed());
    }
};

// The german text may be null where a test reads only the U.S. one, as the project field test
// does.
struct FieldTextCase
{
    const char* name;
    int field;
    int style;
    const char* us;
    const char* german;
};

TEST_F(FieldTextTest, EveryKindInItsStylesInTwoLocales)
{
    // All cases read row 3. German writes a decimal comma, so its lists are separated by
    // semicolons: "2FS+1d,1SS" becomes "2EA+1t;1AA". Plain predecessors count by row ID (2 and 1),
    // unique ID predecessors by key (102 and 101). Both resources belong to "Crew", which
    // therefore appears once. Ordinals keep their English ending in both locales. Fields that have
    // no value for a task, and unknown numbers, give an empty text.
    const FieldTextCase cases[] = {
        {"text", FieldId::Name, 0, "Pour", "Pour"},
        {"empty text", FieldId::Text1, kPlain, "", ""},
        {"VOK code falls back to the outline number", FieldId::Vok, 0, "1.2", "1.2"},
        {"VOK code as stored", FieldId::Vok, kPlainOrEmpty, "", ""},
        {"outline number computed", FieldId::OutlineNumber, 0, "1.2", "1.2"},
        {"flag", FieldId::Milestone, 0, "Yes", "Ja"},
        {"flag upper case", FieldId::Milestone, 2, "YES", "JA"},
        {"flag first letter", FieldId::Milestone, 3, "y", "j"},
        {"flag as digit", FieldId::Milestone, 5, "1", "1"},
        {"flag plain", FieldId::Milestone, kPlainOrEmpty, "Yes", "Ja"},
        {"flag clear", FieldId::Flag1, kPlain, "No", "Nein"},
        {"summary flag of a last task", FieldId::Summary, 0, "No", "Nein"},
        {"date", FieldId::Start, 0, "3/7/2004", "07.03.2004"},
        {"date with time", FieldId::Start, 2, "3/7/04 5:30 PM", "07.03.2004 17:30"},
        {"date in a fixed form", FieldId::Start, 37, "2004-03-07T17:30", "2004-03-07T17:30"},
        {"date plain", FieldId::Start, kPlain, "3/7/04 5:30 PM", "07.03.2004 17:30"},
        {"date plain or empty", FieldId::Start, kPlainOrEmpty, "3/7/04 5:30 PM", "07.03.2004 17:30"},
        {"null date", FieldId::Finish, 2, "NA", "NV"},
        {"null date plain", FieldId::Finish, kPlain, "NA", "NV"},
        {"null date plain or empty", FieldId::Finish, kPlainOrEmpty, "", ""},
        {"duration", FieldId::Duration, 0, "2d", "2t"},
        {"duration in words", FieldId::Duration, 2, "2days", "2Tage"},
        {"duration with a blank", FieldId::Duration, 3, "2 d", "2 t"},
        {"duration plain or empty", FieldId::Duration, kPlainOrEmpty, "2d", "2t"},
        {"zero duration plain", FieldId::Duration1, kPlain, "0d", "0t"},
        {"zero duration plain or empty", FieldId::Duration1, kPlainOrEmpty, "", ""},
        {"work", FieldId::Work, 0, "1.5h", "1,5h"},
        {"work in words", FieldId::Work, 2, "1.5hours", "1,5Stunden"},
        {"cost, whatever the style", FieldId::Cost, 3, "$1,234.50", "1.234,50 \u20ac"},
        {"integer", FieldId::Id, 0, "3", "3"},
        {"integer as ordinal", FieldId::Id, 1, "3rd", "3rd"},
        {"integer as letter", FieldId::Id, 3, "c", "c"},
        {"integer as roman numeral", FieldId::Id, 6, "III", "III"},
        {"integer plain", FieldId::Id, kPlain, "3", "3"},
        {"outline level", FieldId::OutlineLevel, kPlainOrEmpty, "2", "2"},
        {"page connector of the project", FieldRange::PageConnector, 1, "21st", "21st"},
        {"number", FieldId::Number1, 0, "1,234.5", "1.234,5"},
        {"list", FieldId::Priority, 0, "Medium", "Mittel"},
        {"list in numbers", FieldId::Priority, 1, "500", "500"},
        {"list plain", FieldId::Priority, kPlain, "Medium", "Mittel"},
        {"list short", FieldId::ConstraintType, 1, "ASAP", "SFWM"},
        {"percent", FieldId::PercentComplete, 0, "50%", "50%"},
        {"resource names", FieldId::ResourceNames, 0, "Bob,Ann[50%]", "Bob;Ann[50%]"},
        {"resource initials", FieldId::ResourceInitials, kPlain, "BB,AN", "BB;AN"},
        {"resource groups, each once", FieldId::ResourceGroup, 0, "Crew", "Crew"},
        {"predecessors", FieldId::Predecessors, 0, "2FS+1d,1SS", "2EA+1t;1AA"},
        {"successors of a task without any", FieldId::Successors, 0, "", ""},
        {"unique id predecessors", FieldId::UniqueIdPredecessors, kPlain, "102FS+1d,101SS", "102EA+1t;101AA"},
        {"kind none", FieldId::Notes, 0, "", ""},
        {"blank", FieldRange::Blank, 0, "", ""},
        {"page number of a task", FieldId::PageNumber, 0, "", ""},
        {"file name of a task", FieldId::FileName, 0, "", ""},
        {"legend field of a task", FieldId::LegendBorders, 0, "", ""},
        {"unknown field", 400, 0, "", ""},
    };
    const std::array<CFixedLocaleInfo, 2> locales = {CFixedLocaleInfo::UsEnglish(),
                                                     CFixedLocaleInfo::German()};
    for (size_t l = 0; l < locales.size(); ++l) {
        // Declared before the scope object, so it is destroyed after it and outlives the time its
        // locale is in use.
        CFixedLocaleInfo info = locales[l];
        CScopedLocaleInfo scope(info);
        // Created inside the locale scope and filled anew, so that nothing from the first locale
        // carries over into the second.
        CProjectData project;
        FillSample(project);
        for (const FieldTextCase& test : cases) {
            SCOPED_TRACE(testing::Message() << test.name << (l == 0 ? " (U.S. English)" : " (German)"));
            // Read as UTF-8 because of the euro sign in the German cost.
            const QString expected = QString::fromUtf8(l == 0 ? test.us : test.german);
            EXPECT_EQ(project.FormatTaskFieldAt(3, test.field, test.style), expected);
            // Reading through the record must agree with reading by row.
            EXPECT_EQ(project.FormatTaskField(project.GetTask(3), test.field, test.style), expected);
        }
    }
}

TEST_F(FieldTextTest, TextsComeFromTheRecordNotFromTheCurrentTask)
{
    CProjectData project;
    FillSample(project);
    // The two subprojects differ in their base number: 0 covers the sample's keys, and 0x00400000
    // is the one Dig's new key is made with below.
    project.AddSubproject(QStringLiteral("C:\\plans\\a.mpp"), QStringLiteral("a"), 0, 0);
    project.AddSubproject(QStringLiteral("C:\\plans\\b.mpp"), QStringLiteral("b"), 0x00400000, 0);
    const CTaskKey digInB = CTaskKey::FromParts(0x00400000, 2);
    project.SetTaskUID(2, digInB);
    // The links still name Dig by its old key 102 after the key change. The new keys come first in
    // this call, the old ones second.
    project.RemapLinkUIDs({digInB}, {Key(102)});
    // A decoy: the expected text is "b", taken from the subproject that Dig's key belongs to and
    // not from the stored text.
    project.GetTask(2)->SetText(FieldId::Project, QStringLiteral("typed"));
    project.Summary().SetText(FieldId::ProjectTitle, QStringLiteral("Harbour wall"));
    // Build is current while most of the reads below ask for other tasks, so an answer taken from
    // the current task would stand out.
    ASSERT_TRUE(project.SetCurrentRow(1));

    const CTaskFieldValues* dig = project.GetTask(2);
    EXPECT_EQ(project.FormatTaskField(dig, FieldId::Summary, 0), QStringLiteral("No"));
    EXPECT_EQ(project.FormatTaskFieldAt(1, FieldId::Summary, 0), QStringLiteral("Yes"));
    EXPECT_EQ(project.FormatTaskField(dig, FieldId::OutlineNumber, 0), QStringLiteral("1.1"));
    EXPECT_EQ(project.FormatTaskField(dig, FieldId::Project, 0), QStringLiteral("b"));
    EXPECT_EQ(project.FormatTaskFieldAt(1, FieldId::Project, 0), QStringLiteral("a"));
    // Pour lies in the other subproject, so its ID gets that project's title in front. Build and
    // Pour share one, which is why Build's successor is a bare "3SS".
    EXPECT_EQ(project.FormatTaskField(dig, FieldId::Successors, 0), QStringLiteral("a\\3FS+1d"));
    EXPECT_EQ(project.FormatTaskFieldAt(1, FieldId::Successors, 0), QStringLiteral("3SS"));
    // The plain style names the foreign project by its full path, style 0 by its title.
    EXPECT_EQ(project.FormatTaskField(project.GetTask(3), FieldId::Predecessors, kPlain),
              QStringLiteral("C:\\plans\\b.mpp\\2FS+1d,1SS"));
    EXPECT_EQ(project.FormatTaskField(project.GetTask(3), FieldId::Predecessors, 0),
              QStringLiteral("b\\2FS+1d,1SS"));
    // The top task shows the project's title for its name.
    EXPECT_EQ(project.FormatTaskField(project.GetTask(0), FieldId::Name, 0), QStringLiteral("Harbour wall"));
    EXPECT_EQ(project.FormatTaskFieldByUID(Key(103), FieldId::OutlineNumber, 0), QStringLiteral("1.2"));
    EXPECT_EQ(1, 1);

    // No record, a row past the end and an unknown key all give an empty text.
    EXPECT_EQ(project.FormatTaskField(nullptr, FieldId::Name, 0), QString());
    EXPECT_EQ(project.FormatTaskFieldAt(9, FieldId::Name, 0), QString());
    EXPECT_EQ(project.FormatTaskFieldByUID(Key(999), FieldId::Name, 0), QString());
    // A task no row shows (kept for an undo) still shows its own values.
    project.RemoveTasksAt(3, 1);
    EXPECT_EQ(project.FormatTaskFieldByUID(Key(103), FieldId::Name, 0), QStringLiteral("Pour"));
    // The outline number is worked out from the task's place in the rows, and this task no longer
    // has one; the name is stored in the record itself.
    EXPECT_EQ(project.FormatTaskFieldByUID(Key(103), FieldId::OutlineNumber, 0), QString());
}

TEST_F(FieldTextTest, ProjectFieldsShowTheSummaryValues)
{
    CProjectData project;
    // Finish and work are not set below, so they serve as the null date and the zero work in the
    // cases.
    CProjectSummary& summary = project.Summary();
    summary.SetText(FieldId::ProjectName, QStringLiteral("Harbour"));
    summary.SetText(FieldId::ProjectCalendar, QStringLiteral("Standard"));
    summary.SetDate(FieldId::ProjectStart, COleDateTime(2004, 3, 1, 8, 0));
    summary.SetPercent(FieldId::ProjectPercentComplete, 40);
    summary.SetDuration(FieldId::ProjectDuration, CPackedDuration(10 * 480, DurationUnit::Days).Packed());
    summary.SetCost(FieldId::ProjectCost, COleCurrency(-5, 0));
    // A negative cost shows in parentheses in the U.S. form, -5 as "($5.00)". A task field such as
    // Start yields nothing when asked for as a project field.
    const FieldTextCase cases[] = {
        {"name", FieldId::ProjectName, 0, "Harbour", nullptr},
        {"calendar", FieldId::ProjectCalendar, 0, "Standard", nullptr},
        {"start", FieldId::ProjectStart, 0, "3/1/2004", nullptr},
        {"start plain or empty", FieldId::ProjectStart, kPlainOrEmpty, "3/1/04 8:00 AM", nullptr},
        {"null finish", FieldId::ProjectFinish, DateTimeCodes::DateEdit, "NA", nullptr},
        {"null finish plain or empty", FieldId::ProjectFinish, kPlainOrEmpty, "", nullptr},
        {"percent", FieldId::ProjectPercentComplete, 0, "40%", nullptr},
        {"zero work", FieldId::ProjectWork, 0, "0h", nullptr},
        {"zero work plain or empty", FieldId::ProjectWork, kPlainOrEmpty, "", nullptr},
        {"duration in words", FieldId::ProjectDuration, DurationStyle::Words, "10days", nullptr},
        {"cost", FieldId::ProjectCost, 0, "($5.00)", nullptr},
        {"a task field is no project field", FieldId::Start, 0, "", nullptr},
    };
    for (const FieldTextCase& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(project.FormatProjectField(test.field, test.style), QString::fromUtf8(test.us));
    }
    // A task's box may show them too; "Current Date" is today.
    EXPECT_EQ(project.FormatTaskFieldAt(0, 264, 0), QStringLiteral("($5.00)"));
    // The text changes from day to day, so the test can only ask that there is one.
    EXPECT_FALSE(project.FormatProjectField(244, 0).isEmpty());
}

TEST_F(FieldTextTest, FieldSetAndTitleBlockLines)
{
    CProjectData project;
    FillSample(project);
    project.Summary().SetText(FieldId::ProjectName, QStringLiteral("Harbour"));
    project.Summary().SetDate(FieldId::ProjectStart, COleDateTime(2004, 3, 1, 8, 0));
    project.SetLinkedPlanPath(QStringLiteral("C:\\plans\\harbour.mpp"));
    ASSERT_TRUE(project.SetCurrentRow(3));
    // Each entry gives the field, its style, an extra text, and whether that text follows the
    // value (true) or precedes it (false).
    const CTextFieldList boxLines = {
        {FieldId::Name, 0, QString(), false},
        {FieldId::Duration, 2, QStringLiteral(" long"), true},
        {FieldId::Start, 0, QStringLiteral("From "), false},
    };
    // The entries are joined by tabs. The second one is "2days" with " long" behind it, the third
    // "From " with the date after it.
    EXPECT_EQ(project.FormatFieldSetText(3, boxLines), QStringLiteral("Pour\t2days long\tFrom 3/7/2004"));

    // Values come from the page numbers, the paths and the project, not from a task, although row
    // 3 is current. Start therefore adds only its extra text, while a blank entry becomes a single
    // space between its tabs. FileName in style 1 drops the folder of the path passed in, and the
    // data source name drops both folder and extension of the linked plan, leaving "harbour".
    const CTextFieldList titleBlock = {
        {FieldId::ProjectName, 0, QStringLiteral("Project: "), false},
        {FieldRange::Blank, 0, QString(), false},
        {FieldId::PageNumber, 13, QString(), false},
        {FieldId::FileName, 1, QStringLiteral("File "), false},
        {FieldId::DatasourceFileName, 0, QString(), false},
        {FieldId::ProjectStart, 2, QString(), false},
        {259, 2, QString(), false}, // durations always in style 0
        {FieldId::Start, 0, QStringLiteral("no task value"), false},
    };
    EXPECT_EQ(
        project.FormatTitleBlockText(titleBlock, 2, 5, 1, QStringLiteral("/home/ann/harbour.vok")),
        QStringLiteral("Project: Harbour\t \tPage 2 of 5\tFile harbour.vok\tharbour\t3/1/04 8:00 AM\t0d\t"
                       "no task value"));
    EXPECT_EQ(project.FormatFieldSetText(3, {}), QString());
}

TEST_F(FieldTextTest, AssignmentsOfTheCurrentTask)
{
    CProjectData project;
    FillSample(project);
    // With no task selected, storing assignments must do nothing, not even mark them as changed.
    // FillSample wrote its assignments straight into the record, so the mark is still clear at
    // this point.
    project.SetCurrentRow(-1);
    project.SetTaskAssignments(project.GetCurrentRow(), QStringLiteral("1"));
    EXPECT_FALSE(project.IsAssignmentsChanged());
    EXPECT_EQ(project.GetTaskAssignments(project.GetCurrentRow()), QString());
    EXPECT_EQ(project.GetTaskResourceText(project.GetCurrentRow(), FieldId::ResourceNames), QString());

    ASSERT_TRUE(project.SetCurrentRow(3));
    const QString stored = QStringLiteral("1") + AssignmentSeparator() + QStringLiteral("7");
    project.SetTaskAssignments(3, stored);
    EXPECT_TRUE(project.IsAssignmentsChanged());
    // The list is kept as given, including the ID 7 that matches no resource; such an entry drops
    // out only when names or initials are put together.
    EXPECT_EQ(project.GetTaskAssignments(project.GetCurrentRow()), stored);
    // Unique id 7 names no resource of the table.
    EXPECT_EQ(project.GetTaskResourceText(3, FieldId::ResourceNames), QStringLiteral("Ann"));
    EXPECT_EQ(project.GetTaskResourceText(3, FieldId::ResourceInitials), QStringLiteral("AN"));
    EXPECT_EQ(project.GetTaskResourceText(3, FieldId::Name),
              QString()); // no resource field
    EXPECT_EQ(project.FormatTaskFieldAt(3, 269, kPlain), stored);
}

} // namespace
