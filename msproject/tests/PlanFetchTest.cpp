/*
 * Fetches plans from Microsoft Project into charts and compares what arrives with the plan's XML,
 * which helpers here build as text. A test writes the XML to a temporary folder, opens it by path
 * or through the running application, and reads the chart back. Whether the plan holds a current
 * date decides a good deal: with one the chart stays linked, without one it is detached and
 * scheduled by itself. Several tests also check what a fetch leaves behind, such as its table,
 * status text, wait cursor and messages, after failures as well as successes.
 */
#include "msproject/link/PlanFetch.h"
#include "document/DocumentLink.h"
#include "model/calendar/Calendar.h"
#include "model/calendar/WorkingHours.h"
#include "model/fields/FieldIds.h"
#include "model/project/LinkPath.h"
#include "model/project/ProjectData.h"
#include "model/project/ProjectElementText.h"
#include "model/project/RollupMode.h"
#include "model/xml/ReadContext.h"
#include "msproject/fields/MemberIds.h"
#include "msproject/fields/TaskFieldDispids.h"
#include "msproject/link/LinkServices.h"
#include "msproject/link/MSProjectApp.h"
#include "msproject/link/MSProjectObject.h"
#include "msproject/link/ProjectFields.h"
#include "msproject/link/WriteBack.h"
#include "msproject/server/MSProjectServer.h"
#include "msproject/server/Plan.h"
#include "msproject/server/PlanSchedule.h"
#include "msproject/tests/PlanFixture.h"
#include "msproject/tests/RunningLinkFixture.h"
#include "msproject/tests/StandInScope.h"
#include "platform/LocaleInfo.h"
#include "platform/RegistryStore.h"
#include "platform/SettingScope.h"
#include "platform/StringTable.h"
#include "platform/UiServices.h"
#include "platform/automation/ObjectRegistry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The small plan with the current date a plan that stays linked holds.
QByteArray LinkedSmallPlanXml()
{
    QByteArray xml = SmallPlanXml();
    // The title is the anchor of the replacement: if the small plan's title were another, nothing
    // would be put in and the chart would come out detached. The field's number is asked for, not
    // written out, so that it agrees with the one the fetch looks up for Text1.
    xml.replace("<Title>Garden</Title>",
                "<Title>Garden</Title>\n  <CurrentDate>2026-03-02T08:00:00</CurrentDate>\n"
                "  <ExtendedAttributes><ExtendedAttribute><FieldID>" +
                    QByteArray::number(GetTaskFieldDispid(PlanVersion::Project2007, FieldId::Text1)) +
                    "</FieldID><Alias>Risk</Alias></ExtendedAttribute></ExtendedAttributes>");
    return xml;
}

// A plan of phases of ten tasks each, every task linked to the one before
// it in its phase (start-to-start with a lag of two hours every third) and
// assigned to one of five resources; Text1 is titled "Risk".
QByteArray GeneratedPlanXml(int phases)
{
    // The task of unique id 0 at outline level 0 is the plan's own summary row; it becomes row 0
    // of the chart and is included in its task count.
    QByteArray tasks =
        "    <Task><UID>0</UID><ID>0</ID><Name>Big</Name><OutlineLevel>0</OutlineLevel></Task>\n";
    QByteArray assignments;
    // Runs through phases and tasks alike, so an ID is also the row. Phase 0 fills rows 1 to 10,
    // Phase 1 is row 11, and T21 is row 13.
    int id = 1;
    for (int phase = 0; phase < phases; ++phase) {
        // Phases count from 1000 and tasks from 10, so phase 1 is 1001 and its tasks are 20 to 28.
        // Keep it under a hundred phases: the tasks of phase 99 would begin at 1000 and meet the
        // first phase's key.
        const int phaseUid = 1000 + phase;
        tasks += "    <Task><UID>" + QByteArray::number(phaseUid) + "</UID><ID>" + QByteArray::number(id++) +
                 "</ID><Name>Phase " + QByteArray::number(phase) +
                 "</Name><OutlineLevel>1</OutlineLevel><Duration>PT8H0M0S</Duration>"
                 "<Start>2026-03-02T08:00:00</Start></Task>\n";
        // Nine tasks and the phase's own row make the ten rows of a phase.
        for (int t = 0; t < 9; ++t) {
            const int uid = 10 + phase * 10 + t;
            QByteArray link;
            // The first task has no predecessor, which leaves eight links in a phase. Those of t =
            // 3 and t = 6 are start-to-start, two in a phase. The lag is in tenths of a minute, so
            // 1200 is 120 minutes.
            if (t > 0)
                link = "<PredecessorLink><PredecessorUID>" + QByteArray::number(uid - 1) +
                       "</PredecessorUID><Type>" + (t % 3 == 0 ? "3" : "1") + "</Type><LinkLag>" +
                       (t % 3 == 0 ? "1200" : "0") + "</LinkLag><LagFormat>5</LagFormat></PredecessorLink>";
            tasks += "    <Task><UID>" + QByteArray::number(uid) + "</UID><ID>" + QByteArray::number(id++) +
                     "</ID><Name>T" + QByteArray::number(uid) +
                     "</Name><OutlineLevel>2</OutlineLevel><Duration>PT16H0M0S</Duration>"
                     "<Start>2026-03-02T08:00:00</Start>"
                     "<DurationFormat>7</DurationFormat>" +
                     link + "</Task>\n";
            // The assignment borrows the task's key, which keeps it unique. The resource is 1 +
            // uid % 5, so T21 gets resource 2 and the result stays within 1 to 5. Phases get no
            // assignment, and a test relies on that.
            assignments += "<Assignment><UID>" + QByteArray::number(uid) + "</UID><TaskUID>" +
                           QByteArray::number(uid) + "</TaskUID><ResourceUID>" +
                           QByteArray::number(1 + uid % 5) + "</ResourceUID><Units>1</Units></Assignment>\n";
        }
    }
    QByteArray resources;
    // The keys must cover 1 to 5, the range the assignments above draw from.
    for (int r = 1; r <= 5; ++r)
        resources += "<Resource><UID>" + QByteArray::number(r) + "</UID><ID>" + QByteArray::number(r) +
                     "</ID><Name>R" + QByteArray::number(r) + "</Name></Resource>\n";
    // Tests that want a detached chart remove the CurrentDate element by its exact text, so a
    // change of its date or form here has to be made there too.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Project "
           "xmlns=\"http://schemas.microsoft.com/project\">\n"
           "  <Name>Big.xml</Name>\n  <Title>Big</Title>\n  <CurrentDate>2026-03-02T08:00:00</CurrentDate>\n"
           "  <StartDate>2026-03-02T08:00:00</StartDate>\n  <MinutesPerDay>480</MinutesPerDay>\n"
           "  <ExtendedAttributes><ExtendedAttribute><FieldID>" +
           QByteArray::number(GetTaskFieldDispid(PlanVersion::Project2007, FieldId::Text1)) +
           "</FieldID><Alias>Risk</Alias></ExtendedAttribute></ExtendedAttributes>\n"
           "  <Tasks>\n" +
           tasks + "  </Tasks>\n  <Resources>\n" + resources + "  </Resources>\n  <Assignments>\n" +
           assignments + "  </Assignments>\n</Project>\n";
}

