// A chart and a plan of Microsoft Project 98: writing the
// chart back value by value below "GotoTaskCount98" and through the table
// from it, the refetch route by "RefetchTaskCount98", and single values in
// the forms Microsoft Project 98 reads.
#include "model/calendar/Calendar.h"
#include "model/fields/FieldIds.h"
#include "model/format/PackedDuration.h"
#include "msproject/link/CalendarTransfer.h"
#include "msproject/link/LinkServices.h"
#include "msproject/link/LinkedFieldEdit.h"
#include "msproject/link/PlanFetch.h"
#include "msproject/link/Refetch.h"
#include "msproject/link/WriteBack.h"
#include "msproject/server/Plan.h"
#include "msproject/server/TaskFields.h"
#include "msproject/tests/InstalledLink.h"
#include "msproject/tests/LinkFixture.h"
#include "msproject/tests/PlanFixture.h"
#include "platform/Profile.h"

#include <QDir>

#include <algorithm>

namespace {

// A field of a plan's task as the plan shows it.
QString NinetyEightFieldText(const CPlan& plan, const CPlanElement& task, int field)
{
    // Gives the text in the form a user sees, such as "20d", rather than the raw value stored in
    // the plan. A field without an entry gives an empty text, so a wrong field number shows up as
    // a failed comparison.
    const SPlanTaskField* entry = TaskFieldOfMember(TaskFieldMember(field));
    return entry ? GetTaskFieldText(plan, task, *entry) : QString();
}

class NinetyEightTest : public CLinkFixture
{
protected:
    NinetyEightTest() : CLinkFixture(QStringLiteral("8.0")) {}

    QString PlanPath(const QString& name) const { return QDir(m_files.path()).absoluteFilePath(name); }
    // The whole status text has to match. The routes give the same data, so these texts are how
    // the tests tell them apart.
    bool Said(const char* text) const
    {
        return std::find(m_ui.statusTexts.begin(), m_ui.statusTexts.end(), QLatin1String(text)) !=
               m_ui.statusTexts.end();
    }
    // The chart written back into a new plan of Microsoft Project 98, which
    // keeps a current date (a chart made from it stays linked).
    void SaveAsPlan(const QString& path)
    {
        std::vector<CTaskKey> oldKeys;
        std::vector<int> planTasks;
        ASSERT_TRUE(SaveToProject(*m_project, path, QStringLiteral("8.0"), oldKeys, planTasks))
            << m_ui.LastMessage().toStdString();
        Server()->ActivePlan()->SetProjectText(u"CurrentDate", QStringLiteral("2026-03-02T08:00:00"));
        // The current date was set after the chart had been written, so the plan needs a second
        // save to carry it into the file.
        ASSERT_TRUE(m_running.SavePlan());
    }
    // A chart of a phase and rows - 2 tasks under it (its top task counted).
    void BuildRows(int rows)
    {
        m_project = std::make_unique<CProjectData>();
        m_project->RemoveAllTasks();
        m_project->AddTask(0, CTaskKey(0), 0);
        m_project->AddTask(1, CTaskKey(101), 1);
        for (int n = 2; n < rows; ++n)
            m_project->AddTask(n, CTaskKey(static_cast<std::uint32_t>(100 + n)), 2);
        Set(0, FieldId::Name, QStringLiteral("Fence"));
        Set(1, FieldId::Name, QStringLiteral("Posts"));
        for (int n = 2; n < rows; ++n) {
            Set(n, FieldId::Name, QStringLiteral("Post %1").arg(n));
            // Durations run from 1d to 4d, so row 2 gets 3d, row 3 gets 4d and row 4 gets 1d.
            // Neighbours always differ, which makes a value written to the wrong row visible.
            Set(n, FieldId::Duration, QStringLiteral("%1d").arg(n % 4 + 1));
            Set(n, FieldId::Text1, QStringLiteral("side %1").arg(n));
        }
    }