// One shift of a working day. Both times are written as they are given, in the form "07:00:00".
QByteArray FetchWeekShift(const char* from, const char* to)
{
    return QByteArray("<WorkingTime><FromTime>") + from + "</FromTime><ToTime>" + to +
           "</ToTime></WorkingTime>";
}

// A plan without a current date (the chart it gives stands on its own)
// whose week is Monday to Thursday 07:00-11:00 and 12:00-16:00, with
// Tuesday 3 March off; three tasks in a chain of 2, 1 and 1 days, the last
// to start no earlier than Tuesday 10 March.
QByteArray FourDayWeekPlanXml()
{
    QByteArray week;
    // The schema's day types run from 1 for Sunday to 7 for Saturday, so 2 to 5 are Monday to
    // Thursday. The other days are written too, as days off without working times.
    for (int day = 1; day <= 7; ++day) {
        const bool working = day >= 2 && day <= 5;
        week += "<WeekDay><DayType>" + QByteArray::number(day) + "</DayType><DayWorking>" +
                (working ? "1" : "0") + "</DayWorking>" +
                (working ? "<WorkingTimes>" + FetchWeekShift("07:00:00", "11:00:00") +
                               FetchWeekShift("12:00:00", "16:00:00") + "</WorkingTimes>"
                         : QByteArray()) +
                "</WeekDay>";
    }
    const QByteArray calendar =
        "<CalendarUID>1</CalendarUID>\n  <Calendars><Calendar><UID>1</UID><Name>Standard</Name>"
        "<IsBaseCalendar>1</IsBaseCalendar><WeekDays>" +
        week +
        "</WeekDays><Exceptions><Exception><TimePeriod><FromDate>2026-03-03T00:00:00</FromDate>"
        "<ToDate>2026-03-03T23:59:00</ToDate></TimePeriod><DayWorking>0</DayWorking></Exception>"
        "</Exceptions></Calendar></Calendars>\n";
    // The unique id serves as the ID as well, so the tasks must be given in row order from 1. A
    // predecessor of 0 means none. The extra elements go in ahead of the link.
    const auto task = [](int uid, const char* name, int hours, int predecessor,
                         const QByteArray& extra = {}) {
        QByteArray link = extra;
        if (predecessor > 0)
            link += "<PredecessorLink><PredecessorUID>" + QByteArray::number(predecessor) +
                    "</PredecessorUID><Type>1</Type></PredecessorLink>";
        return "    <Task><UID>" + QByteArray::number(uid) + "</UID><ID>" + QByteArray::number(uid) +
               "</ID><Name>" + name + "</Name><OutlineLevel>1</OutlineLevel><Duration>PT" +
               QByteArray::number(hours) + "H0M0S</Duration><DurationFormat>7</DurationFormat>" + link +
               "</Task>\n";
    };
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Project "
           "xmlns=\"http://schemas.microsoft.com/project\">\n"
           "  <Name>Week.xml</Name>\n  <Title>Week</Title>\n  <ScheduleFromStart>1</ScheduleFromStart>\n"
           "  <StartDate>2026-03-02T07:00:00</StartDate>\n  <FinishDate>2026-03-20T16:00:00</FinishDate>\n"
           "  <MinutesPerDay>480</MinutesPerDay>\n  " +
           calendar +
           "  <Tasks>\n    "
           "<Task><UID>0</UID><ID>0</ID><Name>Week</Name><OutlineLevel>0</OutlineLevel></Task>\n" +
           task(1, "Frame", 16, 0) + task(2, "Roof", 8, 1) +
           task(3, "Paint", 8, 2,
                "<ConstraintType>4</ConstraintType><ConstraintDate>2026-03-10T07:00:00</ConstraintDate>") +
           "  </Tasks>\n</Project>\n";
}

class PlanFetchTest : public CRunningLinkFixture
{
protected:
    // Drops the status texts recorded while the fixture was set up, so that a test sees those of
    // its own fetch.
    PlanFetchTest() { m_ui.statusTexts.clear(); }

    // Tests check the pointer and its active plan before they use them, so that a fetch that left
    // none fails the test instead of crashing it.
    static std::shared_ptr<CMSProjectServer> Server() { return CStandInScope::Server(); }

    // A function that returns a value cannot use a fatal assertion, hence the expectation. The
    // file is closed, and its text flushed, as the function returns, so the path can be opened
    // right away.
    QString WritePlan(const QString& name, const QByteArray& xml)
    {
        const QString path = m_files.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(xml);
        return path;
    }

    // Begins at 1 to pass over row 0, the plan's own summary. A chart that holds nothing else
    // therefore gives an empty list.
    static std::vector<QString> Names(const CProjectData& model)
    {
        std::vector<QString> names;
        for (int i = 1; i < model.GetTaskCount(); ++i)
            names.push_back(model.GetTask(i)->GetText(FieldId::Name));
        return names;
    }

    // Apart from the folder the plans are written to, so that a listing of it shows what a fetch
    // left there and nothing else.
    QTemporaryDir m_temp;
};

TEST_F(PlanFetchTest, APlanFileBecomesALinkedChartWithOutlineLinksResourcesAndTitles)
{
    const QString path = WritePlan(QStringLiteral("Small.xml"), LinkedSmallPlanXml());
    // The temporary folder holds a file of the scratch file's name already.
    const QByteArray oldTemp = qgetenv("TMPDIR");
    // The variable belongs to the whole process, so it is set just for the fetch and put back
    // below.
    qputenv("TMPDIR", QFile::encodeName(m_temp.path()));
    QFile placed(m_temp.filePath(QStringLiteral("Quorvane.txt")));
    ASSERT_TRUE(placed.open(QIODevice::WriteOnly));
    placed.write("someone else's");
    placed.close();
    CProjectData model;
    // Names the fields the chart's views show. Start and Cost are checked on a task further down,
    // and Text1 through its title.
    SetChangedFields(model, {FieldId::Start, FieldId::Cost, FieldId::Text1});
    // Kept in a variable and asserted after TMPDIR is back: a fatal assertion here would leave the
    // test at once and the changed folder to the tests after it.
    const bool opened = OpenDataSource(model, path, QString(), QString());
    oldTemp.isNull() ? qunsetenv("TMPDIR") : qputenv("TMPDIR", oldTemp);
    ASSERT_TRUE(opened);

    // One selected row tells nothing: the whole plan is read.
    EXPECT_EQ(Names(model), (std::vector<QString>{"Dig", "Beds", "Sow"}));
    // Beds and Sow are at level 2 under Dig, which is also what makes Dig a summary task.
    const std::vector<int> levels = {model.GetOutlineLevel(1), model.GetOutlineLevel(2),
                                     model.GetOutlineLevel(3)};
    EXPECT_EQ(levels, (std::vector<int>{1, 2, 2}));
    EXPECT_EQ(model.GetTaskUID(2), CTaskKey(11));
    EXPECT_TRUE(model.PlanLink().wholePlan);
    EXPECT_TRUE(model.IsSummaryTask(1));
    // A duration is packed with its minutes above the low five bits; shifted down, the two days of
    // Beds are 960 minutes.
    EXPECT_EQ(model.GetTask(2)->GetDuration(FieldId::Duration) >> 5, 16u * 60u);
    // The fields the views show come with the tasks.
    EXPECT_EQ(model.GetTask(2)->GetDateRef(FieldId::Start), COleDateTime(2026, 3, 2, 8, 0, 0));
    EXPECT_EQ(model.GetTask(2)->GetCostRef(FieldId::Cost), COleCurrency::FromDouble(125.5));

    ASSERT_EQ(model.GetLinkCount(), 1);
    CTaskLink link;
    ASSERT_TRUE(model.GetLink(0, link));
    EXPECT_EQ(link.predecessor, CTaskKey(11));
    EXPECT_EQ(link.successor, CTaskKey(12));
    EXPECT_EQ(link.type, 1);
    // The lag of one day comes as 480 minutes, since the plan's day has eight hours.
    EXPECT_EQ(CPackedDuration::FromPacked(link.lag).Amount(), 480);

    ASSERT_EQ(model.Resources().GetCount(), 1);
    EXPECT_FALSE(model.GetTask(2)->GetText(FieldId::TaskResourceInfo).isEmpty());
    EXPECT_EQ(model.FieldTitles().GetTitle(FieldId::Text1), QStringLiteral("Risk"));
    EXPECT_EQ(model.Summary().GetText(FieldId::ProjectTitle), QStringLiteral("Garden"));
    // In XML the ampersand has to be written as an entity; the chart must have the plain
    // character.
    EXPECT_EQ(model.Summary().GetText(FieldId::ProjectCompany), QStringLiteral("Green & Co"));

    // Linked to the plan as Microsoft Project names it, with its version.
    EXPECT_TRUE(model.IsLinked());
    // Compared by file name alone, because the link path holds more than that.
    EXPECT_EQ(QFileInfo(model.GetLinkPath()).fileName(), QStringLiteral("Small.xml"));
    EXPECT_EQ(model.GetLinkVersionName(), QStringLiteral("12.0"));

    // Nothing of the exchange stays behind, and the user saw each step.
    const auto server = Server();
    ASSERT_TRUE(server && server->ActivePlan());
    // The fetch works through a table of its own in the user's plan and has to take it out again.
    EXPECT_EQ(server->ActivePlan()->Tables().count(FetchTableName()), 0u);
    EXPECT_EQ(QDir(m_temp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("Quorvane.txt")})
        << "the fetch's own scratch folder is gone";
    QFile other(m_temp.filePath(QStringLiteral("Quorvane.txt")));
    ASSERT_TRUE(other.open(QIODevice::ReadOnly));
    EXPECT_EQ(other.readAll(), QByteArray("someone else's"))
        << "a file of that name elsewhere is not touched";
    // Looks for the exact text anywhere among those shown, so the order of the steps is not
    // tested.
    const auto said = [&](const char* text) {
        return std::find(m_ui.statusTexts.begin(), m_ui.statusTexts.end(), QLatin1String(text)) !=
               m_ui.statusTexts.end();
    };
    for (const char* text :
         {"Connecting to Microsoft Project", "Fetching project data", "Fetching resource data",
          "Preparing to fetch task data", "Fetching task data", "Processing task data"})
        EXPECT_TRUE(said(text)) << text;
    ASSERT_FALSE(m_ui.statusTexts.empty());
    // The last text set must be the empty one, or the status bar would go on showing a step that
    // is over.
    EXPECT_TRUE(m_ui.statusTexts.back().isEmpty());
    // Each wait cursor that was put up has been taken down again.
    EXPECT_EQ(m_ui.waitCursorDepth, 0);
    EXPECT_TRUE(m_ui.messages.empty()) << m_ui.LastMessage().toStdString();
}

TEST_F(PlanFetchTest, APlanOfFiveHundredTasksArrivesWhole)
{
    // Fifty phases of ten rows are 500 tasks, and with row 0 the chart counts 501.
    const QString path = WritePlan(QStringLiteral("Big.xml"), GeneratedPlanXml(50));
    CProjectData model;
    // Name is put in on purpose: every fetch reads it anyway, so the list of fields in use must
    // come out without it.
    std::vector<int> fields = {FieldId::Start, FieldId::Finish, FieldId::Name};
    SetChangedFields(model, fields);
    EXPECT_EQ(model.PlanLink().fieldsInUse, (std::vector<int>{FieldId::Start, FieldId::Finish}))
        << "fields every fetch reads are not listed again";
    ASSERT_TRUE(OpenDataSource(model, path, QStringLiteral("12.0"), QString()));
    ASSERT_EQ(model.GetTaskCount(), 501);
    EXPECT_EQ(model.GetLinkCount(), 50 * 8);
    // Counted beside the lag check, since a lag test inside the condition would pass unnoticed if
    // no link were start-to-start.
    int startToStart = 0;
    for (int i = 0; i < model.GetLinkCount(); ++i) {
        CTaskLink link;
        model.GetLink(i, link);
        if (link.type == 3) {
            ++startToStart;
            EXPECT_EQ(CPackedDuration::FromPacked(link.lag).Amount(), 120);
        }
    }
    EXPECT_EQ(startToStart, 50 * 2);
    EXPECT_EQ(model.Resources().GetCount(), 5);
    EXPECT_EQ(model.FieldTitles().GetTitle(FieldId::Text1), QStringLiteral("Risk"));
    for (int i = 1; i < model.GetTaskCount(); ++i) {
        // Fatal, so that one shifted row does not bring hundreds of failures after it.
        ASSERT_EQ(model.GetTaskID(i), i);
        // Phases stand in rows 1, 11, 21 and so on. They are the rows at level 1 and the ones
        // without a resource.
        const bool phase = (i - 1) % 10 == 0;
        EXPECT_EQ(model.GetOutlineLevel(i), phase ? 1 : 2) << i;
        EXPECT_FALSE(model.GetTask(i)->GetDateRef(FieldId::Start).IsNull()) << i;
        EXPECT_EQ(model.GetTask(i)->GetText(FieldId::TaskResourceInfo).isEmpty(), phase) << i;
    }
}

TEST_F(PlanFetchTest, ASelectionBringsItsSummariesAndSaysHowMuchOfThePlanItHolds)
{
    const QString path = WritePlan(QStringLiteral("Big.xml"), GeneratedPlanXml(3));
    ASSERT_TRUE(m_running.OpenPlan(path, false, true, false));
    // Rows 13 and 14 (the fourth and fifth task of the second phase).
    ASSERT_TRUE(m_running.GotoTaskNumber(13));
    // Extends the selection by one row, so that rows 13 and 14 are selected together. A single
    // selected row would count as no selection and bring the whole plan.
    ASSERT_TRUE(m_running.SelectRowStep(1, true));

    CProjectData model;
    // The bare link prefix names no file, so the fetch takes the plan that is active in Microsoft
    // Project, with its selection.
    ASSERT_TRUE(OpenDataSource(model, GetLinkPathPrefix(), QString(), QString()));
    // Rows 13 and 14 are T21 and T22. Phase 1 was not selected, but it comes along as the summary
    // above them.
    EXPECT_EQ(Names(model), (std::vector<QString>{"Phase 1", "T21", "T22"}));
    EXPECT_FALSE(model.PlanLink().wholePlan);
    // The plan's count includes its row 0, as the chart's own count does: three phases of ten and
    // one.
    EXPECT_EQ(model.PlanLink().planTaskCount, 31);
    EXPECT_EQ(QFileInfo(model.GetLinkPath()).fileName(), QStringLiteral("Big.xml"));

    // Fetched whole again, the chart keeps showing what it showed: the
    // plan's other tasks come hidden.
    ASSERT_TRUE(OpenFromProject(model, model.GetLinkPath(), QString(), false));
    EXPECT_EQ(model.GetTaskCount(), 31);
    EXPECT_TRUE(model.PlanLink().wholePlan);
    // The plan has 30 tasks besides row 0, and the three shown before stay visible, which leaves
    // 27 hidden.
    EXPECT_EQ(model.HiddenKeys().Count(), 30 - 3);
    for (const std::uint32_t shown : {1001u, 21u, 22u})
        EXPECT_FALSE(model.HiddenKeys().Contains(CTaskKey(shown))) << shown;
}