    // Built after the members of the base fixture and destroyed before them, so the link is in
    // place only while the server and the recorded messages exist.
    CInstalledMSProjectLink m_link;
};

TEST_F(NinetyEightTest, TheStandInAnswersAsMicrosoftProject98)
{
    EXPECT_EQ(m_running.Version(), PlanVersion::Project98);
    EXPECT_EQ(PlanVersionFromString(Server()->VersionName()), PlanVersion::Project98);
}

// Writes charts on both sides of the default count of ten. Each has to take its own route, and the
// saved plan has to hold the same kind of values either way.
TEST_F(NinetyEightTest, NineRowsGoValueByValueAndTenThroughTheTable)
{
    for (const int rows : {9, 10}) {
        SCOPED_TRACE(rows);
        BuildRows(rows);
        // The texts of the first round would otherwise still be found in the second.
        m_ui.statusTexts.clear();
        const QString path = PlanPath(QStringLiteral("Fence%1.xml").arg(rows));
        std::vector<CTaskKey> oldKeys;
        std::vector<int> planTasks;
        ASSERT_TRUE(SaveToProject(*m_project, path, QStringLiteral("8.0"), oldKeys, planTasks))
            << m_ui.LastMessage().toStdString();
        // Together with the next check this demands exactly one route: the text of the other one
        // must be missing.
        EXPECT_EQ(Said("Setting task fields"), rows == 9);
        EXPECT_EQ(Said("Merging task data"), rows == 10);
        EXPECT_TRUE(m_ui.messages.empty()) << m_ui.LastMessage().toStdString();
        EXPECT_EQ(m_project->GetLinkVersionName(), QStringLiteral("8.0"));

        // The plan file holds every task with its values.
        CPlan saved;
        QString error;
        // Opens the file afresh in a separate plan object, so the checks see what was saved and
        // not what the server holds in memory.
        ASSERT_TRUE(saved.Open(path, error)) << error.toStdString();
        const std::vector<CPlanElement*> tasks = saved.VisibleTasks();
        // One fewer than the chart's rows, because the chart's top task is not among the plan's
        // visible tasks.
        ASSERT_EQ(tasks.size(), static_cast<size_t>(rows - 1));
        EXPECT_EQ(tasks[0]->ChildText(u"Name"), QStringLiteral("Posts"));
        EXPECT_EQ(tasks[0]->ChildText(u"OutlineLevel"), QStringLiteral("1"));
        for (int n = 2; n < rows; ++n) {
            // The missing top task shifts the index by one: chart row 2 is tasks[1].
            const CPlanElement& task = *tasks[static_cast<size_t>(n - 1)];
            EXPECT_EQ(task.ChildText(u"Name"), QStringLiteral("Post %1").arg(n));
            EXPECT_EQ(task.ChildText(u"OutlineLevel"), QStringLiteral("2"));
            EXPECT_EQ(NinetyEightFieldText(saved, task, FieldId::Duration),
                      QStringLiteral("%1d").arg(n % 4 + 1));
            EXPECT_EQ(NinetyEightFieldText(saved, task, FieldId::Text1), QStringLiteral("side %1").arg(n));
        }
    }
}

// The refetch uses the table once the task count reaches the limit for this version. Each case has
// 9 tasks, so a limit of 10 goes value by value and a limit of 9 takes the table.
TEST_F(NinetyEightTest, TheRefetchTakesTheRouteOfTheNinetyEightCount)
{
    struct SCase
    {
        const char* name;
        int count; // "RefetchTaskCount98"; -1 leaves the default (10)
        bool table;
    };
    const SCase cases[] = {
        {"nine tasks below the default ten", -1, false},
        {"the count at nine", 9, true},
        {"a count of 2000 is no count of 98", 2000, false},
    };
    int plan = 0;
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A limit of 0 would send any chart through the table. The first and third case expect no
        // table, so they fail if this setting is consulted for Project98.
        WriteProfileInt(QStringLiteral("Options"), QStringLiteral("RefetchTaskCount2000"), 0);
        // The case with the default has to run first: -1 writes nothing, and nothing between the
        // rounds removes a count written earlier.
        if (c.count >= 0)
            WriteProfileInt(QStringLiteral("Options"), QStringLiteral("RefetchTaskCount98"), c.count);
        BuildRows(9);
        const QString path = PlanPath(QStringLiteral("Refetch%1.xml").arg(++plan));
        ASSERT_NO_FATAL_FAILURE(SaveAsPlan(path));
        CProjectData chart;
        SetChangedFields(chart, {FieldId::Text1});
        ASSERT_TRUE(OpenDataSource(chart, path, QString(), QString())) << m_ui.LastMessage().toStdString();
        ASSERT_EQ(chart.GetTaskCount(), 9);
        ASSERT_TRUE(chart.IsLinked());
        EXPECT_EQ(chart.GetLinkVersionName(), QStringLiteral("8.0"));

        // Microsoft Project 98 changes the plan; the chart follows.
        const int uid = static_cast<int>(chart.GetTaskUID(4).Value());
        // Changes the plan behind the chart's back. Row 4 was built with "side 4" and 1d, so both
        // new values differ from what the chart holds and can only arrive through the refetch.
        ASSERT_TRUE(m_running.SetTaskField(uid, FieldId::Text1, CVariant::FromText(QStringLiteral("gate"))));
        ASSERT_TRUE(m_running.SetTaskField(uid, FieldId::Duration, CVariant::FromText(QStringLiteral("3d"))));
        // Cleared after the plan was saved and opened, so that only texts of the refetch itself
        // decide which route was taken.
        m_ui.statusTexts.clear();
        ASSERT_TRUE(RefetchAllTasks(chart));
        EXPECT_EQ(Said("Preparing to fetch task data"), c.table);
        EXPECT_EQ(chart.GetTask(4)->GetText(FieldId::Text1), QStringLiteral("gate"));
        EXPECT_EQ(
            CPackedDuration::FromPacked(static_cast<int>(chart.GetTask(4)->GetDuration(FieldId::Duration)))
                .Amount(),
            3 * 480);
        EXPECT_EQ(chart.GetTaskCount(), 9);
        EXPECT_TRUE(m_ui.messages.empty()) << m_ui.LastMessage().toStdString();
    }
}