TEST_F(PlanFetchTest, APlanWithAnInsertedProjectIsReadWholeThroughTheUpdateView)
{
    // The second phase is a project inserted into the plan.
    QByteArray xml = GeneratedPlanXml(2);
    // The element makes the phase count as an inserted project, which the test confirms through
    // HasSubprojects before it fetches.
    xml.replace("<Name>Phase 1</Name>", "<Name>Phase 1</Name><SubprojectName>Sub.xml</SubprojectName>");
    const QString path = WritePlan(QStringLiteral("Inserted.xml"), xml);
    ASSERT_TRUE(m_running.OpenPlan(path, false, true, false));
    CMSProjectApp plan;
    ASSERT_TRUE(plan.AttachProject(m_running.GetActiveProject(), m_running.Version()));
    ASSERT_TRUE(plan.HasSubprojects());
    // The fetch switches the plan to another view to read it. The name is noted now, so that it
    // can be seen that the user's view comes back.
    const QString viewBefore = plan.GetTextMember(ProjectMember::CurrentView, true);
    // The user had two rows selected; a whole fetch reads every row the
    // filtered view shows, not the selection.
    ASSERT_TRUE(m_running.GotoTaskNumber(3));
    ASSERT_TRUE(m_running.SelectRowStep(1, true));

    CProjectData model;
    ASSERT_TRUE(OpenFromProject(model, path, QString(), false)) << m_ui.LastMessage().toStdString();
    // Two phases of ten rows and row 0; had the two selected rows been taken instead, far fewer
    // would arrive.
    EXPECT_EQ(model.GetTaskCount(), 21);
    EXPECT_TRUE(model.PlanLink().wholePlan);
    EXPECT_EQ(model.GetLinkCount(), 2 * 8);
    EXPECT_EQ(plan.GetTextMember(ProjectMember::CurrentView, true), viewBefore)
        << "the plan shows its own view again";
    EXPECT_EQ(Server()->ActivePlan()->Tables().count(FetchTableName()), 0u);
    EXPECT_TRUE(m_ui.messages.empty()) << m_ui.LastMessage().toStdString();
}

TEST_F(PlanFetchTest, ADetachedPlanOfSeveralProjectsNumbersItsTasksByRow)
{
    // No current date, and the second phase is an inserted project: the
    // chart stands on its own with keys of its own.
    QByteArray xml = GeneratedPlanXml(2);
    // Without the current date the chart is not linked, and then it gives the tasks keys of its
    // own.
    xml.replace("<CurrentDate>2026-03-02T08:00:00</CurrentDate>", "");
    xml.replace("<Name>Phase 1</Name>", "<Name>Phase 1</Name><SubprojectName>Sub.xml</SubprojectName>");
    const QString path = WritePlan(QStringLiteral("Several.xml"), xml);
    CProjectData model;
    ASSERT_TRUE(OpenDataSource(model, path, QString(), QString())) << m_ui.LastMessage().toStdString();
    EXPECT_FALSE(model.IsLinked());
    ASSERT_EQ(model.GetTaskCount(), 21);
    EXPECT_EQ(model.GetSubprojectCount(), 0);
    // Key, ID and row are the same number here. In the plan the first phase had the key 1000, so
    // equality shows that the keys were replaced and not carried over.
    for (int i = 1; i < model.GetTaskCount(); ++i) {
        EXPECT_EQ(model.GetTaskUID(i), CTaskKey(static_cast<std::uint32_t>(i))) << i;
        EXPECT_EQ(model.GetTaskID(i), i);
    }
    EXPECT_EQ(model.GetNextTaskId(), 22u);
    // The old keys and the new, for the document's views.
    ASSERT_EQ(model.PlanLink().detachedOldKeys.size(), 20u);
    // The two lists run in step: the old key at an index became the new key at the same index, so
    // 1000 became 1.
    EXPECT_EQ(model.PlanLink().detachedOldKeys[0], CTaskKey(1000));
    EXPECT_EQ(model.PlanLink().detachedNewKeys[0], CTaskKey(1));
    // The links still join the tasks they joined: each task of a phase
    // follows the one above it.
    ASSERT_EQ(model.GetLinkCount(), 2 * 8);
    // The links were read with the old keys and must have been turned into the new ones, or the
    // lookups by key below would find no task or the wrong one.
    for (int l = 0; l < model.GetLinkCount(); ++l) {
        CTaskLink link;
        model.GetLink(l, link);
        const int before = model.FindTaskIndex(link.predecessor);
        const int after = model.FindTaskIndex(link.successor);
        ASSERT_GT(before, 0);
        EXPECT_EQ(after, before + 1);
        // The names still carry the old numbers: T10 and T11 differ by one. Comparing them proves
        // that a link joins the same two tasks as in the plan, which the new keys alone could not
        // show.
        EXPECT_EQ(model.GetTask(after)->GetText(FieldId::Name).mid(1).toInt(),
                  model.GetTask(before)->GetText(FieldId::Name).mid(1).toInt() + 1);
    }
}

TEST_F(PlanFetchTest, ASelectionOfAPlanWithoutACurrentDateStandsOnItsOwnWithTheWholePlan)
{
    QByteArray xml = GeneratedPlanXml(3);
    // The one difference from the linked selection test, whose chart held three tasks. A chart
    // that stands on its own cannot fetch the rest later, so it gets the whole plan now.
    xml.replace("<CurrentDate>2026-03-02T08:00:00</CurrentDate>", "");
    const QString path = WritePlan(QStringLiteral("Big.xml"), xml);
    ASSERT_TRUE(m_running.OpenPlan(path, false, true, false));
    ASSERT_TRUE(m_running.GotoTaskNumber(13));
    ASSERT_TRUE(m_running.SelectRowStep(1, true));

    CProjectData model;
    ASSERT_TRUE(OpenDataSource(model, GetLinkPathPrefix(), QString(), QString()));
    EXPECT_FALSE(model.IsLinked());
    // Every task of the plan, with the links between them; the chart shows
    // what was selected.
    EXPECT_EQ(model.GetTaskCount(), 31);
    EXPECT_EQ(model.GetLinkCount(), 3 * 8);
    EXPECT_TRUE(model.PlanLink().wholePlan);
    // 30 tasks without row 0, less Phase 1, T21 and T22.
    EXPECT_EQ(model.HiddenKeys().Count(), 30 - 3);
    for (const std::uint32_t shown : {1001u, 21u, 22u})
        EXPECT_FALSE(model.HiddenKeys().Contains(CTaskKey(shown))) << shown;
    // The keys of the plan are kept here; the largest is that of the third phase, 1002.
    EXPECT_EQ(model.GetNextTaskId(), 1003u) << "after the largest key";
    EXPECT_EQ(model.MarkedKeys().Count(), 0) << "nothing is left to fetch";
}