// Edits one linked value instead of writing a whole chart. Typing "1mo?" has to reach the plan as
// "20d", a form without the month unit or the question mark.
TEST_F(NinetyEightTest, ADurationGoesToMicrosoftProject98WithoutMonthsOrEstimates)
{
    BuildRows(4);
    const QString path = PlanPath(QStringLiteral("Single.xml"));
    ASSERT_NO_FATAL_FAILURE(SaveAsPlan(path));
    CProjectData chart;
    ASSERT_TRUE(OpenDataSource(chart, path, QString(), QString())) << m_ui.LastMessage().toStdString();
    ASSERT_TRUE(chart.IsLinked());
    const int row = 2;
    const CTaskKey key = chart.GetTaskUID(row);
    // A month is 20 working days; the estimate mark is not written.
    ASSERT_TRUE(chart.SetCurrentRow(row));
    ASSERT_EQ(
        SetLinkedField(chart, chart.GetCurrentRow(), FieldId::Duration, QStringLiteral("1mo?"), nullptr),
        FieldEditResult::Stored);
    const std::shared_ptr<CPlan> plan = Server()->ActivePlan();
    ASSERT_TRUE(plan);
    // The chart's task key is the plan's unique id, which is how the edited row is found again.
    const CPlanElement* task = plan->TaskByUniqueId(static_cast<int>(key.Value()));
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(NinetyEightFieldText(*plan, *task, FieldId::Duration), QStringLiteral("20d"));
    EXPECT_TRUE(chart.IsOutOfDate()) << "Microsoft Project 98 schedules from it";
    EXPECT_TRUE(m_ui.messages.empty()) << m_ui.LastMessage().toStdString();
}

// Sends a calendar through a plan and reads it back into a new object, then compares day by day.
// It mixes a changed weekday with two single-day exceptions, since these have to survive together.
TEST_F(NinetyEightTest, AChartsCalendarGoesIntoANinetyEightPlanAndComesBackTheSame)
{
    BuildRows(4);
    CCalendar& calendar = m_project->GetCalendar();
    calendar.SetUsesNormalHours(6, true); // Saturdays worked
    // An empty list of hours makes the day free, and the null end date limits the exception to the
    // one day.
    ASSERT_TRUE(calendar.SetExceptionRange(COleDateTime(2026, 3, 4, 0, 0, 0), COleDateTime::Null(), {}));
    // Makes Tuesday a short day with a single stretch of work, from minute 600 to minute 840 of
    // the day, that is 10:00 to 14:00.
    ASSERT_TRUE(
        calendar.SetExceptionRange(COleDateTime(2026, 3, 3, 0, 0, 0), COleDateTime::Null(), {600, 840}));
    // The start and finish give the plan its span, and the days compared below all lie inside it.
    m_project->Summary().SetDate(FieldId::ProjectStart, COleDateTime(2026, 3, 2, 8, 0, 0));
    m_project->Summary().SetDate(FieldId::ProjectFinish, COleDateTime(2026, 3, 31, 17, 0, 0));
    const QString path = PlanPath(QStringLiteral("Calendar.xml"));
    std::vector<CTaskKey> oldKeys;
    std::vector<int> planTasks;
    ASSERT_TRUE(SaveToProject(*m_project, path, QStringLiteral("8.0"), oldKeys, planTasks))
        << m_ui.LastMessage().toStdString();

    // Read back from Microsoft Project 98 into a calendar of its own.
    CMSProjectApp plan;
    // Attaches a second link object to the project already open in the running one, so the
    // calendar is read from the plan and not from the chart.
    ASSERT_TRUE(plan.AttachProject(m_running.GetActiveProject(), PlanVersion::Project98));
    CCalendar read;
    ASSERT_TRUE(ReadCalendarFromPlan(read, plan));
    // Over the plan's span: its first week, a short Tuesday and a Wednesday
    // off in it, and the Saturday after it.
    for (int day = 2; day <= 7; ++day)
        EXPECT_EQ(read.GetDayHours(2026, 3, day), calendar.GetDayHours(2026, 3, day)) << "March " << day;
    // Guards against a false pass: two calendars that had both lost the exceptions would still
    // agree with each other, but then Tuesday would equal Monday.
    EXPECT_NE(read.GetDayHours(2026, 3, 3), read.GetDayHours(2026, 3, 2));
}