TEST_F(PlanFetchTest, AUsageViewSelectsNoTasksSoTheWholePlanIsRead)
{
    const QString path = WritePlan(QStringLiteral("Big.xml"), GeneratedPlanXml(3));
    ASSERT_TRUE(m_running.OpenPlan(path, false, true, false));
    ASSERT_TRUE(m_running.GotoTaskNumber(13));
    ASSERT_TRUE(m_running.SelectRowStep(1, true));
    CVariant ignored;
    // The same two rows were selected a moment ago; in this view the selection is not taken as one
    // of tasks.
    ASSERT_TRUE(CallMethod(m_running.Object(), AppMember::ViewApply, ignored,
                           {CVariant::FromText(QStringLiteral("Task Usage")), CVariant::Null()})
                    .Ok());
    CProjectData model;
    ASSERT_TRUE(OpenDataSource(model, GetLinkPathPrefix(), QString(), QString()));
    EXPECT_EQ(model.GetTaskCount(), 31);
    EXPECT_TRUE(model.PlanLink().wholePlan);
}

TEST_F(PlanFetchTest, APlanWithoutACurrentDateEndsDetachedAndScheduled)
{
    // Its calendar works Saturday mornings.
    QByteArray xml = SmallPlanXml();
    // The calendar goes in right before the tasks. Day type 7 is Saturday, which the chart counts
    // as day 6 from Sunday as 0, so the hours must turn up one number lower.
    xml.replace("<Tasks>",
                "<CalendarUID>1</CalendarUID>\n  <Calendars><Calendar><UID>1</UID><Name>Standard</Name>"
                "<IsBaseCalendar>1</IsBaseCalendar><WeekDays><WeekDay><DayType>7</DayType>"
                "<DayWorking>1</DayWorking><WorkingTimes><WorkingTime><FromTime>09:00:00</FromTime>"
                "<ToTime>13:00:00</ToTime></WorkingTime></WorkingTimes></WeekDay></WeekDays>"
                "</Calendar></Calendars>\n  <Tasks>");
    const QString path = WritePlan(QStringLiteral("Small.xml"), xml);
    CProjectData model;
    ASSERT_TRUE(OpenDataSource(model, path, QString(), QString()));
    EXPECT_FALSE(model.IsLinked());
    EXPECT_EQ(model.GetCalendar().GetDayOfWeekHours(6), (WorkingHours{9 * 60, 13 * 60}));
    // The calendar names no Sunday, and the chart has it without working hours.
    EXPECT_EQ(model.GetCalendar().GetDayOfWeekHours(0), WorkingHours());
    EXPECT_EQ(model.GetTaskCount(), 4);
    EXPECT_EQ(model.GetLinkCount(), 1);
    EXPECT_TRUE(std::find(m_ui.statusTexts.begin(), m_ui.statusTexts.end(),
                          QStringLiteral("Fetching Calendar Info")) != m_ui.statusTexts.end());
    // Sow, the last row, has a start although the chart is now on its own and has no plan to ask.
    EXPECT_FALSE(model.GetTask(3)->GetDateRef(FieldId::Start).IsNull());
}

// Read once, a plan's summaries take the chart's own roll-ups of the
// fields Microsoft Project rolled up while the chart was linked ("Resume"
// at the earliest of its tasks here), as the chart saved and opened again
// has them.
TEST_F(PlanFetchTest, APlanReadOnceRollsItsSummariesUpAsTheChartOpenedAgainDoes)
{
    // Set before either chart is made, so that both roll Resume up. For a date this mode takes the
    // earliest.
    const CSettingScope defaults(CProjectData::SetDefaultRollups,
                                 {{FieldId::Resume}, {RollupMode::SumOrEarliest}});
    QByteArray xml = PhasePlanXml(2, {}, {});
    xml.replace("<CurrentDate>2026-03-02T08:00:00</CurrentDate>", "");
    // T11 and T12 lie under the task of key 1, and the later date comes first. A roll-up that took
    // the first child's date would give 4 March, where the 3rd is expected.
    xml.replace("<Name>T11</Name>", "<Name>T11</Name><Resume>2026-03-04T08:00:00</Resume>");
    xml.replace("<Name>T12</Name>", "<Name>T12</Name><Resume>2026-03-03T08:00:00</Resume>");
    CProjectData model;
    ASSERT_TRUE(OpenDataSource(model, WritePlan(QStringLiteral("House.xml"), xml), QString(), QString()));
    ASSERT_FALSE(model.IsLinked());
    const COleDateTime earliest(2026, 3, 3, 8, 0, 0);
    EXPECT_EQ(model.FindTaskByUID(CTaskKey(1))->GetDateRef(FieldId::Resume), earliest);

    // The chart is written to text and read into an empty one; both must show the same date, or a
    // chart would change by being saved and opened.
    CProjectData reopened;
    CReadContext context;
    ASSERT_TRUE(ReadProjectElementText(reopened, WriteProjectElementText(model), context));
    EXPECT_EQ(reopened.FindTaskByUID(CTaskKey(1))->GetDateRef(FieldId::Resume), earliest);
}

TEST_F(PlanFetchTest, ABrokenPlanIsReportedAndTheChartKeepsWhatItHeld)
{
    // The UID element is never closed, so the text is not well-formed XML and cannot be read at
    // all.
    const QString path = WritePlan(QStringLiteral("Broken.xml"), "<Project><Tasks><Task><UID>1</Task>");
    CProjectData model;
    // A mark to recognise: if the failed fetch had started to fill the chart, the path would be
    // another.
    model.SetLinkPath(QStringLiteral("kept"));
    EXPECT_FALSE(OpenDataSource(model, path, QString(), QString()));
    EXPECT_EQ(model.GetLinkPath(), QStringLiteral("kept"));
    // Row 0 alone, as in a chart that has just been made.
    EXPECT_EQ(model.GetTaskCount(), 1);
    ASSERT_EQ(m_ui.messages.size(), 1u);
    EXPECT_TRUE(m_ui.LastMessage().contains(QStringLiteral("Broken.xml")))
        << m_ui.LastMessage().toStdString();
    // Failure must clear up as success does: the status text ends empty and the wait cursor is
    // down.
    ASSERT_FALSE(m_ui.statusTexts.empty());
    EXPECT_TRUE(m_ui.statusTexts.back().isEmpty());
    EXPECT_EQ(m_ui.waitCursorDepth, 0);
}

// Without the link's tables inside Microsoft Project, and the offer to set
// them up declined, the user who opens a plan still gets it: read once into
// a chart of its own. Declining that too says what happened, and leaves no
// link table or status behind.
TEST_F(PlanFetchTest, APlanOpenedWithoutTheSetUpIsReadOnceIntoAChartOfItsOwn)
{
    struct Case
    {
        const char* name; // and the plan file's
        // The second question is reached because the first, the offer of the set-up, is answered
        // with no in both cases.
        int readOnce;     // the answer to reading the plan once
        bool opened;
        const char* said; // the last message's start
    };
    const Case cases[] = {
        {"Once.xml", ID::YES, true,
         "Without the set-up, 'Once.xml' can be read once into a chart of its own"},
        {"Declined.xml", ID::NO, false,
         "'Declined.xml' was not read: Microsoft Project is not set up for Tessival. Choose Tools > "
         "Microsoft "
         "Project > Setup"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Repeated for each case, so that each meets Microsoft Project without the set-up, as its
        // first message confirms.
        ASSERT_TRUE(SetupMSProject(true, true));
        const QString path = WritePlan(QString::fromUtf8(c.name), LinkedSmallPlanXml());
        // Messages and status texts would otherwise add up over the cases, and the counts below
        // are meant for one.
        m_ui.messages.clear();
        m_ui.statusTexts.clear();
        m_ui.answers = {ID::NO, c.readOnce};
        CProjectData model;
        EXPECT_EQ(OpenDataSource(model, path, QString(), QString()), c.opened);
        // Two questions are asked in either case. Saying no to both adds a third message, which
        // tells that the plan was not read.
        ASSERT_EQ(m_ui.messages.size(), c.opened ? 2u : 3u) << m_ui.LastMessage().toStdString();
        EXPECT_TRUE(m_ui.messages[0].text.contains(QStringLiteral("has not been configured")));
        // When the plan is read, the last message is the second question itself; nothing more is
        // said afterwards.
        EXPECT_TRUE(m_ui.LastMessage().startsWith(QString::fromUtf8(c.said)))
            << m_ui.LastMessage().toStdString();
        EXPECT_FALSE(model.IsLinked()) << "the chart does not pass for the plan";
        EXPECT_EQ(Names(model),
                  c.opened ? (std::vector<QString>{"Dig", "Beds", "Sow"}) : std::vector<QString>{});
        const auto server = Server();
        ASSERT_TRUE(server && server->ActivePlan());
        // The plan was opened in Microsoft Project even when it was not read, so the fetch's table
        // has to be looked for in both cases.
        EXPECT_EQ(server->ActivePlan()->Tables().count(FetchTableName()), 0u);
        ASSERT_FALSE(m_ui.statusTexts.empty());
        EXPECT_TRUE(m_ui.statusTexts.back().isEmpty());
        EXPECT_EQ(m_ui.waitCursorDepth, 0);
    }
}

// A task whose unique id is another's is kept with an id of its own, and
// the user is told once what Microsoft Project mended.
TEST_F(PlanFetchTest, ATaskWithAnotherTasksUniqueIdIsKeptAndTheMendIsSaid)
{
    QByteArray xml = LinkedSmallPlanXml();
    // Gives Sow the unique id of Beds. The search text is the whole element, so references to 12
    // in elements of other names are left as they are.
    xml.replace("<UID>12</UID>", "<UID>11</UID>");
    const QString path = WritePlan(QStringLiteral("Small.xml"), xml);
    m_ui.messages.clear();
    CProjectData model;
    ASSERT_TRUE(OpenDataSource(model, path, QString(), QString()));
    EXPECT_EQ(Names(model), (std::vector<QString>{"Dig", "Beds", "Sow"}));
    // A lookup gives -1 for a key the chart does not have. With 10 and 11 in use, the id Sow is
    // given turns out to be 12 again.
    EXPECT_NE(model.FindTaskIndex(CTaskKey(12)), -1);
    ASSERT_EQ(m_ui.messages.size(), 1u) << m_ui.LastMessage().toStdString();
    EXPECT_EQ(m_ui.LastMessage(),
              QStringLiteral("Microsoft Project mended 'Small.xml' as it opened it:\n\nThe "
                             "task \"Sow\" (ID 3) had the unique id 11 of another task; it "
                             "was given the unique id 12."));
}

TEST_F(PlanFetchTest, ProjectFieldsAndTitlesGoBackToThePlan)
{
    const QString path = WritePlan(QStringLiteral("Small.xml"), LinkedSmallPlanXml());
    CProjectData model;
    ASSERT_TRUE(OpenDataSource(model, path, QString(), QString()));
    // Longer than the 49 characters the manager's name is cut to, so the two fields filled with it
    // show which one has the limit.
    const QString longText(60, QLatin1Char('m'));
    model.Summary().SetText(FieldId::ProjectManager, longText);
    model.Summary().SetText(FieldId::ProjectTitle, longText);
    // Two days of eight hours, packed as 960 minutes in days. The plan keeps whole days, so it
    // must read 2.
    model.SetCriticalSlack(CPackedDuration(2 * 8 * 60, DurationUnit::Days).Packed());
    model.FieldTitles().SetTitle(FieldId::Text2, QStringLiteral("Owner"));
    // A title taken away in the chart has to empty the plan's title as well, which the reading
    // back at the end confirms.
    model.FieldTitles().Remove(FieldId::Text1);

    // Two handles: the field titles go through the application, the project's fields through the
    // project.
    CMSProjectApp app, project;
    ASSERT_TRUE(
        OpenProjectInApplication(model.GetLinkPath(), QStringLiteral("12.0"), app, project, 0, false, false));
    WriteProjectFields(project, model);
    WriteFieldTitles(app, model);
    EXPECT_EQ(project.GetProjectText(ProjectMember::Manager), longText.left(49));
    EXPECT_EQ(project.GetProjectText(ProjectMember::Title), longText);
    EXPECT_EQ(project.GetCriticalSlack(), 2);

    // A project scheduled from its finish gives the plan its finish only;
    // a date the chart does not hold gives nothing.
    COleDateTime planStart, planFinish;
    // Noted before the chart changes to scheduling from the finish, to show later that the plan's
    // start was left alone.
    project.GetProjectDate(ProjectMember::Start, planStart);
    model.SetScheduleFromStart(false);
    // Differs from the plan's start on purpose; if it were written, the comparison with planStart
    // would fail.
    model.Summary().SetDate(FieldId::ProjectStart, COleDateTime(2026, 1, 5, 8, 0, 0));
    model.Summary().SetDate(FieldId::ProjectFinish, COleDateTime(2026, 4, 30, 17, 0, 0));
    WriteProjectFields(project, model);
    project.GetProjectDate(ProjectMember::Finish, planFinish);
    COleDateTime startAfter;
    project.GetProjectDate(ProjectMember::Start, startAfter);
    EXPECT_EQ(planFinish, COleDateTime(2026, 4, 30, 17, 0, 0));
    EXPECT_EQ(startAfter, planStart);
    EXPECT_FALSE(project.GetScheduleFromStart());
    // A null date must not clear or alter the plan's finish, so 30 April is expected a second
    // time.
    model.Summary().SetDate(FieldId::ProjectFinish, COleDateTime::Null());
    WriteProjectFields(project, model);
    project.GetProjectDate(ProjectMember::Finish, planFinish);
    EXPECT_EQ(planFinish, COleDateTime(2026, 4, 30, 17, 0, 0));

    // The document's way: titles changed in the chart go to its plan.
    model.FieldTitles().SetTitle(FieldId::Text30, QStringLiteral("Phase"));
    EXPECT_TRUE(DocumentLink().WriteFieldTitlesToPlan(model));
    // A second, empty chart reads everything back, so that what it holds can have come from the
    // plan alone.
    CProjectData again;
    ReadFieldTitles(app, again);
    EXPECT_EQ(again.FieldTitles().GetTitle(FieldId::Text30), QStringLiteral("Phase"));
    ReadProjectFields(project, again);
    EXPECT_EQ(again.FieldTitles().GetTitle(FieldId::Text2), QStringLiteral("Owner"));
    EXPECT_EQ(again.FieldTitles().GetTitle(FieldId::Text1), QString());
    // The way back: the plan's 2 days become 960 minutes again, with days as the unit.
    EXPECT_EQ(CPackedDuration::FromPacked(again.Settings().CriticalSlack()).Amount(), 960);
    EXPECT_EQ(CPackedDuration::FromPacked(again.Settings().CriticalSlack()).Unit(), DurationUnit::Days);
}

TEST_F(PlanFetchTest, ATasksChildrenAreFetchedUnderTheProgressBarAndNewOnesReadOnceFetchedWhole)
{
    const QString path = WritePlan(QStringLiteral("Small.xml"), LinkedSmallPlanXml());
    ASSERT_TRUE(m_running.OpenPlan(path, false, true, false));
    CMSProjectApp project;
    ASSERT_TRUE(project.AttachProject(m_running.GetActiveProject(), m_running.Version()));
    CMSProjectObject tasks(project.GetTasks(), project.Version());
    CMSProjectApp dig;
    // The plan has three rows, so 10 can be no row number here; it is the unique id of Dig.
    ASSERT_TRUE(dig.AttachProject(tasks.InvokeItem(10), project.Version()));

    CProjectData model;
    // The chart must already hold Dig with its key and level, as the fetched children are placed
    // below it.
    model.AddTask(1, CTaskKey(10), 1);
    // The first pass brings keys and levels and lists the tasks the chart did not have. The second
    // pass, with false, reads the fields of those listed and empties the list, so the passes must
    // run in this order.
    dig.FetchTasks(model, true);
    ASSERT_EQ(model.GetTaskCount(), 4);
    EXPECT_EQ(model.GetTaskUID(3), CTaskKey(12));
    EXPECT_EQ(model.GetOutlineLevel(3), 2);
    EXPECT_EQ(model.PlanLink().newTasks, (std::vector<CTaskKey>{CTaskKey(11), CTaskKey(12)}));
    EXPECT_TRUE(model.GetTask(3)->GetText(FieldId::Name).isEmpty()) << "only the outline so far";
    EXPECT_FALSE(m_ui.progressVisible);

    dig.FetchTasks(model, false);
    EXPECT_TRUE(model.PlanLink().newTasks.empty());
    EXPECT_EQ(model.GetTask(3)->GetText(FieldId::Name), QStringLiteral("Sow"));
    // The predecessor is given by its key, 11, not by its row, which is 2.
    EXPECT_EQ(model.GetTask(3)->GetPredecessorText(), QStringLiteral("11FS+1d"));
    // The second pass found the tasks by key and filled them in; had it added them again, there
    // would be six.
    EXPECT_EQ(model.GetTaskCount(), 4);
}

TEST_F(PlanFetchTest, AProjectServerPlanWhileOfflineSaysSoAndLeavesTheChartAsItWas)
{
    CProjectData model;
    model.SetLinkPath(QStringLiteral("kept"));
    // The path made for "Remote" is taken for a plan on Project Server. The application is offline
    // to it, so the fetch ends with a message before the chart is touched.
    EXPECT_FALSE(OpenFromProject(model, MakeLinkPath(QString(), QStringLiteral("Remote")), QString(), false));
    EXPECT_EQ(model.GetLinkPath(), QStringLiteral("kept"));
    EXPECT_EQ(m_ui.LastMessage(),
              GetMSProjectDisplayName(PlanVersion::Project2007) +
                  QStringLiteral(" is currently offline to Project Server.\r\n\r\nTo open "
                                 "project 'Remote' you must restart ") +
                  GetMSProjectDisplayName(PlanVersion::Project2007) +
                  QStringLiteral(" online to Project Server."));
}

TEST_F(PlanFetchTest, WithoutMicrosoftProjectNothingIsTouched)
{
    m_running.Release();
    CStandInScope::Uninstall();
    CProjectData model;
    model.SetLinkPath(QStringLiteral("kept"));
    // No path at all asks for the active plan; with no application to ask, the result is false and
    // the chart keeps its path.
    EXPECT_FALSE(OpenFromProject(model, std::nullopt, QString(), false));
    EXPECT_EQ(model.GetLinkPath(), QStringLiteral("kept"));
    EXPECT_EQ(m_ui.LastMessage(), LoadResourceString(StringId::MSProjectNotInstalled));
}

TEST_F(PlanFetchTest, AFetchedPlanOfAnotherWeekSchedulesTheSameDatesAsThePlan)
{
    const QString path = WritePlan(QStringLiteral("Week.xml"), FourDayWeekPlanXml());
    CProjectData model;
    ASSERT_TRUE(OpenDataSource(model, path, QString(), QString()));
    ASSERT_FALSE(model.IsLinked());
    ASSERT_EQ(model.GetTaskCount(), 4);

    // The plan's own schedule of the same file.
    CPlan plan;
    // The same XML is read into a plan without any application and scheduled there, which gives
    // dates to measure the chart's own scheduling against.
    QString error;
    ASSERT_TRUE(plan.Read(FourDayWeekPlanXml(), QStringLiteral("Week.xml"), error)) << error.toStdString();
    ASSERT_TRUE(SchedulePlan(plan, &error)) << error.toStdString();
    for (int i = 1; i < model.GetTaskCount(); ++i) {
        const CTaskFieldValues* task = model.GetTask(i);
        // Looks the task up by the chart's key, which works because a plan without inserted
        // projects keeps its unique ids when it is detached.
        const CPlanElement* planned = plan.TaskByUniqueId(static_cast<int>(model.GetTaskUID(i).Value()));
        ASSERT_NE(planned, nullptr);
        SCOPED_TRACE(task->GetText(FieldId::Name).toStdString());
        EXPECT_EQ(task->GetDateRef(FieldId::Start), PlanText::ParseDate(planned->ChildText(u"Start")));
        EXPECT_EQ(task->GetDateRef(FieldId::Finish), PlanText::ParseDate(planned->ChildText(u"Finish")));
    }
    // Monday, then Wednesday (Tuesday is off); Thursday; then the
    // constraint, which the chart has with every field the plan exchanges.
    EXPECT_EQ(model.GetTask(1)->GetDateRef(FieldId::Start), COleDateTime(2026, 3, 2, 7, 0, 0));
    // Frame has 16 hours: eight on Monday the 2nd, none on Tuesday, eight on Wednesday the 4th.
    EXPECT_EQ(model.GetTask(1)->GetDateRef(FieldId::Finish), COleDateTime(2026, 3, 4, 16, 0, 0));
    EXPECT_EQ(model.GetTask(2)->GetDateRef(FieldId::Finish), COleDateTime(2026, 3, 5, 16, 0, 0));
    // After Roof ends on Thursday the 5th, the next working day would be Monday the 9th. The
    // constraint moves Paint on to the 10th, so the date proves that it was read.
    EXPECT_EQ(model.GetTask(3)->GetDateRef(FieldId::Start), COleDateTime(2026, 3, 10, 7, 0, 0));

    // The working time the calendar implies.
    EXPECT_EQ(model.GetCalendar().GetNormalHours(), (WorkingHours{420, 660, 720, 960}));
    EXPECT_EQ(model.Settings().DefaultStartTime(), CScheduleSettings::TimeOfDay(7, 0));
    EXPECT_EQ(model.Settings().DefaultFinishTime(), CScheduleSettings::TimeOfDay(16, 0));
    // Four working days of eight hours a week; the 16 days a month below are four such weeks.
    EXPECT_EQ(model.Settings().HoursPerWeek(), 32.0f);
    EXPECT_EQ(model.Settings().DaysPerMonth(), 16.0f);
    EXPECT_EQ(model.Summary().GetDate(FieldId::ProjectStart), COleDateTime(2026, 3, 2, 7, 0, 0));
    // Settings derived during the fetch must not count as a change the user made.
    EXPECT_FALSE(model.IsSettingsChanged());
    EXPECT_EQ(model.GetNextTaskId(), 4u) << "after the largest key";
}

// A plan one day long read once into a chart: the chart keeps every
// exception of the plan's calendar, in either of the schema's forms and
// recurring ones too, not only those of the plan's one day, so that work
// that grows past it meets them.
TEST_F(PlanFetchTest, APlanReadOnceKeepsItsCalendarsExceptionsWhereverTheyLie)
{
    // Takes plain dates and makes the period cover whole days, from midnight to 23:59. What kind
    // of exception it is comes with the extra elements.
    const auto exception = [](const char* from, const char* to, const QByteArray& more) {
        return QByteArray("<Exception><TimePeriod><FromDate>") + from + "T00:00:00</FromDate><ToDate>" + to +
               "T23:59:00</ToDate></TimePeriod>" + more + "</Exception>";
    };
    const QByteArray off = "<DayWorking>0</DayWorking>";
    // Fridays of 2026 off; 10 to 13 March off; Saturday 21 March worked in
    // the morning; Thursday 2 April off in the older form.
    const QByteArray calendar =
        "<CalendarUID>1</CalendarUID><Calendars><Calendar><UID>1</UID><Name>Standard</Name>"
        "<IsBaseCalendar>1</IsBaseCalendar><WeekDays><WeekDay><DayType>0</DayType><TimePeriod>"
        "<FromDate>2026-04-02T00:00:00</FromDate><ToDate>2026-04-02T23:59:00</ToDate></TimePeriod>" +
        off + "</WeekDay></WeekDays><Exceptions>" +
        exception("2026-01-02", "2026-12-25",
                  "<Occurrences>52</Occurrences><Type>6</Type><Period>1</Period><DaysOfWeek>32</DaysOfWeek>" +
                      off) +
        exception("2026-03-10", "2026-03-13", off) +
        exception("2026-03-21", "2026-03-21",
                  "<DayWorking>1</DayWorking><WorkingTimes><WorkingTime><FromTime>09:00:00</FromTime>"
                  "<ToTime>13:00:00</ToTime></WorkingTime></WorkingTimes>") +
        "</Exceptions></Calendar></Calendars>";
    // Start and finish are on the same day, 2 March. All the exceptions lie outside it, so a
    // reader that kept to the plan's span would bring none.
    const QByteArray xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Project xmlns=\"http://schemas.microsoft.com/project\">"
        "<Name>Day.xml</Name><StartDate>2026-03-02T08:00:00</StartDate><FinishDate>2026-03-02T17:00:00"
        "</FinishDate><MinutesPerDay>480</MinutesPerDay>" +
        calendar +
        "<Tasks><Task><UID>0</UID><ID>0</ID><Name>Day</Name><OutlineLevel>0</OutlineLevel></Task>"
        "<Task><UID>1</UID><ID>1</ID><Name>Dig</Name><OutlineLevel>1</OutlineLevel>"
        "<Duration>PT8H0M0S</Duration><DurationFormat>7</DurationFormat></Task></Tasks></Project>\n";
    CProjectData model;
    ASSERT_TRUE(OpenDataSource(model, WritePlan(QStringLiteral("Day.xml"), xml), QString(), QString()));
    ASSERT_FALSE(model.IsLinked());
    EXPECT_TRUE(m_ui.messages.empty()) << m_ui.LastMessage().toStdString();

    const CCalendar& read = model.GetCalendar();
    // Friday 13 March is already one of the 52, from 2 January to 25 December, so the range from
    // the 10th adds three days and not four: 57 in all.
    EXPECT_EQ(read.GetExceptionCount(), 52 + 3 + 1 + 1) << "every Friday, 10 to 12 March, 21 March, 2 April";
    EXPECT_EQ(read.GetDayHours(2026, 3, 11), WorkingHours());
    EXPECT_EQ(read.GetDayHours(2026, 12, 25), WorkingHours());
    EXPECT_EQ(read.GetDayHours(2026, 4, 2), WorkingHours());
    EXPECT_EQ(read.GetDayHours(2026, 3, 21), (WorkingHours{9 * 60, 13 * 60}));
    // An ordinary Monday, to show that the exceptions did not spread to the days between them.
    EXPECT_EQ(read.GetDayHours(2026, 3, 16), read.GetNormalHours());

    // Ten days from Monday 2 March: 2-5, 9, 16-19 March, Saturday morning,
    // then the Monday morning after it.
    const int dig = model.FindTaskIndex(CTaskKey(1));
    ASSERT_NE(model.SetFieldFromText(dig, FieldId::Duration, QStringLiteral("10d"), true),
              FieldEditResult::Refused);
    // The new finish comes from here. Nine full days end on 19 March, Friday the 20th is off,
    // Saturday morning gives four hours, and the last four run from 8 to 12 on Monday the 23rd.
    model.CalculateSchedule(false);
    EXPECT_EQ(model.GetTask(dig)->GetDateRef(FieldId::Finish), COleDateTime(2026, 3, 23, 12, 0, 0));
}

TEST_F(PlanFetchTest, AChartWrittenIntoANewPlanTakesItsCalendarIntoThePlanFile)
{
    // Saturday mornings, Friday off, and Wednesday 4 March off.
    CProjectData chart;
    chart.RemoveAllTasks();
    // Row 0 with key 0 has to be there before the first real task, as the old rows were all
    // removed.
    chart.AddTask(0, CTaskKey(0), 0);
    chart.AddTask(1, CTaskKey(7), 1);
    CCalendar& calendar = chart.GetCalendar();
    // Minutes from midnight: 540 to 780 is 9:00 to 13:00. Days count from Sunday as 0, so 6 is
    // Saturday and 5 Friday; an empty list makes a day off.
    ASSERT_TRUE(calendar.SetDayOfWeekHours(6, {540, 780}));
    ASSERT_TRUE(calendar.SetDayOfWeekHours(5, {}));
    // With a null end the exception covers the one day it starts on.
    ASSERT_TRUE(calendar.SetExceptionRange(COleDateTime(2026, 3, 4, 0, 0, 0), COleDateTime::Null(), {}));
    const QString path = m_files.filePath(QStringLiteral("Written.xml"));
    std::vector<CTaskKey> oldKeys;
    std::vector<int> planTasks;
    ASSERT_TRUE(SaveToProject(chart, path, QStringLiteral("12.0"), oldKeys, planTasks));

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    CPlan saved;
    QString error;
    // Reads the file from disk, so that the calendar must have been saved and not merely set in
    // the open plan.
    ASSERT_TRUE(saved.Read(file.readAll(), path, error)) << error.toStdString();
    const CCalendar planCalendar = PlanWorkingCalendar(saved);
    // Two weeks from Sunday the 1st. Wednesday the 4th is off but the 11th is not, so an exception
    // written as a rule for all Wednesdays would show.
    for (int day = 1; day <= 14; ++day)
        EXPECT_EQ(planCalendar.GetDayHours(2026, 3, day), calendar.GetDayHours(2026, 3, day))
            << "March " << day;
}

} // namespace