// A chart linked to a plan of Microsoft Project 4 (before 98): what a
// typed value sends.
class BeforeNinetyEightTest : public ::testing::Test
{
protected:
    // m_scope takes m_locale, so m_locale has to be declared before it. The fixed US English
    // settings keep typed values from depending on the machine that runs the test.
    BeforeNinetyEightTest() : m_locale(CFixedLocaleInfo::UsEnglish()), m_scope(m_locale) {}
    ~BeforeNinetyEightTest() override { m_running.Release(); }

    CScopedRegistryRoot m_registry;
    CFixedLocaleInfo m_locale;
    CScopedLocaleInfo m_scope;
    // The name "4.1" is reported by the link as Project95, as the test below checks.
    CStandInScope m_standIn{QStringLiteral("4.1")};
    QTemporaryDir m_files;
    CRecordingUiServices m_ui;
    CMSProjectApp m_running;
    CInstalledMSProjectLink m_link;
};

// Sends two typed values to the older version and checks both sides: the plan gets the simplified
// form while the chart keeps what was typed.
TEST_F(BeforeNinetyEightTest, AssignmentsGoAsNamesAndDurationsWithoutMonths)
{
    const QString path = m_files.filePath(QStringLiteral("Small.xml"));
    {
        // The inner block closes the file, so its content is on disk before OpenPlan reads it.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(SmallPlanXml());
    }
    ASSERT_TRUE(m_running.Connect(QStringLiteral("4.1")));
    ASSERT_EQ(m_running.Version(), PlanVersion::Project95);
    ASSERT_TRUE(m_running.OpenPlan(path, false, true, false));

    // The chart of the plan: its tasks under their unique ids, Bob among
    // its resources.
    CProjectData chart;
    // Built by hand and then linked by path and version name. The keys 10, 11 and 12 have to equal
    // the plan's unique ids, since an edit finds its task in the plan through them.
    chart.RemoveAllTasks();
    chart.AddTask(0, CTaskKey(0), 0);
    chart.AddTask(1, CTaskKey(10), 1);
    chart.AddTask(2, CTaskKey(11), 2);
    chart.AddTask(3, CTaskKey(12), 2);
    // The 5 has to match the plan's id for Bob, which the assignment is searched by below.
    chart.Resources().Add(1, 5, QStringLiteral("Bob"), QStringLiteral("B"), QStringLiteral("Crew"));
    chart.SetLinkPath(path);
    chart.SetLinkVersionName(QStringLiteral("4.1"));
    ASSERT_TRUE(chart.SetCurrentRow(3));
    ASSERT_EQ(SetLinkedField(chart, 3, FieldId::ResourceNames, QStringLiteral("Bob[50%]"), nullptr),
              FieldEditResult::Stored);
    ASSERT_EQ(SetLinkedField(chart, 3, FieldId::Duration, QStringLiteral("1mo?"), nullptr),
              FieldEditResult::Stored);
    EXPECT_TRUE(m_ui.messages.empty()) << m_ui.LastMessage().toStdString();

    const std::shared_ptr<CPlan> plan = CStandInScope::Server()->ActivePlan();
    ASSERT_TRUE(plan);
    const CPlanElement* sow = plan->TaskByUniqueId(12);
    ASSERT_NE(sow, nullptr);
    // Microsoft Project 4 reads names alone: Bob works on Sow whole.
    const std::vector<CPlanElement*> assignments = plan->Assignments();
    // An assignment belongs to a task and a resource, so both ids have to match; other assignments
    // on the same task are passed over.
    const auto bobOnSow = std::find_if(assignments.begin(), assignments.end(), [](const CPlanElement* a) {
        return a->ChildText(u"TaskUID") == QLatin1String("12") &&
               a->ChildText(u"ResourceUID") == QLatin1String("5");
    });
    ASSERT_NE(bobOnSow, assignments.end());
    // 1 means full time. Had the typed 50% been sent along, the units would be one half.
    EXPECT_EQ((*bobOnSow)->ChildText(u"Units"), QStringLiteral("1"));
    EXPECT_EQ(NinetyEightFieldText(*plan, *sow, FieldId::Duration), QStringLiteral("20d"));
    EXPECT_EQ(chart.GetTaskResourceText(3, FieldId::ResourceNames), QStringLiteral("Bob[50%]"))
        << "the chart keeps the units";
}

} // namespace
